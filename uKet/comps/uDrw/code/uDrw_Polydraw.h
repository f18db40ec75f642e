// uDrw_Polydraw: the polygon entry that every surface format draws polygons through, and the set-up of the anti-aliased fill.
#ifndef UDRW_POLYDRAW_H
#define UDRW_POLYDRAW_H

#include "uDrw_Bitmap.h"
#include "uDrw_Clipping.h"
#include "uDrw_PolyTypes.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_Polydraw_AA.h"
#include "uDrw_Polydraw_NoAA.h"
#include "uDrw_Polydraw_Tex.h"
#include "uDrw_Polytool.h"
#include "uDrw_Screen.h"
#include "uDrw_RenderState.h"
#include "uDrw_SpanRender.h"

#include <cmath>
#include <type_traits>

// The polygon entry of one destination format: render-state alpha, clipping and the choice
// of fill.
template <class P1, class P2, class A1, bool bMustBlendAA>
class uDrw_Polydraw
{
public:
    // Rejects the polygon if any vertex is not finite, then takes alpha and texturing from the
    // render state only under POLY_USE_RENDERSTATE. It converts the colour, optionally extrudes
    // the vertices, and clips them to the clip rectangle unless POLY_NOCLIP is set, before Fill.
    // The finiteness test covers the vertices as passed in, before extrusion.
    static void DrawPolygon(uDrw_Bitmap* pBitmap, void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, uB_Flag ulFlags,
                            uDrw_Color kColor)
    {
        // Every vertex must be finite: a NaN passes every clip test. A vertex record holds x
        // and y at least.
        if (pvValues == nullptr || uiPitch < 2 * sizeof(uB_Value))
            return;
        const uB_UByte* pubVertex = static_cast<const uB_UByte*>(pvValues);
        for (uB_UInt i = 0; i < uiCount; ++i, pubVertex += uiPitch)
        {
            const uB_Value* pv = reinterpret_cast<const uB_Value*>(pubVertex);
            if (!std::isfinite(pv[0]) || !std::isfinite(pv[1]))
                return;
        }
        // Without POLY_USE_RENDERSTATE the fill is opaque and untextured.
        uB_UByte ubAlpha = 255;
        bool bTextured = false;
        if (ulFlags & POLY_USE_RENDERSTATE)
        {
            if (pBitmap->GetState(uDrw_RenderState::ALPHAENABLE).bValue)
                ubAlpha = static_cast<uB_UByte>(pBitmap->GetState(uDrw_RenderState::ALPHA).uiValue);
            bTextured = pBitmap->GetState(uDrw_RenderState::TEXTUREENABLE).bValue;
        }
        // The colour is converted to the destination pixel format once per polygon.
        const P1 pxColor = A1::ColorToPixel(kColor);
        if (ulFlags & POLY_EXTRUDE)
            uDrw_Extrude_Polygon(pvValues, uiPitch, uiCount, ulFlags & 0x300u);
        if (ulFlags & POLY_NOCLIP)
        {
            Fill(pBitmap, pvValues, uiCount, uiPitch, ulFlags, bTextured, pxColor, ubAlpha);
            return;
        }
        // The maxima are made exclusive, so the region is [min, max + 1). The last argument is
        // passed as 0.0001.
        uDrw_Clipper::InitRegion(pBitmap->GetClipMinX(), pBitmap->GetClipMinY(), pBitmap->GetClipMaxX() + 1,
                                 pBitmap->GetClipMaxY() + 1, 0.0001f);
        uB_UInt uiNewCount = 0;
        // The clipped vertices come back as uDrw_Coord2D records, so the fill below takes that
        // record size as its pitch.
        uDrw_Coord2D* pkClipped = uDrw_Clipper::ClipPolygon(pvValues, uiCount, uiPitch, uiNewCount);
        if (pkClipped == nullptr || uiNewCount == 0)
            return;
        Fill(pBitmap, pkClipped, uiNewCount, sizeof(uDrw_Coord2D), ulFlags, bTextured, pxColor, ubAlpha);
    }

private:
    // Textured whatever the anti-aliasing bits say; POLY_HQAA alone is no anti-aliasing.
    static void Fill(uDrw_Bitmap* pBitmap, const void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, uB_Flag ulFlags,
                     bool bTextured, P1 pxColor, uB_UByte ubAlpha)
    {
        // Texturing takes precedence over the anti-aliasing flag, and only POLY_ANTIALIAS selects
        // the anti-aliased fill.
        if (bTextured)
            renderTextured(pBitmap, pvValues, uiCount, uiPitch, pxColor);
        else if (ulFlags & POLY_ANTIALIAS)
            renderPlainAA(pBitmap, pvValues, uiCount, uiPitch, pxColor, ubAlpha);
        else
            renderPlain(pBitmap, pvValues, uiCount, uiPitch, pxColor, ubAlpha);
    }
    static void renderPlain(uDrw_Bitmap* pBitmap, const void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, P1 pxColor,
                            uB_UByte ubAlpha)
    {
        uDrw_Polydraw_NoAA<P1, uDrw_HSpanRender<P1, P2, P1, A1>>::Polygon(pBitmap, pvValues, uiCount, uiPitch, pxColor,
                                                                          ubAlpha);
    }
    static void renderPlainAA(uDrw_Bitmap* pBitmap, const void* pvValues, uB_UInt uiCount, uB_UInt uiPitch,
                              P1 pxColor, uB_UByte ubAlpha)
    {
        uDrw_Polydraw_AA<P1, P2, A1, bMustBlendAA>::Polygon(pBitmap, pvValues, uiCount, uiPitch, pxColor, ubAlpha);
    }
    // Texture, frame and write-back from the render state of the surface's screen. Nothing
    // without a texture, for a texture of another format (an A8 one for TB_COLOR), and for
    // modes and blendings that polygons do not draw.
    static void renderTextured(uDrw_Bitmap* pBitmap, const void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, P1)
    {
        typedef uDrw_RenderState RS;
        uDrw_Screen* pkScreen = pBitmap->GetScreen();
        if (pkScreen == nullptr)
            return;
        RS& kState = pkScreen->RenderState;
        // The render state also holds the cached frame. Both pointers must be set for anything to
        // be drawn.
        uDrw_Texture* pkTexture = static_cast<uDrw_Texture*>(kState.GetPtr(RS::TEXTURE));
        auto* pkFrame = static_cast<uDrw_Polygon_TextureFrame*>(kState.GetPtr(RS::I_TEXMATCACHE));
        if (pkTexture == nullptr || pkFrame == nullptr)
            return;
        const uB_Int iBlending = kState.GetInt(RS::TEXTUREBLENDING);
        uDrw_Polydraw_data rData = 0;
        if (iBlending == RS::TB_COLOR)
        {
            // A texel is read as one byte.
            if (pkTexture->GetType() != uDrw::BM_ALPHA8)
                return;
            // For TB_COLOR, the colour from COLOR1 travels to the write-back as its data.
            rData = kState.GetColor(RS::COLOR1);
        }
        else if (pkTexture->GetType() != pBitmap->GetType())
            return;
        // The frame must exist before a write-back is chosen. A texture mode polygons do not draw
        // stops here.
        if (!Frame(pBitmap, kState, *pkTexture, *pkFrame))
            return;
        // Only the 3D plane mode gets the perspective walk.
        const bool bPerspective = kState.GetInt(RS::TEXTUREMODE) == RS::TM_PLANE3D;
        const bool bAlpha = kState.GetBool(RS::ALPHAENABLE);
        switch (iBlending)
        {
        case RS::TB_ADD:
            Textured<P2, A1, uDrw_WritebackTex_Additive>(pBitmap, pvValues, uiCount, uiPitch, pkTexture, *pkFrame,
                                                            bPerspective, rData);
            break;
        case RS::TB_COLOR:
            if (bAlpha)
            {
                // Only an ARGB32 colour has an alpha in its top byte; on the other formats it
                // would weigh every texel in full whatever ALPHA holds.
                if (!std::is_same<A1, uDrw_PixelARGB32_Access>::value)
                    rData &= 0x00FFFFFFu;
                // The low byte of ALPHA becomes the top byte: ALPHA 128 with colour 0x00FF0000
                // gives 0x80FF0000.
                rData |= static_cast<uDrw_Polydraw_data>(kState.GetUInt(RS::ALPHA) & 0xFFu) << 24;
                Textured<uDrw_OffsetA8, uDrw_PixelA8_Access, uDrw_WritebackTex_ColorAlpha>(
                    pBitmap, pvValues, uiCount, uiPitch, pkTexture, *pkFrame, bPerspective, rData);
            }
            else
                Textured<uDrw_OffsetA8, uDrw_PixelA8_Access, uDrw_WritebackTex_Color>(
                    pBitmap, pvValues, uiCount, uiPitch, pkTexture, *pkFrame, bPerspective, rData);
            break;
        case RS::TB_NORMAL:
            if (bAlpha)
            {
                // For TB_NORMAL with alpha on, the data is the ALPHA value itself.
                rData = kState.GetUInt(RS::ALPHA);
                Textured<P2, A1, uDrw_WritebackTex_Alpha>(pBitmap, pvValues, uiCount, uiPitch, pkTexture, *pkFrame,
                                                             bPerspective, rData);
            }
            else
                Textured<P2, A1, uDrw_WritebackTex_Default>(pBitmap, pvValues, uiCount, uiPitch, pkTexture,
                                                               *pkFrame, bPerspective, rData);
            break;
        // Any other blending draws nothing.
        default:
            break;
        }
    }

    // Brings the cached frame up to date for the texture mode; false for a mode polygons do
    // not draw. The frame is kept until a texture-mode or axis state changes.
    static bool Frame(uDrw_Bitmap* pBitmap, uDrw_RenderState& kState, uDrw_Texture& kTexture,
                      uDrw_Polygon_TextureFrame& f)
    {
        typedef uDrw_RenderState RS;
        const uB_Int iMode = kState.GetInt(RS::TEXTUREMODE);
        if (iMode != RS::TM_PLANE3D && iMode != RS::TM_DIRECT && iMode != RS::TM_PLANE2D)
            return false;
        // While the valid flag is set, the existing frame is reused without reading any axis
        // state.
        if (kState.GetBool(RS::I_TEXMATVALID))
            return true;
        // The texture size is passed to both plane modes.
        const uB_Value W = static_cast<uB_Value>(kTexture.GetWidth()), H = static_cast<uB_Value>(kTexture.GetHeight());
        if (iMode == RS::TM_PLANE3D)
        {
            // The perspective frame takes the diagonal of the prescale matrix and the view centre,
            // together with the origin and the u and v axes.
            const uDrw_Matrix3& m = pBitmap->GetPrescaleMatrix();
            const uDrw_Vector2 kCenter = pBitmap->GetViewCenter();
            uDrw_PolyTex::PerspectiveFrame(
                f, uDrw_Vector3(kState.GetValue(RS::TEXORIGINX), kState.GetValue(RS::TEXORIGINY), kState.GetValue(RS::TEXORIGINZ)),
                uDrw_Vector3(kState.GetValue(RS::TEXUAXISX), kState.GetValue(RS::TEXUAXISY), kState.GetValue(RS::TEXUAXISZ)),
                uDrw_Vector3(kState.GetValue(RS::TEXVAXISX), kState.GetValue(RS::TEXVAXISY), kState.GetValue(RS::TEXVAXISZ)),
                m.m_aafEntry[0][0], m.m_aafEntry[1][1], m.m_aafEntry[2][2], kCenter.x, kCenter.y, W, H);
        }
        else if (iMode == RS::TM_DIRECT)
        {
            // The axes are texel steps per pixel, the origin the texel at pixel (0, 0).
            f.m_fxU0 = uDrw_ValueToFixed(kState.GetValue(RS::TEXORIGINX));
            f.m_fxV0 = uDrw_ValueToFixed(kState.GetValue(RS::TEXORIGINY));
            f.m_fxUX = uDrw_ValueToFixed(kState.GetValue(RS::TEXUAXISX));
            f.m_fxUY = uDrw_ValueToFixed(kState.GetValue(RS::TEXUAXISY));
            f.m_fxVX = uDrw_ValueToFixed(kState.GetValue(RS::TEXVAXISX));
            f.m_fxVY = uDrw_ValueToFixed(kState.GetValue(RS::TEXVAXISY));
        }
        else
            uDrw_PolyTex::PlanarFrame(f, kState.GetValue(RS::TEXORIGINX), kState.GetValue(RS::TEXORIGINY),
                                      kState.GetValue(RS::TEXUAXISX), kState.GetValue(RS::TEXUAXISY),
                                      kState.GetValue(RS::TEXVAXISX), kState.GetValue(RS::TEXVAXISY), W, H);
        // The flag is set only after a frame has been built, so a rejected mode leaves it
        // unchanged.
        kState.Set(RS::I_TEXMATVALID, true);
        return true;
    }

    // Instantiates the write-back template W with the destination types and the texel types P3/A2.
    // It plugs the result into the textured span renderer and runs the hard-edged textured scan
    // fill.
    template <class P3, class A2, template <class, class, class, class, class> class W>
    static void Textured(uDrw_Bitmap* pBitmap, const void* pvValues, uB_UInt uiCount, uB_UInt uiPitch,
                         uDrw_Texture* pkTexture, const uDrw_Polygon_TextureFrame& kFrame, bool bPerspective,
                         const uDrw_Polydraw_data& rData)
    {
        uDrw_Polydraw_Tex_NoAA<P1, P2, P3, A1, A2, uDrw_HSpanRenderTex<P1, P2, A1, W<P1, P2, A1, P3, A2>>>::Polygon(
            pBitmap, pvValues, uiCount, uiPitch, pkTexture, kFrame, bPerspective, rData);
    }
};

#endif
