// uDrw_BitmapARGB32: the 32-bit surface of 0xAARRGGBB pixels with straight alpha.
#ifndef UDRW_BITMAPARGB32_H
#define UDRW_BITMAPARGB32_H

#include "uDrw_Bitmap.h"

class uDrw_BitmapARGB32 : public uDrw_Bitmap
{
public:
    // Without pBitmapBuffer the pixel memory comes from the library object (left null when the
    // library is not started, the buffer type is the caller's, or the size is refused).
    // Either side beyond uDrw::cuiMaxBitmapSide is refused: the surface then has no pixels.
    uDrw_BitmapARGB32(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                      void* pBitmapBuffer = nullptr);

    using uDrw_Bitmap::ColorFromRGB;
    using uDrw_Bitmap::DrawDot;
    using uDrw_Bitmap::DrawLine;
    using uDrw_Bitmap::DrawPolygon;

    void* Lock() override;
    // Recomputes HasAlpha. A rectangle with uiX2 > uiX1 and uiY2 > uiY1 (maxima exclusive) names
    // the only pixels that changed since the last Unlock; any other, such as (0, 0, 0, 0), means
    // the whole surface. Either way the result is that of scanning every pixel.
    void Unlock(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2) override;
    void Blit(uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX,
              uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey) override;
    void BlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                   uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    void BlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                   uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    void Blit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                    uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_Flag ulFlags,
                    uB_UByte ubAlpha) override;
    void StretchBlit(uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                     uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                     uB_UByte ubAlpha, uDrw_Color cColorKey) override;
    void StretchBlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                          uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                          uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    void StretchBlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                          uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY,
                          uDrw_ColorARGB32 cCol, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    void StretchBlit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                           uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY,
                           uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    void RotBlit(uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                 uB_Value vDstX, uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX,
                 uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha,
                 uDrw_Color cColorKey) override;
    void RotBlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                      uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags,
                      uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                      uB_UByte ubAlpha) override;
    void RotBlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                      uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol, uB_Value vAngle, uB_Flag ulFlags,
                      uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                      uB_UByte ubAlpha) override;
    void RotBlit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                       uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_Value vAngle,
                       uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                       uB_Value vRotPosY, uB_UByte ubAlpha) override;
    // An end width of 0 draws with the start width at both ends.
    void DrawLine(const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uDrw_Color kColor, uB_Flag ulFlags,
                  uB_Value vStartWidth, uB_Value vEndWidth) override;
    void DrawPolygon(const uDrw_Coord2D* pkVertices, uB_UInt uiCount, uDrw_Color kColor, uB_Flag ulFlags) override;
    void DrawDot(uB_Value vCenterX, uB_Value vCenterY, uB_Value vRadius, uDrw_Color kColor, uB_Flag uiFlags) override;
    // Every pixel becomes uiColor; no clipping, no blending.
    void Clear(uDrw_Color uiColor) override;
    // Clipped unless BLIT_NOCLIP; blends by the colour's alpha (see uDrw_Blit::Fill_Color).
    void FillRect(uB_UInt uiWidth, uB_UInt uiHeight, uB_Int iX1, uB_Int iY1, uDrw_ColorARGB32 clColor,
                  uB_Flag ulFlags) override;
    uDrw_Color ColorFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB) override;
    uDrw_Color ColorFromARGB(uB_UByte ubA, uB_UByte ubR, uB_UByte ubG, uB_UByte ubB) override;
    uB_Bool ColorToRGB(uDrw_Color uiColor, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB) override;
    uB_Bool HasAlpha() override { return m_bHasAlpha; }
    ~uDrw_BitmapARGB32() override;
    // Draws a debug-font glyph only when it fits the clip rectangle whole (its right and bottom
    // edge strictly inside the maxima); returns its width either way, 0 without a glyph.
    uB_Int DebugFontChar(uB_UByte ubChar, uB_UInt uiX, uB_UInt uiY, uDrw_Color kColor) override;
    void RenderPrimitivePoly(void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, uB_Flag ulFlags,
                             uDrw_Color kColor) override;

    // Each colour channel replaced by channel (x) alpha; alpha kept.
    static uDrw_Color Premultiply(uDrw_Color c);

    // True while any pixel may be translucent: from construction until an Unlock finds none.
    // Unlock trusts a false value for the pixels outside its rectangle.
    uB_Bool m_bHasAlpha;
};

#endif
