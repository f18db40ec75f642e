// CGUIDirectory: the platform-independent state, filtering and sorting of a directory listing.
#include "GUIDirectory.h"

#include "GUIComponentManager.h"
#include "GUIFileSysWrap.h"

#include <cstdint>

namespace
{
// Keeps a directory path, listing options (filter bits, name filters, sort key, case folding,
// directories-first) and a listing of CGUIDirInfo entries that this object owns. Entries live in
// two owning sublists, one for directories and one for files; m_kDirInfoList only points at the
// same entries and is rebuilt by SortDirInfoList as directories then files. Option setters mark
// the listing stale through m_bListNeedRecreation, and the accessors call ListFiles before they
// read it. Sort setters and RevertSortList reorder the current entries in place instead.
CGUIFileSysWrap& FileSys() { return CGUIComponentManager::GetInstance().GetFileSystem(); }

// ASCII letters a to z in capitals; every other unit stays.
uB_String ToCapitals(const uB_String& kText)
{
    const uB_UInt uiLength = kText.GetLength();
    uB_UTF16* pwcUnits = kText.ToUTF16_Alloc();
    for (uB_UInt i = 0; i < uiLength; ++i)
    {
        // Example: "readMe.txt" becomes "README.TXT", so "a" and "B" compare as "A" before "B".
        if (pwcUnits[i] >= 'a' && pwcUnits[i] <= 'z')
            pwcUnits[i] = static_cast<uB_UTF16>(pwcUnits[i] - 'a' + 'A');
    }
    uB_String kResult(pwcUnits);
    delete[] pwcUnits;
    return kResult;
}

// Sorts the keys ascending and applies every exchange to the entries as well. Not stable: the
// pivot is a copy of the middle key and equal keys may change places.
template <class K>
void QuickSort(K* akKeys, CGUIDirInfo** apkEntries, long long iFirst, long long iLast)
{
    // Partitions the closed range [iFirst, iLast]. Indices are signed so that j can step to iFirst
    // - 1 (even -1) without wrapping.
    if (iFirst >= iLast)
        return;
    const K kPivot = akKeys[(iFirst + iLast) / 2];
    long long i = iFirst;
    long long j = iLast;
    while (i <= j)
    {
        // Each scan stops at a key not on the wrong side of the pivot; on the first pass the pivot
        // key itself is such a stop.
        while (akKeys[i] < kPivot)
            ++i;
        while (akKeys[j] > kPivot)
            --j;
        // Example: keys [3,1,2], pivot 1; i stops at 0 and j at 1, the swap gives [1,3,2], and
        // recursing on [3,2] with pivot 3 gives [1,2,3].
        if (i <= j)
        {
            const K kKey = akKeys[i];
            akKeys[i] = akKeys[j];
            akKeys[j] = kKey;
            CGUIDirInfo* pkEntry = apkEntries[i];
            apkEntries[i] = apkEntries[j];
            apkEntries[j] = pkEntry;
            ++i;
            --j;
        }
    }
    // After the loop j < i: keys in [iFirst, j] are not above the pivot and keys in [i, iLast] are
    // not below it.
    if (j > iFirst)
        QuickSort(akKeys, apkEntries, iFirst, j);
    if (i < iLast)
        QuickSort(akKeys, apkEntries, i, iLast);
}

// Builds one key per entry with fnKey, sorts, and writes the entries back in the new order.
template <class K, class F>
void SortByKey(DirInfoPtrList_t& rkList, F fnKey)
{
    const uB_UInt uiCount = rkList.GetQuantity();
    // Zero or one entry is already in order; the guard also keeps uiCount - 1 from wrapping.
    if (uiCount < 2)
        return;
    uB_TArray<K> akKeys;
    uB_TArray<CGUIDirInfo*> apkEntries;
    akKeys.SetQuantity(uiCount, false);
    apkEntries.SetQuantity(uiCount, false);
    uB_UInt i = 0;
    // The i < uiCount guard keeps the writes inside the arrays if the iterator yields more items
    // than GetQuantity reported.
    for (uB_TIterator<CGUIDirInfo*> it = rkList.GetBegin(); it.IsValid() && i < uiCount; ++it, ++i)
    {
        apkEntries[i] = *it;
        // Each key is computed once per entry, so capitalizing or time conversion is not repeated
        // on every comparison.
        akKeys[i] = fnKey(**it);
    }
    QuickSort(akKeys.GetArray(), apkEntries.GetArray(), 0, static_cast<long long>(uiCount) - 1);
    i = 0;
    // Only pointers are written back into the existing nodes; the list keeps its length and
    // ownership does not change.
    for (uB_TIterator<CGUIDirInfo*> it = rkList.GetBegin(); it.IsValid() && i < uiCount; ++it, ++i)
        *it = apkEntries[i];
}
}  // namespace

// Defaults: ALL filter, name sort ignoring case, directories first, and a stale listing so the
// first access builds it.
CGUIDirectory::CGUIDirectory(const uB_String& kPath, const uB_String& kNameFilter)
    : m_kDirPath(),
      m_kNameFilters(),
      m_uiFilter(ALL),
      m_eSortFlag(NAME),
      m_bSortCaseInsensitive(true),
      m_bSortDirsFirst(true),
      m_bListNeedRecreation(true),
      m_bListSpecialFile(false),
      m_kCurrentWorkingDir(FileSys().GetCurrentPath())
{
    // Done in the body so that m_kCurrentWorkingDir is already set whatever the member declaration
    // order is. An empty path means that working directory.
    m_kDirPath = kPath.IsEmpty() ? m_kCurrentWorkingDir : FileSys().MakePlatformPath(kPath);
    // An empty string adds no filter at all, not one empty pattern.
    if (!kNameFilter.IsEmpty())
        m_kNameFilters.AddAtEnd(kNameFilter);
}

CGUIDirectory::CGUIDirectory(const uB_String& kPath, const StringList_t& kNameFilters, uB_UInt uiFilter,
                             SortFlag_t eSort, uB_Bool bSortCaseInsensitive)
    : m_kDirPath(),
      m_kNameFilters(kNameFilters),
      m_uiFilter(uiFilter),
      m_eSortFlag(eSort),
      m_bSortCaseInsensitive(bSortCaseInsensitive),
      m_bSortDirsFirst(true),
      m_bListNeedRecreation(true),
      m_bListSpecialFile(false),
      m_kCurrentWorkingDir(FileSys().GetCurrentPath())
{
    m_kDirPath = kPath.IsEmpty() ? m_kCurrentWorkingDir : FileSys().MakePlatformPath(kPath);
}

// Only settings are copied: the copy starts with no entries and a stale listing, directories-first
// true and special files off.
CGUIDirectory::CGUIDirectory(const CGUIDirectory& rkOther)
    : m_kDirPath(rkOther.m_kDirPath.IsEmpty() ? rkOther.m_kCurrentWorkingDir : rkOther.m_kDirPath),
      m_kNameFilters(rkOther.m_kNameFilters),
      m_uiFilter(rkOther.m_uiFilter),
      m_eSortFlag(rkOther.m_eSortFlag),
      m_bSortCaseInsensitive(rkOther.m_bSortCaseInsensitive),
      m_bSortDirsFirst(true),
      m_bListNeedRecreation(true),
      m_bListSpecialFile(false),
      m_kCurrentWorkingDir(rkOther.m_kCurrentWorkingDir)
{
}

CGUIDirectory& CGUIDirectory::operator=(const CGUIDirectory& rkOther)
{
    m_kCurrentWorkingDir = rkOther.m_kCurrentWorkingDir;
    m_kDirPath = rkOther.m_kDirPath.IsEmpty() ? rkOther.m_kCurrentWorkingDir : rkOther.m_kDirPath;
    // The self-assignment checks guard the filter copy and FreeEntries; on self-assignment the
    // entries stay, yet the listing is still marked stale.
    if (&rkOther != this)
        m_kNameFilters = rkOther.m_kNameFilters;
    m_uiFilter = rkOther.m_uiFilter;
    m_eSortFlag = rkOther.m_eSortFlag;
    m_bSortCaseInsensitive = rkOther.m_bSortCaseInsensitive;
    m_bSortDirsFirst = rkOther.m_bSortDirsFirst;
    m_bListSpecialFile = rkOther.m_bListSpecialFile;
    if (&rkOther != this)
        FreeEntries();
    m_bListNeedRecreation = true;
    return *this;
}

CGUIDirectory::~CGUIDirectory() { FreeEntries(); }

void CGUIDirectory::FreeEntries()
{
    // The two sublists together hold every entry exactly once, also while a rebuild is under way.
    CGUIDirInfo* pkInfo = nullptr;
    // Entries are deleted only through the sublists; m_kDirInfoList points at the same objects, so
    // it is just cleared.
    while (m_kDirectoriesList.RemoveFront(pkInfo))
        delete pkInfo;
    while (m_kFilesList.RemoveFront(pkInfo))
        delete pkInfo;
    m_kDirInfoList.RemoveAll();
}

uB_Bool CGUIDirectory::IsAbsPath() const { return FileSys().IsStrAbsolute(m_kDirPath); }

uB_String CGUIDirectory::GetAbsPath() const
{
    CGUIFileSysWrap& rkFS = FileSys();
    // Example with "/": working directory "/home/u" and "docs" give "/home/u/docs"; a failed
    // normalization returns this join unchanged.
    const uB_String kJoined =
        rkFS.IsStrAbsolute(m_kDirPath) ? m_kDirPath : m_kCurrentWorkingDir + rkFS.GetDirSeparator() + m_kDirPath;
    uB_String kNormalized;
    if (rkFS.MakeNormalizedPlatformPath(kJoined, kNormalized))
        return kNormalized;
    return kJoined;
}

void CGUIDirectory::MakePathAbs()
{
    // The stored path is not normalized here, unlike GetAbsPath.
    if (!IsAbsPath())
        m_kDirPath = m_kCurrentWorkingDir + FileSys().GetDirSeparator() + m_kDirPath;
}

uB_String CGUIDirectory::GetDirName() const
{
    uB_String kLeft;
    uB_String kRight;
    // Split at the last separator: "/home/u/docs" gives "docs"; "/" gives an empty right part, so
    // "/" is returned whole.
    FileSys().SeparateString(m_kDirPath, kLeft, kRight, FileSys().GetDirSeparator(), false);
    return kRight.IsEmpty() ? m_kDirPath : kRight;
}

uB_String CGUIDirectory::MakeEntryPath(const uB_String& kName) const
{
    const uB_String kBase = GetAbsPath();
    // When the absolute path equals the root path, no separator is inserted before the name.
    if (kBase == FileSys().GetRootPath())
        return kBase + kName;
    return kBase + FileSys().GetDirSeparator() + kName;
}

uB_Bool CGUIDirectory::ChangeDirectory(const uB_String& kDirName)
{
    const uB_String kOldPath = m_kDirPath;
    // The name is converted but not joined to the old path. On failure the old path comes back and
    // the listing keeps its state.
    m_kDirPath = FileSys().MakePlatformPath(kDirName);
    if (CheckExist() && IsReadable())
    {
        m_bListNeedRecreation = true;
        return true;
    }
    m_kDirPath = kOldPath;
    return false;
}

uB_Bool CGUIDirectory::ChangeToParentDir()
{
    if (IsRoot())
        return false;
    CGUIFileSysWrap& rkFS = FileSys();
    uB_String kLeft;
    uB_String kRight;
    // "/home/u/docs" gives the parent "/home/u"; "/home" leaves an empty left part, which becomes
    // the root path below. A relative "a/b" gives "a".
    rkFS.SeparateString(m_kDirPath, kLeft, kRight, rkFS.GetDirSeparator(), false);
    uB_String kParent = kLeft;
    if (IsAbsPath())
    {
        if (kParent.IsEmpty())
            kParent = rkFS.GetRootPath();
    }
    else if (kRight.IsEmpty())
    {
        // A relative path without a separator lies right in the working directory.
        kParent = m_kCurrentWorkingDir;
    }
    return ChangeDirectory(kParent);
}

StringList_t* CGUIDirectory::GetEntryList()
{
    ListFiles();
    // The new list belongs to the caller. It holds full paths in the current order of
    // m_kDirInfoList.
    StringList_t* pkList = new StringList_t();
    for (uB_TIterator<CGUIDirInfo*> it = m_kDirInfoList.GetBegin(); it.IsValid(); ++it)
        pkList->AddAtEnd((*it)->GetPath_File());
    return pkList;
}

StringList_t* CGUIDirectory::GetEntryFileNameList()
{
    ListFiles();
    StringList_t* pkList = new StringList_t();
    for (uB_TIterator<CGUIDirInfo*> it = m_kDirInfoList.GetBegin(); it.IsValid(); ++it)
        pkList->AddAtEnd((*it)->GetFileName());
    return pkList;
}

CGUIDirInfo* CGUIDirectory::GetDirInfo(const uB_String& kFilePath)
{
    ListFiles();
    // Relative names are resolved against the absolute directory path. The match is an exact
    // string compare, so a spelling with ".." or a doubled separator finds nothing. The returned
    // entry stays owned by this object.
    const uB_String kWanted = FileSys().IsStrAbsolute(kFilePath) ? kFilePath : MakeEntryPath(kFilePath);
    for (uB_TIterator<CGUIDirInfo*> it = m_kDirInfoList.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it)->GetPath_File() == kWanted)
            return *it;
    }
    return nullptr;
}

void CGUIDirectory::RefreshList()
{
    m_bListNeedRecreation = true;
    ListFiles();
}

void CGUIDirectory::SetFilter(uB_UInt uiFilter)
{
    // Only a real change of bits marks the listing stale; SetNameFilters always does.
    if (uiFilter != m_uiFilter)
        m_bListNeedRecreation = true;
    m_uiFilter = uiFilter;
}

void CGUIDirectory::SetNameFilters(const uB_String& kNameFilter)
{
    m_kNameFilters.RemoveAll();
    if (!kNameFilter.IsEmpty())
        m_kNameFilters.AddAtEnd(kNameFilter);
    m_bListNeedRecreation = true;
}

void CGUIDirectory::SetNameFilters(const StringList_t& kNameFilters)
{
    m_kNameFilters = kNameFilters;
    m_bListNeedRecreation = true;
}

void CGUIDirectory::SetSortFlag(SortFlag_t eSort)
{
    if (eSort == m_eSortFlag)
        return;
    // The listing is brought up to date before the new key is stored, then sorted again in place;
    // an unchanged key returns at once.
    ListFiles();
    m_eSortFlag = eSort;
    SortDirInfoList();
}

void CGUIDirectory::SetSortCaseInSensitive(uB_Bool bCaseInsensitive)
{
    if (bCaseInsensitive == m_bSortCaseInsensitive)
        return;
    ListFiles();
    m_bSortCaseInsensitive = bCaseInsensitive;
    SortDirInfoList();
}

void CGUIDirectory::RevertSortList()
{
    ListFiles();
    m_kDirInfoList.ReverseOrder();
    m_kDirectoriesList.ReverseOrder();
    m_kFilesList.ReverseOrder();
    // Flipping m_bSortDirsFirst makes later calls to SortDirInfoList keep the reversed order:
    // files first, each group descending.
    m_bSortDirsFirst = !m_bSortDirsFirst;
}

// The bits are alternatives: READABLE | HIDDEN keeps a readable entry that is not hidden.
// NOSYMLINK alone keeps every entry that is not a link.
uB_Bool CGUIDirectory::PassesFilter(const CGUIDirInfo& rkInfo, uB_UInt uiBits) const
{
    // The tests in their fixed order; the first one that passes decides.
    if ((uiBits & FILES) != 0 && rkInfo.IsFile())
        return true;
    if ((uiBits & NOSYMLINK) != 0 && !rkInfo.IsSymLink())
        return true;
    if ((uiBits & READABLE) != 0 && rkInfo.IsReadable())
        return true;
    if ((uiBits & WRITABLE) != 0 && rkInfo.IsWritable())
        return true;
    if ((uiBits & EXECUTABLE) != 0 && rkInfo.IsExecutable())
        return true;
    if ((uiBits & HIDDEN) != 0 && rkInfo.IsHidden())
        return true;
    if ((uiBits & SYSTEM) != 0 && rkInfo.IsSystem())
        return true;
    if ((uiBits & SYMLINK) != 0 && rkInfo.IsSymLink())
        return true;
    return false;
}

void CGUIDirectory::FilterList()
{
    // The ALL bit keeps everything and skips all tests.
    if ((m_uiFilter & ALL) != 0)
        return;
    // Directories are tested only when the DIRECTORIES bit is clear. Example: with only READABLE
    // set, unreadable directories are dropped.
    if ((m_uiFilter & DIRECTORIES) == 0)
    {
        // FILES says nothing about directories.
        const uB_UInt uiDirBits = m_uiFilter & ~static_cast<uB_UInt>(FILES | DIRECTORIES);
        for (uB_TSafeIterator<CGUIDirInfo*> it = m_kDirectoriesList.GetBeginSafe(); it.IsInsideList(); ++it)
        {
            // The safe iterator lets Remove run during the walk; positions left empty by a removal
            // are skipped.
            if (!it.IsValid())
                continue;
            CGUIDirInfo* pkInfo = *it;
            if (!PassesFilter(*pkInfo, uiDirBits))
            {
                m_kDirectoriesList.Remove(it);
                // The node is unlinked before its entry is deleted, so no list holds a freed
                // pointer.
                delete pkInfo;
            }
        }
    }
    // Files are tested unless both FILES and SYMLINK are set. With DIRECTORIES alone, no test
    // passes and every file is dropped.
    if ((m_uiFilter & FILES) == 0 || (m_uiFilter & SYMLINK) == 0)
    {
        for (uB_TSafeIterator<CGUIDirInfo*> it = m_kFilesList.GetBeginSafe(); it.IsInsideList(); ++it)
        {
            if (!it.IsValid())
                continue;
            CGUIDirInfo* pkInfo = *it;
            if (!PassesFilter(*pkInfo, m_uiFilter))
            {
                m_kFilesList.Remove(it);
                delete pkInfo;
            }
        }
    }
}

void CGUIDirectory::SortSubList(DirInfoPtrList_t& rkList)
{
    // An unknown flag leaves the order as it is. The quicksort is not stable, so equal keys (same
    // suffix, size or time) can end up in any order.
    switch (m_eSortFlag)
    {
    case NAME:
        SortByKey<uB_String>(rkList, [this](const CGUIDirInfo& rk) {
            return m_bSortCaseInsensitive ? ToCapitals(rk.GetFileName()) : rk.GetFileName();
        });
        break;
    case TYPE:
        SortByKey<uB_String>(rkList, [this](const CGUIDirInfo& rk) {
            return m_bSortCaseInsensitive ? ToCapitals(rk.GetFileSuffix()) : rk.GetFileSuffix();
        });
        break;
    case TIME:
        SortByKey<double>(rkList,
                          [](const CGUIDirInfo& rk) { return rk.GetTimeLatestModified().rawTimeStamp.toDouble(); });
        break;
    case SIZE:
        SortByKey<int64_t>(rkList, [](const CGUIDirInfo& rk) { return rk.GetSize(); });
        break;
    default:
        break;
    }
}

void CGUIDirectory::SortDirInfoList()
{
    // Each sublist is sorted on its own, so before any reversal every directory comes before every
    // file.
    m_kDirInfoList.RemoveAll();
    SortSubList(m_kDirectoriesList);
    SortSubList(m_kFilesList);
    for (uB_TIterator<CGUIDirInfo*> it = m_kDirectoriesList.GetBegin(); it.IsValid(); ++it)
        m_kDirInfoList.AddAtEnd(*it);
    for (uB_TIterator<CGUIDirInfo*> it = m_kFilesList.GetBegin(); it.IsValid(); ++it)
        m_kDirInfoList.AddAtEnd(*it);
    // When reversed, files come first and each group is in descending order, matching what
    // RevertSortList produced.
    if (!m_bSortDirsFirst)
    {
        m_kDirInfoList.ReverseOrder();
        m_kDirectoriesList.ReverseOrder();
        m_kFilesList.ReverseOrder();
    }
}
