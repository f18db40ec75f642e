// CGUIInputSDL2: the input media of the desktop build, turning SDL2's events into framework events.
#ifndef GUIINPUTSDL2_H
#define GUIINPUTSDL2_H

#include "GUIEvent.h"
#include "GUIInputMedia.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

#include <SDL_events.h>

// Each poll takes at most one SDL2 event. Keys become key events with key identifiers, text input
// character events, the mouse and fingers pointer events (fingers also through the gesture
// detector), the quit request and window changes go to the root object. Polled on the main
// thread only; StopIdle may come from any thread.
class CGUIInputSDL2 : public CGUIInputMedia
{
public:
    // One slot of the finger table; a free slot holds -1 in all three fields.
    struct MTEvent_t
    {
        Sint64 id;
        int x;
        int y;
    };
    static const uB_UInt cuiNOFFingerSlots = 5;

    // Creates and registers the media when none is registered.
    static void CreateInstance();

    void PollEvent() override;
    // Pushes an SDL user event that the poll turns into no event.
    void StopIdle() override;
    ~CGUIInputSDL2() override;

protected:
    CGUIInputSDL2();

    // The framework key of an SDL key; rbIsChar tells whether a character comes with it.
    GUIKeyIdentifier_t GetKeyID(const SDL_Keysym& rkKey, uB_UInt uiModifiers, uB_Bool& rbIsChar);

    // The finger table is one for the process, like SDL2's touch state.
    static const MTEvent_t& GetFingerSlot(uB_UInt uiIndex);

    // Delivered by the next poll, before SDL2 is asked again.
    CGUIEvent* m_pkAdditionalEvent;
    uB_Int m_iMousePosX;
    uB_Int m_iMousePosY;
    Sint64 m_iFingerPrimaryID;
    uB_UInt m_uiFingersDown;
    // The characters of a text input after its first, one per poll, so that none is lost when
    // the queue is overloaded.
    uB_TListDoubleLinked<CGUIEvent*> m_kPendingChars;

private:
    void HandleWindowEvent(const SDL_WindowEvent& rkEvent);
    void HandleFinger(const SDL_TouchFingerEvent& rkEvent, uB_UInt uiModifiers);
    void HandleText(const char* pcText, uB_UInt uiModifiers);
};

#endif
