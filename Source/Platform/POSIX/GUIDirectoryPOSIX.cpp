// CGUIDirectoryPOSIX: reading a directory with glob and changing its entries with POSIX calls.
#include "GUIDirectoryPOSIX.h"

#include "GUIComponentManager.h"
#include "GUIDirInfoPOSIX.h"
#include "GUIFileSysWrap.h"
#include "GUINativePathPOSIX.h"
#include "GUITrace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The file system wrapper held by the component manager; here it supplies the root path and the
// separator.
CGUIFileSysWrap& FileSys() { return CGUIComponentManager::GetInstance().GetFileSystem(); }

// glob's results, freed on every way out.
class CGlobResult
{
public:
    // Starts zeroed and unused, so Count() is 0 and Free() skips globfree before any glob call.
    CGlobResult() : m_bUsed(false) { std::memset(&m_kGlob, 0, sizeof(m_kGlob)); }
    ~CGlobResult() { Free(); }
    // Marks the struct as handed to glob, so Free or the destructor will globfree it.
    glob_t* Get()
    {
        m_bUsed = true;
        return &m_kGlob;
    }
    // Releases any results and zeroes the struct, leaving it as it was after construction; it can
    // be called any number of times.
    void Free()
    {
        if (m_bUsed)
            globfree(&m_kGlob);
        std::memset(&m_kGlob, 0, sizeof(m_kGlob));
        m_bUsed = false;
    }
    size_t Count() const { return m_kGlob.gl_pathc; }
    const char* At(size_t t) const { return m_kGlob.gl_pathv[t]; }

private:
    // Declared but not defined, so a copy cannot free gl_pathv a second time.
    CGlobResult(const CGlobResult&);
    CGlobResult& operator=(const CGlobResult&);
    glob_t m_kGlob;
    bool m_bUsed;
};

// The directory part of a pattern, with the characters that glob would read as wildcards escaped.
uB_TArray<char>* EscapeForGlob(const char* pcText, size_t tLength)
{
    // The caller owns the returned array and must delete it. 2n+1 characters cover the worst case:
    // every character escaped, plus the terminator. Example: "a*b" becomes "a\*b" followed by 0.
    uB_TArray<char>* pkEscaped = new uB_TArray<char>();
    pkEscaped->SetQuantity(static_cast<uB_UInt>(2 * tLength + 1), false);
    size_t tOut = 0;
    for (size_t t = 0; t < tLength; ++t)
    {
        const char c = pcText[t];
        if (c == '\\' || c == '*' || c == '?' || c == '[')
            (*pkEscaped)[static_cast<uB_UInt>(tOut++)] = '\\';
        (*pkEscaped)[static_cast<uB_UInt>(tOut++)] = c;
    }
    (*pkEscaped)[static_cast<uB_UInt>(tOut)] = 0;
    return pkEscaped;
}
}  // namespace

CGUIDirectoryPOSIX::CGUIDirectoryPOSIX(const uB_String& kPath, const uB_String& kNameFilter)
    : CGUIDirectory(kPath, kNameFilter)
{
}

CGUIDirectoryPOSIX::CGUIDirectoryPOSIX(const uB_String& kPath, const StringList_t& kNameFilters, uB_UInt uiFilter,
                                       SortFlag_t eSort, uB_Bool bSortCaseInsensitive)
    : CGUIDirectory(kPath, kNameFilters, uiFilter, eSort, bSortCaseInsensitive)
{
}

CGUIDirectoryPOSIX::CGUIDirectoryPOSIX(const CGUIDirectoryPOSIX& rkOther) : CGUIDirectory(rkOther) {}

CGUIDirectoryPOSIX& CGUIDirectoryPOSIX::operator=(const CGUIDirectoryPOSIX& rkOther)
{
    CGUIDirectory::operator=(rkOther);
    return *this;
}

CGUIDirectoryPOSIX::~CGUIDirectoryPOSIX() {}

uB_Bool CGUIDirectoryPOSIX::CheckExist() const { return access(CGUINativePathPOSIX(GetAbsPath()).c_str(), F_OK) == 0; }

uB_Bool CGUIDirectoryPOSIX::IsReadable() const { return access(CGUINativePathPOSIX(GetAbsPath()).c_str(), R_OK) == 0; }

uB_Bool CGUIDirectoryPOSIX::IsRoot() const { return IsAbsPath() && m_kDirPath.GetLength() == 1; }

// Rebuilds the lists only when they are flagged stale. A missing or unreadable directory leaves
// the previous lists and the flag as they are.
void CGUIDirectoryPOSIX::ListFiles()
{
    if (!m_bListNeedRecreation)
        return;
    if (!CheckExist() || !IsReadable())
        return;
    FreeEntries();
    // glob's "*" never matches names that start with a dot, so ".*" is added to list hidden
    // entries too; the added filters stay in m_kNameFilters.
    if (m_kNameFilters.IsEmpty())
    {
        m_kNameFilters.AddAtEnd(uB_String("*"));
        m_kNameFilters.AddAtEnd(uB_String(".*"));
    }

    const uB_String kAbsPath = GetAbsPath();
    // The root already ends in the separator, so "/" stays "/" and "/home" becomes "/home/". glob
    // returns full paths that start with this base.
    const uB_String kBase = kAbsPath == FileSys().GetRootPath() ? kAbsPath : kAbsPath + FileSys().GetDirSeparator();
    const CGUINativePathPOSIX kNativeBase(kBase);
    const size_t tBaseLength = kNativeBase.Length();
    // Only the base is escaped: a directory named "a[1]" must match literally, while each filter's
    // wildcards still work.
    uB_TArray<char>* pkEscapedBase = EscapeForGlob(kNativeBase.c_str(), tBaseLength);
    const uB_String kEscapedBase(pkEscapedBase->GetArray(), 0, eUTF8);
    delete pkEscapedBase;

    // Every pattern is expanded below the absolute directory: the working directory of the
    // process stays as it is, so that relative opens on other threads are not redirected.
    CGlobResult kGlob;
    bool bExpanded = false;
    for (uB_TIterator<uB_String> it = m_kNameFilters.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it).IsEmpty())
            continue;
        const CGUINativePathPOSIX kPattern(kEscapedBase + *it);
        // Until one pattern has matched, each attempt starts from an empty result, which drops
        // anything a failed attempt left behind; after that, GLOB_APPEND adds to the collected
        // paths.
        if (!bExpanded)
            kGlob.Free();
        const int iResult = glob(kPattern.c_str(), bExpanded ? GLOB_APPEND : 0, nullptr, kGlob.Get());
        // GLOB_NOMATCH is not an error. Other failures are logged, and the loop goes on with the
        // next filter.
        if (iResult == 0)
        {
            bExpanded = true;
        }
        else if (iResult != GLOB_NOMATCH)
        {
            if (bExpanded)
                GUI_LOG_ERROR("CGUIDirectoryPOSIX::ListFiles: glob error.\n");
            else
                GUI_LOG_ERROR("CGUIDirectoryPOSIX::ListFiles: glob error (first glob).\n");
        }
    }

    // Names in glob's order; one matched by two patterns is listed once (the first time).
    const size_t tCount = bExpanded ? kGlob.Count() : 0;
    uB_TArray<size_t> atOrder;
    atOrder.SetQuantity(static_cast<uB_UInt>(tCount), false);
    for (size_t t = 0; t < tCount; ++t)
        atOrder[static_cast<uB_UInt>(t)] = t;
    // The indices are sorted by path, stably, so equal paths keep glob's order and the later copy
    // is the one marked. Example: paths a.txt, b.txt, a.txt give the order 0, 2, 1, and index 2 is
    // marked.
    std::stable_sort(atOrder.GetArray(), atOrder.GetArray() + tCount,
                     [&kGlob](size_t a, size_t b) { return std::strcmp(kGlob.At(a), kGlob.At(b)) < 0; });
    uB_TArray<bool> abDuplicate;
    abDuplicate.SetQuantity(static_cast<uB_UInt>(tCount), false);
    for (size_t t = 1; t < tCount; ++t)
    {
        if (std::strcmp(kGlob.At(atOrder[static_cast<uB_UInt>(t - 1)]), kGlob.At(atOrder[static_cast<uB_UInt>(t)])) ==
            0)
            abDuplicate[static_cast<uB_UInt>(atOrder[static_cast<uB_UInt>(t)])] = true;
    }

    for (size_t t = 0; t < tCount; ++t)
    {
        const char* pcPath = kGlob.At(t);
        // Paths not under the base are skipped; pcName then holds the entry name alone.
        if (abDuplicate[static_cast<uB_UInt>(t)] || std::strncmp(pcPath, kNativeBase.c_str(), tBaseLength) != 0)
            continue;
        const char* pcName = pcPath + tBaseLength;
        // "." and ".." come from the ".*" pattern and are dropped unless special files are wanted.
        if (!m_bListSpecialFile && (std::strcmp(pcName, ".") == 0 || std::strcmp(pcName, "..") == 0))
            continue;
        const uB_String kName(pcName, 0, eUTF8);
        if (kName.IsEmpty())
            continue;  // not UTF-8: it could not be named again
        // Each entry gets an info object for its full path. IsDir uses lstat, so a link to a
        // directory lands in the files list.
        CGUIDirInfoPOSIX* pkInfo = new CGUIDirInfoPOSIX(kBase + kName, m_kCurrentWorkingDir);
        if (pkInfo->IsDir())
            m_kDirectoriesList.AddAtEnd(pkInfo);
        else
            m_kFilesList.AddAtEnd(pkInfo);
    }

    // Filtering and sorting run on the complete lists. The flag is cleared last, so the rebuild
    // stays pending until this point is reached.
    FilterList();
    SortDirInfoList();
    m_bListNeedRecreation = false;
}

// The mode 0755 is reduced by the process umask. Success marks the list stale, so the next
// ListFiles sees the new entry.
uB_Bool CGUIDirectoryPOSIX::CreateSubDir(const uB_String& kDirName)
{
    if (mkdir(CGUINativePathPOSIX(MakeEntryPath(kDirName)).c_str(), 0755) != 0)
    {
        const int iError = errno;
        GUI_LOG_ERROR(uB_String("CGUIDirectoryPOSIX::CreateSubDir: Can not create the directory \"") + kDirName +
                      "\". " + uB_String(std::strerror(iError)) + ".\n");
        return false;
    }
    m_bListNeedRecreation = true;
    return true;
}

// unlink removes a link itself, never its target, and fails on directories.
uB_Bool CGUIDirectoryPOSIX::RemoveFile(const uB_String& kFileName)
{
    if (unlink(CGUINativePathPOSIX(MakeEntryPath(kFileName)).c_str()) != 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIDirectoryPOSIX::RemoveFile: Can not remove the file ") + kFileName + ".\n");
        return false;
    }
    m_bListNeedRecreation = true;
    return true;
}

// Both names are taken relative to this directory through MakeEntryPath; rename replaces an
// existing entry of the new name when the kinds allow it.
uB_Bool CGUIDirectoryPOSIX::RenameFile(const uB_String& kOldName, const uB_String& kNewName)
{
    if (rename(CGUINativePathPOSIX(MakeEntryPath(kOldName)).c_str(),
               CGUINativePathPOSIX(MakeEntryPath(kNewName)).c_str()) != 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIDirectoryPOSIX::RenameFile: Could not rename the file '") + kOldName + "' to '" +
                      kNewName + "'.\n");
        return false;
    }
    m_bListNeedRecreation = true;
    return true;
}

// Tries a plain rmdir first, which succeeds only on an empty directory. Only with bRecursive does
// it then empty the tree and try again.
uB_Bool CGUIDirectoryPOSIX::RemoveSubDir(const uB_String& kDirName, uB_Bool bRecursive)
{
    const CGUINativePathPOSIX kPath(MakeEntryPath(kDirName));
    if (rmdir(kPath.c_str()) == 0)
    {
        m_bListNeedRecreation = true;
        return true;
    }
    if (!bRecursive)
    {
        GUI_LOG_ERROR(uB_String("CGUIDirectoryPOSIX::RemoveSubDir: Could not remove the directory '") + kDirName +
                      "'. The directory might not be empty or the user does not have access permissions.\n");
        return false;
    }
    // O_NOFOLLOW: a link in place of the directory is refused, not entered.
    const int iDirFd = open(kPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool bContentsGone = false;
    // If the open fails, for example because the name is a link, nothing inside is touched and the
    // final rmdir is skipped.
    if (iDirFd >= 0)
    {
        bContentsGone = RemoveContentsAt(iDirFd, kDirName);
        close(iDirFd);
    }
    // Set whether or not the removal finishes, since part of the tree may already be gone.
    m_bListNeedRecreation = true;
    if (bContentsGone && rmdir(kPath.c_str()) == 0)
        return true;
    GUI_LOG_ERROR(uB_String("CGUIDirectoryPOSIX::RemoveSubDir: Could not remove the directory '") + kDirName +
                  "'. Possibly something went wrong with deleting the directory's contents.\n");
    return false;
}

// Empties the directory behind iDirFd depth first and returns true only when every entry was
// handled; the first failure stops the walk. kDirName only feeds the log messages. iDirFd stays
// open and remains the caller's to close.
uB_Bool CGUIDirectoryPOSIX::RemoveContentsAt(int iDirFd, const uB_String& kDirName)
{
    // Every step goes relative to the descriptor of the directory being emptied, so that a link
    // or a directory renamed meanwhile can never lead the removal out of the tree.
    const int iListFd = dup(iDirFd);
    // fdopendir takes over the descriptor it is given, and closedir closes it. A duplicate is
    // handed over so that iDirFd stays valid for the *at calls and for the caller.
    if (iListFd < 0)
        return false;
    DIR* pkDir = fdopendir(iListFd);
    if (pkDir == nullptr)
    {
        close(iListFd);
        return false;
    }
    bool bOk = true;
    for (;;)
    {
        // readdir returns null both at the end and on an error; errno, reset before each call,
        // tells the two apart.
        errno = 0;
        const struct dirent* pkEntry = readdir(pkDir);
        if (pkEntry == nullptr)
        {
            bOk = errno == 0;
            break;
        }
        const char* pcName = pkEntry->d_name;
        if (std::strcmp(pcName, ".") == 0 || std::strcmp(pcName, "..") == 0)
            continue;
        // Only what exists is removed; a link whose target is missing fails this test and stays,
        // so the directory that holds it is not removed either.
        if (faccessat(iDirFd, pcName, F_OK, 0) != 0)
            continue;
        const uB_String kName = kDirName + FileSys().GetDirSeparator() + uB_String(pcName, 0, eUTF8);
        struct stat kStat;
        // With AT_SYMLINK_NOFOLLOW a link to a directory is seen as a link and removed as one
        // below, so the walk never enters it.
        if (fstatat(iDirFd, pcName, &kStat, AT_SYMLINK_NOFOLLOW) != 0)
        {
            bOk = false;
            break;
        }
        if (S_ISDIR(kStat.st_mode))
        {
            // An empty subdirectory goes at once. Otherwise it is opened without following links,
            // emptied by recursion and then removed.
            if (unlinkat(iDirFd, pcName, AT_REMOVEDIR) == 0)
                continue;
            const int iChildFd = openat(iDirFd, pcName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            bool bChildGone = false;
            if (iChildFd >= 0)
            {
                bChildGone = RemoveContentsAt(iChildFd, kName);
                close(iChildFd);
            }
            if (!bChildGone || unlinkat(iDirFd, pcName, AT_REMOVEDIR) != 0)
            {
                GUI_LOG_ERROR(uB_String("CGUIDirectoryPOSIX::RemoveSubDir: Could not remove the directory '") + kName +
                              "'. Possibly something went wrong with deleting the directory's contents.\n");
                bOk = false;
                break;
            }
        }
        else if (unlinkat(iDirFd, pcName, 0) != 0)
        {
            // Links go as links: unlinkat never follows them.
            GUI_LOG_ERROR(uB_String("CGUIDirectoryPOSIX::RemoveFile: Can not remove the file ") + kName + ".\n");
            bOk = false;
            break;
        }
    }
    // Also closes the duplicated descriptor.
    closedir(pkDir);
    return bOk;
}
