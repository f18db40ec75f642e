// CGUIFileSysWrapPOSIX: the file-system wrapper on POSIX calls.
#ifndef GUIFILESYSWRAPPOSIX_H
#define GUIFILESYSWRAPPOSIX_H

#include "GUIFileSysWrap.h"

class CGUIFileSysWrapPOSIX : public CGUIFileSysWrap
{
public:
    // Takes the current path from the process's working directory.
    CGUIFileSysWrapPOSIX();
    // The base destructor is virtual, so deleting the wrapper through a CGUIFileSysWrap pointer
    // runs this one.
    ~CGUIFileSysWrapPOSIX() override;

    uB_String GetExecutablePath() override;
    const DirInfoPtrList_t& GetDrives() override;
    uB_String GetHomePath() override;
    const uB_String& GetRootPath() const override;
    // Returned by const reference, so the string is held rather than built on each call.
    const uB_String& GetDirSeparator() const override;
    uB_Bool SetCurrentPath(const uB_String& kPath) override;
    CGUIDirectory* DirAlloc(const uB_String& kPath, const uB_String& kNameFilter) override;
    // Its parameters match CGUIDirectoryPOSIX's filtered constructor, as the other overload's
    // match its single-filter one.
    CGUIDirectory* DirAlloc(const uB_String& kPath, const StringList_t& kNameFilters, uB_UInt uiFilter,
                            CGUIDirectory::SortFlag_t eSort, uB_Bool bCaseInsensitive) override;
    uB_String MakePlatformPath(const uB_String& kOrgPath) const override;
    uB_Bool IsStrAbsolute(const uB_String& kStr) const override;
    uB_Bool IsDrive(const uB_String& kDirStr) const override;
    // Source and destination are taken by value, so the caller's strings stay untouched.
    uB_Bool CpFile(uB_String kSource, uB_String kDest, uB_Bool bOverwrite, uB_Bool bCopyEvenIfIdentical) override;
    uB_Bool CheckIfFileOrDirectoryExists(const uB_String& kPath) override;
    uB_Bool CheckIfFileExists(const uB_String& kPath) override;
    uB_Bool CheckIfDirectoryExists(const uB_String& kPath) override;
    time_t GetFileDateTime(const uB_String& kPath) override;
    long GetFileSize(const uB_String& kPath) override;
    uB_Bool RemoveFile(const uB_String& kPath) override;

private:
    // Private, so only the wrapper's own members can re-read the working directory.
    void GetCurrentWorkingDir();
};

#endif
