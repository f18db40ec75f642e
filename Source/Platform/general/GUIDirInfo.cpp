// CGUIDirInfo: the platform-independent path handling of one file-system entry.
#include "GUIDirInfo.h"

#include "GUIComponentManager.h"
#include "GUIFileSysWrap.h"

namespace
{
// Resolves and splits the path of one file-system entry, holding the entry path and the working
// directory that a relative path is taken against. Each path step asks the file-system wrapper,
// fetched from the component manager on every call, so separators, roots and name splitting follow
// that wrapper. Relative paths are joined to the stored working directory and normalized, and only
// MakePathAbs changes the stored path.
CGUIFileSysWrap& FileSys() { return CGUIComponentManager::GetInstance().GetFileSystem(); }
}  // namespace

// The working directory is captured once, here, and not at each use.
CGUIDirInfo::CGUIDirInfo() : m_kFilePath(), m_kCurrentWorkingDirPath(FileSys().GetCurrentPath()) {}

CGUIDirInfo::CGUIDirInfo(const uB_String& kFileName, const uB_String& kCurrentWorkingDirPath)
    : m_kFilePath(FileSys().MakePlatformPath(kFileName)),
      m_kCurrentWorkingDirPath(FileSys().MakePlatformPath(kCurrentWorkingDirPath))
{
    // An empty working directory is replaced by the current path, so a join never starts with a
    // bare separator.
    if (m_kCurrentWorkingDirPath.IsEmpty())
        m_kCurrentWorkingDirPath = FileSys().GetCurrentPath();
}

CGUIDirInfo::CGUIDirInfo(const CGUIDirInfo& rkOther)
    : m_kFilePath(rkOther.m_kFilePath), m_kCurrentWorkingDirPath(rkOther.m_kCurrentWorkingDirPath)
{
}

CGUIDirInfo& CGUIDirInfo::operator=(const CGUIDirInfo& rkOther)
{
    m_kFilePath = rkOther.m_kFilePath;
    m_kCurrentWorkingDirPath = rkOther.m_kCurrentWorkingDirPath;
    return *this;
}

CGUIDirInfo::~CGUIDirInfo() {}

uB_Bool CGUIDirInfo::IsAbsPath() const { return FileSys().IsStrAbsolute(m_kFilePath); }

uB_String CGUIDirInfo::JoinWithBase(const uB_String& kPath) const
{
    CGUIFileSysWrap& rkFS = FileSys();
    // Example with "/": working directory "/home/u" and "a/../b" join to "/home/u/a/../b", which
    // normalizes to "/home/u/b".
    uB_String kJoined = rkFS.IsStrAbsolute(kPath) ? kPath : m_kCurrentWorkingDirPath + rkFS.GetDirSeparator() + kPath;
    uB_String kNormalized;
    if (rkFS.MakeNormalizedPlatformPath(kJoined, kNormalized))
        return kNormalized;
    return kJoined;
}

uB_String CGUIDirInfo::GetAbsPath_File() const { return JoinWithBase(m_kFilePath); }

uB_String CGUIDirInfo::GetPath() const { return FileSys().GetPath(m_kFilePath); }

uB_String CGUIDirInfo::GetAbsPath() const { return JoinWithBase(GetPath()); }

uB_String CGUIDirInfo::GetFileName() const { return FileSys().GetFileName(m_kFilePath); }

uB_String CGUIDirInfo::GetFileBaseName() const { return FileSys().GetFileBaseName(m_kFilePath); }

uB_String CGUIDirInfo::GetFileSuffix() const { return FileSys().GetFileSuffix(m_kFilePath); }

void CGUIDirInfo::MakePathAbs()
{
    // Unlike JoinWithBase, the stored result is not normalized.
    if (!IsAbsPath())
        m_kFilePath = m_kCurrentWorkingDirPath + FileSys().GetDirSeparator() + m_kFilePath;
}
