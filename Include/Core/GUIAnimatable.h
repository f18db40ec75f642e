// CGUIAnimatable: the interface of everything the timer calls back periodically.
#ifndef GUIANIMATABLE_H
#define GUIANIMATABLE_H

#include "uB_Types.h"

class CGUIAnimatable
{
public:
    CGUIAnimatable() {}
    // Removes this object's timer entry, so that the timer never calls a destroyed object.
    virtual ~CGUIAnimatable();

    // vTimes: the number of intervals that passed since the previous call, or -1.0 for an
    // interval of 0. The defaults only log a hint that an override's signature may not match.
    virtual void DoAnimate(const uB_Value& vTimes);
    virtual void StartAnimation();
    virtual void StopAnimation();
    // Whether the timer holds an entry for this object.
    virtual uB_Bool IsAnimating() const;
};

#endif
