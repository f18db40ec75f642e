// CGUILayouterAnchor: keeps an object's edges at their distance from the parent's edges, or its centre at its fraction of the parent's size.
#ifndef GUILAYOUTERANCHOR_H
#define GUILAYOUTERANCHOR_H

#include "Layouter/GUILayouter.h"

// Anchored at both edges of an axis the object stretches; at the far edge only it moves along;
// at the near edge only it stays; at neither its centre keeps its fraction of the parent.
class CGUILayouterAnchor : public CGUILayouter
{
public:
    enum Anchors_t
    {
        ANCHOR_TOP = 1,
        ANCHOR_BOTTOM = 2,
        ANCHOR_LEFT = 4,
        ANCHOR_RIGHT = 8
    };

    static constexpr uB_UInt LAYOUTER_ANCHOR_CLASS_VERSION = 1;

    // No anchors and zero distances; then records where the object stands.
    explicit CGUILayouterAnchor(CGUIObject* pkObject);

    // Reads the anchors through SetAnchors; the distances are stored as they stand.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    uB_Bool IsDependentOnParentSize() override { return true; }
    // Vertical part first, then horizontal; a move of the parent changes nothing.
    void DoLayout(eMovedEdges_t eMovedEdges) override;
    // Records the distances to the parent's far edges and the centre's fractions.
    void InitLayouter(eMovedEdges_t eMovedEdges) override;

    // A newly set right (bottom) anchor records the current right (bottom) distance first.
    void SetAnchors(const uB_UByte& ubAnchors);
    void SetAnchors(const uB_Bool& bTop, const uB_Bool& bBottom, const uB_Bool& bLeft, const uB_Bool& bRight);
    uB_Bool IsAnchorSet(Anchors_t eAnchor) const { return (m_ubAnchors & eAnchor) != 0; }
    uB_UByte GetAnchors() const { return m_ubAnchors; }
    uB_Value GetDistanceRight() const { return m_vDistanceRight; }
    uB_Value GetDistanceBottom() const { return m_vDistanceBottom; }
    uB_Value GetXFactor() const { return m_vXFactor; }
    uB_Value GetYFactor() const { return m_vYFactor; }

private:
    uB_Value m_vDistanceBottom;
    uB_Value m_vDistanceRight;
    uB_Value m_vXFactor;
    uB_Value m_vYFactor;
    uB_UByte m_ubAnchors;
};

#endif
