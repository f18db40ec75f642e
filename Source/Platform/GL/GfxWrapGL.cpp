// CGfxWrapGL: OpenGL functions, the shader program, CPU matrix stacks, texture read-back and the render-target switch.
#include "GfxWrapGL.h"
#include "Feldwinn.h"
#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "GfxEnv.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

// Shared by every instance and by the plane classes. They stay null until LoadFunctions succeeds,
// which is why CFeldwinn tests them before use.
PFNGLGENFRAMEBUFFERSPROC CGfxWrapGL::glGenFramebuffers_Tarvelo = nullptr;
PFNGLBINDFRAMEBUFFERPROC CGfxWrapGL::glBindFramebuffer_Tarvelo = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DPROC CGfxWrapGL::glFramebufferTexture2D_Tarvelo = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSPROC CGfxWrapGL::glCheckFramebufferStatus_Tarvelo = nullptr;
PFNGLDELETEFRAMEBUFFERSPROC CGfxWrapGL::glDeleteFramebuffers_Tarvelo = nullptr;
PFNGLBUFFERDATAPROC CGfxWrapGL::glBufferData_Tarvelo = nullptr;
PFNGLVERTEXATTRIBPOINTERPROC CGfxWrapGL::glVertexAttribPointer_Tarvelo = nullptr;
PFNGLGETUNIFORMLOCATIONPROC CGfxWrapGL::glGetUniformLocation_Tarvelo = nullptr;
PFNGLUNIFORM4FPROC CGfxWrapGL::glUniform4f_Tarvelo = nullptr;

namespace
{
// The wrapper's own functions beyond OpenGL 1.1.
struct GLFunctions_t
{
    PFNGLCREATESHADERPROC CreateShader;
    PFNGLSHADERSOURCEPROC ShaderSource;
    PFNGLCOMPILESHADERPROC CompileShader;
    PFNGLGETSHADERIVPROC GetShaderiv;
    PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog;
    PFNGLDELETESHADERPROC DeleteShader;
    PFNGLCREATEPROGRAMPROC CreateProgram;
    PFNGLATTACHSHADERPROC AttachShader;
    PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation;
    PFNGLLINKPROGRAMPROC LinkProgram;
    PFNGLGETPROGRAMIVPROC GetProgramiv;
    PFNGLUSEPROGRAMPROC UseProgram;
    PFNGLDELETEPROGRAMPROC DeleteProgram;
    PFNGLUNIFORMMATRIX4FVPROC UniformMatrix4fv;
    PFNGLUNIFORM1IPROC Uniform1i;
    PFNGLGENBUFFERSPROC GenBuffers;
    PFNGLDELETEBUFFERSPROC DeleteBuffers;
    PFNGLBINDBUFFERPROC BindBuffer;
    PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray;
    PFNGLDISABLEVERTEXATTRIBARRAYPROC DisableVertexAttribArray;
};
// File-scope table, overwritten by each wrapper that loads functions.
GLFunctions_t s_kGL;

// Looks the name up through SDL for the current context, logs a missing function and reports
// whether it was found.
template <typename T> bool Load(T& rpFunction, const char* pcName)
{
    rpFunction = reinterpret_cast<T>(SDL_GL_GetProcAddress(pcName));
    if (rpFunction == nullptr)
        GUI_LOG_ERROR(uB_String("CGfxWrapGL: OpenGL function ") + uB_String(pcName) + " not found.\n");
    return rpFunction != nullptr;
}

// Positions are 2D with z = 0; the attribute locations 0 and 1 are fixed by BindAttribLocation in
// BuildProgram.
const char* const cpcVertexShader =
    "#version 110\n"
    "attribute vec2 aPosition;\n"
    "attribute vec2 aTexCoord;\n"
    "uniform mat4 Projection;\n"
    "uniform mat4 ModelView;\n"
    "varying vec2 vTexCoord;\n"
    "void main() {\n"
    "  vTexCoord = aTexCoord;\n"
    "  gl_Position = Projection * ModelView * vec4(aPosition, 0.0, 1.0);\n"
    "}\n";

// With Texturing at 0, the fragment gets the flat Color. Otherwise it gets the texel, multiplied
// by Color only when Mix is nonzero.
const char* const cpcFragmentShader =
    "#version 110\n"
    "uniform vec4 Color;\n"
    "uniform int Texturing;\n"
    "uniform int Mix;\n"
    "uniform sampler2D Texture;\n"
    "varying vec2 vTexCoord;\n"
    "void main() {\n"
    "  if (Texturing == 0) { gl_FragColor = Color; return; }\n"
    "  vec4 kTexel = texture2D(Texture, vTexCoord);\n"
    "  gl_FragColor = Mix != 0 ? kTexel * Color : kTexel;\n"
    "}\n";

// π / 180.
const float cfDegToRad = 0.017453292519943295f;

// Matrices are column-major: indexes 0, 5, 10 and 15 are the diagonal.
void Identity(float* pf)
{
    std::memset(pf, 0, 16 * sizeof(float));
    pf[0] = pf[5] = pf[10] = pf[15] = 1.0f;
}

// Returns 0 on failure after logging up to 511 characters of the compiler's log and deleting the
// shader.
GLuint CompileShader(GLenum eType, const char* pcSource)
{
    const GLuint uiShader = s_kGL.CreateShader(eType);
    s_kGL.ShaderSource(uiShader, 1, &pcSource, nullptr);
    s_kGL.CompileShader(uiShader);
    GLint iOK = 0;
    s_kGL.GetShaderiv(uiShader, GL_COMPILE_STATUS, &iOK);
    if (iOK == 0)
    {
        char acLog[512] = {0};
        s_kGL.GetShaderInfoLog(uiShader, sizeof(acLog) - 1, nullptr, acLog);
        GUI_LOG_ERROR(uB_String("CGfxWrapGL: shader does not compile: ") + uB_String(acLog) + "\n");
        s_kGL.DeleteShader(uiShader);
        return 0;
    }
    return uiShader;
}
}  // namespace

CGfxWrapGL::CGfxWrapGL(CGfxEnv* pkGfxEnv, uB_UInt uiWidth, uB_UInt uiHeight)
    : m_eMode(MT_PROJECTION),
      m_fZCorrection(0.0f),
      m_bReady(false),
      m_uiProgram(0),
      m_uiVBO(0),
      m_uiTargetWidth(uiWidth),
      m_uiTargetHeight(uiHeight),
      m_uiMaxTextureSize(0),
      m_iProjectionLocation(-1),
      m_iModelViewLocation(-1),
      m_iColorLocation(-1),
      m_iTexturingLocation(-1),
      m_iMixLocation(-1)
{
    m_kWrapperName = uB_String("OpenGL");
    SetGfxEnv(pkGfxEnv);
    m_uiScreenWidth = uiWidth;
    m_uiScreenHeight = uiHeight;
    // The matrix stacks are set up before the context check, so the matrix methods work on valid
    // data even when the wrapper never becomes ready.
    m_auiDepth[MT_PROJECTION] = 0;
    m_auiDepth[MT_MODELVIEW] = 0;
    Identity(m_akStack[MT_PROJECTION][0].af);
    Identity(m_akStack[MT_MODELVIEW][0].af);
    // Without a context, m_bReady stays false, and the methods that test it do nothing.
    if (SDL_GL_GetCurrentContext() == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrapGL: No current OpenGL context.\n"));
        return;
    }
    // BuildProgram runs only when every function was found.
    if (!LoadFunctions() || !BuildProgram())
        return;
    GLint iMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &iMax);
    m_uiMaxTextureSize = iMax > 0 ? static_cast<uB_UInt>(iMax) : 0u;
    s_kGL.GenBuffers(1, &m_uiVBO);
    // Alignment 1 keeps pixel rows tightly packed, so a read of width × height RGBA texels fills
    // exactly 4 × width × height bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glEnable(GL_SCISSOR_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // SetTarget runs while m_bReady is still false; its upload goes through anyway because the
    // program already exists.
    SetTarget(uiWidth, uiHeight);
    m_bReady = true;
}

CGfxWrapGL* CGfxWrapGL::Registered()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasGfxWrap())
        return nullptr;
    return dynamic_cast<CGfxWrapGL*>(&rkManager.GetGfxWrap());
}

CGfxWrapGL::~CGfxWrapGL()
{
    // The planes hold textures and frame-buffer objects of this context.
    DeInit();
    if (m_uiVBO != 0)
        s_kGL.DeleteBuffers(1, &m_uiVBO);
    if (m_uiProgram != 0)
        s_kGL.DeleteProgram(m_uiProgram);
}

uB_Bool CGfxWrapGL::LoadFunctions()
{
    // Each Load stands left of &&, so it still runs after a failure, and every missing function is
    // logged, not just the first.
    bool b = Load(glGenFramebuffers_Tarvelo, "glGenFramebuffers");
    b = Load(glBindFramebuffer_Tarvelo, "glBindFramebuffer") && b;
    b = Load(glFramebufferTexture2D_Tarvelo, "glFramebufferTexture2D") && b;
    b = Load(glCheckFramebufferStatus_Tarvelo, "glCheckFramebufferStatus") && b;
    b = Load(glDeleteFramebuffers_Tarvelo, "glDeleteFramebuffers") && b;
    b = Load(glBufferData_Tarvelo, "glBufferData") && b;
    b = Load(glVertexAttribPointer_Tarvelo, "glVertexAttribPointer") && b;
    b = Load(glGetUniformLocation_Tarvelo, "glGetUniformLocation") && b;
    b = Load(glUniform4f_Tarvelo, "glUniform4f") && b;
    b = Load(s_kGL.CreateShader, "glCreateShader") && b;
    b = Load(s_kGL.ShaderSource, "glShaderSource") && b;
    b = Load(s_kGL.CompileShader, "glCompileShader") && b;
    b = Load(s_kGL.GetShaderiv, "glGetShaderiv") && b;
    b = Load(s_kGL.GetShaderInfoLog, "glGetShaderInfoLog") && b;
    b = Load(s_kGL.DeleteShader, "glDeleteShader") && b;
    b = Load(s_kGL.CreateProgram, "glCreateProgram") && b;
    b = Load(s_kGL.AttachShader, "glAttachShader") && b;
    b = Load(s_kGL.BindAttribLocation, "glBindAttribLocation") && b;
    b = Load(s_kGL.LinkProgram, "glLinkProgram") && b;
    b = Load(s_kGL.GetProgramiv, "glGetProgramiv") && b;
    b = Load(s_kGL.UseProgram, "glUseProgram") && b;
    b = Load(s_kGL.DeleteProgram, "glDeleteProgram") && b;
    b = Load(s_kGL.UniformMatrix4fv, "glUniformMatrix4fv") && b;
    b = Load(s_kGL.Uniform1i, "glUniform1i") && b;
    b = Load(s_kGL.GenBuffers, "glGenBuffers") && b;
    b = Load(s_kGL.DeleteBuffers, "glDeleteBuffers") && b;
    b = Load(s_kGL.BindBuffer, "glBindBuffer") && b;
    b = Load(s_kGL.EnableVertexAttribArray, "glEnableVertexAttribArray") && b;
    b = Load(s_kGL.DisableVertexAttribArray, "glDisableVertexAttribArray") && b;
    return b;
}

uB_Bool CGfxWrapGL::BuildProgram()
{
    const GLuint uiVertex = CompileShader(GL_VERTEX_SHADER, cpcVertexShader);
    const GLuint uiFragment = CompileShader(GL_FRAGMENT_SHADER, cpcFragmentShader);
    if (uiVertex == 0 || uiFragment == 0)
    {
        if (uiVertex != 0)
            s_kGL.DeleteShader(uiVertex);
        if (uiFragment != 0)
            s_kGL.DeleteShader(uiFragment);
        return false;
    }
    m_uiProgram = s_kGL.CreateProgram();
    s_kGL.AttachShader(m_uiProgram, uiVertex);
    s_kGL.AttachShader(m_uiProgram, uiFragment);
    // Attribute locations bound before linking take effect at the link.
    s_kGL.BindAttribLocation(m_uiProgram, 0, "aPosition");
    s_kGL.BindAttribLocation(m_uiProgram, 1, "aTexCoord");
    s_kGL.LinkProgram(m_uiProgram);
    // Shaders flagged for deletion stay alive while attached to the program, so they can go right
    // after linking.
    s_kGL.DeleteShader(uiVertex);
    s_kGL.DeleteShader(uiFragment);
    GLint iOK = 0;
    s_kGL.GetProgramiv(m_uiProgram, GL_LINK_STATUS, &iOK);
    if (iOK == 0)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrapGL: shader program does not link.\n"));
        s_kGL.DeleteProgram(m_uiProgram);
        m_uiProgram = 0;
        return false;
    }
    // The program is made current once, and every uniform call in this file goes to it. The
    // sampler reads unit 0, and Color starts as opaque white.
    s_kGL.UseProgram(m_uiProgram);
    m_iProjectionLocation = glGetUniformLocation_Tarvelo(m_uiProgram, "Projection");
    m_iModelViewLocation = glGetUniformLocation_Tarvelo(m_uiProgram, "ModelView");
    m_iColorLocation = glGetUniformLocation_Tarvelo(m_uiProgram, "Color");
    m_iTexturingLocation = glGetUniformLocation_Tarvelo(m_uiProgram, "Texturing");
    m_iMixLocation = glGetUniformLocation_Tarvelo(m_uiProgram, "Mix");
    s_kGL.Uniform1i(glGetUniformLocation_Tarvelo(m_uiProgram, "Texture"), 0);
    glUniform4f_Tarvelo(m_iColorLocation, 1.0f, 1.0f, 1.0f, 1.0f);
    return true;
}

// ---- textures, buffers, switches ----

uB_UInt CGfxWrapGL::CreateTexture()
{
    // Returns 0 if no name was generated, and leaves a new texture bound.
    GLuint uiTexture = 0;
    glGenTextures(1, &uiTexture);
    if (uiTexture != 0)
        glBindTexture(GL_TEXTURE_2D, uiTexture);
    return uiTexture;
}

void CGfxWrapGL::DeleteTexture(const uB_UInt& uiTexture)
{
    const GLuint ui = uiTexture;
    glDeleteTextures(1, &ui);
}

void CGfxWrapGL::BindTexture(const uB_UInt& uiTarget, const uB_UInt& uiTexture)
{
    glBindTexture(uiTarget, uiTexture);
}

void CGfxWrapGL::BindBuffer(const uB_UInt& uiTarget, const uB_UInt& uiBuffer)
{
    // A wrapper that failed to load its functions skips the call.
    if (m_bReady)
        s_kGL.BindBuffer(uiTarget, uiBuffer);
}

void CGfxWrapGL::SetClientStates(const bool& bPositions, const bool& bTexCoords)
{
    if (!m_bReady)
        return;
    if (bPositions)
        s_kGL.EnableVertexAttribArray(0);
    else
        s_kGL.DisableVertexAttribArray(0);
    if (bTexCoords)
        s_kGL.EnableVertexAttribArray(1);
    else
        s_kGL.DisableVertexAttribArray(1);
}

void CGfxWrapGL::SetSwitch(int iLocation, bool bOn)
{
    if (m_bReady)
        s_kGL.Uniform1i(iLocation, bOn ? 1 : 0);
}

void CGfxWrapGL::SetTexturingActive(const bool& bActive)
{
    SetSwitch(m_iTexturingLocation, bActive);
}

void CGfxWrapGL::SetMixTextureWithColor(const bool& bMix)
{
    SetSwitch(m_iMixLocation, bMix);
}

void CGfxWrapGL::EnableBlending()
{
    glEnable(GL_BLEND);
    // Standard alpha blending: source × alpha + destination × (1 − alpha).
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// ---- matrices ----

void CGfxWrapGL::SetMatrixMode(const MatrixType_t& eMode)
{
    // Any other value is ignored, and the current mode is kept.
    if (eMode == MT_PROJECTION || eMode == MT_MODELVIEW)
        m_eMode = eMode;
}

void CGfxWrapGL::PushMatrix()
{
    uB_UInt& ruiDepth = m_auiDepth[m_eMode];
    // The top slot can never be pushed past cuiMaxStackDepth − 1. A push copies the top down, and
    // nothing is uploaded because the current matrix is unchanged.
    if (ruiDepth + 1 >= cuiMaxStackDepth)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrapGL::PushMatrix: Matrix stack full.\n"));
        return;
    }
    m_akStack[m_eMode][ruiDepth + 1] = m_akStack[m_eMode][ruiDepth];
    ++ruiDepth;
}

void CGfxWrapGL::PopMatrix()
{
    uB_UInt& ruiDepth = m_auiDepth[m_eMode];
    // Popping at depth 0 is logged and ignored; otherwise the new top is uploaded.
    if (ruiDepth == 0)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrapGL::PopMatrix: Matrix stack empty.\n"));
        return;
    }
    --ruiDepth;
    UploadMatrices();
}

void CGfxWrapGL::LoadIdentity()
{
    Identity(m_akStack[m_eMode][m_auiDepth[m_eMode]].af);
    UploadMatrices();
}

// The result is current × other, with element (row, col) at col × 4 + row. The matrix multiplied
// last therefore acts on vertices first.
void CGfxWrapGL::MultiplyCurrent(const Matrix_t& kOther)
{
    Matrix_t& rkCurrent = m_akStack[m_eMode][m_auiDepth[m_eMode]];
    Matrix_t kResult;
    for (int iCol = 0; iCol < 4; ++iCol)
        for (int iRow = 0; iRow < 4; ++iRow)
        {
            float f = 0.0f;
            for (int k = 0; k < 4; ++k)
                f += rkCurrent.af[k * 4 + iRow] * kOther.af[iCol * 4 + k];
            kResult.af[iCol * 4 + iRow] = f;
        }
    rkCurrent = kResult;
    UploadMatrices();
}

void CGfxWrapGL::UploadMatrices()
{
    // Both stack tops are uploaded, whatever the mode. The upload is skipped only when the wrapper
    // is not ready and has no program.
    if (!m_bReady && m_uiProgram == 0)
        return;
    s_kGL.UniformMatrix4fv(m_iProjectionLocation, 1, GL_FALSE, m_akStack[MT_PROJECTION][m_auiDepth[MT_PROJECTION]].af);
    s_kGL.UniformMatrix4fv(m_iModelViewLocation, 1, GL_FALSE, m_akStack[MT_MODELVIEW][m_auiDepth[MT_MODELVIEW]].af);
}

void CGfxWrapGL::SetPerspectiveProjection(const float& fFOV, const float& fAspect, const float& fNear, const float& fFar)
{
    // A perspective matrix. For example, an FOV of 90° gives tan 45° = 1, so f = 1, and an aspect
    // of 2 puts 0.5 in the x entry. A zero tangent or aspect, or equal near and far, returns
    // without changing the current matrix.
    const float fTan = std::tan(fFOV * cfDegToRad / 2.0f);
    Matrix_t k;
    Identity(k.af);
    if (fTan == 0.0f || fAspect == 0.0f || fNear == fFar)
        return;
    const float f = 1.0f / fTan;
    k.af[0] = f / fAspect;
    k.af[5] = f;
    k.af[10] = (fFar + fNear) / (fNear - fFar);
    k.af[11] = -1.0f;
    k.af[14] = 2.0f * fFar * fNear / (fNear - fFar);
    k.af[15] = 0.0f;
    MultiplyCurrent(k);
}

// An identity with three entries replaced: 12, 13 and 14 are the translation column, and 0, 5 and
// 10 the scale diagonal.
void CGfxWrapGL::MultiplyWithEntries(int i0, int i1, int i2, float f0, float f1, float f2)
{
    Matrix_t k;
    Identity(k.af);
    k.af[i0] = f0;
    k.af[i1] = f1;
    k.af[i2] = f2;
    MultiplyCurrent(k);
}

void CGfxWrapGL::SetTranslation(const float& fX, const float& fY, const float& fZ)
{
    MultiplyWithEntries(12, 13, 14, fX, fY, fZ);
}

void CGfxWrapGL::SetRotation(const float& fAngle, float fX, float fY, float fZ)
{
    // The axis is normalised first; a zero axis leaves the matrix unchanged.
    const float fLength = std::sqrt(fX * fX + fY * fY + fZ * fZ);
    if (fLength == 0.0f)
        return;
    fX /= fLength;
    fY /= fLength;
    fZ /= fLength;
    // Axis–angle rotation by an angle in degrees, with t = 1 − cos.
    const float c = std::cos(fAngle * cfDegToRad), s = std::sin(fAngle * cfDegToRad), t = 1.0f - c;
    Matrix_t k;
    Identity(k.af);
    k.af[0] = t * fX * fX + c;
    k.af[1] = t * fX * fY + s * fZ;
    k.af[2] = t * fX * fZ - s * fY;
    k.af[4] = t * fX * fY - s * fZ;
    k.af[5] = t * fY * fY + c;
    k.af[6] = t * fY * fZ + s * fX;
    k.af[8] = t * fX * fZ + s * fY;
    k.af[9] = t * fY * fZ - s * fX;
    k.af[10] = t * fZ * fZ + c;
    MultiplyCurrent(k);
}

void CGfxWrapGL::SetScaling(const float& fX, float fY, float fZ)
{
    MultiplyWithEntries(0, 5, 10, fX, fY, fZ);
}

// ---- read-back and targets ----

uB_Bool CGfxWrapGL::ReadTextureData(const uB_UInt& uiTexture, const uB_UInt& uiX, const uB_UInt& uiY,
                                    const uB_UInt& uiWidth, const uB_UInt& uiHeight, uB_UByte* pubDestination)
{
    // Returns false without touching GL when not ready, when there is no texture or destination,
    // or when the size is empty.
    if (!m_bReady || uiTexture == 0 || pubDestination == nullptr || uiWidth == 0 || uiHeight == 0)
        return false;
    GLint iPrevious = 0;
    // The current binding is saved and restored, so reading a plane while drawing into another
    // keeps that target.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &iPrevious);
    GLuint uiFBO = 0;
    glGenFramebuffers_Tarvelo(1, &uiFBO);
    glBindFramebuffer_Tarvelo(GL_FRAMEBUFFER, uiFBO);
    glFramebufferTexture2D_Tarvelo(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, uiTexture, 0);
    const uB_Bool bComplete = glCheckFramebufferStatus_Tarvelo(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // glReadPixels returns rows from the lowest y upwards, packed as set in the constructor.
    if (bComplete)
        glReadPixels(static_cast<GLint>(uiX), static_cast<GLint>(uiY), static_cast<GLsizei>(uiWidth),
                     static_cast<GLsizei>(uiHeight), GL_RGBA, GL_UNSIGNED_BYTE, pubDestination);
    glBindFramebuffer_Tarvelo(GL_FRAMEBUFFER, static_cast<GLuint>(iPrevious));
    glDeleteFramebuffers_Tarvelo(1, &uiFBO);
    return bComplete;
}

void CGfxWrapGL::FinishTextureCopy(float fWidth, float fHeight)
{
    // The copy took what the plane drew over the screen's lower-left corner.
    const uB_Value vHeight = static_cast<uB_Value>(m_uiScreenHeight);
    // For example, with a screen height of 600, a 300 × 200 copy invalidates x 0…300 and y 400…600
    // in top-down coordinates.
    InvalidateRect(0.0f, vHeight - fHeight, fWidth, vHeight);
}

void CGfxWrapGL::SetTarget(uB_UInt uiWidth, uB_UInt uiHeight)
{
    m_uiTargetWidth = uiWidth;
    m_uiTargetHeight = uiHeight;
    // The viewport and scissor cover the whole target.
    glViewport(0, 0, static_cast<GLsizei>(uiWidth), static_cast<GLsizei>(uiHeight));
    glScissor(0, 0, static_cast<GLsizei>(uiWidth), static_cast<GLsizei>(uiHeight));
    // Pixels with y upwards from the bottom-left corner.
    const MatrixType_t eMode = m_eMode;
    m_eMode = MT_PROJECTION;
    Matrix_t& rk = m_akStack[MT_PROJECTION][m_auiDepth[MT_PROJECTION]];
    // Replaces the current projection top with a pixel mapping. For a width of 800, x = 400 maps
    // to 2 × 400 / 800 − 1 = 0. The mode is switched only for this and then restored.
    Identity(rk.af);
    if (uiWidth != 0 && uiHeight != 0)
    {
        rk.af[0] = 2.0f / static_cast<float>(uiWidth);
        rk.af[5] = 2.0f / static_cast<float>(uiHeight);
        rk.af[10] = -1.0f;
        rk.af[12] = -1.0f;
        rk.af[13] = -1.0f;
    }
    m_eMode = eMode;
    UploadMatrices();
}

uB_Bool CGfxWrapGL::DrawToBitmap(GUIBitmapPlaneID_t uiBitmapID)
{
    // IDs start at 1, so a plane sits at slot ID − 1. An ID of 0, the current target, an ID past
    // the end or an empty slot goes straight to the base class.
    if (uiBitmapID == 0 || uiBitmapID == m_uiUsedRenderBitmapID || uiBitmapID > m_apBitmaps.GetQuantity() ||
        m_apBitmaps[uiBitmapID - 1] == nullptr)
        return CGfxWrap::DrawToBitmap(uiBitmapID);
    const CGUIBitmapPlane& rkPlane = *m_apBitmaps[uiBitmapID - 1];
    const uB_Value vWidth = rkPlane.GetWidth(), vHeight = rkPlane.GetHeight();
    // The plane draws its earlier image over the viewport of its own size.
    SetTarget(vWidth > 0.0f ? static_cast<uB_UInt>(vWidth) : 0u, vHeight > 0.0f ? static_cast<uB_UInt>(vHeight) : 0u);
    const uB_Bool bResult = CGfxWrap::DrawToBitmap(uiBitmapID);
    // If the base class did not switch to the plane, the screen-sized target is restored.
    if (m_uiUsedRenderBitmapID != uiBitmapID)
        SetTarget(m_uiScreenWidth, m_uiScreenHeight);
    return bResult;
}

uB_Bool CGfxWrapGL::DrawToScreen()
{
    const uB_Bool bResult = CGfxWrap::DrawToScreen();
    // A plane's copy leaves the scissor test off.
    glEnable(GL_SCISSOR_TEST);
    // SetTarget resets the scissor to the full screen, so the clip rectangle is applied again
    // afterwards.
    SetTarget(m_uiScreenWidth, m_uiScreenHeight);
    SetCliprect(m_kClippingRect);
    return bResult;
}

void CGfxWrapGL::SetCliprect(const CGUIRect& NewClipRect)
{
    CGfxWrap::SetCliprect(NewClipRect);
    if (!m_bReady)
        return;
    // When IsComprehensive is false, a zero-sized scissor lets nothing through.
    if (!m_kClippingRect.IsComprehensive())
    {
        glScissor(0, 0, 0, 0);
        return;
    }
    CGUIRect kClip(m_kClippingRect);
    kClip.Move(m_vRenderingOffsetX, m_vRenderingOffsetY);
    const int iX1 = static_cast<int>(std::floor(kClip.GetX1())), iX2 = static_cast<int>(std::ceil(kClip.GetX2()));
    const int iY1 = static_cast<int>(std::floor(kClip.GetY1())), iY2 = static_cast<int>(std::ceil(kClip.GetY2()));
    const int iTargetHeight = static_cast<int>(m_uiTargetHeight);
    // The scissor counts y from the bottom. With a target height of 600 and a clip from y 100 to
    // 200, it starts at 600 − 200 = 400 and is 100 high. floor and ceil widen the box to cover
    // every partly clipped pixel.
    glScissor(iX1, iTargetHeight - iY2, iX2 > iX1 ? iX2 - iX1 : 0, iY2 > iY1 ? iY2 - iY1 : 0);
}

uB_Bool CGfxWrapGL::ImageExists(ImageResource_t)
{
    // Always false.
    return false;
}

void CGfxWrapGL::FilledRect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2)
{
    if (!m_bReady)
        return;
    const float fHeight = static_cast<float>(m_uiTargetHeight);
    const float fX1 = vX1 + m_vRenderingOffsetX, fX2 = vX2 + m_vRenderingOffsetX;
    // Converts top-down GUI y to bottom-up target y; for example, 10 on a target 600 high becomes
    // 590.
    const float fY1 = fHeight - (vY1 + m_vRenderingOffsetY), fY2 = fHeight - (vY2 + m_vRenderingOffsetY);
    const float afCorners[8] = {fX1, fY1, fX1, fY2, fX2, fY2, fX2, fY1};
    s_kGL.BindBuffer(GL_ARRAY_BUFFER, 0);
    s_kGL.EnableVertexAttribArray(0);
    s_kGL.DisableVertexAttribArray(1);
    SetTexturingActive(false);
    // A plane or a text may have left another colour in "Color".
    glUniform4f_Tarvelo(m_iColorLocation, ((m_uiColor >> 16) & 0xFFu) / 255.0f, ((m_uiColor >> 8) & 0xFFu) / 255.0f,
                        (m_uiColor & 0xFFu) / 255.0f, (m_uiColor >> 24) / 255.0f);
    // Blending is switched on only for a colour that is not opaque, and off again after the draw.
    const bool bBlend = (m_uiColor >> 24) != 0xFFu;
    if (bBlend)
        EnableBlending();
    glVertexAttribPointer_Tarvelo(0, 2, GL_FLOAT, GL_FALSE, 0, afCorners);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    if (bBlend)
        glDisable(GL_BLEND);
}

void CGfxWrapGL::SetForegroundColorImpl(const uB_UByte& ubRed, const uB_UByte& ubGreen, const uB_UByte& ubBlue,
                                        const uB_UByte& ubAlpha)
{
    // Packed as alpha, red, green, blue from the high byte down, the layout FilledRect unpacks.
    m_uiColor = (static_cast<uB_UInt>(ubAlpha) << 24) | (static_cast<uB_UInt>(ubRed) << 16) |
                (static_cast<uB_UInt>(ubGreen) << 8) | ubBlue;
    if (m_bReady)
        glUniform4f_Tarvelo(m_iColorLocation, ubRed / 255.0f, ubGreen / 255.0f, ubBlue / 255.0f, ubAlpha / 255.0f);
}

uB_Bool CGfxWrapGL::Refresh(RefreshCall_t eRefreshCall)
{
    glFlush();
    // Every refresh resets the depth offset that depth-tested planes use. Buffers are swapped only
    // on a single refresh or the last refresh of a frame.
    m_fZCorrection = 0.0f;
    if ((eRefreshCall == SINGLE_REFRESH || eRefreshCall == LAST_REFRESH_OF_FRAME) && m_pkGfxEnv != nullptr)
        m_pkGfxEnv->SwapBuffers();
    return true;
}

CGUIBitmapPlane* CGfxWrapGL::CreateGfxDependentBitmap(GUIBitmapPlaneID_t uiNewBitmapID,
                                                      const CGUIObject& rkParentObject, const uB_Value& vWidth,
                                                      const uB_Value& vHeight)
{
    // Each plane this wrapper creates draws through a frame-buffer object on its own texture.
    return new CFeldwinn(uiNewBitmapID, rkParentObject, vWidth, vHeight);
}
