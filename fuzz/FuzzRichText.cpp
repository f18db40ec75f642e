// Rich-text markup: the input is markup, optionally followed by tag words (each after a byte 0x01:
// opening, closing, finishing, bold, italic, underlined, colour, no-break, line break, unordered
// list, ordered list, list item). It is parsed, laid out in a few boxes, rotations and in single-line
// mode, and printed with DejaVu Sans in four styles through FreeType onto a small memory screen.
#include "Control/GUIRichText.h"
#include "FuzzGfxSupport.h"
#include "FuzzSupport.h"
#include "GUIObject.h"
#include "GUIResourceManager.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
const int ciWidth = 64;
const int ciHeight = 48;
const char* const apcFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"};

// The screen, the four faces and a holder, made once and kept.
struct Services
{
    Services() : m_kScreen(ciWidth, ciHeight, 0xFFFFFFFFu)
    {
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        for (int i = 0; i < 4; ++i)
            rkResources.RegisterFontResource(uB_String(apcFonts[i]), static_cast<FontResource_t>(i + 1), 11,
                                             CFntWrap::FNT_NORMAL, true);
        m_pkHolder.reset(new CGUIObject(nullptr, 2, 2, ciWidth - 4, ciHeight - 4, static_cast<ObjectHandle_t>(1)));
    }
    CFuzzTextScreen m_kScreen;
    std::unique_ptr<CGUIObject> m_pkHolder;
};

// Reaches the tag words, which otherwise only streams set.
class CFuzzRichText : public CGUIRichText
{
public:
    using CGUIRichText::CGUIRichText;
    void SetTagWords(const std::vector<uB_String>& akWords)
    {
        uB_String* apkTags[] = {&m_kTagOpening,  &m_kTagClosing, &m_kTagFinished,     &m_kTagBold,
                                &m_kTagItalic,   &m_kTagUnderlined, &m_kTagColor,     &m_kTagNoBreak,
                                &m_kTagLineBreak, &m_kTagUnorderedList, &m_kTagOrderedList, &m_kTagListItem};
        for (size_t t = 0; t < akWords.size() && t < sizeof(apkTags) / sizeof(apkTags[0]); ++t)
            *apkTags[t] = akWords[t];
    }
};

uB_String FromUtf8(const std::string& k)
{
    uB_String s;
    s.FromUTF8(reinterpret_cast<const uB_UTF8*>(k.c_str()));
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    static Services s_kServices;
    s_kServices.m_kScreen.Clip();
    const std::string kInput(reinterpret_cast<const char*>(pubData), tSize);
    std::vector<std::string> akParts;
    size_t tStart = 0;
    for (;;)
    {
        const size_t tEnd = kInput.find('\x01', tStart);
        akParts.push_back(kInput.substr(tStart, tEnd == std::string::npos ? std::string::npos : tEnd - tStart));
        if (tEnd == std::string::npos)
            break;
        tStart = tEnd + 1;
    }
    std::vector<uB_String> akWords;
    for (size_t t = 1; t < akParts.size(); ++t)
        akWords.push_back(FromUtf8(akParts[t]));

    CFuzzRichText kText(s_kServices.m_pkHolder.get(), uB_String(), 0, 0, false);
    kText.SetTagWords(akWords);
    kText.SetRichFonts(static_cast<FontResource_t>(1), static_cast<FontResource_t>(2),
                       static_cast<FontResource_t>(3), static_cast<FontResource_t>(4));
    kText.SetTextString(FromUtf8(akParts[0]));
    const struct
    {
        float w, h;
        CGUICommonEnums::Rotation_t eRotation;
        bool bSingleLine;
    } akBoxes[] = {
        {60, 44, CGUICommonEnums::RO_0, false},  {7, 44, CGUICommonEnums::RO_0, false},
        {60, 10, CGUICommonEnums::RO_90, false}, {30, 30, CGUICommonEnums::RO_180, true},
        {44, 60, CGUICommonEnums::RO_270, false}, {0, 0, CGUICommonEnums::RO_0, false},
    };
    for (const auto& k : akBoxes)
    {
        kText.SetTextSingleLine(k.bSingleLine);
        kText.SetRotation(k.eRotation);
        kText.SetTextWidth(k.w);
        kText.SetTextHeight(k.h);
        kText.PrintText();
        uB_Value vWidth = 0;
        uB_Value vHeight = 0;
        kText.GetRequiredTextSpace(vWidth, vHeight);
        kText.GetNumberOfLines();
    }
    kText.FitHeightToContainedText();
    kText.PrintText();
    return 0;
}
