// uDrw_BitmapRGB32: what is particular to the RGB32 format: the template instances of its dispatch table.
#include "uDrw_BitmapRGB32.h"

#include "uDrw_AlphaBlit.h"
#include "uDrw_Blit.h"
#include "uDrw_DrawDispatch.h"
#include "uDrw_Linedraw.h"
#include "uDrw_PixelA5_2_Access.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_PixelARGB4444_Access.h"
#include "uDrw_PixelRGB565_Access.h"
#include "uDrw_Polydraw.h"
#include "uDrw_RLECompressedBlits.h"
#include "uDrw_RotBlitAlpha.h"
#include "uDrw_StretchBlitAlpha.h"

#include <initializer_list>

// An RGB565 image under a mask goes onto this surface as ColorARGB32FromPixel reads it: a grey
// pixel stays grey at green's precision.
template <>
struct uDrw_AlphaSourceColor<uDrw_PixelRGB565_Access, uDrw_PixelRGB32_Access>
{
    static uDrw_ColorARGB32 Of(uDrw_PixelRGB565 px) { return uDrw_PixelRGB565_Access::ColorARGB32FromPixel(px); }
};

namespace
{
typedef uDrw_PixelRGB32_Access Acc;

// The template instances this format draws with, by source format; the entries left null (the
// sources an operation does not take) draw nothing.
constexpr uDrw_DrawDispatch BuildDispatch()
{
    // The ARGB32 access on this memory: the same layout, with the top byte as alpha.
    typedef uDrw_PixelARGB32_Access ARGB32;
    typedef uDrw_PixelA8_Access A8;
    typedef uDrw_PixelA5_2_Access A5_2;
    typedef uDrw_PixelRGB565_Access RGB565;
    typedef uDrw_PixelARGB4444_Access ARGB4444;
    uDrw_DrawDispatch kTable{};

    // Plain blits. An ARGB32 image is read as RGB32 words: its alpha is copied as the top byte
    // and never weighs. RGB555 and ALPHA1 sources draw nothing.
    kTable.apfnBlit[uDrw::BM_RGB32] = &uDrw_BlitEntry<Acc, Acc>::BlitOwnFormat;
    kTable.apfnBlit[uDrw::BM_ARGB32] = &uDrw_BlitEntry<Acc, Acc>::BlitOwnFormat;
    kTable.apfnBlit[uDrw::BM_ALPHA8] = &uDrw_BlitEntry<A8, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_ALPHA5_2] = &uDrw_BlitEntry<A5_2, Acc>::BlitKeyedByZero;
    kTable.apfnBlit[uDrw::BM_RGB565] = &uDrw_BlitEntry<RGB565, ARGB32>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_ARGB4444] = &uDrw_BlitEntry<ARGB4444, ARGB32>::BlitOtherFormat;

    // Coverage blits in one and two colours; ARGB4444 coverage through the ARGB32 access; run-length
    // sources.
    uDrw_SetColorBlits<Acc>(kTable);
    kTable.apfnBlitColor[uDrw::BM_ARGB4444] = &uDrw_BlitEntry<ARGB4444, ARGB32>::BlitColor;
    uDrw_RLECompressedBlits::SetEntries<Acc>(kTable);

    // Alpha-mask blits by [source][mask]. RGB32 and ARGB32 images blend by an A8, A5_2 or ARGB32
    // mask (ARGB32 also by its own alpha); grey sources take a mask of one byte a pixel read as
    // A8, RGB565 an A8 mask only, ARGB4444 a mask of its own layout or itself.
    const uB_UInt uiNone = uDrw::BM_UNKNWON, uiARGB32 = uDrw::BM_ARGB32, uiA8 = uDrw::BM_ALPHA8,
                  uiA5_2 = uDrw::BM_ALPHA5_2, uiARGB4444 = uDrw::BM_ARGB4444;
    for (const uB_UInt uiSrc : {static_cast<uB_UInt>(uDrw::BM_RGB32), uiARGB32})
    {
        kTable.aapfnBlitAlpha[uiSrc][uiARGB32] = &uDrw_AlphaBlitEntry<Acc, ARGB32, Acc, uDrw_ABM_INT>::BlitAlpha;
        kTable.aapfnBlitAlpha[uiSrc][uiA8] = &uDrw_AlphaBlitEntry<Acc, A8, Acc, uDrw_ABM_INT>::BlitAlpha;
        kTable.aapfnBlitAlpha[uiSrc][uiA5_2] = &uDrw_AlphaBlitEntry<Acc, A5_2, Acc, uDrw_ABM_INT>::BlitAlpha;
    }
    kTable.aapfnBlitAlpha[uDrw::BM_ARGB32][uiNone] = &uDrw_AlphaBlitEntry<Acc, ARGB32, Acc, uDrw_ABM_INT>::BlitAlpha;
    for (const uB_UInt uiByteMask : {uiA8, uiA5_2})
    {
        kTable.aapfnBlitAlpha[uDrw::BM_ALPHA8][uiByteMask] = &uDrw_AlphaBlitEntry<A8, A8, Acc, uDrw_ABM_RGB>::BlitAlpha;
        kTable.aapfnBlitAlpha[uDrw::BM_ALPHA5_2][uiByteMask] = &uDrw_AlphaBlitEntry<A5_2, A8, Acc, uDrw_ABM_RGB>::BlitAlpha;
    }
    kTable.aapfnBlitAlpha[uDrw::BM_RGB565][uiA8] = &uDrw_AlphaBlitEntry<RGB565, A8, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ARGB4444][uiNone] =
        &uDrw_AlphaBlitEntry<ARGB4444, ARGB4444, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ARGB4444][uiARGB4444] =
        &uDrw_AlphaBlitEntry<ARGB4444, ARGB4444, Acc, uDrw_ABM_RGB>::BlitAlpha;

    // Stretched blits. RGB565 and ARGB4444 images go through the ARGB32 access, as the plain
    // blits do.
    kTable.apfnStretchBlit[uDrw::BM_RGB32] = &uDrw_StretchBlitEntry<Acc, Acc>::StretchBlitOwnFormat;
    kTable.apfnStretchBlit[uDrw::BM_ARGB32] = &uDrw_StretchBlitEntry<ARGB32, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ALPHA8] = &uDrw_StretchBlitEntry<A8, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_RGB565] = &uDrw_StretchBlitEntry<RGB565, ARGB32>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ARGB4444] = &uDrw_StretchBlitEntry<ARGB4444, ARGB32>::StretchBlitOtherFormat;
    kTable.apfnStretchBlitColor[uDrw::BM_ARGB32] = &uDrw_StretchBlitEntry<ARGB32, Acc>::StretchBlitColor;
    kTable.apfnStretchBlitColor[uDrw::BM_ALPHA8] = &uDrw_StretchBlitEntry<A8, Acc>::StretchBlitColor;
    kTable.apfnStretchBlitColor[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlitColor;
    kTable.apfnStretchBlitColor[uDrw::BM_ARGB4444] = &uDrw_StretchBlitEntry<ARGB4444, ARGB32>::StretchBlitColor;
    // Two-colour codes are bytes: A8 and A5_2 images only, both read in the A5_2 layout.
    kTable.apfnStretchBlit2Color[uDrw::BM_ALPHA8] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlit2Color;
    kTable.apfnStretchBlit2Color[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlit2Color;
    // Run-length sources, magnified by whole factors, the key and any mask ignored.
    uDrw_RLECompressedBlits::SetStretchEntries<Acc>(kTable);
    // Masked stretched blits by [source][mask]: RGB32 by an A8, A5_2 or ARGB32 mask, ARGB32 by
    // those or its own alpha, RGB565 by an A8 mask; grey sources and ARGB4444 read a mask a byte
    // a pixel only when it has one (ARGB4444 also its own layout or itself).
    kTable.aapfnStretchBlitAlpha[uDrw::BM_RGB32][uiA8] = &uDrw_StretchBlitAlphaEntry<Acc, A8, Acc>::IntAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_RGB32][uiA5_2] = &uDrw_StretchBlitAlphaEntry<Acc, A5_2, Acc>::IntAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_RGB32][uiARGB32] = &uDrw_StretchBlitAlphaEntry<Acc, ARGB32, Acc>::IntAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB32][uiA8] = &uDrw_StretchBlitAlphaEntry<ARGB32, A8, Acc>::RGBAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB32][uiA5_2] = &uDrw_StretchBlitAlphaEntry<ARGB32, A5_2, Acc>::RGBAlpha;
    for (const uB_UInt uiOwn : {uiNone, uiARGB32})
        kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB32][uiOwn] = &uDrw_StretchBlitAlphaEntry<ARGB32, ARGB32, Acc>::RGBAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_RGB565][uiA8] = &uDrw_StretchBlitAlphaEntry<RGB565, A8, Acc>::RGBAlpha;
    for (const uB_UInt uiByteMask : {uiA8, uiA5_2})
    {
        kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA8][uiByteMask] = &uDrw_StretchBlitAlphaEntry<A8, A8, Acc>::RGBAlpha;
        kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA5_2][uiByteMask] =
            &uDrw_StretchBlitAlphaEntry<A5_2, A8, Acc>::RGBAlpha;
        kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB4444][uiByteMask] =
            &uDrw_StretchBlitAlphaEntry<ARGB4444, A8, Acc>::RGBAlpha;
    }
    for (const uB_UInt uiOwn : {uiNone, uiARGB4444})
        kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB4444][uiOwn] =
            &uDrw_StretchBlitAlphaEntry<ARGB4444, ARGB4444, Acc>::RGBAlpha;

    // Rotated blits. Only RGB32 sources know the key; ARGB4444 images go through the ARGB32
    // access, with their alpha in the top byte, and draw nothing under the key. RGB565 images
    // are drawn through a mask only.
    kTable.apfnRotBlit[uDrw::BM_RGB32] = &uDrw_RotBlitEntry<Acc, Acc>::RotBlitOwnLayout;
    kTable.apfnRotBlit[uDrw::BM_ARGB32] = &uDrw_RotBlitEntry<ARGB32, Acc>::RotBlitConverted;
    kTable.apfnRotBlit[uDrw::BM_ALPHA8] = &uDrw_RotBlitEntry<A8, Acc>::RotBlitConverted;
    kTable.apfnRotBlit[uDrw::BM_ALPHA5_2] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlitConverted;
    kTable.apfnRotBlit[uDrw::BM_ARGB4444] = &uDrw_RotBlitEntry<ARGB4444, ARGB32>::RotBlitConvertedUnlessKeyed;
    kTable.apfnRotBlitColor[uDrw::BM_ARGB32] = &uDrw_RotBlitEntry<ARGB32, Acc>::RotBlitColor;
    kTable.apfnRotBlitColor[uDrw::BM_ALPHA8] = &uDrw_RotBlitEntry<A8, Acc>::RotBlitColor;
    kTable.apfnRotBlitColor[uDrw::BM_ALPHA5_2] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlitColor;
    // Two-colour codes are bytes: A8 and A5_2 images are read alike, wider pixels are no codes.
    kTable.apfnRotBlit2Color[uDrw::BM_ALPHA8] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlit2Color;
    kTable.apfnRotBlit2Color[uDrw::BM_ALPHA5_2] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlit2Color;
    // Rotated alpha blits by [source][alpha source]: RGB32 and ARGB32 images by an A8, A5_2 or
    // ARGB32 mask (ARGB32 also by its own alpha), grey images by a mask of one byte a pixel read
    // as A8, RGB565 by an A8 mask only, ARGB4444 by a mask of its own layout or itself.
    for (const uB_UInt uiSrc : {static_cast<uB_UInt>(uDrw::BM_RGB32), uiARGB32})
    {
        const bool bRGB32 = uiSrc == uDrw::BM_RGB32;
        kTable.aapfnRotBlitAlpha[uiSrc][uiARGB32] = bRGB32 ? &uDrw_RotBlitAlphaEntry<Acc, ARGB32, Acc>::RGBAlpha
                                                           : &uDrw_RotBlitAlphaEntry<ARGB32, ARGB32, Acc>::RGBAlpha;
        kTable.aapfnRotBlitAlpha[uiSrc][uiA8] = bRGB32 ? &uDrw_RotBlitAlphaEntry<Acc, A8, Acc>::RGBAlpha
                                                       : &uDrw_RotBlitAlphaEntry<ARGB32, A8, Acc>::RGBAlpha;
        kTable.aapfnRotBlitAlpha[uiSrc][uiA5_2] = bRGB32 ? &uDrw_RotBlitAlphaEntry<Acc, A5_2, Acc>::RGBAlpha
                                                         : &uDrw_RotBlitAlphaEntry<ARGB32, A5_2, Acc>::RGBAlpha;
    }
    kTable.aapfnRotBlitAlpha[uDrw::BM_ARGB32][uiNone] = &uDrw_RotBlitAlphaEntry<ARGB32, ARGB32, Acc>::RGBAlpha;
    for (const uB_UInt uiByteMask : {uiA8, uiA5_2})
    {
        kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA8][uiByteMask] = &uDrw_RotBlitAlphaEntry<A8, A8, Acc>::RGBAlpha;
        kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA5_2][uiByteMask] = &uDrw_RotBlitAlphaEntry<A5_2, A8, Acc>::RGBAlpha;
    }
    kTable.aapfnRotBlitAlpha[uDrw::BM_RGB565][uiA8] = &uDrw_RotBlitAlphaEntry<RGB565, A8, Acc>::RGBAlpha;
    for (const uB_UInt uiOwn : {uiNone, uiARGB4444})
        kTable.aapfnRotBlitAlpha[uDrw::BM_ARGB4444][uiOwn] =
            &uDrw_RotBlitAlphaEntry<ARGB4444, ARGB4444, ARGB32>::RGBAlpha;
    kTable.pfnDrawLine = &uDrw_Linedraw<uDrw_PixelRGB32, uDrw_OffsetRGB32, Acc, false>::DrawLine;
    kTable.pfnDrawDot = &uDrw_Linedraw<uDrw_PixelRGB32, uDrw_OffsetRGB32, Acc, false>::DrawDot;
    kTable.pfnRenderPrimitivePoly = &uDrw_Polydraw<uDrw_PixelRGB32, uDrw_OffsetRGB32, Acc, false>::DrawPolygon;
    return kTable;
}

constexpr uDrw_DrawDispatch ms_kDispatch = BuildDispatch();
}  // namespace

uDrw_BitmapRGB32::uDrw_BitmapRGB32(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                                   void* pBitmapBuffer)
    : uDrw_TBitmap(pkScreen, uiWidth, uiHeight, ubBBT, pBitmapBuffer, uDrw::BM_RGB32, ms_kDispatch)
{
}
