// CGUISetObjectStateCmd: setting or inverting the four states of the target, and its record of version 2.
#include "Command/GUISetObjectStateCmd.h"

#include "GUI.h"
#include "GUICommandClassID.h"
#include "GUICompositeObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "Utils/SafeGUIObjectPtr.h"

namespace
{
// One state: how to read it and how to set it on a plain object and on a composite with its children.
struct State_t
{
    uB_Bool (CGUIObject::*pfnIs)() const;
    void (CGUIObject::*pfnSet)(const uB_Bool&);
    void (CGUICompositeObject::*pfnSetWithChildren)(const uB_Bool&, const uB_Bool&);
};

// In the order in which they are applied.
const State_t akStates[] = {
    {&CGUIObject::IsFocussable, &CGUIObject::SetFocussable, &CGUICompositeObject::SetFocussable},
    {&CGUIObject::IsInvisible, &CGUIObject::SetInvisible, &CGUICompositeObject::SetInvisible},
    {&CGUIObject::IsGrayedOut, &CGUIObject::SetGrayedOut, &CGUICompositeObject::SetGrayedOut},
    {&CGUIObject::IsDisabled, &CGUIObject::SetDisabled, &CGUICompositeObject::SetDisabled},
};
}  // namespace

CGUISetObjectStateCmd::CGUISetObjectStateCmd()
    : CGUISetObjectStateCmd(NO_HANDLE, false, false, false, false, false)
{
}

CGUISetObjectStateCmd::CGUISetObjectStateCmd(ObjectHandle_t eTargetObject, uB_Bool bToggle, uB_Bool bFocussable,
                                             uB_Bool bInvisible, uB_Bool bGrayedOut, uB_Bool bDisabled)
    : m_eTargetObject(eTargetObject), m_bToggle(bToggle), m_bFocussable(bFocussable), m_bInvisible(bInvisible),
      m_bGrayedOut(bGrayedOut), m_bDisabled(bDisabled)
{
    SetXMLTag("GUISetObjectStateCmd");
}

void CGUISetObjectStateCmd::Do()
{
    if (m_eTargetObject == NO_HANDLE)
        return;
    // A state change may move the focus, whose callbacks may delete the target: it is held by a
    // safe pointer and the settings are taken first.
    CSafeGUIObjectPtr kTarget(CGUI::GetInstance().GetObjectByID(m_eTargetObject, false));
    const uB_Bool bToggle = m_bToggle;
    const uB_Bool abFlags[] = {m_bFocussable, m_bInvisible, m_bGrayedOut, m_bDisabled};
    for (size_t i = 0; i < sizeof(akStates) / sizeof(akStates[0]) && kTarget.get() != nullptr; ++i)
    {
        if (bToggle && !abFlags[i])
            continue;
        CGUIObject* pkTarget = kTarget.get();
        const State_t& kState = akStates[i];
        const uB_Bool bValue = bToggle ? !(pkTarget->*kState.pfnIs)() : abFlags[i];
        if (pkTarget->IsCompositeObject())
            (static_cast<CGUICompositeObject*>(pkTarget)->*kState.pfnSetWithChildren)(bValue, bValue);
        else
            (pkTarget->*kState.pfnSet)(bValue);
    }
    if (kTarget.get() != nullptr)
        kTarget->InvalidateArea();
}

void CGUISetObjectStateCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(SETOBJECTSTATE_CMD_CLASS_VERSION, SETOBJECTSTATE_CMD_CLASS_MIN_VERSION);
    m_eTargetObject = rkReader.ReadObjectID("TargetObjectID");
    m_bToggle = rkReader.ReadBool("Toggle");
    m_bFocussable = rkReader.ReadBool("Focussable");
    m_bInvisible = rkReader.ReadBool("Invisible");
    m_bGrayedOut = rkReader.ReadBool("GrayedOut");
    m_bDisabled = rkReader.ReadBool("Disabled");
    CGUICommand::ReadFromStream();
}

void CGUISetObjectStateCmd::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_SETOBJECTSTATE, SETOBJECTSTATE_CMD_CLASS_VERSION);
    rkWriter.WriteObjectID(m_eTargetObject, "TargetObjectID");
    rkWriter.WriteBool(m_bToggle, "Toggle");
    rkWriter.WriteBool(m_bFocussable, "Focussable");
    rkWriter.WriteBool(m_bInvisible, "Invisible");
    rkWriter.WriteBool(m_bGrayedOut, "GrayedOut");
    rkWriter.WriteBool(m_bDisabled, "Disabled");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
