// uDrw_StretchBlitParam: source window, steps and clipping of the stretched blits, in 16.16 fixed point.
#include "uDrw_StretchBlitParam.h"

#include "uDrw_Math.h"

#include <cstdint>

namespace
{
const float cvOneBy65536 = 1.0f / 65536.0f;

// The 16.16 form of a coordinate fits 32 bits only within these bounds.
bool FitsFixed(int64_t iValue) { return iValue >= -32768 && iValue <= 32767; }
// A coordinate that fits, in 16.16 (a product: shifting a negative value is not defined).
uB_Fixed ToFixed(uB_Int iValue) { return iValue * 65536; }

// a / b in single precision with b taken back to its integer value (b is always a 16.16 number):
// float(a) / (float(b) * 2^-16), truncated toward zero.
uB_Int Quotient(uB_Int a, uB_Int b)
{
    return uDrw_TruncToInt(static_cast<float>(a) / (static_cast<float>(b) * cvOneBy65536));
}

// A 16.16 distance times a 16.16 step: float(d) * 2^-16 * float(step), truncated toward zero.
uB_Fixed ScaledDistance(uB_Fixed fxDistance, uB_Fixed fxStep)
{
    return uDrw_TruncToInt(static_cast<float>(fxDistance) * cvOneBy65536 * static_cast<float>(fxStep));
}

// Bilinear step and first-sample offset of one axis: enlargements run from the first source
// pixel to just short of the last; reductions inset the samples by 1 - D/S from both edges.
void BilinearAxis(uB_Int iSrc, uB_Int iDst, uB_Fixed& fxStep, uB_Fixed& fxOffset)
{
    if (iDst <= 1)
    {
        fxStep = 0;
        fxOffset = 0;
    }
    else if (iSrc > iDst)
    {
        const uB_Int t = Quotient(iDst << 16, iSrc << 16);
        fxOffset = 0x10000 - t;
        fxStep = Quotient(((iSrc - 1) << 16) - 2 * fxOffset, (iDst - 1) << 16);
    }
    else
    {
        fxStep = Quotient((iSrc - 1) << 16, (iDst - 1) << 16) - 1;
        fxOffset = 0;
    }
}

// Shortens a run of iCount samples from fxFirst by fxStep so that no sample's integer part
// passes iLastPixel; false when not even the first one stays inside. The set-up already
// guarantees this for every in-range request; the check keeps single-precision rounding from
// ever carrying a read past the source rectangle.
bool KeepInside(int64_t iFirst, int64_t iStep, int64_t iLastPixel, uB_Int& iCount)
{
    const int64_t iLimit = iLastPixel * 65536 + 0xFFFF;
    if (iFirst < 0 || iFirst > iLimit)
        return false;
    if (iStep > 0 && iFirst + (iCount - 1) * iStep > iLimit)
        iCount = static_cast<uB_Int>((iLimit - iFirst) / iStep + 1);
    return true;
}
}  // namespace

bool uDrw_StretchBlitParam::CalcParams(const uDrw_Bitmap* pkSrc, const uDrw_Bitmap* pkAlpha, const uDrw_Bitmap* pkDest,
                                       uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_Int iSrcX, uB_Int iSrcY,
                                       uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY,
                                       uB_Flag ulFlags, uB_Fixed& src_left, uB_Fixed& src_top, uB_Fixed& src_right,
                                       uB_Fixed& src_bottom, uB_Fixed& dst_left, uB_Fixed& dst_top,
                                       uB_Fixed& dst_right, uB_Fixed& dst_bottom, uB_Fixed& dx, uB_Fixed& dy,
                                       uB_Int& iWidth, uB_Int& iHeight)
{
    // Refused before any division or shift: empty rectangles, and anything whose 16.16 form
    // would wrap.
    if (uiSrcWidth == 0 || uiSrcHeight == 0 || uiDstWidth == 0 || uiDstHeight == 0)
        return false;
    if (uiSrcWidth > 32767 || uiSrcHeight > 32767 || uiDstWidth > 32767 || uiDstHeight > 32767)
        return false;
    if (!FitsFixed(iSrcX) || !FitsFixed(iSrcY) || !FitsFixed(iDstX) || !FitsFixed(iDstY) ||
        !FitsFixed(static_cast<int64_t>(iSrcX) + uiSrcWidth - 1) ||
        !FitsFixed(static_cast<int64_t>(iSrcY) + uiSrcHeight - 1) ||
        !FitsFixed(static_cast<int64_t>(iDstX) + uiDstWidth - 1) ||
        !FitsFixed(static_cast<int64_t>(iDstY) + uiDstHeight - 1))
        return false;

    const uB_Int SW = static_cast<uB_Int>(uiSrcWidth), SH = static_cast<uB_Int>(uiSrcHeight);
    const uB_Int DW = static_cast<uB_Int>(uiDstWidth), DH = static_cast<uB_Int>(uiDstHeight);
    const bool bFiltered = IsFiltered(ulFlags, uiSrcWidth, uiSrcHeight);

    // Step 1: steps and first-sample offsets.
    uB_Fixed fxOffsetX, fxOffsetY;
    if (bFiltered)
    {
        BilinearAxis(SW, DW, dx, fxOffsetX);
        BilinearAxis(SH, DH, dy, fxOffsetY);
    }
    else
    {
        dx = Quotient(SW << 16, DW << 16);
        dy = Quotient(SH << 16, DH << 16);
        // The remainder of the truncated division shifts the samples so that the last one lies
        // one step before the end of the source rectangle.
        fxOffsetX = uDrw_WrapAdd(SW << 16, -uDrw_WrapMul(DW, dx));
        fxOffsetY = uDrw_WrapAdd(SH << 16, -uDrw_WrapMul(DH, dy));
    }
    // Step 2.
    if (dy < 0)
        dy = 0;

    // Step 3: unclipped windows, inclusive.
    src_left = uDrw_WrapAdd(fxOffsetX, ToFixed(iSrcX));
    src_right = ToFixed(SW + iSrcX - 1);
    src_top = uDrw_WrapAdd(fxOffsetY, ToFixed(iSrcY));
    src_bottom = ToFixed(SH + iSrcY - 1);
    dst_left = ToFixed(iDstX);
    dst_right = ToFixed(DW + iDstX - 1);
    dst_top = ToFixed(iDstY);
    dst_bottom = ToFixed(DH + iDstY - 1);

    // Step 4: the source rectangle must lie inside the source (and the mask), and something of
    // the destination inside the clip rectangle.
    const int64_t iSrcMaxX = (static_cast<int64_t>(pkSrc->m_uiWidth) - 1) * 65536;
    const int64_t iSrcMaxY = (static_cast<int64_t>(pkSrc->m_uiHeight) - 1) * 65536;
    const int64_t iClipMinX = static_cast<int64_t>(pkDest->m_uiClipMinX) << 16;
    const int64_t iClipMinY = static_cast<int64_t>(pkDest->m_uiClipMinY) << 16;
    const int64_t iClipMaxX = static_cast<int64_t>(pkDest->m_uiClipMaxX) << 16;
    const int64_t iClipMaxY = static_cast<int64_t>(pkDest->m_uiClipMaxY) << 16;
    if (src_left < 0 || src_right > iSrcMaxX || src_top < 0 || src_bottom > iSrcMaxY)
        return false;
    if (dst_right < iClipMinX || dst_left > iClipMaxX || dst_bottom < iClipMinY || dst_top > iClipMaxY)
        return false;
    if (pkAlpha != nullptr && (src_right > (static_cast<int64_t>(pkAlpha->m_uiWidth) - 1) * 65536 ||
                               src_bottom > (static_cast<int64_t>(pkAlpha->m_uiHeight) - 1) * 65536))
        return false;

    // Step 5: clip the destination and move the source window by the scaled distance. The clip
    // bounds lie inside a bitmap of at most 32767 pixels, so they fit 16.16.
    const uB_Fixed fxClipMinX = static_cast<uB_Fixed>(iClipMinX), fxClipMaxX = static_cast<uB_Fixed>(iClipMaxX);
    const uB_Fixed fxClipMinY = static_cast<uB_Fixed>(iClipMinY), fxClipMaxY = static_cast<uB_Fixed>(iClipMaxY);
    if (dst_left < fxClipMinX)
    {
        src_left = uDrw_WrapAdd(src_left, ScaledDistance(fxClipMinX - dst_left, dx));
        dst_left = fxClipMinX;
    }
    if (dst_right > fxClipMaxX)
    {
        src_right = uDrw_WrapAdd(src_right, ScaledDistance(fxClipMaxX - dst_right, dx));
        dst_right = fxClipMaxX;
    }
    if (dst_top < fxClipMinY)
    {
        src_top = uDrw_WrapAdd(src_top, ScaledDistance(fxClipMinY - dst_top, dy));
        dst_top = fxClipMinY;
    }
    if (dst_bottom > fxClipMaxY)
    {
        src_bottom = uDrw_WrapAdd(src_bottom, ScaledDistance(fxClipMaxY - dst_bottom, dy));
        dst_bottom = fxClipMaxY;
    }

    // Step 6: counts.
    iHeight = ((dst_bottom - dst_top) >> 16) + 1;
    iWidth = ((dst_right - dst_left) >> 16) + 1;
    if (iHeight < 1 || iWidth < 1)
        return false;

    // Every sample, and with filtering its right and lower neighbour, within the source rectangle.
    const int iNeighbour = bFiltered ? 1 : 0;
    return KeepInside(src_left, dx, static_cast<int64_t>(iSrcX) + SW - 1 - iNeighbour, iWidth) &&
           KeepInside(src_top, dy, static_cast<int64_t>(iSrcY) + SH - 1 - iNeighbour, iHeight);
}
