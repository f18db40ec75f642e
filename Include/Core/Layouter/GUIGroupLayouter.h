// CGUIGroupLayouter: the base of layouters that arrange the children of a composite.
#ifndef GUIGROUPLAYOUTER_H
#define GUIGROUPLAYOUTER_H

#include "Layouter/GUILayouter.h"

class CGUICompositeObject;

// With take-over the composite is first fitted to its parent, and the layouter then depends on
// the parent's size; without it the layouter runs when the composite itself is resized.
class CGUIGroupLayouter : public CGUILayouter
{
public:
    static constexpr uB_UInt GROUP_LAYOUTER_CLASS_VERSION = 1;

    explicit CGUIGroupLayouter(uB_Bool bTakeOverParentLayout) : m_bTakeOverParentLayout(bTakeOverParentLayout) {}

    // Its own part of the stream: "ClassVersion" and "TakeOverParentLayout", never a class ID.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    uB_Bool IsDependentOnParentSize() override { return m_bTakeOverParentLayout; }
    uB_Bool IsGroupLayouter() const override { return true; }
    // Logs an error for an object that is not a composite; the association is made anyway.
    void SetAssociatedObject(CGUIObject* pkObject) override;

    void SetTakeOverParentLayout(uB_Bool bTakeOver) { m_bTakeOverParentLayout = bTakeOver; }
    uB_Bool GetTakeOverParentLayout() const { return m_bTakeOverParentLayout; }

    // Whether the children may be arranged now: false without an object, or with take-over and
    // no parent; with take-over the object is fitted to its parent first.
    uB_Bool LayoutAction();
    void AssertAssociatedObjectValid(const CGUIObject* pkObject);

protected:
    // LayoutAction, then the composite to arrange; null when there is nothing to arrange (no
    // object, no parent to take over, or an object that is not a composite).
    CGUICompositeObject* CompositeToArrange();

    uB_Bool m_bTakeOverParentLayout;
};

#endif
