// CGUIFileSysWrap: the framework's view of the host file system: path strings, existence tests, files, listings.
#ifndef GUIFILESYSWRAP_H
#define GUIFILESYSWRAP_H

#include "GUIDirInfo.h"
#include "GUIDirectory.h"
#include "uB_String.h"
#include "uB_Types.h"

#include <ctime>

class uB_File;

class CGUIFileSysWrap
{
public:
    // The one wrapper of this platform, made on first use and living until the program ends.
    static CGUIFileSysWrap& GetInstance();

    virtual ~CGUIFileSysWrap();

    // The directory of the running program, with a trailing separator.
    virtual uB_String GetExecutablePath() = 0;
    virtual const DirInfoPtrList_t& GetDrives() = 0;
    virtual uB_String GetHomePath() = 0;
    virtual const uB_String& GetRootPath() const = 0;
    virtual const uB_String& GetDirSeparator() const = 0;
    virtual uB_Bool SetCurrentPath(const uB_String& kPath) = 0;
    // New listings; the caller deletes them.
    virtual CGUIDirectory* DirAlloc(const uB_String& kPath, const uB_String& kNameFilter) = 0;
    virtual CGUIDirectory* DirAlloc(const uB_String& kPath, const StringList_t& kNameFilters, uB_UInt uiFilter,
                                    CGUIDirectory::SortFlag_t eSort, uB_Bool bCaseInsensitive) = 0;
    virtual uB_String MakePlatformPath(const uB_String& kOrgPath) const = 0;
    // Resolves "." and ".." components; false (result untouched) when the separator is not one ASCII byte.
    virtual uB_Bool MakeNormalizedPlatformPath(const uB_String& kOrgPath, uB_String& kResultPath) const;
    // A path that leads from the directory kFromPath to kToPath; false when there is none.
    virtual uB_Bool CreateRelativePath(const uB_String& kFromPath, const uB_String& kToPath,
                                       uB_String& kResultPath) const;
    // kPath with the separator appended unless it is empty or ends with one.
    virtual uB_String MakeDirectoryPath(const uB_String& kPath) const;
    virtual uB_Bool IsStrAbsolute(const uB_String& kStr) const = 0;
    virtual uB_Bool IsDrive(const uB_String& kDirStr) const = 0;
    virtual uB_Bool CpFile(uB_String kSource, uB_String kDest, uB_Bool bOverwrite, uB_Bool bCopyEvenIfIdentical) = 0;
    // Always a new file object, open or not; the caller tests IsOpen and deletes it.
    virtual uB_File* OpenPlatformFile(const uB_String& kPath, uB_UInt uiMode);
    virtual uB_Bool CheckIfFileOrDirectoryExists(const uB_String& kPath) = 0;
    virtual uB_Bool CheckIfFileExists(const uB_String& kPath) = 0;
    virtual uB_Bool CheckIfDirectoryExists(const uB_String& kPath) = 0;
    // -1 when the file cannot be examined.
    virtual time_t GetFileDateTime(const uB_String& kPath);
    virtual long GetFileSize(const uB_String& kPath);
    virtual uB_Bool RemoveFile(const uB_String& kPath) = 0;

    uB_String GetCurrentPath() const { return m_kCurrentPath; }
    static const uB_String& GetWinDirSeparator() { return ms_DirSepWin; }
    static const uB_String& GetPOSIXDirSeparator() { return ms_DirSepPOSIX; }

    // Splits at the last occurrence of the separator's first character, or at the first
    // occurrence of the whole separator; the separator goes to neither part.
    void SeparateString(const uB_String& kOrgStr, uB_String& kLeftStr, uB_String& kRightStr,
                        const uB_String& kSeparator, uB_Bool bFromLeftMost) const;
    uB_Bool MakeAbsolutePath(const uB_String& kRelPath, uB_String& kAbsPath) const;
    // Empties the drive list; it is rebuilt on the next GetDrives.
    void DeInit();
    uB_String GetPath(const uB_String& rkFileName) const;
    uB_String GetFileName(const uB_String& rkFileName) const;
    uB_String GetFileBaseName(const uB_String& rkFileName) const;
    uB_String GetFileSuffix(const uB_String& rkFileName) const;

    static uB_String ms_DirSepWin;
    static uB_String ms_DirSepPOSIX;

protected:
    CGUIFileSysWrap();

    uB_String m_kCurrentPath;
    DirInfoPtrList_t m_kDrivesList;  // owns its entries

private:
    CGUIFileSysWrap(const CGUIFileSysWrap&);
    CGUIFileSysWrap& operator=(const CGUIFileSysWrap&);

    // Separator bytes in a UTF-8 string; -1 when the separator is not one ASCII byte.
    uB_Int CountNumberOfSeparators(const uB_UTF8* pPath) const;
    // The separator as one ASCII byte, or 0 when it is not one.
    uB_Char SingleByteSeparator() const;
};

#endif
