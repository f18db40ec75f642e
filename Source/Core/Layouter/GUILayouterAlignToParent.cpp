// CGUILayouterAlignToParent: snapping the object to its parent's edge or centre.
#include "Layouter/GUILayouterAlignToParent.h"

#include "GUICompositeObject.h"
#include "GUILayouterClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
const uB_Char* const cpcHorizontal = "HorizontalObjectAlignment";
const uB_Char* const cpcVertical = "VerticalObjectAlignment";

// 1 the near edge, 2 the centre, 3 the far edge; any other value leaves the object alone.
void Snap(CGUIObject* pkObject, uB_Int iAlignment, uB_Value vParentSize, uB_Value vSize,
          void (CGUIObject::*pfnSetPos)(const uB_Value&))
{
    // Example: parent 200 and object 50: near gives 0, centre gives 75, far gives 150.
    switch (iAlignment)
    {
        case 1:
            (pkObject->*pfnSetPos)(0.0f);
            break;
        case 2:
            (pkObject->*pfnSetPos)(0.5f * vParentSize - 0.5f * vSize);
            break;
        case 3:
            (pkObject->*pfnSetPos)(vParentSize - vSize);
            break;
        default:
            break;
    }
}
}  // namespace

// The alignments are set before SetAssociatedObject, whose InitLayouter call runs DoLayout with
// them.
CGUILayouterAlignToParent::CGUILayouterAlignToParent(CGUIObject* pkObject)
    : m_eHorizontalAlignment(ALIGN_H_NONE), m_eVerticalAlignment(ALIGN_V_NONE)
{
    SetXMLTag("GUILayouterAlignToParent");
    SetAssociatedObject(pkObject);
}

// Here initialising lays the object out straight away; nothing is recorded.
void CGUILayouterAlignToParent::InitLayouter(eMovedEdges_t eMovedEdges)
{
    DoLayout(eMovedEdges);
}

void CGUILayouterAlignToParent::DoLayout(eMovedEdges_t eMovedEdges)
{
    if (m_pkObject == nullptr || m_pkObject->GetParent() == nullptr)
        return;
    // The horizontal snap runs only when the width or X position changed, or everything did.
    if (eMovedEdges == CHANGED_WIDTH || eMovedEdges == CHANGED_RELXPOS || eMovedEdges == CHANGED_EDGE_ALL)
        Snap(m_pkObject, m_eHorizontalAlignment, m_pkObject->GetParent()->GetWidth(), m_pkObject->GetWidth(),
             &CGUIObject::SetRelXPos);
    // The horizontal setter may have changed the association or the parent, so both are checked
    // again.
    if (m_pkObject == nullptr || m_pkObject->GetParent() == nullptr)
        return;
    if (eMovedEdges == CHANGED_HEIGHT || eMovedEdges == CHANGED_RELYPOS || eMovedEdges == CHANGED_EDGE_ALL)
        Snap(m_pkObject, m_eVerticalAlignment, m_pkObject->GetParent()->GetHeight(), m_pkObject->GetHeight(),
             &CGUIObject::SetRelYPos);
}

// The values are only stored; nothing moves until the next DoLayout or InitLayouter.
void CGUILayouterAlignToParent::SetAlignment(HorizontalAlignment_t eHorizontal, VerticalAlignment_t eVertical)
{
    m_eHorizontalAlignment = eHorizontal;
    m_eVerticalAlignment = eVertical;
}

void CGUILayouterAlignToParent::ReadFromStream()
{
    ReadStreamingHeader(LAYOUTER_ALIGN_TO_PARENT_CLASS_VERSION, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Stored as read: a value outside the enumeration aligns nothing and is written back unchanged.
    m_eHorizontalAlignment = static_cast<HorizontalAlignment_t>(rkReader.ReadInt(cpcHorizontal));
    m_eVerticalAlignment = static_cast<VerticalAlignment_t>(rkReader.ReadInt(cpcVertical));
}

void CGUILayouterAlignToParent::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_ALIGN_TO_PARENT,
                         LAYOUTER_ALIGN_TO_PARENT_CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The values are written as integers, in the order ReadFromStream reads them.
    rkWriter.WriteInt(m_eHorizontalAlignment, cpcHorizontal);
    rkWriter.WriteInt(m_eVerticalAlignment, cpcVertical);
    WriteStreamingFooter(bWriteClassID);
}
