// CGUIDirectoryPOSIX: reads a directory listing with glob and changes entries with POSIX calls.
#ifndef GUIDIRECTORYPOSIX_H
#define GUIDIRECTORYPOSIX_H

#include "GUIDirectory.h"

class CGUIDirectoryPOSIX : public CGUIDirectory
{
public:
    CGUIDirectoryPOSIX(const uB_String& kPath, const uB_String& kNameFilter);
    CGUIDirectoryPOSIX(const uB_String& kPath, const StringList_t& kNameFilters, uB_UInt uiFilter, SortFlag_t eSort,
                       uB_Bool bSortCaseInsensitive);
    CGUIDirectoryPOSIX(const CGUIDirectoryPOSIX& rkOther);
    CGUIDirectoryPOSIX& operator=(const CGUIDirectoryPOSIX& rkOther);
    ~CGUIDirectoryPOSIX() override;

    uB_Bool CheckExist() const override;
    uB_Bool IsReadable() const override;
    uB_Bool IsRoot() const override;
    uB_Bool CreateSubDir(const uB_String& kDirName) override;
    uB_Bool RemoveFile(const uB_String& kFileName) override;
    uB_Bool RenameFile(const uB_String& kOldName, const uB_String& kNewName) override;
    // With bRecursive the contents go too; symbolic links inside are removed as links, never entered.
    uB_Bool RemoveSubDir(const uB_String& kDirName, uB_Bool bRecursive) override;

protected:
    // Reads the directory by absolute paths: the process's working directory is never changed,
    // so files opened meanwhile on other threads resolve as before.
    void ListFiles() override;

private:
    // Removes what lies in the open directory iDirFd, entry by entry relative to the descriptor.
    uB_Bool RemoveContentsAt(int iDirFd, const uB_String& kDirName);
};

#endif
