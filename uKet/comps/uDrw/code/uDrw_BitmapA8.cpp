// uDrw_BitmapA8: what is particular to the A8 format: buffer, lock, clear, fills, colours and the dispatch table.
#include "uDrw_BitmapA8.h"

#include "uDrw_AlphaBlit.h"
#include "uDrw_Blit.h"
#include "uDrw_DrawDispatch.h"
#include "uDrw_Linedraw.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_Polydraw.h"
#include "uDrw_RotBlitAlpha.h"
#include "uDrw_StretchBlitAlpha.h"

#include "uB_Platform.h"

#include <initializer_list>

namespace
{
typedef uDrw_PixelA8_Access Acc;
typedef uDrw_Blit<uDrw_PixelA8, uDrw_OffsetA8, Acc, uDrw_PixelA8, uDrw_OffsetA8, Acc> BlitA8;

// The template instances this format draws with, by source format. RGB32 sources become bytes
// by the grey rule, A8 sources are copied or blended byte for byte; other sources draw nothing.
// Masks and coverage are read as bytes, one a pixel, so only the one-byte formats (A8, A5_2)
// serve as masks: the bytes of any other would be misread, and an A1 mask holds fewer bytes
// than pixels. A byte has no alpha of its own: weighted pixels blend by the weight alone.
constexpr uDrw_DrawDispatch BuildDispatch()
{
    typedef uDrw_PixelRGB32_Access RGB32;
    uDrw_DrawDispatch kTable{};
    const uB_UInt uiNone = uDrw::BM_UNKNWON, uiRGB32 = uDrw::BM_RGB32, uiA8 = uDrw::BM_ALPHA8,
                  uiA5_2 = uDrw::BM_ALPHA5_2;

    kTable.apfnBlit[uiRGB32] = &uDrw_BlitEntry<RGB32, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uiA8] = &uDrw_BlitEntry<Acc, Acc>::BlitOwnFormat;
    kTable.apfnStretchBlit[uiRGB32] = &uDrw_StretchBlitEntry<RGB32, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uiA8] = &uDrw_StretchBlitEntry<Acc, Acc>::StretchBlitOwnPixelKey;
    // A rotated RGB32 source has no keyed form: with BLIT_COLORKEY it draws nothing, while an
    // A8 source ignores the key.
    kTable.apfnRotBlit[uiRGB32] = &uDrw_RotBlitEntry<RGB32, Acc>::RotBlitConvertedUnlessKeyed;
    kTable.apfnRotBlit[uiA8] = &uDrw_RotBlitEntry<Acc, Acc>::RotBlitOwnLayoutUnkeyed;

    for (uB_UInt uiMask : {uiA8, uiA5_2})
    {
        kTable.apfnBlitColor[uiMask] = &uDrw_BlitEntry<Acc, Acc>::BlitColor;
        kTable.apfnBlit2Color[uiMask] = &uDrw_BlitEntry<Acc, Acc>::Blit2Color;
        kTable.apfnStretchBlitColor[uiMask] = &uDrw_StretchBlitEntry<Acc, Acc>::StretchBlitColor;
        kTable.apfnStretchBlit2Color[uiMask] = &uDrw_StretchBlitEntry<Acc, Acc>::StretchBlit2Color;
        kTable.apfnRotBlitColor[uiMask] = &uDrw_RotBlitEntry<Acc, Acc>::RotBlitColor;
        kTable.apfnRotBlit2Color[uiMask] = &uDrw_RotBlitEntry<Acc, Acc>::RotBlit2Color;
        // Alpha blits by [source][mask]; without a mask an A8 source is its own.
        kTable.aapfnBlitAlpha[uiRGB32][uiMask] = &uDrw_AlphaBlitEntry<RGB32, Acc, Acc, uDrw_ABM_RGB>::BlitAlpha;
        kTable.aapfnStretchBlitAlpha[uiRGB32][uiMask] = &uDrw_StretchBlitAlphaEntry<RGB32, Acc, Acc>::RGBAlpha;
        kTable.aapfnRotBlitAlpha[uiRGB32][uiMask] = &uDrw_RotBlitAlphaEntry<RGB32, Acc, Acc>::RGBAlpha;
    }
    for (uB_UInt uiMask : {uiNone, uiA8, uiA5_2})
    {
        kTable.aapfnBlitAlpha[uiA8][uiMask] = &uDrw_AlphaBlitEntry<Acc, Acc, Acc, uDrw_ABM_INT>::BlitAlpha;
        kTable.aapfnStretchBlitAlpha[uiA8][uiMask] = &uDrw_StretchBlitAlphaEntry<Acc, Acc, Acc>::IntAlpha;
        kTable.aapfnRotBlitAlpha[uiA8][uiMask] = &uDrw_RotBlitAlphaEntry<Acc, Acc, Acc>::IntAlpha;
    }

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

void uDrw_BitmapA8::Blit(uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                             uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey)
{
    const uDrw_DrawDispatch::BlitFn pfn = uDrw_DrawDispatch::Find(ms_kDispatch.apfnBlit, pkSource);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
}

void uDrw_BitmapA8::BlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                                  uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                                  uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::BlitAlphaFn pfn = uDrw_DrawDispatch::Find(ms_kDispatch.aapfnBlitAlpha, pkSource, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkSource, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha);
}

void uDrw_BitmapA8::BlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                                  uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol, uB_Flag ulFlags,
                                  uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::BlitColorFn pfn = uDrw_DrawDispatch::Find(ms_kDispatch.apfnBlitColor, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, cCol, ulFlags, ubAlpha);
}

void uDrw_BitmapA8::Blit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                                   uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol1,
                                   uDrw_ColorARGB32 cCol2, uB_Flag ulFlags, uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::Blit2ColorFn pfn = uDrw_DrawDispatch::Find(ms_kDispatch.apfnBlit2Color, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, cCol1, cCol2, ulFlags, ubAlpha);
}

void uDrw_BitmapA8::StretchBlit(uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                                    uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                                    uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey)
{
    const uDrw_DrawDispatch::StretchBlitFn pfn = uDrw_DrawDispatch::Find(ms_kDispatch.apfnStretchBlit, pkSource);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkSource, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags,
            ubAlpha, cColorKey);
}

void uDrw_BitmapA8::StretchBlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth,
                                         uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth,
                                         uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                                         uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::StretchBlitAlphaFn pfn =
        uDrw_DrawDispatch::Find(ms_kDispatch.aapfnStretchBlitAlpha, pkSource, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkSource, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
            ulFlags, ubAlpha);
}

void uDrw_BitmapA8::StretchBlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                         uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight,
                                         uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol, uB_Flag ulFlags,
                                         uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::StretchBlitColorFn pfn =
        uDrw_DrawDispatch::Find(ms_kDispatch.apfnStretchBlitColor, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, cCol,
            ulFlags, ubAlpha);
}

void uDrw_BitmapA8::StretchBlit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                          uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight,
                                          uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2,
                                          uB_Flag ulFlags, uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::StretchBlit2ColorFn pfn =
        uDrw_DrawDispatch::Find(ms_kDispatch.apfnStretchBlit2Color, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, cCol1,
            cCol2, ulFlags, ubAlpha);
}

void uDrw_BitmapA8::RotBlit(uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                                uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags,
                                uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                                uB_UByte ubAlpha, uDrw_Color cColorKey)
{
    const uDrw_DrawDispatch::RotBlitFn pfn = uDrw_DrawDispatch::Find(ms_kDispatch.apfnRotBlit, pkSource);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY,
            vRotPosX, vRotPosY, ubAlpha, cColorKey);
}

void uDrw_BitmapA8::RotBlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                                     uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle,
                                     uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                                     uB_Value vRotPosY, uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::RotBlitAlphaFn pfn =
        uDrw_DrawDispatch::Find(ms_kDispatch.aapfnRotBlitAlpha, pkSource, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkSource, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX,
            vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

void uDrw_BitmapA8::RotBlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                                     uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol,
                                     uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY,
                                     uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::RotBlitColorFn pfn = uDrw_DrawDispatch::Find(ms_kDispatch.apfnRotBlitColor, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol, vAngle, ulFlags, vStretchX,
            vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

void uDrw_BitmapA8::RotBlit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                                      uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol1,
                                      uDrw_ColorARGB32 cCol2, uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX,
                                      uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::RotBlit2ColorFn pfn = uDrw_DrawDispatch::Find(ms_kDispatch.apfnRotBlit2Color, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol1, cCol2, vAngle, ulFlags, vStretchX,
            vStretchY, vRotPosX, vRotPosY, ubAlpha);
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
