// CGUIRepositionCompositeObject: the lining up through the layout helper and the stream record with its older layouts.
#include "Control/GUIRepositionCompositeObject.h"

#include "GUIControlClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"

namespace
{
// The name is this object's XML tag. From stream version 3 on, it is also the comment tag that
// opens this class's field group, and the same name with a "/" in front closes the group.
const uB_Char* const cpcRepositionTag = "GUIRepositionCompositeObject";
// WriteToStream writes this version. ReadFromStream also accepts versions 0 to 2, where the field
// group sits before the base data or lacks the comment tags.
const uB_UInt cuiRepositionClassVersion = 3;
}  // namespace

// The invalid base point tells the helper to line up nothing until a base point is set or read.
CGUIRepositionCompositeObject::CGUIRepositionCompositeObject()
    : CGUICompositeObject(), m_eBasePoint(CGUILayoutHelper::REPOSITION_ALIGN_INVALID), m_vGap(0.0f), m_vBorder(0.0f)
{
    SetXMLTag(cpcRepositionTag);
}

CGUIRepositionCompositeObject::CGUIRepositionCompositeObject(CGUICompositeObject* pkParent, const uB_Value& vX,
                                                             const uB_Value& vY, const uB_Value& vWidth,
                                                             const uB_Value& vHeight,
                                                             const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                                                             const uB_Value& vGap, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_eBasePoint(eBasePoint), m_vGap(vGap),
      m_vBorder(0.0f)
{
    SetXMLTag(cpcRepositionTag);
}

CGUIRepositionCompositeObject::CGUIRepositionCompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                                             const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                                                             const uB_Value& vGap, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_eBasePoint(eBasePoint), m_vGap(vGap), m_vBorder(0.0f)
{
    SetXMLTag(cpcRepositionTag);
}

void CGUIRepositionCompositeObject::RepositionChildren()
{
    // Border, gap and base point go to the layout helper on each call, so a change to any of them
    // shows only on the next call.
    CGUILayoutHelper::RepositionChildren(this, m_vBorder, m_vGap, m_eBasePoint, true, true);
}

void CGUIRepositionCompositeObject::ReadFields()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Fields are read in the order WriteToStream writes them: base point, gap, then border.
    const uB_Int iBasePoint = rkReader.ReadInt("BasePoint");
    // A value that names no edge lines up nothing, as the invalid base point does.
    if (iBasePoint < CGUILayoutHelper::REPOSITION_ALIGN_TOP || iBasePoint > CGUILayoutHelper::REPOSITION_ALIGN_INVALID)
    {
        GUI_LOG_WARNING(uB_String("CGUIRepositionCompositeObject::ReadFromStream: unknown base point ") +
                        uB_String(iBasePoint) + "\n");
        m_eBasePoint = CGUILayoutHelper::REPOSITION_ALIGN_INVALID;
    }
    else
        m_eBasePoint = static_cast<CGUILayoutHelper::RepositionAlignment_t>(iBasePoint);
    // A stream that holds other names at this place breaks the order the reader expects.
    m_vGap = rkReader.ReadFloat("GapBetweenChildren");
    m_vBorder = rkReader.ReadFloat("BorderSpace");
}

void CGUIRepositionCompositeObject::ReadFromStream()
{
    // In versions 0 and 1 the field group comes before the composite object's data. In version 2
    // it comes after. In version 3 it comes after and is wrapped in comment tags.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiRepositionClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion < 2)
    {
        ReadFields();
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        if (uiVersion >= 3)
            rkReader.DeleteCommentTag(cpcRepositionTag);
        ReadFields();
        if (uiVersion >= 3)
            rkReader.DeleteCommentTag(uB_String("/") + cpcRepositionTag);
    }
    // The children are placed again with the base point, gap and border just read.
    RepositionChildren();
}

void CGUIRepositionCompositeObject::WriteToStream(uB_Bool bWriteClassID)
{
    // The newest layout is always written, so a saved object reads back through the version 3
    // branch.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_REPOSITION_COMPOSITE_OBJECT,
                         cuiRepositionClassVersion);
    // false keeps the composite object from writing a class id of its own inside this record.
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcRepositionTag);
    rkWriter.WriteInt(static_cast<uB_Int>(m_eBasePoint), "BasePoint");
    rkWriter.WriteFloat(m_vGap, "GapBetweenChildren");
    rkWriter.WriteFloat(m_vBorder, "BorderSpace");
    rkWriter.WriteCommentTag(uB_String("/") + cpcRepositionTag);
    WriteStreamingFooter(bWriteClassID);
}
