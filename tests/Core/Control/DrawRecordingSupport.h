// Test helpers for passive drawn controls: a wrapper that records each drawing call as text, and a tree fixture around it.
#ifndef DRAWRECORDINGSUPPORT_H
#define DRAWRECORDINGSUPPORT_H

#include "../XmlText.h"
#include "../TraceCapture.h"
#include "../TreeTestSupport.h"
#include "../Streaming/BinaryStreamBuilder.h"
#include "../Streaming/StreamTestSupport.h"
#include "GUIStreamReaderBinary.h"
#include "GUIFactoryManager.h"
#include "GUIStandardFactory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// Records colour, line width and every shape the framework asks for, in the order asked, as
// "Line(1,49,99,1)", "color FF00FF00", "width 3" and so on.
class CShapeRecordingGfxWrap : public CRecordingGfxWrap
{
public:
    uB_Value SetLineWidth(const uB_Value& vWidth) override
    {
        m_akDraw.push_back("width " + Num(vWidth));
        return CRecordingGfxWrap::SetLineWidth(vWidth);
    }

    std::vector<std::string> m_akDraw;

protected:
    void Line(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        m_akDraw.push_back("Line(" + Corners(x1, y1, x2, y2) + ")");
    }
    void Rect(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        m_akDraw.push_back("Rect(" + Corners(x1, y1, x2, y2) + ")");
    }
    void FilledRect(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        m_akDraw.push_back("FilledRect(" + Corners(x1, y1, x2, y2) + ")");
    }
    void Ellipse(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2,
                 const uB_Bool& bFilled) override
    {
        m_akDraw.push_back("Ellipse(" + Corners(x1, y1, x2, y2) + Fill(bFilled) + ")");
    }
    void Arc(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2, const uB_Value& vStart,
             const uB_Value& vEnd, const uB_Value& vRotation, const uB_Bool& bFilled) override
    {
        m_akDraw.push_back("Arc(" + Corners(x1, y1, x2, y2) + "," + Num(vStart) + "," + Num(vEnd) + "," +
                           Num(vRotation) + Fill(bFilled) + ")");
    }
    void Ring(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2, const uB_Value& vWidth,
              const uB_Value& vStart, const uB_Value& vEnd, const uB_Value& vRotation, const uB_Bool& bFilled) override
    {
        m_akDraw.push_back("Ring(" + Corners(x1, y1, x2, y2) + "," + Num(vWidth) + "," + Num(vStart) + "," +
                           Num(vEnd) + "," + Num(vRotation) + Fill(bFilled) + ")");
    }
    void Polygon(uB_Value* pvCoordinates, const uB_UInt& uiCount, const uB_Bool& bFilled) override
    {
        std::string k = "Polygon(";
        for (uB_UInt i = 0; i + 1 < uiCount; i += 2)
            k += (i == 0 ? "" : " ") + Num(pvCoordinates[i]) + "," + Num(pvCoordinates[i + 1]);
        m_akDraw.push_back(k + Fill(bFilled) + ")");
    }
    void SetForegroundColorImpl(const uB_UByte& ubRed, const uB_UByte& ubGreen, const uB_UByte& ubBlue,
                                const uB_UByte& ubAlpha) override
    {
        CRecordingGfxWrap::SetForegroundColorImpl(ubRed, ubGreen, ubBlue, ubAlpha);
        char ac[24];
        std::snprintf(ac, sizeof(ac), "color %08X", GetForegroundColor());
        m_akDraw.push_back(ac);
    }

private:
    static std::string Corners(uB_Value x1, uB_Value y1, uB_Value x2, uB_Value y2)
    {
        return Num(x1) + "," + Num(y1) + "," + Num(x2) + "," + Num(y2);
    }
    static std::string Fill(uB_Bool bFilled) { return bFilled ? ",filled" : ",outline"; }
};

// The fields of a plain object's record as the XML writer writes them (its version 7 part).
inline std::string ObjectPartXML(float x, float y, float w, float h, int iID)
{
    CGUIObject kObject(nullptr, x, y, w, h, ID(iID));
    CMemorySink kSink;
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kSink.File());
    kObject.WriteToStream(false);
    kWriter.SetStreamingFile(nullptr);
    return kSink.Bytes();
}

// A plain object's fields in binary (version 7, no behaviour or layouter).
inline CBinaryBuilder& ObjectPart(CBinaryBuilder& rk, float x, float y, float w, float h, int32_t iID)
{
    rk.Int(7).Float(x).Float(y).Float(w).Float(h).Int(iID);
    rk.Bool(false).Bool(false).Bool(false).Bool(false).Bool(false).UByte(255).Bool(false);
    return rk.Int(0).Int(0);
}

// Loads one control from binary bytes through the factory manager; every byte must be read.
inline std::unique_ptr<CGUIObject> LoadBinary(const std::string& kBytes)
{
    CMemorySource kSource(kBytes);
    CGUIStreamReaderBinary kReader;
    kReader.SetStreamingFile(kSource.File());
    EXPECT_EQ(kReader.ReadStreamingFileHeader(), 1);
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
    EXPECT_EQ(kSource.Position(), kBytes.size());
    return pk;
}

// A 400 x 300 root over the recording wrapper, the standard factory for stream round trips, and
// the invalidated rectangles since the last Settle().
class CDrawnControlFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIEventHandler::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        m_pkGfx.reset(new CShapeRecordingGfxWrap());
        m_pkRoot.reset(new CTestRoot(400.0f, 300.0f));
    }
    void TearDown() override
    {
        m_pkRoot.reset();
        CGUIEventHandler::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        m_pkGfx.reset();
        CGUIComponentManager::GetInstance().DeleteProperties();
    }
    CGUIEventHandler& Handler() { return CGUIComponentManager::GetInstance().GetEventHandler(); }

    // Geometry made visible and the invalidation and drawing records emptied, as after a frame.
    void Settle()
    {
        m_pkRoot->UpdateInvalidation();
        m_pkGfx->ResetInvalidation();
        m_pkGfx->m_akDraw.clear();
    }
    size_t InvalidatedCount() const { return m_pkGfx->GetInvalidatedRectList().GetQuantity(); }
    // What the object's DoDraw asks of the wrapper.
    std::vector<std::string> Drawn(CGUIObject& rkObject)
    {
        m_pkGfx->m_akDraw.clear();
        EXPECT_TRUE(rkObject.DoDraw());
        std::vector<std::string> ak;
        ak.swap(m_pkGfx->m_akDraw);
        return ak;
    }

    std::unique_ptr<CShapeRecordingGfxWrap> m_pkGfx;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

#endif
