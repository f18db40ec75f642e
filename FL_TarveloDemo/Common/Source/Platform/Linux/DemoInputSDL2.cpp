/*
 * Gives the GUI a polling input source built on SDL2 events. Each PollEvent drains SDL's queue.
 * Pointer motion, left and right buttons, the wheel and a small set of keys become GUI events, a
 * close request asks the GUI to quit, and an expose event repaints the root. The two button fields
 * remember the pressed state between polls, so motion and wheel events carry it. CreateInstance
 * registers one instance with the component manager unless an input source exists already.
 */
#include "DemoInputSDL2.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"

#include <SDL.h>

namespace
{
// Only F1 to F6, the four arrows and Return are mapped, Return as the action key; any other key
// gives GK_NONE and is dropped by PollEvent.
GUIKeyIdentifier_t MapKey(SDL_Keycode iKey)
{
    switch (iKey)
    {
    case SDLK_F1: return GK_F1;
    case SDLK_F2: return GK_F2;
    case SDLK_F3: return GK_F3;
    case SDLK_F4: return GK_F4;
    case SDLK_F5: return GK_F5;
    case SDLK_F6: return GK_F6;
    case SDLK_UP: return GK_UP;
    case SDLK_DOWN: return GK_DOWN;
    case SDLK_LEFT: return GK_LEFT;
    case SDLK_RIGHT: return GK_RIGHT;
    case SDLK_RETURN: return GK_ACTION;
    default: return GK_NONE;
    }
}
}  // namespace

uB_Bool CDemoInputSDL2::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // An input source that is already registered is kept, and false tells the caller nothing new
    // was made.
    if (rkManager.HasInputMedia())
        return false;
    rkManager.SetInputMedia(new CDemoInputSDL2());
    return true;
}

CDemoInputSDL2::CDemoInputSDL2() : CGUIInputMedia(true, Polling), m_bLeftDown(false), m_bRightDown(false) {}

void CDemoInputSDL2::PollEvent()
{
    SDL_Event kEvent;
    // Loops until the queue is empty, so one poll hands on every event that has arrived since the
    // last one.
    while (SDL_PollEvent(&kEvent) != 0)
    {
        switch (kEvent.type)
        {
        case SDL_QUIT:
            // The window close goes through the same quit request the SIGINT handler uses.
            CGUI::RequestQuitFromSignal();
            break;
        case SDL_MOUSEMOTION:
            AddEvent(new CGUIMouseEvent(ET_MOUSEMOVE, kEvent.motion.x, kEvent.motion.y, m_bLeftDown, m_bRightDown, 0, 0));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            const uB_Bool bDown = kEvent.type == SDL_MOUSEBUTTONDOWN;
            EventType_t eType;
            if (kEvent.button.button == SDL_BUTTON_LEFT)
            {
                m_bLeftDown = bDown;
                eType = bDown ? ET_LBUTTONDOWN : ET_LBUTTONUP;
            }
            else if (kEvent.button.button == SDL_BUTTON_RIGHT)
            {
                m_bRightDown = bDown;
                eType = bDown ? ET_RBUTTONDOWN : ET_RBUTTONUP;
            }
            else
            {
                // Middle and extra buttons leave the switch here without an event or a state
                // change.
                break;
            }
            AddEvent(new CGUIMouseEvent(eType, kEvent.button.x, kEvent.button.y, m_bLeftDown, m_bRightDown, 0, 0));
            break;
        }
        case SDL_MOUSEWHEEL:
        {
            int iX = 0, iY = 0;
            // Only wheel.y is taken from the event; the position is the pointer's position when
            // this event is handled.
            SDL_GetMouseState(&iX, &iY);
            AddEvent(new CGUIMouseEvent(ET_MOUSEWHEEL, iX, iY, m_bLeftDown, m_bRightDown, 0,
                                        static_cast<uB_Value>(kEvent.wheel.y)));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        {
            // A key down and its key up map the same way, so unmapped keys are dropped in both
            // directions.
            const GUIKeyIdentifier_t eKey = MapKey(kEvent.key.keysym.sym);
            if (eKey == GK_NONE)
                break;
            AddEvent(new CGUIKeyboardEvent(kEvent.type == SDL_KEYDOWN ? ET_KEYDOWN : ET_KEYUP,
                                           static_cast<uB_UInt>(kEvent.key.keysym.sym), eKey, 0));
            break;
        }
        case SDL_WINDOWEVENT:
            // Repaints only once a GUI exists, since an expose can arrive while the root is still
            // being built.
            if (kEvent.window.event == SDL_WINDOWEVENT_EXPOSED && CGUI::IsCreated())
                CGUI::GetInstance().InvalidateArea();
            break;
        default:
            break;
        }
    }
}
