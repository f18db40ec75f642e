// uDrw_PixelRows: the wide loops of the hot paths of every surface format, chosen once for the CPU, beside their scalar reference.
#ifndef UDRW_PIXELROWS_H
#define UDRW_PIXELROWS_H

#include "uB_Types.h"

#include <atomic>
#include <cstddef>

// One set of loops. Each works on iHeight rows of iWidth pixels; pitches are in bytes and the
// rows need no alignment. Every set stores exactly the pixels of the reference set, whose loops
// are the per-pixel mixes of the pixel accesses.
struct uDrw_PixelRowFns
{
    // Every pixel := uiColor.
    void (*pfnFill32)(uB_UInt* puiDst, size_t tDstPitch, uB_Int iWidth, uB_Int iHeight, uB_UInt uiColor);
    // Every pixel d := uDrwBlit_MixLinearPartial(d, uiColor, ubAlpha), ubAlpha below 255.
    void (*pfnBlendConst32)(uB_UInt* puiDst, size_t tDstPitch, uB_Int iWidth, uB_Int iHeight, uB_UInt uiColor,
                            uB_UByte ubAlpha);
    // A8: each byte read as its opaque grey, mixed as pfnBlendConst32 mixes, stored by the grey rule.
    void (*pfnBlendConst8)(uB_UByte* pubDst, size_t tDstPitch, uB_Int iWidth, uB_Int iHeight, uB_UInt uiColor,
                           uB_UByte ubAlpha);
    // d := MixLinear(d, s, a) of the ARGB32 access with a = the mask pixel's alpha, a (x) ubAlpha
    // below 255 (the mask may be the source itself).
    void (*pfnMaskBlend32)(uB_UInt* puiDst, size_t tDstPitch, const uB_UInt* puiSrc, size_t tSrcPitch,
                           const uB_UInt* puiMask, size_t tMaskPitch, uB_Int iWidth, uB_Int iHeight, uB_UByte ubAlpha);
    // d := MixLinearSrcAlpha(d, s, ubAlpha) of the ARGB32 access.
    void (*pfnSrcAlpha32)(uB_UInt* puiDst, size_t tDstPitch, const uB_UInt* puiSrc, size_t tSrcPitch, uB_Int iWidth,
                          uB_Int iHeight, uB_UByte ubAlpha);
    // d := MixLinearSrcAlpha(d, uiColor, ubAlpha) of the ARGB32 access: one colour, its own alpha
    // counting, over every pixel (the translucent spans of shapes).
    void (*pfnSrcAlphaConst32)(uB_UInt* puiDst, size_t tDstPitch, uB_Int iWidth, uB_Int iHeight, uB_UInt uiColor,
                               uB_UByte ubAlpha);
    // A8 coverage c, c (x) ubAlpha below 255: d := uDrwBlit_MixLinear(d, uiColor, c).
    void (*pfnCoverage8)(uB_UInt* puiDst, size_t tDstPitch, const uB_UByte* pubCov, size_t tCovPitch, uB_Int iWidth,
                         uB_Int iHeight, uB_UInt uiColor, uB_UByte ubAlpha);
    // The horizontal bilinear pass of one source row: per i the pixels at piCol[i] and the one
    // right of it mixed by the 7-bit weight pubFrac[i] >> 1, red/blue into puiRB[i] and
    // alpha/green into puiAG[i] (8-bit lanes of 0x00FF00FF).
    void (*pfnBilinearH)(const uB_UInt* puiRow, const uB_Int* piCol, const uB_UByte* pubFrac, uB_Int iCount,
                         uB_UInt* puiRB, uB_UInt* puiAG);
    // The vertical pass: two such rows mixed by ubFracY >> 1 into pixels.
    void (*pfnBilinearV)(const uB_UInt* puiRBTop, const uB_UInt* puiAGTop, const uB_UInt* puiRBBottom,
                         const uB_UInt* puiAGBottom, uB_Int iCount, uB_UByte ubFracY, uB_UInt* puiOut);
    // Filtered samples of a rotated blit: per i the 2x2 block at column v + i * av and row
    // u + i * au (16.16, steps wrapping as 32-bit words), each clamped to apClamp[0..1] and
    // apClamp[2..3] first, mixed as MixBilinear by the fractions' upper 7 bits. puiSrc is the
    // bitmap's first pixel, tSrcPitch its pitch (a multiple of 4).
    void (*pfnRotBilinear)(const uB_UInt* puiSrc, size_t tSrcPitch, uB_Int v, uB_Int u, uB_Int av, uB_Int au,
                           const uB_Int* piClamp, uB_Int iCount, uB_UInt* puiOut);
    // The same from 16-bit images, per i the block mixed as the format's MixBilinear: RGB565 by
    // even weights on channels widened by repeating their top bits, RGB555 by the 8-bit
    // fractions on channels times 8; packed by truncation. tSrcPitch is a multiple of 2.
    void (*pfnRotBilinear565)(const uB_UShort* pusSrc, size_t tSrcPitch, uB_Int v, uB_Int u, uB_Int av, uB_Int au,
                              const uB_Int* piClamp, uB_Int iCount, uB_UShort* pusOut);
    void (*pfnRotBilinear555)(const uB_UShort* pusSrc, size_t tSrcPitch, uB_Int v, uB_Int u, uB_Int av, uB_Int au,
                              const uB_Int* piClamp, uB_Int iCount, uB_UShort* pusOut);
    // True when any pixel has an alpha below 255.
    bool (*pfnAnyTranslucent)(const uB_UInt* puiSrc, size_t tSrcPitch, uB_Int iWidth, uB_Int iHeight);
    // The 16-bit formats (RGB565, RGB555): every pixel := usPixel; rows need only 2-byte alignment.
    void (*pfnFill16)(uB_UShort* pusDst, size_t tDstPitch, uB_Int iWidth, uB_Int iHeight, uB_UShort usPixel);
    // Each pixel read as its access's ColorARGB32FromPixel, mixed as pfnBlendConst32 mixes and
    // stored by its PixelFromColorARGB32; one loop per format's unpacking and packing.
    void (*pfnBlendConst565)(uB_UShort* pusDst, size_t tDstPitch, uB_Int iWidth, uB_Int iHeight, uB_UInt uiColor,
                             uB_UByte ubAlpha);
    void (*pfnBlendConst555)(uB_UShort* pusDst, size_t tDstPitch, uB_Int iWidth, uB_Int iHeight, uB_UInt uiColor,
                             uB_UByte ubAlpha);
    // A8 coverage c, c (x) ubAlpha below 255: d := PixelFromColorARGB32(uDrwBlit_MixLinear(
    // ColorARGB32FromPixel(d), uiColor, c)) of the format, every pixel written.
    void (*pfnCoverage565)(uB_UShort* pusDst, size_t tDstPitch, const uB_UByte* pubCov, size_t tCovPitch,
                           uB_Int iWidth, uB_Int iHeight, uB_UInt uiColor, uB_UByte ubAlpha);
    void (*pfnCoverage555)(uB_UShort* pusDst, size_t tDstPitch, const uB_UByte* pubCov, size_t tCovPitch,
                           uB_Int iWidth, uB_Int iHeight, uB_UInt uiColor, uB_UByte ubAlpha);
    // pfnBlendConst32 and pfnCoverage8 reading every destination pixel as opaque (RGB32, whose top
    // byte is no alpha): the mixed pixels get top byte 255, and coverage 0 writes it too.
    void (*pfnBlendConstOpaque32)(uB_UInt* puiDst, size_t tDstPitch, uB_Int iWidth, uB_Int iHeight, uB_UInt uiColor,
                                  uB_UByte ubAlpha);
    void (*pfnCoverageOpaque32)(uB_UInt* puiDst, size_t tDstPitch, const uB_UByte* pubCov, size_t tCovPitch,
                                uB_Int iWidth, uB_Int iHeight, uB_UInt uiColor, uB_UByte ubAlpha);
    // pfnMaskBlend32 with the mix of the RGB32 access: the same colour, top byte 0.
    void (*pfnMaskBlendRGB32)(uB_UInt* puiDst, size_t tDstPitch, const uB_UInt* puiSrc, size_t tSrcPitch,
                              const uB_UInt* puiMask, size_t tMaskPitch, uB_Int iWidth, uB_Int iHeight,
                              uB_UByte ubAlpha);
    // A8 coverage c into A8, c (x) ubAlpha below 255: each byte read as its opaque grey, mixed
    // toward uiColor by uDrwBlit_MixLinear, stored by the grey rule.
    void (*pfnCoverage8To8)(uB_UByte* pubDst, size_t tDstPitch, const uB_UByte* pubCov, size_t tCovPitch,
                            uB_Int iWidth, uB_Int iHeight, uB_UInt uiColor, uB_UByte ubAlpha);
    // A8 source s through an A8 mask m into A8: d := d + floor((s - d) * a / 256), a = m, or
    // m (x) ubAlpha below 255 (the mask may be the source itself).
    void (*pfnMaskBlend8)(uB_UByte* pubDst, size_t tDstPitch, const uB_UByte* pubSrc, size_t tSrcPitch,
                          const uB_UByte* pubMask, size_t tMaskPitch, uB_Int iWidth, uB_Int iHeight, uB_UByte ubAlpha);
    // The byte passes of the A8 bilinear filter: per i the byte at piCol[i] and the one right of
    // it mixed by pubFrac[i] / 256 into puiOut[i]; then two such rows mixed by ubFracY / 256.
    void (*pfnBilinearH8)(const uB_UByte* pubRow, const uB_Int* piCol, const uB_UByte* pubFrac, uB_Int iCount,
                          uB_UInt* puiOut);
    void (*pfnBilinearV8)(const uB_UInt* puiTop, const uB_UInt* puiBottom, uB_Int iCount, uB_UByte ubFracY,
                          uB_UByte* pubOut);
    // The passes of the bilinear filter of the 16-bit formats (MixBilinear of RGB565 and RGB555):
    // the channels as the access reads them at 8 bits, mixed by its weight of a fraction over
    // 256 (RGB565 the even one), the pixel packed only at the end. Per i the pixel at piCol[i]
    // and the one right of it mixed by pubFrac[i], red/blue into puiRB[i] (lanes of 0x00FF00FF)
    // and green into puiG[i]; then two such rows mixed by ubFracY into pixels.
    void (*pfnBilinearH565)(const uB_UShort* pusRow, const uB_Int* piCol, const uB_UByte* pubFrac, uB_Int iCount,
                            uB_UInt* puiRB, uB_UInt* puiG);
    void (*pfnBilinearV565)(const uB_UInt* puiRBTop, const uB_UInt* puiGTop, const uB_UInt* puiRBBottom,
                            const uB_UInt* puiGBottom, uB_Int iCount, uB_UByte ubFracY, uB_UShort* pusOut);
    void (*pfnBilinearH555)(const uB_UShort* pusRow, const uB_Int* piCol, const uB_UByte* pubFrac, uB_Int iCount,
                            uB_UInt* puiRB, uB_UInt* puiG);
    void (*pfnBilinearV555)(const uB_UInt* puiRBTop, const uB_UInt* puiGTop, const uB_UInt* puiRBBottom,
                            const uB_UInt* puiGBottom, uB_Int iCount, uB_UByte ubFracY, uB_UShort* pusOut);
    // The 16-bit formats' own mix toward one pixel: every pixel d := the access's MixLinear(d,
    // uiPixel, ubAlpha) (RGB565 on channels widened by repeating their top bits, by the even
    // weight; RGB555 on channels read as c x 8, by the weight itself). The translucent spans of
    // lines and polygons.
    void (*pfnMixConst565)(uB_UShort* pusDst, size_t tDstPitch, uB_Int iWidth, uB_Int iHeight, uB_UInt uiPixel,
                           uB_UByte ubAlpha);
    void (*pfnMixConst555)(uB_UShort* pusDst, size_t tDstPitch, uB_Int iWidth, uB_Int iHeight, uB_UInt uiPixel,
                           uB_UByte ubAlpha);
    const char* pszName;
    // ARGB4444 (filled in after the rest; its fill is pfnFill16). True when any pixel's alpha
    // nibble is below 0xF.
    bool (*pfnAnyTranslucent4444)(const uB_UShort* pusSrc, size_t tSrcPitch, uB_Int iWidth, uB_Int iHeight);
    // pfnBlendConst565 and pfnCoverage565 by the ARGB4444 access's unpacking (nibble times 17,
    // read as opaque) and packing (high nibbles, alpha 0xF).
    void (*pfnBlendConst4444)(uB_UShort* pusDst, size_t tDstPitch, uB_Int iWidth, uB_Int iHeight, uB_UInt uiColor,
                              uB_UByte ubAlpha);
    void (*pfnCoverage4444)(uB_UShort* pusDst, size_t tDstPitch, const uB_UByte* pubCov, size_t tCovPitch,
                            uB_Int iWidth, uB_Int iHeight, uB_UInt uiColor, uB_UByte ubAlpha);
    // d := MixLinearSrcAlpha(d, s, ubAlpha) of the ARGB4444 access, from an ARGB4444 source or
    // of one pixel usColor (the translucent spans of shapes).
    void (*pfnSrcAlpha4444)(uB_UShort* pusDst, size_t tDstPitch, const uB_UShort* pusSrc, size_t tSrcPitch,
                            uB_Int iWidth, uB_Int iHeight, uB_UByte ubAlpha);
    void (*pfnSrcAlphaConst4444)(uB_UShort* pusDst, size_t tDstPitch, uB_Int iWidth, uB_Int iHeight, uB_UInt uiColor,
                                 uB_UByte ubAlpha);
    // An ARGB32 image s under an ARGB32 mask m into ARGB4444: d := MixLinear(d, PixelFromRGB(s),
    // a) of the ARGB4444 access, a = the mask's alpha, a (x) ubAlpha below 255.
    void (*pfnMaskBlend4444)(uB_UShort* pusDst, size_t tDstPitch, const uB_UInt* puiSrc, size_t tSrcPitch,
                             const uB_UInt* puiMask, size_t tMaskPitch, uB_Int iWidth, uB_Int iHeight,
                             uB_UByte ubAlpha);
    // The passes of the ARGB4444 access's MixBilinear (BilinearRow, BilinearColumn): per i the
    // pixel at piCol[i] and the one right of it into red/blue and alpha/green halves; then two
    // such rows mixed by ubFracY into pixels.
    void (*pfnBilinearH4444)(const uB_UShort* pusRow, const uB_Int* piCol, const uB_UByte* pubFrac, uB_Int iCount,
                             uB_UInt* puiRB, uB_UInt* puiAG);
    void (*pfnBilinearV4444)(const uB_UInt* puiRBTop, const uB_UInt* puiAGTop, const uB_UInt* puiRBBottom,
                             const uB_UInt* puiAGBottom, uB_Int iCount, uB_UByte ubFracY, uB_UShort* pusOut);
    // The alpha-mask blit of an ARGB32 or RGB32 image s into the 16-bit formats at full global
    // alpha (source-over of an image by its own alpha): a = the mask's alpha byte (an ARGB32
    // mask, which may be the image itself) or byte (an A8 mask); a = 0 leaves the pixel,
    // otherwise d := PixelFromColorARGB32(uDrwBlit_MixLinear(ColorARGB32FromPixel(d), s | 0xFF000000, a))
    // of the format's access.
    void (*pfnMaskRGB565)(uB_UShort* pusDst, size_t tDstPitch, const uB_UInt* puiSrc, size_t tSrcPitch,
                          const uB_UInt* puiMask, size_t tMaskPitch, uB_Int iWidth, uB_Int iHeight);
    void (*pfnMaskA8RGB565)(uB_UShort* pusDst, size_t tDstPitch, const uB_UInt* puiSrc, size_t tSrcPitch,
                            const uB_UByte* pubMask, size_t tMaskPitch, uB_Int iWidth, uB_Int iHeight);
    void (*pfnMaskA8RGB555)(uB_UShort* pusDst, size_t tDstPitch, const uB_UInt* puiSrc, size_t tSrcPitch,
                            const uB_UByte* pubMask, size_t tMaskPitch, uB_Int iWidth, uB_Int iHeight);
};

class uDrw_PixelRows
{
public:
    // Below this width the callers keep their inline loops: the call and the vector set-up
    // would cost more than they save.
    static const uB_Int ciMinWidth = 16;

    // The set of the widest vectors this CPU runs; null on a CPU without a vector target
    // (the callers then keep their own loops).
    static const uDrw_PixelRowFns* Wide()
    {
        const uDrw_PixelRowFns* pk = ms_pkWide.load(std::memory_order_relaxed);
        if (pk == nullptr)
            return Select();
        return pk == &ms_kNone ? nullptr : pk;
    }
    // The per-pixel loops every other set must match.
    static const uDrw_PixelRowFns& Reference();
    // The wide set, or the reference where there is none: for loops that have no inline form.
    static const uDrw_PixelRowFns& Best()
    {
        const uDrw_PixelRowFns* pk = Wide();
        return pk != nullptr ? *pk : Reference();
    }
    // Chooses the set again after the set of usable targets changed (the tests walk them).
    static const uDrw_PixelRowFns* Select();

private:
    static std::atomic<const uDrw_PixelRowFns*> ms_pkWide;
    // Marks a choice made without a vector target.
    static const uDrw_PixelRowFns ms_kNone;
};

// One call of the set's loop tpm with the arguments, and true; false, where there is no wide set,
// leaves the work to the caller's own loop. With tpl_bAnySet the reference set stands in for a
// missing wide one: for loops the callers have no plain form of. The blits hand their whole
// rectangle to the loops through this.
template <auto tpm, bool tpl_bAnySet = false>
struct uDrw_WideRect
{
    template <class... TArgs>
    static bool Run(TArgs... args)
    {
        const uDrw_PixelRowFns* pk = tpl_bAnySet ? &uDrw_PixelRows::Best() : uDrw_PixelRows::Wide();
        if (pk != nullptr)
            (pk->*tpm)(args...);
        return pk != nullptr;
    }
};

// iCount copies of pxColor from rpDst on, rpDst left after the last: a run of ciMinWidth or more
// through the wide set's fill pmFill, a shorter one (or any, without a wide set) by a plain loop.
// The long runs of lines and polygons on the formats that have a fill loop come here.
template <class TPixel>
inline void uDrw_PutRun(TPixel*& rpDst, TPixel pxColor, uB_Int iCount,
                        void (*uDrw_PixelRowFns::*pmFill)(TPixel*, size_t, uB_Int, uB_Int, TPixel))
{
    const uDrw_PixelRowFns* pk = iCount >= uDrw_PixelRows::ciMinWidth ? uDrw_PixelRows::Wide() : nullptr;
    if (pk != nullptr)
        (pk->*pmFill)(rpDst, 0, iCount, 1, pxColor);
    else
        for (uB_Int i = 0; i < iCount; ++i)
            rpDst[i] = pxColor;
    if (iCount > 0)
        rpDst += iCount;
}

#endif
