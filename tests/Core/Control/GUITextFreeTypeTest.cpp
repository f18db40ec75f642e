// Texts on the real back ends: DejaVu Sans through FreeType, drawn by the software graphics wrapper into a memory ARGB32 screen.
#include "ArabicUTFConverter.h"
#include "FntWrapFreeType.h"
#include "GUIBiDiHelper.h"
#include "GUILocalisationHandler.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIResourceManager.h"
#include "GfxEnv.h"
#include "GfxWrapuDrw.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Registering font ceFont in SetUp reads DejaVu Sans from this system path, so every test in the
// fixture needs that file installed there.
const char* const cpcDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const int ciWidth = 400;
const int ciHeight = 300;
// Every pixel starts as opaque black and each check counts any pixel that differs as painted by a
// glyph, which is why the texts are drawn in white.
const uB_UInt cuiBackground = 0xFF000000u;
// Font resource 1 is registered in SetUp, and both Text and Measure select it, so the layout and
// the checks measure with the same face and size.
const FontResource_t ceFont = static_cast<FontResource_t>(1);

// Only adds a using declaration, which opens SetInvalidatedRect to public so that SetUp can
// invalidate the whole screen.
class CMemoryWrap : public CGfxWrapuDrw
{
public:
    explicit CMemoryWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
    using CGfxWrap::SetInvalidatedRect;
};

class GUITextFreeTypeTest : public ::testing::Test
{
protected:
    // Singletons left over from earlier tests are deleted first, so resource and event state never
    // leaks in. The environment must exist before the wrapper, and the font wrapper must exist
    // before the font is registered.
    void SetUp() override
    {
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        // Multiplying as size_t gives 400 * 300 = 120000 pixels, each holding the background
        // value.
        m_akFrame.assign(static_cast<size_t>(ciWidth) * ciHeight, cuiBackground);
        // The environment draws straight into this vector's storage. Later resets therefore use
        // std::fill, which keeps data() valid, and never assign or resize.
        m_apkBuffer[0] = m_akFrame.data();
        m_pkEnv.reset(new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, ciWidth, ciHeight, 1,
                                  m_apkBuffer, false));
        m_pkGfx.reset(new CMemoryWrap(m_pkEnv.get()));
        m_pkGfx->CreateScreen();
        // The whole 400x300 screen is invalidated and clipped, so each test starts from a
        // full-screen area; the clip test narrows the clip per case.
        m_pkGfx->SetInvalidatedRect(0, 0, ciWidth, ciHeight);
        m_pkGfx->SetCliprect(CGUIRect(0, 0, ciWidth, ciHeight));
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            uB_String(cpcDejaVuSans), ceFont, 16, CFntWrap::FNT_NORMAL, false);
        m_pkRoot.reset(new CTestRoot(ciWidth, ciHeight));
        // The holder sits at 30,20. A text placed at 10,10 inside it therefore lands at absolute
        // 40,30, which is the origin every expected box below uses.
        m_pkHolder = new CGUIObject(m_pkRoot.get(), 30, 20, 300, 200, ID(5));
        m_pkRoot->UpdateInvalidation();
    }
    // The root goes first, while the font and graphics wrappers it may still use are alive. The
    // singletons are then deleted again so the next test starts empty.
    void TearDown() override
    {
        m_pkRoot.reset();
        CFntWrap::DeleteInstance();
        m_pkGfx.reset();
        m_pkEnv.reset();
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
    }
    // Text uses white for all four colour states so any state paints non-background pixels. Width
    // and height set the layout budget; with the holder offset the box is 40,30 to 40+w,30+h.
    std::unique_ptr<CGUIText> Text(const char* pcText, float w, float h)
    {
        std::unique_ptr<CGUIText> pk(new CGUIText(m_pkHolder, uB_String(pcText), 10, 10, false));
        pk->SetFont(ceFont);
        pk->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
        pk->SetTextWidth(w);
        pk->SetTextHeight(h);
        return pk;
    }
    // Measure sets font spacing to 0 before asking the wrapper, so the width is the one the layout
    // is expected to store in each line's m_vWidth.
    float Measure(const uB_String& k)
    {
        uB_Value w = 0, h = 0;
        m_pkGfx->SetFont(ceFont);
        m_pkGfx->SetFontSpacing(0);
        m_pkGfx->RequiredSpace(&k, w, h);
        return w;
    }

    std::vector<uB_UInt> m_akFrame;
    void* m_apkBuffer[1];
    std::unique_ptr<CGfxEnv> m_pkEnv;
    std::unique_ptr<CMemoryWrap> m_pkGfx;
    std::unique_ptr<CTestRoot> m_pkRoot;
    CGUIObject* m_pkHolder = nullptr;
};

// The C escape gives a backslash-hyphen, the mark where the layout may break a word with a hyphen.
// The last long word has no mark, so at narrow widths it must be broken hard.
const char* const cpcParagraph =
    "Footlight lays text out in lines that fit their box, breaking at spaces, at marks in long "
    "words such as extra\\-ordinarily and hard where nothing else helps: Pneumonoultramicroscopic.";

TEST_F(GUITextFreeTypeTest, EveryLineFitsTheBudgetAsFreeTypeMeasuresIt)
{
    for (float w : {60.0f, 97.0f, 150.0f, 283.0f})
    {
        SCOPED_TRACE(w);
        // A height of 10000 keeps lines from ever being cut by height, so IsTextCut must stay
        // false and every word must appear in some line.
        std::unique_ptr<CGUIText> pk = Text(cpcParagraph, w, 10000);
        pk->AdaptText();
        ASSERT_GT(pk->GetNumberOfLines(), 1u);
        std::string kJoined;
        for (const CGUIText::ExtendedString_t& k : pk->GetLines())
        {
            EXPECT_LE(Measure(k.m_kStrText), w) << Utf8(k.m_kStrText);
            // Exact float equality holds because the stored width must come from the same
            // measurement, not from a sum of per-glyph estimates.
            EXPECT_EQ(k.m_vWidth, Measure(k.m_kStrText));
            std::string s = Utf8(k.m_kStrText);
            // A break at a mark adds a hyphen, which is removed before joining. Lines are joined
            // with no separator, so the spaces where lines break must stay inside the line strings
            // for the result to match.
            if (!s.empty() && s.back() == '-' && s != "-")
                s.pop_back();  // the hyphen of a break at a mark
            kJoined += s;
        }
        // The expected text is the paragraph with its mark removed, so no character may be lost,
        // added or reordered by wrapping.
        EXPECT_EQ(kJoined, "Footlight lays text out in lines that fit their box, breaking at spaces, at marks in long "
                           "words such as extraordinarily and hard where nothing else helps: Pneumonoultramicroscopic.");
        EXPECT_FALSE(pk->IsTextCut());
    }
}

TEST_F(GUITextFreeTypeTest, GlyphPixelsLieOnlyInsideTheClip)
{
    struct ClipCase_t
    {
        const char* pcName;
        CGUICommonEnums::Rotation_t eRotation;
        CGUIRect kCurrent;
        CGUIRect kExpected;  // the box within the current clip
    };
    // Rects are corners x1,y1,x2,y2. The text box is 40,30 to 160,90 (40+120, 30+60). In the
    // second case the current clip 70,45 to 130,75 lies inside that box, so the allowed area is
    // the clip itself. Rotated cases must still keep their glyphs inside the unrotated box.
    const ClipCase_t akCases[] = {
        {"box clips", CGUICommonEnums::RO_0, CGUIRect(0, 0, 400, 300), CGUIRect(40, 30, 160, 90)},
        {"current clip cuts the box", CGUICommonEnums::RO_0, CGUIRect(70, 45, 130, 75), CGUIRect(70, 45, 130, 75)},
        {"rotated", CGUICommonEnums::RO_90, CGUIRect(0, 0, 400, 300), CGUIRect(40, 30, 160, 90)},
        {"upside down", CGUICommonEnums::RO_180, CGUIRect(0, 0, 400, 300), CGUIRect(40, 30, 160, 90)},
    };
    for (const ClipCase_t& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // Reset in place, never reallocated, so the environment's buffer pointer stays valid
        // across cases.
        std::fill(m_akFrame.begin(), m_akFrame.end(), cuiBackground);
        std::unique_ptr<CGUIText> pk = Text(cpcParagraph, 120, 60);
        pk->SetRotation(c.eRotation);
        m_pkGfx->SetCliprect(c.kCurrent);
        pk->PrintText();
        size_t tInside = 0;
        size_t tOutside = 0;
        for (int y = 0; y < ciHeight; ++y)
            for (int x = 0; x < ciWidth; ++x)
            {
                if (m_akFrame[static_cast<size_t>(y) * ciWidth + x] == cuiBackground)
                    continue;
                // The bounds are half open, so a pixel at x == X2 or y == Y2 already counts as
                // outside.
                const bool bIn = x >= c.kExpected.GetX1() && x < c.kExpected.GetX2() && y >= c.kExpected.GetY1() &&
                                 y < c.kExpected.GetY2();
                ++(bIn ? tInside : tOutside);
            }
        // Requiring more than 50 inside pixels keeps the zero-outside check from passing when
        // nothing was drawn.
        EXPECT_GT(tInside, 50u);
        EXPECT_EQ(tOutside, 0u);
        // PrintText narrows the clip to the box while drawing, and it must restore the caller's
        // clip and set the font wrapper's rotation back to RO_0 afterwards. Only the X1 and Y2
        // corners are compared.
        CGUIRect kAfter;
        m_pkGfx->GetCliprect(kAfter);
        EXPECT_EQ(kAfter.GetX1(), c.kCurrent.GetX1());
        EXPECT_EQ(kAfter.GetY2(), c.kCurrent.GetY2());
        EXPECT_EQ(CGUIComponentManager::GetInstance().GetFntWrap().GetRotation(), CGUICommonEnums::RO_0);
    }
}
TEST_F(GUITextFreeTypeTest, AShapedRightToLeftTextIDWithAmiri)
{
    // Font resource 2 at size 20 is registered only for this test.
    const FontResource_t eAmiri = static_cast<FontResource_t>(2);
    CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
        uB_String("/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf"), eAmiri, 20, CFntWrap::FNT_NORMAL,
        false);
    // "Peace be upon you, and welcome to the world of texts" in Arabic letters.
    const std::u16string kArabic = u"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643\u0645 "
                                   u"\u0648\u0645\u0631\u062d\u0628\u0627 \u0628\u0643\u0645 \u0641\u064a "
                                   u"\u0639\u0627\u0644\u0645 \u0627\u0644\u0646\u0635\u0648\u0635";
    const uB_String kText(reinterpret_cast<const uB_UTF16*>(kArabic.c_str()), static_cast<uB_UInt>(kArabic.size()));
    const TextResource_t eID = static_cast<TextResource_t>(5);
    CGUILocalisationHandler& rkTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    // The text is stored under ID 5 so the CGUIText can follow it through SetTextID rather than
    // owning a string.
    rkTexts.SetText(eID, kText, false);
    // BiDi must be active before the text takes its ID for IsBidi to report true. It is switched
    // off again only after the inner block has destroyed the text.
    CGUIBiDiHelper::SetActive(true);
    {
        CGUIText k(m_pkHolder, DUMMY_TEXT, 10, 10, false);
        k.SetFont(eAmiri);
        k.SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
        k.SetTextWidth(120);
        k.SetTextHeight(200);
        k.SetTextID(eID);
        EXPECT_TRUE(k.IsBidi());
        uB_Bool bConverted = false;
        const uB_String kShaped = ArabicUTFConverter::ConvertArabic(kText, bConverted);
        ASSERT_TRUE(bConverted);
        // The shaped string is compared against what ConvertArabic returns for the same input;
        // bConverted must be true, or there would be nothing shaped to compare.
        EXPECT_TRUE(k.GetText()->IsEqual(kShaped));  // the display uses the shaped local copy
        k.AdaptText();
        ASSERT_GT(k.GetNumberOfLines(), 1u);
        m_pkGfx->SetFont(eAmiri);
        for (const CGUIText::ExtendedString_t& l : k.GetLines())
        {
            uB_Value w = 0, h = 0;
            m_pkGfx->RequiredSpace(&l.m_kStrText, w, h);
            // Each line is measured in Amiri, the font just selected, and must fit the 120-pixel
            // budget.
            EXPECT_LE(w, 120);
        }
        // The first line holds the end of the display string; lines are right-aligned.
        const uB_String& kFirst = k.GetLines()[0].m_kStrText;
        EXPECT_EQ(kFirst.GetCharacterUTF32At(kFirst.GetLength() - 1),
                  kShaped.GetCharacterUTF32At(kShaped.GetLength() - 1));
        EXPECT_EQ(k.GetPrintLineAbsXPos(0u), std::ceil(40 + 120 - k.GetLines()[0].m_vWidth));
        std::fill(m_akFrame.begin(), m_akFrame.end(), cuiBackground);
        k.PrintText();
        size_t tPainted = 0;
        for (int y = 0; y < ciHeight; ++y)
            for (int x = 0; x < ciWidth; ++x)
                if (m_akFrame[static_cast<size_t>(y) * ciWidth + x] != cuiBackground)
                {
                    ++tPainted;
                    // The allowed area is x 40..159 and y 30..229, since 30 + 200 = 230 for the
                    // height set above.
                    EXPECT_TRUE(x >= 40 && x < 160 && y >= 30 && y < 230) << x << "," << y;
                }
        EXPECT_GT(tPainted, 100u);
    }
    CGUIBiDiHelper::SetActive(false);
    // This test wrote into the localisation handler, which the fixture's TearDown does not delete,
    // so it is deleted here.
    CGUILocalisationHandler::DeleteInstance();
}
}  // namespace
