// CGUILayouter: the defaults of the abstract layouter.
#include "Layouter/GUILayouter.h"

CGUILayouter::~CGUILayouter() {}

void CGUILayouter::InitLayouter(eMovedEdges_t) {}

void CGUILayouter::SetAssociatedObject(CGUIObject* pkObject)
{
    m_pkObject = pkObject;
}
