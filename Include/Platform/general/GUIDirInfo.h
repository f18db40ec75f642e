// CGUIDirInfo: one entry of the file system described by its path; the questions are answered by a platform class.
#ifndef GUIDIRINFO_H
#define GUIDIRINFO_H

#include "uB_String.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

#include <cstdint>

class CGUIDirInfo;

// Lists of entries; whoever fills one says whether it owns the entries.
typedef uB_TListDoubleLinked<CGUIDirInfo*> DirInfoPtrList_t;

class CGUIDirInfo
{
public:
    // Owner or group of an entry that cannot be examined.
    static constexpr uB_UInt ID_UNKNOWN = 0xFFFFFFFFu;

    // A time in seconds since 1970-01-01 00:00 UTC (high word 0) and broken down in UTC.
    struct GUIFileTime_t
    {
        uB_Time64 rawTimeStamp;
        uB_Int iYear;       // the full year
        uB_Int iMonth;      // 1 to 12
        uB_Int iDay;        // 1 to 31
        uB_Int iHour;       // 0 to 23
        uB_Int iMin;        // 0 to 59
        uB_Int iSec;        // 0 to 60
        uB_Int iDayOfWeek;  // 0 to 6, 0 is Sunday
    };

    // Empty path; relative paths count from the file-system wrapper's current path.
    CGUIDirInfo();
    // Both paths in platform form; an empty base means the wrapper's current path.
    CGUIDirInfo(const uB_String& kFileName, const uB_String& kCurrentWorkingDirPath);
    CGUIDirInfo(const CGUIDirInfo& rkOther);
    CGUIDirInfo& operator=(const CGUIDirInfo& rkOther);
    virtual ~CGUIDirInfo();

    virtual uB_Bool IsAbsPath() const;
    virtual GUIFileTime_t GetTimeCreated() const = 0;
    virtual GUIFileTime_t GetTimeLatestModified() const = 0;
    virtual GUIFileTime_t GetTimeLatestRead() const = 0;
    virtual uB_Bool CheckExist() const = 0;
    virtual uB_String GetGroupName() const = 0;
    virtual uB_UInt GetGroupID() const = 0;
    virtual uB_String GetOwnerName() const = 0;
    virtual uB_UInt GetOwnerID() const = 0;
    virtual uB_Bool IsDir() const = 0;
    virtual uB_Bool IsFile() const = 0;
    virtual uB_Bool IsSymLink() const = 0;
    virtual uB_Bool IsHidden() const = 0;
    virtual uB_Bool IsSystem() const = 0;
    virtual uB_Bool IsExecutable() const = 0;
    virtual uB_Bool IsReadable() const = 0;
    virtual uB_Bool IsWritable() const = 0;
    virtual uB_String ReadLink() const = 0;
    virtual int64_t GetSize() const = 0;
    virtual uB_Bool IsRoot() const = 0;

    // The path as stored.
    const uB_String& GetPath_File() const { return m_kFilePath; }
    // The path made absolute with the base, normalised when possible.
    uB_String GetAbsPath_File() const;
    // The directory part of the stored path, and the same made absolute.
    uB_String GetPath() const;
    uB_String GetAbsPath() const;
    uB_String GetFileName() const;
    uB_String GetFileBaseName() const;
    uB_String GetFileSuffix() const;
    // A relative path becomes base + separator + path (not normalised).
    void MakePathAbs();
    // Stores the path as given, without conversion.
    void ChangeFilePath(const uB_String& kNewFilePath) { m_kFilePath = kNewFilePath; }
    const uB_String& GetCurrentWorkingDirPath() const { return m_kCurrentWorkingDirPath; }

protected:
    enum FileTime_t
    {
        CreatedTime = 0,
        ModifiedTime = 1,
        ReadTime = 2
    };

    virtual GUIFileTime_t GetTime(FileTime_t eTime) const = 0;

    // base + separator + path for a relative path, the path itself for an absolute one.
    uB_String JoinWithBase(const uB_String& kPath) const;

    uB_String m_kFilePath;
    uB_String m_kCurrentWorkingDirPath;
};

#endif
