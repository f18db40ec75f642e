// Test helpers for editable texts and edits: a font of varying character widths and the checks of the width list.
#ifndef EDITTESTSUPPORT_H
#define EDITTESTSUPPORT_H

#include "ArabicUTFConverter.h"
#include "Control/GUIEditableText.h"
#include "ButtonTestSupport.h"
#include "TextTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

// Characters of different widths (6 to 10 pixels by their code), doubled in FNT_DEFAULT, so that
// an entry taken from the wrong character or the wrong font shows. 20 pixels high.
class CVaryingFntWrap : public CFixedFntWrap
{
public:
    static uB_Value CharWidth(uB_UTF16 wc, FontResource_t eFont)
    {
        return static_cast<uB_Value>(6 + wc % 5) * (eFont == FNT_DEFAULT ? 2.0f : 1.0f);
    }
    void RequiredSpace(const uB_String* pkText, uB_Value& vWidth, uB_Value& vHeight) override
    {
        ++m_uiMeasurements;
        vWidth = 0;
        for (uB_UInt i = 0; i < pkText->GetLength(); ++i)
            vWidth += CharWidth(pkText->GetInternalUTF16()[i], m_eCurFont);
        vHeight = cvHeight;
    }
};

// The text's own string, or its logical form for a right-to-left text.
inline uB_String LogicalText(const CGUIEditableText& k)
{
    return k.GetPassword();
}

// Checks everything the width list promises against a plain measurement of every prefix:
// single-line L + 1 entries from 0.0 (right-to-left: the same widths in field order), text width
// = last entry + cursor width and at least the holder's width; multi-line: length + 1 entries per
// line from 0.0, lines joining to the text, height = lines x line height; cursor and selection
// inside the list.
inline void ExpectWidthListHolds(CGUIEditableText& k, const uB_String& kExpectedText, const std::string& kWhere)
{
    SCOPED_TRACE(kWhere);
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetFont(k.GetFont());
    rkGfx.SetFontSpacing(k.GetFontSpacing());
    const auto Width = [&](const uB_String& s) {
        uB_Value w = 0;
        uB_Value h = 0;
        rkGfx.RequiredSpace(&s, w, h);
        return w;
    };
    const std::vector<uB_Value>& akW = k.GetWidthList();
    ASSERT_FALSE(akW.empty());
    EXPECT_LT(k.GetCursorIndex(), akW.size());
    EXPECT_LE(k.GetSelStartIndex(), k.GetSelEndIndex());
    EXPECT_LT(k.GetSelEndIndex(), akW.size());
    const uB_Value vHolder = k.GetContainingObject() != nullptr ? k.GetContainingObject()->GetWidth() : 0.0f;
    if (k.IsTextSingleLine())
    {
        EXPECT_TRUE(k.GetLines().empty());
        const uB_String kText = k.IsBidi() ? ArabicUTFConverter::GetInternTextData(*k.GetText(), false) : *k.GetText();
        EXPECT_EQ(Utf8(k.GetPassword()), Utf8(kExpectedText));
        ASSERT_EQ(akW.size(), kText.GetLength() + 1u);
        EXPECT_EQ(akW[0], 0.0f);
        std::vector<uB_Value> akPrefix;
        for (uB_UInt i = 0; i <= kText.GetLength(); ++i)
            akPrefix.push_back(i == 0 ? 0.0f : Width(kText.SubString(0, i)));
        if (k.IsBidi())
        {
            std::vector<uB_Value> akSorted(akW);
            std::sort(akSorted.begin(), akSorted.end());
            EXPECT_EQ(akSorted, akPrefix);
            EXPECT_EQ(k.GetTextWidth(), std::max(akPrefix.back() + k.GetCursorWidth(), vHolder));
        }
        else
        {
            EXPECT_EQ(akW, akPrefix);
            EXPECT_EQ(k.GetTextWidth(), std::max(akW.back() + k.GetCursorWidth(), vHolder));
        }
        return;
    }
    const std::vector<CGUIText::ExtendedString_t>& akLines = k.GetLines();
    ASSERT_FALSE(akLines.empty());
    uB_String kJoined;
    size_t t = 0;
    for (const CGUIText::ExtendedString_t& rkLine : akLines)
    {
        kJoined += rkLine.m_kStrText;
        for (uB_UInt i = 0; i <= rkLine.m_kStrText.GetLength(); ++i, ++t)
        {
            ASSERT_LT(t, akW.size());
            EXPECT_EQ(akW[t], i == 0 ? 0.0f : Width(rkLine.m_kStrText.SubString(0, i))) << "line " << Utf8(rkLine.m_kStrText);
        }
    }
    EXPECT_EQ(t, akW.size());
    const uB_String kShown = k.IsBidi() ? ArabicUTFConverter::GetInternTextData(*k.GetText(), false) : *k.GetText();
    EXPECT_EQ(Utf8(kJoined), Utf8(kShown));
    EXPECT_EQ(Utf8(k.GetPassword()), Utf8(kExpectedText));
    EXPECT_EQ(k.GetTextHeight(), static_cast<uB_Value>(akLines.size()) * k.GetLineHeight());
}

inline std::vector<std::string> Lines(const CGUIEditableText& k)
{
    std::vector<std::string> ak;
    for (const CGUIText::ExtendedString_t& r : k.GetLines())
        ak.push_back(Utf8(r.m_kStrText));
    return ak;
}

#endif
