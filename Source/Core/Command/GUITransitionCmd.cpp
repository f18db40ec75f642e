// CGUITransitionCmd: destination, placement, the transition by type, and the command's stream record.
#include "Command/GUITransitionCmd.h"

#include "GUI.h"
#include "GUICommandClassID.h"
#include "GUIComponentManager.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "Transition/GUITransitionBlend.h"
#include "Transition/GUITransitionDissolve.h"
#include "Transition/GUITransitionEnterLeave.h"
#include "Transition/GUITransitionPush.h"
#include "Transition/GUITransitionRotation.h"

// The same tag constants are used by both WriteToStream and ReadFromStream, which keeps the two
// sides in agreement.
const uB_Char* const CGUITransitionCmd::XMLTAG_DESTDIALOGFILENAME = "DestDialogFileName";
const uB_Char* const CGUITransitionCmd::XMLTAG_SOURCEOBJECTID = "SourceObjectID";
const uB_Char* const CGUITransitionCmd::XMLTAG_TRANSITIONTYPE = "TransitionType";
const uB_Char* const CGUITransitionCmd::XMLTAG_EASINGTYPE = "EasingType";
const uB_Char* const CGUITransitionCmd::XMLTAG_TRANSITIONTIME = "TransitionTime";

namespace
{
// Version 2 added EasingType. Version 1 records are still accepted.
const uB_UInt cuiClassVersion = 2;
const uB_UInt cuiMinClassVersion = 1;
// This is the transition time used by constructors that are given none.
const uB_UInt cuiDefaultTime = 1000;
}  // namespace

CGUITransitionCmd::CGUITransitionCmd()
    : m_pkTransition(nullptr),
      m_eTransitionType(BLEND_ONLY),
      m_eEasingType(CGUIEasing::EASE_LINEAR),
      m_uiTransitionTime(cuiDefaultTime),
      m_eSource(NO_HANDLE),
      m_eDest(NO_HANDLE)
{
    Init();
}

// Stores a transition object built by the caller. The type, easing and time keep their defaults,
// and the destination is loaded from rkDestFileName.
CGUITransitionCmd::CGUITransitionCmd(CGUITransitionBase* pkTransition, const ObjectHandle_t& eSource,
                                     const uB_String& rkDestFileName)
    : m_pkTransition(pkTransition),
      m_eTransitionType(BLEND_ONLY),
      m_eEasingType(CGUIEasing::EASE_LINEAR),
      m_uiTransitionTime(cuiDefaultTime),
      m_eSource(eSource),
      m_eDest(NO_HANDLE),
      m_kDestFileName(rkDestFileName)
{
    Init();
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                                     const uB_String& rkDestFileName)
    : CGUITransitionCmd(eTransType, eSource, rkDestFileName, cuiDefaultTime)
{
}

// The destination is given by file, so m_eDest stays NO_HANDLE and FindDestination relies on the
// load alone.
CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                                     const uB_String& rkDestFileName, uB_UInt uiTransitionTime)
    : m_pkTransition(nullptr),
      m_eTransitionType(eTransType),
      m_eEasingType(CGUIEasing::EASE_LINEAR),
      m_uiTransitionTime(uiTransitionTime),
      m_eSource(eSource),
      m_eDest(NO_HANDLE),
      m_kDestFileName(rkDestFileName)
{
    Init();
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                                     const ObjectHandle_t& eDest)
    : CGUITransitionCmd(eTransType, eSource, eDest, cuiDefaultTime)
{
}

// The destination is an existing object. The file name stays empty, so FindDestination goes
// straight to the ID lookup.
CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                                     const ObjectHandle_t& eDest, uB_UInt uiTransitionTime)
    : m_pkTransition(nullptr),
      m_eTransitionType(eTransType),
      m_eEasingType(CGUIEasing::EASE_LINEAR),
      m_uiTransitionTime(uiTransitionTime),
      m_eSource(eSource),
      m_eDest(eDest)
{
    Init();
}

CGUITransitionCmd::~CGUITransitionCmd() {}

// Every constructor ends here so that each instance streams under the same tag.
void CGUITransitionCmd::Init() { SetXMLTag("GUITransitionCmd"); }

// Maps the command's transition type to a concrete transition class, passing the time and easing
// through, and returns a new object owned by the caller. Dissolve is the only type that takes no
// easing. Any value not listed returns nullptr.
CGUITransitionBase* CGUITransitionCmd::CreateTransition(TransitionType_t eType, CGUIEasing::EasingType_t eEasing,
                                                        uB_UInt uiTime)
{
    typedef CGUITransitionBlend B;
    typedef CGUITransitionPush P;
    typedef CGUITransitionRotation R;
    typedef CGUITransitionEnterLeave E;
    switch (eType)
    {
    case BLEND_ONLY:
        return new B(uiTime, B::BLEND_ONLY, eEasing, true);
    case BLEND_FADE:
        return new B(uiTime, B::BLEND_FADE, eEasing, true);
    case BLEND_AND_SHRINK:
        return new B(uiTime, B::BLEND_AND_SHRINK, eEasing, true);
    case BLEND_AND_ZOOM:
        return new B(uiTime, B::BLEND_AND_ZOOM, eEasing, true);
    case PUSH_FROM_LEFT:
        return new P(uiTime, P::FROM_LEFT, eEasing, true);
    case PUSH_FROM_RIGHT:
        return new P(uiTime, P::FROM_RIGHT, eEasing, true);
    case PUSH_FROM_TOP:
        return new P(uiTime, P::FROM_TOP, eEasing, true);
    case PUSH_FROM_BOTTOM:
        return new P(uiTime, P::FROM_BOTTOM, eEasing, true);
    case ROTATE_X_AXIS_CW:
        return new R(uiTime, R::X_AXIS_CW, eEasing, true);
    case ROTATE_X_AXIS_CCW:
        return new R(uiTime, R::X_AXIS_CCW, eEasing, true);
    case ROTATE_Y_AXIS_CW:
        return new R(uiTime, R::Y_AXIS_CW, eEasing, true);
    case ROTATE_Y_AXIS_CCW:
        return new R(uiTime, R::Y_AXIS_CCW, eEasing, true);
    case DISSOLVE:
        return new CGUITransitionDissolve(uiTime, true);
    case BLEND_ONLY_SIMPLE:
        return new B(uiTime, B::BLEND_ONLY_SIMPLE, eEasing, true);
    case BLEND_FADE_SIMPLE:
        return new B(uiTime, B::BLEND_FADE_SIMPLE, eEasing, true);
    case ENTER_FROM_LEFT:
        return new E(uiTime, E::ENTER_FROM_LEFT, eEasing, true);
    case ENTER_FROM_RIGHT:
        return new E(uiTime, E::ENTER_FROM_RIGHT, eEasing, true);
    case ENTER_FROM_TOP:
        return new E(uiTime, E::ENTER_FROM_TOP, eEasing, true);
    case ENTER_FROM_BOTTOM:
        return new E(uiTime, E::ENTER_FROM_BOTTOM, eEasing, true);
    case LEAVE_TO_LEFT:
        return new E(uiTime, E::LEAVE_TO_LEFT, eEasing, true);
    case LEAVE_TO_RIGHT:
        return new E(uiTime, E::LEAVE_TO_RIGHT, eEasing, true);
    case LEAVE_TO_TOP:
        return new E(uiTime, E::LEAVE_TO_TOP, eEasing, true);
    case LEAVE_TO_BOTTOM:
        return new E(uiTime, E::LEAVE_TO_BOTTOM, eEasing, true);
    }
    return nullptr;
}

// Returns false only when loading the file throws. A file load that yields null, or an empty file
// name, falls back to the ID lookup. rbLoaded is true only when the dialog was built from the
// file, which tells Do whether it owns the dialog.
uB_Bool CGUITransitionCmd::FindDestination(CGUIObject*& rpkDest, uB_Bool& rbLoaded)
{
    rpkDest = nullptr;
    rbLoaded = false;
    if (!m_kDestFileName.IsEmpty())
    {
        try
        {
            rpkDest = CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(m_kDestFileName);
        }
        catch (...)
        {
            GUI_LOG_DEBUG("CGUITransitionCmd::Do: Destination-dialog not found. Aborting\n");
            return false;
        }
        rbLoaded = rpkDest != nullptr;
    }
    // The ID is tried only if the file produced nothing and an ID is set. A null result here is
    // left for Do to report.
    if (rpkDest == nullptr && m_eDest != NO_HANDLE)
        rpkDest = CGUI::GetInstance().GetObjectByID(m_eDest, false);
    return true;
}

void CGUITransitionCmd::Do()
{
    try
    {
        CGUIObject* pkDest = nullptr;
        uB_Bool bLoaded = false;
        // A thrown load has already been logged, so Do ends quietly.
        if (!FindDestination(pkDest, bLoaded))
            return;
        if (pkDest == nullptr)
        {
            GUI_LOG_ERROR("CGUITransitionCmd::Do: Destination object not found. Aborting\n");
            return;
        }

        CGUI& rkRoot = CGUI::GetInstance();
        CGUIObject* pkSource = m_eSource != NO_HANDLE ? rkRoot.GetObjectByID(m_eSource, false) : nullptr;
        // The destination joins the source's parent and is drawn directly above the source, so it
        // sits in the same place in the tree when the transition starts.
        if (pkSource != nullptr && pkSource->GetParent() != nullptr)
        {
            CGUICompositeObject* pkParent = pkSource->GetParent();
            pkDest->SetParent(pkParent);
            pkParent->DrawOnTopOf(pkDest, pkSource);
        }
        else
        {
            // A source without a parent cannot have a sibling: it is treated as no source.
            pkSource = nullptr;
            // Without a usable source, the destination is attached to the root and drawn on top of
            // everything.
            pkDest->SetParent(&rkRoot);
            rkRoot.DrawOnTop(pkDest);
            GUI_LOG_WARNING(uB_String("CGUITransitionCmd::Do: Source object not found. ID ") +
                            uB_String(static_cast<uB_Int>(m_eSource)) +
                            ". Dialog will not be deleted at the end of the transition.\n");
        }

        uB_Bool bBuilt = false;
        // A transition is built anew on each Do from the stored type, easing and time. Only when
        // that returns null does a previously stored transition get used.
        CGUITransitionBase* pkBuilt = CreateTransition(m_eTransitionType, m_eEasingType, m_uiTransitionTime);
        if (pkBuilt != nullptr)
        {
            // Replaces the one stored before, which is its caller's.
            m_pkTransition = pkBuilt;
            bBuilt = true;
        }
        // With no transition to run, Do returns and the destination stays where it was placed.
        if (m_pkTransition == nullptr)
            return;

        // The final true is passed to StartTransition. When the call reports success, ownership of
        // the transition moves away from this command.
        if (m_pkTransition->StartTransition(pkSource, pkDest, true))
        {
            // Runs on its own now and may be gone by the next pass.
            m_pkTransition = nullptr;
            return;
        }
        // A transition that failed to start is deleted only if this call built it.
        if (bBuilt)
        {
            delete m_pkTransition;
            m_pkTransition = nullptr;
        }
        // A dialog loaded from file for a failed transition is deleted here. An object found by ID
        // stays in the tree.
        if (bLoaded)
            delete pkDest;
    }
    catch (...)
    {
        // Ends the command without a message.
    }
}

void CGUITransitionCmd::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_DIALOG_TRANSITION, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteString(m_kDestFileName, XMLTAG_DESTDIALOGFILENAME);
    rkWriter.WriteObjectID(m_eSource, XMLTAG_SOURCEOBJECTID);
    rkWriter.WriteInt(static_cast<uB_Int>(m_eTransitionType), XMLTAG_TRANSITIONTYPE);
    rkWriter.WriteInt(static_cast<uB_Int>(m_eEasingType), XMLTAG_EASINGTYPE);
    // The time is written as a signed integer, and ReadFromStream casts it back to unsigned.
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiTransitionTime), XMLTAG_TRANSITIONTIME);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUITransitionCmd::ReadFromStream()
{
    // Only versions 1 and 2 are accepted.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiClassVersion, cuiMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_kDestFileName = rkReader.ReadString(XMLTAG_DESTDIALOGFILENAME);
    m_eSource = rkReader.ReadObjectID(XMLTAG_SOURCEOBJECTID);
    // Any value is kept: one outside the table builds nothing when the command runs.
    m_eTransitionType = static_cast<TransitionType_t>(rkReader.ReadInt(XMLTAG_TRANSITIONTYPE));
    // Version 1 records have no easing field, so m_eEasingType keeps its earlier value, which is
    // linear after default construction.
    if (uiVersion >= 2)
        m_eEasingType = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt(XMLTAG_EASINGTYPE));
    // The value is read as a signed int and cast to unsigned, so a negative value in the stream
    // wraps to a very large time.
    m_uiTransitionTime = static_cast<uB_UInt>(rkReader.ReadInt(XMLTAG_TRANSITIONTIME));
    CGUICommand::ReadFromStream();
}
