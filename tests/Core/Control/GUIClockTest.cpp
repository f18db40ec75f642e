// The clock: time setting and wrapping, hand angles, the timer and late ticks, publishing to the data pool, line and image hands, and the stream format.
#include "../ResourceIds.h"
#include "Control/GUIClock.h"
#include "RecordedDrawing.h"

#include "GUIDataPool.h"
#include "GUIFactoryManager.h"
#include "GUIProperties.h"
#include "GUIStandardFactory.h"
#include "GUIStreamingException.h"
#include "GUIValue.h"
#include "StreamRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Formats the clock's time as two-digit hour, minute and second joined by colons, so 9, 5 and 0
// read "09:05:00"; the tests compare clocks through this text.
std::string Hms(const CGUIClock& k)
{
    // Sixteen bytes hold even three-digit fields, "255:255:255", plus the terminator.
    char ac[16];
    std::snprintf(ac, sizeof(ac), "%02u:%02u:%02u", k.GetHour(), k.GetMinute(), k.GetSecond());
    return ac;
}

// Reads entry iID of the data pool and returns its text as UTF-8, which is how the tests see what
// a bound clock has published.
std::string PoolText(int iID)
{
    CGUIValue kValue;
    CGUIDataPool::Get(DP(iID), kValue, 0, 0);
    return Utf8(kValue.ToString());
}

// A clock of 200 x 100 at (50, 40) in the root, centre (150, 90).
class GUIClockTest : public CRecordedDrawingFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The factory manager is then deleted and a standard
        // factory added, so every test starts with a fresh manager that can build clocks from
        // stream records.
        CRecordedDrawingFixture::SetUp();
        CGUIFactoryManager::DeleteInstance();
        Manager().AddUserFactory(new CGUIStandardFactory(), true);
    }
    void TearDown() override
    {
        // The manager is deleted before the base tear down, the reverse of SetUp.
        CGUIFactoryManager::DeleteInstance();
        CRecordedDrawingFixture::TearDown();
    }
    CGUIClock* NewClock(uB_UByte h = 0, uB_UByte m = 0, uB_UByte s = 0)
    {
        // Every clock made here has the fixture's rectangle (50, 40, 200 x 100) and ID 9. Refresh
        // runs afterwards, so the drawing and timer tests see the clock in place.
        CGUIClock* pk = new CGUIClock(&Root(), 50, 40, 200, 100, h, m, s, ID(9));
        Refresh();
        return pk;
    }
    std::vector<std::string> Draw(CGUIClock& k)
    {
        // Discards what was recorded earlier, so the second Take returns only the commands of this
        // DoDraw.
        Gfx().Take();
        EXPECT_TRUE(k.DoDraw());
        return Gfx().Take();
    }
    // One pass of the timer at the given time.
    void TickAt(uB_UInt uiTime)
    {
        // Sets the fake timer's current time in milliseconds before the pass, so a test decides
        // exactly how late each tick comes.
        m_pkTimer->m_uiNow = uiTime;
        m_pkTimer->Process();
    }
    CGUIFactoryManager& Manager() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }
};

TEST_F(GUIClockTest, TimeSettersReduceModuloTheirRange)
{
    CGUIClock* pk = NewClock(7, 8, 9);
    // The cases run one after another on the same clock, and the single-part setters call
    // SetTime(3, 4, 5) first so they don't depend on the case before. 0xFFFFFFFF is 4294967295;
    // taking away 49710 days of 86400 seconds leaves 23295, which is 6 h 28 min 15 s. SetTime(48,
    // 120, 75) reduces each part by itself to 0, 0 and 15, so surplus minutes or seconds never
    // carry into the next part.
    const struct
    {
        const char* pcName;
        std::function<void(CGUIClock&)> kSet;
        const char* pcExpected;
        uB_UInt uiSeconds;
    } akCases[] = {
        {"a day plus 1:01:01", [](CGUIClock& k) { k.SetTimeInSeconds(86400 + 3661); }, "01:01:01", 3661},
        {"last second of the day", [](CGUIClock& k) { k.SetTimeInSeconds(86399); }, "23:59:59", 86399},
        {"largest count", [](CGUIClock& k) { k.SetTimeInSeconds(0xFFFFFFFFu); }, "06:28:15", 23295},
        {"hour 25 keeps the rest", [](CGUIClock& k) { k.SetTime(3, 4, 5), k.SetHour(25); }, "01:04:05", 3845},
        {"minute 61", [](CGUIClock& k) { k.SetTime(3, 4, 5), k.SetMinute(61); }, "03:01:05", 10865},
        {"second 255", [](CGUIClock& k) { k.SetTime(3, 4, 5), k.SetSecond(255); }, "03:04:15", 11055},
        {"SetTime reduces each part", [](CGUIClock& k) { k.SetTime(48, 120, 75); }, "00:00:15", 15},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        c.kSet(*pk);
        EXPECT_EQ(Hms(*pk), c.pcExpected);
        // Only the part that was set is reduced: hour 25 becomes 1 and 04:05 stays, giving 3600 +
        // 240 + 5 = 3845 seconds.
        EXPECT_EQ(pk->GetTimeInSeconds(), c.uiSeconds);
    }
    // The constructor's start time is reduced the same way.
    CGUIClock* pkWide = NewClock(25, 61, 60);
    // The start time 25, 61, 60 becomes 1, 1, 0.
    EXPECT_EQ(Hms(*pkWide), "01:01:00");
}

TEST_F(GUIClockTest, HandAnglesFollowTheTime)
{
    CGUIClock* pk = NewClock();
    // Angles are in degrees from twelve: the hour hand moves 30 per hour plus 0.5 per minute, the
    // minute hand 6 per minute plus 0.1 per second, and the second hand 6 per second. For 3:30:59
    // that gives 90 + 15 = 105, 180 + 5.9 = 185.9 and 354. The hour angle is not reduced past
    // twelve, so 23:59 gives 690 + 29.5 = 719.5.
    const struct
    {
        uB_UByte h, m, s;
        float vHour, vMinute, vSecond;
    } akCases[] = {
        {3, 30, 59, 105.0f, 185.9f, 354.0f},
        {0, 0, 0, 0.0f, 0.0f, 0.0f},
        {12, 0, 30, 360.0f, 3.0f, 180.0f},  // seconds never move the hour hand
        {23, 59, 59, 719.5f, 359.9f, 354.0f},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
        pk->SetTime(c.h, c.m, c.s);
        // The angles are read after an explicit RecalculateAngles that follows SetTime.
        pk->RecalculateAngles();
        EXPECT_NEAR(pk->GetHourAngle(), c.vHour, 1e-4);
        EXPECT_NEAR(pk->GetMinuteAngle(), c.vMinute, 1e-4);
        EXPECT_NEAR(pk->GetSecondAngle(), c.vSecond, 1e-4);
    }
}

TEST_F(GUIClockTest, AutoStartTicksOncePerSecondDropsFractionsAndWraps)
{
    CGUIClock* pk = NewClock(23, 59, 58);
    EXPECT_FALSE(m_pkTimer->IsAnimating(pk)) << "no timer without auto start";
    // The timer's time is 0 when auto start is switched on, so the first tick is due at 1000 ms
    // and the pass at 999 is one millisecond early.
    m_pkTimer->m_uiNow = 0;
    pk->SetAutoStart(true);
    EXPECT_TRUE(m_pkTimer->IsAnimating(pk));
    TickAt(999);
    EXPECT_EQ(Hms(*pk), "23:59:58") << "not due yet";
    TickAt(1000);
    EXPECT_EQ(Hms(*pk), "23:59:59");
    TickAt(2000);
    EXPECT_EQ(Hms(*pk), "00:00:00") << "wraps after the last second of the day";
    // 1.5 intervals late, twice: one second each time, the halves are dropped and not summed.
    TickAt(3500);
    EXPECT_EQ(Hms(*pk), "00:00:01");
    TickAt(5000);
    EXPECT_EQ(Hms(*pk), "00:00:02");

    // Switching auto start off removes the clock from the timer, so the pass at 10000 leaves the
    // time at 00:00:02.
    pk->SetAutoStart(false);
    EXPECT_FALSE(m_pkTimer->IsAnimating(pk));
    TickAt(10000);
    EXPECT_EQ(Hms(*pk), "00:00:02");
    // Restarted at 20000, the clock is next due at 21000, so a pass at 20600 leaves 21000 - 20600
    // = 400 ms of idle time.
    m_pkTimer->m_uiNow = 20000;
    pk->SetAutoStart(true);
    TickAt(20600);
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 400u) << "the clock's entry is due in 400 ms";
    // With the clock deleted no entry remains, and the timer reports 1000 ms of idle time.
    delete pk;
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 1000u) << "the timer forgot the destroyed clock";
}

TEST_F(GUIClockTest, PublishesItsTimeToTheBoundEntryAndKeepsItWhenTheEntryEchoesIt)
{
    // The pool is initialised before the clock is registered and torn down at the end, after the
    // clock is deleted. The first ProcessNotifications delivers the registration before any value
    // is set.
    CGUIDataPool::Init();
    CGUIClock* pk = NewClock();
    CGUIDataPool::Register(DP(1), pk);
    CGUIDataPool::ProcessNotifications();

    // 9 * 3600 + 5 * 60 = 32700 seconds; the entry receives the time as text, not as the number.
    EXPECT_TRUE(pk->SetValue(CGUIValue(9u * 3600u + 5u * 60u)));
    EXPECT_EQ(PoolText(1), "09:05:00");
    CGUIDataPool::ProcessNotifications();  // the entry hands the text back to the clock
    EXPECT_EQ(Hms(*pk), "09:05:00");
    EXPECT_EQ(PoolText(1), "09:05:00");

    // Running: a new text every second.
    m_pkTimer->m_uiNow = 0;
    pk->SetAutoStart(true);
    // Each one-second tick is followed by ProcessNotifications, so the new text reaches the entry
    // before it is read.
    for (uB_UInt i = 1; i <= 3; ++i)
    {
        TickAt(i * 1000);
        CGUIDataPool::ProcessNotifications();
        EXPECT_EQ(PoolText(1), "09:05:0" + std::to_string(i));
    }
    EXPECT_EQ(Hms(*pk), "09:05:03");

    // What the application puts into the entry sets the clock: seconds or a time text.
    const struct
    {
        CGUIValue kValue;
        const char* pcTime;
    } akCases[] = {
        {CGUIValue(3600u + 61u), "01:01:01"},
        {CGUIValue(45296.75), "12:34:56"},
        {CGUIValue(uB_String("17:08:09"), CGUIValue::UB_STRING), "17:08:09"},
        {CGUIValue(uB_String("7:8:9"), CGUIValue::UB_STRING), "07:08:09"},
        {CGUIValue(uB_String("24:00:00"), CGUIValue::UB_STRING), "00:00:00"},  // neither a time nor a number
        {CGUIValue(uB_String("90"), CGUIValue::UB_STRING), "00:01:30"},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcTime);
        // Setting the entry and then processing hands the value to the clock, which publishes its
        // own text back. The second processing delivers that echo, which must leave the clock as
        // it was.
        CGUIDataPool::Set(DP(1), c.kValue, 0, 0);
        CGUIDataPool::ProcessNotifications();
        EXPECT_EQ(Hms(*pk), c.pcTime);
        EXPECT_EQ(PoolText(1), c.pcTime);
        CGUIDataPool::ProcessNotifications();
        EXPECT_EQ(Hms(*pk), c.pcTime) << "the echo changes nothing";
    }
    delete pk;
    CGUIDataPool::DeInit();
}

TEST_F(GUIClockTest, AnUnboundClockPublishesNothing)
{
    CGUIClock* pk = NewClock();
    // Without a pool binding, SetValue still sets the time: 60 seconds gives 00:01:00.
    EXPECT_TRUE(pk->SetValue(CGUIValue(60u)));
    EXPECT_EQ(Hms(*pk), "00:01:00");
    EXPECT_FALSE(pk->DataPoolConnectorExists());
}

TEST_F(GUIClockTest, LineHandsPointFromTheCentreWithOptionalShadowsUnder)
{
    // The hour, minute and second colours come first, then lengths 40, 60 and 80 and widths 5, 3
    // and 1, at 3:00:30.
    CGUIClock* pk = new CGUIClock(&Root(), 50, 40, 200, 100, 3, 0, 30, 0xFF112233u, 0xFF445566u, 0xFF778899u, 40,
                                  60, 80, 5, 3, 1, ID(9));
    // The centre is 50 + 200/2 = 150 and 40 + 100/2 = 90. Angles run clockwise from twelve with y
    // growing downward, so the minute hand of 60 at 3 degrees ends at 150 + 60 sin 3° = 153.14 and
    // 90 - 60 cos 3° = 30.08.
    Refresh();
    // 3:00:30: hour hand at 90 degrees (to the right), minute hand at 3, second hand at 180 (down).
    EXPECT_EQ(Draw(*pk), (std::vector<std::string>{
                             "line 150.00,90.00 190.00,90.00 colour FF112233 width 5.00",
                             "line 150.00,90.00 153.14,30.08 colour FF445566 width 3.00",
                             "line 150.00,90.00 150.00,170.00 colour FF778899 width 1.00",
                         }));

    // Each shadow is drawn just before its hand and shifted down by as many pixels as that hand is
    // wide: 5 for the hour hand and 3 for the minute hand. With the second hand hidden, neither it
    // nor its shadow is drawn.
    pk->ShowShadows(true);
    pk->SetShadowColor(0x80000000u);
    pk->ShowSecondHandle(false);
    EXPECT_EQ(Draw(*pk), (std::vector<std::string>{
                             "line 150.00,95.00 190.00,95.00 colour 80000000 width 5.00",
                             "line 150.00,90.00 190.00,90.00 colour FF112233 width 5.00",
                             "line 150.00,93.00 153.14,33.08 colour 80000000 width 3.00",
                             "line 150.00,90.00 153.14,30.08 colour FF445566 width 3.00",
                         }));
}

TEST_F(GUIClockTest, ImageHandsAreRotatedAboutTheirCentresOverTheStretchedBackground)
{
    Gfx().SetImageSize(1, 64, 32);  // background
    Gfx().SetImageSize(2, 10, 60);  // hour
    Gfx().SetImageSize(3, 8, 90);   // minute
    Gfx().SetImageSize(4, 4, 96);   // second
    // Each image hand is placed with its centre on the clock centre, so the 10 x 60 hour image
    // sits at 150 - 5, 90 - 30. Its rotation is the hand angle plus 90: 105 + 90 = 195 for the
    // hour hand and 185.9 + 90 = 275.9 for the minute hand.
    CGUIClock* pk = NewClock(3, 30, 59);
    // With DUMMY_IMAGE for the second hand, that hand is drawn as a line, here red, 1 wide and 140
    // long. It ends 140 sin 354° = -14.63 and 140 cos 354° = 139.23 from the centre, with its
    // black shadow 1 pixel lower.
    pk->SetImages(Img(1), Img(2), Img(3), DUMMY_IMAGE);
    pk->ShowShadows(true);  // image hands have no shadow
    EXPECT_EQ(Draw(*pk), (std::vector<std::string>{
                             "blit 1 src 0,0 64x32 to 50.00,40.00 200.00x100.00 alpha 255 angle 0.00 about 0.50,0.50",
                             "blit 2 src 0,0 10x60 to 145.00,60.00 10.00x60.00 alpha 255 angle 195.00 about 0.50,0.50",
                             "blit 3 src 0,0 8x90 to 146.00,45.00 8.00x90.00 alpha 255 angle 275.90 about 0.50,0.50",
                             // the line second hand at 354 degrees, just left of twelve
                             "line 150.00,91.00 135.37,-48.23 colour FF000000 width 1.00",
                             "line 150.00,90.00 135.37,-49.23 colour FFFF0000 width 1.00",
                         }));
    // The 4 x 96 second image lands at 150 - 2, 90 - 48 and is rotated 354 + 90 = 444, which is
    // not reduced below 360.
    pk->SetImages(Img(1), Img(2), Img(3), Img(4));
    const std::vector<std::string> akDrawn = Draw(*pk);
    ASSERT_EQ(akDrawn.size(), 4u);
    EXPECT_EQ(akDrawn[3], "blit 4 src 0,0 4x96 to 148.00,42.00 4.00x96.00 alpha 255 angle 444.00 about 0.50,0.50");
}

// ImageRequests counts the requests still outstanding for each image. Setting, replacing,
// switching to standard images and destruction must each leave the counts balanced.
TEST_F(GUIClockTest, ImageRequestsBalanceOnEveryPath)
{
    {
        CGUIClock k(&Root(), 0, 0, 100, 100, ID(0));
        // The same image for the hour and minute hands is requested once per use, so image 2
        // counts twice.
        k.SetImages(Img(1), Img(2), Img(2), DUMMY_IMAGE);
        EXPECT_EQ(ImageRequests(1), 1);
        EXPECT_EQ(ImageRequests(2), 2);
        // After the hour hand moves to image 3, image 2 stays requested once, for the minute hand.
        k.SetImages(Img(1), Img(3), Img(2), Img(4));
        EXPECT_EQ(ImageRequests(1), 1) << "an unchanged image is not requested again";
        EXPECT_EQ(ImageRequests(2), 1);
        EXPECT_EQ(ImageRequests(3), 1);
        EXPECT_EQ(ImageRequests(4), 1);
        // Standard images give back every image the clock held.
        k.SetStandardImages();
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(ImageRequests(i), 0) << i;
        // Images are set again just before the scope ends, so the checks below show that the
        // destructor releases them.
        k.SetImages(Img(1), Img(2), Img(3), Img(4));
    }
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(ImageRequests(i), 0) << "destroyed: " << i;
}

// ---- stream ----

class GUIClockStreamTest : public GUIClockTest
{
protected:
    // A full clock record in XML as version iVersion writes it, with the given colour fields.
    static std::string Record(int iVersion, const std::string& kHour, const std::string& kMinute,
                              const std::string& kSecond, const std::string& kShadow, const std::string& kTail = "")
    {
        // Wraps a value in an opening and a closing tag, on a line of its own.
        auto F = [](const std::string& t, const std::string& v) { return "<" + t + ">" + v + "</" + t + ">\n"; };
        // The object record is followed by an inner GUIClock block whose start time, 25:61:59,
        // must read back reduced. kTail follows ShadowColor, and End adds AutoStart and closes
        // both blocks, so a record without End breaks off before AutoStart.
        return "<GUIClock>\n" + F("ControlClassID", "-59") + F("ClassVersion", std::to_string(iVersion)) +
               ObjectRecordXml(10, 20, 100, 80, 9) + "<GUIClock>\n" +
               F("StartHours", "25") + F("StartMinutes", "61") + F("StartSeconds", "59") +
               F("ImageIDBackground", "1") + F("ImageIDHourHandle", "2") + F("HourNeedleColor", kHour) +
               F("HourNeedleLength", "30") + F("HourNeedleWidth", "4") + F("ImageIDMinuteHandle", "0") +
               F("MinuteNeedleColor", kMinute) + F("MinuteNeedleLength", "35") + F("MinuteNeedleWidth", "2") +
               F("ImageIDSecondHandle", "3") + F("SecondNeedleColor", kSecond) + F("SecondNeedleLength", "38") +
               F("SecondNeedleWidth", "1") + F("ShowSecondHandle", "false") + F("Shadows", "true") +
               F("ShadowColor", kShadow) + kTail;
    }
    static std::string End(const std::string& kAutoStart)
    {
        return "<AutoStart>" + kAutoStart + "</AutoStart>\n</GUIClock>\n</GUIClock>\n";
    }
    std::unique_ptr<CGUIObject> ReadXml(const std::string& kBytes) { return LoadControlFromXml(kBytes); }
};

TEST_F(GUIClockStreamTest, WritesTheStartTimeAndReadsBackThroughTheFactoryInEveryFormat)
{
    // The clock starts at 10:20:30 with lengths 41, 42 and 43 and widths 4, 3 and 2.
    CGUIClock* pk = new CGUIClock(&Root(), 5, 6, 120, 110, 10, 20, 30, 0xFF010203u, 0xFF040506u, 0xFF070809u, 41,
                                  42, 43, 4, 3, 2, ID(12));
    // The hour colour is a property, so the record carries the property number instead of a colour
    // value.
    pk->SetHourNeedleColor(PROP_TEXT_COLOR_HEADLINE);
    pk->SetImages(Img(1), Img(2), DUMMY_IMAGE, Img(4));
    pk->ShowShadows(true);
    pk->ShowSecondHandle(false);
    pk->SetShadowColor(0x40302010u);
    m_pkTimer->m_uiNow = 0;
    pk->SetAutoStart(true);
    // Two ticks move the time to 10:20:32, while the record still carries the start time of 30
    // seconds.
    TickAt(1000);
    TickAt(2000);
    EXPECT_EQ(Hms(*pk), "10:20:32");

    const std::string kXml = WriteXmlWithClassID(*pk);
    EXPECT_NE(kXml.find("<StartSeconds>30</StartSeconds>"), std::string::npos) << kXml;
    EXPECT_NE(kXml.find("<HourNeedleColor>" + std::to_string(PROP_TEXT_COLOR_HEADLINE) + "</HourNeedleColor>"),
              std::string::npos)
        << kXml;

    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        CGUIClock* pkClock = dynamic_cast<CGUIClock*>(pkRead.get());
        ASSERT_NE(pkClock, nullptr);
        EXPECT_EQ(Hms(*pkClock), "10:20:30") << "restarts from the start time";
        EXPECT_TRUE(pkClock->GetAutoStart());
        EXPECT_TRUE(m_pkTimer->IsAnimating(pkClock));
        EXPECT_EQ(pkClock->GetColorProperty(CGUIClock::INDEX_COLOR_HOUR).eType, CT_PROPERTY);
        EXPECT_EQ(pkClock->GetMinuteNeedleColor(), 0xFF040506u);
        EXPECT_EQ(pkClock->GetShadowColor(), 0x40302010u);
        EXPECT_EQ(pkClock->GetSecondNeedleLength(), 43.0f);
        EXPECT_EQ(pkClock->GetHourNeedleWidth(), 4.0f);
        EXPECT_TRUE(pkClock->ShowShadows());
        EXPECT_FALSE(pkClock->ShowSecondHandle());
        EXPECT_EQ(pkClock->GetID(), ID(12));
        ImageResource_t a[4];
        pkClock->GetImages(a[0], a[1], a[2], a[3]);
        EXPECT_EQ(a[0], Img(1));
        EXPECT_EQ(a[3], Img(4));
        // Image 1 is held by the source and by the copy read in this pass. Each copy is destroyed
        // at the end of its pass, so after the loop only the source's request remains.
        EXPECT_EQ(ImageRequests(1), 2);
        // Drawn the same once at the same place and time.
        pkRead->SetRelXPos(5);
        pkRead->SetRelYPos(6);
        Root().AddObject(pkRead.get());
        Refresh();
        pkClock->SetTime(10, 20, 32);
        EXPECT_EQ(Draw(*pkClock), Draw(*pk));
        Root().RemoveObject(pkRead.get());
    }
    EXPECT_EQ(ImageRequests(1), 1);
}

TEST_F(GUIClockStreamTest, ReadsVersionOneHexColoursAndReducesTheStartTime)
{
    // Version 1 writes colours as hex text, and all of them read back as plain colours (CT_COLOR).
    std::unique_ptr<CGUIObject> pk =
        ReadXml(Record(1, "0xFF112233", "0x80445566", "0x1", "0xFF000000") + End("true"));
    CGUIClock* pkClock = dynamic_cast<CGUIClock*>(pk.get());
    ASSERT_NE(pkClock, nullptr);
    // Each part of 25:61:59 is reduced on its own, to 1, 1 and 59.
    EXPECT_EQ(Hms(*pkClock), "01:01:59");
    EXPECT_EQ(pkClock->GetHourNeedleColor(), 0xFF112233u);
    EXPECT_EQ(pkClock->GetMinuteNeedleColor(), 0x80445566u);
    EXPECT_EQ(pkClock->GetSecondNeedleColor(), 0x1u);
    EXPECT_EQ(pkClock->GetColorProperty(CGUIClock::INDEX_COLOR_HOUR).eType, CT_COLOR);
    EXPECT_TRUE(m_pkTimer->IsAnimating(pkClock));
    // The background, hour and second images (1, 2 and 3) are each requested once.
    EXPECT_EQ(ImageRequests(1), 1);
    EXPECT_EQ(ImageRequests(2), 1);
    EXPECT_EQ(ImageRequests(3), 1);
}

TEST_F(GUIClockStreamTest, RefusedVersionsAndBrokenRecordsHoldNothing)
{
    CTraceCapture kTrace;
    const struct
    {
        const char* pcName;
        std::string kBytes;
    } akCases[] = {
        {"version 3", Record(3, "0x1", "0x1", "0x1", "0x1") + End("true")},
        {"version 0", Record(0, "0x1", "0x1", "0x1", "0x1") + End("true")},
        {"ends before AutoStart", Record(2, "0x1", "0x1", "0x1", "0x1") + "</GUIClock>\n"},
        {"a colour of version 2 as text", Record(2, "red", "0x1", "0x1", "0x1") + End("true")},
    };
    // Each record must throw and leave images 1 to 3 unrequested, whether it is refused by its
    // version, cut off before AutoStart, or fails on a colour written as text.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        EXPECT_THROW(ReadXml(c.kBytes), CGUIStreamingException);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(ImageRequests(i), 0) << i;
    }
    // A clock that reads a broken record over its own images gives them back and holds none.
    CGUIClock k(&Root(), 0, 0, 10, 10, ID(0));
    k.SetImages(Img(5), Img(6), Img(7), Img(8));
    k.SetAutoStart(true);
    CMemorySource kSource(Record(2, "0x1", "0x1", "0x1", "0x1") + "</GUIClock>\n");
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kSource.File());
    // Consumes the opening tag and the class ID as the factory does, so ReadFromStream starts at
    // ClassVersion.
    kReader.DeleteCommentTag("GUIClock");
    kReader.ReadInt("ControlClassID");
    EXPECT_THROW(k.ReadFromStream(), CGUIStreamingException);
    kReader.ResetStreamingFile();
    // The clock's own images 5 to 8 are given back, images 1 to 3 are never held, and auto start
    // no longer runs.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(ImageRequests(i), 0) << i;
    EXPECT_FALSE(m_pkTimer->IsAnimating(&k));
}

// A version 2 record laid out by hand in every binary layout: the field types are pinned apart
// from the writer.
TEST_F(GUIClockStreamTest, ReadsABinaryRecordBuiltByHand)
{
    for (const StreamFormat& kFormat : BinaryStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // The builder follows the format's byte order and alignment.
        CBinaryBuilder kFile(kFormat.eEndianess == FILE_ENDIANESS_LITTLE, kFormat.eAlignment & 3);
        // Class ID, then version 2, then the object record at 10, 20, 100 x 80 with ID 9.
        ObjectRecordBinary(kFile.Int(GUI_CLOCK).Int(2), 10, 20, 100, 80, 9);
        // The start time is three bytes (10:20:30), followed by the background image 1 and the
        // hour image 2 as ints.
        kFile.UByte(10).UByte(20).UByte(30).Int(1).Int(2);
        // Each colour is a type followed by its value. The hour colour is plain, with length 30
        // and width 4; minute image 0 follows.
        kFile.Int(CT_COLOR).Int(static_cast<int32_t>(0xFF112233u)).Float(30).Float(4).Int(0);
        // The minute colour is a property number, with length 35 and width 2; second image 3
        // follows.
        kFile.Int(CT_PROPERTY).Int(PROP_TEXT_COLOR_HEADLINE).Float(35).Float(2).Int(3);
        // The second hand's colour, length 38 and width 1.5 are followed by ShowSecondHandle false
        // and Shadows true as bools.
        kFile.Int(CT_COLOR).Int(static_cast<int32_t>(0x80000000u)).Float(38).Float(1.5f).Bool(false).Bool(true);
        // The shadow colour comes before AutoStart, the last field.
        kFile.Int(CT_COLOR).Int(static_cast<int32_t>(0xFF445566u)).Bool(true);
        std::unique_ptr<CGUIObject> pk;
        // The record is loaded through the factory manager, so its class ID selects the clock.
        StreamIn(kFormat, kFile.Bytes(), [&](CGUIStreamReader&) { pk.reset(Manager().LoadDialogFromStream()); });
        CGUIClock* pkClock = dynamic_cast<CGUIClock*>(pk.get());
        ASSERT_NE(pkClock, nullptr);
        EXPECT_EQ(Hms(*pkClock), "10:20:30");
        EXPECT_EQ(pkClock->GetHourNeedleColor(), 0xFF112233u);
        EXPECT_EQ(pkClock->GetColorProperty(CGUIClock::INDEX_COLOR_MINUTE).eType, CT_PROPERTY);
        EXPECT_EQ(pkClock->GetSecondNeedleWidth(), 1.5f);
        EXPECT_FALSE(pkClock->ShowSecondHandle());
        EXPECT_TRUE(pkClock->ShowShadows());
        EXPECT_EQ(pkClock->GetShadowColor(), 0xFF445566u);
        EXPECT_TRUE(pkClock->GetAutoStart());
        EXPECT_EQ(pkClock->GetRelXPos(), 10.0f);
        EXPECT_EQ(ImageRequests(3), 1);
    }
}
}  // namespace
