// CGUIFileSysWrap: the platform-independent part of the file-system wrapper: path strings and the drive list.
#include "GUIFileSysWrap.h"

#include "GUIFileSysWrapPOSIX.h"
#include "GUITrace.h"
#include "uB_PlatformFile.h"

#include <cstring>
#include <new>

uB_String CGUIFileSysWrap::ms_DirSepWin("\\");
uB_String CGUIFileSysWrap::ms_DirSepPOSIX("/");

namespace
{
// The UTF-8 bytes of a string in a block that can be edited in place.
class CUTF8Buffer
{
public:
    explicit CUTF8Buffer(const uB_String& kText) : m_pc(kText.ToUTF8_Alloc()), m_tLength(0)
    {
        m_tLength = std::strlen(reinterpret_cast<const char*>(m_pc));
    }
    ~CUTF8Buffer() { delete[] m_pc; }

    char* Data() { return reinterpret_cast<char*>(m_pc); }
    const char* Data() const { return reinterpret_cast<const char*>(m_pc); }
    size_t Length() const { return m_tLength; }
    char At(size_t t) const { return Data()[t]; }

    // Removes the bytes [tFrom, tTo).
    void Remove(size_t tFrom, size_t tTo)
    {
        std::memmove(Data() + tFrom, Data() + tTo, m_tLength - tTo);
        m_tLength -= tTo - tFrom;
        Data()[m_tLength] = 0;
    }
    void Truncate(size_t tLength)
    {
        m_tLength = tLength;
        Data()[m_tLength] = 0;
    }

private:
    CUTF8Buffer(const CUTF8Buffer&);
    CUTF8Buffer& operator=(const CUTF8Buffer&);

    uB_UTF8* m_pc;
    size_t m_tLength;
};

// Decodes a UTF-8 text that runs from pc to its terminator (the string's length argument
// counts characters, not bytes, so the terminator bounds it).
uB_String FromUTF8Tail(const char* pc)
{
    if (pc[0] == 0)
        return uB_String();
    return uB_String(pc, 0, eUTF8);
}

// The first uiCount units; SubString takes a count of 0 as "everything".
uB_String Left(const uB_String& kText, uB_UInt uiCount)
{
    return uiCount == 0 ? uB_String() : kText.SubString(0, uiCount);
}

uB_String From(const uB_String& kText, uB_UInt uiStart)
{
    return uiStart >= kText.GetLength() ? uB_String() : kText.SubString(uiStart);
}

// ".." at tPos, standing as a whole component.
bool IsDotDotComponent(const CUTF8Buffer& kPath, size_t tPos, char cSep)
{
    return tPos + 1 < kPath.Length() && kPath.At(tPos) == '.' && kPath.At(tPos + 1) == '.' &&
           (tPos + 2 == kPath.Length() || kPath.At(tPos + 2) == cSep);
}

// Past the ".." at tPos and every separator after it.
size_t SkipDotDot(const CUTF8Buffer& kPath, size_t tPos, char cSep)
{
    size_t t = tPos + 2;
    while (t < kPath.Length() && kPath.At(t) == cSep)
        ++t;
    return t;
}
}  // namespace

CGUIFileSysWrap& CGUIFileSysWrap::GetInstance()
{
    // A function-local static: made once even when threads ask at the same time, destroyed at exit.
    static CGUIFileSysWrapPOSIX s_kInstance;
    return s_kInstance;
}

CGUIFileSysWrap::CGUIFileSysWrap() : m_kCurrentPath(), m_kDrivesList() {}

CGUIFileSysWrap::~CGUIFileSysWrap() { DeInit(); }

void CGUIFileSysWrap::DeInit()
{
    CGUIDirInfo* pkInfo = nullptr;
    while (m_kDrivesList.RemoveFront(pkInfo))
        delete pkInfo;
}

uB_Char CGUIFileSysWrap::SingleByteSeparator() const
{
    const uB_String& rkSep = GetDirSeparator();
    if (rkSep.GetLength() != 1)
        return 0;
    const uB_UTF32 uiUnit = rkSep.GetCharacterUTF32At(0);
    return uiUnit != 0 && uiUnit < 0x80 ? static_cast<uB_Char>(uiUnit) : 0;
}

void CGUIFileSysWrap::SeparateString(const uB_String& kOrgStr, uB_String& kLeftStr, uB_String& kRightStr,
                                     const uB_String& kSeparator, uB_Bool bFromLeftMost) const
{
    // Both parts are built before either output is written: an output may be the input.
    uB_String kLeft(kOrgStr);
    uB_String kRight;
    if (!bFromLeftMost)
    {
        if (kSeparator.IsEmpty())
        {
            GUI_LOG_ERROR("CGUIFileSysWrap::SeparateString: The length of separator is 0.\n");
        }
        else
        {
            const uB_UInt uiLength = kOrgStr.GetLength();
            const uB_UInt uiPos =
                uiLength == 0 ? uB_String::npos : kOrgStr.Find(kSeparator.GetCharacterAt(0), uiLength - 1, true);
            if (uiPos != uB_String::npos)
            {
                kLeft = Left(kOrgStr, uiPos);
                kRight = From(kOrgStr, uiPos + 1);
            }
        }
    }
    else
    {
        const uB_UInt uiPos = kOrgStr.Find(kSeparator);
        if (uiPos != uB_String::npos)
        {
            kLeft = Left(kOrgStr, uiPos);
            kRight = From(kOrgStr, uiPos + 1);
        }
    }
    kLeftStr = kLeft;
    kRightStr = kRight;
}

uB_String CGUIFileSysWrap::GetPath(const uB_String& rkFileName) const
{
    if (IsDrive(rkFileName))
        return rkFileName;
    const uB_String kPlatform = MakePlatformPath(rkFileName);
    uB_String kLeft;
    uB_String kRight;
    SeparateString(kPlatform, kLeft, kRight, GetDirSeparator(), false);
    if (kRight.IsEmpty())
        return uB_String();
    // A file right below the root lies in the root, not in an empty path.
    if (kLeft.IsEmpty() && IsStrAbsolute(kPlatform))
        return GetRootPath();
    return kLeft;
}

uB_String CGUIFileSysWrap::GetFileName(const uB_String& rkFileName) const
{
    uB_String kLeft;
    uB_String kRight;
    SeparateString(MakePlatformPath(rkFileName), kLeft, kRight, GetDirSeparator(), false);
    return kRight.IsEmpty() ? rkFileName : kRight;
}

uB_String CGUIFileSysWrap::GetFileBaseName(const uB_String& rkFileName) const
{
    uB_String kLeft;
    uB_String kRight;
    SeparateString(GetFileName(rkFileName), kLeft, kRight, uB_String("."), false);
    return kLeft;
}

uB_String CGUIFileSysWrap::GetFileSuffix(const uB_String& rkFileName) const
{
    uB_String kLeft;
    uB_String kRight;
    SeparateString(GetFileName(rkFileName), kLeft, kRight, uB_String("."), false);
    return kRight;
}

uB_String CGUIFileSysWrap::MakeDirectoryPath(const uB_String& kPath) const
{
    const uB_String& rkSep = GetDirSeparator();
    const uB_UInt uiLength = kPath.GetLength();
    const uB_UInt uiSepLength = rkSep.GetLength();
    if (uiLength == 0)
        return kPath;
    if (uiLength >= uiSepLength && From(kPath, uiLength - uiSepLength) == rkSep)
        return kPath;
    return kPath + rkSep;
}

uB_Bool CGUIFileSysWrap::MakeNormalizedPlatformPath(const uB_String& kOrgPath, uB_String& kResultPath) const
{
    const char cSep = SingleByteSeparator();
    if (cSep == 0)
        return false;
    CUTF8Buffer kPath(MakePlatformPath(kOrgPath));
    // The root of an absolute path is never removed: "/a/../b" is "/b", "/.." is "/".
    const bool bAbsolute = kPath.Length() > 0 && kPath.At(0) == cSep;

    // "./" in front goes once.
    if (kPath.Length() >= 2 && kPath.At(0) == '.' && kPath.At(1) == cSep)
        kPath.Remove(0, 2);
    // Every "/./" becomes "/"; the search stays in place so that "/././" shrinks to "/".
    for (size_t t = 0; t + 2 < kPath.Length();)
    {
        if (kPath.At(t) == cSep && kPath.At(t + 1) == '.' && kPath.At(t + 2) == cSep)
            kPath.Remove(t + 1, t + 3);
        else
            ++t;
    }
    // A trailing "/." goes.
    if (kPath.Length() >= 2 && kPath.At(kPath.Length() - 2) == cSep && kPath.At(kPath.Length() - 1) == '.')
        kPath.Truncate(kPath.Length() - 2);

    // Nothing before the boundary is ever removed: the root of an absolute path, or the leading
    // ".." components of a relative one (which cannot be resolved).
    size_t tBoundary = 0;
    if (bAbsolute)
    {
        tBoundary = 1;
        while (IsDotDotComponent(kPath, tBoundary, cSep))
            kPath.Remove(tBoundary, SkipDotDot(kPath, tBoundary, cSep));
    }
    else
    {
        while (IsDotDotComponent(kPath, tBoundary, cSep))
            tBoundary = SkipDotDot(kPath, tBoundary, cSep);
    }

    size_t t = tBoundary;
    while (t + 1 < kPath.Length())
    {
        if (!IsDotDotComponent(kPath, t, cSep) || t == 0 || kPath.At(t - 1) != cSep)
        {
            ++t;
            continue;
        }
        if (t == tBoundary)
        {
            // Reached by collapsing: a relative path gains one more leading "..", the root stays the root.
            if (bAbsolute)
                kPath.Remove(t, SkipDotDot(kPath, t, cSep));
            else
                t = tBoundary = SkipDotDot(kPath, t, cSep);
            continue;
        }
        const size_t tAfterDots = t + 2;
        // The separator before the previous component: searched from two bytes before the ".."
        // down to the boundary (k runs from t - 2 to tBoundary).
        size_t tPrevSep = 0;
        bool bFound = false;
        for (size_t k = t - 1; k-- > tBoundary;)
        {
            if (kPath.At(k) == cSep)
            {
                tPrevSep = k;
                bFound = true;
                break;
            }
        }
        if (bFound)
        {
            // "/b/.." goes; the separator after the ".." stays.
            kPath.Remove(tPrevSep, tAfterDots);
            t = tPrevSep;
        }
        else
        {
            // The first component after the boundary: it, the ".." and the separator after it go.
            kPath.Remove(tBoundary, tAfterDots < kPath.Length() ? tAfterDots + 1 : kPath.Length());
            t = tBoundary;
        }
    }

    if (bAbsolute && (kPath.Length() == 0 || kPath.At(0) != cSep))
        kResultPath = GetDirSeparator() + FromUTF8Tail(kPath.Data());
    else
        kResultPath = FromUTF8Tail(kPath.Data());
    return true;
}

uB_Bool CGUIFileSysWrap::MakeAbsolutePath(const uB_String& kRelPath, uB_String& kAbsPath) const
{
    if (IsStrAbsolute(kRelPath))
    {
        kAbsPath = kRelPath;
        return true;
    }
    return MakeNormalizedPlatformPath(m_kCurrentPath + GetDirSeparator() + kRelPath, kAbsPath);
}

uB_Int CGUIFileSysWrap::CountNumberOfSeparators(const uB_UTF8* pPath) const
{
    if (pPath == nullptr)
        return 0;
    const uB_Char cSep = SingleByteSeparator();
    if (cSep == 0)
        return -1;
    uB_Int iCount = 0;
    for (const uB_UTF8* p = pPath; *p != 0; ++p)
    {
        if (*p == static_cast<uB_UTF8>(cSep))
            ++iCount;
    }
    return iCount;
}

uB_Bool CGUIFileSysWrap::CreateRelativePath(const uB_String& kFromPath, const uB_String& kToPath,
                                            uB_String& kResultPath) const
{
    uB_String kFrom;
    uB_String kTo;
    if (!MakeNormalizedPlatformPath(kFromPath, kFrom) || !MakeNormalizedPlatformPath(kToPath, kTo))
        return false;
    const char cSep = SingleByteSeparator();
    if (cSep == 0)
        return false;
    const CUTF8Buffer kF(kFrom);
    const CUTF8Buffer kT(kTo);
    const size_t tShorter = kF.Length() < kT.Length() ? kF.Length() : kT.Length();
    size_t tCommon = 0;
    while (tCommon < tShorter && kF.At(tCommon) == kT.At(tCommon))
        ++tCommon;

    if (tCommon == tShorter)
    {
        const bool bFromLonger = kF.Length() > kT.Length();
        const char* pcRest = (bFromLonger ? kF.Data() : kT.Data()) + tCommon;
        const size_t tRest = (bFromLonger ? kF.Length() : kT.Length()) - tCommon;
        if (tRest == 0 || pcRest[0] == cSep)
        {
            if (bFromLonger)
            {
                // kToPath is an ancestor: one ".." per level.
                const uB_Int iLevels = CountNumberOfSeparators(reinterpret_cast<const uB_UTF8*>(pcRest));
                if (iLevels < 0)
                {
                    kResultPath.Empty();
                    return false;
                }
                uB_String kResult;
                for (uB_Int i = 0; i < iLevels; ++i)
                {
                    if (i > 0)
                        kResult += GetDirSeparator();
                    kResult += "..";
                }
                kResultPath = kResult;
            }
            else
            {
                kResultPath = uB_String(".") + FromUTF8Tail(pcRest);
            }
            return true;
        }
    }

    // The last separator of the common part, but never the root's own.
    size_t tSep = 0;
    for (size_t t = tCommon; t-- > 1;)
    {
        if (kF.At(t) == cSep)
        {
            tSep = t;
            break;
        }
    }
    if (tSep == 0)
        return false;
    const uB_Int iLevels = CountNumberOfSeparators(reinterpret_cast<const uB_UTF8*>(kF.Data() + tSep));
    if (iLevels < 0)
        return false;
    uB_String kResult;
    for (uB_Int i = 0; i < iLevels; ++i)
    {
        kResult += "..";
        kResult += GetDirSeparator();
    }
    kResultPath = kResult + FromUTF8Tail(kT.Data() + tSep + 1);
    return true;
}

uB_File* CGUIFileSysWrap::OpenPlatformFile(const uB_String& kPath, uB_UInt uiMode)
{
    uB_UTF8* pcPath = kPath.ToUTF8_Alloc();
    uB_File* pkFile = nullptr;
    try
    {
        pkFile = new uB_PlatformFile(reinterpret_cast<const uB_Char*>(pcPath), uiMode);
    }
    catch (...)
    {
        delete[] pcPath;
        throw;
    }
    delete[] pcPath;
    return pkFile;
}

time_t CGUIFileSysWrap::GetFileDateTime(const uB_String&) { return static_cast<time_t>(-1); }

long CGUIFileSysWrap::GetFileSize(const uB_String&) { return -1; }
