// Test helper: a fresh directory under the system's temporary directory, removed with its contents at the end.
#ifndef TEMPDIR_H
#define TEMPDIR_H

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// One class for every test program: the programs of a directory link together, so two classes of
// one name would be one class to the linker.
class CTempDir
{
public:
    explicit CTempDir(const std::string& kStem = "fltest")
    {
        std::string k = (std::filesystem::temp_directory_path() / (kStem + "-XXXXXX")).string();
        // A test without its directory would write elsewhere: fail it instead.
        if (mkdtemp(k.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed for " + k);
        m_kPath = k;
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
    // The path of a file in the directory (removed with it).
    std::string File(const std::string& kName) const { return *this / kName; }

private:
    std::string m_kPath;
};

#endif
