// CGUIRepositionCompositeObject: a container that stacks its children from one edge and fits its size to them.
#ifndef GUIREPOSITIONCOMPOSITEOBJECT_H
#define GUIREPOSITIONCOMPOSITEOBJECT_H

#include "GUICompositeObject.h"
#include "Layouter/GUILayoutHelper.h"

// The children are lined up only when the container is read and when RepositionChildren runs;
// adding a child leaves it where it is. Main thread only.
class CGUIRepositionCompositeObject : public CGUICompositeObject
{
public:
    // Base point invalid: nothing is lined up.
    CGUIRepositionCompositeObject();
    CGUIRepositionCompositeObject(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                  const uB_Value& vWidth, const uB_Value& vHeight,
                                  const CGUILayoutHelper::RepositionAlignment_t& eBasePoint, const uB_Value& vGap,
                                  const ObjectHandle_t& eID);
    CGUIRepositionCompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                  const CGUILayoutHelper::RepositionAlignment_t& eBasePoint, const uB_Value& vGap,
                                  const ObjectHandle_t& eID);

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    // Border at both ends; the container's size along the direction follows the children.
    void RepositionChildren();

    void SetBasePoint(CGUILayoutHelper::RepositionAlignment_t eBasePoint) { m_eBasePoint = eBasePoint; }
    CGUILayoutHelper::RepositionAlignment_t GetBasePoint() const { return m_eBasePoint; }
    void SetBorder(uB_Value vBorder) { m_vBorder = vBorder; }
    uB_Value GetBorder() const { return m_vBorder; }
    void SetGap(uB_Value vGap) { m_vGap = vGap; }
    uB_Value GetGap() const { return m_vGap; }

private:
    void ReadFields();

    CGUILayoutHelper::RepositionAlignment_t m_eBasePoint;
    uB_Value m_vGap;
    uB_Value m_vBorder;
};

#endif
