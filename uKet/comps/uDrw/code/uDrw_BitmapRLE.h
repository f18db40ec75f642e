// uDrw_BitmapRLE: what the run-length source surfaces (RLE8, RLE16) share: a precompiled image attached as it is.
#ifndef UDRW_BITMAPRLE_H
#define UDRW_BITMAPRLE_H

#include "uDrw_Bitmap.h"

// The surface's data is the whole precompiled image, header first; it is never expanded and
// only drawn from (by the destinations' run-length blits). Drawing into it does nothing. The
// image must have passed uDrw_PrecompiledImageInfo::IsWellFormed when it comes from outside.
class uDrw_BitmapRLE : public uDrw_Bitmap
{
public:
    using uDrw_Bitmap::ColorFromRGB;
    using uDrw_Bitmap::DrawLine;
    using uDrw_Bitmap::DrawPolygon;

    // The header of the image.
    void* Lock() override;
    void Unlock(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2) override;
    void DrawLine(const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uDrw_Color kColor, uB_Flag ulFlags,
                  uB_Value vStartWidth, uB_Value vEndWidth) override;
    void DrawPolygon(const uDrw_Coord2D* pkVertices, uB_UInt uiCount, uDrw_Color kColor, uB_Flag ulFlags) override;
    void Clear(uDrw_Color uiColor) override;
    void FillRect(uB_UInt uiWidth, uB_UInt uiHeight, uB_Int iX1, uB_Int iY1, uDrw_ColorARGB32 clColor,
                  uB_Flag ulFlags) override;
    // r << 16 | g << 8 | b, alpha 0.
    uDrw_Color ColorFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB) override;
    uB_Bool ColorToRGB(uDrw_Color uiColor, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB) override;
    // Whether the header says that some palette entry is not opaque; false without an image.
    uB_Bool HasAlpha() override;
    ~uDrw_BitmapRLE() override;

protected:
    // Nothing is allocated: with pBitmapBuffer the sides are the header's, whatever is passed.
    uDrw_BitmapRLE(uDrw_Screen* pkScreen, uB_UInt uiType, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                   void* pBitmapBuffer);
};

#endif
