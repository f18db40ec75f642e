// CGUIHotkeysBehaviour: matching keys to mappings, clicking the mapped objects, the stream record.
#include "Behaviour/GUIHotkeysBehaviour.h"

#include "GUIBehaviourClassID.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUICompositeObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"

const uB_Char* HOTKEY_BHVR_XMLTAG = "GUIHotkeysBehaviour";
// Field name of the key in each mapping record.
const uB_Char* const CGUIHotkeysBehaviour::XMLTAG_KEY_ID = "KeyID";

// With bMarkAlwaysAsHandled set, any matched mapping whose object is found reports the key as
// handled, whatever the object answers.
CGUIHotkeysBehaviour::CGUIHotkeysBehaviour(uB_Bool bMarkAlwaysAsHandled)
    : CGUIBehaviourDecorator(nullptr), m_bMarkAlwaysAsHandled(bMarkAlwaysAsHandled)
{
    SetXMLTag(HOTKEY_BHVR_XMLTAG);
}

CGUIHotkeysBehaviour::CGUIHotkeysBehaviour(const CGUIHotkeysBehaviour& kSource)
    : CGUIBehaviourDecorator(kSource), CGUIDeleteNotification(), m_bMarkAlwaysAsHandled(false)
{
    SetXMLTag(HOTKEY_BHVR_XMLTAG);
    CopyAttributes(kSource);
}

CGUIHotkeysBehaviour& CGUIHotkeysBehaviour::operator=(const CGUIHotkeysBehaviour& kSource)
{
    // Only the flag and mappings are copied; the base part is left as it is.
    CopyAttributes(kSource);
    return *this;
}

CGUIHotkeysBehaviour::~CGUIHotkeysBehaviour() {}

void CGUIHotkeysBehaviour::AddHotKeyMap(GUIKeyIdentifier_t eKeyIdentifier, uB_UInt uiModifiers,
                                        uB_Bool bCheckForModifiers, ObjectHandle_t eMappedObjID,
                                        uB_Bool bAbstractObj, CGUICommandPtr pkCommand, uB_Bool bActivated)
{
    // Mappings are appended without a duplicate check; lookups that stop at a match reach the
    // earliest one for a key.
    m_kHotKeyMapList.AddAtEnd(
        HotKeyMap_t{eKeyIdentifier, uiModifiers, bCheckForModifiers, eMappedObjID, bAbstractObj, pkCommand, bActivated});
}

void CGUIHotkeysBehaviour::SetModifiers(GUIKeyIdentifier_t eKeyContent, uB_UInt uiModifiers,
                                        uB_Bool bCheckForModifiers)
{
    // Matches on the key alone, whatever the modifiers, and changes only the first such mapping.
    for (uB_TIterator<HotKeyMap_t> kIter = m_kHotKeyMapList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter).m_eKeyID == eKeyContent)
        {
            (*kIter).m_uiModifiers = uiModifiers;
            (*kIter).m_bCheckForModifiers = bCheckForModifiers;
            return;
        }
    }
}

void CGUIHotkeysBehaviour::SetActivated(GUIKeyIdentifier_t eKeyContent, uB_UInt uiModifiers, uB_Bool bActivated)
{
    // Uses Matches, so a mapping that ignores modifiers is switched by any modifiers given; only
    // the first match changes.
    for (uB_TIterator<HotKeyMap_t> kIter = m_kHotKeyMapList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if (Matches(*kIter, eKeyContent, uiModifiers))
        {
            (*kIter).m_bActivated = bActivated;
            return;
        }
    }
}

uB_Bool CGUIHotkeysBehaviour::GetHotKey(GUIKeyIdentifier_t& reKeyIdentifier, uB_UInt& ruiModifiers,
                                        ObjectHandle_t eMappedObjID) const
{
    // Outputs stay untouched when no mapping names the object.
    for (uB_TIterator<HotKeyMap_t> kIter = m_kHotKeyMapList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter).m_eMappedObjID == eMappedObjID)
        {
            reKeyIdentifier = (*kIter).m_eKeyID;
            ruiModifiers = (*kIter).m_uiModifiers;
            return true;
        }
    }
    return false;
}

uB_Bool CGUIHotkeysBehaviour::Matches(const HotKeyMap_t& kMap, GUIKeyIdentifier_t eKey, uB_UInt uiModifiers)
{
    // Example: a mapping for key K with modifiers 2 and the check on matches K with 2 but not K
    // with 0; with the check off it matches K with any modifiers.
    return kMap.m_eKeyID == eKey && (!kMap.m_bCheckForModifiers || kMap.m_uiModifiers == uiModifiers);
}

uB_Bool CGUIHotkeysBehaviour::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers)
{
    return HandleHotKeyContent(eKeyIdentifier, uiModifiers, CS_KEYDOWN);
}

uB_Bool CGUIHotkeysBehaviour::DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers)
{
    return HandleHotKeyContent(eKeyIdentifier, uiModifiers, CS_KEYUP);
}

uB_Bool CGUIHotkeysBehaviour::HandleHotKeyContent(GUIKeyIdentifier_t eKeyContent, uB_UInt uiModifiers, CallSlot eSlot)
{
    // Needs a composite as associated object, in which the mapped IDs are looked up; key down
    // clicks the target, key up forwards DoKeyUp to it, and every matching mapping is handled in
    // list order.
    CGUIObject* pkAssociated = GetAssociatedObject();
    if (pkAssociated == nullptr)
    {
        GUI_LOG_ERROR("CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object does not exist.\n");
        return false;
    }
    if (!pkAssociated->IsCompositeObject())
    {
        GUI_LOG_ERROR("CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object is not a composite object.\n");
        return false;
    }
    CGUICompositeObject* pkComposite = static_cast<CGUICompositeObject*>(pkAssociated);

    CDeletionWatch kWatch(*this);
    uB_Bool bResult = false;
    // A copy of the list: a clicked object may change this behaviour's mappings or destroy it.
    uB_TListDoubleLinked<HotKeyMap_t> kMaps;
    for (uB_TIterator<HotKeyMap_t> kIter = m_kHotKeyMapList.GetBegin(); kIter.IsValid(); ++kIter)
        kMaps.AddAtEnd(*kIter);
    const uB_Bool bMarkAlwaysAsHandled = m_bMarkAlwaysAsHandled;

    for (uB_TIterator<HotKeyMap_t> kIter = kMaps.GetBegin(); kIter.IsValid(); ++kIter)
    {
        const HotKeyMap_t& kMap = *kIter;
        if (!Matches(kMap, eKeyContent, uiModifiers))
            continue;
        // A matching mapping that is deactivated ends the handling at once with false; later
        // mappings are not tried.
        if (!kMap.m_bActivated)
            return false;

        CGUIObject* pkObject = pkComposite->GetObjectByID(kMap.m_eMappedObjID, false);
        if (pkObject != nullptr)
        {
            CGUIBehaviour* pkTarget = nullptr;
            // Abstract mappings target the object itself; otherwise only a clickable object is a
            // target, through its behaviour when it has one; any other object is not called and
            // answers false.
            if (kMap.m_bAbstractObj)
                pkTarget = pkObject;
            else if (pkObject->IsClickable())
                pkTarget = pkObject->GetBehaviour() != nullptr ? static_cast<CGUIBehaviour*>(pkObject->GetBehaviour())
                                                               : pkObject;
            uB_Bool bAnswer = false;
            if (pkTarget != nullptr)
                bAnswer = eSlot == CS_KEYDOWN ? pkTarget->DoClick(cvNoClickPosition, cvNoClickPosition)
                                              : pkTarget->DoKeyUp(eKeyContent, uiModifiers);
            // With the flag set, a found object counts as handled even when it had no target or
            // said no.
            bResult = bMarkAlwaysAsHandled ? true : bAnswer;
        }
        // The command belongs to the key press that already happened, also when the click
        // destroyed this behaviour: the mapping is a copy.
        if (kMap.m_pkCommand)
        {
            CGUIComponentManager::GetInstance().GetCommandHandler().Execute(kMap.m_pkCommand);
            bResult = true;
        }
        // Checked only after the command ran; past this point nothing of this object may be
        // touched.
        if (kWatch.IsDeleted())
            return bResult;
        // A missing object is logged only when no command was mapped either.
        if (pkObject == nullptr && !kMap.m_pkCommand)
        {
            GUI_LOG_ERROR("CGUIHotkeysBehaviour::HandleHotKeyContent: The mapped object with ID " +
                          uB_String(static_cast<uB_Int>(kMap.m_eMappedObjID)) + " for the key content " +
                          uB_String(static_cast<uB_UInt>(kMap.m_eKeyID)) +
                          " does not exist in the associated object.\n");
        }
    }
    return bResult;
}

void CGUIHotkeysBehaviour::CopyAttributes(const CGUIHotkeysBehaviour& kSource)
{
    // Self-copy returns early, since RemoveAll would otherwise empty the source before it is
    // copied.
    if (&kSource == this)
        return;
    m_bMarkAlwaysAsHandled = kSource.m_bMarkAlwaysAsHandled;
    m_kHotKeyMapList.RemoveAll();
    for (uB_TIterator<HotKeyMap_t> kIter = kSource.m_kHotKeyMapList.GetBegin(); kIter.IsValid(); ++kIter)
        m_kHotKeyMapList.AddAtEnd(*kIter);
}

CGUIBehaviourDecorator* CGUIHotkeysBehaviour::Clone() const
{
    // The flag is given to the constructor and again by CopyAttributes with the mappings.
    CGUIHotkeysBehaviour* pkClone = new CGUIHotkeysBehaviour(m_bMarkAlwaysAsHandled);
    pkClone->CopyAttributes(*this);
    return pkClone;
}

void CGUIHotkeysBehaviour::ReadFromStream()
{
    ReadStreamingHeader(HOTKEYS_BEHAVIOUR_CLASS_VERSION, HOTKEYS_BEHAVIOUR_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_bMarkAlwaysAsHandled = rkReader.ReadBool("MarkEventAlwaysHandled");
    // Mappings read are appended to any already held; commands are not part of the record, so each
    // mapping read gets an empty command.
    const uB_Int iCount = rkReader.ReadInt("NumberOfKeyMappings");
    // Every mapping is read before it is added, so a false count ends at the stream's end.
    for (uB_Int i = 0; i < iCount; ++i)
    {
        const GUIKeyIdentifier_t eKey = static_cast<GUIKeyIdentifier_t>(rkReader.ReadInt(XMLTAG_KEY_ID));
        const uB_UInt uiModifiers = static_cast<uB_UInt>(rkReader.ReadInt("KeyModifiers"));
        const uB_Bool bCheck = rkReader.ReadBool("CheckForModifiers");
        const uB_Bool bActivated = rkReader.ReadBool("IsActivated");
        const ObjectHandle_t eObject = rkReader.ReadObjectID("MappedObjectID");
        const uB_Bool bAbstract = rkReader.ReadBool("ObjectIsAbstract");
        AddHotKeyMap(eKey, uiModifiers, bCheck, eObject, bAbstract, CGUICommandPtr(), bActivated);
    }
}

void CGUIHotkeysBehaviour::WriteToStream(uB_Bool bWriteClassID)
{
    // Fields are written per mapping in the order ReadFromStream reads them; commands are left
    // out.
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_HOTKEY, HOTKEYS_BEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteBool(m_bMarkAlwaysAsHandled, "MarkEventAlwaysHandled");
    rkWriter.WriteInt(static_cast<uB_Int>(m_kHotKeyMapList.GetQuantity()), "NumberOfKeyMappings");
    for (uB_TIterator<HotKeyMap_t> kIter = m_kHotKeyMapList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        const HotKeyMap_t& kMap = *kIter;
        rkWriter.WriteInt(static_cast<uB_Int>(kMap.m_eKeyID), XMLTAG_KEY_ID);
        rkWriter.WriteInt(static_cast<uB_Int>(kMap.m_uiModifiers), "KeyModifiers");
        rkWriter.WriteBool(kMap.m_bCheckForModifiers, "CheckForModifiers");
        rkWriter.WriteBool(kMap.m_bActivated, "IsActivated");
        rkWriter.WriteObjectID(kMap.m_eMappedObjID, "MappedObjectID");
        rkWriter.WriteBool(kMap.m_bAbstractObj, "ObjectIsAbstract");
    }
    WriteStreamingFooter(bWriteClassID);
}
