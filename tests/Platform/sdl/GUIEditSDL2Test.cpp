// An edit end to end: SDL2 key and text events pushed into SDL's queue reach the focussed edit through the SDL2 input and the event handler of the main loop, and the frame the SDL2 environment presents shows the text.
#include "Control/GUIEdit.h"
#include "Control/GUIEditableText.h"
#include "FntWrapFreeType.h"
#include "GUIInputSDL2.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "SDLEventSupport.h"
#include "SDLOffscreen.h"
#include "TraceCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{
const int ciEditW = 200;
const int ciEditH = 60;
const FontResource_t ceEditFont = static_cast<FontResource_t>(1);

class CEditRoot : public CGUI
{
public:
    CEditRoot() : CGUI(0.0f, 0.0f, static_cast<uB_Value>(ciEditW), static_cast<uB_Value>(ciEditH), static_cast<ObjectHandle_t>(1))
    {
    }
};

}  // namespace

TEST(GUIEditSDL2, TypedKeysReachTheFocussedEditAndThePresentedFrameShowsTheText)
{
    UseOffscreenSDL();
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    rk.DeleteInstances();
    ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, ciEditW, ciEditH, 1, false));
    CGfxEnv& rkEnv = rk.GetGfxEnv();
    {
        CGfxWrapuDrw kWrap(&rkEnv);
        kWrap.CreateScreen();
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
        rk.GetResourceManager().RegisterFontResource(uB_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                                                     ceEditFont, 16, CFntWrap::FNT_NORMAL, false);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        CGUIInputSDL2::CreateInstance();
        {
            CEditRoot kRoot;
            CGUIEdit* pkEdit = new CGUIEdit(&kRoot, 10, 15, 180, 30, uB_String(), CGUIEdit::AC_ALL, NO_HANDLE);
            CGUIEditableText& rkText = *pkEdit->GetLabel();
            rkText.SetFont(ceEditFont);
            rkText.SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
            kRoot.UpdateInvalidation();
            ASSERT_TRUE(pkEdit->RequestFocus());
            kWrap.InvalidateRect(0, 0, ciEditW, ciEditH);

            // "Hellp", Backspace, "o": the key events with the characters SDL sends as text.
            SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);
            for (const char* pc : {"H", "e", "l", "l", "p"})
                PushText(pc);
            PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
            PushKey(SDL_KEYUP, SDLK_BACKSPACE);
            PushText("o");
            // Passes until the text is complete (a pass without an event waits for the blink at most).
            for (int i = 0; i < 20 && ToStdString(*rkText.GetText()) != "Hello"; ++i)
                kRoot.RunOnce();
            EXPECT_EQ(ToStdString(*rkText.GetText()), "Hello");
            EXPECT_EQ(rkText.GetCursorIndex(), 5u);
            kRoot.RunOnce();

            const uB_UInt* puiFrame = static_cast<const uB_UInt*>(rkEnv.GetFrameBuffers()[0]);
            int iLit = 0;
            int iOutside = 0;
            for (int y = 0; y < ciEditH; ++y)
                for (int x = 0; x < ciEditW; ++x)
                {
                    const bool bLit = (puiFrame[y * ciEditW + x] & 0x00FFFFFFu) != 0;
                    const bool bInside = x >= 10 && x < 190 && y >= 15 && y < 45;
                    (bInside ? iLit : iOutside) += bLit ? 1 : 0;
                }
            EXPECT_GT(iLit, 60) << "the glyphs of Hello and the cursor";
            EXPECT_EQ(iOutside, 0);
        }
        rk.DeleteInputMedia();
        CFntWrap::DeleteInstance();
    }
    rk.DeleteGfxEnv();
}
