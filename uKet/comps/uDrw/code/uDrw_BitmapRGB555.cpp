// uDrw_BitmapRGB555: what is particular to the RGB555 format: its colour read-back and dispatch table.
#include "uDrw_BitmapRGB555.h"

#include "uDrw_AlphaBlit.h"
#include "uDrw_Blit.h"
#include "uDrw_DrawDispatch.h"
#include "uDrw_Linedraw.h"
#include "uDrw_PixelA5_2_Access.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_Polydraw.h"

#include <initializer_list>

namespace
{
typedef uDrw_PixelRGB555_Access Acc;

// The template instances this format draws with, by source format. The stretched, rotated,
// line, dot and polygon entries stay null (drawing nothing) until their loops exist for it.
constexpr uDrw_DrawDispatch BuildDispatch()
{
    typedef uDrw_PixelRGB32_Access RGB32;
    typedef uDrw_PixelA8_Access A8;
    typedef uDrw_PixelA5_2_Access A5_2;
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
    }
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
