// Test helpers for layout: a tree fixture that makes plain objects and composites, and a geometry check.
#ifndef LAYOUTTESTSUPPORT_H
#define LAYOUTTESTSUPPORT_H

#include "GUICompositeObject.h"
#include "GUIObject.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

// Real objects of the two core classes under the fixture's 400 x 300 root.
class CLayoutFixture : public CTreeFixture
{
protected:
    CGUIObject* Obj(CGUICompositeObject* pkParent, float x, float y, float w, float h)
    {
        return new CGUIObject(pkParent, x, y, w, h, ID(0));
    }
    CGUICompositeObject* Comp(CGUICompositeObject* pkParent, float x, float y, float w, float h)
    {
        return new CGUICompositeObject(pkParent, x, y, w, h, ID(0));
    }
};

// The current relative geometry.
inline void ExpectGeometry(const CGUIObject* pk, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(pk->GetRelXPos(), x);
    EXPECT_FLOAT_EQ(pk->GetRelYPos(), y);
    EXPECT_FLOAT_EQ(pk->GetWidth(), w);
    EXPECT_FLOAT_EQ(pk->GetHeight(), h);
}

#endif
