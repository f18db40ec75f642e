// CGUIDirectory: a filtered, sorted listing of one directory; the platform class reads the directory.
#ifndef GUIDIRECTORY_H
#define GUIDIRECTORY_H

#include "GUIDirInfo.h"
#include "uB_String.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

typedef uB_TListDoubleLinked<uB_String> StringList_t;

class CGUIDirectory
{
public:
    // Bits of the attribute filter.
    enum Filter_t : uB_UInt
    {
        DIRECTORIES = 1,  // every directory stays
        FILES = 2,        // regular files
        NOSYMLINK = 4,
        READABLE = 8,
        WRITABLE = 16,
        EXECUTABLE = 32,
        HIDDEN = 64,      // names beginning with "."
        SYSTEM = 128,     // devices, pipes, sockets
        SYMLINK = 256,
        ALL = 512         // nothing is filtered
    };

    // Any other value leaves the order as read.
    enum SortFlag_t : uB_UInt
    {
        NAME = 0,
        TIME = 1,
        SIZE = 2,
        TYPE = 4
    };

    // An empty path lists the working directory; an empty pattern lists every name.
    CGUIDirectory(const uB_String& kPath, const uB_String& kNameFilter);
    CGUIDirectory(const uB_String& kPath, const StringList_t& kNameFilters, uB_UInt uiFilter, SortFlag_t eSort,
                  uB_Bool bSortCaseInsensitive);
    CGUIDirectory(const CGUIDirectory& rkOther);
    CGUIDirectory& operator=(const CGUIDirectory& rkOther);
    virtual ~CGUIDirectory();

    virtual uB_Bool CheckExist() const = 0;
    virtual uB_Bool IsAbsPath() const;
    virtual uB_Bool IsReadable() const = 0;
    virtual uB_Bool IsRoot() const = 0;
    virtual uB_Bool CreateSubDir(const uB_String& kDirName) = 0;
    virtual uB_Bool RemoveFile(const uB_String& kFileName) = 0;
    virtual uB_Bool RenameFile(const uB_String& kOldName, const uB_String& kNewName) = 0;
    virtual uB_Bool RemoveSubDir(const uB_String& kDirName, uB_Bool bRecursive) = 0;

    // Paths.
    uB_String GetAbsPath() const;
    void MakePathAbs();
    uB_String GetDirName() const;
    const uB_String& GetDirPath() const { return m_kDirPath; }
    uB_Bool ChangeDirectory(const uB_String& kDirName);
    uB_Bool ChangeToParentDir();

    // Listing; each brings the listing up to date first. The caller deletes the returned lists.
    StringList_t* GetEntryList();
    StringList_t* GetEntryFileNameList();
    // The listing keeps the entry; the pointer stays valid until the listing is rebuilt.
    CGUIDirInfo* GetDirInfo(const uB_String& kFilePath);
    void RefreshList();
    const DirInfoPtrList_t& GetEntryInfoList()
    {
        ListFiles();
        return m_kDirInfoList;
    }
    uB_UInt CountFiles()
    {
        ListFiles();
        return m_kDirInfoList.GetQuantity();
    }

    // Settings.
    void SetFilter(uB_UInt uiFilter);
    uB_UInt GetFilterAttr() const { return m_uiFilter; }
    void SetNameFilters(const uB_String& kNameFilter);
    void SetNameFilters(const StringList_t& kNameFilters);
    const StringList_t& GetNameFilters() const { return m_kNameFilters; }
    void SetSortFlag(SortFlag_t eSort);
    SortFlag_t GetSortFlag() const { return m_eSortFlag; }
    void SetSortCaseInSensitive(uB_Bool bCaseInsensitive);
    uB_Bool GetSortCaseInSensitive() const { return m_bSortCaseInsensitive; }
    void RevertSortList();
    void SetListSpecialFileFlag(uB_Bool bListSpecialFile)
    {
        if (bListSpecialFile != m_bListSpecialFile)
            m_bListNeedRecreation = true;
        m_bListSpecialFile = bListSpecialFile;
    }

protected:
    // Rebuilds the listing when it is stale.
    virtual void ListFiles() = 0;

    // Deletes every entry and empties the three lists.
    void FreeEntries();
    // Drops the entries of the two sublists that the attribute filter refuses.
    void FilterList();
    // Builds the combined list from the sorted sublists, reversed when directories do not come first.
    void SortDirInfoList();
    void SortSubList(DirInfoPtrList_t& rkList);
    // The directory's own path joined with a name inside it.
    uB_String MakeEntryPath(const uB_String& kName) const;

    uB_String m_kDirPath;
    StringList_t m_kNameFilters;
    uB_UInt m_uiFilter;
    SortFlag_t m_eSortFlag;
    uB_Bool m_bSortCaseInsensitive;
    uB_Bool m_bSortDirsFirst;
    DirInfoPtrList_t m_kDirInfoList;     // owns the entries
    DirInfoPtrList_t m_kDirectoriesList;  // the same entries, split; owns nothing
    DirInfoPtrList_t m_kFilesList;
    uB_Bool m_bListNeedRecreation;
    uB_Bool m_bListSpecialFile;
    uB_String m_kCurrentWorkingDir;

private:
    uB_Bool PassesFilter(const CGUIDirInfo& rkInfo, uB_UInt uiBits) const;
};

#endif
