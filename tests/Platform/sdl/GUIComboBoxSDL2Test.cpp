// A combo box end to end: SDL2 mouse and text events pushed into SDL's queue and delivered by the SDL2 input open the list, search it while typing and select an entry.
#include "Control/GUIComboBox.h"
#include "Control/GUIEditableText.h"
#include "Control/GUIListItem.h"
#include "FntWrapFreeType.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIInputSDL2.h"
#include "GUIResourceManager.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"
#include "SDLEventSupport.h"
#include "SDLOffscreen.h"
#include "TraceCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

namespace
{
const int ciComboW = 240;
const int ciComboH = 200;
const FontResource_t ceComboFont = static_cast<FontResource_t>(1);

class CComboRoot : public CGUI
{
public:
    CComboRoot() : CGUI(0.0f, 0.0f, static_cast<uB_Value>(ciComboW), static_cast<uB_Value>(ciComboH), static_cast<ObjectHandle_t>(1))
    {
    }
};

// A left click as a mouse moves there and presses and releases its button.
void PushClick(int x, int y)
{
    SDL_Event k;
    SDL_zero(k);
    k.type = SDL_MOUSEMOTION;
    k.motion.x = x;
    k.motion.y = y;
    Push(k);
    for (Uint32 uiType : {static_cast<Uint32>(SDL_MOUSEBUTTONDOWN), static_cast<Uint32>(SDL_MOUSEBUTTONUP)})
    {
        SDL_zero(k);
        k.type = uiType;
        k.button.button = SDL_BUTTON_LEFT;
        k.button.state = uiType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        k.button.x = x;
        k.button.y = y;
        Push(k);
    }
}

// Main-loop passes until the condition holds (a pass without an event waits for a timer at most).
bool RunUntil(CGUI& rkRoot, const std::function<bool()>& kDone)
{
    for (int i = 0; i < 8 && !kDone(); ++i)
        rkRoot.RunOnce();
    return kDone();
}
}  // namespace

TEST(GUIComboBoxSDL2, AClickOpensTypingSearchesAndAClickOnAnEntrySelectsIt)
{
    UseOffscreenSDL();
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    rk.DeleteInstances();
    ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, ciComboW, ciComboH, 1, false));
    CGfxEnv& rkEnv = rk.GetGfxEnv();
    {
        CGfxWrapuDrw kWrap(&rkEnv);
        kWrap.CreateScreen();
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
        rk.GetResourceManager().RegisterFontResource(uB_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                                                     ceComboFont, 16, CFntWrap::FNT_NORMAL, false);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        CGUIInputSDL2::CreateInstance();
        {
            CComboRoot kRoot;
            CGUIComboBox* pk = new CGUIComboBox(&kRoot, 10, 10, 200, 30, 30, NO_HANDLE);
            pk->GetHeaderLabel()->SetFont(ceComboFont);
            for (const char* pc : {"pear", "apple", "apricot", "plum"})
                ASSERT_TRUE(pk->AddItem(uB_String(pc), true));
            pk->SetSelection(0);
            kRoot.UpdateInvalidation();
            kWrap.InvalidateRect(0, 0, ciComboW, ciComboH);
            SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);

            // A click into the header opens the list and starts editing, its text selected.
            PushClick(60, 25);
            ASSERT_TRUE(RunUntil(kRoot, [&]() { return pk->IsOpen(); }));
            EXPECT_EQ(pk->GetListBox()->GetHeight(), 90) << "three entries of 30";
            for (const char* pc : {"a", "p", "r"})
                PushText(pc);
            ASSERT_TRUE(RunUntil(kRoot, [&]() { return ToStdString(pk->GetHeaderText()) == "apr"; }))
                << ToStdString(pk->GetHeaderText()) << " open " << pk->IsOpen() << " focus in header "
                << (rk.GetEventHandler().GetFocussedObject() != nullptr &&
                    rk.GetEventHandler().GetFocussedObject()->IsDescendantOf(pk->GetHeader()));
            EXPECT_TRUE(pk->IsOpen());
            EXPECT_EQ(pk->GetListBox()->GetSelection(), 2) << "the entry the typed text begins";
            EXPECT_EQ(pk->GetSelection(), 0);

            PushClick(100, 41 + 30 * 1 + 15);  // the entry "apple"
            ASSERT_TRUE(RunUntil(kRoot, [&]() { return !pk->IsOpen(); }));
            EXPECT_EQ(pk->GetSelection(), 1);
            EXPECT_EQ(ToStdString(pk->GetHeaderText()), "apple");
            EXPECT_EQ(pk->GetHeight(), 30);
        }
        rk.DeleteInputMedia();
        CFntWrap::DeleteInstance();
    }
    rk.DeleteGfxEnv();
}
