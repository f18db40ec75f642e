// uDrw_Bitmap: the abstract drawing surface that every pixel format derives from.
#ifndef UDRW_BITMAP_H
#define UDRW_BITMAP_H

#include "uB_MixedType.h"
#include "uDrw.h"
#include "uDrw_Matrix2.h"
#include "uDrw_Matrix3.h"
#include "uDrw_PixelTypes.h"
#include "uDrw_Vector2.h"
#include "uDrw_Vector3.h"

class uDrw_Primitive;
class uDrw_Screen;

class uDrw_Bitmap
{
public:
    enum DrawBlit_Flags
    {
        BLIT_COLORKEY = 1,
        BLIT_BILINEAR = 0x40000,
        BLIT_NOCLIP = 0x100000,
        BLIT_ASPECT = 0x200000,
        BLIT_COPY_ONLY_ALPHA = 0x200000
    };
    enum DrawLine_Flags
    {
        LINE_NONE = 0,
        LINE_ROUND_START = 1,
        LINE_ROUND_END = 2,
        LINE_ANTIALIAS = 0x10000,
        LINE_HQAA = 0x20000,
        LINE_NOCLIP = 0x100000,
        LINE_WIDE_S = 0x1000000,
        LINE_WIDE_T = 0x2000000,
        LINE_WIDE = 0x3000000,
        LINE_WIDE_2 = 0x4000000,
        LINE_PATTERN = 0x8000000,
        LINE_ADVANCEPATTERN = 0x10000000
    };
    enum DrawDot_Flags
    {
        DOT_NONE = 0,
        DOT_ANTIALIAS = 0x10000,
        DOT_HQAA = 0x20000,
        DOT_NOCLIP = 0x100000
    };
    enum DrawPrimitive_Flags
    {
        PRIM_POINTS = 1,
        PRIM_LINES = 2,
        PRIM_FILLED = 4,
        PRIM_CLOSED = 8,
        PRIM_ROUND_CONNECT = 16,
        PRIM_INDEX = 32,
        PRIM_INDEXCOLOR = 64,
        PRIM_FILLEDEXTRUDE = 128,
        PRIM_HINT_CW = 256,
        PRIM_HINT_CCW = 512,
        PRIM_RHWPRESENT = 1024,
        PRIM_ROUND_START = 2048,
        PRIM_ROUND_END = 4096,
        PRIM_ROUND = 6160,
        PRIM_ANTIALIAS = 65536,
        PRIM_HQAA = 131072,
        PRIM_NOCLIP = 1048576,
        PRIM_NOCULLING = 4194304,
        PRIM_3DWIDTH = 8388608,
        PRIM_ADVANCEPATTERN = 268435456
    };
    // How the pipeline finds and transforms the vertices.
    enum PRIM_FGDC_FLAGS
    {
        PFI_USE_2D_COORD = 1,
        PFI_USE_2D_TRANS = 2,
        PFI_USE_3D_COORD = 4,
        PFI_USE_3D_TRANS = 8,
        PFI_ORTHO = 256,
        PFI_TRANSFORM_3D = 512,
        PFI_TRANSFORM_2D = 1024
    };
    // Drawing modes: the index layout combined with what is drawn.
    enum
    {
        LINELIST = 1,
        TRILIST = 2,
        STRIPE = 3,
        FAN = 4,
        LINE = 16,
        POLY = 32,
        CLOSED = 64,
        POINTS = 128,
        LINE_CLOSED = 80,
        LINE_LINELIST = 17,
        LINE_TRILIST = 18,
        LINE_STRIPE = 19,
        LINE_FAN = 20,
        POLY_TRILIST = 34,
        POLY_STRIPE = 35,
        POLY_FAN = 36
    };

    // Virtual operations, in the order every format relies on.
    virtual void Release();
    virtual void* Lock() = 0;
    virtual void Unlock(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2) = 0;
    virtual void Blit(uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                      uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey);
    virtual void BlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                           uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                           uB_UByte ubAlpha);
    virtual void BlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                           uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol, uB_Flag ulFlags, uB_UByte ubAlpha);
    virtual void Blit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                            uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2,
                            uB_Flag ulFlags, uB_UByte ubAlpha);
    virtual void StretchBlit(uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                             uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY,
                             uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey);
    virtual void StretchBlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth,
                                  uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth,
                                  uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha);
    virtual void StretchBlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                                  uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY,
                                  uDrw_ColorARGB32 cCol, uB_Flag ulFlags, uB_UByte ubAlpha);
    virtual void StretchBlit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                                   uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                                   uB_Int iDstY, uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_Flag ulFlags,
                                   uB_UByte ubAlpha);
    virtual void RotBlit(uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                         uB_Value vDstX, uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX,
                         uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha,
                         uDrw_Color cColorKey);
    virtual void RotBlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                              uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle,
                              uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                              uB_Value vRotPosY, uB_UByte ubAlpha);
    virtual void RotBlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                              uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol, uB_Value vAngle,
                              uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                              uB_Value vRotPosY, uB_UByte ubAlpha);
    virtual void RotBlit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                               uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol1,
                               uDrw_ColorARGB32 cCol2, uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX,
                               uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha);
    virtual void DrawLine(const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uDrw_Color kColor, uB_Flag ulFlags,
                          uB_Value vStartWidth, uB_Value vEndWidth) = 0;
    virtual void DrawPolygon(const uDrw_Coord2D* pkVertices, uB_UInt uiCount, uDrw_Color kColor, uB_Flag ulFlags) = 0;
    // The primitive pipeline, shared by every format: as it stands (2-D, or 3-D in perspective),
    // turned by a 2x2 matrix (2-D primitives only), or by a 3x3 matrix in perspective.
    virtual void DrawPrimitive(uDrw_Primitive* pkPrimitive, uB_Flag ulFlags);
    virtual void DrawPrimitive(uDrw_Primitive* pkPrimitive, const uDrw_Matrix2& kRotation,
                               const uDrw_Vector2& kTranslation, uB_Flag ulFlags);
    virtual void DrawPrimitive(uDrw_Primitive* pkPrimitive, const uDrw_Matrix3& kRotation,
                               const uDrw_Vector3& kTranslation, uB_Flag ulFlags);
    virtual void DrawDot(uB_Value vCenterX, uB_Value vCenterY, uB_Value vRadius, uDrw_Color kColor, uB_Flag uiFlags);
    virtual void Clear(uDrw_Color uiColor) = 0;
    virtual void FillRect(uB_UInt uiWidth, uB_UInt uiHeight, uB_Int iX1, uB_Int iY1, uDrw_ColorARGB32 clColor,
                          uB_Flag ulFlags) = 0;
    // Inclusive bounds, limited to the bitmap; a minimum beyond its maximum is pulled down to it.
    virtual void SetCliprect(uB_UInt ulMinX, uB_UInt ulMinY, uB_UInt ulMaxX, uB_UInt ulMaxY);
    virtual void SetPalette(uB_UInt uiIndex, uB_UInt uiColor);
    virtual uB_UInt GetPalette(uB_UInt uiIndex);
    virtual uDrw_Color ColorFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB);
    virtual uDrw_Color ColorFromARGB(uB_UByte ubA, uB_UByte ubR, uB_UByte ubG, uB_UByte ubB);
    virtual uDrw_Color PremulColorFromARGB(uB_UByte ubA, uB_UByte ubR, uB_UByte ubG, uB_UByte ubB);
    virtual uB_Bool ColorToRGB(uDrw_Color uiColor, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB);
    virtual uB_Bool HasAlpha();
    virtual void SetView(uB_Value vAspect, const uDrw_Vector2& kScale, const uDrw_Vector2& kOffset, uB_Value vNear,
                         uB_Value vFar, uB_Value vFOV);
    // Lays out a NUL-terminated 8-bit text in the debug font from (uiX, uiY) and draws each glyph
    // with DebugFontChar in the colour of uiColor's red, green and blue. Tab: to the next multiple
    // of 64; line feed: back to uiX, 10 pixels down; space: 4 pixels.
    virtual void DebugText(const char* acText, uB_UInt uiX, uB_UInt uiY, uB_UInt uiColor);
    // The size the same layout takes; uiY is not used. A null text measures as an empty one.
    virtual void DebugTextMeasure(const char* acText, uB_UInt uiX, uB_UInt uiY, uB_UInt& ruiWidth, uB_UInt& ruiHeight);
    virtual uDrw_Screen* GetScreen() { return m_pkScreen; }
    virtual void RecalculatePrescaleMatrix(uB_UInt uiWidth, uB_UInt uiHeight, uB_Value vNear, uB_Value vFar,
                                           uB_Value vFOVx, uB_Value vFOVy);
    virtual ~uDrw_Bitmap();
    virtual uB_Int DebugFontChar(uB_UByte ubChar, uB_UInt uiX, uB_UInt uiY, uDrw_Color kColor);
    // uiCount vertex records of uiPitch bytes, each starting with x and y in pixels.
    virtual void RenderPrimitivePoly(void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, uB_Flag ulFlags,
                                     uDrw_Color kColor);

    void SetPalette(uB_UInt uiIndex, uB_UByte ubR, uB_UByte ubG, uB_UByte ubB);
    void GetPalette(uB_UInt uiIndex, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB);
    uDrw_Color ColorFromRGB(uB_UInt uiColor);
    void DrawDot(const uDrw_Vector2& kCenter, uB_Value vRadius, uDrw_Color kColor, uB_Flag uiFlags);
    void DrawLine(uB_Value vX1, uB_Value vY1, uB_Value vX2, uB_Value vY2, uDrw_Color kColor, uB_Flag ulFlags,
                  uB_Value vStartWidth, uB_Value vEndWidth);
    void DrawPolygon(const uDrw_Vector2* pkVertices, uB_UInt uiCount, uDrw_Color kColor, uB_Flag ulFlags);
    // The pipeline itself: pkRot and pkTrans point to a uDrw_Matrix2 and uDrw_Vector2 with
    // PFI_TRANSFORM_2D, to a uDrw_Matrix3 and uDrw_Vector3 with PFI_TRANSFORM_3D, or are null.
    void DrawPrimitive(uDrw_Primitive* pkPrim, const void* pkRot, const void* pkTrans, uB_Flag ulFlags, uB_Flag ulHow);

    // Maps the window (vMinX, vMinY)-(vMaxX, vMaxY) of view coordinates onto the whole bitmap.
    void SetView(uB_Value vMinX, uB_Value vMinY, uB_Value vMaxX, uB_Value vMaxY);
    // False (and rkPos2d untouched) for a point before the near or beyond the far plane;
    // *pvRHW then holds 1 or 0.
    uB_Bool ProjectPoint(const uDrw_Vector3& kPos3d, uDrw_Vector2& rkPos2d, uB_Value* pvRHW = nullptr) const;
    // The ray through a pixel, from the near to the far plane.
    void BackprojectPoint(const uDrw_Vector2& kPos2d, uDrw_Vector3& rkStart3d, uDrw_Vector3& rkEnd3d) const;
    // Eight corners: near plane 0-3, far plane 4-7, each top-left, top-right, bottom-right, bottom-left.
    void GetViewFrustum(uDrw_Vector3* akVertices, uB_Value vTolerance) const;

    // A render state of the owning screen; all zero for a bitmap without a screen.
    const uB_MixedType& GetState(uB_UInt uiState) const;

    // Clip a fill or blit rectangle; false when nothing of it is visible. Sums are formed in
    // 64 bits, so no rectangle wraps around into the bitmap.
    bool ClipFillrect(uB_UInt& uiWidth, uB_UInt& uiHeight, uB_Int& iDstX, uB_Int& iDstY) const;
    bool ClipBlitrect(const uDrw_Bitmap* pkSource, uB_UInt& uiWidth, uB_UInt& uiHeight, uB_UInt& uiSrcX,
                      uB_UInt& uiSrcY, uB_Int& iDstX, uB_Int& iDstY) const;
    // ClipBlitrect's second step, for a rectangle already cut to its source: cut to this
    // bitmap's clip rectangle, the source corner moved along; false, with width and height 0,
    // when nothing of it is visible.
    bool ClipToClipRect(uB_UInt& uiWidth, uB_UInt& uiHeight, uB_UInt& uiSrcX, uB_UInt& uiSrcY, uB_Int& iDstX,
                        uB_Int& iDstY) const;
    // Cuts the rectangle at (uiSrcX, uiSrcY) to the pixels pkBitmap has; false, with width and
    // height 0, when that corner lies outside it (or there is no bitmap).
    static bool ClipToBitmap(const uDrw_Bitmap* pkBitmap, uB_UInt& uiWidth, uB_UInt& uiHeight, uB_UInt uiSrcX,
                             uB_UInt uiSrcY)
    {
        if (pkBitmap == nullptr || uiSrcX >= pkBitmap->m_uiWidth || uiSrcY >= pkBitmap->m_uiHeight)
        {
            uiWidth = 0;
            uiHeight = 0;
            return false;
        }
        if (uiWidth > pkBitmap->m_uiWidth - uiSrcX)
            uiWidth = pkBitmap->m_uiWidth - uiSrcX;
        if (uiHeight > pkBitmap->m_uiHeight - uiSrcY)
            uiHeight = pkBitmap->m_uiHeight - uiSrcY;
        return true;
    }
    // The clip step of every unscaled blit: the rectangle is cut to the source and to the alpha
    // bitmap (when there is one) whatever the flags, since their pixels are all there is to
    // read; then, unless BLIT_NOCLIP, to this bitmap's clip rectangle, which only the caller can
    // vouch for. False when nothing is left to draw.
    bool ClipBlit(const uDrw_Bitmap* pkSource, const uDrw_Bitmap* pkAlpha, uB_UInt& uiWidth, uB_UInt& uiHeight,
                  uB_UInt& uiSrcX, uB_UInt& uiSrcY, uB_Int& iDstX, uB_Int& iDstY, uB_Flag ulFlags) const
    {
        if (!ClipToBitmap(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY) ||
            (pkAlpha != nullptr && !ClipToBitmap(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY)))
            return false;
        if ((ulFlags & BLIT_NOCLIP) == 0 && !ClipToClipRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY))
            return false;
        return uiWidth != 0 && uiHeight != 0;
    }

    uB_UInt GetClipMinX() const { return m_uiClipMinX; }
    uB_UInt GetClipMinY() const { return m_uiClipMinY; }
    uB_UInt GetClipMaxX() const { return m_uiClipMaxX; }
    uB_UInt GetClipMaxY() const { return m_uiClipMaxY; }
    uB_UInt GetWidth() const { return m_uiWidth; }
    uB_UInt GetHeight() const { return m_uiHeight; }
    uB_UInt GetType() const { return m_uiType; }
    uB_UByte GetBufferType() const { return m_ubBBT; }
    uB_UInt GetPitch() const { return m_uiPitch; }
    uB_Value GetAspect() const { return m_vAspect; }
    uB_Value GetViewFOV() const { return m_vFOV; }
    uB_Value GetViewNear() const { return m_vNear; }
    uB_Value GetViewFar() const { return m_vFar; }
    uDrw_Vector2 GetViewOffset() const { return uDrw_Vector2(m_vOffsetX, m_vOffsetY); }
    uDrw_Vector2 GetViewScaling() const { return uDrw_Vector2(m_vScaleX, m_vScaleY); }
    uDrw_Vector2 GetViewCenter() const { return uDrw_Vector2(m_vCenterX, m_vCenterY); }
    const uDrw_Matrix3& GetPrescaleMatrix() const { return m_kPerspective; }

    // Read directly by the pixel accesses and the drawing templates.
    uB_UInt m_uiType;
    uB_UInt m_uiWidth;
    uB_UInt m_uiHeight;
    uDrw_Screen* m_pkScreen;
    void* m_pkData;
    uB_UInt m_uiPitch;
    uB_Bool m_bLocked;
    uB_UByte m_ubBBT;
    uDrw_Matrix3 m_kPerspective;
    uB_UInt m_uiClipMinX;
    uB_UInt m_uiClipMinY;
    uB_UInt m_uiClipMaxX;
    uB_UInt m_uiClipMaxY;
    uB_Value m_vAspect;
    uB_Value m_vNear;
    uB_Value m_vFar;
    uB_Value m_vFOV;
    uB_Value m_vOffsetX;
    uB_Value m_vOffsetY;
    uB_Value m_vScaleX;
    uB_Value m_vScaleY;
    uB_Value m_vCenterX;
    uB_Value m_vCenterY;

protected:
    uDrw_Bitmap(uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT);

    // For the constructors of the formats with pixels of their own: type, screen and buffer.
    // The buffer is pBitmapBuffer when handed over, else library memory (left null when the
    // library is not started, the buffer type is the caller's, or the size is refused). Either
    // side beyond uDrw::cuiMaxBitmapSide leaves the surface without pixels, and a handed-over
    // library buffer is freed all the same.
    void AttachBuffer(uDrw_Screen* pkScreen, uB_UInt uiType, uB_UInt uiBytesPerPixel, void* pBitmapBuffer);
    // For their destructors: the buffer goes back to the library.
    void ReleaseBuffer();

private:
    uDrw_Bitmap(const uDrw_Bitmap&);
    uDrw_Bitmap& operator=(const uDrw_Bitmap&);

    // Rebuilds the projection matrix from the focal scales and follows it in the screen.
    void SetPerspective(uB_Value vP00, uB_Value vP11, uB_Value vNear);
};

static_assert(sizeof(uDrw_Vector2) == sizeof(uDrw_Coord2D), "a vector array must read as a vertex buffer");

#endif
