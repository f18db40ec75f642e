// uDrw_BitmapRGB555: what is particular to the RGB555 format: its colour read-back and dispatch table.
#include "uDrw_BitmapRGB555.h"

#include "uDrw_AlphaBlit.h"
#include "uDrw_Blit.h"
#include "uDrw_DrawDispatch.h"
#include "uDrw_Linedraw.h"
#include "uDrw_PixelA5_2_Access.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_Polydraw.h"
#include "uDrw_RotBlitAlpha.h"
#include "uDrw_StretchBlitAlpha.h"

#include <initializer_list>

namespace
{
typedef uDrw_PixelRGB555_Access Acc;

// The template instances this format draws with, by source format; the entries left null (the
// sources an operation does not take) draw nothing.
constexpr uDrw_DrawDispatch BuildDispatch()
{
    typedef uDrw_PixelRGB32_Access RGB32;
    typedef uDrw_PixelA8_Access A8;
    typedef uDrw_PixelA5_2_Access A5_2;
    typedef uDrw_PixelARGB32_Access ARGB32;
    uDrw_DrawDispatch kTable{};

    kTable.apfnBlit[uDrw::BM_RGB555] = &uDrw_BlitEntry<Acc, Acc>::BlitOwnFormat;
    kTable.apfnBlit[uDrw::BM_RGB32] = &uDrw_BlitEntry<RGB32, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_ALPHA8] = &uDrw_BlitEntry<A8, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_ALPHA5_2] = &uDrw_BlitEntry<A5_2, Acc>::BlitKeyedByZero;

    // Coverage blits in one and two colours; nothing from run-length sources.
    uDrw_SetColorBlits<Acc>(kTable);

    // Alpha-mask blits: every source blends by a mask of one byte a pixel (A8, or A5_2 read as
    // its raw bytes) and draws nothing without one.
    for (const uB_UInt uiByteMask : {static_cast<uB_UInt>(uDrw::BM_ALPHA8), static_cast<uB_UInt>(uDrw::BM_ALPHA5_2)})
    {
        kTable.aapfnBlitAlpha[uDrw::BM_RGB555][uiByteMask] = &uDrw_AlphaBlitEntry<Acc, A8, Acc, uDrw_ABM_INT>::BlitAlpha;
        kTable.aapfnBlitAlpha[uDrw::BM_RGB32][uiByteMask] = &uDrw_AlphaBlitEntry<RGB32, A8, Acc, uDrw_ABM_RGB>::BlitAlpha;
        kTable.aapfnBlitAlpha[uDrw::BM_ALPHA8][uiByteMask] = &uDrw_AlphaBlitEntry<A8, A8, Acc, uDrw_ABM_RGB>::BlitAlpha;
        kTable.aapfnBlitAlpha[uDrw::BM_ALPHA5_2][uiByteMask] = &uDrw_AlphaBlitEntry<A5_2, A8, Acc, uDrw_ABM_RGB>::BlitAlpha;
        // Rotated alpha blits likewise; ARGB32 images too, their own alpha not weighing.
        kTable.aapfnRotBlitAlpha[uDrw::BM_RGB555][uiByteMask] = &uDrw_RotBlitAlphaEntry<Acc, A8, Acc>::IntAlpha;
        kTable.aapfnRotBlitAlpha[uDrw::BM_RGB32][uiByteMask] = &uDrw_RotBlitAlphaEntry<RGB32, A8, Acc>::RGBAlpha;
        kTable.aapfnRotBlitAlpha[uDrw::BM_ARGB32][uiByteMask] = &uDrw_RotBlitAlphaEntry<ARGB32, A8, Acc>::RGBAlpha;
        kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA8][uiByteMask] = &uDrw_RotBlitAlphaEntry<A8, A8, Acc>::RGBAlpha;
        kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA5_2][uiByteMask] = &uDrw_RotBlitAlphaEntry<A5_2, A8, Acc>::RGBAlpha;
        // Two-colour codes are bytes: A8 and A5_2 images are read alike, wider pixels are no codes.
        kTable.apfnRotBlit2Color[uiByteMask] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlit2Color;
    }

    // Stretched blits: no run-length, RGB565 or ARGB4444 sources.
    kTable.apfnStretchBlit[uDrw::BM_RGB555] = &uDrw_StretchBlitEntry<Acc, Acc>::StretchBlitOwnFormat;
    kTable.apfnStretchBlit[uDrw::BM_RGB32] = &uDrw_StretchBlitEntry<RGB32, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ARGB32] = &uDrw_StretchBlitEntry<ARGB32, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ALPHA8] = &uDrw_StretchBlitEntry<A8, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlitColor[uDrw::BM_ARGB32] = &uDrw_StretchBlitEntry<ARGB32, Acc>::StretchBlitColor;
    kTable.apfnStretchBlitColor[uDrw::BM_ALPHA8] = &uDrw_StretchBlitEntry<A8, Acc>::StretchBlitColor;
    kTable.apfnStretchBlitColor[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlitColor;
    // Two-colour codes are bytes: A8 and A5_2 images only.
    kTable.apfnStretchBlit2Color[uDrw::BM_ALPHA8] = &uDrw_StretchBlitEntry<A8, Acc>::StretchBlit2Color;
    kTable.apfnStretchBlit2Color[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A8, Acc>::StretchBlit2Color;
    // Masked stretched blits: A8 masks only, and a mask always.
    const uB_UInt uiA8 = uDrw::BM_ALPHA8;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_RGB555][uiA8] = &uDrw_StretchBlitAlphaEntry<Acc, A8, Acc>::IntAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_RGB32][uiA8] = &uDrw_StretchBlitAlphaEntry<RGB32, A8, Acc>::RGBAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA8][uiA8] = &uDrw_StretchBlitAlphaEntry<A8, A8, Acc>::RGBAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA5_2][uiA8] = &uDrw_StretchBlitAlphaEntry<A5_2, A8, Acc>::RGBAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB32][uiA8] = &uDrw_StretchBlitAlphaEntry<ARGB32, A8, Acc>::RGBAlpha;

    // Rotated blits. Only RGB555 sources know the key; RGB32 sources draw nothing under it, the
    // others ignore it.
    kTable.apfnRotBlit[uDrw::BM_RGB555] = &uDrw_RotBlitEntry<Acc, Acc>::RotBlitOwnLayout;
    kTable.apfnRotBlit[uDrw::BM_RGB32] = &uDrw_RotBlitEntry<RGB32, Acc>::RotBlitConvertedUnlessKeyed;
    kTable.apfnRotBlit[uDrw::BM_ARGB32] = &uDrw_RotBlitEntry<ARGB32, Acc>::RotBlitConverted;
    kTable.apfnRotBlit[uDrw::BM_ALPHA8] = &uDrw_RotBlitEntry<A8, Acc>::RotBlitConverted;
    kTable.apfnRotBlit[uDrw::BM_ALPHA5_2] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlitConverted;
    kTable.apfnRotBlitColor[uDrw::BM_ARGB32] = &uDrw_RotBlitEntry<ARGB32, Acc>::RotBlitColor;
    kTable.apfnRotBlitColor[uDrw::BM_ALPHA8] = &uDrw_RotBlitEntry<A8, Acc>::RotBlitColor;
    kTable.apfnRotBlitColor[uDrw::BM_ALPHA5_2] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlitColor;
    kTable.pfnDrawLine = &uDrw_Linedraw<uDrw_PixelRGB555, uDrw_OffsetRGB555, Acc, false>::DrawLine;
    kTable.pfnDrawDot = &uDrw_Linedraw<uDrw_PixelRGB555, uDrw_OffsetRGB555, Acc, false>::DrawDot;
    kTable.pfnRenderPrimitivePoly = &uDrw_Polydraw<uDrw_PixelRGB555, uDrw_OffsetRGB555, Acc, false>::DrawPolygon;
    return kTable;
}

constexpr uDrw_DrawDispatch ms_kDispatch = BuildDispatch();

// 5 bits to 8 by repeating the top bits.
uB_UByte Widen5(uB_UInt c) { return static_cast<uB_UByte>((c << 3) | (c >> 2)); }
}  // namespace

uDrw_BitmapRGB555::uDrw_BitmapRGB555(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                                     void* pBitmapBuffer)
    : uDrw_TBitmap(pkScreen, uiWidth, uiHeight, ubBBT, pBitmapBuffer, uDrw::BM_RGB555, ms_kDispatch)
{
}

uB_Bool uDrw_BitmapRGB555::ColorToRGB(uDrw_Color uiColor, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB)
{
    rubR = Widen5((uiColor >> 10) & 0x1Fu);
    rubG = Widen5((uiColor >> 5) & 0x1Fu);
    rubB = Widen5(uiColor & 0x1Fu);
    return true;
}
