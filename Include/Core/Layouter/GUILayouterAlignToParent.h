// CGUILayouterAlignToParent: keeps an object at an edge or the centre of its parent.
#ifndef GUILAYOUTERALIGNTOPARENT_H
#define GUILAYOUTERALIGNTOPARENT_H

#include "Layouter/GUILayouter.h"

enum HorizontalAlignment_t : uB_Int
{
    ALIGN_H_LEFT = 1,
    ALIGN_H_CENTER = 2,
    ALIGN_H_RIGHT = 3,
    ALIGN_H_NONE = 4
};

enum VerticalAlignment_t : uB_Int
{
    ALIGN_V_TOP = 1,
    ALIGN_V_CENTER = 2,
    ALIGN_V_BOTTOM = 3,
    ALIGN_V_NONE = 4
};

// Every change of the object's own geometry is corrected at once, so the object cannot be
// moved away from its place; the parent's size does not drive it (the composite's refresh does).
class CGUILayouterAlignToParent : public CGUILayouter
{
public:
    static constexpr uB_UInt LAYOUTER_ALIGN_TO_PARENT_CLASS_VERSION = 1;

    // No alignment in either direction.
    explicit CGUILayouterAlignToParent(CGUIObject* pkObject);

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    uB_Bool IsDependentOnParentSize() override { return false; }
    void DoLayout(eMovedEdges_t eMovedEdges) override;
    // The same as DoLayout.
    void InitLayouter(eMovedEdges_t eMovedEdges) override;

    // Only stores; the next change or layout applies it.
    void SetAlignment(HorizontalAlignment_t eHorizontal, VerticalAlignment_t eVertical);
    HorizontalAlignment_t GetHorizontalAlignment() const { return m_eHorizontalAlignment; }
    VerticalAlignment_t GetVerticalAlignment() const { return m_eVerticalAlignment; }

private:
    HorizontalAlignment_t m_eHorizontalAlignment;
    VerticalAlignment_t m_eVerticalAlignment;
};

#endif
