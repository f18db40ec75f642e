// CGUISetObjectStateCmd: sets or inverts the focussable, invisible, greyed-out and disabled states of one object.
#ifndef GUISETOBJECTSTATECMD_H
#define GUISETOBJECTSTATECMD_H

#include "Command/GUICommand.h"
#include "GUIObjectHandles.h"

// Set mode writes all four states; toggle mode inverts only the flagged ones. A container's
// children follow it. An unknown target is no error.
class CGUISetObjectStateCmd : public CGUICommand
{
public:
    static constexpr uB_UInt SETOBJECTSTATE_CMD_CLASS_VERSION = 2;
    static constexpr uB_UInt SETOBJECTSTATE_CMD_CLASS_MIN_VERSION = 2;

    CGUISetObjectStateCmd();
    CGUISetObjectStateCmd(ObjectHandle_t eTargetObject, uB_Bool bToggle, uB_Bool bFocussable, uB_Bool bInvisible,
                          uB_Bool bGrayedOut, uB_Bool bDisabled);
    void Do() override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }
    uB_Bool GetToggle() const { return m_bToggle; }
    uB_Bool GetFocussable() const { return m_bFocussable; }
    uB_Bool GetInvisible() const { return m_bInvisible; }
    uB_Bool GetGrayedOut() const { return m_bGrayedOut; }
    uB_Bool GetDisabled() const { return m_bDisabled; }

private:
    ObjectHandle_t m_eTargetObject;
    uB_Bool m_bToggle;
    uB_Bool m_bFocussable;
    uB_Bool m_bInvisible;
    uB_Bool m_bGrayedOut;
    uB_Bool m_bDisabled;
};

#endif
