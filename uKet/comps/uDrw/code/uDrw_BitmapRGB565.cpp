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

#include <initializer_list>

namespace
{
typedef uDrw_PixelRGB565_Access Acc;

// The template instances this format draws with, by source format. The stretched, rotated,
// line, dot and polygon entries stay null (drawing nothing) until their loops exist for it.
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
