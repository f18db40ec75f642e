// Test support of the FreeType font back end: the font files used, a graphics wrapper that records every glyph it is handed, and file helpers.
#ifndef FREETYPETESTSUPPORT_H
#define FREETYPETESTSUPPORT_H

#include "../../Core/FontFiles.h"
#include "FntWrapFreeType.h"
#include "FreeTypeEnv.h"
#include "GUIImageData.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GfxTestDoubles.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Debian's fonts-dejavu-core and fonts-hosny-amiri.
const char* const cpcAmiri = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf";

inline std::vector<uB_UByte> ReadWholeFile(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::vector<uB_UByte>(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
}

// One glyph as the graphics wrapper got it, with a copy of its coverage bytes.
struct GlyphBlit_t
{
    float vX, vY;
    uB_UInt uiWidth, uiHeight;
    CGUICommonEnums::ImageType_t eType;
    CGUIImageData::MemoryType_t eMemory;
    std::vector<uB_UByte> aubPixels;
};

// The recording graphics wrapper, also recording the glyph blits.
class CGlyphRecordingGfxWrap : public CCallRecordingGfxWrap
{
public:
    std::vector<GlyphBlit_t> m_akGlyphs;

protected:
    void BlitImgExtImpl(const CGUIImageData& kImage, const uB_Value& vX, const uB_Value& vY) override
    {
        GlyphBlit_t k{vX, vY, kImage.GetWidth(), kImage.GetHeight(), kImage.GetImageType(), kImage.GetMemoryType(), {}};
        if (kImage.GetData() != nullptr)
            k.aubPixels.assign(kImage.GetData(), kImage.GetData() + kImage.GetWidth() * kImage.GetHeight());
        m_akGlyphs.push_back(k);
    }
    using CCallRecordingGfxWrap::BlitImgExtImpl;
};

// Counts the lines that contain a watched text, without keeping any: memory checks then see only
// the blocks of the code under test. A text is watched (Watch) before the lines are logged.
class CTraceCounter : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;

    CTraceCounter()
    {
        m_akWatched.reserve(64);
        CGUIComponentManager::GetInstance().GetTrace().AddObserver(this);
    }
    ~CTraceCounter() override { CGUIComponentManager::GetInstance().GetTrace().RemoveObserver(this); }

    void Watch(const std::string& kText)
    {
        for (const auto& k : m_akWatched)
            if (k.first == kText)
                return;
        m_akWatched.emplace_back(kText, 0u);
    }
    void OnNotification(const uB_String& kLine) override
    {
        const std::string kText = ToStdString(kLine);
        for (auto& k : m_akWatched)
            if (kText.find(k.first) != std::string::npos)
                ++k.second;
    }
    // Lines seen since the text was watched (or cleared).
    size_t Count(const std::string& kText) const
    {
        for (const auto& k : m_akWatched)
            if (k.first == kText)
                return k.second;
        ADD_FAILURE() << "not watched: " << kText;
        return 0;
    }
    void Clear()
    {
        for (auto& k : m_akWatched)
            k.second = 0;
    }

private:
    std::vector<std::pair<std::string, size_t>> m_akWatched;
};

inline CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

inline CGUIResourceFileHandler& Files()
{
    return CGUIComponentManager::GetInstance().GetResourceFileHandler();
}

inline void RegisterFont(int iID, const std::string& kPath, uB_UInt uiSize,
                         CFntWrap::GUIFont_t eStyle = CFntWrap::FNT_NORMAL)
{
    Resources().RegisterFontResource(uB_String(kPath.c_str()), static_cast<FontResource_t>(iID), uiSize, eStyle, false);
}

inline uB_String U16(const std::u16string& k)
{
    return uB_String(reinterpret_cast<const uB_UTF16*>(k.c_str()), static_cast<uB_UInt>(k.size()));
}

#endif
