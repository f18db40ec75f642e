// CGUILayouterList: arranges a composite's children as a list that wraps inside the composite.
#ifndef GUILAYOUTERLIST_H
#define GUILAYOUTERLIST_H

#include "Layouter/GUIGroupLayouter.h"
#include "Layouter/GUILayoutHelper.h"

class CGUICompositeObject;

class CGUILayouterList : public CGUIGroupLayouter
{
public:
    static constexpr uB_UInt LAYOUTER_LIST_CLASS_VERSION = 2;

    // No object, no take-over, a horizontal list.
    CGUILayouterList();
    // Arranges the children once at the end.
    CGUILayouterList(CGUICompositeObject* pkObject, CGUILayoutHelper::ListAlignment_t eBasePoint,
                     uB_Bool bTakeOverParentLayout);

    // Version 1 and older hold the base point before the group part.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    // Arranges the children in the composite's whole area, sizes kept, whatever edge changed.
    void DoLayout(eMovedEdges_t eMovedEdges) override;

    // Only stores; the next layout uses it.
    void SetBasePoint(CGUILayoutHelper::ListAlignment_t eBasePoint) { m_eBasePoint = eBasePoint; }
    uB_UInt GetBasePoint() const { return static_cast<uB_UInt>(m_eBasePoint); }

private:

    CGUILayoutHelper::ListAlignment_t m_eBasePoint;
};

#endif
