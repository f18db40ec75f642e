// CSVGShape: one shape of an SVG image as vector data: cubic paths, fill, stroke and gradients.
#ifndef SVGSHAPE_H
#define SVGSHAPE_H

#include "SVGGradient.h"
#include "uB_Types.h"

#include <vector>

class CSVGShape
{
public:
    struct Path_t
    {
        uB_Bool m_bClosed;
        // Eight floats per cubic segment: start, first control, second control and end point,
        // each segment starting where the one before ended.
        std::vector<float> m_avCoords;
    };

    enum Form_Type_t
    {
        JUST_STROKE = 0,
        JUST_FILL = 1,
        STROKE_AND_FILL = 2
    };
    enum Capstyle_t
    {
        BUTT_CAP = 0,
        ROUND_CAP = 1,
        SQUARE_CAP = 2
    };
    enum Joinstyle_t
    {
        BEVEL_JOIN = 0,
        ROUND_JOIN = 1,
        MITER_JOIN = 2
    };
    enum Fillrule_t
    {
        NON_ZERO = 0,
        EVEN_ODD = 1
    };

    CSVGShape();
    ~CSVGShape();

    Form_Type_t m_eType;
    Capstyle_t m_eCapstyle;
    Joinstyle_t m_eJoinstyle;
    Fillrule_t m_eFillrule;
    uB_Value m_vStrokeDashOffset;
    std::vector<float> m_avStrokeDashArray;
    uB_UByte m_ubOpacity;
    uB_UInt m_uiFillColor;  // 0xAARRGGBB
    uB_UInt m_uiStrokeColor;  // 0xAARRGGBB
    uB_Value m_vStrokeWidth;
    float m_avBounds[4];  // min x, min y, max x, max y
    std::vector<CSVGGradient> m_akGradients;  // a fill gradient before a stroke gradient
    std::vector<Path_t> m_akPaths;
};

#endif
