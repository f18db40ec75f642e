// The on-screen keyboard on the real back ends: the software graphics wrapper over an ARGB32 memory screen, DejaVu Sans labels and nine-patch key images, a key held until its sub keys show, checked pixel by pixel and against the committed reference picture.
#include "Control/GUIOnscreenKeyboard.h"
#include "GUIMouseEvent.h"
#include "GUITimer.h"
#include "Control/GUIOnscreenKeyboardLayout.h"
#include "MemoryScreenSupport.h"
#include "PngFile.h"

#include <cstdlib>

namespace
{
const uB_UInt cuiBackground = 0xFFFFFFFFu;
const uB_UInt cuiKeyFrame = 0xFF404040u;
const uB_UInt cuiKeyFace = 0xFFE8E8F0u;
const uB_UInt cuiPressedFace = 0xFF80A0E0u;
const uB_UInt cuiSelectedSub = 0xFFFFC040u;

typedef CGUIOnscreenKeyboardLayout KbdLayout;

std::string DataPath(const std::string& kName) { return std::string(FL_KEYBOARD_DATA_DIR) + "/" + kName; }

// Appends a key of the type, label (UTF-8), code and weight to the line.
KbdLayout::KeyboardKey_t* Key(KbdLayout& rk, KbdLayout::KeyboardLine_t* pkLine, KbdLayout::KeyboardKeyType_t eType,
                              const char* pcLabel, uB_UInt uiCode, uB_UByte ubWeight)
{
    KbdLayout::KeyboardKey_t* pk = rk.AddKey(pkLine);
    pk->eType = eType;
    pk->kString = uB_String(pcLabel, 0, eUTF8);
    pk->uiKeyCode = uiCode;
    pk->ubWidth = ubWeight;
    return pk;
}

class GUIOnscreenKeyboardPixelTest : public CMemoryScreenFixture
{
protected:
    GUIOnscreenKeyboardPixelTest() : CMemoryScreenFixture(240, 160, cuiBackground) {}
    void SetUp() override
    {
        CMemoryScreenFixture::SetUp();
        // Key images of 12 x 12 with a frame of 3 for the nine-patch borders of 5.
        RegisterKeyImage("key.png", IMG_STDCTRL_KEYBOARDBTN_STANDARD, cuiKeyFace);
        RegisterKeyImage("pressed.png", IMG_STDCTRL_KEYBOARDBTN_PRESSED, cuiPressedFace);
        CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
        rkTimer.SetStepMode(true);
        rkTimer.SetStepDuration(CGUIOnscreenKeyboard::cuiHoldTime);
    }
    void TearDown() override
    {
        CGUIComponentManager::GetInstance().GetTimer().SetStepMode(false);
        CMemoryScreenFixture::TearDown();
    }
    void RegisterKeyImage(const char* pcName, ImageResource_t eID, uB_UInt uiFace)
    {
        std::vector<uint32_t> akPixels(144, cuiKeyFrame);
        for (int y = 3; y < 9; ++y)
            for (int x = 3; x < 9; ++x)
                akPixels[static_cast<size_t>(y) * 12 + x] = uiFace;
        const std::string kPath = m_kDir.File(pcName);
        ASSERT_TRUE(WritePngFile(kPath, 12, 12, akPixels, false));
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterImageResource(uB_String(kPath.c_str()), eID,
                                                                                       false);
    }
    void Mouse(EventType_t eType, int x, int y)
    {
        m_pkRoot->UpdateInvalidation();
        CGUIMouseEvent kEvent(eType, x, y, eType != ET_LBUTTONUP, false, 0, 0.0f);
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kEvent);
    }
    // A redraw of the whole screen, as the main loop does after the events.
    std::vector<uint32_t> Redraw(CGUIObject& rk)
    {
        m_pkRoot->UpdateInvalidation();
        m_pkScreen->Clear(m_uiBackground);
        rk.DoDraw();
        return std::vector<uint32_t>(m_pkScreen->m_akFrame.begin(), m_pkScreen->m_akFrame.end());
    }

    CTempDir m_kDir;
};

TEST_F(GUIOnscreenKeyboardPixelTest, AHeldKeyShowsItsPopupAsTheReferencePicture)
{
    CGUIOnscreenKeyboard* pk = new CGUIOnscreenKeyboard(m_pkRoot.get(), 0, 80, 240, 80, static_cast<ObjectHandle_t>(5));
    // q (sub keys 1 to 6), w, e (twice as wide); 123, Space (twice as wide), backspace.
    KbdLayout* pkLayout = new KbdLayout();
    KbdLayout::KeyboardPage_t* pkPage = pkLayout->AddPage();
    pkPage->eType = KbdLayout::PT_LOWERCASE;
    KbdLayout::KeyboardLine_t* pkLine = pkLayout->AddLine(pkPage);
    KbdLayout::KeyboardKey_t* pkQ = Key(*pkLayout, pkLine, KbdLayout::KT_PRINTABLE_KEY, "q", 'q', 1);
    for (char c = '1'; c <= '6'; ++c)
    {
        KbdLayout::KeyboardKey_t* pkSub = pkLayout->AddSubKey(pkQ);
        pkSub->kString = uB_String(c, 1);
        pkSub->uiKeyCode = static_cast<uB_UInt>(c);
    }
    pkQ->pkSubChars->uiNumRows = 2;
    Key(*pkLayout, pkLine, KbdLayout::KT_PRINTABLE_KEY, "w", 'w', 1);
    Key(*pkLayout, pkLine, KbdLayout::KT_PRINTABLE_KEY, "e", 'e', 2);
    pkLine = pkLayout->AddLine(pkPage);
    Key(*pkLayout, pkLine, KbdLayout::KT_PAGE_NUMBERS, "123", 0, 1);
    Key(*pkLayout, pkLine, KbdLayout::KT_SPECIAL_KEY, "Space", 32, 2);
    Key(*pkLayout, pkLine, KbdLayout::KT_SPECIAL_KEY, "\xE2\x8C\xAB", 8, 1);
    pk->SetLayout(pkLayout);
    pk->SetFont(ceDejaVuSans);
    pk->SetAllowSubChars(true);
    pk->SetBackgroundColorSelected(cuiSelectedSub);

    // Every key is framed by the key image; labels are dark.
    std::vector<uint32_t> akIdle = Redraw(*pk);
    EXPECT_EQ(m_pkScreen->At(0, 80), cuiKeyFrame);
    EXPECT_EQ(m_pkScreen->At(100, 100), cuiKeyFace) << "inside w";

    // q held 500 ms: the popup of 2 x 3 cells grows the keyboard upward by 80 (two rows of 40).
    Mouse(ET_LBUTTONDOWN, 30, 100);
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    rkTimer.NextTick();
    rkTimer.Process();
    EXPECT_EQ(pk->GetRelYPos(), 0);
    EXPECT_EQ(pk->GetHeight(), 160);
    Redraw(*pk);
    // Into the popup's second row, second cell ("5").
    Mouse(ET_MOUSEMOVE, 100, 60);
    const std::vector<uint32_t> akOurs = Redraw(*pk);
    // The popup: 3 cells of 60 from x 5, 5 over the key's top (y 80 - 80 + 5).
    EXPECT_EQ(m_pkScreen->At(5, 5), 0xFF000000u) << "the popup's outline";
    EXPECT_EQ(m_pkScreen->At(3, 20), cuiBackground) << "5 from the left edge";
    EXPECT_EQ(m_pkScreen->At(70, 50), cuiSelectedSub) << "the chosen sub key";
    EXPECT_EQ(m_pkScreen->At(10, 50), 0xFFCCCCCCu) << "the popup's background";

    const std::string kReference = DataPath("OnscreenKeyboard.png");
    if (std::getenv("FL_UPDATE_REFERENCE_PICTURES") != nullptr)
    {
        ASSERT_TRUE(WritePngFile(kReference, 240, 160, akOurs, false));
    }
    std::vector<uint32_t> kWant;
    int iW = 0, iH = 0;
    ASSERT_TRUE(ReadPngFile(kReference, iW, iH, kWant)) << kReference;
    ASSERT_EQ(iW, 240);
    ASSERT_EQ(iH, 160);
    size_t tDiffering = 0;
    for (size_t t = 0; t < akOurs.size(); ++t)
        tDiffering += akOurs[t] != kWant[t];
    if (tDiffering != 0)
    {
        WritePngFile(DataPath("OnscreenKeyboard.actual.png"), 240, 160, akOurs, false);
        ADD_FAILURE() << tDiffering << " pixels differ from " << kReference
                      << "; OnscreenKeyboard.actual.png is beside it";
    }

    // Released on "5": typed nowhere (no edit), the keyboard back in place.
    Mouse(ET_LBUTTONUP, 100, 60);
    m_pkRoot->UpdateInvalidation();
    EXPECT_EQ(pk->GetRelYPos(), 80);
    EXPECT_EQ(pk->GetHeight(), 80);
    EXPECT_EQ(Redraw(*pk), akIdle);
}
}  // namespace
