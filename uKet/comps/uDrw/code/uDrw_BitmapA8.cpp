// uDrw_BitmapA8: what is particular to the A8 format: its dispatch table.
#include "uDrw_BitmapA8.h"

#include "uDrw_AlphaBlit.h"
#include "uDrw_Blit.h"
#include "uDrw_DrawDispatch.h"
#include "uDrw_Linedraw.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_Polydraw.h"
#include "uDrw_RotBlitAlpha.h"
#include "uDrw_StretchBlitAlpha.h"

#include <initializer_list>

namespace
{
typedef uDrw_PixelA8_Access Acc;

// The template instances this format draws with, by source format. RGB32 sources become bytes
// by the grey rule, A8 sources are copied or blended byte for byte; other sources draw nothing.
// Masks and coverage are read as bytes, one a pixel, so only the one-byte formats (A8, A5_2)
// serve as masks: the bytes of any other would be misread, and an A1 mask holds fewer bytes
// than pixels. A byte has no alpha of its own: weighted pixels blend by the weight alone.
constexpr uDrw_DrawDispatch BuildDispatch()
{
    typedef uDrw_PixelRGB32_Access RGB32;
    uDrw_DrawDispatch kTable{};
    const uB_UInt uiNone = uDrw::BM_UNKNWON, uiRGB32 = uDrw::BM_RGB32, uiA8 = uDrw::BM_ALPHA8,
                  uiA5_2 = uDrw::BM_ALPHA5_2;

    kTable.apfnBlit[uiRGB32] = &uDrw_BlitEntry<RGB32, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uiA8] = &uDrw_BlitEntry<Acc, Acc>::BlitOwnFormat;
    kTable.apfnStretchBlit[uiRGB32] = &uDrw_StretchBlitEntry<RGB32, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uiA8] = &uDrw_StretchBlitEntry<Acc, Acc>::StretchBlitOwnPixelKey;
    // A rotated RGB32 source has no keyed form: with BLIT_COLORKEY it draws nothing, while an
    // A8 source ignores the key.
    kTable.apfnRotBlit[uiRGB32] = &uDrw_RotBlitEntry<RGB32, Acc>::RotBlitConvertedUnlessKeyed;
    kTable.apfnRotBlit[uiA8] = &uDrw_RotBlitEntry<Acc, Acc>::RotBlitOwnLayoutUnkeyed;

    for (uB_UInt uiMask : {uiA8, uiA5_2})
    {
        kTable.apfnBlitColor[uiMask] = &uDrw_BlitEntry<Acc, Acc>::BlitColor;
        kTable.apfnBlit2Color[uiMask] = &uDrw_BlitEntry<Acc, Acc>::Blit2Color;
        kTable.apfnStretchBlitColor[uiMask] = &uDrw_StretchBlitEntry<Acc, Acc>::StretchBlitColor;
        kTable.apfnStretchBlit2Color[uiMask] = &uDrw_StretchBlitEntry<Acc, Acc>::StretchBlit2Color;
        kTable.apfnRotBlitColor[uiMask] = &uDrw_RotBlitEntry<Acc, Acc>::RotBlitColor;
        kTable.apfnRotBlit2Color[uiMask] = &uDrw_RotBlitEntry<Acc, Acc>::RotBlit2Color;
        // Alpha blits by [source][mask]; without a mask an A8 source is its own.
        kTable.aapfnBlitAlpha[uiRGB32][uiMask] = &uDrw_AlphaBlitEntry<RGB32, Acc, Acc, uDrw_ABM_RGB>::BlitAlpha;
        kTable.aapfnStretchBlitAlpha[uiRGB32][uiMask] = &uDrw_StretchBlitAlphaEntry<RGB32, Acc, Acc>::RGBAlpha;
        kTable.aapfnRotBlitAlpha[uiRGB32][uiMask] = &uDrw_RotBlitAlphaEntry<RGB32, Acc, Acc>::RGBAlpha;
    }
    for (uB_UInt uiMask : {uiNone, uiA8, uiA5_2})
    {
        kTable.aapfnBlitAlpha[uiA8][uiMask] = &uDrw_AlphaBlitEntry<Acc, Acc, Acc, uDrw_ABM_INT>::BlitAlpha;
        kTable.aapfnStretchBlitAlpha[uiA8][uiMask] = &uDrw_StretchBlitAlphaEntry<Acc, Acc, Acc>::IntAlpha;
        kTable.aapfnRotBlitAlpha[uiA8][uiMask] = &uDrw_RotBlitAlphaEntry<Acc, Acc, Acc>::IntAlpha;
    }

    kTable.pfnDrawLine = &uDrw_Linedraw<uDrw_PixelA8, uDrw_OffsetA8, Acc, false>::DrawLine;
    kTable.pfnDrawDot = &uDrw_Linedraw<uDrw_PixelA8, uDrw_OffsetA8, Acc, false>::DrawDot;
    kTable.pfnRenderPrimitivePoly = &uDrw_Polydraw<uDrw_PixelA8, uDrw_OffsetA8, Acc, false>::DrawPolygon;
    return kTable;
}

constexpr uDrw_DrawDispatch ms_kDispatch = BuildDispatch();
}  // namespace

uDrw_BitmapA8::uDrw_BitmapA8(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                             void* pBitmapBuffer)
    : uDrw_TBitmap(pkScreen, uiWidth, uiHeight, ubBBT, pBitmapBuffer, uDrw::BM_ALPHA8, ms_kDispatch)
{
}
