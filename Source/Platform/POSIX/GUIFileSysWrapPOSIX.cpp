// CGUIFileSysWrapPOSIX: paths, existence tests, copying and the working directory through POSIX calls.
#include "GUIFileSysWrapPOSIX.h"

#include "GUIDirInfoPOSIX.h"
#include "GUIDirectoryPOSIX.h"
#include "GUINativePathPOSIX.h"
#include "GUITrace.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace
{
// GetRootPath returns this by reference, so it must live as long as the program.
const uB_String ckRootPathPOSIX("/");

// The size of the buffers for the working directory and the executable's link.
const size_t ctPathBufferSize = 4096;
// Working directories longer than this are not followed further.
const size_t ctMaxPathBufferSize = 1024 * 1024;
// Copying goes in blocks of this size.
const size_t ctCopyBlockSize = 4096;

// Closes a descriptor on every way out.
class CFdGuard
{
public:
    // Owns one descriptor; -1 means none.
    explicit CFdGuard(int iFd = -1) : m_iFd(iFd) {}
    ~CFdGuard() { Close(); }
    int Get() const { return m_iFd; }
    // Closes the descriptor it held before taking the new one.
    void Reset(int iFd)
    {
        Close();
        m_iFd = iFd;
    }
    // Returns close's result so that a caller can see errors reported only at close, as CpFile
    // does for the destination. The guard is empty afterwards, so the destructor does not close
    // again.
    int Close()
    {
        int iResult = 0;
        if (m_iFd >= 0)
            iResult = close(m_iFd);
        m_iFd = -1;
        return iResult;
    }

private:
    // Declared only, so a copy cannot close the descriptor twice.
    CFdGuard(const CFdGuard&);
    CFdGuard& operator=(const CFdGuard&);
    int m_iFd;
};

// Repeats a read interrupted by a signal. Any other result, including 0 at end of file, goes back
// to the caller.
ssize_t ReadRetrying(int iFd, void* pvData, size_t tBytes)
{
    ssize_t tRead;
    do
        tRead = read(iFd, pvData, tBytes);
    while (tRead < 0 && errno == EINTR);
    return tRead;
}

// Writes everything unless an error stops it; returns the bytes written.
size_t WriteAll(int iFd, const char* pcData, size_t tBytes)
{
    size_t tDone = 0;
    // After a short write, another write sends the rest. EINTR is retried; a write of 0 or an
    // error stops the loop. Callers compare the result with tBytes.
    while (tDone < tBytes)
    {
        const ssize_t tWritten = write(iFd, pcData + tDone, tBytes - tDone);
        if (tWritten < 0 && errno == EINTR)
            continue;
        if (tWritten <= 0)
            break;
        tDone += static_cast<size_t>(tWritten);
    }
    return tDone;
}
}  // namespace

// m_kCurrentPath is filled from the process's working directory at construction.
CGUIFileSysWrapPOSIX::CGUIFileSysWrapPOSIX() : CGUIFileSysWrap() { GetCurrentWorkingDir(); }

CGUIFileSysWrapPOSIX::~CGUIFileSysWrapPOSIX() {}

// Grows the buffer by 100 bytes while getcwd reports ERANGE (4096, 4196, 4296 and so on) and gives
// up before the size would exceed 1 MiB. On any failure m_kCurrentPath keeps its previous value.
void CGUIFileSysWrapPOSIX::GetCurrentWorkingDir()
{
    size_t tSize = ctPathBufferSize;
    char* pcBuffer = new (std::nothrow) char[tSize];
    if (pcBuffer == nullptr)
    {
        GUI_LOG_ERROR("CGUIFileSysWrapPOSIX::GetCurrentWorkingDir: malloc error, no enough memory?\n");
        return;
    }
    while (getcwd(pcBuffer, tSize) == nullptr)
    {
        // Only a buffer that is too small is cured by a larger one; a removed working directory
        // or missing permissions are not.
        if (errno != ERANGE || tSize + 100 > ctMaxPathBufferSize)
        {
            GUI_LOG_ERROR("CGUIFileSysWrapPOSIX::GetCurrentWorkingDir: getcwd failed.\n");
            delete[] pcBuffer;
            return;
        }
        char* pcLarger = new (std::nothrow) char[tSize + 100];
        // The old buffer is freed even when the new allocation failed, so the null check below
        // leaves nothing to release.
        delete[] pcBuffer;
        pcBuffer = pcLarger;
        if (pcBuffer == nullptr)
        {
            GUI_LOG_ERROR("CGUIFileSysWrapPOSIX::GetCurrentWorkingDir: realloc error, no enough memory?\n");
            return;
        }
        tSize += 100;
    }
    m_kCurrentPath = uB_String(pcBuffer, 0, eUTF8);
    delete[] pcBuffer;
}

// Reads the /proc/self/exe link of Linux and returns its directory with the trailing separator:
// "/opt/tool/bin/run" gives "/opt/tool/bin/". Throws a std::string when the link cannot be read in
// full.
uB_String CGUIFileSysWrapPOSIX::GetExecutablePath()
{
    char acLink[ctPathBufferSize];
    const ssize_t tLength = readlink("/proc/self/exe", acLink, sizeof(acLink));
    // readlink does not terminate the text, and a full buffer may hold only part of it.
    if (tLength <= 0 || static_cast<size_t>(tLength) >= sizeof(acLink))
        throw std::string("readlink() failed");
    acLink[tLength] = 0;
    uB_String kPath(acLink, 0, eUTF8);
    // Searches backwards from the last character for the final separator.
    const uB_UInt uiLastSep = kPath.Find(GetDirSeparator(), kPath.GetLength() - 1, true);
    if (uiLastSep == uB_String::npos)
        return kPath;
    return kPath.SubString(0, uiLastSep + 1);
}

// Filled once with a single entry for "/", the only root on POSIX; later calls return the same
// list.
const DirInfoPtrList_t& CGUIFileSysWrapPOSIX::GetDrives()
{
    if (m_kDrivesList.IsEmpty())
        m_kDrivesList.AddAtEnd(new CGUIDirInfoPOSIX(GetDirSeparator(), m_kCurrentPath));
    return m_kDrivesList;
}

uB_String CGUIFileSysWrapPOSIX::GetHomePath()
{
    // An unset or empty HOME falls back to the root path.
    const char* pcHome = std::getenv("HOME");
    if (pcHome == nullptr || pcHome[0] == 0)
        return GetRootPath();
    return uB_String(pcHome, 0, eUTF8);
}

const uB_String& CGUIFileSysWrapPOSIX::GetRootPath() const { return ckRootPathPOSIX; }

const uB_String& CGUIFileSysWrapPOSIX::GetDirSeparator() const { return ms_DirSepPOSIX; }

// Changes the working directory of the whole process, so relative paths on every thread follow it.
// Relative paths are refused, and m_kCurrentPath is updated only after chdir has succeeded; it
// then holds the converted form.
uB_Bool CGUIFileSysWrapPOSIX::SetCurrentPath(const uB_String& kPath)
{
    const uB_String kPlatform = MakePlatformPath(kPath);
    if (!IsStrAbsolute(kPlatform))
    {
        GUI_LOG_ERROR(uB_String("CGUIFileSysWrapPOSIX::SetCurrentPath: Unexpected non-absolute path '") + kPath +
                      "'.\n");
        return false;
    }
    if (chdir(CGUINativePathPOSIX(kPlatform).c_str()) != 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIFileSysWrapPOSIX::SetCurrentPath: Could not set the current working directory "
                                "to the path '") +
                      kPath + "'.\n");
        return false;
    }
    m_kCurrentPath = kPlatform;
    return true;
}

// Returns a newly allocated directory object; CGUIDirectoryPOSIX reads the entries only when
// asked.
CGUIDirectory* CGUIFileSysWrapPOSIX::DirAlloc(const uB_String& kPath, const uB_String& kNameFilter)
{
    return new CGUIDirectoryPOSIX(kPath, kNameFilter);
}

CGUIDirectory* CGUIFileSysWrapPOSIX::DirAlloc(const uB_String& kPath, const StringList_t& kNameFilters,
                                              uB_UInt uiFilter, CGUIDirectory::SortFlag_t eSort,
                                              uB_Bool bCaseInsensitive)
{
    return new CGUIDirectoryPOSIX(kPath, kNameFilters, uiFilter, eSort, bCaseInsensitive);
}

// Converts the path to "/" separators. An empty path stays empty, a lone "/" or backslash becomes
// "/", and one trailing "/" is dropped, so "/usr/" gives "/usr". A path without a backslash is
// returned after that step.
uB_String CGUIFileSysWrapPOSIX::MakePlatformPath(const uB_String& kOrgPath) const
{
    if (kOrgPath.IsEmpty())
        return uB_String();
    if (kOrgPath == ms_DirSepPOSIX || kOrgPath == ms_DirSepWin)
        return ms_DirSepPOSIX;
    uB_String kPath(kOrgPath);
    const uB_UInt uiLength = kPath.GetLength();
    // One trailing separator goes.
    if (kPath.GetCharacterUTF32At(uiLength - 1) == '/')
        kPath = kPath.SubString(0, uiLength - 1);
    if (kOrgPath.Find(ms_DirSepWin) == uB_String::npos)
        return kPath;
    // Every backslash becomes "/"; a trailing one disappears.
    uB_String kResult;
    uB_String kRest(kPath);
    for (;;)
    {
        uB_String kLeft;
        uB_String kRight;
        // Each round appends the left part and, while a right part remains, a "/", then goes on
        // with the right part.
        SeparateString(kRest, kLeft, kRight, ms_DirSepWin, true);
        kResult += kLeft;
        if (kRight.IsEmpty())
            break;
        kResult += ms_DirSepPOSIX;
        kRest = kRight;
    }
    return kResult;
}

// Only a leading "/" makes a path absolute; backslash paths must go through MakePlatformPath
// first.
uB_Bool CGUIFileSysWrapPOSIX::IsStrAbsolute(const uB_String& kStr) const
{
    return kStr.GetLength() > 0 && kStr.GetCharacterUTF32At(0) == '/';
}

// Only the root counts as a drive, whether it is written as "/" or as a backslash.
uB_Bool CGUIFileSysWrapPOSIX::IsDrive(const uB_String& kDirStr) const
{
    return MakePlatformPath(kDirStr) == GetDirSeparator();
}

// stat follows links. Devices, pipes and sockets exist but answer false.
uB_Bool CGUIFileSysWrapPOSIX::CheckIfFileOrDirectoryExists(const uB_String& kPath)
{
    struct stat kStat;
    if (stat(CGUINativePathPOSIX(MakePlatformPath(kPath)).c_str(), &kStat) != 0)
        return false;
    return S_ISREG(kStat.st_mode) || S_ISDIR(kStat.st_mode);
}

uB_Bool CGUIFileSysWrapPOSIX::CheckIfFileExists(const uB_String& kPath)
{
    // stat follows a link, so a link to a regular file counts.
    struct stat kStat;
    if (stat(CGUINativePathPOSIX(MakePlatformPath(kPath)).c_str(), &kStat) != 0)
        return false;
    return S_ISREG(kStat.st_mode);
}

uB_Bool CGUIFileSysWrapPOSIX::CheckIfDirectoryExists(const uB_String& kPath)
{
    // lstat: a link to a directory is not a directory.
    struct stat kStat;
    if (lstat(CGUINativePathPOSIX(MakePlatformPath(kPath)).c_str(), &kStat) != 0)
        return false;
    return S_ISDIR(kStat.st_mode);
}

// Gives the modification time, following links, or -1 on failure. The path goes to stat as given,
// without MakePlatformPath.
time_t CGUIFileSysWrapPOSIX::GetFileDateTime(const uB_String& kPath)
{
    struct stat kStat;
    if (stat(CGUINativePathPOSIX(kPath).c_str(), &kStat) != 0)
        return static_cast<time_t>(-1);
    return kStat.st_mtime;
}

// Returns -1 on failure and, like GetFileDateTime, follows links.
long CGUIFileSysWrapPOSIX::GetFileSize(const uB_String& kPath)
{
    struct stat kStat;
    if (stat(CGUINativePathPOSIX(kPath).c_str(), &kStat) != 0)
        return -1;
    return static_cast<long>(kStat.st_size);
}

// The test follows links, but unlink removes the link itself: for a link to a regular file, the
// link goes and its target stays.
uB_Bool CGUIFileSysWrapPOSIX::RemoveFile(const uB_String& kPath)
{
    if (!CheckIfFileExists(kPath))
        return false;
    return unlink(CGUINativePathPOSIX(kPath).c_str()) == 0;
}

// Copies one file's bytes, then its permission bits and its access and modification times.
// Relative paths are taken below m_kCurrentPath, and when the destination is an existing directory
// the copy gets the source's name inside it. Also returns true when the copy is skipped as
// identical.
uB_Bool CGUIFileSysWrapPOSIX::CpFile(uB_String kSource, uB_String kDest, uB_Bool bOverwrite,
                                     uB_Bool bCopyEvenIfIdentical)
{
    if (kSource.IsEmpty() || kDest.IsEmpty())
    {
        GUI_LOG_ERROR("CGUIFileSysWrapPOSIX::CpFile: The source or the destination path is empty.\n");
        return false;
    }
    if (!IsStrAbsolute(kSource))
        kSource = m_kCurrentPath + GetDirSeparator() + kSource;
    if (!IsStrAbsolute(kDest))
        kDest = m_kCurrentPath + GetDirSeparator() + kDest;

    uB_String kDestFile(kDest);
    // Existence first: the kind test of a missing entry would log an lstat error.
    const CGUIDirInfoPOSIX kDestInfo(kDest, uB_String());
    // Example: copying "/a/x.txt" to the existing directory "/b" writes "/b/x.txt".
    if (kDestInfo.CheckExist() && kDestInfo.IsDir())
        kDestFile = kDest + GetDirSeparator() + GetFileName(kSource);

    // Catches the same spelling. Other spellings of one file are caught below by comparing device
    // and inode.
    if (kSource == kDestFile)
    {
        GUI_LOG_ERROR(uB_String("CGUIFileSysWrapPOSIX::CpFile: The source file ") + kSource +
                      " and the destination file are the same.\n");
        return false;
    }

    const CGUINativePathPOSIX kNativeSource(kSource);
    const CGUINativePathPOSIX kNativeDest(kDestFile);
    CFdGuard kSourceFd(open(kNativeSource.c_str(), O_RDONLY | O_CLOEXEC));
    if (kSourceFd.Get() < 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIFileSysWrapPOSIX::CpFile: The source file ") + kSource + " can not be opened.\n");
        return false;
    }

    struct stat kDestStat;
    const bool bDestExists = stat(kNativeDest.c_str(), &kDestStat) == 0;
    if (bDestExists)
    {
        // Another spelling of the same file (a link, "/./"): truncating the destination would
        // destroy the source.
        struct stat kSourceStat;
        if (fstat(kSourceFd.Get(), &kSourceStat) == 0 && kSourceStat.st_dev == kDestStat.st_dev &&
            kSourceStat.st_ino == kDestStat.st_ino)
        {
            GUI_LOG_ERROR(uB_String("CGUIFileSysWrapPOSIX::CpFile: The source file ") + kSource +
                          " and the destination file are the same.\n");
            return false;
        }
        // A refusal to overwrite is logged as debug output, not as an error.
        if (!bOverwrite)
        {
            CGUIComponentManager::GetInstance().GetTrace().Log(
                uB_String("DEBUG: "),
                uB_String("CGUIFileSysWrapPOSIX::CpFile: The destination file ") + kDest +
                    " does exist and can not be overwritten.\n",
                uB_String(), uB_String());
            return false;
        }
    }

    // Files with the same modification time and size count as identical, and the call returns true
    // without writing. This holds after an earlier CpFile because the copy's times are set from
    // the source at the end. Any failed query forces the copy.
    if (!bCopyEvenIfIdentical)
    {
        const time_t tSourceTime = GetFileDateTime(kSource);
        const time_t tDestTime = GetFileDateTime(kDestFile);
        const long lSourceSize = GetFileSize(kSource);
        const long lDestSize = GetFileSize(kDestFile);
        if (tSourceTime != static_cast<time_t>(-1) && tDestTime != static_cast<time_t>(-1) && lSourceSize != -1 &&
            lDestSize != -1 && tSourceTime == tDestTime && lSourceSize == lDestSize)
            return true;
    }

    // O_TRUNC empties an existing destination before writing; a new file gets 0644 reduced by the
    // umask. A failure from here on leaves whatever has been written so far.
    CFdGuard kDestFd(open(kNativeDest.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (kDestFd.Get() < 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIFileSysWrapPOSIX::CpFile: The destination file ") + kDest +
                      " can not be opened for writing.\n");
        return false;
    }

    char acBlock[ctCopyBlockSize];
    for (;;)
    {
        const ssize_t tRead = ReadRetrying(kSourceFd.Get(), acBlock, sizeof(acBlock));
        if (tRead < 0)
        {
            GUI_LOG_ERROR(uB_String("CGUIFileSysWrapPOSIX::CpFile: Error while reading data from source file ") +
                          kSource + ".\n");
            return false;
        }
        // A read of 0 is end of file.
        if (tRead == 0)
            break;
        if (WriteAll(kDestFd.Get(), acBlock, static_cast<size_t>(tRead)) != static_cast<size_t>(tRead))
        {
            GUI_LOG_ERROR(uB_String("CGUIFileSysWrapPOSIX::CpFile: Error while writing data to destination file ") +
                          kDest + ".\n");
            return false;
        }
    }
    // The destination is closed before chmod and utime, and its close is checked, since write
    // errors can first be reported there.
    kSourceFd.Close();
    if (kDestFd.Close() != 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIFileSysWrapPOSIX::CpFile: Error while writing data to destination file ") + kDest +
                      ".\n");
        return false;
    }

    struct stat kSourceStat;
    // The source path is stat'ed again after the copy, following links.
    if (stat(kNativeSource.c_str(), &kSourceStat) != 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIFileSysWrapPOSIX::CpFile: stat error for ") + kSource + ".\n");
        return false;
    }
    // 07777 keeps the permission, set-ID and sticky bits and leaves out the file type.
    if (chmod(kNativeDest.c_str(), kSourceStat.st_mode & 07777) != 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIFileSysWrapPOSIX::CpFile: chmod error for ") + kDest + ".\n");
        return false;
    }
    struct utimbuf kTimes;
    kTimes.actime = kSourceStat.st_atime;
    kTimes.modtime = kSourceStat.st_mtime;
    // Set last, since any later write would change the modification time that the identical check
    // compares.
    if (utime(kNativeDest.c_str(), &kTimes) != 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIFileSysWrapPOSIX::CpFile: utime error for ") + kDest + ".\n");
        return false;
    }
    return true;
}
