// Tests of the font wrapper base: font IDs, the fitting-characters bisection, the fixed font table and the borrowed working memory.
#include "GUIException.h"
#include "GfxTestDoubles.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

namespace
{
// The trace capture is declared before the font, so it is constructed first and destroyed last. It
// therefore sees every line the font traces, from its construction to its destruction.
class FntWrapTest : public ::testing::Test
{
protected:
    CTraceCapture m_kTrace;
    CRecordingFntWrap m_kFont;
};
}  // namespace

TEST_F(FntWrapTest, StartsWithTheDummyFontAndRegistersWithTheComponentManager)
{
    EXPECT_EQ(m_kFont.CurrentFont(), DUMMY_FONT);
    EXPECT_EQ(m_kFont.Spacing(), 0.0f);
    EXPECT_EQ(m_kFont.GetNOFFonts(), cuiNOFFontResources);
    EXPECT_EQ(m_kFont.GetRotation(), CGUICommonEnums::RO_0);
    // Constructing the fixture's wrapper registers it by itself: the component manager hands out
    // this very object without any explicit call.
    EXPECT_EQ(&CGUIComponentManager::GetInstance().GetFntWrap(), &m_kFont);
    m_kFont.SetRotation(CGUICommonEnums::RO_270);
    EXPECT_EQ(m_kFont.GetRotation(), CGUICommonEnums::RO_270);
    m_kFont.SetFontSpacing(2.5f);
    EXPECT_EQ(m_kFont.Spacing(), 2.5f);
}

TEST_F(FntWrapTest, FontIDsFromKeyboardFontToTheTableEnd)
{
    // Valid IDs run from -2 up to the table size minus 3. With a table of N resources, the N IDs
    // -2 … N-3 are accepted. The cases probe both ends, one step past each end, and the extremes
    // of int.
    const int iLast = static_cast<int>(cuiNOFFontResources) - 3;
    const struct
    {
        int iID;
        bool bValid;
    } akCases[] = {{-2, true}, {-1, true}, {0, true}, {iLast, true}, {-3, false}, {iLast + 1, false},
                   {-2147483647 - 1, false}, {2147483647, false}};
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.iID);
        // Resetting to the default gives each rejected ID a known font to stay on. Clearing the
        // trace makes the counts below apply to this case alone.
        m_kFont.SetFont(FNT_DEFAULT);
        m_kTrace.Clear();
        const FontResource_t eID = static_cast<FontResource_t>(c.iID);
        if (c.bValid)
        {
            EXPECT_NO_THROW(m_kFont.SetFont(eID));
            EXPECT_EQ(m_kFont.CurrentFont(), eID);
            EXPECT_EQ(m_kTrace.Count("ERROR: "), 0u);
        }
        else
        {
            EXPECT_THROW(m_kFont.SetFont(eID), CGUIException);
            EXPECT_EQ(m_kFont.CurrentFont(), FNT_DEFAULT) << "unchanged";
            // A rejection is traced exactly once, with the ID printed in decimal. It also carries
            // one source position marker.
            EXPECT_EQ(m_kTrace.Count("ERROR: CFntWrap::SetFont: Invalid font ID " + std::to_string(c.iID) + ".\n"), 1u);
            EXPECT_EQ(m_kTrace.Count("FntWrap.cpp("), 1u);
        }
    }
}

// Every character measures 10 pixels.
TEST_F(FntWrapTest, FittingNumCharsBisects)
{
    // With bStartAtEnd the result is the index where the fitting tail begins, not a count. At 10
    // px per character, 35 px fits 3 characters, so the tail starts at 10 - 3 = 7. 100 px fits
    // everything, giving a start of 0; 5 px fits nothing, giving a start of 10.
    const struct
    {
        const char* pcText;
        float vMax;
        bool bStartAtEnd;
        unsigned uiExpected;
    } akCases[] = {
        {"0123456789", 35, false, 3}, {"0123456789", 35, true, 7},  {"0123456789", 100, false, 10},
        {"0123456789", 100, true, 0}, {"0123456789", 5, false, 0},  {"0123456789", 5, true, 10},
        // 9 characters fit exactly, at either end.
        {"0123456789", 90, false, 9}, {"0123456789", 90, true, 1},  {"", 0, false, 0},
        {"ab", 10, false, 1},         {"ab", 10, true, 1},          {"abcdefghijklmnopq", 123, false, 12},
        {"abcdefghijklmnopq", 123, true, 5},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(std::string(c.pcText) + " max " + std::to_string(c.vMax) + (c.bStartAtEnd ? " tail" : ""));
        const uB_String kText(c.pcText);
        // Preset to a value no case expects, so a path that leaves the output unwritten fails the
        // check.
        uB_UInt uiChars = 12345;
        m_kFont.FittingNumChars(&kText, c.vMax, uiChars, c.bStartAtEnd);
        EXPECT_EQ(uiChars, c.uiExpected);
    }
    uB_UInt uiChars = 12345;
    // A null text yields 0 characters rather than a failure.
    m_kFont.FittingNumChars(nullptr, 100, uiChars, false);
    EXPECT_EQ(uiChars, 0u);
}

TEST_F(FntWrapTest, FittingNumCharsOnALongText)
{
    const uB_String kText('x', 10000);
    uB_UInt uiChars = 0;
    // Resets the recording double's measurement counter so the bound below covers this one call.
    m_kFont.m_uiMeasurements = 0;
    m_kFont.FittingNumChars(&kText, 12345, uiChars, false);
    // 1234 characters take 12340 px, which is at most 12345; a 1235th would need 12350 px. From
    // the end, the tail therefore starts at 10000 - 1234 = 8766.
    EXPECT_EQ(uiChars, 1234u);
    // Bisecting 10000 characters takes about 14 measurements. A bound of 16 therefore rules out
    // measuring character by character.
    EXPECT_LE(m_kFont.m_uiMeasurements, 16u);
    m_kFont.FittingNumChars(&kText, 12345, uiChars, true);
    EXPECT_EQ(uiChars, 8766u);
}

TEST_F(FntWrapTest, FontTableCannotGrow)
{
    // Resizing is refused with false and two warning lines; the table keeps its fixed size.
    EXPECT_FALSE(m_kFont.SetNOFFonts(40));
    EXPECT_EQ(m_kTrace.Count("WARNING: CFntWrap::SetNOFFonts: Total number of fonts is fix for the chosen FntWrapper. "
                             "Dynamic fonts are not supported.\n"),
              1u);
    EXPECT_EQ(m_kTrace.Count("WARNING:  Request for a total of 40 fonts has been ignored. \n"), 1u);
    EXPECT_EQ(m_kFont.GetNOFFonts(), cuiNOFFontResources);
}

TEST_F(FntWrapTest, BaseMetricsAreZeroAndLeaveGlyphMetricsUnchanged)
{
    EXPECT_EQ(m_kFont.GetAscender(), 0);
    EXPECT_EQ(m_kFont.GetDescender(), 0);
    EXPECT_EQ(m_kFont.GetInternalLeading(), 0);
    // Preset nonzero metrics show that the base GetGlyphMetrics writes nothing into them.
    CFntWrap::GlyphMetrics_t kMetrics = {3.0f, 4.0f};
    m_kFont.GetGlyphMetrics('a', kMetrics);
    EXPECT_EQ(kMetrics.vWidth, 3.0f);
    EXPECT_EQ(kMetrics.vHeight, 4.0f);
}

TEST_F(FntWrapTest, WorkingMemoryIsTheGraphicsWrappers)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    rkManager.SetGfxWrap(nullptr);
    // With no graphics wrapper registered, no memory can be borrowed. Release is still called,
    // showing it is allowed when nothing is held.
    EXPECT_EQ(m_kFont.GetWorkingMemory(64), nullptr) << "no graphics wrapper";
    m_kFont.ReleaseWorkingMemory();
    // Constructing the double registers it as the graphics wrapper, from which the font then
    // borrows.
    CCallRecordingGfxWrap kWrap;
    void* pkFirst = m_kFont.GetWorkingMemory(64);
    ASSERT_NE(pkFirst, nullptr);
    EXPECT_NE(m_kFont.GetWorkingMemory(64), pkFirst) << "pieces do not overlap";
    m_kFont.ReleaseWorkingMemory();
    // After release, the wrapper hands out the first piece's address again. This shows the font
    // gave its pieces back.
    EXPECT_EQ(kWrap.GetWorkingMemory(64), pkFirst) << "released back to the wrapper";
}

TEST_F(FntWrapTest, DeleteInstanceDeletesTheRegisteredWrapper)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The new wrapper replaces the fixture's as the registered one. DeleteInstance deletes
    // whichever wrapper is registered, which leaves none.
    new CRecordingFntWrap();
    ASSERT_NE(&rkManager.GetFntWrap(), &m_kFont);
    CFntWrap::DeleteInstance();
    EXPECT_FALSE(rkManager.HasFntWrap());
}
