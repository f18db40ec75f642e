// uDrw_BitmapA8: the 8-bit alpha surface of one byte a pixel, for alpha and coverage masks and grey images.
#ifndef UDRW_BITMAPA8_H
#define UDRW_BITMAPA8_H

#include "uDrw_Bitmap.h"

// Rows are packed (pitch = width). A native colour is its low byte; ARGB32 colours become
// bytes by the grey rule (R + 2G + B) >> 2. Every drawing slot runs the template instance
// that the format's dispatch table gives for the source (and mask) type.
class uDrw_BitmapA8 : public uDrw_Bitmap
{
public:
    // Without pBitmapBuffer the pixel memory comes from the library object (left null when the
    // library is not started, the buffer type is the caller's, or the size is refused). A
    // BBT_UDRW buffer is the library's to free, also one the caller handed in. Either side
    // beyond uDrw::cuiMaxBitmapSide is refused: the surface then has no pixels.
    uDrw_BitmapA8(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                  void* pBitmapBuffer = nullptr);

    using uDrw_Bitmap::ColorFromRGB;
    using uDrw_Bitmap::DrawDot;
    using uDrw_Bitmap::DrawLine;
    using uDrw_Bitmap::DrawPolygon;

    void* Lock() override;
    // The rectangle is not used.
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
    // An end width of 0 draws with the start width at both ends.
    void DrawLine(const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uDrw_Color kColor, uB_Flag ulFlags,
                  uB_Value vStartWidth, uB_Value vEndWidth) override;
    void DrawPolygon(const uDrw_Coord2D* pkVertices, uB_UInt uiCount, uDrw_Color kColor, uB_Flag ulFlags) override;
    void DrawDot(uB_Value vCenterX, uB_Value vCenterY, uB_Value vRadius, uDrw_Color kColor, uB_Flag uiFlags) override;
    // Every pixel, clip rectangle or not, becomes the colour's low byte.
    void Clear(uDrw_Color uiColor) override;
    // Clipped unless BLIT_NOCLIP. Alpha 255 (or 0 with BLIT_COPY_ONLY_ALPHA) stores the colour's
    // grey; any other alpha mixes each pixel toward the colour through ARGB32 space.
    void FillRect(uB_UInt uiWidth, uB_UInt uiHeight, uB_Int iX1, uB_Int iY1, uDrw_ColorARGB32 clColor,
                  uB_Flag ulFlags) override;
    uDrw_Color ColorFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB) override;
    // All three channels are the colour's low byte.
    uB_Bool ColorToRGB(uDrw_Color uiColor, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB) override;
    ~uDrw_BitmapA8() override;
    void RenderPrimitivePoly(void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, uB_Flag ulFlags,
                             uDrw_Color kColor) override;
};

#endif
