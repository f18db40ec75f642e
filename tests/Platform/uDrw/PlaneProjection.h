// Test and benchmark helper: where a turned bitmap plane's corners land on the screen, and the projective transform that pixman needs to draw the same quad from the plane's texture.
#ifndef TESTS_PLANEPROJECTION_H
#define TESTS_PLANEPROJECTION_H

#include "GUIBitmapPlane_uDrw.h"
#include "GUIObject.h"

#include "uDrw_BitmapARGB32.h"

#include <pixman.h>

#include <array>
#include <cmath>
#include <utility>

// The plane's corners (top-left, bottom-left, bottom-right, top-right) projected with the view the
// plane draws with on a screen of that size: the parent's centre as centre of projection.
inline std::array<uDrw_Vector2, 4> ProjectedPlaneCorners(const CGUIBitmapPlane_uDrw& rkPlane, uB_UInt uiScreenW,
                                                         uB_UInt uiScreenH)
{
    const CGUIObject& rkParent = rkPlane.GetParentGUIObject();
    uDrw_BitmapARGB32 kView(nullptr, uiScreenW, uiScreenH, uDrw::BBT_UDRW);
    const uDrw_Vector2 kOffset(rkParent.GetAbsXPos() + rkParent.GetWidth() / 2.0f - uiScreenW / 2.0f,
                               rkParent.GetAbsYPos() + rkParent.GetHeight() / 2.0f - uiScreenH / 2.0f);
    kView.SetView(float(uiScreenW) / float(uiScreenH), uDrw_Vector2(1, 1), kOffset, rkPlane.GetNear(), rkPlane.GetFar(),
                  rkPlane.GetFOV());
    const float k = 0.017453292f;
    uDrw_Matrix3 R;
    R.FromEulerAnglesXYZ(k * rkPlane.GetXAngle(), k * rkPlane.GetYAngle(), k * rkPlane.GetZAngle());
    const uDrw_Vector3 t(rkPlane.GetXPos(), rkPlane.GetYPos(), rkPlane.GetZPos());
    const float w = rkPlane.GetWidth() / 2.0f, h = rkPlane.GetHeight() / 2.0f;
    const uDrw_Vector3 akCorner[4] = {{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}};
    std::array<uDrw_Vector2, 4> kOut;
    for (int i = 0; i < 4; ++i)
        kView.ProjectPoint(R * akCorner[i] + t, kOut[i]);
    return kOut;
}

// The 3 x 3 matrix (row major, h22 = 1) taking each dst point to its src point projectively.
inline std::array<double, 9> Homography(const std::array<uDrw_Vector2, 4>& akDst, const std::array<uDrw_Vector2, 4>& akSrc)
{
    double a[8][9] = {};
    for (int i = 0; i < 4; ++i)
    {
        const double x = akDst[i].x, y = akDst[i].y, u = akSrc[i].x, v = akSrc[i].y;
        double* r0 = a[2 * i];
        double* r1 = a[2 * i + 1];
        r0[0] = x, r0[1] = y, r0[2] = 1, r0[6] = -u * x, r0[7] = -u * y, r0[8] = u;
        r1[3] = x, r1[4] = y, r1[5] = 1, r1[6] = -v * x, r1[7] = -v * y, r1[8] = v;
    }
    // Gaussian elimination with partial pivoting.
    for (int c = 0; c < 8; ++c)
    {
        int p = c;
        for (int r = c + 1; r < 8; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        for (int k = 0; k < 9; ++k)
            std::swap(a[c][k], a[p][k]);
        for (int r = 0; r < 8; ++r)
        {
            if (r == c || a[c][c] == 0.0)
                continue;
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < 9; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    std::array<double, 9> m;
    for (int i = 0; i < 8; ++i)
        m[i] = a[i][i] != 0.0 ? a[i][8] / a[i][i] : 0.0;
    m[8] = 1.0;
    return m;
}

// pixman's transform from destination to source space, scaled so that its 16.16 entries stay
// precise.
inline pixman_transform_t PixmanTransform(const std::array<double, 9>& m)
{
    double s = 0;
    for (double v : m)
        s = std::fmax(s, std::fabs(v));
    const double f = s > 0 ? 1.0 / s : 1.0;
    pixman_transform_t t;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t.matrix[r][c] = pixman_double_to_fixed(m[r * 3 + c] * f);
    return t;
}

// pixman's destination-to-texture transform for the turned plane's quad on a screen of that size.
inline pixman_transform_t PlanePixmanTransform(const CGUIBitmapPlane_uDrw& rkPlane, uB_UInt uiScreenW, uB_UInt uiScreenH)
{
    const std::array<uDrw_Vector2, 4> kDst = ProjectedPlaneCorners(rkPlane, uiScreenW, uiScreenH);
    const float w = rkPlane.GetWidth(), h = rkPlane.GetHeight();
    const std::array<uDrw_Vector2, 4> kSrc = {uDrw_Vector2(0, 0), uDrw_Vector2(0, h), uDrw_Vector2(w, h),
                                              uDrw_Vector2(w, 0)};
    return PixmanTransform(Homography(kDst, kSrc));
}

// The plane's texture as a pixman source with that transform and nearest sampling.
inline pixman_image_t* PixmanPlaneSource(const CGUIBitmapPlane_uDrw& rkPlane, uB_UInt uiScreenW, uB_UInt uiScreenH)
{
    const uDrw_Bitmap* pkTexture = rkPlane.GetInternalBitmap();
    pixman_image_t* pkSrc = pixman_image_create_bits(PIXMAN_a8r8g8b8, int(pkTexture->GetWidth()),
                                                     int(pkTexture->GetHeight()),
                                                     static_cast<uint32_t*>(pkTexture->m_pkData),
                                                     int(pkTexture->GetPitch()));
    const pixman_transform_t kT = PlanePixmanTransform(rkPlane, uiScreenW, uiScreenH);
    pixman_image_set_transform(pkSrc, &kT);
    pixman_image_set_filter(pkSrc, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(pkSrc, PIXMAN_REPEAT_NONE);
    return pkSrc;
}

// The plane's opacity as a pixman mask.
inline pixman_image_t* PixmanPlaneMask(const CGUIBitmapPlane_uDrw& rkPlane)
{
    const pixman_color_t kAlpha = {0, 0, 0, static_cast<uint16_t>(rkPlane.GetAlpha() * 257)};
    return pixman_image_create_solid_fill(&kAlpha);
}

// The turned plane's quad drawn by pixman from the plane's texture (nearest sampling, OVER with
// the plane's opacity) into an ARGB32 image of the screen's size.
inline void PixmanDrawPlane(const CGUIBitmapPlane_uDrw& rkPlane, uint32_t* puiScreen, uB_UInt uiScreenW,
                            uB_UInt uiScreenH)
{
    pixman_image_t* pkSrc = PixmanPlaneSource(rkPlane, uiScreenW, uiScreenH);
    pixman_image_t* pkMask = PixmanPlaneMask(rkPlane);
    pixman_image_t* pkDst = pixman_image_create_bits(PIXMAN_a8r8g8b8, int(uiScreenW), int(uiScreenH), puiScreen,
                                                     int(uiScreenW * 4));
    pixman_image_composite32(PIXMAN_OP_OVER, pkSrc, pkMask, pkDst, 0, 0, 0, 0, 0, 0, int(uiScreenW), int(uiScreenH));
    pixman_image_unref(pkMask);
    pixman_image_unref(pkSrc);
    pixman_image_unref(pkDst);
}

#endif
