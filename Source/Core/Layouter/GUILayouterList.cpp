// CGUILayouterList: the wrapping list arrangement and its stream versions.
#include "Layouter/GUILayouterList.h"

#include "GUICompositeObject.h"
#include "GUILayouterClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

// Element name for the base point, shared by reading and writing.
static const uB_Char* const cpcBasePoint = "ListBasePoint";

// Starts horizontal, with no object and no layout run.
CGUILayouterList::CGUILayouterList() : CGUIGroupLayouter(false), m_eBasePoint(CGUILayoutHelper::LIST_ALIGN_HORIZONTAL)
{
    SetXMLTag("GUILayouterList");
}

CGUILayouterList::CGUILayouterList(CGUICompositeObject* pkObject, CGUILayoutHelper::ListAlignment_t eBasePoint,
                                   uB_Bool bTakeOverParentLayout)
    : CGUIGroupLayouter(bTakeOverParentLayout), m_eBasePoint(eBasePoint)
{
    SetXMLTag("GUILayouterList");
    SetAssociatedObject(pkObject);
    DoLayout(CHANGED_EDGE_ALL);
}

void CGUILayouterList::DoLayout(eMovedEdges_t)
{
    // The edge argument is ignored; the children are arranged inside a rectangle at (0, 0) with
    // the composite's own size, so a 200 by 80 composite gives CGUIRect(0, 0, 200, 80).
    CGUICompositeObject* pkComposite = CompositeToArrange();
    if (pkComposite != nullptr)
        CGUILayoutHelper::AdjustListArrangement(
            pkComposite, CGUIRect(0.0f, 0.0f, pkComposite->GetWidth(), pkComposite->GetHeight()), false,
            m_eBasePoint);
}

void CGUILayouterList::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(LAYOUTER_LIST_CLASS_VERSION, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Versions 0 and 1 store the base point before the base fields; later versions store it after
    // them, matching WriteToStream.
    if (uiVersion <= 1)
    {
        // Stored as read: a value outside the enumeration arranges nothing.
        m_eBasePoint = static_cast<CGUILayoutHelper::ListAlignment_t>(rkReader.ReadInt(cpcBasePoint));
        CGUIGroupLayouter::ReadFromStream();
        return;
    }
    CGUIGroupLayouter::ReadFromStream();
    // Same cast as for old files: only the position in the stream differs.
    m_eBasePoint = static_cast<CGUILayoutHelper::ListAlignment_t>(rkReader.ReadInt(cpcBasePoint));
}

void CGUILayouterList::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_LIST, LAYOUTER_LIST_CLASS_VERSION);
    CGUIGroupLayouter::WriteToStream(false);
    // The enumeration goes out as a plain int, the form ReadFromStream casts back.
    CGUIStreamWriter::GetInstance().WriteInt(m_eBasePoint, cpcBasePoint);
    WriteStreamingFooter(bWriteClassID);
}
