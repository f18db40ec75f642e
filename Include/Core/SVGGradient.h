// CSVGGradient: a linear or radial gradient of an SVG shape's fill or stroke, in the image's coordinates.
#ifndef SVGGRADIENT_H
#define SVGGRADIENT_H

#include "uB_Types.h"

#include <vector>

class CSVGGradient
{
public:
    struct GradientStop_t
    {
        uB_UInt m_uiColor;  // 0xAARRGGBB
        float m_vOffset;  // 0 to 1
    };

    enum GradientType_t
    {
        LINEAR = 0,
        RADIAL = 1
    };

    enum Spread_t
    {
        PAD = 0,
        REFLECT = 1,
        REPEAT = 2
    };

    GradientType_t m_eGradientType = LINEAR;
    Spread_t m_eSpread = PAD;
    uB_Bool m_bIsStroke = false;  // paints the stroke, else the fill
    // Affine a, b, c, d, e, f (x' = a x + c y + e, y' = b x + d y + f) from the gradient's own
    // space into image coordinates: a linear gradient runs from (0, 0) at offset 0 to (0, 1) at
    // offset 1; a radial one is the unit circle about the origin.
    float m_afXform[6] = {0, 0, 0, 0, 0, 0};
    uB_Value m_vFx = 1.0f;  // focal point in the gradient's space
    uB_Value m_vFy = 1.0f;
    std::vector<GradientStop_t> m_akGradientStops;  // offsets ascending, first 0, last 1
};

#endif
