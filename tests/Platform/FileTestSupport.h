// Test helpers: a temporary directory removed afterwards, file writing and string conversion.
#ifndef FILETESTSUPPORT_H
#define FILETESTSUPPORT_H

#include "uB_String.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

inline std::string Utf8(const uB_String& k)
{
    uB_UTF8* pc = k.ToUTF8_Alloc();
    std::string s(reinterpret_cast<const char*>(pc));
    delete[] pc;
    return s;
}

inline uB_String Str(const std::string& s) { return uB_String(s.c_str(), 0, eUTF8); }

// A fresh directory below the system's temporary directory; everything in it goes at the end.
class CTempDir
{
public:
    CTempDir()
    {
        std::string kTemplate = (std::filesystem::temp_directory_path() / "fltest-XXXXXX").string();
        char* pc = mkdtemp(kTemplate.data());
        EXPECT_NE(pc, nullptr);
        m_kPath = kTemplate;
    }
    ~CTempDir()
    {
        std::error_code kError;
        // Directories the tests made unreadable must be opened again before they can go.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 m_kPath, std::filesystem::directory_options::skip_permission_denied, kError);
             !kError && it != std::filesystem::recursive_directory_iterator(); it.increment(kError))
        {
            if (it->is_directory(kError) && !it->is_symlink(kError))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, kError);
        }
        std::filesystem::remove_all(m_kPath, kError);
    }
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::string& Path() const { return m_kPath; }
    std::string operator/(const std::string& kName) const { return m_kPath + "/" + kName; }

private:
    std::string m_kPath;
};

inline void WriteFile(const std::string& kPath, const std::string& kContent)
{
    std::ofstream kOut(kPath, std::ios::binary | std::ios::trunc);
    kOut << kContent;
}

inline std::string ReadFile(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
}

// Runs a test body with the process's working directory set to kPath, restoring it afterwards.
class CWorkingDirGuard
{
public:
    explicit CWorkingDirGuard(const std::string& kPath) : m_kOld(std::filesystem::current_path())
    {
        std::filesystem::current_path(kPath);
    }
    ~CWorkingDirGuard()
    {
        std::error_code kError;
        std::filesystem::current_path(m_kOld, kError);
    }

private:
    std::filesystem::path m_kOld;
};

#endif
