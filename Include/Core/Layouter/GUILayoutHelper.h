// CGUILayoutHelper: an object's current absolute position and rectangle, computed through its parents.
#ifndef GUILAYOUTHELPER_H
#define GUILAYOUTHELPER_H

#include "GUIRect.h"
#include "uB_Types.h"

class CGUIObject;

// From the current (not the visible) geometry, so a move shows here before the next redraw.
class CGUILayoutHelper
{
public:
    // The sum of the relative positions of the object and all its ancestors; 0 for null.
    static uB_Value GetCurrentAbsXPos(const CGUIObject* pkObject);
    static uB_Value GetCurrentAbsYPos(const CGUIObject* pkObject);
    // That point with the object's current width and height.
    static CGUIRect GetCurrentAbsRect(const CGUIObject* pkObject);

private:
    CGUILayoutHelper();
};

#endif
