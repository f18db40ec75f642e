// CGUILoadDialogCmd: loads a dialog file, hangs the dialog under a parent and deletes another object.
#ifndef GUILOADDIALOGCMD_H
#define GUILOADDIALOGCMD_H

#include "Command/GUICommand.h"
#include "GUIObjectHandles.h"
#include "Utils/SafeGUIObjectPtr.h"
#include "uB_String.h"

// The object tree owns the loaded dialog. The command remembers the last one through a safe
// pointer: a later execution without a file name re-parents it only while it still exists.
// Every exception of Do is dropped: a dialog that cannot be loaded leaves the GUI as it was.
class CGUILoadDialogCmd : public CGUICommand
{
public:
    static constexpr uB_UInt LOAD_DIALOG_CMD_CLASS_VERSION = 1;

    CGUILoadDialogCmd();
    // NO_HANDLE as parent means the root; as delete ID, nothing to delete.
    CGUILoadDialogCmd(const uB_String& rkFileName, ObjectHandle_t eParent, ObjectHandle_t eDelete);
    void Do() override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    const uB_String& GetFileName() const { return m_kFileName; }
    ObjectHandle_t GetParentID() const { return m_eParent; }
    ObjectHandle_t GetDeleteID() const { return m_eDelete; }
    // Null before the first load, after a failed one and once the dialog was destroyed.
    CGUIObject* GetLoadedDialog() const { return m_pkLoadedDialog.get(); }

private:
    void AttachLoadedDialog();
    void DeleteObject();

    uB_String m_kFileName;
    ObjectHandle_t m_eParent;
    ObjectHandle_t m_eDelete;
    CSafeGUIObjectPtr m_pkLoadedDialog;
};

#endif
