// CGUILayouterReposition: stacks a composite's visible children from one of its edges.
#ifndef GUILAYOUTERREPOSITION_H
#define GUILAYOUTERREPOSITION_H

#include "Layouter/GUIGroupLayouter.h"
#include "Layouter/GUILayoutHelper.h"

class CGUICompositeObject;

class CGUILayouterReposition : public CGUIGroupLayouter
{
public:
    static constexpr uB_UInt LAYOUTER_REPOSITION_CLASS_VERSION = 3;

    // Border 0 and resizing the composite; arranges the children once at the end.
    CGUILayouterReposition(CGUICompositeObject* pkObject, const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                           const uB_Value& vGap, uB_Bool bTakeOverParentLayout);

    // Version 2 and older hold the fields before the group part; version 1 has no resize flag
    // and keeps the current one.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    // Stacks the children (double border) whatever edge changed.
    void DoLayout(eMovedEdges_t eMovedEdges) override;

    // The setters only store; the next layout uses the values.
    void SetBasePoint(const CGUILayoutHelper::RepositionAlignment_t& eBasePoint) { m_eBasePoint = eBasePoint; }
    void SetBorder(const uB_Value& vBorder) { m_vBorder = vBorder; }
    void SetGap(const uB_Value& vGap) { m_vGap = vGap; }
    void SetResizeObject(uB_Bool bResizeObject) { m_bResizeObject = bResizeObject; }
    CGUILayoutHelper::RepositionAlignment_t GetBasePoint() const { return m_eBasePoint; }
    uB_Value GetGap() const { return m_vGap; }
    uB_Value GetBorder() const { return m_vBorder; }
    uB_Bool GetResizeObject() const { return m_bResizeObject; }

private:

    CGUILayoutHelper::RepositionAlignment_t m_eBasePoint;
    uB_Value m_vGap;
    uB_Value m_vBorder;
    uB_Bool m_bResizeObject;
};

#endif
