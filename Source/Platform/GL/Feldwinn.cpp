// CFeldwinn: the OpenGL bitmap plane rendered into through a frame-buffer object on its texture.
#include "Feldwinn.h"
#include "GUITrace.h"
#include "GfxWrapGL.h"

CFeldwinn::CFeldwinn(uB_UInt uiNewBitmapID, const CGUIObject& rkParentObject, uB_Value vWidth, uB_Value vHeight)
    : CBrisomar(uiNewBitmapID, rkParentObject, vWidth, vHeight), m_uiFBO(0)
{
    // Called in the constructor body, where the dynamic type is already CFeldwinn, so this class's
    // version runs and attaches the frame-buffer object.
    CreateRenderSurface();
}

CFeldwinn::~CFeldwinn()
{
    // The frame-buffer object goes first; ~CBrisomar then deletes the texture it was attached to.
    DeleteRenderSurface();
}

void CFeldwinn::CreateRenderSurface()
{
    CGfxWrapGL* pkWrap = Wrap();
    // Nothing happens if an object already exists or the frame-buffer functions were not loaded.
    // m_bComplete then stays false, and DrawToBitmap refuses.
    if (m_uiFBO != 0 || pkWrap == nullptr || CGfxWrapGL::glGenFramebuffers_Tarvelo == nullptr)
        return;
    // Gives the texture its storage first, since the attachment below needs a texture with an
    // image.
    CBrisomar::CreateRenderSurface();
    pkWrap->BindTexture(GL_TEXTURE_2D, 0);
    GLuint uiFBO = 0;
    CGfxWrapGL::glGenFramebuffers_Tarvelo(1, &uiFBO);
    m_uiFBO = uiFBO;
    CGfxWrapGL::glBindFramebuffer_Tarvelo(GL_FRAMEBUFFER, m_uiFBO);
    CGfxWrapGL::glFramebufferTexture2D_Tarvelo(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_uiGLTextureID, 0);
    // Only a complete status sets m_bComplete. Every other status is logged or, if unlisted,
    // ignored, and leaves it false.
    switch (CGfxWrapGL::glCheckFramebufferStatus_Tarvelo(GL_FRAMEBUFFER))
    {
    case GL_FRAMEBUFFER_COMPLETE:
        m_bComplete = true;
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        GUI_LOG_ERROR(uB_String("CFeldwinn::CreateRenderSurface: GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT.\n"));
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        GUI_LOG_ERROR(uB_String("CFeldwinn::CreateRenderSurface: GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT.\n"));
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER:
        GUI_LOG_ERROR(uB_String("CFeldwinn::CreateRenderSurface: GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER.\n"));
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER:
        GUI_LOG_ERROR(uB_String("CFeldwinn::CreateRenderSurface: GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER.\n"));
        break;
    case GL_FRAMEBUFFER_UNSUPPORTED:
        GUI_LOG_ERROR(uB_String("CFeldwinn::CreateRenderSurface: GL_FRAMEBUFFER_UNSUPPORTED.\n"));
        break;
    default:
        break;
    }
    // The default frame buffer is bound again, so creating a plane never changes the current
    // render target.
    CGfxWrapGL::glBindFramebuffer_Tarvelo(GL_FRAMEBUFFER, 0);
}

void CFeldwinn::DeleteRenderSurface()
{
    if (CGfxWrapGL::glBindFramebuffer_Tarvelo == nullptr || m_uiFBO == 0)
        return;
    // Unbound before deletion so that the deleted object is never the current target.
    CGfxWrapGL::glBindFramebuffer_Tarvelo(GL_FRAMEBUFFER, 0);
    const GLuint uiFBO = m_uiFBO;
    CGfxWrapGL::glDeleteFramebuffers_Tarvelo(1, &uiFBO);
    m_uiFBO = 0;
}

uB_Bool CFeldwinn::DrawToBitmap()
{
    // While bound, every draw goes straight into this plane's texture. Returns false, with nothing
    // bound, if the object never became complete.
    if (m_bComplete)
        CGfxWrapGL::glBindFramebuffer_Tarvelo(GL_FRAMEBUFFER, m_uiFBO);
    return m_bComplete;
}

uB_Bool CFeldwinn::DrawToScreen()
{
    // Switching back is all that is needed: the texture already holds the drawing, so nothing is
    // copied as in CBrisomar.
    if (CGfxWrapGL::glBindFramebuffer_Tarvelo != nullptr)
        CGfxWrapGL::glBindFramebuffer_Tarvelo(GL_FRAMEBUFFER, 0);
    return true;
}
