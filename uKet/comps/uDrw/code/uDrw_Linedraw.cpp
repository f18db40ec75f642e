// uDrw_Linedraw: the width rules and the clipping of DrawLine, shared by every surface format.
#include "uDrw_Linedraw.h"

#include "uDrw_Pattern.h"
#include "uDrw_Screen.h"

#include <cmath>

namespace
{
// std::isfinite rejects NaN and both infinities.
bool Finite(uB_Value v) { return std::isfinite(v); }
}  // namespace

// Turns the caller's widths and flags into the Widths that ClipToBitmap and PreparePattern then
// read and adjust; false means the line is not drawn.
bool uDrw_LineSetup::Prepare(const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uB_Flag ulFlags,
                             uB_Value vStartWidth, uB_Value vEndWidth, Widths& rkOut)
{
    // A NaN passes every outcode test and would reach pixel indices.
    if (!Finite(kStart.x) || !Finite(kStart.y) || !Finite(kEnd.x) || !Finite(kEnd.y) || !Finite(vStartWidth) ||
        !Finite(vEndWidth))
        return false;
    if (!(ulFlags & uDrw_LF_ANTIALIAS))
    {
        // Whole and half pixels: 2 becomes 1.5, 2.6 becomes 2.5, 3 becomes 2.5.
        vStartWidth = std::ceil(vStartWidth - 0.5f) - 0.5f;
        vEndWidth = std::ceil(vEndWidth - 0.5f) - 0.5f;
    }
    uB_Value vMax = vEndWidth > vStartWidth ? vEndWidth : vStartWidth;
    // Only a maximum below 1 forces both widths to 1: 0.3 and 0.5 become 1 and 1, while 0.3 and 2
    // stay as they are.
    if (vMax < 1.0f)
        vStartWidth = vEndWidth = vMax = 1.0f;
    if (!FitsFixed(vStartWidth) || !FitsFixed(vEndWidth))
        return false;
    // A non-antialiased width of 2, rounded to 1.5, takes this path: round caps are dropped and
    // uDrw_LF_WIDE_S is set.
    if (vMax < 3.0f)
        ulFlags = (ulFlags & ~static_cast<uB_Flag>(uDrw_LF_ROUND_START | uDrw_LF_ROUND_END)) | uDrw_LF_WIDE_S;
    rkOut.vStart = vStartWidth;
    rkOut.vEnd = vEndWidth;
    rkOut.vMax = vMax;
    rkOut.ulFlags = ulFlags;
    // A patterned line is never thin here; PreparePattern recomputes this when no pattern is set.
    rkOut.bThin = vMax <= 1.0f && !(ulFlags & uDrw_LF_PATTERN);
    return true;
}

// Sets the shared clipper's region and margin, so the clipper must not be used by anything else
// between this setup and its clip; p1 and p2 change in place.
uB_Flag uDrw_LineSetup::ClipToBitmap(const uDrw_Bitmap* pBitmap, Widths& rkWidths, uDrw_Vector2& p1,
                                     uDrw_Vector2& p2, Region& rkRegion)
{
    uB_Value vXmin = static_cast<uB_Value>(pBitmap->GetClipMinX());
    uB_Value vYmin = static_cast<uB_Value>(pBitmap->GetClipMinY());
    uB_Value vXmax = static_cast<uB_Value>(pBitmap->GetClipMaxX());
    uB_Value vYmax = static_cast<uB_Value>(pBitmap->GetClipMaxY());
    if (!rkWidths.bThin)
    {
        // Room for the band around a line whose centre runs just outside.
        const uB_Value g = std::ceil(rkWidths.vMax * 0.708f);
        // Example: vMax 3 gives g = ceil(2.124) = 3, so the region grows by 3 at the left and top
        // and by 2 at the right and bottom, where InitRegionV adds one more.
        vXmin -= g;
        vYmin -= g;
        vXmax += g - 1.0f;
        vYmax += g - 1.0f;
    }
    rkRegion = Region{vXmin, vYmin, vXmax, vYmax};
    uDrw_Clipper::InitRegionV(vXmin, vYmin, vXmax, vYmax, 0.0001f);
    const uB_Flag ulFlags = rkWidths.ulFlags;
    // Only a tapered line needs the parameters of the kept part, so it takes the parametric clip
    // to cut its widths to match.
    if (rkWidths.vStart != rkWidths.vEnd)
    {
        uB_Value vTStart = 0.0f, vTEnd = 1.0f;
        uB_Flag uiCode = uDrw_Clipper::ClipLinePara(p1, p2, vTStart, vTEnd);
        if (uiCode & uDrw_Clipper::CF_CLIPPED)
        {
            // Both new widths come from the saved start width, so writing rkWidths.vEnd first
            // leaves the start unaffected. Example: widths 2 to 6 with vTEnd 0.5 give an end width
            // of 4.
            const uB_Value vStart = rkWidths.vStart, d = rkWidths.vEnd - rkWidths.vStart;
            if (vTEnd < 1.0f)
                rkWidths.vEnd = vStart + vTEnd * d;
            if (vTStart > 0.0f)
                rkWidths.vStart = vStart + vTStart * d;
        }
        // No overflow test was made: let the thin loop clip every pixel.
        if (uiCode & uDrw_Clipper::CF_VIS)
            uiCode |= uDrw_Clipper::CF_OVERFLOW;
        return uiCode;
    }
    // The wider the edge filter, the further from an edge the loop starts testing pixels.
    if (ulFlags & uDrw_LF_HQ_AA)
    {
        uDrw_Clipper::SetOverFlowMargin(5.0f);
        return uDrw_Clipper::ClipLine(p1, p2, true, -4.0f, -4.0f, 4.0f, 4.0f);
    }
    if (ulFlags & uDrw_LF_ANTIALIAS)
    {
        uDrw_Clipper::SetOverFlowMargin(3.0f);
        return uDrw_Clipper::ClipLine(p1, p2, true, -2.0f, -2.0f, 2.0f, 2.0f);
    }
    uDrw_Clipper::SetOverFlowMargin(1.0f);
    return uDrw_Clipper::ClipLine(p1, p2, true, -1.0f, -1.0f, 1.0f, 1.0f);
}

bool uDrw_LineSetup::PreparePattern(uDrw_Bitmap* pBitmap, const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd,
                                    Widths& rkWidths, uDrw_Line_patternStyle& rkStyle)
{
    // A bitmap without a screen is drawn as if no pattern were set.
    uDrw_Screen* pkScreen = pBitmap->GetScreen();
    uDrw_Pattern* pkPattern =
        pkScreen != nullptr ? static_cast<uDrw_Pattern*>(pkScreen->RenderState.GetPtr(uDrw_RenderState::LINEPATTERN))
                            : nullptr;
    if (pkPattern == nullptr)
    {
        // No colours to read: the solid colour instead.
        rkWidths.ulFlags &= ~static_cast<uB_Flag>(uDrw_LF_PATTERN);
        // Recomputed because Prepare marked every patterned line as not thin.
        rkWidths.bThin = rkWidths.vMax <= 1.0f;
        return true;
    }
    uDrw_RenderState& rkStates = pkScreen->RenderState;
    uB_Value vFactor = rkStates.GetValue(uDrw_RenderState::I_LINPATFACTOR);
    const uB_Value vOffset = rkStates.GetValue(uDrw_RenderState::LINEPATTERNOFFSET);
    const uB_Flag ulFlags = rkWidths.ulFlags;
    // The stored offset is read before it advances, so this line starts at the old phase and the
    // advanced value serves the next line.
    if (ulFlags & (uDrw_LF_ADVANCEPATTERN | uDrw_LF_RESCALEPATTERN))
    {
        const uB_Value dx = kEnd.x - kStart.x, dy = kEnd.y - kStart.y;
        const uB_Value vLen = std::sqrt(dx * dx + dy * dy);
        // A length FitsFixed refuses makes the line fail; a zero length leaves offset and factor
        // untouched.
        if (!FitsFixed(vLen))
            return false;
        if (vLen > 0.0f)
        {
            if (ulFlags & uDrw_LF_RESCALEPATTERN)
            {
                const uB_Value vRef = rkStates.GetValue(uDrw_RenderState::I_LINPATREFLEN);
                if (ulFlags & uDrw_LF_ADVANCEPATTERN)
                    rkStates.Set(uDrw_RenderState::LINEPATTERNOFFSET, static_cast<uB_Value>(vOffset + vFactor * vRef));
                if (vLen != vRef)
                    vFactor = vFactor * (vRef / vLen);
            }
            else
                rkStates.Set(uDrw_RenderState::LINEPATTERNOFFSET, static_cast<uB_Value>(vOffset + vLen * vFactor));
        }
    }
    rkStyle.pkPattern = pkPattern;
    rkStyle.fxTexMul = uDrw_ValueToFixed(vFactor);
    // The phase only: an offset that has grown beyond what 16.16 holds keeps moving.
    rkStyle.fxTexOffset = uDrw_ValueToFixed(std::fmod(vOffset, 1.0f)) & 0xFFFF;
    rkStyle.aclColorBase = pkPattern->GetColors();
    // The walk starts at the first pattern colour, unflipped.
    rkStyle.aclColors = rkStyle.aclColorBase;
    rkStyle.bFlip = false;
    return true;
}
