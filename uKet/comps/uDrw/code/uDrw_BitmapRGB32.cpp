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

// The template instances this format draws with, by source format. The stretched, rotated,
// line, dot and polygon entries stay null (drawing nothing) until their loops exist for it.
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
