// Test helper: writes 0xAARRGGBB pixels as a PNG file with libpng's simplified writer, in a temporary directory that is removed afterwards.
#ifndef TESTS_PNGFILE_H
#define TESTS_PNGFILE_H

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

// Rows top first; with bAlpha the file is RGBA, else RGB (alpha dropped).
inline bool WritePngFile(const std::string& kPath, int iWidth, int iHeight, const std::vector<uint32_t>& rkPixels,
                         bool bAlpha)
{
    png_image kImage = {};
    kImage.version = PNG_IMAGE_VERSION;
    kImage.width = static_cast<png_uint_32>(iWidth);
    kImage.height = static_cast<png_uint_32>(iHeight);
    kImage.format = bAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const int iChannels = bAlpha ? 4 : 3;
    std::vector<uint8_t> kBytes;
    for (uint32_t p : rkPixels)
    {
        kBytes.push_back(static_cast<uint8_t>(p >> 16));
        kBytes.push_back(static_cast<uint8_t>(p >> 8));
        kBytes.push_back(static_cast<uint8_t>(p));
        if (bAlpha)
            kBytes.push_back(static_cast<uint8_t>(p >> 24));
    }
    return png_image_write_to_file(&kImage, kPath.c_str(), 0, kBytes.data(), iWidth * iChannels, nullptr) != 0;
}

// A directory of its own under /tmp for the files of one test.
class CTempDir
{
public:
    CTempDir()
    {
        char acTemplate[] = "/tmp/fl_gfx_XXXXXX";
        const char* pc = mkdtemp(acTemplate);
        m_kPath = pc != nullptr ? pc : "/tmp";
    }
    ~CTempDir()
    {
        for (const std::string& k : m_akFiles)
            std::remove(k.c_str());
        rmdir(m_kPath.c_str());
    }
    std::string File(const std::string& kName)
    {
        m_akFiles.push_back(m_kPath + "/" + kName);
        return m_akFiles.back();
    }

private:
    std::string m_kPath;
    std::vector<std::string> m_akFiles;
};

#endif
