// uDrw_Blit: unscaled blit and fill loops, written once over a source and a destination pixel access.
#ifndef UDRW_BLIT_H
#define UDRW_BLIT_H

#include "uDrw_Bitmap.h"
#include "uDrw_DrawDispatch.h"
#include "uDrw_PixelA5_2_Access.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_PixelARGB4444_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_PixelRGB555_Access.h"
#include "uDrw_PixelRGB565_Access.h"
#include "uDrw_PixelRows.h"
#include "uDrw_SpanOps.h"
#include "uDrw_VectorARGB32.h"
#include "uDrw_WideFill.h"

#include "uB_Platform.h"

#include <cstring>
#include <type_traits>

// One row of an own-format blit below full global alpha without a key: every destination pixel
// d becomes BlendPixelSrcAlpha(d, s, ubAlpha). A format may specialise it with a faster form
// that stores the same pixels.
template <class TAccess>
struct uDrw_BlendRowSrcAlpha
{
    static void Run(const uDrw_Bitmap* pkSource, const uDrw_Bitmap* pkDest, typename TAccess::Offset kSrc,
                    typename TAccess::Offset kDst, uB_UInt uiCount, uB_UByte ubAlpha)
    {
        for (uB_UInt x = 0; x < uiCount; ++x)
        {
            TAccess::BlendPixelSrcAlpha(kDst, TAccess::GetPixel(kSrc), ubAlpha);
            TAccess::IncX(pkSource, kSrc);
            TAccess::IncX(pkDest, kDst);
        }
    }
};

// ARGB32 without a wide set, four pixels at a time: the mix of
// uDrw_PixelARGB32_Access::MixLinearSrcAlpha,
//   e = A2 (x) a, alpha A = e + (255 - e) (x) A1,
//   colour c1 + floor((c2 - c1) * w / 128) with w = (A == 255 ? e : a) >> 1.
template <>
struct uDrw_BlendRowSrcAlpha<uDrw_PixelARGB32_Access>
{
    static void Run(const uDrw_Bitmap*, const uDrw_Bitmap*, uDrw_OffsetARGB32 kSrc, uDrw_OffsetARGB32 kDst,
                    uB_UInt uiCount, uB_UByte ubAlpha)
    {
        uB_UInt x = 0;
#if defined(UDRW_HAS_VECTOR4)
        const uDrw_V4 kG = uDrw_V4Splat(ubAlpha);
        for (; x + 4 <= uiCount; x += 4)
        {
            uDrw_V4 s, d;
            std::memcpy(&s, kSrc + x, sizeof(s));
            std::memcpy(&d, kDst + x, sizeof(d));
            const uDrw_V4 e = uDrw_V4MulDiv255(s >> 24, kG);
            const uDrw_V4 kA = e + uDrw_V4MulDiv255(255 - e, d >> 24);
            const uDrw_V4 kOpaque = reinterpret_cast<uDrw_V4>(kA == 255);
            const uDrw_V4 w = ((kOpaque & e) | (~kOpaque & kG)) >> 1;
            const uDrw_V4 kOut = (kA << 24) | uDrw_V4MixColor7(d, s, w);
            std::memcpy(kDst + x, &kOut, sizeof(kOut));
        }
#endif
        for (; x < uiCount; ++x)
            uDrw_PixelARGB32_Access::BlendPixelSrcAlpha(kDst + x, kSrc[x], ubAlpha);
    }
};

// A whole rectangle of an own-format blit below full global alpha in one call of the wide set's
// loop for the format; false leaves it to the rows of uDrw_BlendRowSrcAlpha.
template <class TAccess>
struct uDrw_SrcAlphaRect
{
    static bool Run(const uDrw_Bitmap*, const uDrw_Bitmap*, typename TAccess::Offset, typename TAccess::Offset, uB_UInt,
                    uB_UInt, uB_UByte)
    {
        return false;
    }
};
template <class TAccess, auto tpm>
struct uDrw_WideSrcAlphaRect
{
    static bool Run(const uDrw_Bitmap* pkSource, const uDrw_Bitmap* pkDest, typename TAccess::Offset kSrc,
                    typename TAccess::Offset kDst, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubAlpha)
    {
        return uDrw_WideRect<tpm>::Run(kDst, size_t{pkDest->GetPitch()}, kSrc, size_t{pkSource->GetPitch()},
                                       static_cast<uB_Int>(uiWidth), static_cast<uB_Int>(uiHeight), ubAlpha);
    }
};
template <>
struct uDrw_SrcAlphaRect<uDrw_PixelARGB32_Access>
    : uDrw_WideSrcAlphaRect<uDrw_PixelARGB32_Access, &uDrw_PixelRowFns::pfnSrcAlpha32>
{
};
template <>
struct uDrw_SrcAlphaRect<uDrw_PixelARGB4444_Access>
    : uDrw_WideSrcAlphaRect<uDrw_PixelARGB4444_Access, &uDrw_PixelRowFns::pfnSrcAlpha4444>
{
};

// One row of a colour blit: each pixel d becomes uDrwBlit_MixLinear(d, cCol, c) with the
// source's coverage c, below full global alpha c (x) ubAlpha. A pair of formats may specialise
// it with a faster form that stores the same pixels. The rows only run where the rectangle
// found no wide loop (uDrw_ColorRect).
template <class TSrcAccess, class TDstAccess>
struct uDrw_ColorRow
{
    static void Run(const uDrw_Bitmap* pkSource, const uDrw_Bitmap* pkDest, typename TSrcAccess::Offset kSrc,
                    typename TDstAccess::Offset kDst, uB_UInt uiCount, uDrw_ColorARGB32 cCol, uB_UByte ubAlpha)
    {
        for (uB_UInt x = 0; x < uiCount; ++x)
        {
            uB_UInt c = TSrcAccess::AlphaFromPixel(TSrcAccess::GetPixel(kSrc));
            if (ubAlpha != 255)
                c = uDrw_MulDiv255(c, ubAlpha);
            const uDrw_ColorARGB32 clDst = TDstAccess::ColorARGB32FromPixel(TDstAccess::GetPixel(kDst));
            const uDrw_ColorARGB32 clOut = uDrwBlit_MixLinear(clDst, cCol, static_cast<uB_UByte>(c));
            TDstAccess::PutPixel(kDst, TDstAccess::PixelFromColorARGB32(clOut));
            TSrcAccess::IncX(pkSource, kSrc);
            TDstAccess::IncX(pkDest, kDst);
        }
    }
};

// A8 coverage into ARGB32, the glyph case, without a wide set. Coverage 0 leaves a pixel as it
// is (the partial mix at weight 0 is the identity, alpha included), so four such pixels are
// skipped; four at full coverage and global alpha are the colour itself. The rest is uDrwBlit_MixLinearPartial with a
// weight per lane, (c1 * (256 - a) + c2 * a) >> 8 in 16-bit lanes: each sum stays below 65281.
template <>
struct uDrw_ColorRow<uDrw_PixelA8_Access, uDrw_PixelARGB32_Access>
{
    static void Run(const uDrw_Bitmap*, const uDrw_Bitmap*, const uDrw_OffsetA8 kSrc, uDrw_OffsetARGB32 kDst,
                    uB_UInt uiCount, uDrw_ColorARGB32 cCol, uB_UByte ubAlpha)
    {
        uB_UInt x = 0;
#if defined(UDRW_HAS_VECTOR4)
        const uDrw_V4 kMask = uDrw_V4Splat(0x00FF00FFu);
        const uDrw_V4 kG = uDrw_V4Splat(ubAlpha);
        const uDrw_V4 kCol = uDrw_V4Splat(cCol);
        const uDrw_V8 kColRB = reinterpret_cast<uDrw_V8>(kCol & kMask);
        const uDrw_V4 kColG = (kCol >> 8) & 0xFFu;
        for (; x + 4 <= uiCount; x += 4)
        {
            uB_UInt uiCov4;
            std::memcpy(&uiCov4, kSrc + x, sizeof(uiCov4));
            if (uiCov4 == 0)
                continue;
            if (uiCov4 == 0xFFFFFFFFu && ubAlpha == 255)
            {
                std::memcpy(kDst + x, &kCol, sizeof(kCol));
                continue;
            }
            uDrw_V4 a = {kSrc[x], kSrc[x + 1], kSrc[x + 2], kSrc[x + 3]};
            if (ubAlpha != 255)
                a = uDrw_V4MulDiv255(a, kG);
            uDrw_V4 d;
            std::memcpy(&d, kDst + x, sizeof(d));
            const uDrw_V4 na = 256 - a;
            const uDrw_V8 kNA = reinterpret_cast<uDrw_V8>(na | (na << 16));
            const uDrw_V8 kA = reinterpret_cast<uDrw_V8>(a | (a << 16));
            const uDrw_V4 kRB =
                reinterpret_cast<uDrw_V4>(reinterpret_cast<uDrw_V8>(d & kMask) * kNA + kColRB * kA);
            const uDrw_V4 kProdAG = reinterpret_cast<uDrw_V4>(reinterpret_cast<uDrw_V8>((d >> 8) & kMask) * kNA);
            // The lower half's sum stays below 65536, so bits 8-15 hold its quotient by 256.
            const uDrw_V4 kOutG = (kProdAG + uDrw_V4Mul8(kColG, a)) & 0xFF00u;
            const uDrw_V4 kX = (kProdAG >> 16) - (d >> 24);
            const uDrw_V4 kOutA = (a + ((kX + (kX >> 8) + 1) >> 8)) << 24;
            const uDrw_V4 kMix = kOutA | ((kRB >> 8) & kMask) | kOutG;
            // Full coverage yields the colour itself, not the partial mix one step short of it.
            const uDrw_V4 kFull = reinterpret_cast<uDrw_V4>(a == 255);
            const uDrw_V4 kOut = (kFull & kCol) | (~kFull & kMix);
            std::memcpy(kDst + x, &kOut, sizeof(kOut));
        }
#endif
        for (; x < uiCount; ++x)
        {
            uB_UInt c = kSrc[x];
            if (ubAlpha != 255)
                c = uDrw_MulDiv255(c, ubAlpha);
            if (c != 0)
                kDst[x] = uDrwBlit_MixLinear(kDst[x], cCol, static_cast<uB_UByte>(c));
        }
    }
};

// A whole rectangle of a colour blit in one go, for a pair of formats with a loop over
// rectangles: glyphs are many short rows, each too short to pay for a call of its own. False
// leaves the rectangle to the rows of uDrw_ColorRow.
template <class TSrcAccess, class TDstAccess>
struct uDrw_ColorRect
{
    static bool Run(const uDrw_Bitmap*, const uDrw_Bitmap*, typename TSrcAccess::Offset,
                    typename TDstAccess::Offset, uB_UInt, uB_UInt, uDrw_ColorARGB32, uB_UByte)
    {
        return false;
    }
};
// A8 coverage through the set's rectangle loop tpm of the destination format (uDrw_WideRect).
template <class TDstAccess, auto tpm, bool tpl_bAnySet>
struct uDrw_WideColorRect
{
    static bool Run(const uDrw_Bitmap* pkSource, const uDrw_Bitmap* pkDest, uDrw_OffsetA8 kSrc,
                    typename TDstAccess::Offset kDst, uB_UInt uiWidth, uB_UInt uiHeight, uDrw_ColorARGB32 cCol,
                    uB_UByte ubAlpha)
    {
        return uDrw_WideRect<tpm, tpl_bAnySet>::Run(kDst, size_t{pkDest->GetPitch()}, kSrc,
                                                    size_t{pkSource->GetPitch()}, static_cast<uB_Int>(uiWidth),
                                                    static_cast<uB_Int>(uiHeight), cCol, ubAlpha);
    }
};
#define UDRW_COLOR_RECT(TDst, pfn, bAnySet)                                                                       \
    template <>                                                                                                 \
    struct uDrw_ColorRect<uDrw_PixelA8_Access, TDst>                                                            \
        : uDrw_WideColorRect<TDst, &uDrw_PixelRowFns::pfn, bAnySet>                                             \
    {                                                                                                           \
    }
UDRW_COLOR_RECT(uDrw_PixelARGB32_Access, pfnCoverage8, false);
UDRW_COLOR_RECT(uDrw_PixelRGB565_Access, pfnCoverage565, false);
UDRW_COLOR_RECT(uDrw_PixelRGB555_Access, pfnCoverage555, false);
UDRW_COLOR_RECT(uDrw_PixelARGB4444_Access, pfnCoverage4444, false);
// RGB32 reads its pixels as opaque: coverage 0 still sets the top byte.
UDRW_COLOR_RECT(uDrw_PixelRGB32_Access, pfnCoverageOpaque32, false);
// A8 coverage into A8: the mix of the plain row (each byte as an opaque grey mixed toward the
// colour, stored by the grey rule) with a weight per byte. The rows have no such form, so the
// reference set runs it where there is no wide one.
UDRW_COLOR_RECT(uDrw_PixelA8_Access, pfnCoverage8To8, true);
#undef UDRW_COLOR_RECT

// S* describe the source format, D* the destination format. Every method works on a rectangle
// that the caller has already clipped; nothing here checks bounds.
template <class TSrcPixel, class TSrcOffset, class TSrcAccess, class TDstPixel, class TDstOffset, class TDstAccess>
class uDrw_Blit
{
public:
    // Copies each row as uiWidth * uiBytesPerPixel bytes. A blit within one bitmap may overlap
    // itself, so it moves the bytes instead. An offset that is no pointer copies through the
    // access's CopyRow.
    static void Blit_Cpy(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, void* pvBase, uB_UInt uiWidth, uB_UInt uiHeight,
                         uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2, uB_UInt uiBytesPerPixel)
    {
        (void)pvBase;
        TSrcOffset kSrc;
        TDstOffset kDst;
        TSrcAccess::GetOffset(pkSource, static_cast<uB_Int>(uiX1), static_cast<uB_Int>(uiY1), kSrc);
        TDstAccess::GetOffset(pkDest, static_cast<uB_Int>(uiX2), static_cast<uB_Int>(uiY2), kDst);
        if constexpr (!std::is_pointer<TDstOffset>::value)
        {
            // Pixels smaller than a byte: the access copies each row, read whole before it is
            // written.
            (void)uiBytesPerPixel;
            for (uB_UInt y = 0; y < uiHeight; ++y)
            {
                TDstAccess::CopyRow(kSrc, kDst, uiWidth);
                TSrcAccess::IncY(pkSource, kSrc);
                TDstAccess::IncY(pkDest, kDst);
            }
        }
        else
            CopyBytes(pkSource, pkDest, kSrc, kDst, uiWidth, uiHeight, uiBytesPerPixel);
    }

private:
    static void CopyBytes(const uDrw_Bitmap* pkSource, const uDrw_Bitmap* pkDest, TSrcOffset kSrc, TDstOffset kDst,
                          uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiBytesPerPixel)
    {
        const uB_UByte* pubSrc = reinterpret_cast<const uB_UByte*>(kSrc);
        uB_UByte* pubDst = reinterpret_cast<uB_UByte*>(kDst);
        const size_t tRow = static_cast<size_t>(uiWidth) * uiBytesPerPixel;
        const bool bSame = pkSource->m_pkData == pkDest->m_pkData;
        // Whole rows of two bitmaps without gaps are one block.
        if (!bSame && pkSource->m_uiPitch == tRow && pkDest->m_uiPitch == tRow)
        {
            uB_Memcpy(pubDst, pubSrc, tRow * uiHeight);
            return;
        }
        for (uB_UInt y = 0; y < uiHeight; ++y)
        {
            if (bSame)
                uB_Memmove(pubDst, pubSrc, tRow);
            else
                uB_Memcpy(pubDst, pubSrc, tRow);
            pubSrc += pkSource->m_uiPitch;
            pubDst += pkDest->m_uiPitch;
        }
    }

public:
    // A source of the destination's own format: with BLIT_COLORKEY the keyed form.
    static void Blit_Int(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, void* pvBase, uB_UInt uiWidth, uB_UInt uiHeight,
                         uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2, uB_Flag ulFlags, uB_UByte ubAlpha,
                         uDrw_Color cColorKey)
    {
        if ((ulFlags & uDrw_Bitmap::BLIT_COLORKEY) != 0)
            Blit_Int<true>(pkSource, pkDest, pvBase, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, ubAlpha, cColorKey);
        else
            Blit_Int<false>(pkSource, pkDest, pvBase, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, ubAlpha, cColorKey);
    }

    // Per source pixel s: skipped when keyed (PixelToColor(s) == key); else stored unchanged at
    // global alpha 255 and drawn with BlendPixelSrcAlpha below it.
    template <bool tpl_bEnableColorKey>
    static void Blit_Int(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, void* pvBase, uB_UInt uiWidth, uB_UInt uiHeight,
                         uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2, uB_UByte ubAlpha,
                         uDrw_Color cColorKey)
    {
        if (!tpl_bEnableColorKey && ubAlpha == 255)
        {
            // Storing every pixel unchanged is a row copy.
            Blit_Cpy(pkSource, pkDest, pvBase, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, sizeof(TDstPixel));
            return;
        }
        if (!tpl_bEnableColorKey)
        {
            TSrcOffset kSrcRow;
            TDstOffset kDstRow;
            TSrcAccess::GetOffset(pkSource, static_cast<uB_Int>(uiX1), static_cast<uB_Int>(uiY1), kSrcRow);
            TDstAccess::GetOffset(pkDest, static_cast<uB_Int>(uiX2), static_cast<uB_Int>(uiY2), kDstRow);
            if (uDrw_SrcAlphaRect<TDstAccess>::Run(pkSource, pkDest, kSrcRow, kDstRow, uiWidth, uiHeight, ubAlpha))
                return;
            for (uB_UInt y = 0; y < uiHeight; ++y)
            {
                uDrw_BlendRowSrcAlpha<TDstAccess>::Run(pkSource, pkDest, kSrcRow, kDstRow, uiWidth, ubAlpha);
                TSrcAccess::IncY(pkSource, kSrcRow);
                TDstAccess::IncY(pkDest, kDstRow);
            }
        }
        else if (ubAlpha == 255)
            ForEachPixel(pkSource, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2,
                         [cColorKey](TSrcOffset kSrc, TDstOffset kDst) {
                             const TSrcPixel px = TSrcAccess::GetPixel(kSrc);
                             if (TSrcAccess::PixelToColor(px) != cColorKey)
                                 TDstAccess::PutPixel(kDst, px);
                         });
        else
            ForEachPixel(pkSource, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2,
                         [cColorKey, ubAlpha](TSrcOffset kSrc, TDstOffset kDst) {
                             const TSrcPixel px = TSrcAccess::GetPixel(kSrc);
                             if (!tpl_bEnableColorKey || TSrcAccess::PixelToColor(px) != cColorKey)
                                 TDstAccess::BlendPixelSrcAlpha(kDst, px, ubAlpha);
                         });
    }

    // A source of another format: with BLIT_COLORKEY the keyed form.
    static void Blit_RGB(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, void* pvBase, uB_UInt uiWidth, uB_UInt uiHeight,
                         uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2, uB_Flag ulFlags, uB_UByte ubAlpha,
                         uDrw_Color cColorKeySrcFormat)
    {
        if ((ulFlags & uDrw_Bitmap::BLIT_COLORKEY) != 0)
            Blit_RGB<true>(pkSource, pkDest, pvBase, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, ubAlpha,
                           cColorKeySrcFormat);
        else
            Blit_RGB<false>(pkSource, pkDest, pvBase, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, ubAlpha,
                            cColorKeySrcFormat);
    }

    // Per source pixel s: skipped when keyed; else at global alpha 255 the opaque pixel of its
    // red, green and blue, below it that colour with the source's own alpha drawn with
    // BlendPixelSrcAlpha. The source's alpha only counts below full global alpha.
    template <bool tpl_bEnableColorKey>
    static void Blit_RGB(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, void* pvBase, uB_UInt uiWidth, uB_UInt uiHeight,
                         uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2, uB_UByte ubAlpha,
                         uDrw_Color cColorKeySrcFormat)
    {
        (void)pvBase;
        const uDrw_Color cKey = cColorKeySrcFormat;
        if (ubAlpha == 255)
            ForEachPixel(pkSource, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2,
                         [cKey](TSrcOffset kSrc, TDstOffset kDst) {
                             const TSrcPixel px = TSrcAccess::GetPixel(kSrc);
                             if (!tpl_bEnableColorKey || TSrcAccess::PixelToColor(px) != cKey)
                                 TDstAccess::PutPixel(kDst, DstFromRGB(px));
                         });
        else
            ForEachPixel(pkSource, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2,
                         [cKey, ubAlpha](TSrcOffset kSrc, TDstOffset kDst) {
                             const TSrcPixel px = TSrcAccess::GetPixel(kSrc);
                             if (!tpl_bEnableColorKey || TSrcAccess::PixelToColor(px) != cKey)
                                 TDstAccess::BlendPixelSrcAlpha(
                                     kDst, TDstAccess::ColorAndAlphaToPixel(DstFromRGB(px), TSrcAccess::AlphaFromPixel(px)),
                                     ubAlpha);
                         });
    }

    // The source read as coverage c (its alpha); below full global alpha c := c (x) ubAlpha;
    // each pixel becomes uDrwBlit_MixLinear(d, cCol, c), cCol itself where c is 255.
    static void Blit_ColorInt(uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDest, void* pvBase, uB_UInt uiWidth,
                              uB_UInt uiHeight, uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2,
                              uDrw_ColorARGB32 cCol, uB_UByte ubAlpha)
    {
        (void)pvBase;
        TSrcOffset kSrcRow;
        TDstOffset kDstRow;
        TSrcAccess::GetOffset(pkAlpha, static_cast<uB_Int>(uiX1), static_cast<uB_Int>(uiY1), kSrcRow);
        TDstAccess::GetOffset(pkDest, static_cast<uB_Int>(uiX2), static_cast<uB_Int>(uiY2), kDstRow);
        if (uDrw_ColorRect<TSrcAccess, TDstAccess>::Run(pkAlpha, pkDest, kSrcRow, kDstRow, uiWidth, uiHeight, cCol,
                                                        ubAlpha))
            return;
        for (uB_UInt y = 0; y < uiHeight; ++y)
        {
            uDrw_ColorRow<TSrcAccess, TDstAccess>::Run(pkAlpha, pkDest, kSrcRow, kDstRow, uiWidth, cCol, ubAlpha);
            TSrcAccess::IncY(pkAlpha, kSrcRow);
            TDstAccess::IncY(pkDest, kDstRow);
        }
    }

    // Two colours from an A5_2 source, by the mode of each raw byte b with the expanded value
    // v = b | (b >> 5) and the global alpha g:
    //   outside (0): nothing;
    //   outer edge (4): d := MixLinear(d, cCol1, v), at g below 255 with the weight (v * g) >> 8;
    //   inside (6): cCol2, at g below 255 d := MixLinear(d, cCol2, (255 * g) >> 8);
    //   inner edge (2): MixLinear(cCol1, cCol2, v) replaces d whatever g is.
    // MixLinear is uDrwBlit_MixLinear, which yields its second colour itself at weight 255.
    static void Blit_2ColorInt(uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDest, void* pvBase, uB_UInt uiWidth,
                               uB_UInt uiHeight, uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2,
                               uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_UByte ubAlpha)
    {
        (void)pvBase;
        if (ubAlpha == 255)
        {
            const TDstPixel pxInside = TDstAccess::PixelFromColorARGB32(cCol2);
            ForEachPixel(pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2,
                         [cCol1, cCol2, pxInside](TSrcOffset kSrc, TDstOffset kDst) {
                             const uB_UByte b = TSrcAccess::GetRawPixel(kSrc);
                             const uB_UByte v = static_cast<uB_UByte>(b | (b >> 5));
                             switch (b & 6)
                             {
                             case 2:
                                 TDstAccess::PutPixel(kDst,
                                                      TDstAccess::PixelFromColorARGB32(uDrwBlit_MixLinear(cCol1, cCol2, v)));
                                 break;
                             case 4:
                                 MixToward(kDst, cCol1, v);
                                 break;
                             case 6:
                                 TDstAccess::PutPixel(kDst, pxInside);
                                 break;
                             default:
                                 break;
                             }
                         });
            return;
        }
        const uB_UByte ubInside = static_cast<uB_UByte>((255u * ubAlpha) >> 8);
        ForEachPixel(pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2,
                     [cCol1, cCol2, ubAlpha, ubInside](TSrcOffset kSrc, TDstOffset kDst) {
                         const uB_UByte b = TSrcAccess::GetRawPixel(kSrc);
                         const uB_UInt v = static_cast<uB_UInt>(b | (b >> 5));
                         switch (b & 6)
                         {
                         case 2:
                             TDstAccess::PutPixel(kDst, TDstAccess::PixelFromColorARGB32(
                                                            uDrwBlit_MixLinear(cCol1, cCol2, static_cast<uB_UByte>(v))));
                             break;
                         case 4:
                             MixToward(kDst, cCol1, static_cast<uB_UByte>((v * ubAlpha) >> 8));
                             break;
                         case 6:
                             MixToward(kDst, cCol2, ubInside);
                             break;
                         default:
                             break;
                         }
                     });
    }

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
            uDrw_FillOpaque<TDstAccess>(pkDest, kRow, iWidth, uiHeight, TDstAccess::PixelFromColorARGB32(cCol));
            return;
        }
        if (uDrw_WideFill<TDstAccess>::Blend(pkDest, kRow, iWidth, uiHeight, cCol, ubAlpha))
            return;
        for (uB_UInt y = 0; y < uiHeight; ++y)
        {
            uDrw_BlendSpanConst<TDstPixel, TDstOffset, TDstAccess>::Run(pkDest, kRow, iWidth, cCol, ubAlpha);
            TDstAccess::IncY(pkDest, kRow);
        }
    }

private:
    // The opaque destination pixel of a source pixel's red, green and blue.
    static TDstPixel DstFromRGB(TSrcPixel px)
    {
        return TDstAccess::PixelFromRGB(TSrcAccess::RedFromPixel(px), TSrcAccess::GreenFromPixel(px),
                                        TSrcAccess::BlueFromPixel(px));
    }
    // d := uDrwBlit_MixLinear(d, cCol, ubWeight), through the destination's ARGB32 form.
    static void MixToward(TDstOffset kDst, uDrw_ColorARGB32 cCol, uB_UByte ubWeight)
    {
        const uDrw_ColorARGB32 clDst = TDstAccess::ColorARGB32FromPixel(TDstAccess::GetPixel(kDst));
        TDstAccess::PutPixel(kDst, TDstAccess::PixelFromColorARGB32(uDrwBlit_MixLinear(clDst, cCol, ubWeight)));
    }
    // Walks the rectangle row by row, each row left to right, and hands op the source and
    // destination offset of every pixel.
    template <class TOp>
    static void ForEachPixel(const uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth, uB_UInt uiHeight,
                             uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2, TOp op)
    {
        TSrcOffset kSrcRow;
        TDstOffset kDstRow;
        TSrcAccess::GetOffset(pkSource, static_cast<uB_Int>(uiX1), static_cast<uB_Int>(uiY1), kSrcRow);
        TDstAccess::GetOffset(pkDest, static_cast<uB_Int>(uiX2), static_cast<uB_Int>(uiY2), kDstRow);
        for (uB_UInt y = 0; y < uiHeight; ++y)
        {
            TSrcOffset kSrc = kSrcRow;
            TDstOffset kDst = kDstRow;
            for (uB_UInt x = 0; x < uiWidth; ++x)
            {
                op(kSrc, kDst);
                TSrcAccess::IncX(pkSource, kSrc);
                TDstAccess::IncX(pkDest, kDst);
            }
            TSrcAccess::IncY(pkSource, kSrcRow);
            TDstAccess::IncY(pkDest, kDstRow);
        }
    }
};

// Clips a plain blit to the source and, unless BLIT_NOCLIP, to the destination's clip
// rectangle (uDrw_Bitmap::ClipBlit); false when nothing is left to draw.
inline bool uDrw_ClipBlit(const uDrw_Bitmap* pkDest, const uDrw_Bitmap* pkSource, uB_UInt& uiWidth, uB_UInt& uiHeight,
                          uB_UInt& uiSrcX, uB_UInt& uiSrcY, uB_Int& iDstX, uB_Int& iDstY, uB_Flag ulFlags)
{
    if (pkSource == nullptr || pkSource->m_pkData == nullptr || pkDest->m_pkData == nullptr)
        return false;
    return pkDest->ClipBlit(pkSource, nullptr, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags);
}

// The entries of a destination format's dispatch table for the plain blits of one source
// format: each clips, then picks the loop once for the whole call.
template <class TSrcAccess, class TDstAccess>
struct uDrw_BlitEntry
{
    typedef uDrw_Blit<typename TSrcAccess::Pixel, typename TSrcAccess::Offset, TSrcAccess, typename TDstAccess::Pixel,
                      typename TDstAccess::Offset, TDstAccess>
        Blit;

    // A source of the destination's own format: without flags (BLIT_NOCLIP aside) at global
    // alpha 255 the rows are copied as they are, alpha included. The key is a native colour:
    // what ColorToPixel keeps of it (the low 16 bits of a 16-bit format) meets the pixels.
    static void BlitOwnFormat(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight,
                              uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                              uB_UByte ubAlpha, uDrw_Color cColorKey)
    {
        cColorKey = static_cast<uDrw_Color>(TSrcAccess::ColorToPixel(cColorKey));
        if (!uDrw_ClipBlit(pkDest, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags))
            return;
        if ((ulFlags & ~static_cast<uB_Flag>(uDrw_Bitmap::BLIT_NOCLIP)) == 0 && ubAlpha == 255)
            Blit::Blit_Cpy(pkSource, pkDest, nullptr, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                           sizeof(typename TDstAccess::Pixel));
        else
            // An own-format source meets the key as ColorToPixel makes it: an 8-bit format
            // compares the low byte; a 32-bit one the whole word, which its colour never
            // matches when the key has a top byte.
            Blit::Blit_Int(pkSource, pkDest, nullptr, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha,
                           static_cast<uDrw_Color>(TSrcAccess::ColorToPixel(cColorKey)));
    }
    static void BlitOtherFormat(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight,
                                uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                                uB_UByte ubAlpha, uDrw_Color cColorKey)
    {
        if (uDrw_ClipBlit(pkDest, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags))
            Blit::Blit_RGB(pkSource, pkDest, nullptr, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha,
                           cColorKey);
    }
    // An A5_2 source keyed by its own transparency: with BLIT_COLORKEY the pixels that decode
    // to 0 are skipped, whatever key the caller gave.
    static void BlitKeyedByZero(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight,
                                uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                                uB_UByte ubAlpha, uDrw_Color)
    {
        BlitOtherFormat(pkDest, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha, 0);
    }
    static void BlitColor(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                          uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol,
                          uB_Flag ulFlags, uB_UByte ubAlpha)
    {
        if (uDrw_ClipBlit(pkDest, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags))
            Blit::Blit_ColorInt(pkAlpha, pkDest, nullptr, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, cCol,
                                ubAlpha);
    }
    // Only for an A5_2 source access: the loop reads the raw bytes.
    static void Blit2Color(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                           uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol1,
                           uDrw_ColorARGB32 cCol2, uB_Flag ulFlags, uB_UByte ubAlpha)
    {
        if (uDrw_ClipBlit(pkDest, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags))
            Blit::Blit_2ColorInt(pkAlpha, pkDest, nullptr, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, cCol1,
                                 cCol2, ubAlpha);
    }
};

// The entries every format with pixels of its own has alike: one colour through the coverage of
// ARGB32, A8 and A5_2 images, and two colours through A5_2 codes (any other format's bytes are no
// such codes, and would be read past their buffer).
template <class TDstAccess>
constexpr void uDrw_SetColorBlits(uDrw_DrawDispatch& rkTable)
{
    rkTable.apfnBlitColor[uDrw::BM_ARGB32] = &uDrw_BlitEntry<uDrw_PixelARGB32_Access, TDstAccess>::BlitColor;
    rkTable.apfnBlitColor[uDrw::BM_ALPHA8] = &uDrw_BlitEntry<uDrw_PixelA8_Access, TDstAccess>::BlitColor;
    rkTable.apfnBlitColor[uDrw::BM_ALPHA5_2] = &uDrw_BlitEntry<uDrw_PixelA5_2_Access, TDstAccess>::BlitColor;
    rkTable.apfnBlit2Color[uDrw::BM_ALPHA5_2] = &uDrw_BlitEntry<uDrw_PixelA5_2_Access, TDstAccess>::Blit2Color;
}

#endif
