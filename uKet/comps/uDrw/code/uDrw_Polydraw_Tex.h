// uDrw_Polydraw_Tex: the textured polygon fill: texture frame, texture span stepping and the texel write-backs.
#ifndef UDRW_POLYDRAW_TEX_H
#define UDRW_POLYDRAW_TEX_H

#include "uDrw_Bitmap.h"
#include "uDrw_Math.h"
#include "uDrw_Polydraw_NoAA.h"
#include "uDrw_Texture.h"
#include "uDrw_Vector3.h"

#include <cstdint>

// The map from screen pixels to texels: nine words read as 16.16 by the affine modes,
// u = U0 + UX x + UY y (v likewise), or as floats by the perspective mode, u = (U0 + UX x +
// UY y) / (Z0 + ZX x + ZY y). Each mode writes and reads only its own view.
union uDrw_Polygon_TextureFrame
{
    struct
    {
        uB_Fixed m_fxU0, m_fxUX, m_fxUY, m_fxV0, m_fxVX, m_fxVY, m_fxZ0, m_fxZX, m_fxZY;
    };
    struct
    {
        uB_Value m_fU0, m_fUX, m_fUY, m_fV0, m_fVX, m_fVY, m_fZ0, m_fZX, m_fZY;
    };
};

// The blending data handed to every write-back: 0, a global alpha or a colour.
typedef uintptr_t uDrw_Polydraw_data;

namespace uDrw_PolyTex
{
// Scale 1 both ways for parallel axes.
inline void PlanarFrame(uDrw_Polygon_TextureFrame& f, uB_Value Bx, uB_Value By, uB_Value Ux, uB_Value Uy, uB_Value Vx,
                        uB_Value Vy, uB_Value W, uB_Value H)
{
    const uB_Value n = Ux * Vy - Uy * Vx;
    const uB_Value nu = n == 0.0f ? 1.0f : W / n;
    const uB_Value nv = n == 0.0f ? 1.0f : H / n;
    f.m_fxUX = uDrw_TruncToInt(65536.0f * Vy * nu);
    f.m_fxUY = uDrw_TruncToInt(-65536.0f * Vx * nu);
    f.m_fxVX = uDrw_TruncToInt(-65536.0f * Uy * nv);
    f.m_fxVY = uDrw_TruncToInt(65536.0f * Ux * nv);
    const uB_Value bx = static_cast<uB_Value>(uDrw_TruncToInt(65536.0f * (0.5f - Bx)));
    const uB_Value by = static_cast<uB_Value>(uDrw_TruncToInt(65536.0f * (0.5f - By)));
    const uB_Value s = 1.0f / 65536.0f;
    f.m_fxU0 = uDrw_WrapAdd(uDrw_TruncToInt(static_cast<uB_Value>(f.m_fxUX) * s * bx),
                            uDrw_TruncToInt(static_cast<uB_Value>(f.m_fxUY) * s * by));
    f.m_fxV0 = uDrw_WrapAdd(uDrw_TruncToInt(static_cast<uB_Value>(f.m_fxVX) * s * bx),
                            uDrw_TruncToInt(static_cast<uB_Value>(f.m_fxVY) * s * by));
}

// The projective frame of the plane B + s U + t V seen through the diagonal (s0, s1, s2) of
// the view's perspective, about the view centre (cx, cy).
inline void PerspectiveFrame(uDrw_Polygon_TextureFrame& f, const uDrw_Vector3& B, const uDrw_Vector3& U,
                             const uDrw_Vector3& V, uB_Value s0, uB_Value s1, uB_Value s2, uB_Value cx, uB_Value cy,
                             uB_Value W, uB_Value H)
{
    const uDrw_Vector3 Bl(s0 * B.x, s1 * B.y, s2 * B.z), Ul(s0 * U.x, s1 * U.y, s2 * U.z),
        Vl(s0 * V.x, s1 * V.y, s2 * V.z);
    const uDrw_Vector3 Sz = Ul.Cross(Vl), Su = Vl.Cross(Bl), Sv = Bl.Cross(Ul);
    f.m_fUX = W * Su.x;
    f.m_fUY = W * Su.y;
    f.m_fU0 = W * (Su.z - Su.x * cx - Su.y * cy);
    f.m_fVX = H * Sv.x;
    f.m_fVY = H * Sv.y;
    f.m_fV0 = H * (Sv.z - Sv.x * cx - Sv.y * cy);
    f.m_fZX = Sz.x;
    f.m_fZY = Sz.y;
    f.m_fZ0 = Sz.z - Sz.x * cx - Sz.y * cy;
}

// Texel (u, v) (16.16, wrapped by the power-of-two masks) of the texture whose first texel is
// at kBase.
template <class A2>
inline typename A2::Offset Texel(typename A2::Offset kBase, uB_Fixed u, uB_Fixed v, uB_UInt uiMaskX, uB_UInt uiMaskY,
                                 uB_UInt uiN)
{
    typename A2::Offset t;
    A2::TextureOffset(kBase, (static_cast<uB_UInt>(u) & uiMaskX) >> 16, (static_cast<uB_UInt>(v) & uiMaskY) >> 16, uiN,
                      t);
    return t;
}
}  // namespace uDrw_PolyTex

// The write-backs: how one texel T meets the destination pixel D. A2 is the texture's access,
// P3 its offset.

// D := T, alpha byte included.
template <class P1, class P2, class A1, class P3, class A2>
struct uDrw_WritebackTex_Default
{
    static void BlendTexel(P3 kBase, P2 o, uB_Fixed u, uB_Fixed v, uB_UInt uiMaskX, uB_UInt uiMaskY, uB_UInt uiN,
                           const uDrw_Polydraw_data&)
    {
        A1::PutPixel(o, A2::GetPixel(uDrw_PolyTex::Texel<A2>(kBase, u, v, uiMaskX, uiMaskY, uiN)));
    }
};
// D mixed toward T by the global alpha in the low byte of rData; T's own alpha is not used.
template <class P1, class P2, class A1, class P3, class A2>
struct uDrw_WritebackTex_Alpha
{
    static void BlendTexel(P3 kBase, P2 o, uB_Fixed u, uB_Fixed v, uB_UInt uiMaskX, uB_UInt uiMaskY, uB_UInt uiN,
                           const uDrw_Polydraw_data& rData)
    {
        A1::BlendPixel(o, A2::GetPixel(uDrw_PolyTex::Texel<A2>(kBase, u, v, uiMaskX, uiMaskY, uiN)),
                       static_cast<uB_UByte>(rData));
    }
};
// Red, green and blue summed and limited.
template <class P1, class P2, class A1, class P3, class A2>
struct uDrw_WritebackTex_Additive
{
    static void BlendTexel(P3 kBase, P2 o, uB_Fixed u, uB_Fixed v, uB_UInt uiMaskX, uB_UInt uiMaskY, uB_UInt uiN,
                           const uDrw_Polydraw_data&)
    {
        A1::AddPixel(o, A2::GetPixel(uDrw_PolyTex::Texel<A2>(kBase, u, v, uiMaskX, uiMaskY, uiN)));
    }
};
// An alpha texel weighs the colour rData toward D; 0 leaves D untouched. With bGlobalAlpha the
// texel is first scaled by the global alpha in bits 24 to 31 of rData, and the colour is its
// low 24 bits.
template <class P1, class P2, class A1, class P3, class A2, bool bGlobalAlpha>
struct uDrw_WritebackTex_ColorT
{
    static void BlendTexel(P3 kBase, P2 o, uB_Fixed u, uB_Fixed v, uB_UInt uiMaskX, uB_UInt uiMaskY, uB_UInt uiN,
                           const uDrw_Polydraw_data& rData)
    {
        uB_UInt a = A2::GetPixel(uDrw_PolyTex::Texel<A2>(kBase, u, v, uiMaskX, uiMaskY, uiN));
        uDrw_Color kColor = static_cast<uDrw_Color>(rData);
        if (bGlobalAlpha)
        {
            a = (a * ((kColor >> 24) & 0xFFu)) >> 8;
            kColor &= 0x00FFFFFFu;
        }
        if (a != 0)
            A1::PutPixel(o, A1::MixLinear(A1::GetPixel(o), A1::ColorToPixel(kColor), static_cast<uB_UByte>(a)));
    }
};
template <class P1, class P2, class A1, class P3, class A2>
struct uDrw_WritebackTex_Color : uDrw_WritebackTex_ColorT<P1, P2, A1, P3, A2, false>
{
};
template <class P1, class P2, class A1, class P3, class A2>
struct uDrw_WritebackTex_ColorAlpha : uDrw_WritebackTex_ColorT<P1, P2, A1, P3, A2, true>
{
};

// Steps texture coordinates along one row and lets W1 write each pixel. All coordinate
// arithmetic wraps; the masks keep every texel access inside the texture.
template <class P1, class P2, class A1, class W1>
class uDrw_HSpanRenderTex
{
public:
    // Affine: u0, v0 at column 0 of row y, ux, vx per column (16.16); columns x1 >> 16 to
    // x2 >> 16.
    template <class P3>
    static void RenderSpan(uDrw_Bitmap* pBitmap, uB_Int y, uB_Fixed x1, uB_Fixed x2, P3 rTexture, uB_Fixed u0,
                           uB_Fixed v0, uB_Fixed ux, uB_Fixed vx, uB_UInt uiN, uB_UInt uiMaskX, uB_UInt uiMaskY,
                           const uDrw_Polydraw_data& rData)
    {
        const uB_Int c1 = x1 >> 16, c2 = x2 >> 16;
        if (c2 < c1)
            return;
        P2 o;
        A1::GetOffset(pBitmap, c1, y, o);
        uB_Fixed u = uDrw_WrapAdd(uDrw_WrapMul(c1, ux), u0), v = uDrw_WrapAdd(uDrw_WrapMul(c1, vx), v0);
        for (uB_Int c = c1; c <= c2; ++c)
        {
            W1::BlendTexel(rTexture, o, u, v, uiMaskX, uiMaskY, uiN, rData);
            A1::IncX(pBitmap, o);
            u = uDrw_WrapAdd(u, ux);
            v = uDrw_WrapAdd(v, vx);
        }
    }

    // Perspective: y in 16.16; uz, vz, zi the numerators and the denominator at column 0 and
    // ux, vx, zx their steps per column. Exact every eighth pixel, linear in between.
    template <class P3>
    static void RenderSpanSubdivision(uDrw_Bitmap* pBitmap, uB_Fixed y, uB_Fixed x1, uB_Fixed x2, P3 rTexture,
                                      uB_Value uz, uB_Value vz, uB_Value zi, uB_Value ux, uB_Value vx, uB_Value zx,
                                      uB_UInt uiN, uB_UInt uiMaskX, uB_UInt uiMaskY, const uDrw_Polydraw_data& rData)
    {
        const uB_Int c1 = x1 >> 16, c2 = x2 >> 16;
        const uB_Int iWidth = c2 - c1 + 1;
        if (iWidth <= 0)
            return;
        P2 o;
        A1::GetOffset(pBitmap, c1, y >> 16, o);
        const uB_Value vc1 = static_cast<uB_Value>(c1);
        uB_Value zl = zx * vc1 + zi, ul = ux * vc1 + uz, vl = vx * vc1 + vz;
        uB_Value z = 1.0f / zl;
        uB_Fixed u = uDrw_TruncToInt(ul * z * 65536.0f), v = uDrw_TruncToInt(vl * z * 65536.0f);
        const uB_Int iRuns = iWidth / 8, iRest = iWidth % 8;
        auto Run = [&](uB_Int n) {
            const uB_Value vn = static_cast<uB_Value>(n);
            ul += vn * ux;
            vl += vn * vx;
            zl += vn * zx;
            z = 1.0f / zl;
            const uB_Fixed ur = uDrw_TruncToInt(ul * z * 65536.0f), vr = uDrw_TruncToInt(vl * z * 65536.0f);
            // The differences wrap; a zero denominator only gives meaningless coordinates.
            const uB_Fixed du = static_cast<uB_Fixed>(static_cast<uB_UInt>(ur) - static_cast<uB_UInt>(u)) / n;
            const uB_Fixed dv = static_cast<uB_Fixed>(static_cast<uB_UInt>(vr) - static_cast<uB_UInt>(v)) / n;
            for (uB_Int i = 0; i < n; ++i)
            {
                W1::BlendTexel(rTexture, o, u, v, uiMaskX, uiMaskY, uiN, rData);
                A1::IncX(pBitmap, o);
                u = uDrw_WrapAdd(u, du);
                v = uDrw_WrapAdd(v, dv);
            }
            u = ur;
            v = vr;
        };
        for (uB_Int r = 0; r < iRuns; ++r)
            Run(8);
        if (iRest > 0)
            Run(iRest);
    }
};

// The textured fill: the edge walk of the solid fill with texture-stepping spans.
template <class P1, class P2, class P3, class A1, class A2, class S1>
class uDrw_Polydraw_Tex_NoAA
{
public:
    static void Polygon(uDrw_Bitmap* pBitmap, const void* pvValues, uB_UInt uiCount, uB_UInt uiPitch,
                        uDrw_Texture* pkTexture, const uDrw_Polygon_TextureFrame& kFrame, bool bPerspective,
                        const uDrw_Polydraw_data& rData)
    {
        uDrw_Bitmap* pkTexels = pkTexture != nullptr ? pkTexture->GetBitmap(0) : nullptr;
        if (pkTexels == nullptr || pkTexels->m_pkData == nullptr)
            return;
        P3 kBase;
        A2::GetOffset(pkTexels, 0, 0, kBase);
        const uB_UInt uiMaskX = (pkTexture->GetWidthMask() << 16) | 0xFFFFu;
        const uB_UInt uiMaskY = (pkTexture->GetHeightMask() << 16) | 0xFFFFu;
        const uB_UInt uiShift = pkTexture->GetPitchShift();
        if (bPerspective)
        {
            uB_Value fU = 0.0f, fV = 0.0f, fZ = 0.0f;
            auto fnStart = [&](uB_Int iRow) {
                const uB_Value y = static_cast<uB_Value>(iRow);
                fU = kFrame.m_fU0 + y * kFrame.m_fUY;
                fV = kFrame.m_fV0 + y * kFrame.m_fVY;
                fZ = kFrame.m_fZ0 + y * kFrame.m_fZY;
            };
            auto fnSpan = [&](uB_Int iRow, uB_Value xs, uB_Value xe) {
                S1::RenderSpanSubdivision(pBitmap, iRow << 16, uDrw_TruncToInt(65536.0f * xs),
                                          uDrw_TruncToInt(65536.0f * xe), kBase, fU, fV, fZ, kFrame.m_fUX,
                                          kFrame.m_fVX, kFrame.m_fZX, uiShift, uiMaskX, uiMaskY, rData);
            };
            auto fnRowDone = [&]() {
                fU += kFrame.m_fUY;
                fV += kFrame.m_fVY;
                fZ += kFrame.m_fZY;
            };
            uDrw_PolygonScan::Walk(pvValues, uiCount, uiPitch, fnStart, fnSpan, fnRowDone);
        }
        else
        {
            uB_Fixed fxU = 0, fxV = 0;
            auto fnStart = [&](uB_Int iRow) {
                fxU = uDrw_WrapAdd(kFrame.m_fxU0, uDrw_WrapMul(iRow, kFrame.m_fxUY));
                fxV = uDrw_WrapAdd(kFrame.m_fxV0, uDrw_WrapMul(iRow, kFrame.m_fxVY));
            };
            auto fnSpan = [&](uB_Int iRow, uB_Value xs, uB_Value xe) {
                S1::RenderSpan(pBitmap, iRow, uDrw_TruncToInt(65536.0f * xs), uDrw_TruncToInt(65536.0f * xe), kBase,
                               fxU, fxV, kFrame.m_fxUX, kFrame.m_fxVX, uiShift, uiMaskX, uiMaskY, rData);
            };
            auto fnRowDone = [&]() {
                fxU = uDrw_WrapAdd(fxU, kFrame.m_fxUY);
                fxV = uDrw_WrapAdd(fxV, kFrame.m_fxVY);
            };
            uDrw_PolygonScan::Walk(pvValues, uiCount, uiPitch, fnStart, fnSpan, fnRowDone);
        }
    }
};

#endif
