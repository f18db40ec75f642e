// The scroll view drawn for real through the software graphics wrapper into a memory ARGB32 screen: scrolled content never reaches outside the clipper.
#include "Control/GUIScrollBar.h"
#include "Control/GUIScrollView.h"
#include "GUIValue.h"
#include "MemoryScreenSupport.h"

#include <gtest/gtest.h>

namespace
{
// The screen is cleared to this value before each draw and the filler paints the other one, so
// every pixel is either untouched or content.
const uB_UInt cuiViewBackground = 0xFF000000u;
const uB_UInt cuiContent = 0xFFFF0000u;

// Fills its whole area.
class CFiller : public CGUIObject
{
public:
    // Made without a parent. The scroll view's AddObject places it in the view.
    CFiller(float w, float h) : CGUIObject(nullptr, 0, 0, w, h, NO_HANDLE) {}
    uB_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(cuiContent);
        rkGfx.FilledRect(GetAbsRect());
        return true;
    }
};

class GUIScrollViewPixelTest : public ::testing::Test
{
protected:
    // The event handler singleton is deleted before and after each test, so no state from another
    // test reaches this one.
    void SetUp() override
    {
        CGUIEventHandler::DeleteInstance();
        m_pkScreen.reset(new CMemoryScreen(160, 100, cuiViewBackground));
        m_pkRoot.reset(new CTestRoot(160, 100));
    }
    void TearDown() override
    {
        m_pkRoot.reset();
        m_pkScreen.reset();
        CGUIEventHandler::DeleteInstance();
    }
    // Clears the whole screen before drawing, so pixels left from an earlier row cannot count as
    // content.
    void Draw()
    {
        m_pkRoot->UpdateInvalidation();
        m_pkScreen->Clear(cuiViewBackground);
        m_pkRoot->HandleDraw(CGUIRect(0, 0, 160, 100));
    }

    std::unique_ptr<CMemoryScreen> m_pkScreen;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

TEST_F(GUIScrollViewPixelTest, ContentIsDrawnOnlyInsideTheClipper)
{
    struct Case
    {
        const char* pcName;
        CGUIScrollView::ScrollBarPolicy ePolicy;
        int iHor, iVer;
        CGUIRect kClip;  // absolute: the view at (20, 10), 100 x 60
    };
    // With the bars always shown each takes 20 px, so the clipper shrinks from 100 x 60 to 80 x 40
    // at (20, 10). The 300 x 300 filler is larger than any viewport, so at any clamped value it
    // still covers the whole clipper.
    const Case akCases[] = {
        {"no bars, unscrolled", CGUIScrollView::NEVER_VISIBLE, 0, 0, CGUIRect(20, 10, 120, 70)},
        {"no bars, scrolled", CGUIScrollView::NEVER_VISIBLE, 30, 40, CGUIRect(20, 10, 120, 70)},
        {"bars shown, scrolled to the end", CGUIScrollView::ALWAYS_VISIBLE, 1000, 1000, CGUIRect(20, 10, 100, 50)},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIScrollView* pk = new CGUIScrollView(m_pkRoot.get(), 20, 10, 100, 60, static_cast<ObjectHandle_t>(2));
        pk->SetVerticalScrollbarPolicy(k.ePolicy);
        pk->SetHorizontalScrollbarPolicy(k.ePolicy);
        pk->AddObject(new CFiller(300, 300));
        pk->GetHorizontalScrollbar()->SetValue(CGUIValue(k.iHor));
        pk->GetVerticalScrollbar()->SetValue(CGUIValue(k.iVer));
        Draw();
        // Counts pixels that are content outside the clip or not content inside it. Only the first
        // five are reported one by one.
        int iWrong = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 160; ++x)
            {
                const bool bInside = k.kClip.GetX1() <= x && x < k.kClip.GetX2() && k.kClip.GetY1() <= y &&
                                     y < k.kClip.GetY2();
                const uB_UInt uiPixel = m_pkScreen->At(x, y);
                if (bInside ? uiPixel != cuiContent : uiPixel == cuiContent)
                {
                    if (++iWrong <= 5)
                        ADD_FAILURE() << x << "," << y << " is " << std::hex << uiPixel;
                }
            }
        EXPECT_EQ(iWrong, 0);
        delete pk;
    }
}
}  // namespace
