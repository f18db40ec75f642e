// Test helpers for texts: a font wrapper with fixed metrics that records what it prints, and the fixture that wires it to a tree.
#ifndef TEXTTESTSUPPORT_H
#define TEXTTESTSUPPORT_H

#include "Control/GUIText.h"
#include "FileTestSupport.h"
#include "FntWrap.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


// One printed line: where, what, and the clip and rotation in force.
struct PrintedLine_t
{
    float x;
    float y;
    std::string text;
    CGUIRect clip;
    CGUICommonEnums::Rotation_t rotation;
};

// Every character is 10 pixels wide plus the spacing, every text 20 high; internal leading 3.
// Exact integers, so that the layout tables can be checked to the pixel.
class CFixedFntWrap : public CFntWrap
{
public:
    static constexpr float cvCharWidth = 10.0f;
    static constexpr float cvHeight = 20.0f;

    CFixedFntWrap() { CGUIComponentManager::GetInstance().SetFntWrap(this); }

    void Text(const uB_Value& vX, const uB_Value& vY, const uB_String* pkText) override
    {
        CGUIRect kClip;
        CGUIComponentManager::GetInstance().GetGfxWrap().GetCliprect(kClip);
        m_akPrinted.push_back(PrintedLine_t{vX, vY, Utf8(*pkText), kClip, m_eRotation});
    }
    void RequiredSpace(const uB_String* pkText, uB_Value& vWidth, uB_Value& vHeight) override
    {
        ++m_uiMeasurements;
        vWidth = (cvCharWidth + m_vSpacing) * static_cast<uB_Value>(pkText->GetLength());
        vHeight = cvHeight;
    }
    uB_Int GetInternalLeading() const override { return 3; }
    uB_Value GetTextXPosAdjustment(CGUIText::HorAligned_t eAlignment) override
    {
        m_aeXAsked.push_back(eAlignment);
        return m_vXAdjustment;
    }
    uB_Value GetTextYPosAdjustment(CGUIText::VerAligned_t) override { return m_vYAdjustment; }
    void LoadFont(const FontResource_t&) override {}
    void UnloadFont(const FontResource_t&) override {}

    std::vector<PrintedLine_t> m_akPrinted;
    std::vector<CGUIText::HorAligned_t> m_aeXAsked;
    uB_UInt m_uiMeasurements = 0;
    uB_Value m_vXAdjustment = 0;
    uB_Value m_vYAdjustment = 0;
};

// Reaches the fields that only derived texts set.
class CTestableText : public CGUIText
{
public:
    using CGUIText::CGUIText;
    void SetEllipsis(bool b) { m_bUseEllipsis = b; }
    void SetBiDi(bool b) { m_bTextIsBiDi = b; }
    const std::vector<uB_UInt>& Hyphens() const { return m_kHyphens; }
    bool LayoutOutOfDate() const { return m_bAdaptText; }
    bool HasLocalCopy() const { return m_bTextIDLocalCopy; }
    using CGUIText::PreparePrint;
};

// A tree (root 400 x 300) with the fixed font wrapper and a holder at (20, 10), 200 x 100.
class CTextFixture : public CTreeFixture
{
protected:
    void SetUp() override
    {
        CTreeFixture::SetUp();
        m_pkFnt.reset(new CFixedFntWrap());
        m_pkHolder = Probe("holder", &Root(), 20, 10, 200, 100, 7);
        Refresh();
        m_pkGfx->SetRedrawRect(CGUIRect(0, 0, 400, 300));
        m_pkGfx->SetCliprect(CGUIRect(0, 0, 400, 300));
    }
    void TearDown() override
    {
        CTreeFixture::TearDown();
        m_pkFnt.reset();
        CGUIComponentManager::GetInstance().DeleteResourceManager();
    }
    CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }

    std::unique_ptr<CFixedFntWrap> m_pkFnt;
    CProbe* m_pkHolder = nullptr;
};

inline void ExpectRect(const CGUIRect& k, float x1, float y1, float x2, float y2)
{
    EXPECT_EQ(k.GetX1(), x1);
    EXPECT_EQ(k.GetY1(), y1);
    EXPECT_EQ(k.GetX2(), x2);
    EXPECT_EQ(k.GetY2(), y2);
}

// The lines of an up-to-date layout.
inline std::vector<std::string> LineTexts(CGUIText& kText)
{
    kText.AdaptText();
    std::vector<std::string> ak;
    for (const CGUIText::ExtendedString_t& k : kText.GetLines())
        ak.push_back(Utf8(k.m_kStrText));
    return ak;
}

#endif
