// uDrw_BitmapARGB4444: what is particular to the ARGB4444 format: the lock scan, its colours and the dispatch table.
#include "uDrw_BitmapARGB4444.h"

#include "uDrw_AlphaBlit.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_Blit.h"
#include "uDrw_DrawDispatch.h"
#include "uDrw_Linedraw.h"
#include "uDrw_PixelA5_2_Access.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_PixelRGB565_Access.h"
#include "uDrw_PixelRows.h"
#include "uDrw_Polydraw.h"
#include "uDrw_RLECompressedBlits.h"
#include "uDrw_RotBlitAlpha.h"
#include "uDrw_StretchBlitAlpha.h"

#include <initializer_list>

// An RGB565 image under a mask goes onto this surface as ColorARGB32FromPixel reads it: a grey
// pixel stays grey at green's precision.
template <>
struct uDrw_AlphaSourceColor<uDrw_PixelRGB565_Access, uDrw_PixelARGB4444_Access>
{
    static uDrw_ColorARGB32 Of(uDrw_PixelRGB565 px) { return uDrw_PixelRGB565_Access::ColorARGB32FromPixel(px); }
};

namespace
{
typedef uDrw_PixelARGB4444_Access Acc;

// The masked entries of one converted source: an ARGB32 mask by its alpha, an A8 mask by its
// byte, an A5_2 mask by its decoded value.
template <template <class, class, class> class TEntry, class TSrc, class TFn>
constexpr void SetMasks(TFn (&apfnByMask)[uDrw_DrawDispatch::NOF_TYPES])
{
    apfnByMask[uDrw::BM_ARGB32] = &TEntry<TSrc, uDrw_PixelARGB32_Access, Acc>::RGBAlpha;
    apfnByMask[uDrw::BM_ALPHA8] = &TEntry<TSrc, uDrw_PixelA8_Access, Acc>::RGBAlpha;
    apfnByMask[uDrw::BM_ALPHA5_2] = &TEntry<TSrc, uDrw_PixelA5_2_Access, Acc>::RGBAlpha;
}

// The template instances this format draws with, by source format; the entries left null (the
// sources an operation does not take) draw nothing.
constexpr uDrw_DrawDispatch BuildDispatch()
{
    typedef uDrw_PixelRGB32_Access RGB32;
    typedef uDrw_PixelARGB32_Access ARGB32;
    typedef uDrw_PixelA8_Access A8;
    typedef uDrw_PixelA5_2_Access A5_2;
    typedef uDrw_PixelRGB565_Access RGB565;
    uDrw_DrawDispatch kTable{};

    // Plain blits. RGB555 and ALPHA1 sources draw nothing; an ARGB32 source's alpha counts only
    // below full global alpha. An A5_2 source meets the key with its decoded value.
    kTable.apfnBlit[uDrw::BM_RGB32] = &uDrw_BlitEntry<RGB32, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_ARGB32] = &uDrw_BlitEntry<ARGB32, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_ALPHA8] = &uDrw_BlitEntry<A8, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_RGB565] = &uDrw_BlitEntry<RGB565, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_ALPHA5_2] = &uDrw_BlitEntry<A5_2, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_ARGB4444] = &uDrw_BlitEntry<Acc, Acc>::BlitOwnFormat;

    // Coverage blits in one colour (ARGB32, A8 and A5_2 coverage) and in two (A5_2 codes only);
    // run-length sources.
    uDrw_SetColorBlits<Acc>(kTable);
    uDrw_RLECompressedBlits::SetEntries<Acc>(kTable);

    // Alpha-mask blits by [source][mask]. Three ways of writing: mixing by the mask (ABM_INT),
    // covering (ABM_RGB: mask 0 leaves the pixel, 255 stores the source colour) and, for RGB565
    // under an A8 mask with BLIT_COPY_ONLY_ALPHA, copying colour and mask value. Only an ARGB32
    // source is its own mask; an ARGB4444 source takes none.
    const uB_UInt uiNone = uDrw::BM_UNKNWON, uiARGB32 = uDrw::BM_ARGB32, uiA8 = uDrw::BM_ALPHA8,
                  uiA5_2 = uDrw::BM_ALPHA5_2, uiARGB4444 = uDrw::BM_ARGB4444;
    kTable.aapfnBlitAlpha[uDrw::BM_RGB32][uiARGB32] = &uDrw_AlphaBlitEntry<RGB32, ARGB32, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_RGB32][uiA8] = &uDrw_AlphaBlitEntry<RGB32, A8, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_RGB32][uiA5_2] = &uDrw_AlphaBlitEntry<RGB32, A5_2, Acc, uDrw_ABM_INT>::BlitAlpha;
    for (const uB_UInt uiOwn : {uiNone, uiARGB32})
        kTable.aapfnBlitAlpha[uDrw::BM_ARGB32][uiOwn] = &uDrw_AlphaBlitEntry<ARGB32, ARGB32, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ARGB32][uiA8] = &uDrw_AlphaBlitEntry<ARGB32, A8, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ARGB32][uiA5_2] = &uDrw_AlphaBlitEntry<ARGB32, A5_2, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ALPHA8][uiARGB32] = &uDrw_AlphaBlitEntry<A8, ARGB32, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ALPHA8][uiA8] = &uDrw_AlphaBlitEntry<A8, A8, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ALPHA8][uiA5_2] = &uDrw_AlphaBlitEntry<A8, A5_2, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_RGB565][uiARGB32] = &uDrw_AlphaBlitEntry<RGB565, ARGB32, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_RGB565][uiA8] =
        &uDrw_AlphaBlitEntry<RGB565, A8, Acc, uDrw_ABM_INT_OR_CPY_ALPHA>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_RGB565][uiA5_2] = &uDrw_AlphaBlitEntry<RGB565, A5_2, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_RGB565][uiARGB4444] = &uDrw_AlphaBlitEntry<RGB565, Acc, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ALPHA5_2][uiARGB32] = &uDrw_AlphaBlitEntry<A5_2, ARGB32, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ALPHA5_2][uiA8] = &uDrw_AlphaBlitEntry<A5_2, A8, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ALPHA5_2][uiA5_2] = &uDrw_AlphaBlitEntry<A5_2, A5_2, Acc, uDrw_ABM_RGB>::BlitAlpha;

    // Stretched blits; BLIT_COLORKEY picks the keyed variant inside each entry.
    kTable.apfnStretchBlit[uDrw::BM_RGB32] = &uDrw_StretchBlitEntry<RGB32, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ARGB32] = &uDrw_StretchBlitEntry<ARGB32, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ALPHA8] = &uDrw_StretchBlitEntry<A8, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_RGB565] = &uDrw_StretchBlitEntry<RGB565, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ARGB4444] = &uDrw_StretchBlitEntry<Acc, Acc>::StretchBlitOwnFormat;
    kTable.apfnStretchBlitColor[uDrw::BM_ARGB32] = &uDrw_StretchBlitEntry<ARGB32, Acc>::StretchBlitColor;
    kTable.apfnStretchBlitColor[uDrw::BM_ALPHA8] = &uDrw_StretchBlitEntry<A8, Acc>::StretchBlitColor;
    kTable.apfnStretchBlitColor[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlitColor;
    // Two-colour codes only from A5_2 images: other formats' bytes are no such codes.
    kTable.apfnStretchBlit2Color[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlit2Color;
    // Run-length sources, magnified by whole factors, the key and any mask ignored.
    uDrw_RLECompressedBlits::SetStretchEntries<Acc>(kTable);
    // Masked stretched blits by [source][mask], each source converted to this format, each mask
    // read by its own access. An RGB32 source with a run-length mask draws nothing: the
    // run-length blit would need an image the RGB32 bitmap is not.
    SetMasks<uDrw_StretchBlitAlphaEntry, RGB32>(kTable.aapfnStretchBlitAlpha[uDrw::BM_RGB32]);
    SetMasks<uDrw_StretchBlitAlphaEntry, ARGB32>(kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB32]);
    SetMasks<uDrw_StretchBlitAlphaEntry, A8>(kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA8]);
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB32][uiNone] = &uDrw_StretchBlitAlphaEntry<ARGB32, ARGB32, Acc>::RGBAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA5_2][uiA8] = &uDrw_StretchBlitAlphaEntry<A5_2, A8, Acc>::RGBAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA5_2][uiA5_2] = &uDrw_StretchBlitAlphaEntry<A5_2, A5_2, Acc>::RGBAlpha;

    // Rotated blits. The key is not used; under it an RGB32 source, which has no keyed loop into
    // a format of other pixels, draws nothing.
    kTable.apfnRotBlit[uDrw::BM_RGB32] = &uDrw_RotBlitEntry<RGB32, Acc>::RotBlitConvertedUnlessKeyed;
    kTable.apfnRotBlit[uDrw::BM_ARGB32] = &uDrw_RotBlitEntry<ARGB32, Acc>::RotBlitConverted;
    kTable.apfnRotBlit[uDrw::BM_ALPHA8] = &uDrw_RotBlitEntry<A8, Acc>::RotBlitConverted;
    kTable.apfnRotBlit[uDrw::BM_ALPHA5_2] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlitConverted;
    kTable.apfnRotBlitColor[uDrw::BM_ARGB32] = &uDrw_RotBlitEntry<ARGB32, Acc>::RotBlitColor;
    kTable.apfnRotBlitColor[uDrw::BM_ALPHA8] = &uDrw_RotBlitEntry<A8, Acc>::RotBlitColor;
    kTable.apfnRotBlitColor[uDrw::BM_ALPHA5_2] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlitColor;
    kTable.apfnRotBlit2Color[uDrw::BM_ALPHA5_2] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlit2Color;
    // Rotated alpha blits by [source][alpha source]. Without an alpha source the source is its
    // own, which RGB32 and RGB565 cannot be.
    SetMasks<uDrw_RotBlitAlphaEntry, RGB32>(kTable.aapfnRotBlitAlpha[uDrw::BM_RGB32]);
    SetMasks<uDrw_RotBlitAlphaEntry, ARGB32>(kTable.aapfnRotBlitAlpha[uDrw::BM_ARGB32]);
    SetMasks<uDrw_RotBlitAlphaEntry, RGB565>(kTable.aapfnRotBlitAlpha[uDrw::BM_RGB565]);
    SetMasks<uDrw_RotBlitAlphaEntry, A8>(kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA8]);
    SetMasks<uDrw_RotBlitAlphaEntry, A5_2>(kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA5_2]);
    kTable.aapfnRotBlitAlpha[uDrw::BM_ARGB32][uiNone] = &uDrw_RotBlitAlphaEntry<ARGB32, ARGB32, Acc>::RGBAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA8][uiNone] = &uDrw_RotBlitAlphaEntry<A8, A8, Acc>::RGBAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA5_2][uiNone] = &uDrw_RotBlitAlphaEntry<A5_2, A5_2, Acc>::RGBAlpha;

    // Lines, dots and polygons: shapes blend by the colour's own alpha.
    kTable.pfnDrawLine = &uDrw_Linedraw<uDrw_PixelARGB4444, uDrw_OffsetARGB4444, Acc, true>::DrawLine;
    kTable.pfnDrawDot = &uDrw_Linedraw<uDrw_PixelARGB4444, uDrw_OffsetARGB4444, Acc, true>::DrawDot;
    kTable.pfnRenderPrimitivePoly = &uDrw_Polydraw<uDrw_PixelARGB4444, uDrw_OffsetARGB4444, Acc, true>::DrawPolygon;
    return kTable;
}

constexpr uDrw_DrawDispatch ms_kDispatch = BuildDispatch();
}  // namespace

uDrw_BitmapARGB4444::uDrw_BitmapARGB4444(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                                         void* pBitmapBuffer)
    : uDrw_TBitmap(pkScreen, uiWidth, uiHeight, ubBBT, pBitmapBuffer, uDrw::BM_ARGB4444, ms_kDispatch),
      m_bHasAlpha(true)
{
}

void uDrw_BitmapARGB4444::Unlock(uB_UInt, uB_UInt, uB_UInt, uB_UInt)
{
    m_bLocked = false;
    m_bHasAlpha = false;
    if (m_pkData == nullptr)
        return;
    m_bHasAlpha = uDrw_PixelRows::Best().pfnAnyTranslucent4444(static_cast<const uB_UShort*>(m_pkData), m_uiPitch,
                                                              static_cast<uB_Int>(m_uiWidth),
                                                              static_cast<uB_Int>(m_uiHeight));
}

uDrw_Color uDrw_BitmapARGB4444::ColorFromARGB(uB_UByte ubA, uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
{
    return Acc::ColorAndAlphaToPixel(Acc::PixelFromRGB(ubR, ubG, ubB), ubA);
}

uDrw_ColorARGB32 uDrw_BitmapARGB4444::Premultiply(uDrw_ColorARGB32 c)
{
    return uDrw_BitmapARGB32::Premultiply(c);
}
