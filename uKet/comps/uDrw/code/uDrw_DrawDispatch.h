// uDrw_DrawDispatch: per destination format, the table from source format to drawing routine.
#ifndef UDRW_DRAWDISPATCH_H
#define UDRW_DRAWDISPATCH_H

#include "uDrw_Bitmap.h"

// Each surface format fills one constant table with the template instances it draws with.
// Blits are looked up by the source's bitmap type (and, for the alpha forms, by the alpha
// bitmap's type, BM_UNKNWON when none is given). An entry that is null, or a type outside the
// table, means the operation draws nothing. Entries receive the operation's arguments as the
// caller passed them, with the destination first, and do their own clipping.
struct uDrw_DrawDispatch
{
    enum { NOF_TYPES = uDrw::BM_QUANTITY };

    typedef void (*BlitFn)(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight,
                           uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                           uB_UByte ubAlpha, uDrw_Color cColorKey);
    typedef void (*BlitAlphaFn)(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth,
                                uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY,
                                uB_Flag ulFlags, uB_UByte ubAlpha);
    typedef void (*BlitColorFn)(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                                uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol,
                                uB_Flag ulFlags, uB_UByte ubAlpha);
    typedef void (*Blit2ColorFn)(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                                 uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol1,
                                 uDrw_ColorARGB32 cCol2, uB_Flag ulFlags, uB_UByte ubAlpha);
    typedef void (*StretchBlitFn)(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                  uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight,
                                  uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey);
    typedef void (*StretchBlitAlphaFn)(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha,
                                       uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                                       uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY,
                                       uB_Flag ulFlags, uB_UByte ubAlpha);
    typedef void (*StretchBlitColorFn)(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth,
                                       uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth,
                                       uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol,
                                       uB_Flag ulFlags, uB_UByte ubAlpha);
    typedef void (*StretchBlit2ColorFn)(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth,
                                        uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth,
                                        uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol1,
                                        uDrw_ColorARGB32 cCol2, uB_Flag ulFlags, uB_UByte ubAlpha);
    typedef void (*RotBlitFn)(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight,
                              uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle,
                              uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                              uB_Value vRotPosY, uB_UByte ubAlpha, uDrw_Color cColorKey);
    typedef void (*RotBlitAlphaFn)(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth,
                                   uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY,
                                   uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY,
                                   uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha);
    typedef void (*RotBlitColorFn)(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                                   uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY,
                                   uDrw_ColorARGB32 cCol, uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX,
                                   uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha);
    typedef void (*RotBlit2ColorFn)(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                                    uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY,
                                    uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_Value vAngle, uB_Flag ulFlags,
                                    uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                                    uB_UByte ubAlpha);
    typedef void (*DrawLineFn)(uDrw_Bitmap* pkDest, const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd,
                               uDrw_Color kColor, uB_Flag ulFlags, uB_Value vStartWidth, uB_Value vEndWidth);
    typedef void (*DrawDotFn)(uDrw_Bitmap* pkDest, uB_Value vCenterX, uB_Value vCenterY, uB_Value vRadius,
                              uDrw_Color kColor, uB_Flag uiFlags);
    typedef void (*RenderPrimitivePolyFn)(uDrw_Bitmap* pkDest, void* pvValues, uB_UInt uiCount, uB_UInt uiPitch,
                                          uB_Flag ulFlags, uDrw_Color kColor);

    BlitFn apfnBlit[NOF_TYPES];
    BlitAlphaFn aapfnBlitAlpha[NOF_TYPES][NOF_TYPES];
    BlitColorFn apfnBlitColor[NOF_TYPES];
    Blit2ColorFn apfnBlit2Color[NOF_TYPES];
    StretchBlitFn apfnStretchBlit[NOF_TYPES];
    StretchBlitAlphaFn aapfnStretchBlitAlpha[NOF_TYPES][NOF_TYPES];
    StretchBlitColorFn apfnStretchBlitColor[NOF_TYPES];
    StretchBlit2ColorFn apfnStretchBlit2Color[NOF_TYPES];
    RotBlitFn apfnRotBlit[NOF_TYPES];
    RotBlitAlphaFn aapfnRotBlitAlpha[NOF_TYPES][NOF_TYPES];
    RotBlitColorFn apfnRotBlitColor[NOF_TYPES];
    RotBlit2ColorFn apfnRotBlit2Color[NOF_TYPES];
    // Source-independent routines of the format.
    DrawLineFn pfnDrawLine;
    DrawDotFn pfnDrawDot;
    RenderPrimitivePolyFn pfnRenderPrimitivePoly;

    // The entry for a source bitmap; null for no bitmap or a type outside the table.
    template <class TFn>
    static TFn Find(TFn const (&apfnTable)[NOF_TYPES], const uDrw_Bitmap* pkSource)
    {
        if (pkSource == nullptr || pkSource->m_uiType >= NOF_TYPES)
            return nullptr;
        return apfnTable[pkSource->m_uiType];
    }
    // The entry for a source and an optional alpha bitmap (none: BM_UNKNWON). An alpha bitmap
    // of the unknown type is no absent one: its entry would read it in the source's layout.
    template <class TFn>
    static TFn Find(TFn const (&aapfnTable)[NOF_TYPES][NOF_TYPES], const uDrw_Bitmap* pkSource,
                    const uDrw_Bitmap* pkAlpha)
    {
        if (pkSource == nullptr || pkSource->m_uiType >= NOF_TYPES)
            return nullptr;
        const uB_UInt uiAlphaType = pkAlpha != nullptr ? pkAlpha->m_uiType : static_cast<uB_UInt>(uDrw::BM_UNKNWON);
        if (uiAlphaType >= NOF_TYPES || (pkAlpha != nullptr && uiAlphaType == uDrw::BM_UNKNWON))
            return nullptr;
        return aapfnTable[pkSource->m_uiType][uiAlphaType];
    }
};

#endif
