// Test helpers for controls: a graphics wrapper that records lines and blits, a font wrapper that records font and colour of each text, and the fixture that wires both to a tree.
#ifndef RECORDEDDRAWING_H
#define RECORDEDDRAWING_H

#include "GUIComponentManager.h"
#include "GUIFactoryManager.h"
#include "GUIResourceManager.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "BinaryStreamBuilder.h"
#include "StreamTestSupport.h"
#include "TextTestSupport.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Two decimals, without a sign on zero: what a drawing record shows of a coordinate.
inline std::string F2(double v)
{
    char ac[32];
    std::snprintf(ac, sizeof(ac), "%.2f", v);
    std::string k(ac);
    return k == "-0.00" ? "0.00" : k;
}

// Records "line", "blit" and "ninepatch" entries in drawing order; images have the sizes that
// the test gives them and exist once given a size.
class CDrawRecordingGfxWrap : public CRecordingGfxWrap
{
public:
    using CGfxWrap::BlitImgNinePatch;

    // Room for the framework's images and twenty of the application's.
    CDrawRecordingGfxWrap() { m_uiNOFImages = cuiNOFFrameworkImages + 20; }

    void SetImageSize(int iID, uB_UInt uiWidth, uB_UInt uiHeight) { m_kSizes[iID] = {uiWidth, uiHeight}; }
    uB_Bool ImageExists(ImageResource_t eID) override { return m_kSizes.count(eID) != 0; }
    void BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& k, uB_UInt uiTop, uB_UInt uiBottom,
                          uB_UInt uiLeft, uB_UInt uiRight, const uB_UByte& ubAlpha) override
    {
        m_akDrawn.push_back("ninepatch " + std::to_string(eID) + " " + F2(k.GetX1()) + "," + F2(k.GetY1()) + " " +
                            F2(k.GetX2()) + "," + F2(k.GetY2()) + " borders " + std::to_string(uiTop) + "," +
                            std::to_string(uiBottom) + "," + std::to_string(uiLeft) + "," + std::to_string(uiRight) +
                            " alpha " + std::to_string(ubAlpha));
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> ak;
        ak.swap(m_akDrawn);
        return ak;
    }

    std::vector<std::string> m_akDrawn;

protected:
    void Line(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        char ac[24];
        std::snprintf(ac, sizeof(ac), "%08X", GetForegroundColor());
        m_akDrawn.push_back("line " + F2(x1) + "," + F2(y1) + " " + F2(x2) + "," + F2(y2) + " colour " + ac +
                            " width " + F2(GetLineWidth()));
    }
    uB_UInt GetImgWidthImpl(const ImageResource_t& eID) override { return m_kSizes[eID].first; }
    uB_UInt GetImgHeightImpl(const ImageResource_t& eID) override { return m_kSizes[eID].second; }
    void BlitImgExtImpl(const ImageResource_t& eID, const uB_UInt& uiSrcX, const uB_UInt& uiSrcY,
                        const uB_UInt& uiSrcW, const uB_UInt& uiSrcH, const uB_Value& vX, const uB_Value& vY,
                        const uB_Value& vW, const uB_Value& vH, const uB_UByte& ubAlpha, const uB_Value& vAngle,
                        const uB_Value& vCX, const uB_Value& vCY) override
    {
        m_akDrawn.push_back("blit " + std::to_string(eID) + " src " + std::to_string(uiSrcX) + "," +
                            std::to_string(uiSrcY) + " " + std::to_string(uiSrcW) + "x" + std::to_string(uiSrcH) +
                            " to " + F2(vX) + "," + F2(vY) + " " + F2(vW) + "x" + F2(vH) + " alpha " +
                            std::to_string(ubAlpha) + " angle " + F2(vAngle) + " about " + F2(vCX) + "," + F2(vCY));
    }

private:
    std::map<int, std::pair<uB_UInt, uB_UInt>> m_kSizes;
};

// One printed text with the font and colour in force.
struct StyledText_t
{
    std::string text;
    float x;
    float y;
    int font;
    uB_UInt colour;
};

// The fixed metrics of CFixedFntWrap; every font ID is accepted and noted.
class CStyledFntWrap : public CFixedFntWrap
{
public:
    void SetFont(const FontResource_t& eFont) override { m_iFont = eFont; }
    void Text(const uB_Value& vX, const uB_Value& vY, const uB_String* pkText) override
    {
        m_akStyled.push_back(StyledText_t{Utf8(*pkText), vX, vY, m_iFont,
                                          CGUIComponentManager::GetInstance().GetGfxWrap().GetForegroundColor()});
    }
    std::vector<StyledText_t> Take()
    {
        std::vector<StyledText_t> ak;
        ak.swap(m_akStyled);
        return ak;
    }

    std::vector<StyledText_t> m_akStyled;
    int m_iFont = 0;
};

// A tree (root 400 x 300) drawn through the recording wrappers; images 1 to 20 are registered
// with the resource manager under made-up paths, so that requests on them are counted.
class CRecordedDrawingFixture : public CTreeFixture
{
protected:
    void SetUp() override
    {
        CTreeFixture::SetUp();
        CGUIComponentManager::GetInstance().DeleteResourceManager();
        m_pkGfx.reset(new CDrawRecordingGfxWrap());
        m_pkFnt.reset(new CStyledFntWrap());
        for (int i = 1; i <= 20; ++i)
            Resources().RegisterImageResource(uB_String(("image" + std::to_string(i) + ".png").c_str()),
                                              static_cast<ImageResource_t>(i), false);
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
    CDrawRecordingGfxWrap& Gfx() { return static_cast<CDrawRecordingGfxWrap&>(*m_pkGfx); }
    int ImageRequests(int iID) { return Resources().GetImageRequestCount(static_cast<ImageResource_t>(iID)); }

    std::unique_ptr<CStyledFntWrap> m_pkFnt;
};

// The record of a plain object, as every control holds it before its own fields, in XML.
inline std::string ObjectRecordXml(float x, float y, float w, float h, int iID)
{
    CGUIObject k(nullptr, x, y, w, h, ID(iID));
    CMemorySink kSink;
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kSink.File());
    k.WriteToStream(false);
    kWriter.SetStreamingFile(nullptr);
    return kSink.Bytes();
}

// The same object record as a binary file holds it (version 7, visible, alpha 255, no neighbours,
// behaviour or layouter).
inline CBinaryBuilder& ObjectRecordBinary(CBinaryBuilder& rk, float x, float y, float w, float h, int32_t iID)
{
    rk.Int(7).Float(x).Float(y).Float(w).Float(h).Int(iID);
    rk.Bool(false).Bool(false).Bool(false).Bool(false).Bool(false).UByte(255).Bool(false);
    return rk.Int(0).Int(0);
}

// Creates the control that an XML record with class ID describes, through the factory manager.
inline std::unique_ptr<CGUIObject> LoadControlFromXml(const std::string& kBytes)
{
    CMemorySource kSource(kBytes);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kSource.File());
    std::unique_ptr<CGUIObject> pk;
    try
    {
        pk.reset(CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream());
    }
    catch (...)
    {
        kReader.ResetStreamingFile();
        throw;
    }
    kReader.ResetStreamingFile();
    return pk;
}

#endif
