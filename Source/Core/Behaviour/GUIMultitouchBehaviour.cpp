// CGUIMultitouchBehaviour: scale gestures resize the object, scroll events move it; the stream record.
#include "Behaviour/GUIMultitouchBehaviour.h"

#include "GUIBehaviourClassID.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

namespace
{
// Tags of this record, read and written in this order: gesture type, keep-centre flag, factor.
const uB_Char* const cpcXMLTag = "GUIMultitouchBehaviour";
const uB_Char* const cpcGestureType = "GestureType";
const uB_Char* const cpcKeepCenter = "KeepCenter";
const uB_Char* const cpcFactor = "Factor";
}  // namespace

// The default factor of 0 makes a scale gesture change no size until a factor is set.
CGUIMultitouchBehaviour::CGUIMultitouchBehaviour() : CGUIMultitouchBehaviour(MT_SCALE, false, 0.0f) {}

CGUIMultitouchBehaviour::CGUIMultitouchBehaviour(const MultitouchType_t& eType, const uB_Bool& bKeepCenter,
                                                 const uB_Value& vFactor)
    : CGUIBehaviourDecorator(nullptr), m_eType(eType), m_bKeepCenter(bKeepCenter), m_vFactor(vFactor)
{
    SetXMLTag(cpcXMLTag);
}

CGUIMultitouchBehaviour::~CGUIMultitouchBehaviour() {}

uB_Bool CGUIMultitouchBehaviour::DoScale(const uB_Value& vDelta)
{
    // Scroll-configured behaviours ignore scale gestures by returning false. A scale behaviour
    // reports true even when it has no object to change.
    if (m_eType != MT_SCALE)
        return false;
    CGUIObject* pkObject = GetAssociatedObject();
    if (pkObject == nullptr)
        return true;
    // Both sides grow by the same amount. For example, a factor of 2 and a delta of 10 add 20 to
    // the width and the height, and with centre keeping the position moves by 10 left and up.
    const uB_Value vGrow = m_vFactor * vDelta;
    // Invalidating before and after the change repaints both the old and the new area.
    pkObject->InvalidateArea();
    pkObject->SetWidth(pkObject->GetWidth() + vGrow);
    pkObject->SetHeight(pkObject->GetHeight() + vGrow);
    if (m_bKeepCenter)
    {
        const uB_Value vHalf = vGrow * 0.5f;
        pkObject->SetRelXPos(pkObject->GetRelXPos() - vHalf);
        pkObject->SetRelYPos(pkObject->GetRelYPos() - vHalf);
    }
    pkObject->InvalidateArea();
    return true;
}

uB_Bool CGUIMultitouchBehaviour::DoScroll(const uB_Value&, const uB_Value&, const uB_Value& vDelta,
                                          const uB_Bool& bModifierActive)
{
    // The first two values are ignored. Only the delta moves the object, horizontally with the
    // modifier active and vertically otherwise.
    if (m_eType != MT_SCROLL)
        return false;
    CGUIObject* pkObject = GetAssociatedObject();
    if (pkObject == nullptr)
        return true;
    pkObject->InvalidateArea();
    if (bModifierActive)
        pkObject->SetRelXPos(pkObject->GetRelXPos() + vDelta);
    else
        pkObject->SetRelYPos(pkObject->GetRelYPos() + vDelta);
    pkObject->InvalidateArea();
    return true;
}

CGUIBehaviourDecorator* CGUIMultitouchBehaviour::Clone() const
{
    return new CGUIMultitouchBehaviour(m_eType, m_bKeepCenter, m_vFactor);
}

void CGUIMultitouchBehaviour::ReadFromStream()
{
    ReadStreamingHeader(MULTITOUCH_BEHAVIOUR_CLASS_VERSION, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_UInt uiType = rkReader.ReadUInt(cpcGestureType);
    // Any value above MT_SCROLL is refused before a member is touched, so a bad record leaves this
    // behaviour unchanged.
    if (uiType > MT_SCROLL)
    {
        GUI_LOG_ERROR(m_kXMLTag + "::ReadFromStream: Invalid gesture type " + uB_String(uiType) + ".\n");
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(cpcGestureType), uB_String());
    }
    const uB_Bool bKeepCenter = rkReader.ReadBool(cpcKeepCenter);
    const uB_Value vFactor = rkReader.ReadFloat(cpcFactor);
    // Members are set only after all three values were read, so an exception partway through
    // changes nothing.
    m_eType = static_cast<MultitouchType_t>(uiType);
    m_bKeepCenter = bKeepCenter;
    m_vFactor = vFactor;
}

void CGUIMultitouchBehaviour::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_MULTITOUCH, MULTITOUCH_BEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The write order must match the read order above: type, keep-centre flag, factor.
    rkWriter.WriteUInt(m_eType, cpcGestureType);
    rkWriter.WriteBool(m_bKeepCenter, cpcKeepCenter);
    rkWriter.WriteFloat(m_vFactor, cpcFactor);
    WriteStreamingFooter(bWriteClassID);
}
