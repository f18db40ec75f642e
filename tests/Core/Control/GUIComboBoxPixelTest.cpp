// An open combo box on the real back ends: DejaVu Sans through FreeType, drawn by the software graphics wrapper into a memory ARGB32 screen and compared with a committed reference picture.
#include "Control/GUIComboBox.h"
#include "Control/GUIEditableText.h"
#include "Control/GUIListItem.h"
#include "GUIMouseEvent.h"
#include "GUIProperties.h"
#include "MemoryScreenSupport.h"
#include "PngScreenSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const int ciWidth = 240;
const int ciHeight = 160;
const uB_UInt cuiScreen = 0xFF202020u;
const uB_UInt cuiInk = 0xFF000000u;
const uB_UInt cuiField = 0xFFF0F0F0u;
const uB_UInt cuiList = 0xFFFFFFE0u;
const uB_UInt cuiFrame = 0xFF2060C0u;
const uB_UInt cuiSelected = 0xFF80C0FFu;

class GUIComboBoxPixelTest : public CMemoryScreenFixture
{
protected:
    GUIComboBoxPixelTest() : CMemoryScreenFixture(ciWidth, ciHeight, cuiScreen) {}
    void SetUp() override
    {
        CMemoryScreenFixture::SetUp();
        CGUIProperties& rkProps = CGUIComponentManager::GetInstance().GetProperties();
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF606060u);
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, 0xFFC08020u);
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_FOREGROUND_COLOR, cuiField);
    }
    void TearDown() override
    {
        CMemoryScreenFixture::TearDown();
        CGUIComponentManager::GetInstance().DeleteProperties();
    }
    void DrawFrame()
    {
        m_pkScreen->Clear(cuiScreen);
        m_pkRoot->UpdateInvalidation();
        m_pkRoot->HandleDraw(CGUIRect(0, 0, ciWidth, ciHeight));
    }
    // Whether some pixel of the row between x1 and x2 is dark enough to be ink.
    bool InkInRows(int x1, int x2, int y1, int y2) const
    {
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (ChannelsWithin(m_pkScreen->At(x, y) | 0xFF000000u, cuiInk, 0x60))
                    return true;
        return false;
    }
};

// Five entries in a 200 x 30 combo box at (20, 10), entry 1 selected: a click on the drop button
// opens the list downward three entries high with a frame of 2 around it; the header shows the
// selection's text.
TEST_F(GUIComboBoxPixelTest, AnOpenComboBoxDrawsAsTheReferencePicture)
{
    CGUIComboBox* pk = new CGUIComboBox(m_pkRoot.get(), 20, 10, 200, 30, 30, ID(8));
    CGUIEditableText* pkLabel = pk->GetHeaderLabel();
    ASSERT_NE(pkLabel, nullptr);
    pkLabel->SetFont(ceDejaVuSans);
    pkLabel->SetTextColor(cuiInk, cuiInk, cuiInk, cuiInk);
    pk->SetFrameBorderColor(cuiFrame);
    pk->SetFrameBorderWidth(2);
    pk->GetListBox()->SetBgColor(cuiList);
    for (const char* pc : {"Apple", "Banana", "Cherry", "Damson", "Elderberry"})
        ASSERT_TRUE(pk->AddItem(uB_String(pc), true));
    pk->SetItemSelectedColor(cuiSelected);
    pk->SetSelection(1);
    // A click on the drop button (the header's right 30 pixels) opens the list.
    m_pkRoot->UpdateInvalidation();
    for (EventType_t eType : {ET_LBUTTONDOWN, ET_LBUTTONUP})
    {
        CGUIMouseEvent kEvent(eType, 205, 25, true, false, 0, 0.0f);
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kEvent);
    }
    ASSERT_TRUE(pk->IsOpen());
    DrawFrame();

    const CGUIRect kList = pk->GetListBox()->GetAbsRect();
    ASSERT_EQ(kList.GetY1(), 10 + 30 + 2);
    const int x1 = static_cast<int>(kList.GetX1());
    const int y1 = static_cast<int>(kList.GetY1());
    const int y2 = static_cast<int>(kList.GetY2());
    EXPECT_EQ(m_pkScreen->At(x1 - 1, y1 + 5), cuiFrame) << "the frame left of the list";
    EXPECT_EQ(m_pkScreen->At(x1 + 5, y2 + 1), cuiFrame) << "the frame below the list";
    EXPECT_EQ(m_pkScreen->At(x1 + 150, y1 + 2), cuiList) << "entry 0 is not selected";
    const int iRow = static_cast<int>(pk->GetItem(1)->GetHeight());
    EXPECT_EQ(m_pkScreen->At(x1 + 150, y1 + iRow + 2), cuiSelected) << "entry 1 is";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(InkInRows(x1, x1 + 100, y1 + i * iRow, y1 + (i + 1) * iRow)) << "the text of entry " << i;
    EXPECT_TRUE(InkInRows(22, 120, 12, 38)) << "the header's text";
    EXPECT_EQ(m_pkScreen->At(5, 150), cuiScreen) << "nothing outside the combo box";

    ExpectReferencePicture(m_pkScreen->m_akFrame, ciWidth, ciHeight, FL_CONTROL_DATA_DIR, "ComboBoxOpen");
}
}  // namespace
