// The scrolling plot: the window of segments, ticks of the framework timer with and without retained values, manual refresh, sources and buffers, the zero line, copies and the stream format.
#include "Control/GUIPlot.h"
#include "RecordedDrawing.h"
#include "RefusedRecordSupport.h"

#include "../TraceCapture.h"
#include "GUIEventHandler.h"
#include "GUIMouseEvent.h"
#include "GUIStandardFactory.h"
#include "GUIStreamingException.h"
#include "GUITimer.h"
#include "StreamRoundTrip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A font resource ID that SetUp registers at size 16, so tests can set it on plots and count how
// often it is requested.
const FontResource_t cePlotFont = static_cast<FontResource_t>(1);

// Every test starts with only the standard factory registered and the fixture's timer at time 0,
// so the times given to TickAt are absolute.
class GUIPlotTest : public CRecordedDrawingFixture
{
protected:
    void SetUp() override
    {
        CRecordedDrawingFixture::SetUp();
        // Recreating the factory manager before adding the standard factory means the round trips,
        // which rebuild plots through LoadDialogFromStream, see only this test's factory.
        CGUIFactoryManager::DeleteInstance();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        Resources().RegisterFontResource(uB_String("font.ttf"), cePlotFont, 16, CFntWrap::FNT_NORMAL, false);
        // Starting the clock at 0 makes TickAt(100) the plot's first tick in every test.
        m_pkTimer->m_uiNow = 0;
    }
    void TearDown() override
    {
        // The manager built in SetUp is dropped before the recorded drawing fixture tears down.
        CGUIFactoryManager::DeleteInstance();
        CRecordedDrawingFixture::TearDown();
    }
    // 350 x 200 at (20, 40): the plot's left edge is 20 + 50, the zero line at 40 + 100.
    CGUIPlot* NewPlot()
    {
        // The plot becomes a child of the root, and no test deletes it. Refresh runs before the
        // plot is returned, so it is laid out before the first draw or event.
        CGUIPlot* pk = new CGUIPlot(&Root(), 20, 40, 350, 200, ID(6));
        Refresh();
        return pk;
    }
    // The recorded data lines of the colour, as "x1,y1 x2,y2".
    std::vector<std::string> DataLines(CGUIPlot& rk, const std::string& kColour = "FFFF0000")
    {
        Refresh();
        // Both Take calls throw away earlier records. The graphics list then holds only this
        // DoDraw, and tests that take the font records afterwards see only this draw's labels.
        Gfx().Take();
        m_pkFnt->Take();
        EXPECT_TRUE(rk.DoDraw());
        std::vector<std::string> ak;
        // A record of the wanted colour is cut from its fifth character up to " colour", which
        // leaves the two end points.
        for (const std::string& k : Gfx().Take())
            if (k.find("colour " + kColour) != std::string::npos)
                ak.push_back(k.substr(5, k.find(" colour") - 5));
        return ak;
    }
    // The height of the newest drawn sample above the zero line.
    static std::string Newest(const std::vector<std::string>& ak)
    {
        if (ak.empty())
            return "none";
        const std::string& k = ak.back();
        // The y after the last comma is the end of the newest segment. The zero line lies at 140
        // (40 + 100), so an end at y 100 reads "40.00".
        const float y = std::stof(k.substr(k.rfind(',') + 1));
        return F2(140 - y);
    }
    void TickAt(uB_UInt uiTime)
    {
        m_pkTimer->m_uiNow = uiTime;
        // Process runs whatever timer entries are due at the new time.
        m_pkTimer->Process();
    }
    void Mouse(EventType_t eType, int x, int y)
    {
        // The event is deleted when this scope ends, so HandleEvent only borrows it.
        std::unique_ptr<CGUIEvent> pk(new CGUIMouseEvent(eType, x, y, eType != ET_LBUTTONUP, false, 0, 0.0f));
        Handler().HandleEvent(pk.get());
    }
};

TEST_F(GUIPlotTest, TheWindowShowsOneSegmentPerSampleStep)
{
    CGUIPlot* pk = NewPlot();
    // With the default settings, 30 segments of 10 px fill the 300 px from x 70 to x 370. Every
    // segment lies on the zero line because the buffers start at 0.
    EXPECT_EQ(pk->GetReadLength(), 30u);
    std::vector<std::string> ak = DataLines(*pk);
    ASSERT_EQ(ak.size(), 30u);
    EXPECT_EQ(ak.front(), "70.00,140.00 80.00,140.00");
    EXPECT_EQ(ak.back(), "360.00,140.00 370.00,140.00");

    // An x scaling below 1 becomes 1; 0.1 units per px print whole numbers (20 x 0.1 = 2).
    pk->SetScaling(0.5f, 0.1f);
    uB_Value vX = 0, vY = 0;
    pk->GetScaling(vX, vY);
    EXPECT_FLOAT_EQ(vX, 1);
    // At 1 px per sample, 300 px would need 300 segments, but a ring of 300 samples holds only 299
    // of them.
    EXPECT_EQ(pk->GetReadLength(), 299u) << "300 px wide, but a ring of 300 shows 299 segments";
    EXPECT_EQ(pk->GetDecimals(), 0u);
    pk->SetScaling(10, 0.0125f);
    // 0.0125 units per px times the 20 px label spacing gives steps of 0.25, which need two
    // decimals.
    EXPECT_EQ(pk->GetDecimals(), 2u);
    DataLines(*pk);
    const std::vector<StyledText_t> akLabels = m_pkFnt->Take();
    ASSERT_FALSE(akLabels.empty());
    // The label 20 px above the zero line reads 0.25.
    bool bFound = false;
    for (const StyledText_t& k : akLabels)
        bFound = bFound || (k.text == "0.25" && k.y + 10 == 120);
    EXPECT_TRUE(bFound);

    pk->SetWidth(150);
    // 150 px minus the 50 px left padding leaves 100 px, which is 10 segments of 10 px.
    EXPECT_EQ(pk->GetReadLength(), 10u);
}

TEST_F(GUIPlotTest, TimerTicksCloseTheOpenSampleAndRetainOrDropIt)
{
    CGUIPlot* pk = NewPlot();
    // At 0.5 units per px, the value 20 stands 40 px above the zero line.
    pk->SetScaling(10, 0.5f);  // 2 px per unit
    TickAt(100);  // the first tick opens the sample at the read position
    pk->AddData(0, 10);
    pk->AddData(0, 20);  // overwrites the open sample
    // The first tick opens the sample but does not close it yet, so the newest drawn segment still
    // ends at 0.
    EXPECT_EQ(Newest(DataLines(*pk)), "0.00") << "the open sample shows after the tick";
    TickAt(200);
    // The tick at 200 closes the sample that holds 20, and 20 / 0.5 = 40 px.
    EXPECT_EQ(Newest(DataLines(*pk)), "40.00");
    TickAt(300);
    // With retained values, the sample opened at 200 starts from 20 and is closed at 300
    // unchanged.
    EXPECT_EQ(Newest(DataLines(*pk)), "40.00") << "retained";
    pk->SetRetainValues(false);
    TickAt(400);
    // The sample closed at 400 was opened at 300 while values were still retained, so it still
    // holds 20.
    EXPECT_EQ(Newest(DataLines(*pk)), "40.00");
    TickAt(500);
    EXPECT_EQ(Newest(DataLines(*pk)), "0.00") << "dropped to 0 at the next tick";
    TickAt(550);
    // Ticks at 100 to 500 moved the read index five times. At 550 only 50 of the interval have
    // passed.
    EXPECT_EQ(pk->GetReadIndex(), 5u) << "no tick before the interval";

    pk->SetRefresh(false, 100);
    TickAt(1000);
    // Leaving automatic refresh takes the plot off the timer, so even 500 time units later nothing
    // moves.
    EXPECT_EQ(pk->GetReadIndex(), 5u) << "manual mode has no timer";
}

TEST_F(GUIPlotTest, ManualRefreshMovesTheWindowOneSampleAtATime)
{
    CGUIPlot* pk = NewPlot();
    pk->SetRefresh(false, 0);
    pk->SetScaling(10, 1);
    pk->AddData(0, 5);
    // Each manual Refresh moves the read index by one, as a tick does.
    pk->Refresh();
    EXPECT_EQ(pk->GetReadIndex(), 1u);
    EXPECT_EQ(Newest(DataLines(*pk)), "0.00");
    pk->Refresh();
    // Just as with ticks, a value shows one step after it is written. The 5 stored at index 1 is
    // drawn only after the second Refresh.
    EXPECT_EQ(Newest(DataLines(*pk)), "5.00");
    EXPECT_FLOAT_EQ(pk->GetSample(0, 1), 5);
}

TEST_F(GUIPlotTest, SourcesAndBufferSizesReplaceTheBuffers)
{
    CGUIPlot* pk = NewPlot();
    pk->AddData(0, 7);
    pk->SetNumberOfDataSources(11);
    // A count of 11 is refused: the count stays 1 and the buffer keeps the 7.
    EXPECT_EQ(pk->GetNumberOfDataSources(), 1u);
    EXPECT_FLOAT_EQ(pk->GetSample(0, pk->GetWriteIndex()), 7);
    // A valid count replaces the buffers with zeroed ones, 3 sources × 300 samples.
    pk->SetNumberOfDataSources(3);
    EXPECT_EQ(pk->GetNumberOfDataSources(), 3u);
    for (uB_UInt s = 0; s < 3; ++s)
        for (uB_UInt i = 0; i < 300; ++i)
            ASSERT_EQ(pk->GetSample(s, i), 0.0f);
    TickAt(100);
    // An index equal to the number of sources is ignored.
    pk->AddData(3, 1);  // no such source
    pk->AddData(2, 9);
    pk->SetLineColor(2, 0xFF00FF00u);
    TickAt(200);
    // Source 2 draws its 9 at 180 px, which is 20 px per unit. Source 0, in the default red, still
    // draws 0.
    EXPECT_EQ(Newest(DataLines(*pk, "FF00FF00")), "180.00");
    EXPECT_EQ(Newest(DataLines(*pk)), "0.00");

    // Shrinking the buffer brings the positions and the window into it.
    for (uB_UInt i = 0; i < 250; ++i)
        pk->DoAnimate(1);
    // Two ticks plus 250 animation steps give a read index of 252.
    EXPECT_EQ(pk->GetReadIndex(), 252u);
    pk->SetBufferSize(10);
    EXPECT_LT(pk->GetReadIndex(), 10u);
    EXPECT_LT(pk->GetWriteIndex(), 10u);
    // A ring of 10 samples shows 9 segments, just as 300 showed 299.
    EXPECT_EQ(pk->GetReadLength(), 9u);
    EXPECT_EQ(DataLines(*pk).size(), 9u);
    pk->SetBufferSize(0);
    // A size of 0 becomes 1, and one sample gives a window with no segments.
    EXPECT_EQ(pk->GetBufferSize(), 1u);
    EXPECT_EQ(pk->GetReadLength(), 0u);
    pk->DoAnimate(1);
    pk->Refresh();
    EXPECT_TRUE(DataLines(*pk).empty());

    // Colour indices of 10 or more belong to no source.
    CTraceCapture kTrace;
    pk->SetLineColor(10, 0xFF123456u);
    // The refused index leaves the three colours that SetLineColor(2, …) gave, and traces one
    // message.
    EXPECT_EQ(pk->GetNumberLineColors(), 3u);
    EXPECT_EQ(kTrace.Count("is not below 10"), 1u);
    pk->SetLabelSpacingY(0);
    // A spacing of 0 set directly becomes 20. The stream reader refuses 0 instead (see the round
    // trip test).
    EXPECT_EQ(pk->GetLabelSpacingY(), 20u);
}

TEST_F(GUIPlotTest, OnlyVerticalDragsMoveTheZeroLine)
{
    CGUIPlot* pk = NewPlot();
    Mouse(ET_LBUTTONDOWN, 200, 100);
    Mouse(ET_MOUSEMOVE, 230, 110);
    Mouse(ET_LBUTTONUP, 230, 110);
    // The drag went 30 px right and 10 px down. Only the vertical 10 moved the zero line, so every
    // segment now lies at y 150.
    EXPECT_FLOAT_EQ(pk->GetOffset(), 10);
    EXPECT_EQ(DataLines(*pk).front(), "70.00,150.00 80.00,150.00");
    // The two clicks that follow happen at time 5000, well after the drag, and together they set
    // the offset back to 0.
    m_pkTimer->m_uiNow = 5000;
    Mouse(ET_LBUTTONDOWN, 200, 100);
    Mouse(ET_LBUTTONUP, 200, 100);
    Mouse(ET_LBUTTONDOWN, 200, 100);
    Mouse(ET_LBUTTONUP, 200, 100);
    EXPECT_FLOAT_EQ(pk->GetOffset(), 0);
    pk->SetInteractive(false);
    // A plot that is not interactive refuses the drag and keeps its offset.
    EXPECT_FALSE(pk->DoDrag(0, 5, 0, 0));
    EXPECT_FLOAT_EQ(pk->GetOffset(), 0);
}

TEST_F(GUIPlotTest, CopiesGetTheirOwnBuffersSlotsFontAndTimerEntry)
{
    CGUIPlot* pk = NewPlot();
    pk->SetNumberOfDataSources(2);
    pk->SetLineColor(1, 0xFF0000AAu);
    pk->SetFontID(cePlotFont);
    pk->AddData(1, 4);
    {
        // The copy lives only in this block, so the checks after it see what the copy's
        // destruction undid.
        CGUIPlot kCopy(*pk);
        EXPECT_EQ(kCopy.GetNumberOfDataSources(), 2u);
        EXPECT_EQ(kCopy.GetLineColor(1), 0xFF0000AAu);
        // The copy does not take the 4 written to the original.
        EXPECT_FLOAT_EQ(kCopy.GetSample(1, kCopy.GetWriteIndex()), 0) << "its own zeroed buffers";
        // The copy makes its own font request, and destroying it brings the count back to 1.
        EXPECT_EQ(Resources().GetFontRequestCount(cePlotFont), 2);
        EXPECT_TRUE(m_pkTimer->IsAnimating(&kCopy));
        kCopy.AddData(1, 8);
        // Data added to the copy does not reach the original's buffer.
        EXPECT_FLOAT_EQ(pk->GetSample(1, pk->GetWriteIndex()), 4);
    }
    EXPECT_EQ(Resources().GetFontRequestCount(cePlotFont), 1);
    EXPECT_TRUE(m_pkTimer->IsAnimating(pk));
    TickAt(100);
    // The original still ticks after the copy has been destroyed.
    EXPECT_EQ(pk->GetReadIndex(), 1u) << "the destroyed copy left the original's entry";
}

TEST_F(GUIPlotTest, RoundTripsThroughTheFactoryAndRefusesHostileSizes)
{
    CGUIPlot* pk = NewPlot();
    pk->SetNumberOfDataSources(4);
    pk->SetBufferSize(500);
    pk->SetRefresh(true, 250);
    pk->SetRetainValues(false);
    pk->SetLabelSpacingY(25);
    pk->SetScaling(4, 0.2f);
    pk->SetOffset(-6);
    pk->SetPadding(30, 8);
    pk->SetFontID(cePlotFont);
    pk->SetAxisColor(0xFF0A0B0Cu);
    pk->SetAxisLineWidth(2);
    // For i 10 and 11 the index falls back to 9. Colour 9 ends as 0xFF20000B from i = 11, and the
    // count stays 10.
    for (uB_UInt i = 0; i < 12; ++i)
        pk->SetLineColor(i < 10 ? i : 9, 0xFF200000u + i);
    pk->SetLineWidth(3);
    pk->SetInteractive(false);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        CGUIPlot* pkPlot = dynamic_cast<CGUIPlot*>(pkRead.get());
        ASSERT_NE(pkPlot, nullptr);
        EXPECT_EQ(pkPlot->GetNumberOfDataSources(), 4u);
        EXPECT_EQ(pkPlot->GetBufferSize(), 500u);
        uB_Bool bAuto = false;
        uB_UInt uiInterval = 0;
        pkPlot->GetRefresh(bAuto, uiInterval);
        EXPECT_TRUE(bAuto);
        EXPECT_EQ(uiInterval, 250u);
        // A plot read with automatic refresh puts itself on the timer.
        EXPECT_TRUE(m_pkTimer->IsAnimating(pkPlot));
        EXPECT_FALSE(pkPlot->GetRetainValues());
        EXPECT_EQ(pkPlot->GetLabelSpacingY(), 25u);
        uB_Value vX = 0, vY = 0;
        pkPlot->GetScaling(vX, vY);
        EXPECT_FLOAT_EQ(vX, 4);
        EXPECT_FLOAT_EQ(vY, 0.2f);
        EXPECT_FLOAT_EQ(pkPlot->GetOffset(), -6);
        pkPlot->GetPadding(vX, vY);
        EXPECT_FLOAT_EQ(vX, 30);
        EXPECT_FLOAT_EQ(vY, 8);
        EXPECT_EQ(pkPlot->GetFontID(), cePlotFont);
        EXPECT_EQ(pkPlot->GetAxisColor(), 0xFF0A0B0Cu);
        EXPECT_FLOAT_EQ(pkPlot->GetAxisLineWidth(), 2);
        EXPECT_EQ(pkPlot->GetNumberLineColors(), 10u);
        EXPECT_EQ(pkPlot->GetLineColor(9), 0xFF20000Bu);
        EXPECT_FLOAT_EQ(pkPlot->GetLineWidth(), 3);
        EXPECT_FALSE(pkPlot->GetInteractive());
        EXPECT_EQ(pkPlot->GetReadLength(), pk->GetReadLength());
        // Both plots draw source 3, in its colour 0xFF200003, at the same points.
        EXPECT_EQ(DataLines(*pkPlot, "FF200003"), DataLines(*pk, "FF200003"));
    }
    // Each plot read in the loop was released with its unique_ptr, so the font is requested only
    // by the original.
    EXPECT_EQ(Resources().GetFontRequestCount(cePlotFont), 1);

    const StreamFormat kXML = AllStreamFormats()[0];
    const std::string kGood = StreamOut(kXML, [&](CGUIStreamWriter&) { pk->WriteToStream(true); });
    const struct
    {
        const char* pcFrom;
        const char* pcTo;
    } akRefused[] = {
        {"<BufferSize>500<", "<BufferSize>65537<"},
        {"<BufferSize>500<", "<BufferSize>4000000000<"},
        {"<Label-Spacing>25<", "<Label-Spacing>0<"},
        {"<LineColors>10<", "<LineColors>11<"},
    };
    for (const auto& c : akRefused)
        ExpectRefusedXml(kGood, c.pcFrom, c.pcTo);
    // The largest accepted buffer reads.
    std::string kLargest = kGood;
    // 65536 is the largest buffer size the reader accepts.
    kLargest.replace(kLargest.find("<BufferSize>500<"), std::strlen("<BufferSize>500<"), "<BufferSize>65536<");
    StreamIn(kXML, kLargest, [&](CGUIStreamReader&) {
        CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
        std::unique_ptr<CGUIObject> pkRead(rkFactories.LoadDialogFromStream());
        EXPECT_EQ(dynamic_cast<CGUIPlot&>(*pkRead).GetBufferSize(), 65536u);
    });
}

// Labels beyond the integer range keep their sign: above the zero line the largest value, below
// it the smallest.
TEST_F(GUIPlotTest, SaturatedAxisLabelsKeepTheirSign)
{
    CGUIPlot* pk = NewPlot();
    // At 1e9 units per px, a label 20 px from the zero line already stands for 2e10, beyond the
    // range of int.
    pk->SetScaling(10, 1e9f);
    DataLines(*pk);
    const std::vector<StyledText_t> akLabels = m_pkFnt->Take();
    int iAbove = 0;
    int iBelow = 0;
    for (const StyledText_t& k : akLabels)
    {
        // The same +10 as in the window test maps a label's recorded y onto its line.
        const float y = k.y + 10;
        if (y < 140)
        {
            ++iAbove;
            EXPECT_EQ(k.text, "2147483647") << "at " << y;
        }
        else if (y > 140)
        {
            ++iBelow;
            EXPECT_EQ(k.text, "-2147483648") << "at " << y;
        }
    }
    EXPECT_GT(iAbove, 0);
    EXPECT_GT(iBelow, 0);
}

TEST_F(GUIPlotTest, ExtremeSettingsDrawBoundedAndFinite)
{
    CGUIPlot* pk = NewPlot();
    // The largest buffer, so the checks below show that a draw stays small even when many samples
    // exist.
    pk->SetBufferSize(65536);
    const struct
    {
        const char* pcName;
        float vPaddingX, vScalingX, vScalingY, vOffset;
    } akCases[] = {
        {"padding far left", -1e9f, 1, 0.05f, 0},
        {"y scaling 0", 50, 10, 0, 0},
        {"huge x scaling", 50, 3e38f, 1, 0},
        {"huge offset", 50, 10, 1, 3e38f},
    };
    // Each case pushes one of padding, x scaling, y scaling and offset to an extreme while the
    // others stay usable.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        pk->SetPadding(c.vPaddingX, 5);
        pk->SetScaling(c.vScalingX, c.vScalingY);
        pk->SetOffset(c.vOffset);
        pk->AddData(0, 1);
        Refresh();
        Gfx().Take();
        pk->DoDraw();
        const std::vector<std::string> ak = Gfx().Take();
        // Fewer than 1000 records, even though the buffer holds 65536 samples.
        EXPECT_LT(ak.size(), 1000u);
        for (const std::string& k : ak)
            EXPECT_TRUE(k.find("nan") == std::string::npos && k.find("inf") == std::string::npos) << k;
    }
}
}  // namespace
