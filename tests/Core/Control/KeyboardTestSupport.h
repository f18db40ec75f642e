// Test helpers for the keyboards: layout files written by the layout model or tag by tag, and a layout model described as text.
#ifndef KEYBOARDTESTSUPPORT_H
#define KEYBOARDTESTSUPPORT_H

#include "Control/GUIOnscreenKeyboardLayout.h"
#include "StreamRoundTrip.h"
#include "TextTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

typedef CGUIOnscreenKeyboardLayout KbdLayout;

// A directory of the test's own for layout files, removed with them.
class CLayoutDir
{
public:
    CLayoutDir()
    {
        std::string k = (std::filesystem::temp_directory_path() / "flkbd-XXXXXX").string();
        m_kPath = mkdtemp(k.data()) != nullptr ? k : std::string();
    }
    ~CLayoutDir()
    {
        std::error_code kError;
        if (!m_kPath.empty())
            std::filesystem::remove_all(m_kPath, kError);
    }
    uB_String Path(const char* pc) const { return uB_String((m_kPath + "/" + pc).c_str()); }
    void Save(const char* pc, const std::string& k) const { std::ofstream(m_kPath + "/" + pc, std::ios::binary) << k; }

private:
    CLayoutDir(const CLayoutDir&);
    CLayoutDir& operator=(const CLayoutDir&);
    std::string m_kPath;
};

// A layout file as a writer of the format leaves it, without a stream file header: the default
// binary layout (big-endian, 8-bit) is the one layout files use.
inline std::string LayoutFile(bool bXml, const std::function<void(CGUIStreamWriter&)>& kWrite)
{
    CMemorySink kSink(1 << 20);
    std::unique_ptr<CGUIStreamWriter> pkWriter(bXml ? static_cast<CGUIStreamWriter*>(new CGUIStreamWriterXML())
                                                    : static_cast<CGUIStreamWriter*>(new CHarrowvane()));
    pkWriter->SetStreamingFile(kSink.File());
    kWrite(*pkWriter);
    pkWriter->SetStreamingFile(nullptr);
    return kSink.Bytes();
}

inline std::string LayoutFile(bool bXml, KbdLayout& rkLayout)
{
    return LayoutFile(bXml, [&](CGUIStreamWriter&) { rkLayout.WriteToStream(false); });
}

// A version-1 file: four groups, each a list of rows of (row width, chars).
struct GroupRow_t
{
    float fWidth;
    std::vector<std::string> akChars;
};
typedef std::vector<std::vector<GroupRow_t>> Groups_t;

inline void WriteGroups(CGUIStreamWriter& w, const Groups_t& akGroups, int iVersion = 1)
{
    w.WriteCommentTag("KeyboardLayout");
    w.WriteUInt(static_cast<uB_UInt>(iVersion), "Version");
    for (const std::vector<GroupRow_t>& akRows : akGroups)
    {
        w.WriteCommentTag("Group");
        w.WriteInt(static_cast<uB_Int>(akRows.size()), "RowCount");
        for (const GroupRow_t& kRow : akRows)
        {
            w.WriteCommentTag("Row");
            w.WriteFloat(kRow.fWidth, "RowWidth");
            w.WriteInt(static_cast<uB_Int>(kRow.akChars.size()), "CharCount");
            for (const std::string& k : kRow.akChars)
                w.WriteString(uB_String(k.c_str(), 0, eUTF8), "Char");
            w.WriteCommentTag("/Row");
        }
        w.WriteCommentTag("/Group");
    }
    w.WriteCommentTag("/KeyboardLayout");
}

// Four groups of one row each, the same row everywhere unless given.
inline Groups_t FourGroups(const std::vector<std::string>& akChars, float fWidth = 1.0f)
{
    return Groups_t(4, std::vector<GroupRow_t>{{fWidth, akChars}});
}

// A key of the description: "label:code:weight:type" with sub keys after "|" as "label:code".
struct KeyText_t
{
    std::string kLabel;
    uB_UInt uiCode;
    uB_UByte ubWeight;
    KbdLayout::KeyboardKeyType_t eType;
    std::vector<std::pair<std::string, uB_UInt>> akSub;
};

inline KeyText_t K(const std::string& kLabel, uB_UInt uiCode, uB_UByte ubWeight = 1,
                   KbdLayout::KeyboardKeyType_t eType = KbdLayout::KT_PRINTABLE_KEY,
                   std::vector<std::pair<std::string, uB_UInt>> akSub = {})
{
    return KeyText_t{kLabel, uiCode, ubWeight, eType, akSub};
}

typedef std::vector<std::vector<KeyText_t>> PageText_t;

// Appends a page of the type with the lines of keys.
inline KbdLayout::KeyboardPage_t* AddPage(KbdLayout& rk, KbdLayout::KeyboardPageType_t eType, const PageText_t& akLines)
{
    KbdLayout::KeyboardPage_t* pkPage = rk.AddPage();
    pkPage->eType = eType;
    for (const std::vector<KeyText_t>& akKeys : akLines)
    {
        KbdLayout::KeyboardLine_t* pkLine = rk.AddLine(pkPage);
        for (const KeyText_t& kKey : akKeys)
        {
            KbdLayout::KeyboardKey_t* pk = rk.AddKey(pkLine);
            pk->eType = kKey.eType;
            pk->kString = uB_String(kKey.kLabel.c_str(), 0, eUTF8);
            pk->uiKeyCode = kKey.uiCode;
            pk->ubWidth = kKey.ubWeight;
            for (const auto& kSub : kKey.akSub)
            {
                KbdLayout::KeyboardKey_t* pkSub = rk.AddSubKey(pk);
                pkSub->kString = uB_String(kSub.first.c_str(), 0, eUTF8);
                pkSub->uiKeyCode = kSub.second;
            }
        }
    }
    return pkPage;
}

// The whole layout as text: pages "P<type>", lines of "label/code/weight/type" keys with
// "[label/code ...]" sub keys and the sub-key row count.
inline std::string Describe(const KbdLayout& rk)
{
    std::string k;
    for (uB_UInt p = 0; p < rk.GetNumberOfPages(); ++p)
    {
        const KbdLayout::KeyboardPage_t* pkPage = rk.GetPage(p);
        k += "P" + std::to_string(pkPage->eType) + "{";
        for (uB_UInt l = 0; l < pkPage->pkLines.GetQuantity(); ++l)
        {
            const KbdLayout::KeyboardLine_t* pkLine = pkPage->pkLines[l];
            k += "(" + std::to_string(pkLine->uiTotalWidth) + ":";
            for (uB_UInt i = 0; i < pkLine->pkKeys.GetQuantity(); ++i)
            {
                const KbdLayout::KeyboardKey_t* pkKey = pkLine->pkKeys[i];
                k += " " + Utf8(pkKey->kString) + "/" + std::to_string(pkKey->uiKeyCode) + "/" +
                     std::to_string(pkKey->ubWidth) + "/" + std::to_string(pkKey->eType);
                if (pkKey->pkSubChars != nullptr)
                {
                    k += "[" + std::to_string(pkKey->pkSubChars->uiNumRows);
                    for (uB_UInt s = 0; s < pkKey->pkSubChars->pkKeys.GetQuantity(); ++s)
                    {
                        const KbdLayout::KeyboardKey_t* pkSub = pkKey->pkSubChars->pkKeys[s];
                        k += " " + Utf8(pkSub->kString) + "/" + std::to_string(pkSub->uiKeyCode) + "/" +
                             std::to_string(pkSub->eType);
                    }
                    k += "]";
                }
            }
            k += ")";
        }
        k += "}";
    }
    return k;
}

// A version-2 key written tag by tag.
inline void WriteKey(CGUIStreamWriter& w, uB_UInt uiType, const std::string& kString, uB_UInt uiCode, uB_UByte ubWeight,
                     const std::vector<std::pair<std::string, uB_UInt>>& akSub = {})
{
    w.WriteCommentTag("Key");
    w.WriteUInt(uiType, "Type");
    w.WriteString(uB_String(kString.c_str(), 0, eUTF8), "String");
    w.WriteHex(uiCode, "Code");
    w.WriteUByte(ubWeight, "Weight");
    w.WriteUInt(static_cast<uB_UInt>(akSub.size()), "NumSubKeys");
    for (const auto& kSub : akSub)
    {
        w.WriteCommentTag("SubKey");
        w.WriteUInt(1, "Type");
        w.WriteString(uB_String(kSub.first.c_str(), 0, eUTF8), "String");
        w.WriteHex(kSub.second, "Code");
        w.WriteCommentTag("/SubKey");
    }
    w.WriteCommentTag("/Key");
}

#endif
