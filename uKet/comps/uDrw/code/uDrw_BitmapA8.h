// uDrw_BitmapA8: the 8-bit alpha surface of one byte a pixel, for alpha and coverage masks and grey images.
#ifndef UDRW_BITMAPA8_H
#define UDRW_BITMAPA8_H

#include "uDrw_Bitmap.h"

// Rows are packed (pitch = width). A native colour is its low byte; ARGB32 colours become
// bytes by the grey rule (R + 2G + B) >> 2. The blits into this format come with their
// template instances; until then the inherited slots draw nothing.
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
