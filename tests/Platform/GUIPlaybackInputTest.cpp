// Input recording and playback over a scripted input media and a scripted clock; recordings go
// to disk and come back through the resource file handler.
#include "GUIPlaybackInput.h"

#include "GUI.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIGestureEvent.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"
#include "GUIResourceFileHandler.h"
#include "LoopTestSupport.h"
#include "TempDir.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// Tells the test when it is destroyed.
class CWrappedMedia : public CScriptedInputMedia
{
public:
    // The flag pointer may be null; the rounds that rebuild the media each time pass null when
    // they do not track its destruction.
    explicit CWrappedMedia(bool* pbDestroyed) : m_pbDestroyed(pbDestroyed) {}
    ~CWrappedMedia() override
    {
        // Without this check a media made with null would write through a null pointer on
        // destruction.
        if (m_pbDestroyed != nullptr)
            *m_pbDestroyed = true;
    }
    // Counts calls instead of waking anything, so a test can see that the playback input hands
    // StopIdle on to the media it wraps.
    void StopIdle() override { ++m_iStopIdle; }
    bool* m_pbDestroyed;
    int m_iStopIdle = 0;
};

// Appends the value lowest byte first, four bytes in all; 300, for example, becomes 0x2C, 0x01, 0,
// 0.
void Put32(Bytes& rk, uint32_t ui)
{
    for (int i = 0; i < 4; ++i)
        rk.push_back(static_cast<uint8_t>(ui >> (8 * i)));
}
// A key record is 16 bytes: time, event type, key content and key identifier, each as a 32-bit
// value written by Put32.
Bytes KeyRecord(uint32_t uiTime, uint32_t uiType, uint32_t uiKey, uint32_t uiID)
{
    Bytes k;
    Put32(k, uiTime);
    Put32(k, uiType);
    Put32(k, uiKey);
    Put32(k, uiID);
    return k;
}
// A mouse record is 18 bytes: time, type, x and y as 32-bit values, then one byte for each button.
// It has no field for the wheel delta or the modifiers.
Bytes MouseRecord(uint32_t uiTime, uint32_t uiType, int32_t x, int32_t y, bool bLeft, bool bRight)
{
    Bytes k;
    Put32(k, uiTime);
    Put32(k, uiType);
    // A negative coordinate is stored as its two's complement bit pattern, so -7 becomes
    // 0xFFFFFFF9.
    Put32(k, static_cast<uint32_t>(x));
    Put32(k, static_cast<uint32_t>(y));
    k.push_back(bLeft ? 1 : 0);
    k.push_back(bRight ? 1 : 0);
    return k;
}
// The left operand is taken by value, so a chain such as a + b + c extends one growing vector.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Gives a string for each event so a test can compare whole events with one EXPECT_EQ. Keyboard
// and mouse events are told apart by dynamic_cast, and the modifiers are appended whatever the
// type.
std::string Describe(const CGUIEvent* pk)
{
    if (pk == nullptr)
        return "none";
    std::string k = "type " + std::to_string(pk->GetType());
    if (const CGUIKeyboardEvent* pkKey = dynamic_cast<const CGUIKeyboardEvent*>(pk))
        k += " key " + std::to_string(pkKey->GetKeyContent()) + " id " + std::to_string(pkKey->GetKeyIdentifier());
    else if (const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pk))
        k += " at " + std::to_string(pkMouse->GetX()) + "," + std::to_string(pkMouse->GetY()) +
             (pkMouse->IsLeftButtonPressed() ? " L" : "") + (pkMouse->IsRightButtonPressed() ? " R" : "") + " wheel " +
             std::to_string(static_cast<int>(pkMouse->GetWheelDelta()));
    return k + " mods " + std::to_string(pk->GetModifiers());
}

// The caller owns the new event until it is handed to the wrapped media, which passes it on
// through GetEvent.
CGUIEvent* Click(int x, int y, uB_UInt uiMods = 0)
{
    return new CGUIMouseEvent(ET_LBUTTONDOWN, x, y, true, false, uiMods, 0.0f);
}

// A scripted clock and a scripted media wrapped by the playback input; the recording file
// lives in a temporary directory that is the resource path prefix.
class GUIPlaybackInputTest : public ::testing::Test
{
protected:
    // Builds a fresh set of components for each test: a scripted clock, the temporary directory as
    // the resource path, and a wrapped media registered as the input media for Create to wrap.
    void SetUp() override
    {
        CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
        rk.DeleteInstances();
        m_pkTimer = new CScriptedTimer();  // registers itself
        // Recorded times are offsets from the start of the recording, so with the clock at 10000 a
        // click polled at 12500 is stored as 2500.
        m_pkTimer->m_uiNow = 10000;
        // Appending an empty component gives the directory a trailing separator, so
        // "EventRecord.dat" resolves inside it.
        rk.GetResourceFileHandler().SetResourcePathPrefix(uB_String((m_kDir / "").c_str()));
        m_pkWrapped = new CWrappedMedia(&m_bWrappedDestroyed);
        rk.SetInputMedia(m_pkWrapped);
    }
    // The playback input is deleted first because it takes the wrapped media with it. Only a media
    // that is still registered and not already destroyed is then deleted, so nothing is deleted
    // twice.
    void TearDown() override
    {
        CGUIPlaybackInput::DeleteInstance();
        CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
        if (!m_bWrappedDestroyed && rk.HasInputMedia())
            rk.DeleteInputMedia();
        rk.DeleteInstances();
    }
    // CreateInstance registers the playback input in place of the wrapped media; the dynamic_cast
    // checks that the registered media is now a playback input.
    CGUIPlaybackInput& Create(bool bAutomatic = false)
    {
        CGUIPlaybackInput::CreateInstance(bAutomatic, uB_String("EventRecord.dat"));
        CGUIPlaybackInput* pk = dynamic_cast<CGUIPlaybackInput*>(&CGUIComponentManager::GetInstance().GetInputMedia());
        EXPECT_NE(pk, nullptr);
        return *pk;
    }
    // One poll at the given time; the user event, if given, comes from the wrapped media.
    std::string PollAt(uB_UInt uiTime, CGUIEvent* pkUser = nullptr)
    {
        // The time is set before the poll, so the playback input sees it when it decides what is
        // due.
        m_pkTimer->m_uiNow = uiTime;
        if (pkUser != nullptr)
            m_pkWrapped->m_akEvents.push_back(pkUser);
        // GetEvent(0) polls once without waiting; the unique_ptr deletes the event after it is
        // described.
        std::unique_ptr<CGUIEvent> pk(CGUIComponentManager::GetInstance().GetInputMedia().GetEvent(0));
        return Describe(pk.get());
    }
    // Binary mode writes the bytes unchanged; each call replaces the whole file.
    void WriteRecording(const Bytes& rk)
    {
        std::ofstream kOut(m_kDir / "EventRecord.dat", std::ios::binary);
        kOut.write(reinterpret_cast<const char*>(rk.data()), static_cast<std::streamsize>(rk.size()));
    }
    Bytes ReadRecording()
    {
        std::ifstream kIn(m_kDir / "EventRecord.dat", std::ios::binary);
        // The extra parentheses keep the declaration from being parsed as a function declaration.
        return Bytes((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    }

    CTempDir m_kDir;
    CScriptedTimer* m_pkTimer = nullptr;
    CWrappedMedia* m_pkWrapped = nullptr;
    // Set by the wrapped media's destructor; TearDown reads it to avoid deleting the media a
    // second time.
    bool m_bWrappedDestroyed = false;
};

using V = std::vector<std::string>;

// Tells the test that it ran.
class CFlagCommand : public CGUICommand
{
public:
    // Holds a reference, so the flag must outlive the command; it is atomic because the command is
    // queued from another thread.
    explicit CFlagCommand(std::atomic<bool>& rbRan) : m_rbRan(rbRan) {}
    void Do() override { m_rbRan = true; }
    std::atomic<bool>& m_rbRan;
};
}  // namespace

TEST_F(GUIPlaybackInputTest, CreateInstanceNeedsAMediaAndAllowsOnlyOne)
{
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    // The media is unregistered here, and the same object is registered again below.
    rk.SetInputMedia(nullptr);
    {
        CTraceCapture kCapture;
        // With no input media registered there is nothing to wrap, so creation throws, and the
        // registry stays empty.
        EXPECT_THROW(CGUIPlaybackInput::CreateInstance(false, uB_String("EventRecord.dat")), CGUIException);
        EXPECT_EQ(kCapture.Count("CGUIPlaybackInput::CreateInstance: CGUIPlaybackInput requires an existing InputMedia "
                                 "to work!Please instantiate your InputMedia and then create an instance of "
                                 "GUIPlaybackInput.\n"),
                  1u);
        EXPECT_FALSE(rk.HasInputMedia());
    }
    rk.SetInputMedia(m_pkWrapped);
    CGUIPlaybackInput& rkPlayback = Create();
    // After creation the registered media is the playback input, not the media it wraps.
    EXPECT_NE(static_cast<CGUIInputMedia*>(&rkPlayback), m_pkWrapped);
    {
        CTraceCapture kCapture;
        // A second CreateInstance, even with other arguments, only logs; the first instance stays
        // registered.
        CGUIPlaybackInput::CreateInstance(true, uB_String("other.dat"));
        EXPECT_EQ(kCapture.Count("CGUIPlaybackInput::CreateInstance: only one instance allowed.\n"), 1u);
        EXPECT_EQ(&rk.GetInputMedia(), &rkPlayback);
    }
    // Deleting the playback input also destroys the media it wraps and leaves no media registered.
    CGUIPlaybackInput::DeleteInstance();
    EXPECT_TRUE(m_bWrappedDestroyed) << "the wrapped media goes with the playback input";
    EXPECT_FALSE(rk.HasInputMedia());

    // Destroyed as the registered media: the same, and a new one may be created afterwards.
    bool bSecondDestroyed = false;
    // A second round deletes through the component manager's DeleteInputMedia rather than
    // DeleteInstance; the wrapped media must go as well, and a new instance may be created
    // afterwards.
    rk.SetInputMedia(new CWrappedMedia(&bSecondDestroyed));
    Create();
    rk.DeleteInputMedia();
    EXPECT_TRUE(bSecondDestroyed);
    EXPECT_FALSE(rk.HasInputMedia());
    // A new wrapped media, with the flag reset, so that TearDown finds a consistent state.
    m_pkWrapped = new CWrappedMedia(&m_bWrappedDestroyed);
    m_bWrappedDestroyed = false;
    rk.SetInputMedia(m_pkWrapped);
    Create();
    EXPECT_EQ(&rk.GetInputMedia() == m_pkWrapped, false);
}

TEST_F(GUIPlaybackInputTest, IdleItPassesEventsAndSettingsThrough)
{
    CGUIPlaybackInput& rk = Create();
    // The Alt modifier is still there on the event that comes out while nothing records or plays.
    EXPECT_EQ(PollAt(10000, Click(3, 4, CGUIEvent::GKM_ALT)), "type 7 at 3,4 L wheel 0 mods 4");
    EXPECT_EQ(PollAt(10010), "none");
    // Queued straight on the wrapped media; the next poll through the playback input hands it out.
    m_pkWrapped->m_akEvents.push_back(new CGUIKeyboardEvent(ET_CHAR, 97, GK_NONE, 1));
    EXPECT_EQ(PollAt(10020), "type 2 key 97 id 0 mods 1");

    rk.SetSize(640, 480);
    rk.SetOffset(5, 6);
    m_pkWrapped->SetMultipleTouches(true);
    // Checked below: one StopIdle on the playback input reaches the wrapped media exactly once.
    rk.StopIdle();
    // Set through the playback input, read from the wrapped media, and the other way round.
    uB_Int x = 0, y = 0;
    m_pkWrapped->GetSize(x, y);
    EXPECT_EQ(x, 640);
    EXPECT_EQ(y, 480);
    m_pkWrapped->GetOffset(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    m_pkWrapped->SetSize(320, 240);
    m_pkWrapped->SetOffset(7, 8);
    rk.GetSize(x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    rk.GetOffset(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_TRUE(rk.GetMulitpleTouches());
    EXPECT_EQ(m_pkWrapped->m_iStopIdle, 1);
}

TEST_F(GUIPlaybackInputTest, RecordsTheFileByteForByte)
{
    CGUIPlaybackInput& rk = Create();
    // Recording starts with the clock at 10000, so every stored time counts from there.
    rk.StartRecording();
    EXPECT_TRUE(rk.IsRecording());
    // Events during the recording still reach the GUI.
    EXPECT_EQ(PollAt(12500, Click(120, 45, CGUIEvent::GKM_SHIFT)), "type 7 at 120,45 L wheel 0 mods 1");
    // Keyboard events keep their key content and identifier in the record; the Shift modifier is
    // not stored.
    m_pkWrapped->m_akEvents.push_back(new CGUIKeyboardEvent(ET_KEYDOWN, 120, GK_X, CGUIEvent::GKM_SHIFT));
    PollAt(12600);
    // A negative x, a y above 16 bits and a wheel delta; the record keeps the coordinates and
    // buttons but drops the wheel delta.
    m_pkWrapped->m_akEvents.push_back(new CGUIMouseEvent(ET_RBUTTONUP, -7, 70000, false, true, 0, 3.0f));
    PollAt(75000);
    // A gesture event is recorded in the mouse layout with its two coordinates and no buttons.
    m_pkWrapped->m_akEvents.push_back(new CGUIGestureEvent(ET_SCALE, 9, 8, 1.0f, 2.0f, 3.0f, 0));
    PollAt(75001);
    CTraceCapture kCapture;
    // Writes the file. The runtime is taken from the last stored time, 65001 ms, which is 65
    // seconds and so prints as 1:5.
    rk.StopRecording(false);
    EXPECT_FALSE(rk.IsRecording());
    EXPECT_EQ(kCapture.Count("CGUIPlaybackInput: RECORDING STOPPED \n"), 1u);
    EXPECT_EQ(kCapture.Count("Input events successfully recorded in File EventRecord.dat. Runtime: 1:5\n"), 1u);

    const Bytes kExample = {0xC4, 0x09, 0, 0, 0x07, 0, 0, 0, 0x78, 0, 0, 0, 0x2D, 0, 0, 0, 0x01, 0x00};
    // The expected file is the records in the order they were polled, each stamped with its offset
    // from the start of the recording.
    const Bytes kExpected = kExample + KeyRecord(2600, ET_KEYDOWN, 120, GK_X) +
                            MouseRecord(65000, ET_RBUTTONUP, -7, 70000, false, true) +
                            MouseRecord(65001, ET_SCALE, 9, 8, false, false);
    EXPECT_EQ(ReadRecording(), kExpected);

    // Replayed, the events carry neither the Shift held while recording nor the wheel delta.
    m_pkTimer->m_uiNow = 0;
    // With the clock set to 0 at the start, playback times equal the stored offsets. The first
    // argument turns looping off, and the second makes user input ignored.
    rk.StartPlayback(false, true);
    // An event is due once more than its time has passed since the anchor, and a late fetch moves
    // the anchor by how late it was. Here 2500 is fetched at 2501 (anchor 1), so 2600 is due after
    // 2601 and fetched at 2602 (anchor 2). The next events come at 65003 and 65005.
    EXPECT_EQ(PollAt(2501), "type 7 at 120,45 L wheel 0 mods 0");
    EXPECT_EQ(PollAt(2602), "type 0 key 120 id 43 mods 0");
    EXPECT_EQ(PollAt(65003), "type 9 at -7,70000 R wheel 0 mods 0");
    EXPECT_EQ(PollAt(65005), "type 14 at 9,8 wheel 0 mods 0") << "a gesture comes back as a mouse event";
}

TEST_F(GUIPlaybackInputTest, StopRecordingWithTheKeyboardDropsTheFirstAndTheLastEvent)
{
    struct Case
    {
        int iEvents;
        size_t tBytes;
        const char* pcRuntime;
    };
    // Events come at 11000, 12000 and so on, stored as 1000 onward. With true the first and last
    // are dropped: three events leave the one at 2000 (18 bytes, runtime 0:2), and four leave 2000
    // and 3000 (36 bytes, 0:3).
    for (const Case& rkCase : {Case{0, 0, "0:0"}, Case{1, 0, "0:0"}, Case{2, 0, "0:0"}, Case{3, 18, "0:2"},
                                Case{4, 36, "0:3"}})
    {
        SCOPED_TRACE(rkCase.iEvents);
        // The previous round's playback input with its media, or the fixture's media alone.
        CGUIPlaybackInput::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteInputMedia();
        // A null flag pointer: the destruction of this media is not tracked.
        m_pkWrapped = new CWrappedMedia(nullptr);
        CGUIComponentManager::GetInstance().SetInputMedia(m_pkWrapped);
        CGUIPlaybackInput& rk = Create();
        m_pkTimer->m_uiNow = 10000;
        rk.StartRecording();
        for (int i = 0; i < rkCase.iEvents; ++i)
            PollAt(10000 + 1000 * static_cast<uB_UInt>(i + 1), Click(i, i));
        CTraceCapture kCapture;
        rk.StopRecording(true);
        const Bytes k = ReadRecording();
        EXPECT_EQ(k.size(), rkCase.tBytes);
        if (k.size() >= 18)
        {
            // The first record kept is the second click, made at 12000 and stored as 2000.
            EXPECT_EQ(Bytes(k.begin(), k.begin() + 18), MouseRecord(2000, ET_LBUTTONDOWN, 1, 1, true, false));
        }
        EXPECT_EQ(kCapture.Count(std::string("Runtime: ") + rkCase.pcRuntime + "\n"), 1u);
    }
}

TEST_F(GUIPlaybackInputTest, StopRecordingWritesAlsoWithoutARecordingAndSkipsAFileItCannotCreate)
{
    CGUIPlaybackInput& rk = Create();
    {
        CTraceCapture kCapture;
        // Recording starts at 10000, so the click polled at 10500 is stored as 500.
        rk.StartRecording();
        EXPECT_EQ(kCapture.Count("DEBUG: CGUIPlaybackInput: RECORDING STARTED \n"), 1u);
        PollAt(10500, Click(1, 1));
        rk.StopRecording(false);
    }
    ASSERT_EQ(ReadRecording().size(), 18u);
    // No recording runs now; the list recorded before is written again.
    WriteRecording(Bytes{});
    // The file is emptied first, so the content found afterwards can only come from this second
    // write.
    rk.StopRecording(false);
    EXPECT_EQ(ReadRecording(), MouseRecord(500, ET_LBUTTONDOWN, 1, 1, true, false));

    // A file that cannot be created is not written and leaves no log line of its own.
    rk.SetEventRecordFilename(uB_String("missing-dir/EventRecord.dat"));
    // The file is named inside a directory that does not exist, so it cannot be created.
    CTraceCapture kCapture;
    rk.StopRecording(false);
    EXPECT_EQ(kCapture.Count("CGUIPlaybackInput: RECORDING STOPPED \n"), 1u);
    EXPECT_EQ(kCapture.Count("Input events successfully recorded"), 0u);
    EXPECT_FALSE(std::ifstream(m_kDir / "missing-dir/EventRecord.dat").good());
}

TEST_F(GUIPlaybackInputTest, PlaybackAtDoubleSpeedDeliversEarlierAndWithoutModifiers)
{
    // At speed 2 the stored times 1000 and 3000 play at 500 and 1500 after the start.
    WriteRecording(KeyRecord(1000, ET_KEYDOWN, 65, GK_A) + MouseRecord(3000, ET_MOUSEWHEEL, 10, 20, false, false));
    CGUIPlaybackInput& rk = Create();
    rk.SetPlaybackSpeed(2.0f);
    CTraceCapture kCapture;
    m_pkTimer->m_uiNow = 20000;
    // The load and its runtime are logged when playback starts; the runtime is taken from the last
    // stored time, 3000 ms, so it prints as 0:3.
    rk.StartPlayback(false, false);
    ASSERT_TRUE(rk.IsPlaying());
    EXPECT_EQ(kCapture.Count("Loading recorded input events from EventRecord.dat \n"), 1u);
    EXPECT_EQ(kCapture.Count("Input events Successfully loaded. Runtime: 0:3\n"), 1u);
    EXPECT_EQ(PollAt(20500), "none");
    EXPECT_EQ(PollAt(20501), "type 0 key 65 id 20 mods 0");
    // Re-anchored at the first event (due at 500, fetched at 501): the second is due 1000 later.
    EXPECT_EQ(PollAt(21501), "none");
    EXPECT_EQ(PollAt(21502), "type 5 at 10,20 wheel 0 mods 0");
    // After the last record, playback ends without looping and logs that it stopped.
    EXPECT_FALSE(rk.IsPlaying()) << "the recording is used up";
    EXPECT_EQ(kCapture.Count("CGUIPlaybackInput: PLAYBACK STOPPED \n"), 1u);
}

// Made directly, outside the component manager, to reach the timeline's helper.
class CTimelinePlayback : public CGUIPlaybackInput
{
public:
    // Made directly rather than through CreateInstance, so it is not registered as the input media
    // and wraps nothing.
    CTimelinePlayback() : CGUIPlaybackInput(false, uB_String("EventRecord.dat")) {}
    using CGUIPlaybackInput::GetRecordedEvent;
    using CGUIPlaybackInput::GetTimeUntilNextEvent;
};

TEST_F(GUIPlaybackInputTest, TimeUntilTheNextEventFollowsTheSpeedAndTheAnchor)
{
    WriteRecording(MouseRecord(1000, ET_MOUSEMOVE, 1, 1, false, false) +
                   MouseRecord(3000, ET_MOUSEMOVE, 2, 2, false, false));
    CTimelinePlayback kPlayback;
    // With nothing loaded there is no next event, and the answer is 0.
    EXPECT_EQ(kPlayback.GetTimeUntilNextEvent(), 0) << "nothing loaded";
    kPlayback.SetPlaybackSpeed(2.0f);
    m_pkTimer->m_uiNow = 0;
    kPlayback.StartPlayback(false, true);
    ASSERT_TRUE(kPlayback.IsPlaying());
    m_pkTimer->m_uiNow = 100;
    // At speed 2 the first record is due at 500, so at 100 there are 400 ms left.
    EXPECT_EQ(kPlayback.GetTimeUntilNextEvent(), 400);
    m_pkTimer->m_uiNow = 700;
    EXPECT_EQ(kPlayback.GetTimeUntilNextEvent(), -200) << "overdue";
    // Fetched 200 late: the timeline moves with it, so the next one is 1000 away.
    std::unique_ptr<CGUIEvent> pk(kPlayback.GetRecordedEvent());
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ(kPlayback.GetTimeUntilNextEvent(), 1000);
    pk.reset(kPlayback.GetRecordedEvent());
    // Right after the late fetch, the second record (1500 scaled, anchor 200) is not yet due.
    EXPECT_EQ(pk, nullptr);
    m_pkTimer->m_uiNow = 1701;
    pk.reset(kPlayback.GetRecordedEvent());
    EXPECT_NE(pk, nullptr);
    // Once the last record has been handed out, no next event is left, and the answer is 0 again.
    EXPECT_EQ(kPlayback.GetTimeUntilNextEvent(), 0) << "used up";
}

TEST_F(GUIPlaybackInputTest, ALateEventShiftsTheLaterOnes)
{
    WriteRecording(MouseRecord(1000, ET_MOUSEMOVE, 1, 1, false, false) +
                   MouseRecord(2000, ET_MOUSEMOVE, 2, 2, false, false) +
                   MouseRecord(2500, ET_MOUSEMOVE, 3, 3, false, false));
    CGUIPlaybackInput& rk = Create();
    m_pkTimer->m_uiNow = 0;
    rk.StartPlayback(false, true);
    // The first event is fetched 700 ms late: the second one comes 1000 ms after it.
    EXPECT_EQ(PollAt(1700), "type 4 at 1,1 wheel 0 mods 0");
    EXPECT_EQ(PollAt(2001), "none");
    EXPECT_EQ(PollAt(2700), "none");
    EXPECT_EQ(PollAt(2701), "type 4 at 2,2 wheel 0 mods 0");
    EXPECT_EQ(PollAt(3201), "none");
    EXPECT_EQ(PollAt(3202), "type 4 at 3,3 wheel 0 mods 0");
}

// Playback times are unsigned milliseconds: a record stamped at 2^31 ms or later is due once its
// time has passed, also when the clock wraps meanwhile, and the playback then ends. A time beyond
// the 32-bit clock is due at its last millisecond.
TEST_F(GUIPlaybackInputTest, RecordsStampedPastTheSignedRangeAreDueWhenTheirTimeComes)
{
    // The first time that no longer fits in a signed 32-bit value.
    const uint32_t cuiHalf = 0x80000000u;
    struct Case
    {
        uint32_t uiStart;  // the clock when the playback starts
        uint32_t uiStamp;  // the record's time
        float fSpeed;
        uint32_t uiDue;    // playback time at which it is first due
    };
    const Case akCases[] = {
        {0, 1000, 1.0f, 1001},
        {0xFFFFFE0Cu, 1000, 1.0f, 1001},  // the clock wraps before the record
        {0, cuiHalf - 1, 1.0f, cuiHalf},
        {0, cuiHalf, 1.0f, cuiHalf + 1},
        {10000, cuiHalf + 1, 1.0f, cuiHalf + 2},
        {10000, cuiHalf + 100, 1.0f, cuiHalf + 101},
        {cuiHalf + 5, 3000000000u, 1.0f, 3000000001u},
        {0xFFFFFC18u, 0xFFFFFF38u, 1.0f, 0xFFFFFF39u},  // and wraps on the way
        {0, 0xFFFFFFFEu, 1.0f, 0xFFFFFFFFu},
        {12345, 0xFFFFFFFFu, 1.0f, 0xFFFFFFFFu},
        {0, 0xFFFFFFFEu, 2.0f, cuiHalf},
        {0, 3000000000u, 0.5f, 0xFFFFFFFFu},
    };
    // One playback input serves every case; each case writes its own one-record file and starts
    // over.
    CGUIPlaybackInput& rk = Create();
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.uiStamp) + " from " + std::to_string(rkCase.uiStart) + " at speed " +
                     std::to_string(rkCase.fSpeed));
        // Speed may not change during playback, so any playback still running is stopped first.
        rk.StopPlayback();
        rk.SetPlaybackSpeed(rkCase.fSpeed);
        WriteRecording(MouseRecord(rkCase.uiStamp, ET_MOUSEMOVE, 7, 8, false, false));
        m_pkTimer->m_uiNow = rkCase.uiStart;
        rk.StartPlayback(false, true);
        ASSERT_TRUE(rk.IsPlaying());
        // Three polls: halfway, one millisecond early and on time; the sums are unsigned, so a
        // start near the top of the clock wraps as the clock does.
        EXPECT_EQ(PollAt(rkCase.uiStart + rkCase.uiDue / 2), "none");
        EXPECT_EQ(PollAt(rkCase.uiStart + rkCase.uiDue - 1), "none");
        EXPECT_EQ(PollAt(rkCase.uiStart + rkCase.uiDue), "type 4 at 7,8 wheel 0 mods 0");
        // The single record was fetched, and no loop was asked for, so playback has ended.
        EXPECT_FALSE(rk.IsPlaying());
    }

    // So far into the timeline, a click is well past the first second and ends the playback.
    rk.SetPlaybackSpeed(1.0f);
    // The first record is due at cuiHalf + 11; the second lies far enough ahead that the click
    // comes before it.
    WriteRecording(MouseRecord(cuiHalf + 10, ET_MOUSEMOVE, 1, 1, false, false) +
                   MouseRecord(cuiHalf + 5000, ET_MOUSEMOVE, 2, 2, false, false));
    m_pkTimer->m_uiNow = 0;
    rk.StartPlayback(false, false);
    EXPECT_EQ(PollAt(cuiHalf + 11), "type 4 at 1,1 wheel 0 mods 0");
    // User input is not ignored in this playback, and the click comes long after the first second,
    // so it stops the playback and still reaches the GUI.
    EXPECT_EQ(PollAt(cuiHalf + 20, Click(5, 5)), "type 7 at 5,5 L wheel 0 mods 0");
    EXPECT_FALSE(rk.IsPlaying());
}

TEST_F(GUIPlaybackInputTest, UserInputDuringPlayback)
{
    const Bytes kRecording = MouseRecord(100, ET_MOUSEMOVE, 1, 1, false, false) +
                             MouseRecord(5000, ET_MOUSEMOVE, 2, 2, false, false);
    // One file serves all three parts: a move at 100 and another at 5000.
    WriteRecording(kRecording);
    CGUIPlaybackInput& rk = Create();

    // Stop on user input: only after the first second, and the click still reaches the GUI once.
    m_pkTimer->m_uiNow = 0;
    rk.StartPlayback(false, false);
    EXPECT_EQ(PollAt(500, Click(5, 5)), "type 7 at 5,5 L wheel 0 mods 0");
    EXPECT_TRUE(rk.IsPlaying());
    EXPECT_EQ(PollAt(600), "type 4 at 1,1 wheel 0 mods 0") << "no recorded event in the poll of the click";
    // At 1600 the first second of playback is over, so this click stops it.
    EXPECT_EQ(PollAt(1600, Click(6, 6)), "type 7 at 6,6 L wheel 0 mods 0");
    EXPECT_FALSE(rk.IsPlaying());
    // Playback has stopped, so the move stored at 5000 never comes.
    EXPECT_EQ(PollAt(9000), "none");

    // Not stopping: user events go through and the playback goes on.
    rk.StopPlaybackOnUserInput(false);
    // The earlier playback has stopped; a new one starts at 0, this time without stopping on user
    // input.
    m_pkTimer->m_uiNow = 0;
    rk.StartPlayback(false, false);
    EXPECT_EQ(PollAt(2000, Click(7, 7)), "type 7 at 7,7 L wheel 0 mods 0");
    EXPECT_TRUE(rk.IsPlaying());

    // Ignoring user input: user events reach the GUI not at all.
    rk.StopPlayback();
    // Stops the playback left running above; the new one ignores user input.
    m_pkTimer->m_uiNow = 0;
    rk.StartPlayback(false, true);
    EXPECT_EQ(PollAt(50, Click(8, 8)), "none");
    // The recorded move is due at 101 and is handed out, while the click polled with it is
    // dropped.
    EXPECT_EQ(PollAt(101, Click(9, 9)), "type 4 at 1,1 wheel 0 mods 0");
    EXPECT_EQ(PollAt(3000, Click(10, 10)), "none");
    EXPECT_TRUE(rk.IsPlaying());
    EXPECT_TRUE(m_pkWrapped->m_akEvents.empty()) << "the user events were taken and dropped";
}

TEST_F(GUIPlaybackInputTest, LoopModeStartsAgainFromTheFirstRecord)
{
    WriteRecording(MouseRecord(100, ET_MOUSEMOVE, 1, 1, false, false) +
                   KeyRecord(200, ET_KEYUP, 0, GK_ESCAPE));
    CGUIPlaybackInput& rk = Create();
    m_pkTimer->m_uiNow = 0;
    // Loop mode with user input ignored.
    rk.StartPlayback(true, true);
    // Each event is due once more than its time has passed since the timeline's anchor.
    EXPECT_EQ(PollAt(101), "type 4 at 1,1 wheel 0 mods 0");
    EXPECT_EQ(PollAt(202), "type 1 key 0 id 8 mods 0");
    EXPECT_TRUE(rk.IsPlaying());
    EXPECT_EQ(PollAt(302), "none");
    // At the end of a round the anchor moves on by the last stored time, 200, so the first record
    // comes round again after 302.
    EXPECT_EQ(PollAt(303), "type 4 at 1,1 wheel 0 mods 0");
    EXPECT_EQ(PollAt(404), "type 1 key 0 id 8 mods 0");

    // A file that is gone by the time the loop comes round ends the playback.
    std::remove((m_kDir / "EventRecord.dat").c_str());
    // The round already loaded still plays in full; playback ends only when the file is to be
    // loaded again.
    EXPECT_EQ(PollAt(505), "type 4 at 1,1 wheel 0 mods 0");
    EXPECT_EQ(PollAt(606), "type 1 key 0 id 8 mods 0");
    EXPECT_FALSE(rk.IsPlaying());
}

TEST_F(GUIPlaybackInputTest, RecordsWhoseSecondsGoBackAreDropped)
{
    // The stored times are whole seconds 5, 4, 5 and 5; only the record whose second goes back,
    // 4999 after 5000, is dropped.
    WriteRecording(MouseRecord(5000, ET_MOUSEMOVE, 1, 1, false, false) +
                   MouseRecord(4999, ET_MOUSEMOVE, 2, 2, false, false) +
                   MouseRecord(5500, ET_MOUSEMOVE, 3, 3, false, false) +
                   MouseRecord(5100, ET_MOUSEMOVE, 4, 4, false, false));  // same second: kept
    CGUIPlaybackInput& rk = Create();
    CTraceCapture kCapture;
    m_pkTimer->m_uiNow = 0;
    rk.StartPlayback(false, true);
    // The drop is logged once for the one record dropped.
    EXPECT_EQ(kCapture.Count("DEBUG: Wrong timestamp.\n"), 1u);
    std::vector<std::string> ak;
    // Polls every 50 ms until playback ends by itself or 7000 ms have passed.
    for (uB_UInt t = 0; t < 7000 && rk.IsPlaying(); t += 50)
    {
        const std::string k = PollAt(t);
        if (k != "none")
            ak.push_back(k);
    }
    EXPECT_EQ(ak, (V{"type 4 at 1,1 wheel 0 mods 0", "type 4 at 3,3 wheel 0 mods 0", "type 4 at 4,4 wheel 0 mods 0"}));
}

TEST_F(GUIPlaybackInputTest, HostileRecordings)
{
    const Bytes kGood = MouseRecord(100, ET_MOUSEMOVE, 1, 1, false, false);
    const Bytes kKey = KeyRecord(200, ET_CHAR, 97, 0);
    struct Case
    {
        const char* pcName;
        Bytes kFile;
        bool bPlays;
        size_t tDelivered;  // within the first 300 ms
        const char* pcLog;
    };
    const Case akCases[] = {
        {"cut in the header", kGood + Bytes{1, 2, 3}, true, 1, "a record cut short at the end of EventRecord.dat (3 bytes) dropped"},
        {"cut in a key record", kGood + Bytes(kKey.begin(), kKey.begin() + 12),
         true, 1, "(12 bytes) dropped"},
        {"cut in a mouse record", kGood + Bytes(kGood.begin(), kGood.begin() + 17), true, 1, "(17 bytes) dropped"},
        {"event type past the enumeration", kGood + MouseRecord(200, 15, 0, 0, false, false), false, 0,
         "unknown event type 15 in EventRecord.dat; the recording is refused."},
        {"event type at the top", MouseRecord(200, 0xFFFFFFFFu, 0, 0, false, false), false, 0, "unknown event type 4294967295"},
        {"key identifier past the enumeration", kGood + KeyRecord(200, ET_KEYDOWN, 0, GK_F10 + 1), false, 0,
         "unknown key identifier"},
        {"key identifier far out", KeyRecord(200, ET_HOTKEYUP, 0, 0x80000000u), false, 0, "unknown key identifier 2147483648"},
        // The last identifier of the enumeration is still a key.
        {"last key identifier", kGood + KeyRecord(200, ET_HOTKEYDOWN, 0, GK_F10), true, 2, "Runtime: 0:0"},
        // The resource file handler opens no empty file.
        {"empty file", Bytes{}, false, 0, "CGUIPlaybackInput: PLAYBACK STARTED \n"},
        // Its scaled time saturates instead of wrapping into the past.
        {"huge time", MouseRecord(0xFFFFFFFFu, ET_MOUSEMOVE, 1, 1, false, false), true, 0, "Runtime: 71582:47"},
    };
    // Each round rebuilds the media and the playback input, so a refused file leaves nothing
    // behind for the next round.
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // The previous round's playback input with its media, or the fixture's media alone.
        CGUIPlaybackInput::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteInputMedia();
        m_pkWrapped = new CWrappedMedia(nullptr);
        CGUIComponentManager::GetInstance().SetInputMedia(m_pkWrapped);
        WriteRecording(rkCase.kFile);
        CGUIPlaybackInput& rk = Create();
        CTraceCapture kCapture;
        m_pkTimer->m_uiNow = 0;
        rk.StartPlayback(false, true);
        EXPECT_EQ(rk.IsPlaying(), rkCase.bPlays);
        // Each case is recognised by a line logged at the start: a short tail gives its byte
        // count, a bad type or identifier refuses the whole file, and the huge time gives a
        // runtime of 71582:47, which is 4294967295 ms (4294967 s) in minutes and seconds.
        EXPECT_EQ(kCapture.Count(rkCase.pcLog), 1u);
        // Every case, refused ones included, must leave no file open in the resource file handler.
        EXPECT_EQ(CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles(), 0u);
        size_t tDelivered = 0;
        // The record at 100 is due by 150; a second one stored at 200 is due by 300 after the
        // anchor moves by the first fetch's delay of 49 ms.
        for (uB_UInt t : {150u, 300u})
            if (PollAt(t) != "none")
                ++tDelivered;
        EXPECT_EQ(tDelivered, rkCase.tDelivered);
    }
}

TEST_F(GUIPlaybackInputTest, MissingRecordingLeavesTheInputIdle)
{
    CGUIPlaybackInput& rk = Create();
    // There is no recording file, so playback does not start, and user input passes through
    // unchanged.
    rk.StartPlayback(true, true);
    EXPECT_FALSE(rk.IsPlaying());
    EXPECT_EQ(PollAt(10000, Click(1, 2)), "type 7 at 1,2 L wheel 0 mods 0");
}

TEST_F(GUIPlaybackInputTest, SpeedIsRefusedDuringPlaybackAndMustBePositiveAndFinite)
{
    CGUIPlaybackInput& rk = Create();
    struct Case
    {
        float fSpeed;
        float fAfter;
    };
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    // Zero, negative, NaN and infinite speeds are each refused, and the last valid speed, 0.5,
    // stays in place; 3.0 is then taken.
    for (const Case& rkCase : {Case{0.5f, 0.5f}, Case{0.0f, 0.5f}, Case{-2.0f, 0.5f}, Case{fNaN, 0.5f}, Case{fInf, 0.5f},
                                Case{-fInf, 0.5f}, Case{3.0f, 3.0f}})
    {
        SCOPED_TRACE(rkCase.fSpeed);
        rk.SetPlaybackSpeed(rkCase.fSpeed);
        EXPECT_EQ(rk.GetPlaybackSpeed(), rkCase.fAfter);
    }
    WriteRecording(MouseRecord(3000, ET_MOUSEMOVE, 1, 1, false, false));
    m_pkTimer->m_uiNow = 0;
    rk.StartPlayback(false, true);
    CTraceCapture kCapture;
    // Refused and logged while playing, so the speed stays 3.0 and the record stored at 3000 is
    // due after 1000.
    rk.SetPlaybackSpeed(1.0f);
    EXPECT_EQ(kCapture.Count("CGUIPlaybackInput::SetPlaybackSpeed: can't change speed during playback.\n"), 1u);
    EXPECT_EQ(rk.GetPlaybackSpeed(), 3.0f);
    EXPECT_EQ(PollAt(1000), "none");
    EXPECT_EQ(PollAt(1001), "type 4 at 1,1 wheel 0 mods 0");
}

TEST_F(GUIPlaybackInputTest, AutomaticModePlaysARecordingOrElseRecords)
{
    {
        // No recording exists yet, so automatic mode starts recording.
        CGUIPlaybackInput& rk = Create(true);
        EXPECT_FALSE(rk.IsPlaying());
        EXPECT_TRUE(rk.IsRecording());
        // Neither starts while the other runs.
        rk.StartPlayback(false, false);
        // Playback is refused while the recording runs.
        EXPECT_FALSE(rk.IsPlaying());
        PollAt(10300, Click(1, 1));
        rk.StopRecording(false);
        // The click at 10300 is stored as 300, relative to the start at 10000.
        EXPECT_EQ(ReadRecording(), MouseRecord(300, ET_LBUTTONDOWN, 1, 1, true, false));
    }
    CGUIPlaybackInput::DeleteInstance();
    // DeleteInstance took the first wrapped media with it, so a new one is registered for the
    // second instance.
    m_pkWrapped = new CWrappedMedia(nullptr);
    CGUIComponentManager::GetInstance().SetInputMedia(m_pkWrapped);
    // The file now exists, so automatic mode plays it from the clock left at 10300: the click
    // stored at 300 is due after 10600.
    CGUIPlaybackInput& rk = Create(true);
    EXPECT_TRUE(rk.IsPlaying());
    EXPECT_FALSE(rk.IsRecording());
    rk.StartRecording();
    // Recording is refused while playback runs.
    EXPECT_FALSE(rk.IsRecording());
    EXPECT_EQ(PollAt(10600), "none");
    EXPECT_EQ(PollAt(10601), "type 7 at 1,1 L wheel 0 mods 0");
}

// A command queued from another thread wakes the main loop through the registered media's
// StopIdle. With the playback input registered, its own wait must end at once in every state,
// or the command waits out the whole idle time.
TEST_F(GUIPlaybackInputTest, ACommandQueuedFromAnotherThreadEndsTheWait)
{
    // Waits in real milliseconds.
    delete m_pkTimer;
    // A real timer replaces the scripted one, so the waits below take real time.
    m_pkTimer = nullptr;
    CGUITimer::CreateInstance();
    CGUIPlaybackInput& rk = Create();
    CGUICommandHandler& rkCommands = CGUIComponentManager::GetInstance().GetCommandHandler();
    // Commands wake the loop only while it runs.
    struct CRunning
    {
        // The destructor clears the flag even when an ASSERT ends the test early.
        CRunning() { CGUI::ms_bRunning = true; }
        ~CRunning() { CGUI::ms_bRunning = false; }
    } kRunning;

    const char* const apcStates[] = {"idle", "recording", "playing"};
    for (const char* pcState : apcStates)
    {
        SCOPED_TRACE(pcState);
        // Each round first leaves any recording or playback of the round before, then enters its
        // own state.
        if (rk.IsRecording())
            rk.StopRecording(false);
        rk.StopPlayback();
        if (std::string(pcState) == "recording")
        {
            rk.StartRecording();
        }
        else if (std::string(pcState) == "playing")
        {
            // Its one event is far off.
            WriteRecording(MouseRecord(60000, ET_MOUSEMOVE, 1, 1, false, false));
            rk.StartPlayback(false, true);
        }
        ASSERT_EQ(rk.IsPlaying(), std::string(pcState) == "playing");
        ASSERT_EQ(rk.IsRecording(), std::string(pcState) == "recording");

        std::atomic<bool> bRan(false);
        const auto kStart = std::chrono::steady_clock::now();
        std::thread kQueuer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Queued 50 ms into the wait; the command handler wakes the loop through StopIdle on
            // the registered media, which is the playback input.
            rkCommands.Execute(CGUICommandPtr(new CFlagCommand(bRan)));
        });
        // Waits up to 1000 ms; the command queued from the other thread must end the wait early.
        std::unique_ptr<CGUIEvent> pk(rk.GetEvent(1000));
        const long long llWaited =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kStart).count();
        kQueuer.join();
        EXPECT_EQ(pk, nullptr);
        // Woken by the command, not before it came and well before the idle time was up.
        EXPECT_GE(llWaited, 45);
        // Well below the 1000 ms idle time, so the wait was cut short rather than served out.
        EXPECT_LT(llWaited, 500);
        // The queued command runs here, on this thread, and sets the flag.
        rkCommands.Process();
        EXPECT_TRUE(bRan);
    }
}
