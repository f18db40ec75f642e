// CGUILayouterReposition: the stacking arrangement and its stream versions.
#include "Layouter/GUILayouterReposition.h"

#include "GUICompositeObject.h"
#include "GUILayouterClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// Element names shared by ReadFromStream and WriteToStream.
const uB_Char* const cpcBasePoint = "BasePoint";
const uB_Char* const cpcGap = "GapBetweenChildren";
const uB_Char* const cpcBorder = "BorderSpace";
const uB_Char* const cpcResize = "ResizeObject";
}  // namespace

// The border starts at 0 and resizing on, neither taken from the arguments; the children are
// arranged once before the constructor returns.
CGUILayouterReposition::CGUILayouterReposition(CGUICompositeObject* pkObject,
                                               const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                                               const uB_Value& vGap, uB_Bool bTakeOverParentLayout)
    : CGUIGroupLayouter(bTakeOverParentLayout),
      m_eBasePoint(eBasePoint),
      m_vGap(vGap),
      m_vBorder(0.0f),
      m_bResizeObject(true)
{
    SetXMLTag("GUILayouterReposition");
    SetAssociatedObject(pkObject);
    DoLayout(CHANGED_EDGE_ALL);
}

void CGUILayouterReposition::DoLayout(eMovedEdges_t)
{
    // The edge argument is ignored; each call re-stacks all children with the stored border, gap,
    // base point and resize flag.
    CGUICompositeObject* pkComposite = CompositeToArrange();
    if (pkComposite != nullptr)
        CGUILayoutHelper::RepositionChildren(pkComposite, m_vBorder, m_vGap, m_eBasePoint, m_bResizeObject, true);
}

void CGUILayouterReposition::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(LAYOUTER_REPOSITION_CLASS_VERSION, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // From version 3 the base fields come first; version 2 holds BasePoint, Gap, Border,
    // ResizeObject, then the base fields; version 1 and below lack ResizeObject, so the flag keeps
    // its current value.
    if (uiVersion >= 3)
        CGUIGroupLayouter::ReadFromStream();
    // Stored as read: a value outside the enumeration moves no child.
    m_eBasePoint = static_cast<CGUILayoutHelper::RepositionAlignment_t>(rkReader.ReadInt(cpcBasePoint));
    m_vGap = rkReader.ReadFloat(cpcGap);
    m_vBorder = rkReader.ReadFloat(cpcBorder);
    if (uiVersion >= 2)
        m_bResizeObject = rkReader.ReadBool(cpcResize);
    // Versions before 3 hold the base fields last.
    if (uiVersion < 3)
        CGUIGroupLayouter::ReadFromStream();
}

void CGUILayouterReposition::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_REPOSITION,
                         LAYOUTER_REPOSITION_CLASS_VERSION);
    // Always the newest layout: base fields first, without their own class ID, then all four own
    // fields.
    CGUIGroupLayouter::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(m_eBasePoint, cpcBasePoint);
    rkWriter.WriteFloat(m_vGap, cpcGap);
    rkWriter.WriteFloat(m_vBorder, cpcBorder);
    rkWriter.WriteBool(m_bResizeObject, cpcResize);
    WriteStreamingFooter(bWriteClassID);
}
