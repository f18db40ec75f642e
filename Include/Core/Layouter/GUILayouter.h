// CGUILayouter: the abstract layouter that places one GUI object after an edge of it or of its parent changed.
#ifndef GUILAYOUTER_H
#define GUILAYOUTER_H

#include "GUIStreamableObject.h"
#include "uB_Types.h"

class CGUIObject;

// The object owns its layouter and deletes it through the virtual destructor; the layouter only
// points back at its object. The object tree drives it: a changed edge of the object calls
// InitLayouter, a resized parent (or composite, for group layouters) calls DoLayout.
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

    static const uB_Char* const XMLTAG_LAYOUTERCLASSID;

    CGUILayouter() : m_pkObject(nullptr) {}
    // An object still pointing at this layouter forgets it first, so nothing dangles and
    // nothing is deleted twice.
    ~CGUILayouter() override;

    virtual uB_Bool IsDependentOnParentSize() = 0;
    // Lays out the associated object after the given edge change.
    virtual void DoLayout(eMovedEdges_t eMovedEdges) = 0;
    // Called after a setter changed the given edge; derived layouters record what they keep.
    virtual void InitLayouter(eMovedEdges_t eMovedEdges);
    // Makes this the object's layouter (the object deletes its old one and this layouter leaves
    // its previous object without being deleted), then InitLayouter(CHANGED_EDGE_ALL). Nothing
    // for the object it has. Null while attached: the object drops and deletes this layouter.
    virtual void SetAssociatedObject(CGUIObject* pkObject);
    virtual uB_Bool IsGroupLayouter() const;

    CGUIObject* GetAssociatedObject() const { return m_pkObject; }

protected:
    CGUIObject* m_pkObject;  // not owned

private:
    CGUILayouter(const CGUILayouter&);
    CGUILayouter& operator=(const CGUILayouter&);
};

#endif
