// SDL2 input: SDL's own event structures pushed into its queue and polled into framework events,
// under the offscreen video driver; the resize case against a real SDL2 window.
#include "GUIInputSDL2.h"

#include "GUIGestureDetector.h"
#include "GUIGestureEvent.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"
#include "GUIPlaybackInput.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"
#include "LoopTestSupport.h"
#include "SDLEventSupport.h"
#include "SDLOffscreen.h"
#include "TraceCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Reaches one poll at a time and the state the poll keeps.
class CTestInputSDL2 : public CGUIInputSDL2
{
public:
    using CGUIInputSDL2::GetFingerSlot;
    using CGUIInputSDL2::GetKeyID;
    using CGUIInputSDL2::m_iFingerPrimaryID;
    using CGUIInputSDL2::m_uiFingersDown;
    using CGUIInputMedia::m_bStopIdle;
    // Runs after every poll, also those of the main loop's wait.
    void PollEvent() override
    {
        // The base poll runs first, so the hook sees the state that poll left; the resize and quit
        // tests rely on this order.
        CGUIInputSDL2::PollEvent();
        // The hook is empty unless a test sets it, so a plain poll does nothing extra.
        if (m_kAfterPoll)
            m_kAfterPoll();
    }
    // This hook is also called for the polls made inside the main loop's wait, because it is
    // attached to PollEvent and not to Poll.
    std::function<void()> m_kAfterPoll;
    // Makes exactly one poll and takes at most one event from it; the caller owns the event, and a
    // null result means this poll produced nothing.
    std::unique_ptr<CGUIEvent> Poll()
    {
        PollEvent();
        return std::unique_ptr<CGUIEvent>(RetrieveEvent());
    }
};

// One line per event: type, then the keyboard or mouse fields, then the modifiers.
std::string Describe(const CGUIEvent* pk)
{
    // A null event from a poll that produced nothing prints as "none", so expected lists can show
    // empty polls.
    if (pk == nullptr)
        return "none";
    std::string k = "type " + std::to_string(pk->GetType());
    // The casts are tried in order (keyboard, then mouse, then gesture); any other event class
    // prints only its type and modifiers.
    if (const CGUIKeyboardEvent* pkKey = dynamic_cast<const CGUIKeyboardEvent*>(pk))
        k += " key " + std::to_string(pkKey->GetKeyContent()) + " id " + std::to_string(pkKey->GetKeyIdentifier());
    else if (const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pk))
        k += " at " + std::to_string(pkMouse->GetX()) + "," + std::to_string(pkMouse->GetY()) +
             (pkMouse->IsLeftButtonPressed() ? " L" : "") + (pkMouse->IsRightButtonPressed() ? " R" : "") + " wheel " +
             std::to_string(static_cast<int>(pkMouse->GetWheelDelta()));
    else if (dynamic_cast<const CGUIGestureEvent*>(pk) != nullptr)
        k += " gesture";
    return k + " mods " + std::to_string(pk->GetModifiers());
}

void PushMotion(int x, int y, Uint32 uiState = 0, Uint32 uiWhich = 0)
{
    // SDL_zero clears every field that is not set below, such as the timestamp and window id, so
    // each pushed event is the same from run to run.
    SDL_Event k;
    SDL_zero(k);
    k.type = SDL_MOUSEMOTION;
    // The default device 0 is not SDL_TOUCH_MOUSEID, so these count as real mouse events; the
    // mouse cases pass SDL_TOUCH_MOUSEID to test the touch copies.
    k.motion.which = uiWhich;
    k.motion.state = uiState;
    k.motion.x = x;
    k.motion.y = y;
    Push(k);
}

void PushButton(Uint32 uiType, Uint8 ubButton, int x, int y, Uint32 uiWhich = 0)
{
    SDL_Event k;
    SDL_zero(k);
    k.type = uiType;
    k.button.which = uiWhich;
    k.button.button = ubButton;
    // The state byte is derived from the type, so a down event always says pressed and an up event
    // always says released.
    k.button.state = uiType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    k.button.x = x;
    k.button.y = y;
    Push(k);
}

void PushWheel(int iY, Uint32 uiWhich = 0)
{
    SDL_Event k;
    SDL_zero(k);
    k.type = SDL_MOUSEWHEEL;
    k.wheel.which = uiWhich;
    k.wheel.y = iY;
    Push(k);
}

void PushFinger(Uint32 uiType, SDL_FingerID iID, float x, float y)
{
    SDL_Event k;
    SDL_zero(k);
    k.type = uiType;
    // Positions are fractions of the window. The input scales them by the root's size, so 0.5
    // becomes 200 on the 400-wide fixture root.
    k.tfinger.fingerId = iID;
    k.tfinger.x = x;
    k.tfinger.y = y;
    Push(k);
}

void PushWindow(Uint8 ubEvent, int iData1 = 0, int iData2 = 0)
{
    SDL_Event k;
    SDL_zero(k);
    k.type = SDL_WINDOWEVENT;
    // data1 and data2 carry the new width and height for the resize events and are left at 0 for
    // the others.
    k.window.event = ubEvent;
    k.window.data1 = iData1;
    k.window.data2 = iData2;
    Push(k);
}

void PushQuit()
{
    SDL_Event k;
    SDL_zero(k);
    k.type = SDL_QUIT;
    Push(k);
}

// A root of 400 x 300 with the loop's doubles; SDL with only its event queue.
class GUIInputSDL2Test : public CLoopFixture
{
protected:
    void SetUp() override
    {
        CLoopFixture::SetUp();
        // The offscreen driver is chosen before the events subsystem starts, so no real display is
        // needed.
        UseOffscreenSDL();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Flushes events left by an earlier test, so each test polls only what it pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Modifiers are read from SDL's global modifier state, so a state left set by an earlier
        // test would change every "mods" field.
        SDL_SetModState(KMOD_NONE);
        // The gesture detector is shared across tests. A primary-up sent here ends any gesture a
        // previous test left open, so the finger tests start from rest.
        CGUIGestureDetector::ProcessEvent(CGUIGestureDetector::GET_PRIMARY_UP, CGUIGestureDetector::PointerState_t());
        // The input is created only after SDL's event queue is running.
        m_pkInput.reset(new CTestInputSDL2());
    }
    void TearDown() override
    {
        // The input is destroyed before the events subsystem quits, in the reverse order of SetUp.
        m_pkInput.reset();
        SDL_SetModState(KMOD_NONE);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        CLoopFixture::TearDown();
    }
    // Polls until a poll gives nothing; one line per poll that gave an event.
    std::vector<std::string> PollAll()
    {
        std::vector<std::string> ak;
        // The limit of 100 polls keeps a queue that never empties from hanging the test.
        for (int i = 0; i < 100; ++i)
        {
            std::unique_ptr<CGUIEvent> pk = m_pkInput->Poll();
            if (!pk)
                break;
            ak.push_back(Describe(pk.get()));
        }
        return ak;
    }
    std::string PollOne() { return Describe(m_pkInput->Poll().get()); }

    std::unique_ptr<CTestInputSDL2> m_pkInput;
};

using V = std::vector<std::string>;
}  // namespace

TEST_F(GUIInputSDL2Test, KeyTableCoversEveryRow)
{
    struct Row
    {
        SDL_Keycode iSym;
        uB_UInt uiModifiers;
        uB_UInt uiExpected;
        bool bIsChar;
    };
    std::vector<Row> akRows;
    for (SDL_Keycode c = 'a'; c <= 'z'; ++c)
        akRows.push_back({c, 0, static_cast<uB_UInt>(c - 77), true});
    for (SDL_Keycode c = 'a'; c <= 'z'; ++c)  // shift reaches the framework only as a modifier
        akRows.push_back({c, CGUIEvent::GKM_SHIFT, static_cast<uB_UInt>(c - 77), true});
    for (SDL_Keycode c = '0'; c <= '9'; ++c)
        akRows.push_back({c, 0, static_cast<uB_UInt>(c - 2), true});
    for (SDL_Keycode c = 32; c <= 36; ++c)
        akRows.push_back({c, 0, static_cast<uB_UInt>(c + 24), true});
    for (SDL_Keycode c = 38; c <= 47; ++c)
        akRows.push_back({c, 0, static_cast<uB_UInt>(c + 24), true});
    const SDL_Keycode aiF[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F5, SDLK_F6, SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10};
    for (int i = 0; i < 10; ++i)
        akRows.push_back({aiF[i], 0, static_cast<uB_UInt>(GK_F1 + i), true});
    const Row akFixed[] = {
        {SDLK_a, CGUIEvent::GKM_CONTROL, GK_SELECT_ALL, true},
        {SDLK_c, CGUIEvent::GKM_CONTROL, GK_COPY, true},
        {SDLK_v, CGUIEvent::GKM_CONTROL, GK_PASTE, true},
        {SDLK_x, CGUIEvent::GKM_CONTROL, GK_CUT, true},
        {SDLK_b, CGUIEvent::GKM_CONTROL, GK_B, true},
        {SDLK_c, CGUIEvent::GKM_CONTROL | CGUIEvent::GKM_SHIFT, GK_C, true},
        {SDLK_v, CGUIEvent::GKM_CONTROL | CGUIEvent::GKM_ALT, GK_V, true},
        {SDLK_x, CGUIEvent::GKM_META, GK_X, true},
        {SDLK_0, CGUIEvent::GKM_CONTROL, GK_0, true},
        {SDLK_RETURN, 0, GK_ACTION, false},
        {SDLK_ESCAPE, 0, GK_ESCAPE, false},
        {SDLK_BACKSPACE, 0, GK_BACKSPACE, false},
        {SDLK_TAB, 0, GK_TAB, false},
        {SDLK_DELETE, 0, GK_DELETE, false},
        {SDLK_INSERT, 0, GK_INSERT, false},
        {SDLK_HOME, 0, GK_HOME, false},
        {SDLK_END, 0, GK_END, false},
        {SDLK_PAGEUP, 0, GK_PAGEUP, false},
        {SDLK_PAGEDOWN, 0, GK_PAGEDOWN, false},
        {SDLK_LEFT, CGUIEvent::GKM_SHIFT, GK_LEFT, false},
        {SDLK_RIGHT, 0, GK_RIGHT, false},
        {SDLK_UP, 0, GK_UP, false},
        {SDLK_DOWN, 0, GK_DOWN, false},
        {SDLK_PERCENT, 0, GK_NONE, true},
        {SDLK_KP_0, 0, GK_NONE, true},
        {SDLK_KP_PLUS, 0, GK_NONE, true},
        {SDLK_F11, 0, GK_NONE, true},
        {SDLK_F12, 0, GK_NONE, true},
        {SDLK_LSHIFT, 0, GK_NONE, true},
        {SDLK_RCTRL, 0, GK_NONE, true},
        {SDLK_COLON, 0, GK_NONE, true},
        {SDLK_BACKQUOTE, 0, GK_NONE, true},
    };
    akRows.insert(akRows.end(), std::begin(akFixed), std::end(akFixed));
    for (const Row& rk : akRows)
    {
        SCOPED_TRACE(testing::Message() << "key " << rk.iSym << " modifiers " << rk.uiModifiers);
        SDL_Keysym kKey;
        SDL_zero(kKey);
        kKey.sym = rk.iSym;
        // The flag starts as the opposite of the expected answer, so the second check proves
        // GetKeyID wrote it and did not just leave it alone.
        uB_Bool bIsChar = !rk.bIsChar;
        EXPECT_EQ(static_cast<uB_UInt>(m_pkInput->GetKeyID(kKey, rk.uiModifiers, bIsChar)), rk.uiExpected);
        EXPECT_EQ(bIsChar, rk.bIsChar);
    }
}

TEST_F(GUIInputSDL2Test, KeysAndTextBecomeKeyAndCharacterEvents)
{
    PushKey(SDL_KEYDOWN, SDLK_a);
    PushText("a");
    PushKey(SDL_KEYUP, SDLK_a);
    // One key press gives four polls in this order: the key-down, its own character event with
    // content 0, the text's character 97, and the key-up.
    EXPECT_EQ(PollOne(), "type 0 key 0 id 20 mods 0");
    // The key's own character event comes on the next poll, before SDL2 is asked again.
    EXPECT_EQ(PollOne(), "type 2 key 0 id 0 mods 0");
    EXPECT_EQ(PollOne(), "type 2 key 97 id 0 mods 0");
    EXPECT_EQ(PollOne(), "type 1 key 0 id 20 mods 0");
    EXPECT_EQ(PollOne(), "none");

    // A key without a character has no second event.
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    // Return maps to GK_ACTION (id 1) and reports no character, so PollAll sees one event.
    EXPECT_EQ(PollAll(), (V{"type 0 key 0 id 1 mods 0"}));

    SDL_SetModState(KMOD_LCTRL);
    PushKey(SDL_KEYDOWN, SDLK_c);
    // Left Ctrl gives modifier 2. Ctrl+C maps to GK_COPY (id 16), and the character event carries
    // the same modifiers.
    EXPECT_EQ(PollAll(), (V{"type 0 key 0 id 16 mods 2", "type 2 key 0 id 0 mods 2"}));
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_RCTRL | KMOD_LSHIFT));
    PushKey(SDL_KEYDOWN, SDLK_c);
    PushKey(SDL_KEYUP, SDLK_c);
    // Right Ctrl with left Shift gives 2 + 1 = 3, and with both held, C maps to GK_C (id 22)
    // instead of the copy command.
    EXPECT_EQ(PollAll(), (V{"type 0 key 0 id 22 mods 3", "type 2 key 0 id 0 mods 3", "type 1 key 0 id 22 mods 3"}));
    SDL_SetModState(KMOD_NONE);
    PushKey(SDL_KEYDOWN, SDLK_PERCENT);
    // '%' maps to GK_NONE, so it still gives a key-down, but with id 0.
    EXPECT_EQ(PollOne(), "type 0 key 0 id 0 mods 0");
}

TEST_F(GUIInputSDL2Test, EveryCharacterOfATextArrivesOnePerPollInOrder)
{
    PushText("ab");
    PushText(u8"\u00e9\u20ac");  // two and three bytes of UTF-8, one UTF-16 unit each
    PushText("");
    PushMotion(5, 6);
    EXPECT_EQ(PollOne(), "type 2 key 97 id 0 mods 0");
    // Each poll hands out one character, and the rest of the text is kept inside the input, not in
    // the framework's queue.
    EXPECT_EQ(m_pkInput->GetNumberOfQueuedEvents(), 0u) << "the rest waits for the next polls";
    EXPECT_EQ(PollAll(), (V{"type 2 key 98 id 0 mods 0", "type 2 key 233 id 0 mods 0", "type 2 key 8364 id 0 mods 0"}))
        << "the empty text gives no event and ends the run of polls";
    // The motion queued behind the empty text shows up on the next run of polls.
    EXPECT_EQ(PollAll(), (V{"type 4 at 5,6 wheel 0 mods 0"}));

    // A text still waiting when the media goes is freed with it (the sanitizer run checks).
    PushText("xyz");
    // The two characters "yz" are still pending when TearDown destroys the input.
    EXPECT_EQ(PollOne(), "type 2 key 120 id 0 mods 0");
}

TEST_F(GUIInputSDL2Test, ModifiersComeFromSDLsModifierState)
{
    struct Case
    {
        int iMod;
        uB_UInt uiExpected;
    };
    // Shift gives 1, Ctrl 2, Alt 4 and GUI 8, with left and right alike. Shift, right Alt and left
    // GUI together give 1 + 4 + 8 = 13. Num Lock and Caps Lock give nothing.
    const Case akCases[] = {
        {KMOD_NONE, 0},           {KMOD_LSHIFT, 1},           {KMOD_RSHIFT, 1},   {KMOD_LCTRL, 2},
        {KMOD_RCTRL, 2},          {KMOD_LALT, 4},             {KMOD_RALT, 4},     {KMOD_LGUI, 8},
        {KMOD_RGUI, 8},           {KMOD_LSHIFT | KMOD_RALT | KMOD_LGUI, 13},      {KMOD_NUM | KMOD_CAPS, 0},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.iMod);
        SDL_SetModState(static_cast<SDL_Keymod>(rk.iMod));
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 2);
        EXPECT_EQ(PollOne(), "type 7 at 1,2 L wheel 0 mods " + std::to_string(rk.uiExpected));
    }
}

TEST_F(GUIInputSDL2Test, AWheelBeforeAnyMotionIsAtMinusOne)
{
    PushWheel(2);
    // The stored pointer position starts at -1,-1, and a wheel event reports the stored position,
    // not a position of its own.
    EXPECT_EQ(PollOne(), "type 5 at -1,-1 wheel 2 mods 0");
}

TEST_F(GUIInputSDL2Test, MouseEventsWithExactButtonMasks)
{
    // Three motions and a click: only the newest motion, then the click.
    PushMotion(10, 10);
    PushMotion(20, 15);
    PushMotion(30, 25);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 25);
    EXPECT_EQ(PollAll(), (V{"type 4 at 30,25 wheel 0 mods 0", "type 7 at 30,25 L wheel 0 mods 0"}));

    struct Case
    {
        std::function<void()> kPush;
        const char* pcExpected;
    };
    // Each case is pushed and polled alone, and later cases depend on the position left by earlier
    // ones. Both L and R, or the middle mask alone, report no button. Middle and X1 buttons give
    // no event. Right down is type 10 and right up is type 9.
    const Case akCases[] = {
        {[] { PushMotion(40, 41, SDL_BUTTON_LMASK); }, "type 4 at 40,41 L wheel 0 mods 0"},
        {[] { PushMotion(42, 43, SDL_BUTTON_RMASK); }, "type 4 at 42,43 R wheel 0 mods 0"},
        {[] { PushMotion(44, 45, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK); }, "type 4 at 44,45 wheel 0 mods 0"},
        {[] { PushMotion(46, 47, SDL_BUTTON_MMASK); }, "type 4 at 46,47 wheel 0 mods 0"},
        {[] { PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 51); }, "type 6 at 50,51 L wheel 0 mods 0"},
        {[] { PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 52, 53); }, "type 10 at 52,53 R wheel 0 mods 0"},
        {[] { PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 54, 55); }, "type 9 at 54,55 R wheel 0 mods 0"},
        {[] { PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 56, 57); }, "none"},
        {[] { PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 56, 57); }, "none"},
        // The buttons did not move the stored position: the wheel is where the last motion was.
        {[] { PushWheel(-3); }, "type 5 at 46,47 wheel -3 mods 0"},
        // Touch reports itself as the mouse too; those copies are dropped.
        {[] { PushMotion(60, 61, 0, SDL_TOUCH_MOUSEID); }, "none"},
        {[] { PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 60, 61, SDL_TOUCH_MOUSEID); }, "none"},
        {[] { PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 61, SDL_TOUCH_MOUSEID); }, "none"},
        {[] { PushWheel(1, SDL_TOUCH_MOUSEID); }, "none"},
        {[] { PushWheel(1); }, "type 5 at 46,47 wheel 1 mods 0"},
    };
    // The counter labels each case in the failure trace.
    int i = 0;
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(i++);
        rk.kPush();
        EXPECT_EQ(PollOne(), rk.pcExpected);
    }
}

TEST_F(GUIInputSDL2Test, StopIdlePushesAUserEventThatPollsIntoNothing)
{
    m_pkInput->StopIdle();
    // StopIdle works only through SDL's queue: exactly one SDL_USEREVENT is waiting afterwards.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT), 1);
    EXPECT_FALSE(m_pkInput->m_bStopIdle) << "the base's flag stays clear";
    // The user event is taken out of the queue but yields no framework event, and the queue is
    // empty after it.
    EXPECT_EQ(PollOne(), "none");
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
}

TEST_F(GUIInputSDL2Test, WindowEventsInvalidateAndResizeTheRoot)
{
    struct Case
    {
        Uint8 ubEvent;
        int iW, iH;
        bool bInvalidates;
        float fWidth, fHeight;
    };
    // Shown, exposed, minimized, restored and maximized only invalidate. Moved and hidden do
    // neither. Resized and size-changed also set the root to data1 by data2. The cases run in
    // order, so the last two still see the 320 by 200 root.
    const Case akCases[] = {
        {SDL_WINDOWEVENT_SHOWN, 0, 0, true, 400, 300},      {SDL_WINDOWEVENT_EXPOSED, 0, 0, true, 400, 300},
        {SDL_WINDOWEVENT_MINIMIZED, 0, 0, true, 400, 300},  {SDL_WINDOWEVENT_RESTORED, 0, 0, true, 400, 300},
        {SDL_WINDOWEVENT_MAXIMIZED, 0, 0, true, 400, 300},  {SDL_WINDOWEVENT_MOVED, 70, 80, false, 400, 300},
        {SDL_WINDOWEVENT_HIDDEN, 0, 0, false, 400, 300},    {SDL_WINDOWEVENT_RESIZED, 640, 480, true, 640, 480},
        {SDL_WINDOWEVENT_SIZE_CHANGED, 320, 200, true, 320, 200},
        {SDL_WINDOWEVENT_MINIMIZED, 0, 0, true, 320, 200},  {SDL_WINDOWEVENT_RESTORED, 0, 0, true, 320, 200},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(static_cast<int>(rk.ubEvent));
        // Clearing the invalidation before each case means the check sees only what this one
        // window event caused.
        m_pkGfx->ResetInvalidation();
        PushWindow(rk.ubEvent, rk.iW, rk.iH);
        EXPECT_EQ(PollOne(), "none");
        EXPECT_EQ(m_pkGfx->GetInvalidatedRectList().GetQuantity() != 0, rk.bInvalidates);
        EXPECT_EQ(m_pkRoot->GetWidth(), rk.fWidth);
        EXPECT_EQ(m_pkRoot->GetHeight(), rk.fHeight);
    }
}

// The desktop set-up wraps this media in the playback input: each of its events, the key's own
// character event and every character of a text among them, must come through that wrapper.
TEST_F(GUIInputSDL2Test, EveryEventComesThroughThePlaybackInputWrappingIt)
{
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    // The new media is not deleted here; the check after DeleteInstance shows it goes with the
    // wrapper.
    rk.SetInputMedia(new CTestInputSDL2());
    CGUIPlaybackInput::CreateInstance(false, uB_String("EventRecord.dat"));
    ASSERT_NE(dynamic_cast<CGUIPlaybackInput*>(&rk.GetInputMedia()), nullptr);
    PushMotion(1, 1);
    PushMotion(2, 3);
    PushKey(SDL_KEYDOWN, SDLK_a);
    PushText("ab");
    PushWheel(1);
    std::vector<std::string> ak;
    // The loop does not stop at an empty call, so a call that gives nothing between two events
    // does not cut the list short.
    for (int i = 0; i < 20; ++i)
    {
        std::unique_ptr<CGUIEvent> pk(rk.GetInputMedia().GetEvent(0));
        if (pk)
            ak.push_back(Describe(pk.get()));
    }
    // The two motions arrive as one at 2,3, the key brings its own character event before the
    // text's two characters, and the wheel reports the position of the last motion.
    EXPECT_EQ(ak, (V{"type 4 at 2,3 wheel 0 mods 0", "type 0 key 0 id 20 mods 0", "type 2 key 0 id 0 mods 0",
                     "type 2 key 97 id 0 mods 0", "type 2 key 98 id 0 mods 0", "type 5 at 2,3 wheel 1 mods 0"}));
    CGUIPlaybackInput::DeleteInstance();
    EXPECT_FALSE(rk.HasInputMedia()) << "the wrapped media went with it";
    // Puts the fixture's scripted media back, so the component manager no longer refers to the
    // deleted wrapper.
    rk.SetInputMedia(m_pkMedia.get());
}

TEST_F(GUIInputSDL2Test, QuitEndsTheMainLoop)
{
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    rk.SetInputMedia(m_pkInput.get());
    // The quit gives no event, so its pass waits out its idle time on the scripted clock.
    m_pkInput->m_kAfterPoll = [this] { m_pkTimer->m_uiNow += 100; };
    PushMotion(1, 1);
    PushQuit();
    // The first pass handles the motion and reports that the loop goes on; the quit is still
    // queued.
    EXPECT_TRUE(m_pkRoot->RunOnce()) << "the motion's pass";
    EXPECT_FALSE(m_pkRoot->RunOnce()) << "the quit's pass ends the loop";
    rk.SetInputMedia(m_pkMedia.get());
}

TEST_F(GUIInputSDL2Test, FingersAreConvertedWithTheRootsSizeIntoFiveSlots)
{
    // A size that makes every position below an exact binary fraction.
    m_pkRoot->SetWidth(512.0f);
    m_pkRoot->SetHeight(256.0f);
    // Positions are written in root pixels and turned into the fractions SDL uses, so X(40) is 40
    // / 512.
    auto X = [](int i) { return static_cast<float>(i) / 512.0f; };
    auto Y = [](int i) { return static_cast<float>(i) / 256.0f; };
    PushFinger(SDL_FINGERDOWN, 7, X(40), Y(60));
    EXPECT_EQ(PollOne(), "type 7 at 40,60 L wheel 0 mods 0");
    EXPECT_EQ(m_pkInput->m_iFingerPrimaryID, 7);
    // The first finger down becomes primary and takes slot 0 with its position.
    EXPECT_EQ(m_pkInput->GetFingerSlot(0).id, 7);
    EXPECT_EQ(m_pkInput->GetFingerSlot(0).x, 40);
    EXPECT_EQ(m_pkInput->GetFingerSlot(0).y, 60);

    // 3 across and 1 down: a squared move of 10 keeps the slot.
    PushFinger(SDL_FINGERMOTION, 7, X(43), Y(61));
    EXPECT_EQ(PollOne(), "type 4 at 43,61 L wheel 0 mods 0");
    EXPECT_EQ(m_pkInput->GetFingerSlot(0).x, 40);
    EXPECT_EQ(m_pkInput->GetFingerSlot(0).y, 60);
    // 13 from the stored position, the fractions truncated: the slot follows.
    PushFinger(SDL_FINGERMOTION, 7, X(42) + 0.5f / 512.0f, Y(63) + 0.5f / 256.0f);
    EXPECT_EQ(PollOne(), "type 4 at 42,63 L wheel 0 mods 0");
    EXPECT_EQ(m_pkInput->GetFingerSlot(0).x, 42);
    EXPECT_EQ(m_pkInput->GetFingerSlot(0).y, 63);
    // A finger without a slot still moves the pointer.
    PushFinger(SDL_FINGERMOTION, 99, 0.5f, 0.5f);
    // 0.5 scales to 512 * 0.5 = 256 and 256 * 0.5 = 128.
    EXPECT_EQ(PollOne(), "type 4 at 256,128 L wheel 0 mods 0");

    // Fingers 8 to 11 take slots 1 to 4, and finger 12 finds all five slots full.
    for (int i = 8; i <= 12; ++i)
    {
        SCOPED_TRACE(i);
        PushFinger(SDL_FINGERDOWN, i, X(4 * i), 0.5f);
        EXPECT_EQ(PollOne(), "type 7 at " + std::to_string(4 * i) + ",128 L wheel 0 mods 0")
            << "the sixth finger gets no slot but its button-down";
    }
    // Fingers with and without a slot are counted alike, 7 and 8 to 12, so the count is 6; the
    // first finger stays primary.
    EXPECT_EQ(m_pkInput->m_uiFingersDown, 6u);
    EXPECT_EQ(m_pkInput->m_iFingerPrimaryID, 7);
    for (uB_UInt i = 0; i < 5; ++i)
        EXPECT_EQ(m_pkInput->GetFingerSlot(i).id, i == 0 ? 7 : static_cast<Sint64>(7 + i));

    PushFinger(SDL_FINGERUP, 9, X(80), Y(90));
    EXPECT_EQ(PollOne(), "type 6 at 80,90 L wheel 0 mods 0");
    // Lifting finger 9 clears its slot (slot 2) to -1 in id and position.
    EXPECT_EQ(m_pkInput->GetFingerSlot(2).id, -1);
    EXPECT_EQ(m_pkInput->GetFingerSlot(2).x, -1);
    EXPECT_EQ(m_pkInput->GetFingerSlot(2).y, -1);
    // The freed slot is the first free one again.
    PushFinger(SDL_FINGERDOWN, 13, X(1), Y(2));
    PollOne();
    EXPECT_EQ(m_pkInput->GetFingerSlot(2).id, 13);
    PushFinger(SDL_FINGERUP, 7, X(80), Y(90));
    EXPECT_EQ(PollOne(), "type 6 at 80,90 L wheel 0 mods 0");
    // Lifting the primary finger leaves no primary; the count is 6 - 1 + 1 - 1 = 5.
    EXPECT_EQ(m_pkInput->m_iFingerPrimaryID, -1);
    EXPECT_EQ(m_pkInput->m_uiFingersDown, 5u);
}

TEST_F(GUIInputSDL2Test, TheGestureDetectorsEventReplacesTheMouseEvent)
{
    PushFinger(SDL_FINGERDOWN, 1, 0.25f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 2, 0.5f, 0.5f);
    // On the fixture's 400 by 300 root, 0.25 and 0.5 become 100,150 and 0.5 becomes 200.
    EXPECT_EQ(PollAll(), (V{"type 7 at 100,150 L wheel 0 mods 0", "type 7 at 200,150 L wheel 0 mods 0"}));
    // Spreading the fingers apart is a scale gesture; the first step only starts it.
    PushFinger(SDL_FINGERMOTION, 2, 0.75f, 0.5f);
    EXPECT_EQ(PollOne(), "type 4 at 300,150 L wheel 0 mods 0");
    // 0.875 of 400 is 350. Only the event type (14) and its gesture class are checked, not its
    // fields.
    PushFinger(SDL_FINGERMOTION, 2, 0.875f, 0.5f);
    const std::string k = PollOne();
    EXPECT_EQ(k.find("type 14"), 0u) << k;
    EXPECT_NE(k.find("gesture"), std::string::npos) << k;
}

TEST_F(GUIInputSDL2Test, AFingerLiftedThatWentDownBeforeTheStartCountsNothing)
{
    PushFinger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    // A lift without a matching down still gives a button-up at 400 * 0.5, 300 * 0.5 = 200,150,
    // and the count stays at 0 instead of going below it.
    EXPECT_EQ(PollOne(), "type 6 at 200,150 L wheel 0 mods 0");
    EXPECT_EQ(m_pkInput->m_uiFingersDown, 0u);
    PushFinger(SDL_FINGERDOWN, 4, 0.5f, 0.5f);
    PollOne();
    EXPECT_EQ(m_pkInput->m_uiFingersDown, 1u);
    EXPECT_EQ(m_pkInput->m_iFingerPrimaryID, 4) << "with no finger counted, the next one is primary";
}

// Without a root the events that need it are dropped with a debug line.
TEST(GUIInputSDL2NoRoot, QuitWindowAndFingerEventsAreDropped)
{
    // This test has no fixture, so it checks that no root exists before it starts.
    ASSERT_FALSE(CGUI::IsCreated());
    UseOffscreenSDL();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    {
        CTestInputSDL2 kInput;
        CTraceCapture kCapture;
        PushQuit();
        PushWindow(SDL_WINDOWEVENT_RESIZED, 10, 10);
        PushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
        PushFinger(SDL_FINGERUP, 1, 0.5f, 0.5f);
        // All four pushed events are polled, and each one gives nothing.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Describe(kInput.Poll().get()), "none") << i;
        EXPECT_EQ(kCapture.Count("DEBUG: CGUIInputSDL2::PollEvent: quit request without a root object dropped.\n"), 1u);
        EXPECT_EQ(kCapture.Count("DEBUG: CGUIInputSDL2::PollEvent: window event without a root object dropped.\n"), 1u);
        EXPECT_EQ(kCapture.Count("DEBUG: CGUIInputSDL2::PollEvent: finger event without a root object dropped.\n"), 2u);
        // The finger down was dropped before it was counted, so the later lift has nothing to take
        // away.
        EXPECT_EQ(kInput.m_uiFingersDown, 0u);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(GUIInputSDL2Create, CreateInstanceRegistersOnlyWhenNoneIs)
{
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    // Any media left over is removed first, so the first CreateInstance below has a free place to
    // register.
    rk.DeleteInputMedia();
    UseOffscreenSDL();
    CGUIInputSDL2::CreateInstance();
    ASSERT_TRUE(rk.HasInputMedia());
    CGUIInputMedia* pkFirst = &rk.GetInputMedia();
    EXPECT_NE(dynamic_cast<CGUIInputSDL2*>(pkFirst), nullptr);
    EXPECT_TRUE(pkFirst->GetMulitpleTouches());
    // A second CreateInstance leaves the registered media as it is.
    CGUIInputSDL2::CreateInstance();
    EXPECT_EQ(&rk.GetInputMedia(), pkFirst);
    CGUIInputMedia::DeleteInstance();
    EXPECT_FALSE(rk.HasInputMedia());
}

// A resize reported by a real SDL2 window reaches the root and the window's environment.
TEST(GUIInputSDL2Window, ResizeSetsTheRootAndTheScreenSize)
{
    UseOffscreenSDL();
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    // The profiler and every registered instance are removed, so the SDL2 environment created next
    // is the only one.
    CGUIProfiler::DeleteInstance();
    rk.DeleteInstances();
    ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, 240, 160, 1, false));
    CGfxEnv& rkEnv = rk.GetGfxEnv();
    {
        CGfxWrapuDrw kWrap(&rkEnv);
        kWrap.CreateScreen();
        new CScriptedTimer();  // registers itself
        CScriptedInputMedia kMedia;
        rk.SetInputMedia(&kMedia);
        {
            CLoopRoot kRoot;
            CTestInputSDL2 kInput;
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            SDL_Window* pkWindow = static_cast<SDL_Window*>(rkEnv.GetWindowHandle());
            ASSERT_NE(pkWindow, nullptr);
            SDL_Event k;
            SDL_zero(k);
            k.type = SDL_WINDOWEVENT;
            // The event carries the real window's id, as SDL would send for that window.
            k.window.windowID = SDL_GetWindowID(pkWindow);
            k.window.event = SDL_WINDOWEVENT_RESIZED;
            k.window.data1 = 320;
            k.window.data2 = 200;
            ASSERT_EQ(SDL_PushEvent(&k), 1);
            EXPECT_EQ(Describe(kInput.Poll().get()), "none");
            EXPECT_EQ(kRoot.GetWidth(), 320.0f);
            EXPECT_EQ(kRoot.GetHeight(), 200.0f);
            // The environment's width follows the resize too, and so does SDL's own window size,
            // checked next.
            EXPECT_EQ(rkEnv.GetWidth(), 320u);
            int iW = 0, iH = 0;
            SDL_GetWindowSize(pkWindow, &iW, &iH);
            EXPECT_EQ(iW, 320);
            EXPECT_EQ(iH, 200);
            // Clears anything still queued before the input, root and environment are destroyed.
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        }
        // The scripted media is unregistered before it goes out of scope at the end of this block.
        rk.SetInputMedia(nullptr);
    }
    rk.DeleteInstances();
}
