// uDrw_Blit: unscaled blit and fill loops, written once over a source and a destination pixel access.
#ifndef UDRW_BLIT_H
#define UDRW_BLIT_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_SpanOps.h"

// S* describe the source format, D* the destination format. Every method works on a rectangle
// that the caller has already clipped; nothing here checks bounds.
template <class TSrcPixel, class TSrcOffset, class TSrcAccess, class TDstPixel, class TDstOffset, class TDstAccess>
class uDrw_Blit
{
public:
    // Fills uiWidth x uiHeight pixels from (iX1, iY1) with the 0xAARRGGBB colour cCol. Alpha 255,
    // or alpha 0 with BLIT_COPY_ONLY_ALPHA, writes the colour as it is; any other alpha blends
    // every pixel toward it by alpha/256 (uDrwBlit_MixLinear).
    static void Fill_Color(uDrw_Bitmap* pkDest, uB_UInt uiWidth, uB_UInt uiHeight, uB_Int iX1, uB_Int iY1,
                           uDrw_ColorARGB32 cCol, uB_Flag ulFlags)
    {
        if (uiWidth == 0 || uiHeight == 0)
            return;
        const uB_UByte ubAlpha = static_cast<uB_UByte>(cCol >> 24);
        TDstOffset kRow;
        TDstAccess::GetOffset(pkDest, iX1, iY1, kRow);
        const uB_Int iWidth = static_cast<uB_Int>(uiWidth);
        if (ubAlpha == 255 || (ubAlpha == 0 && (ulFlags & uDrw_Bitmap::BLIT_COPY_ONLY_ALPHA) != 0))
        {
            const TDstPixel pxColor = TDstAccess::PixelFromColorARGB32(cCol);
            for (uB_UInt y = 0; y < uiHeight; ++y)
            {
                TDstOffset kPos = kRow;
                TDstAccess::PutSpan(kPos, pxColor, iWidth);
                TDstAccess::IncY(pkDest, kRow);
            }
            return;
        }
        for (uB_UInt y = 0; y < uiHeight; ++y)
        {
            uDrw_BlendSpanConst<TDstPixel, TDstOffset, TDstAccess>::Run(pkDest, kRow, iWidth, cCol, ubAlpha);
            TDstAccess::IncY(pkDest, kRow);
        }
    }
};

#endif
