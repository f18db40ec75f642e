// uDrw_AlphaBlit: the alpha-mask blit loops, written once over source, mask and destination pixel accesses.
#ifndef UDRW_ALPHABLIT_H
#define UDRW_ALPHABLIT_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_PixelARGB4444_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_PixelRGB555_Access.h"
#include "uDrw_PixelRGB565_Access.h"
#include "uDrw_PixelRows.h"
#include "uDrw_SpanOps.h"
#include "uDrw_VectorARGB32.h"

#include <cstring>

// One row of the alpha-mask blend: every destination pixel d becomes
// BlendPixel(d, opaque source colour, a) with a the mask value, a (x) ubAlpha below full
// global alpha. A format may specialise it with a faster form that stores the same pixels.
// The rows only run where the rectangle found no wide loop (uDrw_AlphaBlitRect).
template <class TSrcAccess, class TAlphaAccess, class TDstAccess>
struct uDrw_AlphaBlitRowInt
{
    static void Run(const uDrw_Bitmap* pkSource, const uDrw_Bitmap* pkAlpha, const uDrw_Bitmap* pkDest,
                    typename TSrcAccess::Offset kSrc, typename TAlphaAccess::Offset kMask,
                    typename TDstAccess::Offset kDst, uB_UInt uiCount, uB_UByte ubAlpha)
    {
        for (uB_UInt x = 0; x < uiCount; ++x)
        {
            uB_UInt a = TAlphaAccess::AlphaFromPixel(TAlphaAccess::GetPixel(kMask));
            if (ubAlpha != 255)
                a = uDrw_MulDiv255(a, ubAlpha);
            const typename TSrcAccess::Pixel px = TSrcAccess::GetPixel(kSrc);
            TDstAccess::BlendPixel(kDst,
                                   TDstAccess::PixelFromRGB(TSrcAccess::RedFromPixel(px), TSrcAccess::GreenFromPixel(px),
                                                            TSrcAccess::BlueFromPixel(px)),
                                   static_cast<uB_UByte>(a));
            TSrcAccess::IncX(pkSource, kSrc);
            TAlphaAccess::IncX(pkAlpha, kMask);
            TDstAccess::IncX(pkDest, kDst);
        }
    }
};

// ARGB32 source, mask and destination (an image blended by its own or another image's alpha)
// without a wide set, four pixels at a time: the mix of uDrw_PixelARGB32_Access::MixLinear,
//   colour c1 + floor((c2 - c1) * (a >> 1) / 128), alpha a + (255 - a) (x) A1.
template <>
struct uDrw_AlphaBlitRowInt<uDrw_PixelARGB32_Access, uDrw_PixelARGB32_Access, uDrw_PixelARGB32_Access>
{
    static void Run(const uDrw_Bitmap*, const uDrw_Bitmap*, const uDrw_Bitmap*, uDrw_OffsetARGB32 kSrc,
                    uDrw_OffsetARGB32 kMask, uDrw_OffsetARGB32 kDst, uB_UInt uiCount, uB_UByte ubAlpha)
    {
        uB_UInt x = 0;
#if defined(UDRW_HAS_VECTOR4)
        const uDrw_V4 kG = uDrw_V4Splat(ubAlpha);
        for (; x + 4 <= uiCount; x += 4)
        {
            uDrw_V4 s, m, d;
            std::memcpy(&s, kSrc + x, sizeof(s));
            std::memcpy(&m, kMask + x, sizeof(m));
            std::memcpy(&d, kDst + x, sizeof(d));
            uDrw_V4 a = m >> 24;
            if (ubAlpha != 255)
                a = uDrw_V4MulDiv255(a, kG);
            const uDrw_V4 kA = a + uDrw_V4MulDiv255(255 - a, d >> 24);
            const uDrw_V4 kOut = (kA << 24) | uDrw_V4MixColor7(d, s, a >> 1);
            std::memcpy(kDst + x, &kOut, sizeof(kOut));
        }
#endif
        for (; x < uiCount; ++x)
        {
            uB_UInt a = kMask[x] >> 24;
            if (ubAlpha != 255)
                a = uDrw_MulDiv255(a, ubAlpha);
            uDrw_PixelARGB32_Access::BlendPixel(kDst + x, kSrc[x], static_cast<uB_UByte>(a));
        }
    }
};

// The colour of a source pixel that Blit_RGB mixes in at full global alpha: the opaque colour of
// its widened channels. A pair of formats may take the source access's own reading instead.
template <class TSrcAccess, class TDstAccess>
struct uDrw_AlphaSourceColor
{
    static uDrw_ColorARGB32 Of(typename TSrcAccess::Pixel px)
    {
        return 0xFF000000u | (static_cast<uB_UInt>(TSrcAccess::RedFromPixel(px)) << 16) |
               (static_cast<uB_UInt>(TSrcAccess::GreenFromPixel(px)) << 8) | TSrcAccess::BlueFromPixel(px);
    }
};

// A whole rectangle of an alpha-mask blit in one call of the wide set's loop for it: small
// images are rows too short to pay for a call each, and rows that follow each other without a gap
// are walked as one. Run answers false (no wide set, or no such loop for the formats) and leaves
// the rectangle to the rows. tpl_bRGB names the loop: Blit_RGB at full global alpha, or Blit_Int.
template <class TSrcAccess, class TAlphaAccess, class TDstAccess, bool tpl_bRGB>
struct uDrw_AlphaBlitRect
{
    static bool Run(const uDrw_Bitmap*, const uDrw_Bitmap*, uDrw_Bitmap*, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_UInt,
                    uB_UInt, uB_UByte)
    {
        return false;
    }
};

// The rectangle through the set's loop tpm, which takes (destination, pitch, source, pitch,
// mask, pitch, width, height) and, when tpl_bGlobal, the global alpha (uDrw_WideRect).
template <class TSrcAccess, class TAlphaAccess, class TDstAccess, auto tpm, bool tpl_bGlobal,
          bool tpl_bAnySet = false>
struct uDrw_WideAlphaBlitRect
{
    static bool Run(const uDrw_Bitmap* pkSource, const uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                    uB_UInt uiHeight, uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2, uB_UByte ubAlpha)
    {
        typename TSrcAccess::Offset kSrc;
        typename TAlphaAccess::Offset kMask;
        typename TDstAccess::Offset kDst;
        TSrcAccess::GetOffset(pkSource, static_cast<uB_Int>(uiX1), static_cast<uB_Int>(uiY1), kSrc);
        TAlphaAccess::GetOffset(pkAlpha, static_cast<uB_Int>(uiX1), static_cast<uB_Int>(uiY1), kMask);
        TDstAccess::GetOffset(pkDest, static_cast<uB_Int>(uiX2), static_cast<uB_Int>(uiY2), kDst);
        const size_t tDst = pkDest->GetPitch(), tSrc = pkSource->GetPitch(), tMask = pkAlpha->GetPitch();
        const uB_Int iWidth = static_cast<uB_Int>(uiWidth), iHeight = static_cast<uB_Int>(uiHeight);
        if constexpr (tpl_bGlobal)
            return uDrw_WideRect<tpm, tpl_bAnySet>::Run(kDst, tDst, kSrc, tSrc, kMask, tMask, iWidth, iHeight, ubAlpha);
        else
            return uDrw_WideRect<tpm, tpl_bAnySet>::Run(kDst, tDst, kSrc, tSrc, kMask, tMask, iWidth, iHeight);
    }
};
#define UDRW_ALPHABLIT_RECT(TSrc, TAlpha, TDst, bRGB, pfn, bGlobal, bAnySet)                                      \
    template <>                                                                                                 \
    struct uDrw_AlphaBlitRect<TSrc, TAlpha, TDst, bRGB>                                                         \
        : uDrw_WideAlphaBlitRect<TSrc, TAlpha, TDst, &uDrw_PixelRowFns::pfn, bGlobal, bAnySet>                  \
    {                                                                                                           \
    }
// Source-over of an ARGB32 image by its own (or an ARGB32 mask's) alpha into RGB565, and of an
// RGB32 (or ARGB32) image through an A8 mask into RGB565 and RGB555: every icon and control image
// of a 16-bit screen.
UDRW_ALPHABLIT_RECT(uDrw_PixelARGB32_Access, uDrw_PixelARGB32_Access, uDrw_PixelRGB565_Access, true, pfnMaskRGB565,
                    false, false);
UDRW_ALPHABLIT_RECT(uDrw_PixelRGB32_Access, uDrw_PixelA8_Access, uDrw_PixelRGB565_Access, true, pfnMaskA8RGB565, false,
                    false);
UDRW_ALPHABLIT_RECT(uDrw_PixelRGB32_Access, uDrw_PixelA8_Access, uDrw_PixelRGB555_Access, true, pfnMaskA8RGB555, false,
                    false);
// An ARGB32 image by its own or an ARGB32 mask's alpha into ARGB32, RGB32 (an ARGB32 or RGB32
// image; the colour of the ARGB32 mix, top byte 0) and ARGB4444.
UDRW_ALPHABLIT_RECT(uDrw_PixelARGB32_Access, uDrw_PixelARGB32_Access, uDrw_PixelARGB32_Access, false, pfnMaskBlend32,
                    true, false);
UDRW_ALPHABLIT_RECT(uDrw_PixelRGB32_Access, uDrw_PixelARGB32_Access, uDrw_PixelRGB32_Access, false, pfnMaskBlendRGB32,
                    true, false);
UDRW_ALPHABLIT_RECT(uDrw_PixelARGB32_Access, uDrw_PixelARGB32_Access, uDrw_PixelARGB4444_Access, false,
                    pfnMaskBlend4444, true, false);
// A8 source, mask and destination: d + floor((s - d) * a / 256) per byte. The rows have no plain
// form of this mix, so the reference set runs it where there is no wide one.
UDRW_ALPHABLIT_RECT(uDrw_PixelA8_Access, uDrw_PixelA8_Access, uDrw_PixelA8_Access, false, pfnMaskBlend8, true, true);
#undef UDRW_ALPHABLIT_RECT

// Source and mask are read at the same coordinates (uiX1, uiY1 on), the destination from
// (uiX2, uiY2) on. The mask value is the mask access's alpha of its pixel. Every method works
// on a rectangle that the caller has already clipped to source, mask and destination.
template <class TSrcPixel, class TSrcOffset, class TSrcAccess, class TAlphaPixel, class TAlphaOffset,
          class TAlphaAccess, class TDstPixel, class TDstOffset, class TDstAccess>
class uDrw_AlphaBlit
{
public:
    static void Blit_Int(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                         uB_UInt uiHeight, uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2, uB_Flag ulFlags,
                         uB_UByte ubAlpha)
    {
        (void)ulFlags;
        Blit_Int(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, ubAlpha);
    }

    // Per pixel a = the mask value, a (x) ubAlpha below full global alpha (rounded product);
    // d := BlendPixel(d, source colour, a), also for a = 0. BlendPixel uses only the colour
    // channels of the source.
    static void Blit_Int(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                         uB_UInt uiHeight, uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2, uB_UByte ubAlpha)
    {
        if (uDrw_AlphaBlitRect<TSrcAccess, TAlphaAccess, TDstAccess, false>::Run(pkSource, pkAlpha, pkDest, uiWidth,
                                                                              uiHeight, uiX1, uiY1, uiX2, uiY2, ubAlpha))
            return;
        TSrcOffset kSrcRow;
        TAlphaOffset kMaskRow;
        TDstOffset kDstRow;
        TSrcAccess::GetOffset(pkSource, static_cast<uB_Int>(uiX1), static_cast<uB_Int>(uiY1), kSrcRow);
        TAlphaAccess::GetOffset(pkAlpha, static_cast<uB_Int>(uiX1), static_cast<uB_Int>(uiY1), kMaskRow);
        TDstAccess::GetOffset(pkDest, static_cast<uB_Int>(uiX2), static_cast<uB_Int>(uiY2), kDstRow);
        for (uB_UInt y = 0; y < uiHeight; ++y)
        {
            uDrw_AlphaBlitRowInt<TSrcAccess, TAlphaAccess, TDstAccess>::Run(pkSource, pkAlpha, pkDest, kSrcRow,
                                                                            kMaskRow, kDstRow, uiWidth, ubAlpha);
            TSrcAccess::IncY(pkSource, kSrcRow);
            TAlphaAccess::IncY(pkAlpha, kMaskRow);
            TDstAccess::IncY(pkDest, kDstRow);
        }
    }

    // Per pixel a = the mask value. At global alpha 255: a = 0 leaves the pixel, otherwise
    // d := uDrwBlit_MixLinear(d, source colour, a) (the source colour itself at 255). Below it:
    // a := (a * ubAlpha) >> 8 (truncated), a = 0 leaves the pixel, otherwise BlendPixel.
    static void Blit_RGB(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                         uB_UInt uiHeight, uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2, uB_Flag ulFlags,
                         uB_UByte ubAlpha)
    {
        (void)ulFlags;
        if (ubAlpha != 255)
            ForEachPixel(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2,
                         [ubAlpha](TSrcOffset kSrc, TAlphaOffset kMask, TDstOffset kDst) {
                             const uB_UByte a = static_cast<uB_UByte>((static_cast<uB_UInt>(MaskValue(kMask)) * ubAlpha) >> 8);
                             if (a != 0)
                                 TDstAccess::BlendPixel(kDst, DstFromRGB(TSrcAccess::GetPixel(kSrc)), a);
                         });
        else if (!uDrw_AlphaBlitRect<TSrcAccess, TAlphaAccess, TDstAccess, true>::Run(
                     pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2, ubAlpha))
            ForEachPixel(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2,
                         [](TSrcOffset kSrc, TAlphaOffset kMask, TDstOffset kDst) {
                             const uB_UByte a = MaskValue(kMask);
                             if (a == 0)
                                 return;
                             const uDrw_ColorARGB32 clSrc = SrcColorARGB32(TSrcAccess::GetPixel(kSrc));
                             const uDrw_ColorARGB32 clDst = TDstAccess::ColorARGB32FromPixel(TDstAccess::GetPixel(kDst));
                             TDstAccess::PutPixel(kDst, TDstAccess::PixelFromColorARGB32(uDrwBlit_MixLinear(clDst, clSrc, a)));
                         });
    }

    // Per pixel a = the mask value, (a * ubAlpha) >> 8 below full global alpha; a = 0 leaves the
    // pixel, otherwise it becomes the source colour with alpha a: copied, not blended.
    static void Blit_RGB_Cpy_Alpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                                   uB_UInt uiHeight, uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2,
                                   uB_Flag ulFlags, uB_UByte ubAlpha)
    {
        (void)ulFlags;
        const uB_UInt uiScale = ubAlpha == 255 ? 256u : ubAlpha;
        ForEachPixel(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiX1, uiY1, uiX2, uiY2,
                     [uiScale](TSrcOffset kSrc, TAlphaOffset kMask, TDstOffset kDst) {
                         // (a * 256) >> 8 is a itself: full global alpha keeps the mask value.
                         const uB_UByte a = static_cast<uB_UByte>((static_cast<uB_UInt>(MaskValue(kMask)) * uiScale) >> 8);
                         if (a != 0)
                             TDstAccess::PutPixel(kDst,
                                                  TDstAccess::ColorAndAlphaToPixel(DstFromRGB(TSrcAccess::GetPixel(kSrc)), a));
                     });
    }

private:
    static uB_UByte MaskValue(TAlphaOffset kMask) { return TAlphaAccess::AlphaFromPixel(TAlphaAccess::GetPixel(kMask)); }
    // The opaque destination pixel of a source pixel's red, green and blue.
    static TDstPixel DstFromRGB(TSrcPixel px)
    {
        return TDstAccess::PixelFromRGB(TSrcAccess::RedFromPixel(px), TSrcAccess::GreenFromPixel(px),
                                        TSrcAccess::BlueFromPixel(px));
    }
    static uDrw_ColorARGB32 SrcColorARGB32(TSrcPixel px) { return uDrw_AlphaSourceColor<TSrcAccess, TDstAccess>::Of(px); }
    template <class TOp>
    static void ForEachPixel(const uDrw_Bitmap* pkSource, const uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDest,
                             uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2,
                             TOp op)
    {
        TSrcOffset kSrcRow;
        TAlphaOffset kMaskRow;
        TDstOffset kDstRow;
        TSrcAccess::GetOffset(pkSource, static_cast<uB_Int>(uiX1), static_cast<uB_Int>(uiY1), kSrcRow);
        TAlphaAccess::GetOffset(pkAlpha, static_cast<uB_Int>(uiX1), static_cast<uB_Int>(uiY1), kMaskRow);
        TDstAccess::GetOffset(pkDest, static_cast<uB_Int>(uiX2), static_cast<uB_Int>(uiY2), kDstRow);
        for (uB_UInt y = 0; y < uiHeight; ++y)
        {
            TSrcOffset kSrc = kSrcRow;
            TAlphaOffset kMask = kMaskRow;
            TDstOffset kDst = kDstRow;
            for (uB_UInt x = 0; x < uiWidth; ++x)
            {
                op(kSrc, kMask, kDst);
                TSrcAccess::IncX(pkSource, kSrc);
                TAlphaAccess::IncX(pkAlpha, kMask);
                TDstAccess::IncX(pkDest, kDst);
            }
            TSrcAccess::IncY(pkSource, kSrcRow);
            TAlphaAccess::IncY(pkAlpha, kMaskRow);
            TDstAccess::IncY(pkDest, kDstRow);
        }
    }
};

// Which loop of uDrw_AlphaBlit an entry runs.
enum uDrw_AlphaBlitMethod
{
    uDrw_ABM_INT,
    uDrw_ABM_RGB,
    // Blit_RGB_Cpy_Alpha with BLIT_COPY_ONLY_ALPHA, Blit_Int without.
    uDrw_ABM_INT_OR_CPY_ALPHA
};

// The entries of a destination format's dispatch table for the alpha-mask blit of one source
// and mask format. Without a mask bitmap the source is its own mask. The rectangle is clipped
// to the source and the mask in every case, so neither is read past when the two differ in
// size; then, unless BLIT_NOCLIP, to the destination's clip rectangle.
template <class TSrcAccess, class TAlphaAccess, class TDstAccess, uDrw_AlphaBlitMethod teMethod>
struct uDrw_AlphaBlitEntry
{
    typedef uDrw_AlphaBlit<typename TSrcAccess::Pixel, typename TSrcAccess::Offset, TSrcAccess,
                           typename TAlphaAccess::Pixel, typename TAlphaAccess::Offset, TAlphaAccess,
                           typename TDstAccess::Pixel, typename TDstAccess::Offset, TDstAccess>
        AlphaBlit;

    static void BlitAlpha(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth,
                          uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                          uB_UByte ubAlpha)
    {
        if (pkAlpha == nullptr)
            pkAlpha = pkSource;
        if (pkSource == nullptr || pkSource->m_pkData == nullptr || pkAlpha->m_pkData == nullptr ||
            pkDest->m_pkData == nullptr)
            return;
        if (!pkDest->ClipBlit(pkSource, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags))
            return;
        switch (teMethod)
        {
        case uDrw_ABM_INT:
            AlphaBlit::Blit_Int(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags,
                                ubAlpha);
            break;
        case uDrw_ABM_RGB:
            AlphaBlit::Blit_RGB(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags,
                                ubAlpha);
            break;
        case uDrw_ABM_INT_OR_CPY_ALPHA:
            if ((ulFlags & uDrw_Bitmap::BLIT_COPY_ONLY_ALPHA) != 0)
                AlphaBlit::Blit_RGB_Cpy_Alpha(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX,
                                              iDstY, ulFlags, ubAlpha);
            else
                AlphaBlit::Blit_Int(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                    ulFlags, ubAlpha);
            break;
        }
    }
};

#endif
