// uDrw_BitmapA5_2: the two-colour source format, one byte a pixel of 5-bit value and 2-bit mode.
#ifndef UDRW_BITMAPA5_2_H
#define UDRW_BITMAPA5_2_H

#include "uDrw_Bitmap.h"

// Holds shape data for the coverage and two-colour blits of other surfaces; nothing is drawn
// into it. Rows are packed (pitch = width).
class uDrw_BitmapA5_2 : public uDrw_Bitmap
{
public:
    // Without pBitmapBuffer the pixel memory comes from the library object (left null when the
    // library is not started, the buffer type is the caller's, or the size is refused). A
    // BBT_UDRW buffer is the library's to free, also one the caller handed in.
    uDrw_BitmapA5_2(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                    void* pBitmapBuffer = nullptr);

    using uDrw_Bitmap::ColorFromRGB;
    using uDrw_Bitmap::DrawLine;
    using uDrw_Bitmap::DrawPolygon;

    void* Lock() override;
    void Unlock(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2) override;
    // Drawing into the format does nothing.
    void DrawLine(const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uDrw_Color kColor, uB_Flag ulFlags,
                  uB_Value vStartWidth, uB_Value vEndWidth) override;
    void DrawPolygon(const uDrw_Coord2D* pkVertices, uB_UInt uiCount, uDrw_Color kColor, uB_Flag ulFlags) override;
    void FillRect(uB_UInt uiWidth, uB_UInt uiHeight, uB_Int iX1, uB_Int iY1, uDrw_ColorARGB32 clColor,
                  uB_Flag ulFlags) override;
    // Every byte becomes the colour's low byte; constant (BBT_ROM) data is left alone.
    void Clear(uDrw_Color uiColor) override;
    // (r + 2g + b) >> 2.
    uDrw_Color ColorFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB) override;
    // The colour's low byte in all three.
    uB_Bool ColorToRGB(uDrw_Color uiColor, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB) override;
    ~uDrw_BitmapA5_2() override;
};

#endif
