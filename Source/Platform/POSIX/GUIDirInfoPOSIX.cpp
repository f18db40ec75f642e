// CGUIDirInfoPOSIX: questions about one file-system entry, answered anew from the file system each time.
#include "GUIDirInfoPOSIX.h"

#include "GUINativePathPOSIX.h"
#include "GUITrace.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <grp.h>
#include <new>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The link text is read into a buffer of this size; a text that fills it is taken as cut off.
const size_t ctLinkBufferSize = 4096;
// Buffer for one record of the user or group database.
const size_t ctDatabaseBufferSize = 16384;
}  // namespace

CGUIDirInfoPOSIX::CGUIDirInfoPOSIX() : CGUIDirInfo() {}

CGUIDirInfoPOSIX::CGUIDirInfoPOSIX(const uB_String& kFileName, const uB_String& kCurrentWorkingDirPath)
    : CGUIDirInfo(kFileName, kCurrentWorkingDirPath)
{
}

CGUIDirInfoPOSIX::CGUIDirInfoPOSIX(const CGUIDirInfoPOSIX& rkOther) : CGUIDirInfo(rkOther) {}

CGUIDirInfoPOSIX& CGUIDirInfoPOSIX::operator=(const CGUIDirInfoPOSIX& rkOther)
{
    CGUIDirInfo::operator=(rkOther);
    return *this;
}

CGUIDirInfoPOSIX::~CGUIDirInfoPOSIX() {}

// Asks access() with the given mode. access checks the real user and group IDs of the process and
// follows links, so a dangling link counts as not existing. Each call asks the file system again;
// nothing is cached.
uB_Bool CGUIDirInfoPOSIX::Access(int iMode) const
{
    return access(CGUINativePathPOSIX(GetAbsPath_File()).c_str(), iMode) == 0;
}

uB_Bool CGUIDirInfoPOSIX::CheckExist() const { return Access(F_OK); }

uB_Bool CGUIDirInfoPOSIX::IsReadable() const { return Access(R_OK); }

uB_Bool CGUIDirInfoPOSIX::IsWritable() const { return Access(W_OK); }

uB_Bool CGUIDirInfoPOSIX::IsExecutable() const { return Access(X_OK); }

// lstat describes the entry itself, so a link to a directory answers false here. A failing lstat
// is logged with its reason and answered false.
uB_Bool CGUIDirInfoPOSIX::IsDir() const
{
    const uB_String kPath = GetAbsPath_File();
    struct stat kStat;
    if (lstat(CGUINativePathPOSIX(kPath).c_str(), &kStat) != 0)
    {
        // errno is saved before the log string is built, since building it could change errno.
        const int iError = errno;
        GUI_LOG_ERROR(uB_String("CGUIDirInfoPOSIX::IsDir: lstat error for name '") + kPath + "'. " +
                      uB_String(std::strerror(iError)) + ".\n");
        return false;
    }
    return S_ISDIR(kStat.st_mode);
}

uB_Bool CGUIDirInfoPOSIX::IsFile() const
{
    const uB_String kPath = GetAbsPath_File();
    struct stat kStat;
    if (lstat(CGUINativePathPOSIX(kPath).c_str(), &kStat) != 0)
    {
        // Unlike IsDir, this log line carries no errno text.
        GUI_LOG_ERROR(uB_String("CGUIDirInfoPOSIX::IsFile: lstat error for name '") + kPath + "'\n");
        return false;
    }
    return S_ISREG(kStat.st_mode);
}

uB_Bool CGUIDirInfoPOSIX::IsSymLink() const
{
    const uB_String kPath = GetAbsPath_File();
    struct stat kStat;
    if (lstat(CGUINativePathPOSIX(kPath).c_str(), &kStat) != 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIDirInfoPOSIX:::IsSymLink: lstat error for name '") + kPath + "'\n");
        return false;
    }
    return S_ISLNK(kStat.st_mode);
}

uB_Bool CGUIDirInfoPOSIX::IsSystem() const
{
    const uB_String kPath = GetAbsPath_File();
    struct stat kStat;
    if (lstat(CGUINativePathPOSIX(kPath).c_str(), &kStat) != 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIDirInfoPOSIX::IsSystem: lstat error for name '") + kPath + "'\n");
        return false;
    }
    // Character and block devices, pipes and sockets count as system entries; regular files,
    // directories and links do not.
    return S_ISCHR(kStat.st_mode) || S_ISBLK(kStat.st_mode) || S_ISFIFO(kStat.st_mode) || S_ISSOCK(kStat.st_mode);
}

// Hidden means the name starts with a dot; an empty name is not hidden. Only the name is examined,
// not the file system.
uB_Bool CGUIDirInfoPOSIX::IsHidden() const
{
    const uB_String kName = GetFileName();
    return kName.GetLength() > 0 && kName.GetCharacterUTF32At(0) == '.';
}

// Only a path that is absolute and a single character long qualifies, which is "/".
uB_Bool CGUIDirInfoPOSIX::IsRoot() const { return IsAbsPath() && m_kFilePath.GetLength() == 1; }

// The ID of the entry itself, links included, or ID_UNKNOWN when lstat fails; GetOwnerName relies
// on that value.
uB_UInt CGUIDirInfoPOSIX::GetOwnerID() const
{
    const uB_String kPath = GetAbsPath_File();
    struct stat kStat;
    if (lstat(CGUINativePathPOSIX(kPath).c_str(), &kStat) != 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIDirInfoPOSIX::GetOwnerID: lstat error for name '") + kPath + "'\n");
        return ID_UNKNOWN;
    }
    return static_cast<uB_UInt>(kStat.st_uid);
}

uB_UInt CGUIDirInfoPOSIX::GetGroupID() const
{
    const uB_String kPath = GetAbsPath_File();
    struct stat kStat;
    if (lstat(CGUINativePathPOSIX(kPath).c_str(), &kStat) != 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIDirInfoPOSIX::GetGroupID: lstat error for name '") + kPath + "'\n");
        return ID_UNKNOWN;
    }
    return static_cast<uB_UInt>(kStat.st_gid);
}

uB_String CGUIDirInfoPOSIX::GetOwnerName() const
{
    // An unknown ID gives an empty name without asking the user database.
    const uB_UInt uiID = GetOwnerID();
    if (uiID == ID_UNKNOWN)
        return uB_String();
    // The reentrant form: listings may be read while another thread asks the database.
    char* pcBuffer = new (std::nothrow) char[ctDatabaseBufferSize];
    struct passwd kRecord;
    struct passwd* pkFound = nullptr;
    uB_String kName;
    // Succeeds only when getpwuid_r returns 0 and finds a record. A UID with no entry, a record
    // larger than the buffer and a failed allocation all end in the logged error and an empty
    // name.
    if (pcBuffer != nullptr && getpwuid_r(static_cast<uid_t>(uiID), &kRecord, pcBuffer, ctDatabaseBufferSize,
                                          &pkFound) == 0 &&
        pkFound != nullptr && pkFound->pw_name != nullptr)
        kName = uB_String(pkFound->pw_name);
    else
        GUI_LOG_ERROR("CGUIDirInfoPOSIX::GetOwnerName: getpwuid error.\n");
    // delete[] of a null pointer does nothing, so the failed-allocation path needs no extra
    // branch.
    delete[] pcBuffer;
    return kName;
}

// Same steps as GetOwnerName, using the group database and getgrgid_r.
uB_String CGUIDirInfoPOSIX::GetGroupName() const
{
    const uB_UInt uiID = GetGroupID();
    if (uiID == ID_UNKNOWN)
        return uB_String();
    char* pcBuffer = new (std::nothrow) char[ctDatabaseBufferSize];
    struct group kRecord;
    struct group* pkFound = nullptr;
    uB_String kName;
    if (pcBuffer != nullptr && getgrgid_r(static_cast<gid_t>(uiID), &kRecord, pcBuffer, ctDatabaseBufferSize,
                                          &pkFound) == 0 &&
        pkFound != nullptr && pkFound->gr_name != nullptr)
        kName = uB_String(pkFound->gr_name);
    else
        GUI_LOG_ERROR("CGUIDirInfoPOSIX::GetGroupName: getgrgid error.\n");
    delete[] pcBuffer;
    return kName;
}

// For a link this is the length of its text, since lstat does not follow it. A failure returns 0,
// the same value as an empty file.
int64_t CGUIDirInfoPOSIX::GetSize() const
{
    const uB_String kPath = GetAbsPath_File();
    struct stat kStat;
    if (lstat(CGUINativePathPOSIX(kPath).c_str(), &kStat) != 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIDirInfoPOSIX::GetSize: lstat error for name '") + kPath + "'\n");
        return 0;
    }
    return static_cast<int64_t>(kStat.st_size);
}

// Returns the link's text as stored, without resolving it, or an empty string when the entry is
// not a link or any step fails.
uB_String CGUIDirInfoPOSIX::ReadLink() const
{
    if (!IsSymLink())
        return uB_String();
    char* pcBuffer = new (std::nothrow) char[ctLinkBufferSize];
    if (pcBuffer == nullptr)
    {
        GUI_LOG_ERROR("CGUIDirInfoPOSIX::ReadLink: malloc error, not enough memory?.\n");
        return uB_String();
    }
    const ssize_t tLength = readlink(CGUINativePathPOSIX(GetAbsPath_File()).c_str(), pcBuffer, ctLinkBufferSize);
    uB_String kTarget;
    if (tLength < 0)
    {
        GUI_LOG_ERROR("CGUIDirInfoPOSIX::ReadLink: readlink error.\n");
    }
    else if (static_cast<size_t>(tLength) >= ctLinkBufferSize)
    {
        // readlink fills the buffer without a terminator and says nothing about what was cut off.
        GUI_LOG_ERROR("CGUIDirInfoPOSIX::ReadLink: The link text does not fit into the buffer.\n");
    }
    else
    {
        // tLength is below the buffer size here, so the terminator fits: a 10-byte text puts it at
        // index 10.
        pcBuffer[tLength] = 0;
        kTarget = uB_String(pcBuffer);
    }
    delete[] pcBuffer;
    return kTarget;
}

CGUIDirInfo::GUIFileTime_t CGUIDirInfoPOSIX::GetTimeCreated() const { return GetTime(CreatedTime); }

CGUIDirInfo::GUIFileTime_t CGUIDirInfoPOSIX::GetTimeLatestModified() const { return GetTime(ModifiedTime); }

CGUIDirInfo::GUIFileTime_t CGUIDirInfoPOSIX::GetTimeLatestRead() const { return GetTime(ReadTime); }

// Reports the times of the entry itself, through lstat. On failure every broken-down field is -1
// and the raw stamp gets the value set below, so callers can tell a failed lookup from a real
// time.
CGUIDirInfo::GUIFileTime_t CGUIDirInfoPOSIX::GetTime(FileTime_t eTime) const
{
    GUIFileTime_t kTime;
    const uB_String kPath = GetAbsPath_File();
    struct stat kStat;
    if (lstat(CGUINativePathPOSIX(kPath).c_str(), &kStat) != 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIDirInfoPOSIX::GetTime: lstat error for name '") + kPath + "'\n");
        kTime.rawTimeStamp.Set(0, 0xFFFFFFFFu);
        kTime.iYear = kTime.iMonth = kTime.iDay = kTime.iHour = kTime.iMin = kTime.iSec = kTime.iDayOfWeek = -1;
        return kTime;
    }
    time_t tSeconds = 0;
    switch (eTime)
    {
    case CreatedTime:
        // st_ctime is the time of the last status change of the inode; POSIX keeps no creation
        // time.
        tSeconds = kStat.st_ctime;
        break;
    case ModifiedTime:
        tSeconds = kStat.st_mtime;
        break;
    case ReadTime:
        tSeconds = kStat.st_atime;
        break;
    }
    struct tm kBroken;
    // Zeroed first so that the fields stay defined should gmtime_r fail.
    std::memset(&kBroken, 0, sizeof(kBroken));
    // gmtime_r converts to UTC and, unlike gmtime, writes into the caller's struct.
    gmtime_r(&tSeconds, &kBroken);
    // tm counts years from 1900 and months from 0, so tm_mon 0 becomes month 1.
    kTime.iYear = kBroken.tm_year + 1900;
    kTime.iMonth = kBroken.tm_mon + 1;
    kTime.iDay = kBroken.tm_mday;
    kTime.iHour = kBroken.tm_hour;
    kTime.iMin = kBroken.tm_min;
    kTime.iSec = kBroken.tm_sec;
    kTime.iDayOfWeek = kBroken.tm_wday;
    // The seconds are narrowed to uB_UInt for the raw stamp.
    kTime.rawTimeStamp.Set(0, static_cast<uB_UInt>(tSeconds));
    return kTime;
}
