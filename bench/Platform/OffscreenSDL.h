// Benchmark helper: SDL's offscreen video driver for the benchmarks that present through the SDL2 environment.
#ifndef OFFSCREENSDL_H
#define OFFSCREENSDL_H

#include <cstdlib>

// The offscreen driver with the software renderer and no vertical sync.
inline void UseOffscreenSDL()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_RENDER_VSYNC", "0", 1);
}

#endif
