// The calendar: date arithmetic (the weekday checked against glibc), the month grid as drawn, navigation, clicks and swipes through the event handler, localised names, the data pool and the stream format.
#include "../ResourceIds.h"
#include "Control/GUICalendar.h"
#include "GUIEventHandler.h"
#include "RecordedDrawing.h"

#include "GUIDataPool.h"
#include "GUIFactoryManager.h"
#include "GUILocalisationHandler.h"
#include "GUIMouseEvent.h"
#include "GUIStandardFactory.h"
#include "GUIStreamingException.h"
#include "GUIValue.h"
#include "StreamRoundTrip.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Casts small integers to the resource ID types so the tables and calls below can name fonts and
// texts by number.
FontResource_t Fnt(int i) { return static_cast<FontResource_t>(i); }
TextResource_t Txt(int i) { return static_cast<TextResource_t>(i); }

// Formats the date as year-month-day without zero padding, e.g. "2019-1-1", unlike the pool entry
// read by PoolText, which pads day and month.
std::string DateOf(const CGUICalendar& k)
{
    uB_UByte d = 0, m = 0;
    uB_UInt y = 0;
    // GetDate fills the three out-parameters; std::to_string then widens the byte values to
    // integers so they print as numbers.
    k.GetDate(d, m, y);
    return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
}

// ---- date arithmetic ----

TEST(GUICalendarDates, LeapYearsAndMonthLengths)
{
    // Covers the 400-year rule (2000, 2400, 0), the 100-year rule (1900, 2100) and the plain rule
    // (4, 2024, 2023, 1).
    const struct
    {
        uB_UInt uiYear;
        bool bLeap;
    } akYears[] = {{2000, true}, {2024, true}, {1900, false}, {2023, false}, {2100, false}, {2400, true}, {4, true},
                   {0, true},    {1, false}};
    for (const auto& c : akYears)
    {
        SCOPED_TRACE(c.uiYear);
        EXPECT_EQ(CGUICalendar::IsLeapYear(c.uiYear), c.bLeap);
        // February's length must agree with IsLeapYear for every year in the table.
        EXPECT_EQ(CGUICalendar::CalculateNumberOfDays(2, c.uiYear), c.bLeap ? 29 : 28);
    }
    // Indexed by month directly: index 0 and index 13 lie outside 1 to 12 and must give 0 days.
    const uB_UByte aubLengths[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 0};
    for (int m = 0; m <= 13; ++m)
        EXPECT_EQ(CGUICalendar::CalculateNumberOfDays(static_cast<uB_UByte>(m), 2023), aubLengths[m]) << m;

    // Rejects day 0, month 0, month 13, day 32, 31 April and 29 February of a common year, and
    // accepts 29 February 2024 and 30 April.
    const struct
    {
        int d, m;
        uB_UInt y;
        bool bValid;
    } akDates[] = {{29, 2, 2024, true}, {29, 2, 2023, false}, {31, 4, 2023, false}, {30, 4, 2023, true},
                   {0, 1, 2023, false}, {1, 0, 2023, false},  {1, 13, 2023, false}, {32, 1, 2023, false}};
    for (const auto& c : akDates)
        EXPECT_EQ(CGUICalendar::IsValidInput(static_cast<uB_UByte>(c.d), static_cast<uB_UByte>(c.m), c.y), c.bValid)
            << c.d << "." << c.m << "." << c.y;
}

// Every day from 1 January of year 1 to 31 December 3000: the month lengths and the weekday
// against glibc's proleptic Gregorian calendar, one day of seconds at a time.
TEST(GUICalendarDates, EveryWeekdayFromYearOneTo3000MatchesGlibc)
{
    // tm_year counts from 1900, so year 1 is 1 - 1900 = -1899; timegm reads the fields as UTC, so
    // no time zone or daylight saving shifts the steps of 86400 seconds.
    std::tm kStart = {};
    kStart.tm_year = 1 - 1900;
    kStart.tm_mon = 0;
    kStart.tm_mday = 1;
    std::time_t t = timegm(&kStart);
    long long llMismatches = 0;
    // The day count comes from CalculateNumberOfDays, so a wrong month length moves our dates out
    // of step with glibc's, and every later day then shows up as a mismatch.
    for (uB_UInt y = 1; y <= 3000; ++y)
        for (uB_UByte m = 1; m <= 12; ++m)
            for (uB_UByte d = 1, n = CGUICalendar::CalculateNumberOfDays(m, y); d <= n; ++d, t += 86400)
            {
                std::tm kDay = {};
                // gmtime_r returns null if the time cannot be represented; the assertion stops the
                // test there instead of comparing a zeroed tm.
                ASSERT_NE(gmtime_r(&t, &kDay), nullptr);
                if (kDay.tm_year + 1900 != static_cast<int>(y) || kDay.tm_mon + 1 != m || kDay.tm_mday != d ||
                    kDay.tm_wday != CGUICalendar::CalcWeekdayFromDate(d, m, y))
                {
                    // Only the first five mismatches are reported, so a single early error does
                    // not flood the output; the counter still counts all of them.
                    if (++llMismatches <= 5)
                        ADD_FAILURE() << y << "-" << int(m) << "-" << int(d) << ": glibc " << kDay.tm_year + 1900
                                      << "-" << kDay.tm_mon + 1 << "-" << kDay.tm_mday << " weekday " << kDay.tm_wday
                                      << ", ours " << int(CGUICalendar::CalcWeekdayFromDate(d, m, y));
                }
            }
    EXPECT_EQ(llMismatches, 0);
    // After the loop t has advanced once per visited day, so it lands on 1 January 3001 only if
    // the month lengths summed to the right total.
    std::tm kEnd = {};
    ASSERT_NE(gmtime_r(&t, &kEnd), nullptr);
    EXPECT_EQ(kEnd.tm_year + 1900, 3001) << "every day was visited once";
    // tm_wday counts from 0 for Sunday, and the comparison above uses the same numbering, so 6 is
    // Saturday.
    EXPECT_EQ(CGUICalendar::CalcWeekdayFromDate(1, 1, 2000), 6) << "a Saturday";
}

// ---- the calendar in a tree ----

// A calendar of 280 x 240 at (20, 10) in a probe group that covers the root: cells of 40 x 30
// below a headline and a weekday row of 30 each, so the first row starts at y = 70.
class GUICalendarTest : public CRecordedDrawingFixture
{
protected:
    // The data pool is set up before the calendar is created, and Refresh lays out the tree before
    // any test draws or sends events.
    void SetUp() override
    {
        CRecordedDrawingFixture::SetUp();
        CGUIDataPool::Init();
        m_pkParent = Group("parent", &Root(), 0, 0, 400, 300, 2);
        // Created with the parent pointer, so it is attached to the group; the group's deletion in
        // TearDown disposes of it.
        m_pkCalendar = new CGUICalendar(m_pkParent, 20, 10, 280, 240, ID(9));
        Refresh();
    }
    // The parent is taken out of the root before it is deleted, so the root keeps no pointer to
    // freed memory; it is null when a test has already deleted it.
    void TearDown() override
    {
        if (m_pkParent != nullptr)
        {
            Root().RemoveObject(m_pkParent);
            delete m_pkParent;
        }
        CGUIDataPool::DeInit();
        CRecordedDrawingFixture::TearDown();
        // The singletons are deleted last so that each test starts with fresh localisation and
        // factory managers.
        CGUILocalisationHandler::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
    }
    // Both recorders are emptied first, so the returned text holds only what this one DoDraw call
    // produced.
    std::vector<StyledText_t> Draw()
    {
        m_pkFnt->Take();
        Gfx().Take();
        EXPECT_TRUE(m_pkCalendar->DoDraw());
        return m_pkFnt->Take();
    }
    static std::vector<std::string> Texts(const std::vector<StyledText_t>& ak)
    {
        std::vector<std::string> akTexts;
        for (const StyledText_t& k : ak)
            akTexts.push_back(k.text);
        return akTexts;
    }
    // The event goes through the handler rather than straight to the calendar, so hit testing,
    // drag thresholds and passing to the parent all apply.
    void Send(EventType_t eType, int x, int y)
    {
        CGUIMouseEvent kEvent(eType, x, y, false, false, 0, 0.0f);
        Handler().HandleEvent(&kEvent);
    }
    // A press, a move and a release, as a finger draws it.
    void Swipe(int x1, int y1, int x2, int y2)
    {
        Send(ET_LBUTTONDOWN, x1, y1);
        Send(ET_MOUSEMOVE, x2, y2);
        Send(ET_LBUTTONUP, x2, y2);
    }
    void Click(int x, int y) { Swipe(x, y, x, y); }
    // What the parent was offered of the kept callbacks.
    std::vector<std::string> ParentSaw()
    {
        std::vector<std::string> ak;
        for (const std::string& s : m_kLog.Take())
            if (s.rfind("parent.ButtonDown", 0) == 0 || s.rfind("parent.Drag(", 0) == 0 ||
                s.rfind("parent.Click", 0) == 0 || s.rfind("parent.DragEnd", 0) == 0)
                ak.push_back(s.substr(0, s.find('(')));
        return ak;
    }
    // Reads the entry bound to the given ID and converts its string form to UTF-8 for comparison.
    std::string PoolText(int iID)
    {
        CGUIValue kValue;
        CGUIDataPool::Get(DP(iID), kValue, 0, 0);
        return Utf8(kValue.ToString());
    }
    CGUILocalisationHandler& Localisation() { return CGUIComponentManager::GetInstance().GetLocalisationHandler(); }
    // The calendar is cast to its observer base because the list stores observer pointers; the
    // test below shows it is listed only while some name is bound to a text ID.
    bool ObservesLocalisation()
    {
        return Localisation().GetObserverList().Contains(static_cast<CGUIColorPropertyObserver*>(m_pkCalendar));
    }

    CProbeComposite* m_pkParent = nullptr;
    CGUICalendar* m_pkCalendar = nullptr;
};

TEST_F(GUICalendarTest, DefaultsAndTheDerivedLayout)
{
    // The derived cells: width 280 / 7 = 40, and height (240 - 30 headline - 30 weekday row) / 6 =
    // 30, which puts the first row at y offset 60.
    EXPECT_EQ(DateOf(*m_pkCalendar), "2019-1-1");
    EXPECT_EQ(m_pkCalendar->GetFirstDayOfWeek(), 1);
    // With Monday as the first column, Tuesday sits one column in, so the 1st takes cell 1.
    EXPECT_EQ(m_pkCalendar->GetStartCell(), 1) << "1 January 2019 is a Tuesday";
    EXPECT_EQ(m_pkCalendar->GetAdvanceX(), 40.0f);
    EXPECT_EQ(m_pkCalendar->GetAdvanceY(), 30.0f);
    EXPECT_EQ(m_pkCalendar->GetYOffset(), 60.0f);
    EXPECT_EQ(m_pkCalendar->GetHeadlineColor(), 0xFF000000u);
    EXPECT_EQ(m_pkCalendar->GetFontColor(), 0xFF0088AAu);
    EXPECT_EQ(m_pkCalendar->GetInactiveFontColor(), 0xFF888888u);
    EXPECT_EQ(m_pkCalendar->GetMarkerNinePatch().GetLeft(), 5u);
    EXPECT_EQ(Utf8(m_pkCalendar->GetMonthText(8)), "September");
    EXPECT_EQ(Utf8(m_pkCalendar->GetDayText(4)), "T");
    EXPECT_TRUE(m_pkCalendar->GetTouchControl());
    EXPECT_FALSE(m_pkCalendar->IsHighlightable());

    const struct
    {
        const char* pcName;
        std::function<void(CGUICalendar&)> kSet;
        float vAdvanceX, vAdvanceY, vYOffset;
        int iStartCell;
    } akCases[] = {
        {"no weekday row", [](CGUICalendar& k) { k.SetShowWeekDays(false); }, 40, 35, 30, 1},
        {"no headline either", [](CGUICalendar& k) { k.SetShowHeadLine(false); }, 40, 40, 0, 1},
        {"fixed cells", [](CGUICalendar& k) { k.SetDaySize(25, 20); }, 25, 20, 0, 1},
        {"negative cells are ignored", [](CGUICalendar& k) { k.SetDaySize(-1, 20); }, 25, 20, 0, 1},
        {"derived again", [](CGUICalendar& k) { k.SetDaySize(0, 0); }, 40, 40, 0, 1},
        {"wider", [](CGUICalendar& k) { k.SetWidth(350); }, 50, 40, 0, 1},
        {"Sunday first", [](CGUICalendar& k) { k.SetFirstDayOfWeek(0); }, 50, 40, 0, 2},
        {"first day 9 is Tuesday", [](CGUICalendar& k) { k.SetFirstDayOfWeek(9); }, 50, 40, 0, 0},
        {"headlines of 20", [](CGUICalendar& k) { k.SetShowHeadLine(true), k.SetHeadlineHeight(20); }, 50,
         220.0f / 6, 20, 0},
        {"negative headline ignored", [](CGUICalendar& k) { k.SetHeadlineHeight(-5); }, 50, 220.0f / 6, 20, 0},
    };
    // All cases act on the same calendar in order, so each row's numbers include the earlier
    // settings; for example, with no weekday row the height is (240 - 30) / 6 = 35 and the offset
    // is 30.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // For "Sunday first", Tuesday (weekday 2) lands in cell 2; a first day of 9 is taken
        // modulo 7 as 2, which is Tuesday itself, giving cell 0. For "headlines of 20", the row
        // height is (240 - 20) / 6 = 220 / 6.
        c.kSet(*m_pkCalendar);
        EXPECT_FLOAT_EQ(m_pkCalendar->GetAdvanceX(), c.vAdvanceX);
        EXPECT_FLOAT_EQ(m_pkCalendar->GetAdvanceY(), c.vAdvanceY);
        EXPECT_FLOAT_EQ(m_pkCalendar->GetYOffset(), c.vYOffset);
        EXPECT_EQ(m_pkCalendar->GetStartCell(), c.iStartCell);
    }
    // The 9 set earlier is read back as 2, so the value is stored reduced modulo 7.
    EXPECT_EQ(m_pkCalendar->GetFirstDayOfWeek(), 2);
}

TEST_F(GUICalendarTest, January2000BeginsInColumnFiveAfterTheLastDaysOfDecember)
{
    m_pkCalendar->SetHeadlineFont(Fnt(1));
    m_pkCalendar->SetFont(Fnt(2));
    m_pkCalendar->SetInactiveFont(Fnt(3));
    m_pkCalendar->SetImages(Img(1), Img(2));
    m_pkCalendar->SetDate(1, 1, 2000);
    // 1 January 2000 has weekday 6 (Saturday); with Monday first it lands at 6 - 1 = column 5.
    EXPECT_EQ(m_pkCalendar->GetFirstWeekDayOfMonth(), 6);
    EXPECT_EQ(m_pkCalendar->GetStartCell(), 5);
    // The expected texts: the headline, seven weekday letters, then 6 rows of 7 cells, made up of
    // 5 December days, 31 January days and 6 February days = 42 cells, 50 texts in all.
    const std::vector<StyledText_t> ak = Draw();
    EXPECT_EQ(Texts(ak),
              (std::vector<std::string>{"January 2000", "M", "T", "W", "T", "F", "S", "S", "27", "28", "29", "30",
                                        "31", "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
                                        "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23",
                                        "24", "25", "26", "27", "28", "29", "30", "31", "1",  "2",  "3",  "4",
                                        "5",  "6"}));
    // Text, place (each centred: 10 pixels a character, 20 high) and style of the telling ones.
    const struct
    {
        size_t tIndex;
        float x, y;
        int iFont;
        uB_UInt uiColour;
    } akCases[] = {
        {0, 100, 15, 1, 0xFF000000u},   // headline centred over the width
        {1, 35, 45, 1, 0xFF000000u},    // Monday first
        {7, 275, 45, 1, 0xFF000000u},   // Sunday last
        {8, 30, 75, 3, 0xFF888888u},    // 27 December in column 0
        {12, 190, 75, 3, 0xFF888888u},  // 31 December in column 4
        {13, 235, 75, 2, 0xFF0088AAu},  // 1 January in column 5
        {15, 35, 105, 2, 0xFF0088AAu},  // 3 January starts the second row
        {43, 30, 225, 2, 0xFF0088AAu},  // 31 January alone in the sixth row
        {44, 75, 225, 3, 0xFF888888u},  // then February
        {49, 275, 225, 3, 0xFF888888u},
    };
    // Each text is centred in its box at 10 pixels per character and 20 pixels high. The headline
    // is 120 wide: 20 + (280 - 120) / 2 = 100 and 10 + (30 - 20) / 2 = 15. "27" goes in column 0
    // of the row at y 70: 20 + (40 - 20) / 2 = 30, 70 + 5 = 75. The sixth row gives 70 + 5 * 30 +
    // 5 = 225.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.tIndex);
        EXPECT_EQ(ak[c.tIndex].x, c.x);
        EXPECT_EQ(ak[c.tIndex].y, c.y);
        EXPECT_EQ(ak[c.tIndex].font, c.iFont);
        // Days of other months use the inactive font and colour; January's days use the normal
        // ones.
        EXPECT_EQ(ak[c.tIndex].colour, c.uiColour);
    }
    // Throws away the first draw's recordings so the graphics below come from the second draw
    // alone.
    m_pkFnt->Take();
    Gfx().Take();
    m_pkCalendar->SetDate(17, 1, 2000);
    // The 17th is cell 5 + 17 - 1 = 21, which is row 3 from zero, column 0: x 20 to 60, y 70 + 90
    // = 160 to 190.
    m_pkCalendar->DoDraw();
    // The background over the whole calendar, the marker over the cell of the 17th (Monday, row 4).
    EXPECT_EQ(Gfx().Take(), (std::vector<std::string>{
                                "ninepatch 1 20.00,10.00 300.00,250.00 borders 0,0,0,0 alpha 255",
                                "ninepatch 2 20.00,160.00 60.00,190.00 borders 5,5,5,5 alpha 255",
                            }));
}

TEST_F(GUICalendarTest, TrailingDaysFillTheLastRowOrAWholeRowAfterAFullOne)
{
    const struct
    {
        const char* pcName;
        int iFirstDay;
        int iMonth;
        uB_UInt uiYear;
        bool bFill;
        std::vector<std::string> akAfterLastDay;
        float vTrailingY;
    } akCases[] = {
        // 1 February 2015 is a Sunday: with Sunday first the 28 days fill four rows exactly.
        {"full rows", 0, 2, 2015, true, {"1", "2", "3", "4", "5", "6", "7"}, 195},
        {"not filled", 0, 2, 2015, false, {}, 0},
        // March 2019 ends on a Sunday (Monday first): a full row of April follows.
        {"ends a row", 1, 3, 2019, true, {"1", "2", "3", "4", "5", "6", "7"}, 225},
        {"ends on a Thursday", 1, 1, 2019, true, {"1", "2", "3"}, 195},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        m_pkCalendar->SetFirstDayOfWeek(static_cast<uB_UByte>(c.iFirstDay));
        m_pkCalendar->SetFillEmptySpaces(c.bFill);
        m_pkCalendar->SetDate(1, static_cast<uB_UByte>(c.iMonth), c.uiYear);
        std::vector<StyledText_t> ak = Draw();
        // The trailing days are numbered at most 1 to 7, below any month's length, so searching
        // back from the end stops at this month's last day.
        const uB_UByte ubDays = m_pkCalendar->GetNumberOfDays();
        size_t tLast = ak.size();
        while (tLast > 0 && ak[tLast - 1].text != std::to_string(ubDays))
            --tLast;
        // ASSERT ends the whole test if the last day was never drawn, so the indexing below cannot
        // run past the front.
        ASSERT_GT(tLast, 0u);
        std::vector<std::string> akAfter = Texts(std::vector<StyledText_t>(ak.begin() + tLast, ak.end()));
        EXPECT_EQ(akAfter, c.akAfterLastDay);
        for (size_t i = tLast; i < ak.size(); ++i)
        {
            EXPECT_EQ(ak[i].y, c.vTrailingY) << ak[i].text;
            // Trailing days run to the end of the row, so counting back from the last text gives
            // the column; the last one is column 6. For January 2019, the 31 days start at cell 1
            // and fill through cell 31 (row 4, column 3), so 1 to 3 take columns 4 to 6 at y 70 +
            // 120 + 5 = 195.
            const float vColumn = static_cast<float>(7 - (ak.size() - i));
            EXPECT_EQ(ak[i].x, 20 + 40 * vColumn + (40 - 10 * static_cast<float>(ak[i].text.size())) / 2) << ak[i].text;
        }
    }
}

TEST_F(GUICalendarTest, NavigationKeepsTheDayWithinTheMonth)
{
    const struct
    {
        const char* pcName;
        int d, m;
        uB_UInt y;
        std::function<void(CGUICalendar&)> kStep;
        const char* pcExpected;
    } akCases[] = {
        {"31 March, next month", 31, 3, 2019, [](CGUICalendar& k) { k.NextMonth(); }, "2019-4-30"},
        {"January, previous month", 1, 1, 2019, [](CGUICalendar& k) { k.PreviousMonth(); }, "2018-12-1"},
        {"December, next month", 15, 12, 2019, [](CGUICalendar& k) { k.NextMonth(); }, "2020-1-15"},
        {"31 January, next month", 31, 1, 2019, [](CGUICalendar& k) { k.NextMonth(); }, "2019-2-28"},
        {"leap day, next year", 29, 2, 2020, [](CGUICalendar& k) { k.NextYear(); }, "2021-2-28"},
        {"leap day, previous year", 29, 2, 2024, [](CGUICalendar& k) { k.PreviousYear(); }, "2023-2-28"},
        {"31 May, previous month", 31, 5, 2019, [](CGUICalendar& k) { k.PreviousMonth(); }, "2019-4-30"},
    };
    // The day is cut to the target month's length, e.g. 31 March with NextMonth becomes 30 April;
    // a day that still fits is kept, as with 15 December to 15 January.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        m_pkCalendar->SetDate(static_cast<uB_UByte>(c.d), static_cast<uB_UByte>(c.m), c.y);
        c.kStep(*m_pkCalendar);
        EXPECT_EQ(DateOf(*m_pkCalendar), c.pcExpected);
    }
    m_pkCalendar->SetDate(1, 1, 2019);
    m_pkCalendar->PreviousMonth();
    // The headline follows the navigated month, not only the date getters.
    EXPECT_EQ(Texts(Draw())[0], "December 2018");
    m_pkCalendar->SetDate(30, 2, 2019);  // no such day: ignored
    EXPECT_EQ(DateOf(*m_pkCalendar), "2018-12-1");
}

TEST_F(GUICalendarTest, AClickSelectsTheDayUnderThePointerOnly)
{
    // January 2019, Monday first: the 1st in column 1 of the first row (y 70 to 100).
    const struct
    {
        const char* pcName;
        int x, y;
        bool bTaken;
        const char* pcDate;
    } akCases[] = {
        {"15th: column 1, row 2", 80, 145, true, "2019-1-15"},
        {"31 December: no day of this month", 40, 85, false, "2019-1-15"},
        {"1 February in the fifth row", 180, 205, false, "2019-1-15"},
        {"in the weekday row above the 3rd", 140, 60, true, "2019-1-3"},
        {"in the headline", 120, 15, false, "2019-1-3"},
        {"31st, last cell of the month", 140, 205, true, "2019-1-31"},
        {"first row, last column", 295, 71, true, "2019-1-6"},
    };
    // A day is the cell minus the start cell plus 1, with column (x - 20) / 40 and row (y - 70) /
    // 30. For (80, 145), column 1 and row 2 give cell 15, which is day 15. For (40, 85), cell 0
    // lies before the start cell, so the click is not taken and goes to the parent. In the weekday
    // row (y 60) the point still counts as row 0, while the headline (y 15) does not.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        m_kLog.Take();
        Click(c.x, c.y);
        EXPECT_EQ(DateOf(*m_pkCalendar), c.pcDate);
        const std::vector<std::string> akParent = ParentSaw();
        // A click the calendar takes is not offered to the parent; one it does not take reaches
        // the parent exactly once.
        EXPECT_EQ(std::count(akParent.begin(), akParent.end(), "parent.Click"), c.bTaken ? 0 : 1);
    }
}

TEST_F(GUICalendarTest, SwipesStepTheYearOrTheMonth)
{
    // The threshold is inclusive: a move of exactly 20 on one axis counts as a swipe, while 19 and
    // 14 count as nothing.
    Handler().SetDragThreshold(20);
    const struct
    {
        const char* pcName;
        int dx, dy;
        const char* pcDate;
    } akCases[] = {
        {"100 left, 40 up: next year", -100, -40, "2020-3-10"},
        {"40 left, 100 up: next month", -40, -100, "2019-4-10"},
        {"100 right, 40 down: previous year", 100, 40, "2018-3-10"},
        {"40 right, 100 down: previous month", 40, 100, "2019-2-10"},
        {"equal distances: horizontal", -60, 60, "2020-3-10"},
        {"equal distances to the right", 60, -60, "2018-3-10"},
        {"both below the threshold", -19, -14, "2019-3-10"},
        {"one at the threshold", 0, -20, "2019-4-10"},
    };
    // The dominant axis decides, with equal distances going horizontal. Left or up steps forward,
    // right or down steps back; a horizontal swipe changes the year and a vertical one changes the
    // month.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        m_pkCalendar->SetDate(10, 3, 2019);
        m_kLog.Take();
        // From a cell of February (March 2019 starts in column 4), so that no click selects anything.
        Swipe(100, 90, 100 + c.dx, 90 + c.dy);
        EXPECT_EQ(DateOf(*m_pkCalendar), c.pcDate);
        const std::vector<std::string> akParent = ParentSaw();
        // With touch control on, the press and the drag stay with the calendar even when no step
        // follows.
        EXPECT_EQ(std::count(akParent.begin(), akParent.end(), "parent.ButtonDown"), 0) << "taken by the calendar";
        EXPECT_EQ(std::count(akParent.begin(), akParent.end(), "parent.Drag"), 0);
    }
}

TEST_F(GUICalendarTest, WithoutTouchControlPressAndDragGoOnAndSwipesDoNothing)
{
    m_pkCalendar->SetTouchControl(false);
    m_pkCalendar->SetDate(10, 3, 2019);
    m_kLog.Take();
    // A leftward swipe of 100 pixels, which with touch control on would step the year forward.
    Swipe(100, 150, 0, 110);
    EXPECT_EQ(DateOf(*m_pkCalendar), "2019-3-10");
    EXPECT_EQ(ParentSaw(), (std::vector<std::string>{"parent.ButtonDown", "parent.Drag", "parent.DragEnd"}));
    // Cell 15 minus start cell 4, plus 1, gives day 12.
    Click(80, 145);  // clicks still select: column 1 of the third row, March 2019 starting in column 4
    EXPECT_EQ(DateOf(*m_pkCalendar), "2019-3-12");
}

// Return and Space click the focussed calendar without a pointer position: no day lies there, even
// for a calendar in the corner whose first cell reaches past the screen's edge.
TEST_F(GUICalendarTest, AClickWithoutPositionSelectsNoDay)
{
    // The calendar is moved to the root's corner with no headline or weekday row, so cell 0 starts
    // at (0, 0) and Refresh applies the new layout.
    m_pkCalendar->SetRelXPos(0);
    m_pkCalendar->SetRelYPos(0);
    m_pkCalendar->SetShowHeadLine(false);
    m_pkCalendar->SetShowWeekDays(false);
    m_pkCalendar->SetDate(15, 4, 2019);  // April 2019 begins on a Monday: the 1st in the first cell
    Refresh();
    // The no-position value from a key click must select nothing, even though a real point near
    // the corner would hit a day.
    EXPECT_FALSE(m_pkCalendar->DoClick(cvNoClickPosition, cvNoClickPosition));
    EXPECT_EQ(DateOf(*m_pkCalendar), "2019-4-15");
    EXPECT_TRUE(m_pkCalendar->DoClick(0, 0)) << "the pointer in the corner hits the 1st";
    EXPECT_EQ(DateOf(*m_pkCalendar), "2019-4-1");
}

TEST_F(GUICalendarTest, ACalendarWithoutCellAreaTakesNoClick)
{
    // Cells of negative height: the calendar is lower than its headline rows.
    m_pkCalendar->SetHeight(50);
    // The row height becomes (50 - 60) / 6, which is below zero, so no point lies in a cell.
    Refresh();
    EXPECT_LT(m_pkCalendar->GetAdvanceY(), 0.0f);
    m_kLog.Take();
    Click(100, 40);
    EXPECT_EQ(DateOf(*m_pkCalendar), "2019-1-1");
    EXPECT_EQ(ParentSaw(), (std::vector<std::string>{"parent.Click"}));
    // Size 0: no event reaches an object without area, so the click comes as a decorator passes it on.
    CGUICalendar kEmpty;
    EXPECT_EQ(kEmpty.GetAdvanceX(), 0.0f);
    // Includes points far outside any range, which must not turn into a cell index.
    const float akPoints[][2] = {{0, 0}, {5, 5}, {-3, 100}, {1e30f, -1e30f}};
    for (const auto& p : akPoints)
        EXPECT_FALSE(kEmpty.DoClick(p[0], p[1]));
    EXPECT_EQ(DateOf(kEmpty), "2019-1-1");
    // A day width of 0 means the width is derived, and the width of 0 still gives columns of 0.
    kEmpty.SetDaySize(0, 10);  // still no width
    EXPECT_FALSE(kEmpty.DoClick(0, 100));
}

TEST_F(GUICalendarTest, TinyCellsPutEveryClickBeyondTheDays)
{
    // Cell sizes as a file may give them: a click lies millions of cells or more away from the
    // first one, in one direction or both, and hits no day (nor overflows the cell count).
    const struct
    {
        const char* pcName;
        float fWidth, fHeight;
        int x, y;
    } akCases[] = {
        {"tiny width and height", 1e-30f, 1e-30f, 100, 150},
        {"tiny width", 1e-30f, 30, 100, 150},
        {"tiny height", 40, 1e-30f, 100, 150},
        {"tiny height, click in the headline", 40, 1e-30f, 100, 20},
        {"small width", 1e-6f, 30, 100, 150},
    };
    // With a width of 1e-30, the 80 pixels from the left edge make about 8e31 columns; with 1e-6
    // they make 8e7. Either count is far beyond the 42 cells, so the date stays and the click
    // passes to the parent.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        m_pkCalendar->SetDate(10, 4, 2019);  // April 2019 starts in the first column
        m_pkCalendar->SetDaySize(c.fWidth, c.fHeight);
        Refresh();
        m_kLog.Take();
        Click(c.x, c.y);
        EXPECT_EQ(DateOf(*m_pkCalendar), "2019-4-10");
        const std::vector<std::string> akParent = ParentSaw();
        EXPECT_EQ(std::count(akParent.begin(), akParent.end(), "parent.Click"), 1);
    }
}

TEST_F(GUICalendarTest, NamesByTextIDFollowTheLanguageAndPlainNamesStay)
{
    // The final false sets the texts without notifying anyone, before the calendar binds to them.
    Localisation().SetText(Txt(3), uB_String("Januar"), false);
    Localisation().SetText(Txt(4), uB_String("Mo"), false);
    EXPECT_FALSE(ObservesLocalisation());
    m_pkCalendar->SetMonthText(0, Txt(3));
    m_pkCalendar->SetDayText(1, Txt(4));
    m_pkCalendar->SetMonthText(1, uB_String("Feb."));
    // Month index 12 and day index 7 lie outside the name tables and are ignored; their getters
    // give empty text.
    m_pkCalendar->SetMonthText(12, uB_String("ignored"));
    m_pkCalendar->SetDayText(7, Txt(3));
    // Binding a name to a text ID registers the calendar as an observer, and it stays unregistered
    // until then.
    EXPECT_TRUE(ObservesLocalisation());
    EXPECT_EQ(Utf8(m_pkCalendar->GetMonthText(0)), "Januar");
    EXPECT_EQ(Utf8(m_pkCalendar->GetDayText(1)), "Mo");
    EXPECT_EQ(Utf8(m_pkCalendar->GetMonthText(12)), "");
    EXPECT_EQ(Utf8(m_pkCalendar->GetDayText(7)), "");

    Refresh();
    // Cleared so the count below shows only what the language change caused.
    m_pkGfx->ResetInvalidation();
    Localisation().SetText(Txt(3), uB_String("janvier"), true);
    Localisation().SetText(Txt(4), uB_String("lu"), true);
    EXPECT_EQ(Utf8(m_pkCalendar->GetMonthText(0)), "janvier");
    EXPECT_EQ(Utf8(m_pkCalendar->GetDayText(1)), "lu");
    EXPECT_EQ(Utf8(m_pkCalendar->GetMonthText(1)), "Feb.");
    // Two text changes leave exactly one invalidated rect.
    EXPECT_EQ(m_pkGfx->GetInvalidatedRectList().GetQuantity(), 1u) << "redrawn";
    const std::vector<std::string> akTexts = Texts(Draw());
    EXPECT_EQ(akTexts[0], "janvier 2019");
    EXPECT_EQ(akTexts[1], "lu");

    // Back to plain names: the language no longer matters.
    m_pkCalendar->SetMonthText(0, uB_String("Jan"));
    m_pkCalendar->SetDayText(1, uB_String("Mon"));
    // Once no name uses a text ID, the calendar leaves the observer list, and later language
    // changes no longer reach it.
    EXPECT_FALSE(ObservesLocalisation());
    Localisation().SetText(Txt(3), uB_String("enero"), true);
    EXPECT_EQ(Utf8(m_pkCalendar->GetMonthText(0)), "Jan");
}

TEST_F(GUICalendarTest, PublishesTheSelectedDateToTheBoundEntry)
{
    // Register binds the calendar to entry 1; ProcessNotifications delivers what is pending, so
    // the entry holds the date before the first check.
    CGUIDataPool::Register(DP(1), m_pkCalendar);
    CGUIDataPool::ProcessNotifications();
    m_pkCalendar->SetFirstDayOfWeek(1);
    // The pool text pads the month and the day to two digits, but not the year, as the entry for
    // 987 shows.
    EXPECT_EQ(PoolText(1), "2019-01-01");
    Click(80, 145);
    // A click updates the entry at once, without waiting for ProcessNotifications.
    EXPECT_EQ(PoolText(1), "2019-01-15");
    CGUIDataPool::ProcessNotifications();  // handed back: the calendar keeps its date
    EXPECT_EQ(DateOf(*m_pkCalendar), "2019-1-15");
    m_pkCalendar->SetDate(9, 11, 987);
    EXPECT_EQ(PoolText(1), "987-11-09");
    m_pkCalendar->NextYear();
    EXPECT_EQ(PoolText(1), "988-11-09");
}

// ---- stream ----

// A calendar record in XML of the given version, with the day, month and year given.
std::string CalendarRecord(int iVersion, const std::string& kDay, const std::string& kMonth, const std::string& kYear,
                           const std::string& kTail)
{
    // Wraps a value in an element named by t, one per line.
    auto F = [](const std::string& t, const std::string& v) { return "<" + t + ">" + v + "</" + t + ">\n"; };
    // Version 1 writes the colour in upper-case hex and later versions in lower case; both read
    // back as the same value.
    const std::string kColour = iVersion == 1 ? "0xFF102030" : "0xff102030";
    // An outer GUICalendar element holds the class ID, the version and the object record, and an
    // inner one holds the calendar's fields. The reader takes the fields in this order, so the
    // order matters.
    std::string k = "<GUICalendar>\n" + F("ControlClassID", "-58") + F("ClassVersion", std::to_string(iVersion)) +
                    ObjectRecordXml(10, 20, 280, 240, 9) + "<GUICalendar>\n" + F("Day", kDay) + F("Month", kMonth) + F("Year", kYear) +
                    F("DayWidth", "0") + F("DayHeight", "0") + F("ShowHeadLine", "true") +
                    F("HeadlineHeight", "30") + F("HeadLineFont", "1") + F("HeadLineColor", kColour) +
                    F("BackgroundImage", "1") +
                    "<NinePatchBorders>\n" + F("Top", "1") + F("Bottom", "2") + F("Left", "3") + F("Right", "4") +
                    "</NinePatchBorders>\n" + F("MarkerImage", "2") + "<NinePatchBorders>\n" + F("Top", "6") +
                    F("Bottom", "6") + F("Left", "6") + F("Right", "6") + "</NinePatchBorders>\n" +
                    F("Font", "2") + F("FontColor", kColour) + F("InactiveFont", "3") + F("InactiveColor", kColour);
    // The weekday-row flag exists only from version 3, and the name tables only from version 4.
    if (iVersion >= 3)
        k += F("ShowWeekDays", "false");
    k += F("FirstDayOfWeek", "0") + F("FillEmptySpaces", "false") + F("TouchControl", "false");
    if (iVersion >= 4)
    {
        // Month 0 is bound to text ID 3 with no plain text; every other month and day gives ID -1
        // followed by its text.
        k += "<MonthTexts>\n" + F("TextID", "3");
        for (int i = 1; i < 12; ++i)
            k += F("TextID", "-1") + F("Text", "M" + std::to_string(i + 1));
        k += "</MonthTexts>\n<DayTexts>\n";
        for (int i = 0; i < 7; ++i)
            k += F("TextID", "-1") + F("Text", "D" + std::to_string(i));
        k += "</DayTexts>\n";
    }
    // The tail lets callers close the record with cpcEnd or leave it off to truncate it.
    return k + kTail;
}
// Closes the inner element and then the outer one.
const char* const cpcEnd = "</GUICalendar>\n</GUICalendar>\n";

class GUICalendarStreamTest : public GUICalendarTest
{
protected:
    void SetUp() override
    {
        GUICalendarTest::SetUp();
        // Replaces the factory manager with one holding the standard factory, so records are built
        // by class ID.
        CGUIFactoryManager::DeleteInstance();
        Factories().AddUserFactory(new CGUIStandardFactory(), true);
        // Text ID 3 resolves to "Jänner" for every record that binds month 0 to it.
        Localisation().SetText(Txt(3), U("Jänner"), false);
    }
    CGUIFactoryManager& Factories() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }
    std::unique_ptr<CGUIObject> ReadXml(const std::string& kBytes) { return LoadControlFromXml(kBytes); }
    // Counts the requests still held for the font, which must fall back as objects release it.
    int FontRequests(int i) { return Resources().GetFontRequestCount(Fnt(i)); }
};

TEST_F(GUICalendarStreamTest, RoundTripsThroughTheFactoryInEveryFormatAndDrawsTheSame)
{
    CGUICalendar* pk = m_pkCalendar;
    pk->SetDate(29, 2, 2024);
    pk->SetDaySize(38, 28);
    pk->SetHeadlineHeight(24);
    pk->SetHeadlineFont(Fnt(1));
    pk->SetFont(Fnt(2));
    pk->SetInactiveFont(Fnt(3));
    // The headline colour is a property reference rather than a value, and it must come back as
    // CT_PROPERTY.
    pk->SetHeadlineColor(PROP_TEXT_COLOR_HEADLINE);
    pk->SetFontColor(0x80112233u);
    pk->SetImages(Img(1), Img(2));
    pk->SetFirstDayOfWeek(3);
    pk->SetShowWeekDays(false);
    pk->SetTouchControl(false);
    pk->SetMonthText(1, Txt(3));
    // The ampersand and angle brackets check that the text survives XML escaping.
    pk->SetDayText(6, uB_String("Sa & <So>"));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        CGUICalendar* pkCalendar = dynamic_cast<CGUICalendar*>(pkRead.get());
        ASSERT_NE(pkCalendar, nullptr);
        EXPECT_EQ(DateOf(*pkCalendar), "2024-2-29");
        EXPECT_EQ(pkCalendar->GetHeadlineFont(), Fnt(1));
        EXPECT_EQ(pkCalendar->GetColorProperty(CGUICalendar::INDEX_HEADLINECOLOR).eType, CT_PROPERTY);
        EXPECT_EQ(pkCalendar->GetFontColor(), 0x80112233u);
        EXPECT_EQ(pkCalendar->GetFirstDayOfWeek(), 3);
        EXPECT_FALSE(pkCalendar->GetShowWeekDays());
        EXPECT_FALSE(pkCalendar->GetTouchControl());
        EXPECT_EQ(Utf8(pkCalendar->GetMonthText(1)), "Jänner");
        EXPECT_EQ(Utf8(pkCalendar->GetDayText(6)), "Sa & <So>");
        // The original and the copy each hold one request; after the loop, when the copies are
        // gone, the count falls back to 1.
        EXPECT_EQ(ImageRequests(1), 2);
        EXPECT_EQ(FontRequests(2), 2);
        // Drawn the same in the same place.
        m_pkParent->AddObject(pkRead.get());
        Refresh();
        const std::vector<std::string> akOriginal = Texts(Draw());
        // The swap makes Draw render the copy; swapping back leaves the fixture pointing at the
        // original for later iterations and for TearDown.
        std::swap(m_pkCalendar, pkCalendar);
        const std::vector<std::string> akRead = Texts(Draw());
        std::swap(m_pkCalendar, pkCalendar);
        EXPECT_EQ(akRead, akOriginal);
        // February is month index 1 and is bound to text ID 3, so the headline shows the localised
        // name.
        EXPECT_EQ(akRead[0], "Jänner 2024");
        // Removed before pkRead is destroyed at the end of the iteration, so the parent keeps no
        // pointer to it.
        m_pkParent->RemoveObject(pkRead.get());
    }
    EXPECT_EQ(ImageRequests(1), 1);
    EXPECT_EQ(FontRequests(1), 1);
}

TEST_F(GUICalendarStreamTest, ReadsVersionsOneToFourAndCorrectsTheDate)
{
    const struct
    {
        const char* pcName;
        int iVersion;
        const char* pcDay;
        const char* pcMonth;
        const char* pcYear;
        const char* pcDate;
        bool bWeekDays;
        const char* pcMonth0;
    } akCases[] = {
        {"day 0, month 13, year 5000", 4, "0", "13", "5000", "3000-1-1", false, "Jänner"},
        {"31 February", 4, "31", "2", "2001", "2001-2-28", false, "Jänner"},
        {"year 3001", 4, "5", "5", "3001", "3000-5-5", false, "Jänner"},
        {"year 3000 stays", 4, "5", "5", "3000", "3000-5-5", false, "Jänner"},
        {"day 32", 4, "32", "12", "3000", "3000-12-1", false, "Jänner"},
        {"version 3 keeps the names", 3, "15", "6", "1999", "1999-6-15", false, "January"},
        {"version 2 keeps the weekday row", 2, "15", "6", "1999", "1999-6-15", true, "January"},
        {"version 1 with hex colours", 1, "15", "6", "1999", "1999-6-15", true, "January"},
    };
    // Read dates are corrected: a year above 3000 becomes 3000, month 13 and day 0 become 1, day
    // 32 becomes 1, and 31 February 2001 becomes 28.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        std::unique_ptr<CGUIObject> pk =
            ReadXml(CalendarRecord(c.iVersion, c.pcDay, c.pcMonth, c.pcYear, cpcEnd));
        CGUICalendar* pkCalendar = dynamic_cast<CGUICalendar*>(pk.get());
        ASSERT_NE(pkCalendar, nullptr);
        EXPECT_EQ(DateOf(*pkCalendar), c.pcDate);
        // Records older than version 3 have no flag, so the default weekday row stays on.
        EXPECT_EQ(pkCalendar->GetShowWeekDays(), c.bWeekDays);
        EXPECT_EQ(Utf8(pkCalendar->GetMonthText(0)), c.pcMonth0);
        EXPECT_EQ(pkCalendar->GetFontColor(), 0xFF102030u);
        EXPECT_EQ(pkCalendar->GetBackgroundNinePatch().GetRight(), 4u);
        EXPECT_EQ(pkCalendar->GetMarkerNinePatch().GetTop(), 6u);
        EXPECT_EQ(pkCalendar->GetFirstDayOfWeek(), 0);
        // Each read calendar holds its resources only while pk lives; the counts return to 0 after
        // the loop.
        EXPECT_EQ(ImageRequests(2), 1);
        EXPECT_EQ(FontRequests(3), 1);
    }
    EXPECT_EQ(ImageRequests(2), 0);
    EXPECT_EQ(FontRequests(3), 0);
}

TEST_F(GUICalendarStreamTest, RefusedVersionsAndBrokenRecordsHoldNoRequests)
{
    CTraceCapture kTrace;
    // Cut by find at an element's start, so a truncated record ends cleanly before that element.
    const std::string kFull = CalendarRecord(4, "1", "1", "2019", cpcEnd);
    const struct
    {
        const char* pcName;
        std::string kBytes;
    } akCases[] = {
        {"version 5", CalendarRecord(5, "1", "1", "2019", cpcEnd)},
        {"version 0", CalendarRecord(0, "1", "1", "2019", cpcEnd)},
        {"ends after the fonts", kFull.substr(0, kFull.find("<ShowWeekDays>"))},
        {"ends in the names", kFull.substr(0, kFull.find("<DayTexts>"))},
        {"a version 4 colour as text", CalendarRecord(4, "1", "1", "2019", cpcEnd).replace(
                                           kFull.find("0xff102030"), 10, "blue")},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // On every refusal nothing is returned, and no image or font request may remain held.
        EXPECT_THROW(ReadXml(c.kBytes), CGUIStreamingException);
        for (int i = 1; i <= 3; ++i)
        {
            EXPECT_EQ(ImageRequests(i), 0) << i;
            EXPECT_EQ(FontRequests(i), 0) << i;
        }
    }
    // Reading a broken record over a calendar's own resources gives them back.
    m_pkCalendar->SetImages(Img(5), Img(6));
    m_pkCalendar->SetFont(Fnt(4));
    CMemorySource kSource(kFull.substr(0, kFull.find("<ShowWeekDays>")));
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kSource.File());
    // The opening element and the class ID are consumed here, as the factory would do, so
    // ReadFromStream starts at the class version.
    kReader.DeleteCommentTag("GUICalendar");
    kReader.ReadInt("ControlClassID");
    EXPECT_THROW(m_pkCalendar->ReadFromStream(), CGUIStreamingException);
    // Detaches the memory source from the reader before the source goes out of scope.
    kReader.ResetStreamingFile();
    EXPECT_EQ(ImageRequests(5), 0);
    EXPECT_EQ(FontRequests(4), 0);
    // The headline font read before the break stays held by the calendar until the calendar is
    // destroyed.
    EXPECT_EQ(FontRequests(1), 1) << "read before the break: held, and given back with the calendar";
    Root().RemoveObject(m_pkParent);
    delete m_pkParent;
    // Null so that TearDown does not remove or delete the group a second time.
    m_pkParent = nullptr;
    EXPECT_EQ(FontRequests(1), 0);
}

// A version 4 record laid out by hand in every binary layout, with the date to correct.
TEST_F(GUICalendarStreamTest, ReadsABinaryRecordBuiltByHand)
{
    // Writes a colour as the type tag CT_COLOR followed by the value as a 32-bit integer.
    auto Colour = [](CBinaryBuilder& rk, uint32_t ui) -> CBinaryBuilder& {
        return rk.Int(CT_COLOR).Int(static_cast<int32_t>(ui));
    };
    for (const StreamFormat& kFormat : BinaryStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        CBinaryBuilder kFile(kFormat.eEndianess == FILE_ENDIANESS_LITTLE, kFormat.eAlignment & 3);
        // Class ID and version 4 come first, then the object record, as the factory expects.
        ObjectRecordBinary(kFile.Int(GUI_CALENDAR).Int(4), 10, 20, 280, 240, 9);
        // Day 0, month 13 and year 5000, day sizes 0, headline shown at height 30 and headline
        // font 1.
        kFile.UByte(0).UByte(13).Int(5000).Float(0).Float(0).Bool(true).Float(30).Int(1);
        // Background image 1 with borders top 1, bottom 2, left 3 and right 4, then marker image 2
        // with four borders of 6, then font 2.
        Colour(kFile, 0xFF102030u).Int(1).Int(1).Int(2).Int(3).Int(4).Int(2).Int(6).Int(6).Int(6).Int(6).Int(2);
        Colour(kFile, 0xFF405060u).Int(3);
        // Inactive colour, no weekday row, first day 6, empty spaces not filled, touch control on.
        Colour(kFile, 0xFF708090u).Bool(false).UByte(6).Bool(false).Bool(true);
        // Month 0 by text ID 3 alone; the other months and all days give ID -1 with a string.
        kFile.Int(3);
        for (int i = 1; i < 12; ++i)
            kFile.Int(-1).String("M" + std::to_string(i + 1));
        for (int i = 0; i < 7; ++i)
            kFile.Int(-1).String("D" + std::to_string(i));
        std::unique_ptr<CGUIObject> pk;
        // LoadDialogFromStream reads the class ID and builds the control through the standard
        // factory.
        StreamIn(kFormat, kFile.Bytes(), [&](CGUIStreamReader&) { pk.reset(Factories().LoadDialogFromStream()); });
        CGUICalendar* pkCalendar = dynamic_cast<CGUICalendar*>(pk.get());
        ASSERT_NE(pkCalendar, nullptr);
        // The binary date goes through the same correction as XML: year 5000 becomes 3000, and
        // month 13 and day 0 become 1.
        EXPECT_EQ(DateOf(*pkCalendar), "3000-1-1");
        EXPECT_EQ(pkCalendar->GetHeadlineColor(), 0xFF102030u);
        EXPECT_EQ(pkCalendar->GetInactiveFontColor(), 0xFF708090u);
        EXPECT_EQ(pkCalendar->GetBackgroundNinePatch().GetBottom(), 2u);
        EXPECT_EQ(pkCalendar->GetFirstDayOfWeek(), 6);
        EXPECT_FALSE(pkCalendar->GetShowWeekDays());
        EXPECT_TRUE(pkCalendar->GetTouchControl());
        EXPECT_EQ(Utf8(pkCalendar->GetMonthText(0)), "Jänner");
        EXPECT_EQ(Utf8(pkCalendar->GetMonthText(11)), "M12");
        EXPECT_EQ(Utf8(pkCalendar->GetDayText(6)), "D6");
        EXPECT_EQ(FontRequests(3), 1);
        EXPECT_EQ(ImageRequests(2), 1);
    }
}
}  // namespace
