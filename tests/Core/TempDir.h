// Test helper: a fresh directory under the system's temporary directory, removed with its contents at the end.
#ifndef TEMPDIR_H
#define TEMPDIR_H

#include <cstdlib>
#include <filesystem>
#include <string>

class CTempDir
{
public:
    explicit CTempDir(const std::string& kStem = "fltest")
    {
        std::string k = (std::filesystem::temp_directory_path() / (kStem + "-XXXXXX")).string();
        if (mkdtemp(k.data()) != nullptr)
            m_kPath = k;
    }
    ~CTempDir()
    {
        std::error_code kError;
        if (!m_kPath.empty())
            std::filesystem::remove_all(m_kPath, kError);
    }
    std::string operator/(const std::string& kName) const { return m_kPath + "/" + kName; }

private:
    CTempDir(const CTempDir&);
    CTempDir& operator=(const CTempDir&);

    std::string m_kPath;
};

#endif
