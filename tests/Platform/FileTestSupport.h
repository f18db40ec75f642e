// Test helpers: a temporary directory removed afterwards, file writing and string conversion.
#ifndef FILETESTSUPPORT_H
#define FILETESTSUPPORT_H

#include "../Core/TempDir.h"

#include "GUIComponentManager.h"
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

// The file system service of the running framework.
inline CGUIFileSysWrap& FS() { return CGUIComponentManager::GetInstance().GetFileSystem(); }

#endif
