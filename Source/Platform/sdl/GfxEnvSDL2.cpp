// CGfxEnvSDL2: the SDL2 window with its renderer, frame-buffer surface and streaming texture, and the presentation of a frame.
#include "GfxEnvSDL2.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"

#include <SDL.h>

namespace
{
// Longest side of a frame buffer: the library's bitmaps hold no more.
const uB_UInt cuiMaxScreenSide = 32767;

uB_String SDLError()
{
    return uB_String(SDL_GetError());
}

// SDL falls back to a driver without a screen when it finds no display; a window there is seen
// by no one, so it is only accepted when the environment asked for that driver by name.
uB_Bool IsUnaskedHeadlessDriver(const char* pcDriver)
{
    if (pcDriver == nullptr || (SDL_strcasecmp(pcDriver, "offscreen") != 0 && SDL_strcasecmp(pcDriver, "dummy") != 0))
        return false;
    const char* pcAsked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (pcAsked == nullptr)
        return true;
    // The hint may list several drivers, separated by commas.
    const size_t uLength = SDL_strlen(pcDriver);
    for (const char* pc = pcAsked; *pc != '\0';)
    {
        const char* pcEnd = SDL_strchr(pc, ',');
        const size_t uItem = pcEnd != nullptr ? static_cast<size_t>(pcEnd - pc) : SDL_strlen(pc);
        if (uItem == uLength && SDL_strncasecmp(pc, pcDriver, uLength) == 0)
            return false;
        if (pcEnd == nullptr)
            break;
        pc = pcEnd + 1;
    }
    return true;
}
}  // namespace

uB_Bool CGfxEnvSDL2::CreateInstance(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eScreenFormat,
                                    const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_UInt&,
                                    const uB_Bool& bResizable)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasGfxEnv())
        return false;
    rkManager.SetGfxEnv(new CGfxEnvSDL2(eSurfaceMode, eScreenFormat, uiWidth, uiHeight, bResizable));
    return true;
}

CGfxEnvSDL2::CGfxEnvSDL2(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eScreenFormat,
                         const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_Bool& bResizable)
    // One buffer, none handed in: the frame buffer is the surface made below.
    : CGfxEnv(eSurfaceMode, eScreenFormat, uiWidth, uiHeight, 1, nullptr, bResizable),
      m_pkSDLWindow(nullptr),
      m_pkGLContext(nullptr),
      m_pkSDLRenderer(nullptr),
      m_pkSDLFramebufferSurface(nullptr),
      m_pkSDLTexture(nullptr),
      m_uiFlags(0),
      m_iSDLSurfaceBitsPerPixel(32)
{
    m_kName = uB_String("SDL2");
    CreateScreen();
}

CGfxEnvSDL2::~CGfxEnvSDL2()
{
    if (m_eSurfaceMode == SM_OPENGL && m_pkGLContext != nullptr)
        SDL_GL_DeleteContext(m_pkGLContext);
    if (m_pkSDLTexture != nullptr)
        SDL_DestroyTexture(m_pkSDLTexture);
    if (m_pkSDLRenderer != nullptr)
        SDL_DestroyRenderer(m_pkSDLRenderer);
    if (m_pkSDLFramebufferSurface != nullptr)
        SDL_FreeSurface(m_pkSDLFramebufferSurface);
    if (m_pkSDLWindow != nullptr)
        SDL_DestroyWindow(m_pkSDLWindow);
    SDL_Quit();
}

void CGfxEnvSDL2::CreateScreen()
{
    // The size comes from the command line or the configuration file.
    if (m_uiWidth == 0 || m_uiHeight == 0 || m_uiWidth > cuiMaxScreenSide || m_uiHeight > cuiMaxScreenSide)
    {
        GUI_LOG_ERROR(uB_String("CGfxEnvSDL2::CreateScreen: Screen size ") + uB_String(m_uiWidth) + " x " +
                      uB_String(m_uiHeight) + " refused.\n");
        return;
    }
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        GUI_LOG_DEBUG(uB_String("CGfxEnvSDL2::CreateScreen: SDL_Init() failed: ") + SDLError() + ".\n");
    const char* pcDriver = SDL_GetCurrentVideoDriver();
    if (IsUnaskedHeadlessDriver(pcDriver))
    {
        GUI_LOG_ERROR(uB_String("CGfxEnvSDL2::CreateScreen: No display found: SDL chose its video driver \"") +
                      uB_String(pcDriver) +
                      "\", which shows nothing. Set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=offscreen to run "
                      "without a screen.\n");
        return;
    }

    m_uiFlags = 0;
    if (m_eSurfaceMode == SM_OPENGL)
        m_uiFlags |= SDL_WINDOW_OPENGL;
    else if (m_eSurfaceMode == SM_VULKAN)
        m_uiFlags |= SDL_WINDOW_VULKAN;
    if (m_bResizable)
        m_uiFlags |= SDL_WINDOW_RESIZABLE;
    m_ubBPP = static_cast<uB_UByte>(m_iSDLSurfaceBitsPerPixel);

    if (m_eSurfaceMode == SM_OPENGL)
    {
        // Before the window: X11 picks the window's visual (double buffer, depth) when it is
        // made. A compatibility context: the OpenGL modules draw from client-side arrays, which
        // a core profile (and there is none below 3.2) does not have.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Bitmap planes with the depth test on need a depth buffer.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    }
    const int iWidth = static_cast<int>(m_uiWidth), iHeight = static_cast<int>(m_uiHeight);
    m_pkSDLWindow = SDL_CreateWindow("", 0, 0, iWidth, iHeight, m_uiFlags);
    if (m_pkSDLWindow == nullptr)
    {
        GUI_LOG_DEBUG(uB_String("CGfxEnvSDL2::CreateScreen: SDL_CreateWindow() failed: ") + SDLError() + ".\n");
        return;
    }

    if (m_eSurfaceMode == SM_FRAMEBUFFER)
    {
        m_pkSDLRenderer = SDL_CreateRenderer(m_pkSDLWindow, -1, SDL_RENDERER_PRESENTVSYNC);
        if (m_pkSDLRenderer == nullptr)
            GUI_LOG_ERROR(uB_String("CGfxEnvSDL2::CreateScreen: SDL_CreateRenderer() failed: ") + SDLError() + ".\n");
        // The renderer writes 0xAARRGGBB words, so the surface is declared with those masks:
        // its content and its format then agree for anything that reads the surface.
        m_pkSDLFramebufferSurface = SDL_CreateRGBSurface(0, iWidth, iHeight, m_iSDLSurfaceBitsPerPixel, 0x00FF0000u,
                                                         0x0000FF00u, 0x000000FFu, 0xFF000000u);
        if (m_pkSDLFramebufferSurface == nullptr)
        {
            GUI_LOG_DEBUG(uB_String("CGfxEnvSDL2::CreateScreen: SDL_CreateRGBSurface() failed: ") + SDLError() +
                          ".\n");
        }
        else if (m_pkSDLFramebufferSurface->pitch != iWidth * 4)
        {
            // The back end lays its screen over the pixels with a pitch of 4 x width bytes.
            GUI_LOG_ERROR(uB_String("CGfxEnvSDL2::CreateScreen: Frame buffer with unexpected pitch ") +
                          uB_String(static_cast<uB_Int>(m_pkSDLFramebufferSurface->pitch)) + ".\n");
            SDL_FreeSurface(m_pkSDLFramebufferSurface);
            m_pkSDLFramebufferSurface = nullptr;
        }
        if (m_pkSDLRenderer != nullptr)
        {
            m_pkSDLTexture = SDL_CreateTexture(m_pkSDLRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                               iWidth, iHeight);
            if (m_pkSDLTexture == nullptr)
                GUI_LOG_ERROR(uB_String("CGfxEnvSDL2::CreateScreen: SDL_CreateTexture() failed: ") + SDLError() +
                              ".\n");
        }
        // The renderer keeps the window as its target: a streaming texture cannot be one, and
        // the texture is copied to the window when a frame is presented.
    }
    else if (m_eSurfaceMode == SM_OPENGL)
    {
        m_pkGLContext = SDL_GL_CreateContext(m_pkSDLWindow);
        if (m_pkGLContext == nullptr)
            GUI_LOG_ERROR(uB_String("CGfxEnvSDL2::CreateScreen: SDL_GL_CreateContext() failed: ") + SDLError() +
                          ".\n");
        SDL_GL_SetSwapInterval(1);
    }
    else if (m_eSurfaceMode == SM_VULKAN)
    {
        GUI_LOG_DEBUG(uB_String("CGfxEnvSDL2::CreateScreen: VULKAN-Surface\n"));
    }

    SetWindowCaption(uB_String(""));
    RefreshScreen(CGUIRect(0.0f, 0.0f, static_cast<uB_Value>(m_uiWidth), static_cast<uB_Value>(m_uiHeight)));
}

void CGfxEnvSDL2::SetScreenPosition(const uB_UInt& uiX, const uB_UInt& uiY)
{
    if (m_pkSDLWindow != nullptr)
        SDL_SetWindowPosition(m_pkSDLWindow, static_cast<int>(uiX), static_cast<int>(uiY));
}

void CGfxEnvSDL2::SetScreenSize(const uB_UInt& uiWidth, const uB_UInt& uiHeight)
{
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    if (m_pkSDLWindow != nullptr)
        SDL_SetWindowSize(m_pkSDLWindow, static_cast<int>(uiWidth), static_cast<int>(uiHeight));
}

uB_Bool CGfxEnvSDL2::IsCreated() const
{
    return m_pkSDLWindow != nullptr;
}

uB_UInt CGfxEnvSDL2::GetXPos() const
{
    if (m_pkSDLWindow == nullptr)
        return 0;
    int iX = 0, iY = 0;
    SDL_GetWindowPosition(m_pkSDLWindow, &iX, &iY);
    return static_cast<uB_UInt>(iX);
}

uB_UInt CGfxEnvSDL2::GetYPos() const
{
    if (m_pkSDLWindow == nullptr)
        return 0;
    int iX = 0, iY = 0;
    SDL_GetWindowPosition(m_pkSDLWindow, &iX, &iY);
    return static_cast<uB_UInt>(iY);
}

uB_UInt CGfxEnvSDL2::GetWidth() const
{
    if (m_pkSDLWindow == nullptr)
        return 0;
    int iWidth = 0, iHeight = 0;
    SDL_GetWindowSize(m_pkSDLWindow, &iWidth, &iHeight);
    return static_cast<uB_UInt>(iWidth);
}

uB_UInt CGfxEnvSDL2::GetHeight() const
{
    if (m_pkSDLWindow == nullptr)
        return 0;
    int iWidth = 0, iHeight = 0;
    SDL_GetWindowSize(m_pkSDLWindow, &iWidth, &iHeight);
    return static_cast<uB_UInt>(iHeight);
}

void** CGfxEnvSDL2::GetFrameBuffers() const
{
    return m_pkSDLFramebufferSurface != nullptr ? &m_pkSDLFramebufferSurface->pixels : nullptr;
}

void CGfxEnvSDL2::SetWindowCaption(const uB_String& kCaption)
{
    if (m_pkSDLWindow == nullptr)
        return;
    uB_Char* pcCaption = kCaption.ToASCII_Alloc();
    SDL_SetWindowTitle(m_pkSDLWindow, pcCaption);
    delete[] pcCaption;
}

uB_Bool CGfxEnvSDL2::SwapBuffers()
{
    if (m_eSurfaceMode == SM_OPENGL && m_pkSDLWindow != nullptr)
        SDL_GL_SwapWindow(m_pkSDLWindow);
    return true;
}

void CGfxEnvSDL2::EndOfRefresh()
{
    if (m_eSurfaceMode != SM_FRAMEBUFFER || m_pkSDLTexture == nullptr || m_pkSDLRenderer == nullptr ||
        m_pkSDLFramebufferSurface == nullptr)
        return;
    SDL_UpdateTexture(m_pkSDLTexture, nullptr, m_pkSDLFramebufferSurface->pixels, m_pkSDLFramebufferSurface->pitch);
    SDL_RenderCopy(m_pkSDLRenderer, m_pkSDLTexture, nullptr, nullptr);
    SDL_RenderPresent(m_pkSDLRenderer);
}

void* CGfxEnvSDL2::GetWindowHandle() const
{
    return m_pkSDLWindow;
}
