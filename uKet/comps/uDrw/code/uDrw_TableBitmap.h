// uDrw_TableBitmap: a surface whose drawing slots hand each call to the entry of its format's dispatch table.
#ifndef UDRW_TABLEBITMAP_H
#define UDRW_TABLEBITMAP_H

#include "uDrw_Bitmap.h"

// Only a reference to the table is kept here, so a forward declaration is enough; the
// implementation file includes the full definition for the look-ups.
struct uDrw_DrawDispatch;

// Every blit, line, dot and polygon slot looks up its entry (by the source and, for the alpha
// forms, the alpha bitmap's type) and calls it with this surface as destination. A null entry,
// a type outside the table or a surface without pixel memory draws nothing.
class uDrw_TableBitmap : public uDrw_Bitmap
{
public:
    using uDrw_Bitmap::ColorFromRGB;
    using uDrw_Bitmap::DrawDot;
    using uDrw_Bitmap::DrawLine;
    using uDrw_Bitmap::DrawPolygon;

    // Keyed on pkSource's type in apfnBlit.
    void Blit(uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX,
              uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey) override;
    // Keyed on the source and alpha types together in aapfnBlitAlpha.
    void BlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                   uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    // No source bitmap: keyed on pkAlpha's type in apfnBlitColor, with cCol drawn as given.
    void BlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                   uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    void Blit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                    uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_Flag ulFlags,
                    uB_UByte ubAlpha) override;
    // The four stretched slots take separate source and destination sizes and leave the scaling,
    // and any check of those sizes, to the entry they reach.
    void StretchBlit(uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                     uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                     uB_UByte ubAlpha, uDrw_Color cColorKey) override;
    void StretchBlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                          uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                          uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    void StretchBlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                          uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY,
                          uDrw_ColorARGB32 cCol, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    void StretchBlit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                           uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY,
                           uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    // The four rotating slots are keyed like their straight counterparts, with the position,
    // angle, stretch and rotation point given as uB_Value.
    void RotBlit(uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                 uB_Value vDstX, uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX,
                 uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha,
                 uDrw_Color cColorKey) override;
    void RotBlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                      uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags,
                      uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                      uB_UByte ubAlpha) override;
    void RotBlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                      uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol, uB_Value vAngle, uB_Flag ulFlags,
                      uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                      uB_UByte ubAlpha) override;
    void RotBlit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                       uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_Value vAngle,
                       uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                       uB_Value vRotPosY, uB_UByte ubAlpha) override;
    // An end width of 0 draws with the start width at both ends.
    void DrawLine(const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uDrw_Color kColor, uB_Flag ulFlags,
                  uB_Value vStartWidth, uB_Value vEndWidth) override;
    // Reaches the table only through RenderPrimitivePoly.
    void DrawPolygon(const uDrw_Coord2D* pkVertices, uB_UInt uiCount, uDrw_Color kColor, uB_Flag ulFlags) override;
    void DrawDot(uB_Value vCenterX, uB_Value vCenterY, uB_Value vRadius, uDrw_Color kColor, uB_Flag uiFlags) override;
    // The one primitive slot that DrawPolygon also goes through, so overriding it changes both.
    void RenderPrimitivePoly(void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, uB_Flag ulFlags,
                             uDrw_Color kColor) override;

protected:
    // rkDispatch is the format's constant table; it outlives every surface.
    uDrw_TableBitmap(uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT, const uDrw_DrawDispatch& rkDispatch)
        : uDrw_Bitmap(uiWidth, uiHeight, ubBBT), m_rkDispatch(rkDispatch)
    {
    }

private:
    // Bound once in the constructor, so a surface keeps its format's table for its whole life, and
    // the reference member makes the class impossible to copy-assign.
    const uDrw_DrawDispatch& m_rkDispatch;
};

#endif
