// CSVGShape: the values of a new shape; the vectors release paths, gradients and dashes.
#include "SVGShape.h"

CSVGShape::CSVGShape()
    : m_eType(JUST_STROKE),
      m_eCapstyle(SQUARE_CAP),
      m_eJoinstyle(MITER_JOIN),
      m_eFillrule(NON_ZERO),
      m_vStrokeDashOffset(0),
      m_ubOpacity(0),
      m_uiFillColor(0),
      m_uiStrokeColor(0),
      m_vStrokeWidth(0),
      m_avBounds{0, 0, 0, 0}
{
}

CSVGShape::~CSVGShape() {}
