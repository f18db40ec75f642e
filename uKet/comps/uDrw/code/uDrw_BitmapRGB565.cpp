// uDrw_BitmapRGB565: what is particular to the RGB565 format: the template instances of its dispatch table.
#include "uDrw_BitmapRGB565.h"

#include "uDrw_AlphaBlit.h"
#include "uDrw_Blit.h"
#include "uDrw_DrawDispatch.h"
#include "uDrw_Linedraw.h"
#include "uDrw_PixelA5_2_Access.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_PixelARGB4444_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_Polydraw.h"
#include "uDrw_RLECompressedBlits.h"
#include "uDrw_RotBlitAlpha.h"
#include "uDrw_StretchBlitAlpha.h"

#include <initializer_list>

namespace
{
typedef uDrw_PixelRGB565_Access Acc;

// The template instances this format draws with, by source format; the entries left null (the
// sources an operation does not take) draw nothing.
constexpr uDrw_DrawDispatch BuildDispatch()
{
    typedef uDrw_PixelRGB32_Access RGB32;
    typedef uDrw_PixelARGB32_Access ARGB32;
    typedef uDrw_PixelA8_Access A8;
    typedef uDrw_PixelA5_2_Access A5_2;
    typedef uDrw_PixelARGB4444_Access ARGB4444;
    uDrw_DrawDispatch kTable{};

    // Plain blits. RGB555 and ALPHA1 sources draw nothing; an ARGB32 source's alpha is not used.
    kTable.apfnBlit[uDrw::BM_RGB32] = &uDrw_BlitEntry<RGB32, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_ARGB32] = &uDrw_BlitEntry<ARGB32, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_ALPHA8] = &uDrw_BlitEntry<A8, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_RGB565] = &uDrw_BlitEntry<Acc, Acc>::BlitOwnFormat;
    kTable.apfnBlit[uDrw::BM_ALPHA5_2] = &uDrw_BlitEntry<A5_2, Acc>::BlitKeyedByZero;
    kTable.apfnBlit[uDrw::BM_ARGB4444] = &uDrw_BlitEntry<ARGB4444, Acc>::BlitOtherFormat;

    // Coverage blits in one and two colours, ARGB4444 coverage too; run-length sources.
    uDrw_SetColorBlits<Acc>(kTable);
    kTable.apfnBlitColor[uDrw::BM_ARGB4444] = &uDrw_BlitEntry<ARGB4444, Acc>::BlitColor;
    uDrw_RLECompressedBlits::SetEntries<Acc>(kTable);

    // Alpha-mask blits by [source][mask]. Sources without alpha of their own take a mask of one
    // byte a pixel (A8, or A5_2 read as its raw bytes) and draw nothing without one; ARGB32 and
    // ARGB4444 sources take a mask of their own layout, or are their own mask.
    const uB_UInt uiNone = uDrw::BM_UNKNWON, uiARGB32 = uDrw::BM_ARGB32, uiA8 = uDrw::BM_ALPHA8,
                  uiA5_2 = uDrw::BM_ALPHA5_2, uiARGB4444 = uDrw::BM_ARGB4444;
    for (const uB_UInt uiByteMask : {uiA8, uiA5_2})
    {
        kTable.aapfnBlitAlpha[uDrw::BM_RGB32][uiByteMask] = &uDrw_AlphaBlitEntry<RGB32, A8, Acc, uDrw_ABM_RGB>::BlitAlpha;
        kTable.aapfnBlitAlpha[uDrw::BM_ALPHA8][uiByteMask] = &uDrw_AlphaBlitEntry<A8, A8, Acc, uDrw_ABM_RGB>::BlitAlpha;
        kTable.aapfnBlitAlpha[uDrw::BM_RGB565][uiByteMask] = &uDrw_AlphaBlitEntry<Acc, A8, Acc, uDrw_ABM_INT>::BlitAlpha;
        kTable.aapfnBlitAlpha[uDrw::BM_ALPHA5_2][uiByteMask] = &uDrw_AlphaBlitEntry<A5_2, A8, Acc, uDrw_ABM_RGB>::BlitAlpha;
    }
    kTable.aapfnBlitAlpha[uDrw::BM_ARGB32][uiNone] = &uDrw_AlphaBlitEntry<ARGB32, ARGB32, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ARGB32][uiARGB32] = &uDrw_AlphaBlitEntry<ARGB32, ARGB32, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ARGB4444][uiNone] =
        &uDrw_AlphaBlitEntry<ARGB4444, ARGB4444, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ARGB4444][uiARGB4444] =
        &uDrw_AlphaBlitEntry<ARGB4444, ARGB4444, Acc, uDrw_ABM_RGB>::BlitAlpha;

    // Stretched blits.
    kTable.apfnStretchBlit[uDrw::BM_RGB565] = &uDrw_StretchBlitEntry<Acc, Acc>::StretchBlitOwnFormat;
    kTable.apfnStretchBlit[uDrw::BM_RGB32] = &uDrw_StretchBlitEntry<RGB32, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ARGB32] = &uDrw_StretchBlitEntry<ARGB32, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ARGB4444] = &uDrw_StretchBlitEntry<ARGB4444, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ALPHA8] = &uDrw_StretchBlitEntry<A8, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlitColor[uDrw::BM_ARGB32] = &uDrw_StretchBlitEntry<ARGB32, Acc>::StretchBlitColor;
    kTable.apfnStretchBlitColor[uDrw::BM_ALPHA8] = &uDrw_StretchBlitEntry<A8, Acc>::StretchBlitColor;
    kTable.apfnStretchBlitColor[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlitColor;
    kTable.apfnStretchBlitColor[uDrw::BM_ARGB4444] = &uDrw_StretchBlitEntry<ARGB4444, Acc>::StretchBlitColor;
    // Two-colour codes are bytes: A8 and A5_2 images only.
    kTable.apfnStretchBlit2Color[uDrw::BM_ALPHA8] = &uDrw_StretchBlitEntry<A8, Acc>::StretchBlit2Color;
    kTable.apfnStretchBlit2Color[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlit2Color;
    // Run-length sources, magnified by whole factors, the key and any mask ignored.
    uDrw_RLECompressedBlits::SetStretchEntries<Acc>(kTable);
    // Masked stretched blits by [source][mask], as the unscaled ones: masks read a byte a pixel
    // only when they have one.
    for (const uB_UInt uiByteMask : {uiA8, uiA5_2})
    {
        kTable.aapfnStretchBlitAlpha[uDrw::BM_RGB32][uiByteMask] = &uDrw_StretchBlitAlphaEntry<RGB32, A8, Acc>::RGBAlpha;
        kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB32][uiByteMask] =
            &uDrw_StretchBlitAlphaEntry<ARGB32, A8, Acc>::RGBAlpha;
        kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA8][uiByteMask] = &uDrw_StretchBlitAlphaEntry<A8, A8, Acc>::RGBAlpha;
        kTable.aapfnStretchBlitAlpha[uDrw::BM_RGB565][uiByteMask] = &uDrw_StretchBlitAlphaEntry<Acc, A8, Acc>::IntAlpha;
        kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA5_2][uiByteMask] =
            &uDrw_StretchBlitAlphaEntry<A5_2, A8, Acc>::RGBAlpha;
        kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB4444][uiByteMask] =
            &uDrw_StretchBlitAlphaEntry<ARGB4444, A8, Acc>::RGBAlpha;
    }
    for (const uB_UInt uiOwn : {uiNone, uiARGB32})
        kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB32][uiOwn] = &uDrw_StretchBlitAlphaEntry<ARGB32, ARGB32, Acc>::RGBAlpha;
    for (const uB_UInt uiOwn : {uiNone, uiARGB4444})
        kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB4444][uiOwn] =
            &uDrw_StretchBlitAlphaEntry<ARGB4444, ARGB4444, Acc>::RGBAlpha;

    // Rotated blits. Only RGB565 sources know the key; the other sources with colour channels
    // draw nothing under it, the grey ones ignore it.
    kTable.apfnRotBlit[uDrw::BM_RGB565] = &uDrw_RotBlitEntry<Acc, Acc>::RotBlitOwnLayout;
    kTable.apfnRotBlit[uDrw::BM_RGB32] = &uDrw_RotBlitEntry<RGB32, Acc>::RotBlitConvertedUnlessKeyed;
    kTable.apfnRotBlit[uDrw::BM_ARGB32] = &uDrw_RotBlitEntry<ARGB32, Acc>::RotBlitConvertedUnlessKeyed;
    kTable.apfnRotBlit[uDrw::BM_ARGB4444] = &uDrw_RotBlitEntry<ARGB4444, Acc>::RotBlitConvertedUnlessKeyed;
    kTable.apfnRotBlit[uDrw::BM_ALPHA8] = &uDrw_RotBlitEntry<A8, Acc>::RotBlitConverted;
    kTable.apfnRotBlit[uDrw::BM_ALPHA5_2] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlitConverted;
    kTable.apfnRotBlitColor[uDrw::BM_ALPHA8] = &uDrw_RotBlitEntry<A8, Acc>::RotBlitColor;
    kTable.apfnRotBlitColor[uDrw::BM_ALPHA5_2] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlitColor;
    // Two-colour codes are bytes: A8 and A5_2 images are read alike.
    kTable.apfnRotBlit2Color[uDrw::BM_ALPHA8] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlit2Color;
    kTable.apfnRotBlit2Color[uDrw::BM_ALPHA5_2] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlit2Color;
    // Rotated alpha blits by [source][alpha source], the masks of the alpha-mask blits.
    for (const uB_UInt uiByteMask : {uiA8, uiA5_2})
    {
        kTable.aapfnRotBlitAlpha[uDrw::BM_RGB565][uiByteMask] = &uDrw_RotBlitAlphaEntry<Acc, A8, Acc>::IntAlpha;
        kTable.aapfnRotBlitAlpha[uDrw::BM_RGB32][uiByteMask] = &uDrw_RotBlitAlphaEntry<RGB32, A8, Acc>::RGBAlpha;
        kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA8][uiByteMask] = &uDrw_RotBlitAlphaEntry<A8, A8, Acc>::RGBAlpha;
        kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA5_2][uiByteMask] = &uDrw_RotBlitAlphaEntry<A5_2, A8, Acc>::RGBAlpha;
    }
    for (const uB_UInt uiOwn : {uiNone, uiARGB32})
        kTable.aapfnRotBlitAlpha[uDrw::BM_ARGB32][uiOwn] = &uDrw_RotBlitAlphaEntry<ARGB32, ARGB32, Acc>::RGBAlpha;
    for (const uB_UInt uiOwn : {uiNone, uiARGB4444})
        kTable.aapfnRotBlitAlpha[uDrw::BM_ARGB4444][uiOwn] =
            &uDrw_RotBlitAlphaEntry<ARGB4444, ARGB4444, Acc>::RGBAlpha;
    kTable.pfnDrawLine = &uDrw_Linedraw<uDrw_PixelRGB565, uDrw_OffsetRGB565, Acc, false>::DrawLine;
    kTable.pfnDrawDot = &uDrw_Linedraw<uDrw_PixelRGB565, uDrw_OffsetRGB565, Acc, false>::DrawDot;
    kTable.pfnRenderPrimitivePoly = &uDrw_Polydraw<uDrw_PixelRGB565, uDrw_OffsetRGB565, Acc, false>::DrawPolygon;
    return kTable;
}

constexpr uDrw_DrawDispatch ms_kDispatch = BuildDispatch();
}  // namespace

uDrw_BitmapRGB565::uDrw_BitmapRGB565(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                                     void* pBitmapBuffer)
    : uDrw_TBitmap(pkScreen, uiWidth, uiHeight, ubBBT, pBitmapBuffer, uDrw::BM_RGB565, ms_kDispatch)
{
}
