// CGUILayouterAnchor: recording the distances and factors, and applying them when the parent is resized.
#include "Layouter/GUILayouterAnchor.h"

#include "GUICompositeObject.h"
#include "GUILayouterClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
const uB_Char* const cpcTop = "AnchorTop";
const uB_Char* const cpcBottom = "AnchorBottom";
const uB_Char* const cpcLeft = "AnchorLeft";
const uB_Char* const cpcRight = "AnchorRight";
const uB_Char* const cpcDistanceBottom = "DistanceBottom";
const uB_Char* const cpcDistanceRight = "DistanceRight";

// One axis of the anchor rules: the near and far anchors of the axis, and the object's setters.
struct AnchorAxis_t
{
    // These are bits tested against the anchor mask; the rest are the getters and setters of the
    // axis.
    uB_UByte ubNear;
    uB_UByte ubFar;
    uB_Value (CGUIObject::*pfnPos)() const;
    uB_Value (CGUIObject::*pfnSize)() const;
    void (CGUIObject::*pfnSetPos)(const uB_Value&);
    void (CGUIObject::*pfnSetSize)(const uB_Value&);
};

const AnchorAxis_t kVertical = {CGUILayouterAnchor::ANCHOR_TOP, CGUILayouterAnchor::ANCHOR_BOTTOM,
                                &CGUIObject::GetRelYPos,        &CGUIObject::GetHeight,
                                &CGUIObject::SetRelYPos,        &CGUIObject::SetHeight};
const AnchorAxis_t kHorizontal = {CGUILayouterAnchor::ANCHOR_LEFT, CGUILayouterAnchor::ANCHOR_RIGHT,
                                  &CGUIObject::GetRelXPos,         &CGUIObject::GetWidth,
                                  &CGUIObject::SetRelXPos,         &CGUIObject::SetWidth};

// The distance of the far edge and, where it means something, the centre's fraction.
void Record(const CGUIObject* pkObject, const AnchorAxis_t& rkAxis, uB_Value vParentSize, uB_Value& rvDistance,
            uB_Value& rvFactor)
{
    // Example: parent 200, position 30, size 40: the distance is 130, the centre 50 and the factor
    // 0.25.
    const uB_Value vPos = (pkObject->*rkAxis.pfnPos)();
    const uB_Value vSize = (pkObject->*rkAxis.pfnSize)();
    rvDistance = vParentSize - (vPos + vSize);
    const uB_Value vCentre = 0.5f * vSize + vPos;
    // With a zero parent size or a centre at exactly 0, the previous factor is kept.
    if (vParentSize != 0.0f && vCentre != 0.0f)
        rvFactor = vCentre / vParentSize;
}

void Apply(CGUIObject* pkObject, const AnchorAxis_t& rkAxis, uB_UByte ubAnchors, uB_Value vParentSize,
           uB_Value vDistance, uB_Value vFactor)
{
    // Both anchors stretch the size, keeping the position and the far distance. The far anchor
    // alone moves the object, keeping the distance. No anchor centres it at the stored fraction.
    // The near anchor alone leaves it unchanged. Example: the parent grows to 300 with distance
    // 130, position 30 and size 40. Both give size 140, far alone gives position 130, and none
    // with factor 0.25 gives 55.
    const uB_Bool bNear = (ubAnchors & rkAxis.ubNear) != 0;
    const uB_Bool bFar = (ubAnchors & rkAxis.ubFar) != 0;
    const uB_Value vPos = (pkObject->*rkAxis.pfnPos)();
    const uB_Value vSize = (pkObject->*rkAxis.pfnSize)();
    if (bNear && bFar)
        (pkObject->*rkAxis.pfnSetSize)(vParentSize - vDistance - vPos);
    else if (bFar)
        (pkObject->*rkAxis.pfnSetPos)(vParentSize - vSize - vDistance);
    else if (!bNear)
        (pkObject->*rkAxis.pfnSetPos)(vParentSize * vFactor - 0.5f * vSize);
}
}  // namespace

// All values start at zero. The explicit InitLayouter then records the distances and factors from
// the object's current geometry.
CGUILayouterAnchor::CGUILayouterAnchor(CGUIObject* pkObject)
    : m_vDistanceBottom(0.0f), m_vDistanceRight(0.0f), m_vXFactor(0.0f), m_vYFactor(0.0f), m_ubAnchors(0)
{
    SetXMLTag("GUILayouterAnchor");
    SetAssociatedObject(pkObject);
    InitLayouter(CHANGED_EDGE_ALL);
}

// Only the axis that changed is recorded again, whichever anchors are set.
void CGUILayouterAnchor::InitLayouter(eMovedEdges_t eMovedEdges)
{
    if (m_pkObject == nullptr || m_pkObject->GetParent() == nullptr)
        return;
    const CGUICompositeObject* pkParent = m_pkObject->GetParent();
    if (eMovedEdges == CHANGED_WIDTH || eMovedEdges == CHANGED_RELXPOS || eMovedEdges == CHANGED_EDGE_ALL)
        Record(m_pkObject, kHorizontal, pkParent->GetWidth(), m_vDistanceRight, m_vXFactor);
    if (eMovedEdges == CHANGED_HEIGHT || eMovedEdges == CHANGED_RELYPOS || eMovedEdges == CHANGED_EDGE_ALL)
        Record(m_pkObject, kVertical, pkParent->GetHeight(), m_vDistanceBottom, m_vYFactor);
}

// Only size changes, or everything, are applied; a position change alone does nothing here.
void CGUILayouterAnchor::DoLayout(eMovedEdges_t eMovedEdges)
{
    if (m_pkObject == nullptr || m_pkObject->GetParent() == nullptr)
        return;
    // Each setter comes back through InitLayouter, which records the same distance again.
    if (eMovedEdges == CHANGED_HEIGHT || eMovedEdges == CHANGED_EDGE_ALL)
        Apply(m_pkObject, kVertical, m_ubAnchors, m_pkObject->GetParent()->GetHeight(), m_vDistanceBottom,
              m_vYFactor);
    // The vertical setters may have taken the object from its parent.
    if (m_pkObject == nullptr || m_pkObject->GetParent() == nullptr)
        return;
    if (eMovedEdges == CHANGED_WIDTH || eMovedEdges == CHANGED_EDGE_ALL)
        Apply(m_pkObject, kHorizontal, m_ubAnchors, m_pkObject->GetParent()->GetWidth(), m_vDistanceRight,
              m_vXFactor);
}

void CGUILayouterAnchor::SetAnchors(const uB_UByte& ubAnchors)
{
    // Distances are recorded again only when the right or bottom anchor is newly switched on, so
    // the current geometry becomes the reference.
    if ((ubAnchors & ANCHOR_RIGHT) != 0 && (m_ubAnchors & ANCHOR_RIGHT) == 0)
        InitLayouter(CHANGED_WIDTH);
    if ((ubAnchors & ANCHOR_BOTTOM) != 0 && (m_ubAnchors & ANCHOR_BOTTOM) == 0)
        InitLayouter(CHANGED_HEIGHT);
    m_ubAnchors = ubAnchors;
}

void CGUILayouterAnchor::SetAnchors(const uB_Bool& bTop, const uB_Bool& bBottom, const uB_Bool& bLeft,
                                    const uB_Bool& bRight)
{
    SetAnchors(static_cast<uB_UByte>((bTop ? ANCHOR_TOP : 0) | (bBottom ? ANCHOR_BOTTOM : 0) |
                                     (bLeft ? ANCHOR_LEFT : 0) | (bRight ? ANCHOR_RIGHT : 0)));
}

void CGUILayouterAnchor::ReadFromStream()
{
    ReadStreamingHeader(LAYOUTER_ANCHOR_CLASS_VERSION, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_Bool bTop = rkReader.ReadBool(cpcTop);
    const uB_Bool bBottom = rkReader.ReadBool(cpcBottom);
    const uB_Bool bLeft = rkReader.ReadBool(cpcLeft);
    const uB_Bool bRight = rkReader.ReadBool(cpcRight);
    // The anchors are set first, which may record distances; the stored distances read next then
    // replace them. The factors are not streamed and come from InitLayouter.
    SetAnchors(bTop, bBottom, bLeft, bRight);
    m_vDistanceBottom = rkReader.ReadFloat(cpcDistanceBottom);
    m_vDistanceRight = rkReader.ReadFloat(cpcDistanceRight);
}

void CGUILayouterAnchor::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_ANCHOR, LAYOUTER_ANCHOR_CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The four flags are written in the order ReadFromStream reads them.
    rkWriter.WriteBool(IsAnchorSet(ANCHOR_TOP), cpcTop);
    rkWriter.WriteBool(IsAnchorSet(ANCHOR_BOTTOM), cpcBottom);
    rkWriter.WriteBool(IsAnchorSet(ANCHOR_LEFT), cpcLeft);
    rkWriter.WriteBool(IsAnchorSet(ANCHOR_RIGHT), cpcRight);
    rkWriter.WriteFloat(m_vDistanceBottom, cpcDistanceBottom);
    rkWriter.WriteFloat(m_vDistanceRight, cpcDistanceRight);
    WriteStreamingFooter(bWriteClassID);
}
