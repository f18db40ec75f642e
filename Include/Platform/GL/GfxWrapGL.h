// CGfxWrapGL: the graphics wrapper that draws through OpenGL: textures, one shader program, matrix stacks kept on the CPU, and the few drawing operations the OpenGL planes and fonts need.
#ifndef GFXWRAPGL_H
#define GFXWRAPGL_H

#include "GfxWrap.h"

#include <GL/gl.h>
#include <GL/glext.h>

// Needs a current OpenGL context (2.0 or later, with frame-buffer objects) on the calling thread
// when it is constructed; everything runs on that thread. Coordinates of the drawing operations
// are the framework's: pixels from the top-left corner of the render target. The default
// projection maps pixels with y growing upwards from the bottom-left corner, which is how the
// font and plane modules place their vertices. While a bitmap plane is the render target, the
// virtual screen is the plane: the viewport covers its size in the lower-left corner of the frame
// buffer (or of the plane's frame-buffer object). Of the drawing operations only FilledRect draws;
// lines, rectangles, ellipses, arcs, rings, polygons and images draw nothing.
class CGfxWrapGL : public CGfxWrap
{
public:
    enum MatrixType_t : uB_UInt
    {
        MT_PROJECTION = 0,
        MT_MODELVIEW = 1
    };

    // Registers itself; logs an error and leaves IsReady false when the OpenGL functions or the
    // shader cannot be had.
    CGfxWrapGL(CGfxEnv* pkGfxEnv, uB_UInt uiWidth, uB_UInt uiHeight);
    ~CGfxWrapGL() override;

    uB_Bool IsReady() const { return m_bReady; }
    // The registered graphics wrapper when it is an OpenGL one, else null.
    static CGfxWrapGL* Registered();

    // ---- textures, buffers and shader switches ----
    // A new texture bound to GL_TEXTURE_2D; 0 on failure.
    uB_UInt CreateTexture();
    void DeleteTexture(const uB_UInt& uiTexture);
    void BindTexture(const uB_UInt& uiTarget, const uB_UInt& uiTexture);
    // 0: client-side arrays.
    void BindBuffer(const uB_UInt& uiTarget, const uB_UInt& uiBuffer);
    uB_UInt GetVBO() const { return m_uiVBO; }
    // Attribute 0 takes positions, attribute 1 texture coordinates.
    void SetClientStates(const bool& bPositions, const bool& bTexCoords);
    void SetTexturingActive(const bool& bActive);
    // The texel is multiplied by the uniform "Color".
    void SetMixTextureWithColor(const bool& bMix);
    void EnableBlending();
    uB_UInt GetShaderID() const { return m_uiProgram; }

    // ---- matrices ----
    void SetMatrixMode(const MatrixType_t& eMode);
    void PushMatrix();
    void PopMatrix();
    void LoadIdentity();
    // Field of view in degrees, vertical.
    void SetPerspectiveProjection(const float& fFOV, const float& fAspect, const float& fNear, const float& fFar);
    void SetTranslation(const float& fX, const float& fY, const float& fZ);
    // Angle in degrees about the axis.
    void SetRotation(const float& fAngle, float fX, float fY, float fZ);
    void SetScaling(const float& fX, float fY, float fZ);
    // The depth offset that keeps planes drawn one after another in that order; reset by each refresh.
    float GetZCorrection() const { return m_fZCorrection; }
    void IncreaseZCorrection() { m_fZCorrection += cfZCorrectionStep; }

    // ---- texture read-back ----
    // RGBA texels of the rectangle, rows from the bottom, through a frame-buffer object; the
    // destination holds 4 x width x height bytes. False when nothing was read.
    uB_Bool ReadTextureData(const uB_UInt& uiTexture, const uB_UInt& uiX, const uB_UInt& uiY, const uB_UInt& uiWidth,
                            const uB_UInt& uiHeight, uB_UByte* pubDestination);
    // After a plane copied the lower-left frame-buffer area of this size: the screen there is
    // drawn anew.
    void FinishTextureCopy(float fWidth, float fHeight);
    // GL_MAX_TEXTURE_SIZE of the context: the largest texture side.
    virtual uB_UInt GetMaxTextureSize() const { return m_uiMaxTextureSize; }

    // ---- the target and the base's operations ----
    uB_UInt GetVirtualScreenWidth() const override { return m_uiTargetWidth; }
    uB_UInt GetVirtualScreenHeight() const override { return m_uiTargetHeight; }
    uB_UInt GetPhysicalScreenWidth() const override { return m_uiScreenWidth; }
    uB_UInt GetPhysicalScreenHeight() const override { return m_uiScreenHeight; }
    void SetCliprect(const CGUIRect& NewClipRect) override;
    uB_Bool ImageExists(ImageResource_t eID) override;
    uB_Bool DrawToBitmap(GUIBitmapPlaneID_t uiBitmapID) override;
    uB_Bool DrawToScreen() override;
    using CGfxWrap::FilledRect;
    using CGfxWrap::Line;
    using CGfxWrap::Rect;
    using CGfxWrap::Ellipse;
    using CGfxWrap::Arc;
    using CGfxWrap::Ring;
    using CGfxWrap::Polygon;

    // OpenGL functions beyond 1.1, loaded through SDL_GL_GetProcAddress by the first wrapper.
    static PFNGLGENFRAMEBUFFERSPROC glGenFramebuffers_Tarvelo;
    static PFNGLBINDFRAMEBUFFERPROC glBindFramebuffer_Tarvelo;
    static PFNGLFRAMEBUFFERTEXTURE2DPROC glFramebufferTexture2D_Tarvelo;
    static PFNGLCHECKFRAMEBUFFERSTATUSPROC glCheckFramebufferStatus_Tarvelo;
    static PFNGLDELETEFRAMEBUFFERSPROC glDeleteFramebuffers_Tarvelo;
    static PFNGLBUFFERDATAPROC glBufferData_Tarvelo;
    static PFNGLVERTEXATTRIBPOINTERPROC glVertexAttribPointer_Tarvelo;
    static PFNGLGETUNIFORMLOCATIONPROC glGetUniformLocation_Tarvelo;
    static PFNGLUNIFORM4FPROC glUniform4f_Tarvelo;

protected:
    void Line(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&) override {}
    void Rect(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&) override {}
    void FilledRect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2) override;
    void Ellipse(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&, const uB_Bool&) override {}
    void Arc(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&,
             const uB_Value&, const uB_Bool&) override
    {
    }
    void Ring(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&,
              const uB_Value&, const uB_Value&, const uB_Bool&) override
    {
    }
    void Polygon(uB_Value*, const uB_UInt&, const uB_Bool&) override {}
    // Frame end: flush, present through the environment, and reset the z correction.
    uB_Bool Refresh(RefreshCall_t eRefreshCall) override;
    void LoadImgImpl(const uB_String&, const ImageResource_t&) override {}
    void LoadImgImpl(void*, const uB_UInt&, const uB_UInt&, const uB_UInt&, const ImageResource_t&) override {}
    uB_UInt GetImageSize(const ImageResource_t&) override { return 0; }
    uB_UInt GetImgWidthImpl(const ImageResource_t&) override { return 0; }
    uB_UInt GetImgHeightImpl(const ImageResource_t&) override { return 0; }
    void BlitImgExtImpl(const ImageResource_t&, const uB_UInt&, const uB_UInt&, const uB_UInt&, const uB_UInt&,
                        const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&, const uB_UByte&,
                        const uB_Value&, const uB_Value&, const uB_Value&) override
    {
    }
    void BlitImgExtImpl(const CGUIImageData&, const uB_Value&, const uB_Value&) override {}
    // Stores the colour and puts it into "Color".
    void SetForegroundColorImpl(const uB_UByte& ubRed, const uB_UByte& ubGreen, const uB_UByte& ubBlue,
                                const uB_UByte& ubAlpha) override;
    // A frame-buffer-object plane.
    CGUIBitmapPlane* CreateGfxDependentBitmap(GUIBitmapPlaneID_t uiNewBitmapID, const CGUIObject& rkParentObject,
                                              const uB_Value& vWidth, const uB_Value& vHeight) override;

private:
    CGfxWrapGL(const CGfxWrapGL&);
    CGfxWrapGL& operator=(const CGfxWrapGL&);

    struct Matrix_t
    {
        float af[16];  // column-major, as OpenGL takes it
    };
    static const uB_UInt cuiMaxStackDepth = 32;
    static constexpr float cfZCorrectionStep = 0.01f;

    uB_Bool LoadFunctions();
    uB_Bool BuildProgram();
    // The selected matrix times the other.
    void MultiplyCurrent(const Matrix_t& kOther);
    // The selected matrix times the identity with three of its entries set.
    void MultiplyWithEntries(int i0, int i1, int i2, float f0, float f1, float f2);
    // Hands both current matrices to the program.
    void UploadMatrices();
    // Viewport, scissor frame and projection for a target of this size.
    void SetTarget(uB_UInt uiWidth, uB_UInt uiHeight);
    void SetSwitch(int iLocation, bool bOn);

    Matrix_t m_akStack[2][cuiMaxStackDepth];
    uB_UInt m_auiDepth[2];
    MatrixType_t m_eMode;
    float m_fZCorrection;
    uB_Bool m_bReady;
    uB_UInt m_uiProgram;
    uB_UInt m_uiVBO;
    uB_UInt m_uiTargetWidth;
    uB_UInt m_uiTargetHeight;
    uB_UInt m_uiMaxTextureSize;
    int m_iProjectionLocation;
    int m_iModelViewLocation;
    int m_iColorLocation;
    int m_iTexturingLocation;
    int m_iMixLocation;
};

#endif
