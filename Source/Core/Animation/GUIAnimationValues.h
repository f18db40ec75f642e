// Helpers of the animation types: eased values of an attribute and the five animatable attributes of an object.
#ifndef GUIANIMATIONVALUES_H
#define GUIANIMATIONVALUES_H

#include "GUIAnimatedAttribute.h"
#include "uB_Types.h"

class CGUIObject;

namespace GUIAnimationValues
{
// The attribute's value at the elapsed time of an animation of the duration; the easing clamps
// the time, so a late last step lands exactly on the target.
uB_Value Eased(const CGUIAnimatedAttribute& rkAttribute, uB_UInt uiElapsedTime, uB_UInt uiDuration);
// Relative x, relative y, width, height or alpha; any other attribute sets nothing. Alpha is
// truncated toward zero and keeps its low 8 bits.
void Set(CGUIObject& rkObject, CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute, uB_Value vValue);
// The object's current value of the attribute (alpha as a value); 0 for any other attribute.
uB_Value Get(const CGUIObject& rkObject, CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute);
}  // namespace GUIAnimationValues

#endif
