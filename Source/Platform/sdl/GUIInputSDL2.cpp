// CGUIInputSDL2: one SDL2 event per poll into keyboard, character, mouse and gesture events.
#include "GUIInputSDL2.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIGestureDetector.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"
#include "GUISaturate.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "uB_String.h"

#include <SDL.h>

namespace
{
// Turns SDL2 events into framework events, taking at most one SDL event per PollEvent call. Output
// left over from earlier calls goes first: a stored follow-up event, then queued characters from
// multi-character text input, and only then is a new SDL event polled. Mouse motion is reduced to
// its newest position and keys are mapped through GetKeyID. Window changes go to the root object
// and the graphics wrapper. Touch fingers are tracked in this file-scope slot table and passed to
// the gesture detector, with a mouse event used whenever it returns nothing.
CGUIInputSDL2::MTEvent_t MTEvents[CGUIInputSDL2::cuiNOFFingerSlots];

// An id of -1 marks a slot free, which lets FindSlot(-1) find the first free one.
void FreeSlot(CGUIInputSDL2::MTEvent_t& rkSlot)
{
    rkSlot.id = -1;
    rkSlot.x = -1;
    rkSlot.y = -1;
}

// Linear search for the first match, or nullptr when none. With every slot taken, a new finger
// stays untracked and its motion yields only plain mouse moves.
CGUIInputSDL2::MTEvent_t* FindSlot(Sint64 iID)
{
    for (CGUIInputSDL2::MTEvent_t& rkSlot : MTEvents)
        if (rkSlot.id == iID)
            return &rkSlot;
    return nullptr;
}

// Left and right keys merge into one flag each; Ctrl+Shift, for example, gives GKM_SHIFT |
// GKM_CONTROL.
uB_UInt Modifiers()
{
    const SDL_Keymod eMod = SDL_GetModState();
    uB_UInt uiModifiers = CGUIEvent::GKM_NONE;
    if ((eMod & (KMOD_LSHIFT | KMOD_RSHIFT)) != 0)
        uiModifiers |= CGUIEvent::GKM_SHIFT;
    if ((eMod & (KMOD_LCTRL | KMOD_RCTRL)) != 0)
        uiModifiers |= CGUIEvent::GKM_CONTROL;
    if ((eMod & (KMOD_LALT | KMOD_RALT)) != 0)
        uiModifiers |= CGUIEvent::GKM_ALT;
    if ((eMod & (KMOD_LGUI | KMOD_RGUI)) != 0)
        uiModifiers |= CGUIEvent::GKM_META;
    return uiModifiers;
}
}  // namespace

void CGUIInputSDL2::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasInputMedia())
        rkManager.SetInputMedia(new CGUIInputSDL2());
}

// Mouse position stays at -1 until the first motion, so a wheel turn before any motion reports
// (-1, -1).
CGUIInputSDL2::CGUIInputSDL2()
    : CGUIInputMedia(true, Polling),
      m_pkAdditionalEvent(nullptr),
      m_iMousePosX(-1),
      m_iMousePosY(-1),
      m_iFingerPrimaryID(-1),
      m_uiFingersDown(0)
{
    for (MTEvent_t& rkSlot : MTEvents)
        FreeSlot(rkSlot);
    // A failed timer init is only logged; construction goes on.
    if (SDL_InitSubSystem(SDL_INIT_TIMER) != 0)
        GUI_LOG_ERROR(uB_String("CGUIInputSDL2::CGUIInputSDL2: SDL timer init failed: ") +
                      uB_String(SDL_GetError(), 0, eUTF8) + "\n");
    SetMultipleTouches(true);
#ifdef SDL_HINT_POLL_SENTINEL
    // SDL2 would otherwise end each run of queued events with a poll that gives nothing; the
    // main loop takes one event per pass, so that empty poll would cost a pass an idle wait.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
#endif
}

CGUIInputSDL2::~CGUIInputSDL2()
{
    delete m_pkAdditionalEvent;
    m_pkAdditionalEvent = nullptr;
    CGUIEvent* pkEvent = nullptr;
    while (m_kPendingChars.RemoveFront(pkEvent))
        delete pkEvent;
}

// An out-of-range index returns slot 0 instead of failing.
const CGUIInputSDL2::MTEvent_t& CGUIInputSDL2::GetFingerSlot(uB_UInt uiIndex)
{
    return MTEvents[uiIndex < cuiNOFFingerSlots ? uiIndex : 0];
}

// Pushes an empty user event so that a wait on the SDL queue returns; PollEvent passes it by in
// its default case.
void CGUIInputSDL2::StopIdle()
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = SDL_USEREVENT;
    kEvent.user.code = 0;
    kEvent.user.data1 = nullptr;
    kEvent.user.data2 = nullptr;
    SDL_PushEvent(&kEvent);
}

GUIKeyIdentifier_t CGUIInputSDL2::GetKeyID(const SDL_Keysym& rkKey, uB_UInt uiModifiers, uB_Bool& rbIsChar)
{
    // rbIsChar ends up false only for the named control keys in the switch below.
    rbIsChar = true;
    const SDL_Keycode iSym = rkKey.sym;
    if (iSym >= SDLK_a && iSym <= SDLK_z)
    {
        // Ctrl must be the only modifier: Ctrl+C gives GK_COPY, while Ctrl+Shift+C gives plain
        // GK_C.
        if (uiModifiers == CGUIEvent::GKM_CONTROL)
        {
            switch (iSym)
            {
            case SDLK_a: return GK_SELECT_ALL;
            case SDLK_c: return GK_COPY;
            case SDLK_v: return GK_PASTE;
            case SDLK_x: return GK_CUT;
            default: break;
            }
        }
        // The offset maps each letter in order, for example SDLK_c (SDLK_a + 2) becomes GK_A + 2.
        return static_cast<GUIKeyIdentifier_t>(iSym - SDLK_a + GK_A);
    }
    if (iSym >= SDLK_0 && iSym <= SDLK_9)
        return static_cast<GUIKeyIdentifier_t>(iSym - SDLK_0 + GK_0);
    // Only F1 to F10 map; F11 and F12 fall through to GK_NONE.
    if (iSym >= SDLK_F1 && iSym <= SDLK_F10)
        return static_cast<GUIKeyIdentifier_t>(iSym - SDLK_F1 + GK_F1);
    // Space to dollar and ampersand to slash run in the same order as the framework's keys;
    // percent between them has no framework key.
    if (iSym >= SDLK_SPACE && iSym <= SDLK_DOLLAR)
        return static_cast<GUIKeyIdentifier_t>(iSym - SDLK_SPACE + GK_SPACE);
    if (iSym >= SDLK_AMPERSAND && iSym <= SDLK_SLASH)
        return static_cast<GUIKeyIdentifier_t>(iSym - SDLK_AMPERSAND + GK_AMPERSAND);

    rbIsChar = false;
    switch (iSym)
    {
    case SDLK_RETURN: return GK_ACTION;
    case SDLK_ESCAPE: return GK_ESCAPE;
    case SDLK_BACKSPACE: return GK_BACKSPACE;
    case SDLK_TAB: return GK_TAB;
    case SDLK_DELETE: return GK_DELETE;
    case SDLK_INSERT: return GK_INSERT;
    case SDLK_HOME: return GK_HOME;
    case SDLK_END: return GK_END;
    case SDLK_PAGEUP: return GK_PAGEUP;
    case SDLK_PAGEDOWN: return GK_PAGEDOWN;
    case SDLK_LEFT: return GK_LEFT;
    case SDLK_RIGHT: return GK_RIGHT;
    case SDLK_UP: return GK_UP;
    case SDLK_DOWN: return GK_DOWN;
    default: break;
    }
    // An unknown key yields GK_NONE with rbIsChar true, so its keydown is still followed by a
    // placeholder ET_CHAR.
    rbIsChar = true;
    return GK_NONE;
}

void CGUIInputSDL2::PollEvent()
{
    // Each call adds at most one event. The placeholder left by the last keydown goes first, then
    // the queued text characters, then a fresh SDL event.
    if (m_pkAdditionalEvent != nullptr)
    {
        CGUIEvent* pkEvent = m_pkAdditionalEvent;
        m_pkAdditionalEvent = nullptr;
        AddEvent(pkEvent);
        return;
    }
    CGUIEvent* pkPending = nullptr;
    if (m_kPendingChars.RemoveFront(pkPending))
    {
        AddEvent(pkPending);
        return;
    }

    SDL_Event kEvent;
    const bool bHasEvent = SDL_PollEvent(&kEvent) != 0;
    // Peeks repeatedly and, while the next queued event is also a motion, takes it in place of
    // kEvent. For example, three queued motions report only the third position.
    if (bHasEvent && kEvent.type == SDL_MOUSEMOTION)
    {
        // Only the newest of a run of motions counts.
        SDL_Event kNext;
        for (;;)
        {
            SDL_PumpEvents();
            if (SDL_PeepEvents(&kNext, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 ||
                kNext.type != SDL_MOUSEMOTION)
                break;
            SDL_PeepEvents(&kEvent, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
        }
    }
    // Modifier state is read at poll time from SDL, not from the event itself.
    const uB_UInt uiModifiers = Modifiers();
    if (!bHasEvent)
        return;

    switch (kEvent.type)
    {
    case SDL_QUIT:
        // A quit request before the root object exists is dropped.
        if (CGUI::IsCreated())
            CGUI::GetInstance().Quit();
        else
            GUI_LOG_DEBUG(uB_String("CGUIInputSDL2::PollEvent: quit request without a root object dropped.\n"));
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(kEvent.window);
        break;
    case SDL_KEYDOWN:
    {
        uB_Bool bIsChar = false;
        const GUIKeyIdentifier_t eKey = GetKeyID(kEvent.key.keysym, uiModifiers, bIsChar);
        AddEvent(new CGUIKeyboardEvent(ET_KEYDOWN, 0, eKey, uiModifiers));
        // The character itself follows as text input; this one only marks that a key typed.
        if (bIsChar)
            m_pkAdditionalEvent = new CGUIKeyboardEvent(ET_CHAR, 0, GK_NONE, uiModifiers);
        break;
    }
    case SDL_KEYUP:
    {
        uB_Bool bIsChar = false;
        AddEvent(new CGUIKeyboardEvent(ET_KEYUP, 0, GetKeyID(kEvent.key.keysym, uiModifiers, bIsChar), uiModifiers));
        break;
    }
    case SDL_TEXTINPUT:
        HandleText(kEvent.text.text, uiModifiers);
        break;
    case SDL_MOUSEMOTION:
        // Mouse events that SDL makes from touch are skipped because HandleFinger already reports
        // the fingers.
        if (kEvent.motion.which == SDL_TOUCH_MOUSEID)
            break;
        // A button flag is set only when that button is the only one held; with left and right
        // both held, both flags are false.
        AddEvent(new CGUIMouseEvent(ET_MOUSEMOVE, kEvent.motion.x, kEvent.motion.y, kEvent.motion.state == SDL_BUTTON_LMASK,
                                    kEvent.motion.state == SDL_BUTTON_RMASK, uiModifiers, 0.0f));
        m_iMousePosX = kEvent.motion.x;
        m_iMousePosY = kEvent.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const SDL_MouseButtonEvent& rk = kEvent.button;
        if (rk.which == SDL_TOUCH_MOUSEID)
            break;
        const bool bDown = kEvent.type == SDL_MOUSEBUTTONDOWN;
        // Buttons other than left and right produce no event.
        if (rk.button == SDL_BUTTON_LEFT)
            AddEvent(new CGUIMouseEvent(bDown ? ET_LBUTTONDOWN : ET_LBUTTONUP, rk.x, rk.y, true, false, uiModifiers, 0.0f));
        else if (rk.button == SDL_BUTTON_RIGHT)
            AddEvent(new CGUIMouseEvent(bDown ? ET_RBUTTONDOWN : ET_RBUTTONUP, rk.x, rk.y, false, true, uiModifiers, 0.0f));
        break;
    }
    case SDL_MOUSEWHEEL:
        if (kEvent.wheel.which == SDL_TOUCH_MOUSEID)
            break;
        // The wheel reports at the last motion position and carries only the vertical step.
        AddEvent(new CGUIMouseEvent(ET_MOUSEWHEEL, m_iMousePosX, m_iMousePosY, false, false, uiModifiers,
                                    static_cast<uB_Value>(kEvent.wheel.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        HandleFinger(kEvent.tfinger, uiModifiers);
        break;
    default:
        break;
    }
}

void CGUIInputSDL2::HandleText(const char* pcText, uB_UInt uiModifiers)
{
    // The text becomes UTF-16. The first code unit is sent now and the rest wait in
    // m_kPendingChars, one per later poll; "ab" gives 'a' now and 'b' on the next call.
    const uB_String kText(pcText, 0, eUTF8);
    const uB_UInt uiLength = kText.GetLength();
    if (uiLength == 0)
        return;
    const uB_UTF16* pwc = kText.GetInternalUTF16();
    AddEvent(new CGUIKeyboardEvent(ET_CHAR, pwc[0], GK_NONE, uiModifiers));
    for (uB_UInt i = 1; i < uiLength; ++i)
        m_kPendingChars.AddAtEnd(new CGUIKeyboardEvent(ET_CHAR, pwc[i], GK_NONE, uiModifiers));
}

void CGUIInputSDL2::HandleWindowEvent(const SDL_WindowEvent& rkEvent)
{
    if (!CGUI::IsCreated())
    {
        GUI_LOG_DEBUG(uB_String("CGUIInputSDL2::PollEvent: window event without a root object dropped.\n"));
        return;
    }
    CGUI& rkRoot = CGUI::GetInstance();
    switch (rkEvent.event)
    {
    // These state changes only repaint the whole root area.
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        rkRoot.InvalidateArea();
        break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Both resize kinds update the root size, repaint, and tell the graphics wrapper the new
        // screen size.
        rkRoot.SetWidth(static_cast<uB_Value>(rkEvent.data1));
        rkRoot.SetHeight(static_cast<uB_Value>(rkEvent.data2));
        rkRoot.InvalidateArea();
        CGUIComponentManager::GetInstance().GetGfxWrap().SetScreenSize(static_cast<uB_UInt>(rkEvent.data1),
                                                                      static_cast<uB_UInt>(rkEvent.data2));
        break;
    default:
        break;
    }
}

void CGUIInputSDL2::HandleFinger(const SDL_TouchFingerEvent& rkEvent, uB_UInt uiModifiers)
{
    if (!CGUI::IsCreated())
    {
        GUI_LOG_DEBUG(uB_String("CGUIInputSDL2::PollEvent: finger event without a root object dropped.\n"));
        return;
    }
    const CGUI& rkRoot = CGUI::GetInstance();
    // SDL gives finger coordinates as fractions of the window, which are scaled by the root size
    // and truncated; x 0.5 on a width of 800 gives 400.
    const int iX = static_cast<int>(GUITruncToInt(static_cast<double>(rkEvent.x) * rkRoot.GetWidth()));
    const int iY = static_cast<int>(GUITruncToInt(static_cast<double>(rkEvent.y) * rkRoot.GetHeight()));
    const Sint64 iID = rkEvent.fingerId;
    CGUIEvent* pkEvent = nullptr;
    switch (rkEvent.type)
    {
    case SDL_FINGERDOWN:
    {
        MTEvent_t* pkSlot = FindSlot(-1);
        if (pkSlot != nullptr)
        {
            pkSlot->id = iID;
            pkSlot->x = iX;
            pkSlot->y = iY;
        }
        // The first finger down becomes primary; later ones are additional until all are lifted.
        if (m_uiFingersDown == 0)
            m_iFingerPrimaryID = iID;
        ++m_uiFingersDown;
        const bool bPrimary = iID == m_iFingerPrimaryID;
        const CGUIGestureDetector::PointerState_t kPointer(static_cast<uB_UInt>(iID), iX, iY, bPrimary);
        pkEvent = CGUIGestureDetector::ProcessEvent(
            bPrimary ? CGUIGestureDetector::GET_PRIMARY_DOWN : CGUIGestureDetector::GET_ADDITIONAL_DOWN, kPointer);
        // A mouse left-button event stands in when the gesture detector produces nothing.
        AddEvent(pkEvent != nullptr ? pkEvent : new CGUIMouseEvent(ET_LBUTTONDOWN, iX, iY, true, false, uiModifiers, 0.0f));
        break;
    }
    case SDL_FINGERUP:
    {
        MTEvent_t* pkSlot = FindSlot(iID);
        if (pkSlot != nullptr)
            FreeSlot(*pkSlot);
        const bool bPrimary = iID == m_iFingerPrimaryID;
        const CGUIGestureDetector::PointerState_t kPointer(static_cast<uB_UInt>(iID), iX, iY, bPrimary);
        pkEvent = CGUIGestureDetector::ProcessEvent(
            bPrimary ? CGUIGestureDetector::GET_PRIMARY_UP : CGUIGestureDetector::GET_ADDITIONAL_UP, kPointer);
        AddEvent(pkEvent != nullptr ? pkEvent : new CGUIMouseEvent(ET_LBUTTONUP, iX, iY, true, false, uiModifiers, 0.0f));
        // A finger that went down before the media existed was never counted.
        if (m_uiFingersDown > 0)
            --m_uiFingersDown;
        // Once the primary finger lifts, no finger is primary until the count returns to zero.
        if (bPrimary)
            m_iFingerPrimaryID = -1;
        break;
    }
    default:  // SDL_FINGERMOTION
    {
        MTEvent_t* pkSlot = FindSlot(iID);
        if (pkSlot != nullptr)
        {
            // In 64 bits: positions from outside the window may lie far apart.
            const long long llDX = static_cast<long long>(iX) - pkSlot->x;
            const long long llDY = static_cast<long long>(iY) - pkSlot->y;
            // A move counts only when its squared distance exceeds 10, so a step of (3, 1), with a
            // square of 10, leaves the slot unchanged and yields a plain mouse move.
            if (llDX * llDX + llDY * llDY > 10)
            {
                pkSlot->x = iX;
                pkSlot->y = iY;
                const CGUIGestureDetector::PointerState_t kPointer(static_cast<uB_UInt>(iID), iX, iY,
                                                                   iID == m_iFingerPrimaryID);
                pkEvent = CGUIGestureDetector::ProcessEvent(CGUIGestureDetector::GET_MOVE, kPointer);
            }
        }
        // An untracked finger or a small move falls back to a mouse move with the left button
        // held.
        AddEvent(pkEvent != nullptr ? pkEvent : new CGUIMouseEvent(ET_MOUSEMOVE, iX, iY, true, false, uiModifiers, 0.0f));
        break;
    }
    }
}
