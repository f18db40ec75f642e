// Test helpers: SDL's own key and text events pushed into its queue, as a keyboard would send them.
#ifndef SDLEVENTSUPPORT_H
#define SDLEVENTSUPPORT_H

#include <SDL.h>
#include <gtest/gtest.h>

inline void Push(SDL_Event& rk)
{
    ASSERT_EQ(SDL_PushEvent(&rk), 1) << SDL_GetError();
}

inline void PushKey(Uint32 uiType, SDL_Keycode iSym)
{
    SDL_Event k;
    SDL_zero(k);
    k.type = uiType;
    k.key.state = uiType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    k.key.keysym.sym = iSym;
    k.key.keysym.scancode = SDL_GetScancodeFromKey(iSym);
    Push(k);
}

inline void PushText(const char* pc)
{
    SDL_Event k;
    SDL_zero(k);
    k.type = SDL_TEXTINPUT;
    SDL_strlcpy(k.text.text, pc, sizeof(k.text.text));
    Push(k);
}

#endif
