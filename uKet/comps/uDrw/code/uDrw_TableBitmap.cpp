// uDrw_TableBitmap: the drawing slots of every table-driven surface, each a look-up in the format's dispatch table.
#include "uDrw_TableBitmap.h"

#include "uDrw_DrawDispatch.h"

// Finds the entry of apfnBlit for pkSource's type and forwards every argument unchanged, with this
// surface always as the destination, so clipping, the flags, ubAlpha and cColorKey are interpreted
// only by that entry.
void uDrw_TableBitmap::Blit(uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                             uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey)
{
    const uDrw_DrawDispatch::BlitFn pfn = uDrw_DrawDispatch::Find(m_rkDispatch.apfnBlit, pkSource);
    // The look-up runs first, but the entry is called only when it exists and this surface has
    // pixel memory, so a surface without pixels never reaches any entry.
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
}

// The alpha forms search a table indexed by two types: aapfnBlitAlpha is looked up with the
// source's type and the alpha bitmap's type together, and the matched entry receives both bitmaps
// in the same order.
void uDrw_TableBitmap::BlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                                  uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                                  uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::BlitAlphaFn pfn = uDrw_DrawDispatch::Find(m_rkDispatch.aapfnBlitAlpha, pkSource, pkAlpha);
    // The same two conditions as Blit; a missing entry for this pair of types draws nothing.
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkSource, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha);
}

// The colour forms have no source bitmap: the table apfnBlitColor is keyed on pkAlpha alone, and
// cCol travels to the entry as the ARGB32 value given.
void uDrw_TableBitmap::BlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                                  uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol, uB_Flag ulFlags,
                                  uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::BlitColorFn pfn = uDrw_DrawDispatch::Find(m_rkDispatch.apfnBlitColor, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, cCol, ulFlags, ubAlpha);
}

// The two-colour form of BlitColor, keyed on pkAlpha in apfnBlit2Color; cCol1 and cCol2 reach the
// entry in the order given.
void uDrw_TableBitmap::Blit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                                   uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol1,
                                   uDrw_ColorARGB32 cCol2, uB_Flag ulFlags, uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::Blit2ColorFn pfn = uDrw_DrawDispatch::Find(m_rkDispatch.apfnBlit2Color, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, cCol1, cCol2, ulFlags, ubAlpha);
}

// Source and destination sizes are separate here; this slot checks none of them, so a zero size or
// a rectangle outside either bitmap reaches the entry as it is, and the scaling is worked out
// there.
void uDrw_TableBitmap::StretchBlit(uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                                    uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                                    uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey)
{
    const uDrw_DrawDispatch::StretchBlitFn pfn = uDrw_DrawDispatch::Find(m_rkDispatch.apfnStretchBlit, pkSource);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkSource, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags,
            ubAlpha, cColorKey);
}

// The stretched alpha form looks up aapfnStretchBlitAlpha by the source and alpha types, as
// BlitAlpha does with its own table.
void uDrw_TableBitmap::StretchBlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth,
                                         uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth,
                                         uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                                         uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::StretchBlitAlphaFn pfn =
        uDrw_DrawDispatch::Find(m_rkDispatch.aapfnStretchBlitAlpha, pkSource, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkSource, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
            ulFlags, ubAlpha);
}

// Keyed on pkAlpha alone, like BlitColor, but with separate source and destination sizes.
void uDrw_TableBitmap::StretchBlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                         uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight,
                                         uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol, uB_Flag ulFlags,
                                         uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::StretchBlitColorFn pfn =
        uDrw_DrawDispatch::Find(m_rkDispatch.apfnStretchBlitColor, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, cCol,
            ulFlags, ubAlpha);
}

// Keyed on pkAlpha alone; both colours are forwarded in the order given, after the destination
// position.
void uDrw_TableBitmap::StretchBlit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                          uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight,
                                          uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2,
                                          uB_Flag ulFlags, uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::StretchBlit2ColorFn pfn =
        uDrw_DrawDispatch::Find(m_rkDispatch.apfnStretchBlit2Color, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, cCol1,
            cCol2, ulFlags, ubAlpha);
}

// The rotating forms take the destination position, angle, stretch factors and rotation point as
// uB_Value and forward them untouched; any conversion to pixel coordinates happens inside the
// entry.
void uDrw_TableBitmap::RotBlit(uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                                uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags,
                                uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                                uB_UByte ubAlpha, uDrw_Color cColorKey)
{
    const uDrw_DrawDispatch::RotBlitFn pfn = uDrw_DrawDispatch::Find(m_rkDispatch.apfnRotBlit, pkSource);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY,
            vRotPosX, vRotPosY, ubAlpha, cColorKey);
}

// Keyed on the source and alpha types in aapfnRotBlitAlpha; the arguments keep the order of
// RotBlit with pkAlpha after pkSource and no colour key.
void uDrw_TableBitmap::RotBlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                                     uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle,
                                     uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                                     uB_Value vRotPosY, uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::RotBlitAlphaFn pfn =
        uDrw_DrawDispatch::Find(m_rkDispatch.aapfnRotBlitAlpha, pkSource, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkSource, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX,
            vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

// In the rotating colour forms cCol sits between the destination position and vAngle, so the
// angle, flags and stretch values come after the colour, both here and in the entry call.
void uDrw_TableBitmap::RotBlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                                     uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol,
                                     uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY,
                                     uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::RotBlitColorFn pfn = uDrw_DrawDispatch::Find(m_rkDispatch.apfnRotBlitColor, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol, vAngle, ulFlags, vStretchX,
            vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

// As RotBlitColor with two colours, both placed before vAngle.
void uDrw_TableBitmap::RotBlit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                                      uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol1,
                                      uDrw_ColorARGB32 cCol2, uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX,
                                      uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha)
{
    const uDrw_DrawDispatch::RotBlit2ColorFn pfn = uDrw_DrawDispatch::Find(m_rkDispatch.apfnRotBlit2Color, pkAlpha);
    if (pfn != nullptr && m_pkData != nullptr)
        pfn(this, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol1, cCol2, vAngle, ulFlags, vStretchX,
            vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

// Returns before the width rule when there are no pixels or no line entry, so the entry always
// receives the adjusted widths.
void uDrw_TableBitmap::DrawLine(const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uDrw_Color kColor,
                                 uB_Flag ulFlags, uB_Value vStartWidth, uB_Value vEndWidth)
{
    if (m_pkData == nullptr || m_rkDispatch.pfnDrawLine == nullptr)
        return;
    // Only an exact 0 end width is replaced: start 3 and end 0 draws 3 to 3, end 0.5 keeps a taper
    // from 3 to 0.5, and a negative end width passes through as it is.
    if (vEndWidth == 0.0f)
        vEndWidth = vStartWidth;
    m_rkDispatch.pfnDrawLine(this, kStart, kEnd, kColor, ulFlags, vStartWidth, vEndWidth);
}

// Has no checks of its own and relies on RenderPrimitivePoly; because that slot is virtual, a
// subclass overriding it also receives every DrawPolygon call. The pitch is sizeof(uDrw_Coord2D),
// so the vertices must lie one record after another, and the colour moves behind the flags to
// match that slot's order.
void uDrw_TableBitmap::DrawPolygon(const uDrw_Coord2D* pkVertices, uB_UInt uiCount, uDrw_Color kColor,
                                    uB_Flag ulFlags)
{
    // The polygon entry may extrude the vertices in place when the flags ask for it.
    RenderPrimitivePoly(const_cast<uDrw_Coord2D*>(pkVertices), uiCount, sizeof(uDrw_Coord2D), ulFlags, kColor);
}

// Centre and radius are forwarded without any range test; what a zero or negative radius draws is
// left to the entry.
void uDrw_TableBitmap::DrawDot(uB_Value vCenterX, uB_Value vCenterY, uB_Value vRadius, uDrw_Color kColor,
                                uB_Flag uiFlags)
{
    if (m_pkData != nullptr && m_rkDispatch.pfnDrawDot != nullptr)
        m_rkDispatch.pfnDrawDot(this, vCenterX, vCenterY, vRadius, kColor, uiFlags);
}

// pvValues is untyped and may be written by the entry; DrawPolygon passes its packed vertex array
// with uiPitch set to sizeof(uDrw_Coord2D).
void uDrw_TableBitmap::RenderPrimitivePoly(void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, uB_Flag ulFlags,
                                            uDrw_Color kColor)
{
    if (m_pkData != nullptr && m_rkDispatch.pfnRenderPrimitivePoly != nullptr)
        m_rkDispatch.pfnRenderPrimitivePoly(this, pvValues, uiCount, uiPitch, ulFlags, kColor);
}
