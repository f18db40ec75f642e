// uDrw_WideFill: rectangle fills of the formats that have wide loops, for the shared fill template.
#ifndef UDRW_WIDEFILL_H
#define UDRW_WIDEFILL_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_PixelARGB4444_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_PixelRGB555_Access.h"
#include "uDrw_PixelRGB565_Access.h"
#include "uDrw_PixelRows.h"

#include "uB_Platform.h"

// Fills iWidth x uiHeight pixels from kRow on, opaque (every pixel := the pixel) or blended
// (uDrw_BlendSpanConst's mix, alpha below 255), and returns true; false leaves the rectangle to
// the caller's own loop. A format without wide loops always says false.
template <class TAccess>
struct uDrw_WideFill
{
    static bool Opaque(const uDrw_Bitmap*, typename TAccess::Offset, uB_Int, uB_UInt, typename TAccess::Pixel)
    {
        return false;
    }
    static bool Blend(const uDrw_Bitmap*, typename TAccess::Offset, uB_Int, uB_UInt, uDrw_ColorARGB32, uB_UByte)
    {
        return false;
    }
};

// The fills of a format whose wide set has a fill loop tpmFill and a blend loop tpmBlend, for
// rows of at least the wide loops' least width.
// With tpl_bBlendAnyWidth the blend takes narrow rows too: its scalar rule is dear, and the loop
// walks gapless rows as one.
template <class TAccess, class TFill, TFill uDrw_PixelRowFns::*tpmFill, class TBlend, TBlend uDrw_PixelRowFns::*tpmBlend,
          bool tpl_bBlendAnyWidth = false>
struct uDrw_WideFillBy
{
    static bool Opaque(const uDrw_Bitmap* pkDest, typename TAccess::Offset kRow, uB_Int iWidth, uB_UInt uiHeight,
                       typename TAccess::Pixel pxColor)
    {
        const uDrw_PixelRowFns* pk = Wide(iWidth);
        if (pk != nullptr)
            (pk->*tpmFill)(kRow, pkDest->m_uiPitch, iWidth, static_cast<uB_Int>(uiHeight), pxColor);
        return pk != nullptr;
    }
    static bool Blend(const uDrw_Bitmap* pkDest, typename TAccess::Offset kRow, uB_Int iWidth, uB_UInt uiHeight,
                      uDrw_ColorARGB32 cCol, uB_UByte ubAlpha)
    {
        const uDrw_PixelRowFns* pk = tpl_bBlendAnyWidth ? uDrw_PixelRows::Wide() : Wide(iWidth);
        if (pk != nullptr)
            (pk->*tpmBlend)(kRow, pkDest->m_uiPitch, iWidth, static_cast<uB_Int>(uiHeight), cCol, ubAlpha);
        return pk != nullptr;
    }

private:
    static const uDrw_PixelRowFns* Wide(uB_Int iWidth)
    {
        return iWidth >= uDrw_PixelRows::ciMinWidth ? uDrw_PixelRows::Wide() : nullptr;
    }
};

#define UDRW_WIDEFILL_BY(TAccess, pfnFill, pfnBlend, bBlendAnyWidth)                                             \
    template <>                                                                                                  \
    struct uDrw_WideFill<TAccess>                                                                                \
        : uDrw_WideFillBy<TAccess, decltype(uDrw_PixelRowFns::pfnFill), &uDrw_PixelRowFns::pfnFill,              \
                          decltype(uDrw_PixelRowFns::pfnBlend), &uDrw_PixelRowFns::pfnBlend, bBlendAnyWidth>     \
    {                                                                                                            \
    }
UDRW_WIDEFILL_BY(uDrw_PixelARGB32_Access, pfnFill32, pfnBlendConst32, false);
// RGB32 words are ARGB32 words: the same fill; the blend reads the destination as opaque.
UDRW_WIDEFILL_BY(uDrw_PixelRGB32_Access, pfnFill32, pfnBlendConstOpaque32, true);
// The 16-bit formats share one fill, and blend each by its own unpacking and packing.
UDRW_WIDEFILL_BY(uDrw_PixelRGB565_Access, pfnFill16, pfnBlendConst565, true);
UDRW_WIDEFILL_BY(uDrw_PixelRGB555_Access, pfnFill16, pfnBlendConst555, true);
UDRW_WIDEFILL_BY(uDrw_PixelARGB4444_Access, pfnFill16, pfnBlendConst4444, true);
#undef UDRW_WIDEFILL_BY

template <>
struct uDrw_WideFill<uDrw_PixelA8_Access>
{
    // A byte a pixel: each row is one memory fill, rows without a gap between them one for all.
    static bool Opaque(const uDrw_Bitmap* pkDest, uDrw_OffsetA8 kRow, uB_Int iWidth, uB_UInt uiHeight,
                       uDrw_PixelA8 pxColor)
    {
        if (pkDest->m_uiPitch == static_cast<uB_UInt>(iWidth))
        {
            uB_Memset(kRow, pxColor, static_cast<size_t>(iWidth) * uiHeight);
            return true;
        }
        for (uB_UInt y = 0; y < uiHeight; ++y, kRow += pkDest->m_uiPitch)
            uB_Memset(kRow, pxColor, static_cast<size_t>(iWidth));
        return true;
    }
    // The byte mix is dear even in the scalar tail, so the wide loop takes every width; it walks
    // gapless rows as one.
    static bool Blend(const uDrw_Bitmap* pkDest, uDrw_OffsetA8 kRow, uB_Int iWidth, uB_UInt uiHeight,
                      uDrw_ColorARGB32 cCol, uB_UByte ubAlpha)
    {
        const uDrw_PixelRowFns* pk = uDrw_PixelRows::Wide();
        if (pk != nullptr)
            pk->pfnBlendConst8(kRow, pkDest->m_uiPitch, iWidth, static_cast<uB_Int>(uiHeight), cCol, ubAlpha);
        return pk != nullptr;
    }
};

// The blended fill of ARGB4444 in rows its fill leaves (no wide set): the same loop of the
// reference set.
template <>
struct uDrw_BlendSpanConst<uDrw_PixelARGB4444, uDrw_OffsetARGB4444, uDrw_PixelARGB4444_Access>
{
    static void Run(const uDrw_Bitmap*, uDrw_OffsetARGB4444 kPos, uB_Int iCount, uDrw_ColorARGB32 cCol,
                    uB_UByte ubAlpha)
    {
        uDrw_PixelRows::Best().pfnBlendConst4444(kPos, 0, iCount, 1, cCol, ubAlpha);
    }
};

// Every one of iWidth x uiHeight pixels from kRow on := pxColor: the format's wide fill where it
// has one, else each row by PutSpan. Clear and the opaque fills of every format come here.
template <class TAccess>
inline void uDrw_FillOpaque(const uDrw_Bitmap* pkDest, typename TAccess::Offset kRow, uB_Int iWidth, uB_UInt uiHeight,
                            typename TAccess::Pixel pxColor)
{
    if (uDrw_WideFill<TAccess>::Opaque(pkDest, kRow, iWidth, uiHeight, pxColor))
        return;
    for (uB_UInt y = 0; y < uiHeight; ++y)
    {
        typename TAccess::Offset kPos = kRow;
        TAccess::PutSpan(kPos, pxColor, iWidth);
        TAccess::IncY(pkDest, kRow);
    }
}

// One row of iCount pixels from kRow on, each := the access's BlendPixelSrcAlpha(pixel, pxColor,
// ubAlpha), and true; false leaves the span to the caller's own loop. The span renderers of every
// format ask; a format with a wide loop for it specialises this.
// The form with iRows spans of one extent in rows tPitch bytes apart does the same to each.
template <class TAccess>
struct uDrw_WideSrcAlphaSpan
{
    static bool Run(typename TAccess::Offset, uB_Int, typename TAccess::Pixel, uB_UByte) { return false; }
    static bool Run(typename TAccess::Offset, size_t, uB_Int, uB_Int, typename TAccess::Pixel, uB_UByte)
    {
        return false;
    }
};

// The spans of a format whose wide set has a loop tpm for them, from its least width on.
template <class TAccess, auto tpm>
struct uDrw_WideSrcAlphaSpanBy
{
    static bool Run(typename TAccess::Offset kRow, uB_Int iCount, typename TAccess::Pixel pxColor, uB_UByte ubAlpha)
    {
        return Run(kRow, 0, iCount, 1, pxColor, ubAlpha);
    }
    static bool Run(typename TAccess::Offset kRow, size_t tPitch, uB_Int iCount, uB_Int iRows,
                    typename TAccess::Pixel pxColor, uB_UByte ubAlpha)
    {
        const uDrw_PixelRowFns* pk = iCount >= uDrw_PixelRows::ciMinWidth ? uDrw_PixelRows::Wide() : nullptr;
        if (pk != nullptr)
            (pk->*tpm)(kRow, tPitch, iCount, iRows, pxColor, ubAlpha);
        return pk != nullptr;
    }
};
template <>
struct uDrw_WideSrcAlphaSpan<uDrw_PixelARGB32_Access>
    : uDrw_WideSrcAlphaSpanBy<uDrw_PixelARGB32_Access, &uDrw_PixelRowFns::pfnSrcAlphaConst32>
{
};
template <>
struct uDrw_WideSrcAlphaSpan<uDrw_PixelARGB4444_Access>
    : uDrw_WideSrcAlphaSpanBy<uDrw_PixelARGB4444_Access, &uDrw_PixelRowFns::pfnSrcAlphaConst4444>
{
};
// The 16-bit formats mix a span toward one pixel by their access's own rule.
template <>
struct uDrw_WideSrcAlphaSpan<uDrw_PixelRGB565_Access>
    : uDrw_WideSrcAlphaSpanBy<uDrw_PixelRGB565_Access, &uDrw_PixelRowFns::pfnMixConst565>
{
};
template <>
struct uDrw_WideSrcAlphaSpan<uDrw_PixelRGB555_Access>
    : uDrw_WideSrcAlphaSpanBy<uDrw_PixelRGB555_Access, &uDrw_PixelRowFns::pfnMixConst555>
{
};

#endif
