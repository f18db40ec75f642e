// Test helper: language files written as bytes below a temporary resource prefix, texts compared as UTF-16 with what iconv makes of UTF-8.
#ifndef LOCALISATIONTESTSUPPORT_H
#define LOCALISATIONTESTSUPPORT_H

#include "GUIComponentManager.h"
#include "GUILocalisationHandler.h"
#include "GUIObserver.h"
#include "GUIResourceFileHandler.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

// UTF-8 to UTF-16 through the C library's converter, an implementation independent of ours.
inline std::u16string IconvUTF16(const std::string& kUTF8)
{
    // An explicit little-endian target makes iconv write the code units in a fixed byte order, so
    // the loop below can always join them low byte first.
    iconv_t kConv = iconv_open("UTF-16LE", "UTF-8");
    EXPECT_NE(kConv, reinterpret_cast<iconv_t>(-1)) << "iconv has no UTF-8 to UTF-16LE";
    // The EXPECT above has already failed the test; an empty result lets the caller's own
    // comparison still run.
    if (kConv == reinterpret_cast<iconv_t>(-1))
        return std::u16string();
    // iconv advances non-const char pointers, so the input is copied into a buffer that may be
    // written through.
    std::string kIn(kUTF8);
    // Four output bytes per input byte is more than UTF-16 ever needs (at most two per UTF-8
    // byte); e.g. 3 input bytes get 16 bytes of room.
    std::string kOut(kIn.size() * 4 + 4, '\0');
    char* pcIn = &kIn[0];
    size_t tIn = kIn.size();
    char* pcOut = &kOut[0];
    size_t tOut = kOut.size();
    const size_t tResult = iconv(kConv, &pcIn, &tIn, &pcOut, &tOut);
    iconv_close(kConv);
    EXPECT_NE(tResult, static_cast<size_t>(-1)) << "iconv refused the text, errno " << errno;
    // iconv lowered tOut by the bytes it wrote, so the difference is the output length.
    const size_t tBytes = kOut.size() - tOut;
    std::u16string kResult;
    // Each byte pair becomes one code unit, low byte first; e.g. 0x41, 0x00 give U+0041. The i + 1
    // bound drops a stray odd byte.
    for (size_t i = 0; i + 1 < tBytes; i += 2)
        kResult.push_back(static_cast<char16_t>(static_cast<uint8_t>(kOut[i]) | (static_cast<uint8_t>(kOut[i + 1]) << 8)));
    return kResult;
}

// Copies GetLength code units of the string's internal UTF-16 so that it compares directly with
// IconvUTF16's result.
inline std::u16string UTF16Of(const uB_String& k)
{
    const uB_UTF16* pwc = k.GetInternalUTF16();
    std::u16string kResult;
    for (uB_UInt i = 0; i < k.GetLength(); ++i)
        kResult.push_back(static_cast<char16_t>(pwc[i]));
    return kResult;
}

inline std::string ReadFileBytes(const std::string& kPath)
{
    // Binary mode reads the bytes unchanged; a file that cannot be opened yields an empty string.
    std::ifstream kIn(kPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& kPath, const std::string& kBytes)
{
    // Truncation discards earlier content, so a test may rewrite a file with fewer bytes.
    std::ofstream kOut(kPath, std::ios::binary | std::ios::trunc);
    kOut.write(kBytes.data(), static_cast<std::streamsize>(kBytes.size()));
    // ASSERT here returns only from this helper; the calling test goes on but is marked failed.
    ASSERT_TRUE(kOut.good()) << kPath;
}

const std::string kBOM = "\xEF\xBB\xBF";

// Counts plain notifications.
class CCountingObserver : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    CCountingObserver() : m_uiCount(0) {}
    void OnNotification() override { ++m_uiCount; }
    uB_UInt m_uiCount;
};

// A fresh handler per test and the resource prefix on a temporary directory.
class CLocalisationFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // Drops any handler an earlier test left behind.
        CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
        // The directory path comes with a trailing separator, which pop_back removes.
        std::string kDir = m_kDir / "";
        kDir.pop_back();  // the handler adds the separator
        Files().SetResourcePathPrefix(uB_String(kDir.c_str()));
    }
    void TearDown() override
    {
        CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
        // An empty prefix keeps later tests from resolving paths into this test's temporary
        // directory.
        Files().SetResourcePathPrefix(uB_String());
    }

    static CGUIResourceFileHandler& Files() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }
    static CGUILocalisationHandler& Handler() { return CGUIComponentManager::GetInstance().GetLocalisationHandler(); }
    static TextResource_t T(int i) { return static_cast<TextResource_t>(i); }
    // GetText's result is dereferenced without a check, so the text must exist.
    std::u16string Text(int i) const { return UTF16Of(*Handler().GetText(T(i))); }
    std::string Path(const std::string& kName) const { return m_kDir / kName; }
    void WriteLanguage(const std::string& kName, const std::string& kBytes) { WriteFileBytes(Path(kName), kBytes); }

    CTempDir m_kDir{"fllang"};
};

#endif
