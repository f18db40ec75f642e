// Tests of the calibration root: the dots it draws, the touches it records and the quit it queues, alone and in a real main loop with scripted clicks.
#include "GUIInputCalibration.h"

#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIMouseEvent.h"
#include "GUIProfiler.h"
#include "LoopTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace
{
// Writes down the filled shapes with the colour they are drawn in.
class CShapeLoggingGfxWrap : public CRecordingGfxWrap
{
public:
    std::vector<std::string> m_akShapes;

protected:
    void FilledRect(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        Log("rect", x1, y1, x2, y2, true);
    }
    void Ellipse(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2,
                 const uB_Bool& bFilled) override
    {
        Log("ellipse", x1, y1, x2, y2, bFilled);
    }

private:
    void Log(const char* pc, uB_Value x1, uB_Value y1, uB_Value x2, uB_Value y2, bool bFilled)
    {
        std::ostringstream s;
        s << pc << " " << x1 << "," << y1 << "," << x2 << "," << y2 << (bFilled ? " filled " : " outline ")
          << std::hex << GetForegroundColor();
        m_akShapes.push_back(s.str());
    }
};

class InputCalibrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager::GetInstance().DeleteInstances();
        m_pkGfx.reset(new CShapeLoggingGfxWrap());
        // The root is larger than the physical screen: the second dot follows the screen.
        m_pkRoot.reset(new CGUIInputCalibration(1024, 600));
    }
    void TearDown() override
    {
        m_pkRoot.reset();
        CGUIProfiler::DeleteInstance();
        m_pkGfx.reset();
    }
    std::vector<std::string> Draw()
    {
        m_pkGfx->m_akShapes.clear();
        m_pkRoot->DoDraw();
        return m_pkGfx->m_akShapes;
    }
    // Runs what the clicks queued; true when a quit command was among it.
    bool QuitQueued()
    {
        CGUI::ms_bRunning.store(true);
        CGUIComponentManager::GetInstance().GetCommandHandler().Process();
        const bool bQuit = !CGUI::ms_bRunning.load();
        CGUI::ms_bRunning.store(false);
        return bQuit;
    }

    std::unique_ptr<CShapeLoggingGfxWrap> m_pkGfx;
    std::unique_ptr<CGUIInputCalibration> m_pkRoot;
};
}  // namespace

TEST_F(InputCalibrationTest, DotFirstTopLeftThenAtThePhysicalCornerThenNone)
{
    const std::string kBlack = "rect 0,0,1024,600 filled ff000000";
    EXPECT_EQ(Draw(), (std::vector<std::string>{kBlack, "ellipse 0,0,10,10 filled ffffffff"}));
    EXPECT_TRUE(m_pkRoot->DoClick(12, 9));
    EXPECT_EQ(Draw(), (std::vector<std::string>{kBlack, "ellipse 790,470,800,480 filled ffffffff"}));
    EXPECT_TRUE(m_pkRoot->DoClick(1010, 590));
    EXPECT_EQ(Draw(), std::vector<std::string>{kBlack});

    // The wrapper's global alpha scales the opaque colours.
    m_pkGfx->SetGlobalAlpha(128);
    const std::vector<std::string> akHalf = Draw();
    ASSERT_EQ(akHalf.size(), 1u);
    EXPECT_EQ(akHalf[0], "rect 0,0,1024,600 filled 80000000");
}

TEST_F(InputCalibrationTest, TouchesGiveOffsetAndSizeTruncated)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    const struct
    {
        float x1, y1, x2, y2;
        int iOffX, iOffY, iSizeX, iSizeY;
    } akCases[] = {
        {12, 9, 1010, 590, 12, 9, 1010, 590},
        {12.7f, 9.9f, 1010.99f, 590.5f, 12, 9, 1010, 590},
        {-0.5f, -3.7f, 0, 0, 0, -3, 0, 0},
        {fNaN, 3e9f, fInf, -fInf, 0, 2147483647, 2147483647, -2147483647 - 1},
    };
    for (const auto& c : akCases)
    {
        m_pkRoot.reset();
        m_pkRoot.reset(new CGUIInputCalibration(1024, 600));
        uB_Int x = -1, y = -1;
        m_pkRoot->GetOffset(x, y);
        EXPECT_EQ(x, 0) << "no touch yet";
        EXPECT_EQ(y, 0);
        m_pkRoot->DoClick(c.x1, c.y1);
        EXPECT_FALSE(QuitQueued()) << "one touch quits nothing";
        m_pkRoot->DoClick(c.x2, c.y2);
        EXPECT_TRUE(QuitQueued());
        m_pkRoot->GetOffset(x, y);
        EXPECT_EQ(x, c.iOffX) << c.x1;
        EXPECT_EQ(y, c.iOffY) << c.y1;
        m_pkRoot->GetSize(x, y);
        EXPECT_EQ(x, c.iSizeX) << c.x2;
        EXPECT_EQ(y, c.iSizeY) << c.y2;
    }
}

TEST_F(InputCalibrationTest, AThirdClickQueuesTheQuitAgainAndRecordsNothing)
{
    m_pkRoot->DoClick(12, 9);
    m_pkRoot->DoClick(1010, 590);
    EXPECT_TRUE(QuitQueued());
    EXPECT_TRUE(m_pkRoot->DoClick(500, 500));
    EXPECT_TRUE(QuitQueued());
    uB_Int x = 0, y = 0;
    m_pkRoot->GetOffset(x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 9);
    m_pkRoot->GetSize(x, y);
    EXPECT_EQ(x, 1010);
    EXPECT_EQ(y, 590);
}

TEST_F(InputCalibrationTest, RunEndsThroughTheQuitCommandAfterTwoClicks)
{
    CScriptedInputMedia kMedia;
    CGUIComponentManager::GetInstance().SetInputMedia(&kMedia);
    for (const auto& p : {std::make_pair(12, 9), std::make_pair(1010, 590)})
    {
        kMedia.m_akEvents.push_back(new CGUIMouseEvent(ET_LBUTTONDOWN, p.first, p.second, true, false, 0, 0));
        kMedia.m_akEvents.push_back(new CGUIMouseEvent(ET_LBUTTONUP, p.first, p.second, false, false, 0, 0));
    }
    // Should the loop not end, the script runs dry and a guard ends it after enough passes.
    int iPasses = 0;
    kMedia.m_kOnWait = [&] {
        if (++iPasses > 50)
            m_pkRoot->Quit();
    };
    m_pkRoot->Run();
    EXPECT_LE(iPasses, 50) << "the quit command ended the loop";
    EXPECT_TRUE(kMedia.m_akEvents.empty());
    uB_Int x = 0, y = 0;
    m_pkRoot->GetOffset(x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 9);
    m_pkRoot->GetSize(x, y);
    EXPECT_EQ(x, 1010);
    EXPECT_EQ(y, 590);
    EXPECT_FALSE(CGUI::ms_bRunning.load());
    m_pkRoot.reset();
    CGUIComponentManager::GetInstance().SetInputMedia(nullptr);
}
