// Test helper: SDL draws into memory on its offscreen video driver, for machines without a display.
#ifndef SDLOFFSCREEN_H
#define SDLOFFSCREEN_H

#include <cstdlib>

// No display: SDL draws into memory, with its software renderer and a plain window surface (else
// SDL probes OpenGL for both and drops it again). No vertical sync either, which the offscreen
// renderer would only simulate by waiting. Call before SDL starts.
inline void UseOffscreenSDL()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_RENDER_VSYNC", "0", 1);
}

#endif
