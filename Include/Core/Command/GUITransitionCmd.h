// CGUITransitionCmd: the command that changes the dialog on screen with a transition.
#ifndef GUITRANSITIONCMD_H
#define GUITRANSITIONCMD_H

#include "Command/GUICommand.h"
#include "GUIEasing.h"
#include "GUIObjectHandles.h"
#include "uB_String.h"

class CGUITransitionBase;
class CGUIObject;

// Obtains the destination dialog (loaded from its file, else found by ID), hangs it next to the
// source, builds a transition of the chosen type and starts it with the source deleted at the
// end. A started transition belongs to itself and deletes itself at its end: the command forgets
// it. A transition handed to the constructor stays its caller's: the command never deletes it.
class CGUITransitionCmd : public CGUICommand
{
public:
    enum TransitionType_t : uB_Int
    {
        BLEND_ONLY = 0,
        BLEND_FADE = 1,
        BLEND_AND_SHRINK = 2,
        BLEND_AND_ZOOM = 3,
        PUSH_FROM_LEFT = 4,
        PUSH_FROM_RIGHT = 5,
        PUSH_FROM_TOP = 6,
        PUSH_FROM_BOTTOM = 7,
        ROTATE_X_AXIS_CW = 8,
        ROTATE_X_AXIS_CCW = 9,
        ROTATE_Y_AXIS_CW = 10,
        ROTATE_Y_AXIS_CCW = 11,
        DISSOLVE = 12,
        BLEND_ONLY_SIMPLE = 13,
        BLEND_FADE_SIMPLE = 14,
        ENTER_FROM_LEFT = 15,
        ENTER_FROM_RIGHT = 16,
        ENTER_FROM_TOP = 17,
        ENTER_FROM_BOTTOM = 18,
        LEAVE_TO_LEFT = 19,
        LEAVE_TO_RIGHT = 20,
        LEAVE_TO_TOP = 21,
        LEAVE_TO_BOTTOM = 22
    };

    static const uB_Char* const XMLTAG_DESTDIALOGFILENAME;
    static const uB_Char* const XMLTAG_SOURCEOBJECTID;
    static const uB_Char* const XMLTAG_TRANSITIONTYPE;
    static const uB_Char* const XMLTAG_EASINGTYPE;
    static const uB_Char* const XMLTAG_TRANSITIONTIME;

    CGUITransitionCmd();
    CGUITransitionCmd(CGUITransitionBase* pkTransition, const ObjectHandle_t& eSource, const uB_String& rkDestFileName);
    CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                      const uB_String& rkDestFileName);
    CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                      const uB_String& rkDestFileName, uB_UInt uiTransitionTime);
    CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource, const ObjectHandle_t& eDest);
    CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource, const ObjectHandle_t& eDest,
                      uB_UInt uiTransitionTime);
    // Does not delete the transition.
    ~CGUITransitionCmd() override;

    void Do() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    void SetTransitionTime(uB_UInt uiTime) { m_uiTransitionTime = uiTime; }
    uB_UInt GetTransitionTime() const { return m_uiTransitionTime; }
    void SetSourceObjectID(const ObjectHandle_t& eID) { m_eSource = eID; }
    ObjectHandle_t GetSourceObjectID() const { return m_eSource; }
    void SetDestinationObjectID(const ObjectHandle_t& eID) { m_eDest = eID; }
    ObjectHandle_t GetDestinationObjectID() const { return m_eDest; }
    void SetTransitionType(const TransitionType_t& eType) { m_eTransitionType = eType; }
    TransitionType_t GetTransitionType() const { return m_eTransitionType; }
    void SetEasing(const CGUIEasing::EasingType_t& eEasing) { m_eEasingType = eEasing; }
    CGUIEasing::EasingType_t GetEasing() const { return m_eEasingType; }
    void SetDestinationFileName(const uB_String& kName) { m_kDestFileName = kName; }
    const uB_String& GetDestinationFileName() const { return m_kDestFileName; }
    // The transition handed in or not yet started; null once a start has handed it to itself.
    CGUITransitionBase* GetTransition() const { return m_pkTransition; }

    // A new transition of the type's class and mode (auto-delete), or null for a type outside the table.
    static CGUITransitionBase* CreateTransition(TransitionType_t eType, CGUIEasing::EasingType_t eEasing,
                                                uB_UInt uiTransitionTime);

private:
    void Init();
    // The dialog from the file (rbLoaded true) or by ID; null when neither gives one. False when
    // loading threw: the command ends.
    uB_Bool FindDestination(CGUIObject*& rpkDest, uB_Bool& rbLoaded);

    CGUITransitionBase* m_pkTransition;
    TransitionType_t m_eTransitionType;
    CGUIEasing::EasingType_t m_eEasingType;
    uB_UInt m_uiTransitionTime;
    ObjectHandle_t m_eSource;
    ObjectHandle_t m_eDest;
    uB_String m_kDestFileName;
};

#endif
