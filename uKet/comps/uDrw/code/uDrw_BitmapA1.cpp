// uDrw_BitmapA1: what is particular to the 1-bit format: its dispatch table and its byte-wise Clear.
#include "uDrw_BitmapA1.h"

#include "uDrw_AlphaBlit.h"
#include "uDrw_Blit.h"
#include "uDrw_DrawDispatch.h"
#include "uDrw_Linedraw.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_Polydraw.h"
#include "uDrw_RotBlit.h"
#include "uDrw_SpanRender.h"

#include "uB_Platform.h"

#include <algorithm>
#include <cmath>

namespace
{
typedef uDrw_PixelA1_Access Acc;
typedef uDrw_BlitEntry<Acc, Acc> OwnEntry;
typedef uDrw_Linedraw<uDrw_PixelA1, uDrw_OffsetA1, Acc, false> Lines;

// An unclipped line promises to lie inside the surface with its width and filter margin (half
// the wider end and two pixels); one that does not is clipped instead, so that nothing is
// written outside the buffer. Coordinates that are no numbers fail the test too.
void DrawLineInBuffer(uDrw_Bitmap* pkDest, const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uDrw_Color kColor,
                      uB_Flag ulFlags, uB_Value vStartWidth, uB_Value vEndWidth)
{
    if ((ulFlags & uDrw_LF_DO_NOT_CLIP) != 0)
    {
        const uB_Value vMargin = std::max(std::fabs(vStartWidth), std::fabs(vEndWidth)) * 0.5f + 2.0f;
        const uB_Value vW = static_cast<uB_Value>(pkDest->m_uiWidth), vH = static_cast<uB_Value>(pkDest->m_uiHeight);
        const bool bInside = std::min(kStart.x, kEnd.x) - vMargin >= 0.0f && std::max(kStart.x, kEnd.x) + vMargin < vW &&
                             std::min(kStart.y, kEnd.y) - vMargin >= 0.0f && std::max(kStart.y, kEnd.y) + vMargin < vH;
        if (!bInside)
            ulFlags &= ~static_cast<uB_Flag>(uDrw_LF_DO_NOT_CLIP);
    }
    Lines::DrawLine(pkDest, kStart, kEnd, kColor, ulFlags, vStartWidth, vEndWidth);
}

// A 1-bit source: copied bit for bit, or with BLIT_COLORKEY the key taken as a bit: key 0 keeps
// clear source pixels transparent, any other key the set ones. Below global alpha 255 nothing
// is written.
void BlitBits(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
              uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey)
{
    if (!uDrw_ClipBlit(pkDest, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags))
        return;
    OwnEntry::Blit::Blit_Int(pkSource, pkDest, nullptr, uiWidth, uiHeight, uiSrcX, uiSrcY, static_cast<uB_UInt>(iDstX),
                             static_cast<uB_UInt>(iDstY), ulFlags, ubAlpha, Acc::PixelToColor(Acc::ColorToPixel(cColorKey)));
}

// The template instances this format draws with, by source format.
constexpr uDrw_DrawDispatch BuildDispatch()
{
    typedef uDrw_PixelRGB32_Access RGB32;
    uDrw_DrawDispatch kTable{};
    const uB_UInt uiRGB32 = uDrw::BM_RGB32, uiA1 = uDrw::BM_ALPHA1;

    kTable.apfnBlit[uiRGB32] = &uDrw_BlitEntry<RGB32, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uiA1] = &BlitBits;
    // Masks are read bit by bit, so only 1-bit bitmaps serve as masks. Two-colour codes never
    // occur in a bit: that blit is transparent throughout.
    kTable.apfnBlitColor[uiA1] = &OwnEntry::BlitColor;
    kTable.apfnBlit2Color[uiA1] = &OwnEntry::Blit2Color;
    kTable.aapfnBlitAlpha[uiRGB32][uiA1] = &uDrw_AlphaBlitEntry<RGB32, Acc, Acc, uDrw_ABM_RGB>::BlitAlpha;
    // A rotated RGB32 source has no keyed form: with BLIT_COLORKEY it draws nothing.
    kTable.apfnRotBlit[uiRGB32] = &uDrw_RotBlitEntry<RGB32, Acc>::RotBlitConvertedUnlessKeyed;

    kTable.pfnDrawLine = &DrawLineInBuffer;
    kTable.pfnDrawDot = &Lines::DrawDot;
    kTable.pfnRenderPrimitivePoly = &uDrw_Polydraw<uDrw_PixelA1, uDrw_OffsetA1, Acc, false>::DrawPolygon;
    return kTable;
}

constexpr uDrw_DrawDispatch ms_kDispatch = BuildDispatch();
}  // namespace

uDrw_BitmapA1::uDrw_BitmapA1(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                             void* pBitmapBuffer)
    : uDrw_TBitmap(pkScreen, uiWidth, uiHeight, ubBBT, pBitmapBuffer, uDrw::BM_ALPHA1, ms_kDispatch)
{
}

void uDrw_BitmapA1::Clear(uDrw_Color uiColor)
{
    if (m_pkData != nullptr)
        uB_Memset(m_pkData, uiColor != 0 ? 0xFF : 0x00, static_cast<size_t>(m_uiPitch) * m_uiHeight);
}
