// The software mouse cursor: what it invalidates as the pointer moves, how it draws its arrow or
// its image, and that its image requests at the resource manager balance.
#include "GUIFakeMouseCursor.h"

#include "GUIMouseEvent.h"
#include "LoopTestSupport.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Records the lines drawn with the colour in force; a set of images exists, each 32 x 32.
class CCursorGfxWrap : public CRedrawLoggingGfxWrap
{
public:
    // Answers from m_kExisting, which starts empty, so every image counts as missing until a test
    // inserts it.
    uB_Bool ImageExists(ImageResource_t e) override { return m_kExisting.count(e) != 0; }
    std::set<ImageResource_t> m_kExisting;
    std::vector<std::string> m_akDrawn;

protected:
    // Logs the colour as eight hex digits with alpha in the top byte, then the end points, e.g.
    // "FFFFFFFF 11,21-11,35"; the draw test compares these strings in order.
    void Line(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        // 96 bytes leave room for eight hex digits and four %g values.
        char ac[96];
        std::snprintf(ac, sizeof(ac), "%08X %g,%g-%g,%g", m_uiColor, x1, y1, x2, y2);
        m_akDrawn.push_back(ac);
    }
    // Every image is 32 x 32, so an image cursor at 40,30 covers 40,30-73,63 (40 + 32 + 1 = 73).
    uB_UInt GetImgWidthImpl(const ImageResource_t&) override { return 32; }
    uB_UInt GetImgHeightImpl(const ImageResource_t&) override { return 32; }
    // Only the image and the integer target position are logged, the form "blit 5 at 10,20" that
    // the draw test expects.
    void BlitImgExtImpl(const ImageResource_t& e, const uB_UInt&, const uB_UInt&, const uB_UInt&, const uB_UInt&,
                        const uB_Value& x, const uB_Value& y, const uB_Value&, const uB_Value&, const uB_UByte&,
                        const uB_Value&, const uB_Value&, const uB_Value&) override
    {
        m_akDrawn.push_back("blit " + std::to_string(static_cast<int>(e)) + " at " + std::to_string(static_cast<int>(x)) +
                            "," + std::to_string(static_cast<int>(y)));
    }
};

const ImageResource_t eImage = static_cast<ImageResource_t>(5);
const ImageResource_t eOtherImage = static_cast<ImageResource_t>(6);

class GUIFakeMouseCursorTest : public CLoopFixture
{
protected:
    void SetUp() override
    {
        CLoopFixture::SetUp();
        // The old wrapper is released before the logging one takes its place; m_pkCursorGfx keeps
        // a typed pointer to the same object, which m_pkGfx owns.
        m_pkGfx.reset();
        m_pkCursorGfx = new CCursorGfxWrap();
        m_pkGfx.reset(m_pkCursorGfx);
        m_pkResources->RegisterImageResource(uB_String("cursor.png"), eImage, false);
        m_pkResources->RegisterImageResource(uB_String("other.png"), eOtherImage, false);
    }
    void TearDown() override
    {
        // The cursor is destroyed before the base teardown, so its destructor runs before anything
        // that teardown releases.
        m_pkCursor.reset();
        CLoopFixture::TearDown();
    }
    void MoveTo(int x, int y)
    {
        // A plain move event goes through the component manager's handler, and the test deletes it
        // after handling.
        CGUIEvent* pk = new CGUIMouseEvent(ET_MOUSEMOVE, x, y, false, false, 0, 0.0f);
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(pk);
        delete pk;
    }
    // Returns each invalidated rectangle as "x1,y1-x2,y2" and resets the list, so every call sees
    // only what changed since the previous call.
    std::vector<std::string> Invalidated()
    {
        std::vector<std::string> ak;
        for (uB_TIterator<CGUIRect> it = m_pkGfx->GetInvalidatedRectList().GetBegin(); it.IsValid(); ++it)
        {
            const CGUIRect& rk = *it;
            ak.push_back(std::to_string(static_cast<int>(rk.GetX1())) + "," + std::to_string(static_cast<int>(rk.GetY1())) +
                         "-" + std::to_string(static_cast<int>(rk.GetX2())) + "," +
                         std::to_string(static_cast<int>(rk.GetY2())));
        }
        m_pkGfx->ResetInvalidation();
        return ak;
    }

    CCursorGfxWrap* m_pkCursorGfx = nullptr;
    // Built when the fixture is constructed, before SetUp installs the logging wrapper and
    // registers the images.
    std::unique_ptr<CGUIFakeMouseCursor> m_pkCursor{new CGUIFakeMouseCursor()};
};
}  // namespace

TEST_F(GUIFakeMouseCursorTest, MovingInvalidatesTheAreaLeftAndTheAreaEntered)
{
    // The wrapper's list merges a rectangle into one that contains it, so each step starts empty.
    MoveTo(40, 30);
    // Discards what the move itself invalidated, so the next list comes from Update alone.
    Invalidated();
    m_pkCursor->Update();
    // The arrow covers 17 x 17, so the area left is 0,0-17,17 and the area entered is 40,30-57,47.
    EXPECT_EQ(Invalidated(), (std::vector<std::string>{"0,0-17,17", "40,30-57,47"}));
    m_pkCursor->Update();
    EXPECT_TRUE(Invalidated().empty()) << "an unchanged position invalidates nothing";

    m_pkCursorGfx->m_kExisting.insert(eImage);
    m_pkCursor->SetCursorImage(eImage);
    // Setting an image invalidates its 33 x 33 area at the current position, 40,30-73,63.
    EXPECT_EQ(Invalidated(), (std::vector<std::string>{"40,30-73,63"}));
    MoveTo(100, 5);
    Invalidated();
    m_pkCursor->Update();
    EXPECT_EQ(Invalidated(), (std::vector<std::string>{"40,30-73,63", "100,5-133,38"}));

    // An image the graphics wrapper does not have falls back to the arrow's size.
    m_pkCursor->SetCursorImage(eOtherImage);
    Invalidated();
    MoveTo(200, 100);
    Invalidated();
    m_pkCursor->Update();
    // eOtherImage is not in m_kExisting, so the size falls back to the arrow's 17: 100,5-117,22
    // and 200,100-217,117.
    EXPECT_EQ(Invalidated(), (std::vector<std::string>{"100,5-117,22", "200,100-217,117"}));
}

TEST_F(GUIFakeMouseCursorTest, DrawsTheArrowInWhiteAndBlackOrBlitsItsImage)
{
    // At 10,20 the arrow lines begin one pixel in, at 11,21.
    MoveTo(10, 20);
    m_pkCursor->Update();
    struct Case
    {
        uB_UByte ubGlobalAlpha;
        const char* pcWhite;
        const char* pcBlack;
    };
    for (const Case& rk : {Case{255, "FFFFFFFF", "FF000000"}, Case{127, "7FFFFFFF", "7F000000"}})
    {
        SCOPED_TRACE(static_cast<int>(rk.ubGlobalAlpha));
        m_pkGfx->SetGlobalAlpha(rk.ubGlobalAlpha);
        m_pkCursorGfx->m_akDrawn.clear();
        // A line width of 3 is set before drawing; the expectation below shows drawing leaves it
        // at 1.
        m_pkGfx->SetLineWidth(3.0f);
        EXPECT_TRUE(m_pkCursor->DoDraw());
        const std::string W = rk.pcWhite, B = rk.pcBlack;
        EXPECT_EQ(m_pkCursorGfx->m_akDrawn,
                  (std::vector<std::string>{W + " 11,21-11,35", W + " 12,22-12,34", W + " 13,23-13,33", W + " 11,22-19,30",
                                            W + " 11,23-18,30", W + " 11,24-17,30", B + " 11,21-11,35", B + " 11,21-20,30"}));
        EXPECT_EQ(m_pkGfx->GetLineWidth(), 1.0f);
    }
    // The last alpha set was 127, a factor of 127 / 255, about 0.498.
    EXPECT_NEAR(m_pkGfx->GetGlobalAlphaFactor(), 0.5f, 0.01f);

    m_pkGfx->SetGlobalAlpha(255);
    m_pkCursorGfx->m_kExisting.insert(eImage);
    m_pkCursor->SetCursorImage(eImage);
    m_pkCursorGfx->m_akDrawn.clear();
    EXPECT_TRUE(m_pkCursor->DoDraw());
    // With an existing image the cursor blits it once at its position and draws no lines.
    EXPECT_EQ(m_pkCursorGfx->m_akDrawn, (std::vector<std::string>{"blit 5 at 10,20"}));
}

TEST_F(GUIFakeMouseCursorTest, ImageRequestsBalance)
{
    // Somebody else holds the cursor's initial image; the cursor never requested it.
    m_pkResources->RequestImageResource(IMG_STDCTRL_FAKE_MOUSE_CURSOR);
    ASSERT_EQ(m_pkResources->GetImageRequestCount(IMG_STDCTRL_FAKE_MOUSE_CURSOR), 1);

    m_pkCursor->SetCursorImage(eImage);
    // Replacing the initial image must not free it, since the cursor never requested it.
    EXPECT_EQ(m_pkResources->GetImageRequestCount(IMG_STDCTRL_FAKE_MOUSE_CURSOR), 1) << "freed what it never requested";
    EXPECT_EQ(m_pkResources->GetImageRequestCount(eImage), 1);

    m_pkCursor->SetCursorImage(eImage);
    EXPECT_EQ(m_pkResources->GetImageRequestCount(eImage), 1) << "the same image requests and frees nothing";

    m_pkCursor->SetCursorImage(eOtherImage);
    // Switching images frees the previous request and makes a new one.
    EXPECT_EQ(m_pkResources->GetImageRequestCount(eImage), 0);
    EXPECT_EQ(m_pkResources->GetImageRequestCount(eOtherImage), 1);

    m_pkCursor.reset();
    EXPECT_EQ(m_pkResources->GetImageRequestCount(eOtherImage), 0) << "the destructor frees the image it holds";
    EXPECT_EQ(m_pkResources->GetImageRequestCount(IMG_STDCTRL_FAKE_MOUSE_CURSOR), 1);
    // Drops the request this test made at the start, so the count returns to 0.
    m_pkResources->FreeImageResource(IMG_STDCTRL_FAKE_MOUSE_CURSOR);

    // The root's own cursor through its hooks: shut-down finds no request left over.
    m_pkRoot->EnableMouseCursor();
    m_pkRoot->SetCursorImage(eImage);
    // Capture starts only here, so the counted text comes from the root's shut-down alone.
    CTraceCapture kCapture;
    m_pkRoot.reset();
    EXPECT_EQ(kCapture.Count("Forgot to free the resource?"), 0u);
}
