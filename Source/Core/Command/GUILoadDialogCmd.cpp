// CGUILoadDialogCmd: loading, attaching and deleting with the fall-backs to the root object, and its record.
#include "Command/GUILoadDialogCmd.h"

#include "GUI.h"
#include "GUICommandClassID.h"
#include "GUIComponentManager.h"
#include "GUICompositeObject.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"

namespace
{
const uB_Char* const cpcTag = "GUILoadDialogCommand";

// Gives the integer text of a handle, used only in the error messages.
uB_String IDText(ObjectHandle_t eID) { return uB_String(static_cast<uB_Int>(eID)); }
}  // namespace

// With both handles at NO_HANDLE, a loaded dialog goes under the root and nothing is deleted.
CGUILoadDialogCmd::CGUILoadDialogCmd() : m_eParent(NO_HANDLE), m_eDelete(NO_HANDLE) { SetXMLTag(cpcTag); }

CGUILoadDialogCmd::CGUILoadDialogCmd(const uB_String& rkFileName, ObjectHandle_t eParent, ObjectHandle_t eDelete)
    : m_kFileName(rkFileName), m_eParent(eParent), m_eDelete(eDelete)
{
    SetXMLTag(cpcTag);
}

// The steps run in the order load, attach, delete. An empty file name loads nothing, so attaching
// uses whatever dialog an earlier Do left in m_pkLoadedDialog. An exception skips the remaining
// steps, including the deletion.
void CGUILoadDialogCmd::Do()
{
    try
    {
        if (!m_kFileName.IsEmpty())
            m_pkLoadedDialog = CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(m_kFileName);
        AttachLoadedDialog();
        DeleteObject();
    }
    catch (...)
    {
        // The factory manager has reported what went wrong; the GUI stays as it is.
    }
}

// The parent is chosen like this: NO_HANDLE gives the root; an unknown handle gives the root with
// an error; a handle of a non-composite gives that object's parent, or the root when it has none;
// a composite is used as it is.
void CGUILoadDialogCmd::AttachLoadedDialog()
{
    CGUIObject* pkDialog = m_pkLoadedDialog.get();
    if (pkDialog == nullptr)
        return;
    CGUI& rkRoot = CGUI::GetInstance();
    CGUICompositeObject* pkParent = &rkRoot;
    if (m_eParent != NO_HANDLE)
    {
        CGUIObject* pkFound = rkRoot.GetObjectByID(m_eParent, false);
        if (pkFound == nullptr)
        {
            GUI_LOG_ERROR(uB_String("CGUILoadDialogCmd::Do: Designated parent object with ID ") + IDText(m_eParent) +
                          " not found. Using root object.\n");
        }
        else if (!pkFound->IsCompositeObject())
        {
            GUI_LOG_ERROR(uB_String("CGUILoadDialogCmd::Do: Designated parent object with ID ") + IDText(m_eParent) +
                          " is no composite object. Using its parent instead.\n");
            if (pkFound->GetParent() != nullptr)
                pkParent = pkFound->GetParent();
        }
        else
        {
            pkParent = static_cast<CGUICompositeObject*>(pkFound);
        }
    }
    // A parent inside the dialog itself would close a loop in the tree: the dialog stays put.
    if (pkParent == pkDialog || pkParent->IsDescendantOf(pkDialog))
        return;
    pkDialog->SetParent(pkParent);
}

// Only an object found by handle is deleted, and the root itself is refused and logged like a
// missing object.
void CGUILoadDialogCmd::DeleteObject()
{
    if (m_eDelete == NO_HANDLE)
        return;
    CGUI& rkRoot = CGUI::GetInstance();
    CGUIObject* pkObject = rkRoot.GetObjectByID(m_eDelete, false);
    // The root is no object a dialog file may take away.
    if (pkObject == nullptr || pkObject == &rkRoot)
    {
        GUI_LOG_ERROR(uB_String("CGUILoadDialogCmd::Do: Object for deletion not found. ID ") + IDText(m_eDelete) +
                      ".\n");
        return;
    }
    delete pkObject;
}

// Reads the file name, then the parent handle, then the handle to delete, matching WriteToStream.
void CGUILoadDialogCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(LOAD_DIALOG_CMD_CLASS_VERSION, 0);
    m_kFileName = rkReader.ReadString("DialogFileName");
    m_eParent = rkReader.ReadObjectID("ParentObjectID");
    m_eDelete = rkReader.ReadObjectID("DeleteObjectID");
    CGUICommand::ReadFromStream();
}

void CGUILoadDialogCmd::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_LOAD_DIALOG, LOAD_DIALOG_CMD_CLASS_VERSION);
    rkWriter.WriteString(m_kFileName, "DialogFileName");
    rkWriter.WriteObjectID(m_eParent, "ParentObjectID");
    rkWriter.WriteObjectID(m_eDelete, "DeleteObjectID");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
