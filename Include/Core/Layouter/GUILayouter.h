// CGUILayouter: the abstract layouter that places one GUI object after an edge of it or of its parent changed.
#ifndef GUILAYOUTER_H
#define GUILAYOUTER_H

#include "GUIStreamableObject.h"
#include "uB_Types.h"

class CGUIObject;

// The object owns its layouter and deletes it through the virtual destructor.
class CGUILayouter : public CGUIStreamableObject
{
public:
    enum eMovedEdges_t
    {
        CHANGED_WIDTH = 0,
        CHANGED_HEIGHT = 1,
        CHANGED_RELXPOS = 2,
        CHANGED_RELYPOS = 3,
        CHANGED_EDGE_ALL = 4
    };

    CGUILayouter() : m_pkObject(nullptr) {}
    ~CGUILayouter() override;

    virtual uB_Bool IsDependentOnParentSize() = 0;
    // Lays out the associated object after the given edge change.
    virtual void DoLayout(eMovedEdges_t eMovedEdges) = 0;
    // Called after a setter changed the given edge; derived layouters record what they keep.
    virtual void InitLayouter(eMovedEdges_t eMovedEdges);
    virtual void SetAssociatedObject(CGUIObject* pkObject);

    CGUIObject* GetAssociatedObject() const { return m_pkObject; }

protected:
    CGUIObject* m_pkObject;  // not owned
};

#endif
