// The edit on the real back ends: widths measured by FreeType (DejaVu Sans, Amiri for Arabic) and an edit with selection and cursor drawn by the software graphics wrapper, compared with a reference picture.
#include "Control/GUIEdit.h"
#include "Control/GUIEditableText.h"
#include "ArabicUTFConverter.h"
#include "GUIBiDiHelper.h"
#include "GUIKeyboardEvent.h"
#include "MemoryScreenSupport.h"
#include "PngScreenSupport.h"
#include "TraceCapture.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const int ciWidth = 160;
const int ciHeight = 40;
const uB_UInt cuiScreen = 0xFF000000u;
const uB_UInt cuiSelection = 0xFF3060C0u;
const FontResource_t ceAmiri = static_cast<FontResource_t>(2);
const char* const cpcAmiri = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf";


class GUIEditPixelTest : public CMemoryScreenFixture
{
protected:
    GUIEditPixelTest() : CMemoryScreenFixture(ciWidth, ciHeight, cuiScreen) {}
    void SetUp() override
    {
        CMemoryScreenFixture::SetUp();
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            uB_String(cpcAmiri), ceAmiri, 24, CFntWrap::FNT_NORMAL, false);
    }
    void TearDown() override
    {
        CGUIBiDiHelper::SetActive(false);
        CMemoryScreenFixture::TearDown();
    }
    void DrawFrame()
    {
        m_pkScreen->Clear(cuiScreen);
        m_pkRoot->UpdateInvalidation();
        const CGUIRect kAll(0, 0, ciWidth, ciHeight);
        m_pkRoot->HandleDraw(kAll);
    }
    void Char(uB_UInt uiKey)
    {
        CGUIKeyboardEvent kEvent(ET_CHAR, uiKey, GK_NONE, 0);
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kEvent);
    }
    void KeyDown(GUIKeyIdentifier_t eKey, uB_UInt uiModifiers)
    {
        CGUIKeyboardEvent kEvent(ET_KEYDOWN, 0, eKey, uiModifiers);
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kEvent);
    }
    static uB_Value Width(const CGUIEditableText& k, const uB_String& s)
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetFont(k.GetFont());
        uB_Value w = 0;
        uB_Value h = 0;
        rkGfx.RequiredSpace(&s, w, h);
        return w;
    }
};

// Typed characters measured pair by pair give the width of each prefix, kerning included (the
// kerned pairs of "AVATAR" would add up otherwise); the entries rise with every character.
TEST_F(GUIEditPixelTest, TypedWidthsFollowFreeTypeMeasurements)
{
    CGUIEdit* pk = new CGUIEdit(m_pkRoot.get(), 5, 5, 150, 30, uB_String(), CGUIEdit::AC_ALL, ID(3));
    pk->GetLabel()->SetFont(ceDejaVuSans);
    ASSERT_TRUE(pk->RequestFocus());
    for (const char* pc = "AVATAR To, Wy 1.0"; *pc != 0; ++pc)
        Char(static_cast<unsigned char>(*pc));
    const CGUIEditableText& rk = *pk->GetLabel();
    const uB_String kText = *rk.GetText();
    ASSERT_EQ(ToStdString(kText), "AVATAR To, Wy 1.0");
    const std::vector<uB_Value>& akW = rk.GetWidthList();
    ASSERT_EQ(akW.size(), kText.GetLength() + 1u);
    for (uB_UInt i = 1; i < akW.size(); ++i)
    {
        EXPECT_GT(akW[i], akW[i - 1]) << i;
        EXPECT_EQ(akW[i], Width(rk, kText.SubString(0, i))) << "prefix of " << i;
    }
}

// Arabic in Amiri with Latin letters and digits: the runs become fields, the sorted entries are the
// prefix widths of the logical text, and the cursor at 0 stands at the right edge.
TEST_F(GUIEditPixelTest, ArabicWithLatinAndDigitsInAmiri)
{
    CGUIBiDiHelper::SetActive(true);
    const std::u16string s = u"\u0645\u0631\u062D\u0628\u0627 abc 123 \u0639\u0631\u0628\u064A";
    CGUIEdit* pk = new CGUIEdit(m_pkRoot.get(), 5, 5, 20, 30, uB_String(), CGUIEdit::AC_ALL, ID(3));
    pk->GetLabel()->SetFont(ceAmiri);
    pk->SetTextString(uB_String(reinterpret_cast<const uB_UTF16*>(s.data()), static_cast<uB_UInt>(s.size())));
    const CGUIEditableText& rk = *pk->GetLabel();
    ASSERT_TRUE(rk.IsBidi());
    EXPECT_FALSE(rk.GetTurningPoints().leftEmbeddingLevels.empty()) << "the Latin and digit runs";
    const uB_String kLogical = ArabicUTFConverter::GetInternTextData(*rk.GetText(), false);
    std::vector<uB_Value> akSorted = rk.GetWidthList();
    ASSERT_EQ(akSorted.size(), kLogical.GetLength() + 1u);
    std::sort(akSorted.begin(), akSorted.end());
    for (uB_UInt i = 1; i < akSorted.size(); ++i)
        EXPECT_EQ(akSorted[i], Width(rk, kLogical.SubString(0, i))) << i;
    pk->GetLabel()->SetIndexOfWidthList(0);
    const CGUIRect kCursor = pk->GetLabel()->GetCursorAbsRect();
    EXPECT_EQ(kCursor.GetX2(), pk->GetAbsXPos() + pk->GetLabel()->GetRelXPos() + pk->GetLabel()->GetTextWidth());
    DrawFrame();
}

// The edit "Edit me" with "dit" selected and the cursor behind it: the selection lies under the
// glyphs, the cursor over them, nothing outside the edit; the whole frame as the reference has it.
TEST_F(GUIEditPixelTest, SelectionAndCursorMatchTheReferencePicture)
{
    CGUIEdit* pk = new CGUIEdit(m_pkRoot.get(), 5, 5, 150, 30, uB_String(), CGUIEdit::AC_ALL, ID(3));
    CGUIEditableText& rk = *pk->GetLabel();
    rk.SetFont(ceDejaVuSans);
    rk.SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    rk.SetSelectionColor(cuiSelection);
    ASSERT_TRUE(pk->RequestFocus());
    for (const char* pc = "Edit me"; *pc != 0; ++pc)
        Char(static_cast<unsigned char>(*pc));
    for (int i = 0; i < 3; ++i)
        KeyDown(GK_LEFT, 0);
    for (int i = 0; i < 3; ++i)
        KeyDown(GK_LEFT, CGUIEvent::GKM_SHIFT);
    ASSERT_EQ(ToStdString(rk.GetSelectedText()), "dit");
    ASSERT_TRUE(rk.IsCursorVisible());
    DrawFrame();

    const CGUIRect kCursor = rk.GetCursorAbsRect();
    const int xCursor = static_cast<int>(kCursor.GetX1());
    for (int y = static_cast<int>(kCursor.GetY1()); y < static_cast<int>(kCursor.GetY2()); ++y)
        EXPECT_EQ(m_pkScreen->At(xCursor, y), 0xFFFFFFFFu) << "cursor row " << y;
    int iSelection = 0;
    for (int y = 0; y < ciHeight; ++y)
        for (int x = 0; x < ciWidth; ++x)
        {
            const uB_UInt ui = m_pkScreen->At(x, y);
            iSelection += ui == cuiSelection ? 1 : 0;
            if (x < 5 || y < 5 || x >= 155 || y >= 35)
            {
                EXPECT_EQ(ui, cuiScreen) << x << "," << y;
            }
        }
    EXPECT_GT(iSelection, 100) << "the selection shows between the glyphs";

    ExpectReferencePicture(m_pkScreen->m_akFrame, ciWidth, ciHeight, FL_EDIT_DATA_DIR, "EditSelection");
}
}  // namespace
