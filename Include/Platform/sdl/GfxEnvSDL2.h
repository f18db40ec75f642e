// CGfxEnvSDL2: the graphics environment of the desktop build: one SDL2 window that presents the frames the software back end renders.
#ifndef GFXENVSDL2_H
#define GFXENVSDL2_H

#include "GfxEnv.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// In frame-buffer mode the back end renders into an SDL surface in main memory; at the end of
// every refresh the surface is uploaded into a streaming texture and presented. In OpenGL mode
// the window gets an OpenGL context instead. No failure of SDL throws: each is logged and the
// environment keeps what was created (IsCreated tells whether the window exists). Main thread
// only.
class CGfxEnvSDL2 : public CGfxEnv
{
public:
    // False when the component manager holds an environment already; else constructs one (with
    // its window) and registers it. The buffer count is always 1.
    static uB_Bool CreateInstance(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eScreenFormat,
                                  const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_UInt& uiBufferCount,
                                  const uB_Bool& bResizable);

    // Creates the window at once. A size of 0 or beyond 32767 pixels a side creates nothing.
    CGfxEnvSDL2(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eScreenFormat,
                const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_Bool& bResizable);
    ~CGfxEnvSDL2() override;

    void SetScreenPosition(const uB_UInt& uiX, const uB_UInt& uiY) override;
    // Stores the size, then resizes the window. The frame buffer keeps its size.
    void SetScreenSize(const uB_UInt& uiWidth, const uB_UInt& uiHeight) override;
    uB_Bool IsCreated() const override;
    uB_UInt GetXPos() const override;
    uB_UInt GetYPos() const override;
    // The window's size; 0 without a window.
    uB_UInt GetWidth() const override;
    uB_UInt GetHeight() const override;
    // A one-element array: the frame-buffer surface's pixel pointer; null without a surface.
    void** GetFrameBuffers() const override;
    void SetWindowCaption(const uB_String& kCaption) override;
    uB_Bool SwapBuffers() override;
    // Frame-buffer mode: uploads the frame buffer into the texture and presents it.
    void EndOfRefresh() override;
    void* GetWindowHandle() const override;

    // For reading back what was presented.
    SDL_Renderer* GetRenderer() const { return m_pkSDLRenderer; }
    SDL_Surface* GetFramebufferSurface() const { return m_pkSDLFramebufferSurface; }
    uB_UInt GetWindowFlags() const { return m_uiFlags; }

private:
    CGfxEnvSDL2(const CGfxEnvSDL2&);
    CGfxEnvSDL2& operator=(const CGfxEnvSDL2&);

    void CreateScreen();

    SDL_Window* m_pkSDLWindow;
    void* m_pkGLContext;
    SDL_Renderer* m_pkSDLRenderer;
    SDL_Surface* m_pkSDLFramebufferSurface;
    SDL_Texture* m_pkSDLTexture;
    uB_UInt m_uiFlags;
    int m_iSDLSurfaceBitsPerPixel;
};

#endif
