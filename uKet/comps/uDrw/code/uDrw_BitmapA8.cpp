// uDrw_BitmapA8: what is particular to the A8 format: buffer, lock, clear, fills, colours and the dispatch table.
#include "uDrw_BitmapA8.h"

#include "uDrw_Blit.h"
#include "uDrw_DrawDispatch.h"
#include "uDrw_Linedraw.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_Polydraw.h"

#include "uB_Platform.h"

namespace
{
typedef uDrw_PixelA8_Access Acc;
typedef uDrw_Blit<uDrw_PixelA8, uDrw_OffsetA8, Acc, uDrw_PixelA8, uDrw_OffsetA8, Acc> BlitA8;

// The line, dot and polygon instances this format draws with. Entries stay null until their
// algorithm is part of the library; a null entry draws nothing. A byte has no alpha of its own:
// weighted pixels blend by the weight alone.
constexpr uDrw_DrawDispatch BuildDispatch()
{
    uDrw_DrawDispatch kTable{};
    kTable.pfnDrawLine = &uDrw_Linedraw<uDrw_PixelA8, uDrw_OffsetA8, Acc, false>::DrawLine;
    kTable.pfnDrawDot = &uDrw_Linedraw<uDrw_PixelA8, uDrw_OffsetA8, Acc, false>::DrawDot;
    kTable.pfnRenderPrimitivePoly = &uDrw_Polydraw<uDrw_PixelA8, uDrw_OffsetA8, Acc, false>::DrawPolygon;
    return kTable;
}

constexpr uDrw_DrawDispatch ms_kDispatch = BuildDispatch();
}  // namespace

uDrw_BitmapA8::uDrw_BitmapA8(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                             void* pBitmapBuffer)
    : uDrw_Bitmap(uiWidth, uiHeight, ubBBT)
{
    AttachBuffer(pkScreen, uDrw::BM_ALPHA8, 1, pBitmapBuffer);
}

uDrw_BitmapA8::~uDrw_BitmapA8()
{
    ReleaseBuffer();
}

void* uDrw_BitmapA8::Lock()
{
    m_bLocked = true;
    return m_pkData;
}

void uDrw_BitmapA8::Unlock(uB_UInt, uB_UInt, uB_UInt, uB_UInt) { m_bLocked = false; }

void uDrw_BitmapA8::Clear(uDrw_Color uiColor)
{
    if (m_pkData == nullptr)
        return;
    const uDrw_PixelA8 pxValue = Acc::ColorToPixel(uiColor);
    uB_UByte* pubRow = static_cast<uB_UByte*>(m_pkData);
    for (uB_UInt y = 0; y < m_uiHeight; ++y, pubRow += m_uiPitch)
        uB_Memset(pubRow, pxValue, m_uiWidth);
}

void uDrw_BitmapA8::FillRect(uB_UInt uiWidth, uB_UInt uiHeight, uB_Int iX1, uB_Int iY1, uDrw_ColorARGB32 clColor,
                             uB_Flag ulFlags)
{
    if (m_pkData == nullptr)
        return;
    if ((ulFlags & BLIT_NOCLIP) == 0 && !ClipFillrect(uiWidth, uiHeight, iX1, iY1))
        return;
    // The shared fill reads each byte as an opaque grey, mixes it toward the colour by
    // alpha / 256 per channel and stores the grey rule of the result.
    BlitA8::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor, ulFlags);
}

uDrw_Color uDrw_BitmapA8::ColorFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
{
    return Acc::PixelFromRGB(ubR, ubG, ubB);
}

uB_Bool uDrw_BitmapA8::ColorToRGB(uDrw_Color uiColor, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB)
{
    const uDrw_PixelA8 pxValue = Acc::ColorToPixel(uiColor);
    rubR = pxValue;
    rubG = pxValue;
    rubB = pxValue;
    return true;
}

void uDrw_BitmapA8::DrawLine(const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uDrw_Color kColor,
                             uB_Flag ulFlags, uB_Value vStartWidth, uB_Value vEndWidth)
{
    if (m_pkData == nullptr)
        return;
    if (vEndWidth == 0.0f)
        vEndWidth = vStartWidth;
    ms_kDispatch.pfnDrawLine(this, kStart, kEnd, kColor, ulFlags, vStartWidth, vEndWidth);
}

void uDrw_BitmapA8::DrawPolygon(const uDrw_Coord2D* pkVertices, uB_UInt uiCount, uDrw_Color kColor, uB_Flag ulFlags)
{
    // The polygon entry may extrude the vertices in place when the flags ask for it.
    RenderPrimitivePoly(const_cast<uDrw_Coord2D*>(pkVertices), uiCount, sizeof(uDrw_Coord2D), ulFlags, kColor);
}

void uDrw_BitmapA8::DrawDot(uB_Value vCenterX, uB_Value vCenterY, uB_Value vRadius, uDrw_Color kColor,
                            uB_Flag uiFlags)
{
    if (m_pkData != nullptr)
        ms_kDispatch.pfnDrawDot(this, vCenterX, vCenterY, vRadius, kColor, uiFlags);
}

void uDrw_BitmapA8::RenderPrimitivePoly(void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, uB_Flag ulFlags,
                                        uDrw_Color kColor)
{
    if (m_pkData != nullptr)
        ms_kDispatch.pfnRenderPrimitivePoly(this, pvValues, uiCount, uiPitch, ulFlags, kColor);
}
