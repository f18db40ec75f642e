// Tests of the clipboard: the local copy without a display, and on an X server with xclip and test clients as the other programs (TARGETS, STRING, INCR both ways, stuck and silent peers).
// GoogleTest first: Xlib defines None as a macro, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include "GUIClipboard.h"

#include "GUIComponentManager.h"
#include "TempDir.h"
#include "TraceCapture.h"
#include "XServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xmu/Atoms.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
typedef std::chrono::steady_clock Clock;

std::string U8(const uB_String& k) { return ToStdString(k); }
uB_String FromU8(const std::string& s) { return uB_String(s.c_str(), 0, eUTF8); }

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Runs a shell command and gives its standard output.
std::string Run(const std::string& kCommand)
{
    std::string kOut;
    FILE* pk = popen(kCommand.c_str(), "r");
    if (pk == nullptr)
        return kOut;
    char ac[65536];
    size_t n;
    while ((n = fread(ac, 1, sizeof(ac), pk)) > 0)
        kOut.append(ac, n);
    pclose(pk);
    return kOut;
}

std::string XclipOut(const char* pcTarget)
{
    return Run(std::string("timeout 20 xclip -selection clipboard -t ") + pcTarget + " -o 2>/dev/null");
}

const std::string ckText = "Grüße, ½ € and ✓";  // UTF-8 in this source

// A text that does not fit in one piece: incremental transfers both ways.
std::string LongText(size_t uChunk)
{
    std::string k;
    k.reserve(uChunk * 2 + 200);
    for (size_t i = 0; k.size() < uChunk * 2 + 123; ++i)
        k += "line " + std::to_string(i) + " ü\n";
    return k;
}

// One server for the whole program: starting Xvfb takes seconds.
CXServer& Server()
{
    static CXServer s_kServer;
    return s_kServer;
}

class ClipboardNoDisplayTest : public ::testing::Test
{
};

class ClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!Server().Ready())
            GTEST_SKIP() << "no X server could be started: " << Server().Why();
        ASSERT_EQ(system("command -v xclip >/dev/null"), 0) << "xclip (package xclip) is the peer of these tests";
        m_pkPeer = XOpenDisplay(nullptr);
        ASSERT_NE(m_pkPeer, nullptr);
        const long l = XExtendedMaxRequestSize(m_pkPeer);
        m_uChunk = size_t(l != 0 ? l / 4 : XMaxRequestSize(m_pkPeer) / 4);
        m_kClipboard = XA_CLIPBOARD(m_pkPeer);
    }
    void TearDown() override
    {
        CGUIComponentManager::GetInstance().DeleteClipboard();
        if (m_pkPeer != nullptr)
            XCloseDisplay(m_pkPeer);
    }
    CGUIClipboard& Clipboard() { return CGUIComponentManager::GetInstance().GetClipboard(); }

    // Puts a text on the clipboard through xclip, which then owns the selection in the background.
    void XclipIn(const std::string& kText)
    {
        const std::string kFile = m_kDir / "in.txt";
        std::ofstream(kFile, std::ios::binary) << kText;
        const Window kBefore = XGetSelectionOwner(m_pkPeer, m_kClipboard);
        ASSERT_EQ(system(("timeout 20 xclip -selection clipboard -t STRING -i " + kFile + " >/dev/null 2>&1").c_str()), 0);
        // xclip serves from a background process: wait until it holds the selection.
        const Clock::time_point t = Clock::now();
        Window kNow = None;
        while (((kNow = XGetSelectionOwner(m_pkPeer, m_kClipboard)) == None || kNow == kBefore) && SecondsSince(t) < 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // A requestor of our own: asks for STRING and gives back the property's type.
    Atom Request(Window kWindow, Atom kProperty)
    {
        XConvertSelection(m_pkPeer, m_kClipboard, XA_STRING, kProperty, kWindow, CurrentTime);
        XFlush(m_pkPeer);
        XEvent k;
        const Clock::time_point t = Clock::now();
        while (SecondsSince(t) < 5)
        {
            if (XCheckTypedWindowEvent(m_pkPeer, kWindow, SelectionNotify, &k))
            {
                Atom kType = None;
                int iFormat = 0;
                unsigned long ulItems = 0, ulAfter = 0;
                unsigned char* pub = nullptr;
                XGetWindowProperty(m_pkPeer, kWindow, kProperty, 0, 0, False, AnyPropertyType, &kType, &iFormat,
                                   &ulItems, &ulAfter, &pub);
                if (pub != nullptr)
                    XFree(pub);
                return kType;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return None;
    }

    CTempDir m_kDir;
    CTraceCapture m_kTrace;
    Display* m_pkPeer = nullptr;
    size_t m_uChunk = 0;
    Atom m_kClipboard = None;
};
}  // namespace

TEST_F(ClipboardNoDisplayTest, WithoutAnXServerTheCopyStaysLocal)
{
    const char* pcDisplay = std::getenv("DISPLAY");
    const std::string kDisplay = pcDisplay != nullptr ? pcDisplay : "";
    unsetenv("DISPLAY");
    testing::internal::CaptureStdout();
    CGUIClipboard& rk = CGUIComponentManager::GetInstance().GetClipboard();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: Can't connect to X server.\n");
    EXPECT_EQ(&CGUIComponentManager::GetInstance().GetClipboard(), &rk) << "made once, on first use";
    EXPECT_EQ(U8(rk.GetString()), "");
    for (const std::string& s : {std::string("plain"), ckText, std::string()})
    {
        rk.PutString(FromU8(s));
        EXPECT_EQ(U8(rk.GetString()), s);
    }
    rk.PutString(FromU8("x"));
    rk.ClearClipboard();
    EXPECT_EQ(U8(rk.GetString()), "");
    CGUIComponentManager::GetInstance().DeleteClipboard();
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasClipboard());
    if (!kDisplay.empty())
        setenv("DISPLAY", kDisplay.c_str(), 1);
}

TEST_F(ClipboardTest, OtherProgramsSeeTargetsAndTheTextAsUTF8)
{
    Clipboard().PutString(FromU8(ckText));
    const std::string kTargets = XclipOut("TARGETS");
    EXPECT_EQ(kTargets, "TARGETS\nSTRING\n");
    EXPECT_EQ(XclipOut("STRING"), ckText);
    // Whatever target is asked for, the text comes as STRING holding UTF-8.
    EXPECT_EQ(XclipOut("UTF8_STRING"), ckText);
    EXPECT_EQ(U8(Clipboard().GetString()), ckText) << "a paste while owning the selection";
}

TEST_F(ClipboardTest, ASecondPutTakesOverAndClearingServesNothing)
{
    Clipboard().PutString(FromU8("one"));
    EXPECT_EQ(XclipOut("STRING"), "one");
    Clipboard().PutString(FromU8("two"));
    EXPECT_EQ(XclipOut("STRING"), "two");
    EXPECT_EQ(U8(Clipboard().GetString()), "two");
    Clipboard().ClearClipboard();
    EXPECT_EQ(XclipOut("STRING"), "");
    EXPECT_EQ(U8(Clipboard().GetString()), "");
}

TEST_F(ClipboardTest, LongTextsGoIncrementallyBothWays)
{
    const std::string kLong = LongText(m_uChunk);
    ASSERT_GT(kLong.size(), 2 * m_uChunk);
    Clipboard().PutString(FromU8(kLong));
    const std::string kRead = XclipOut("STRING");
    EXPECT_EQ(kRead.size(), kLong.size());
    EXPECT_TRUE(kRead == kLong) << "xclip read the pieces in order";
    std::string kOwn = U8(Clipboard().GetString());
    EXPECT_EQ(kOwn.size(), kLong.size());
    EXPECT_TRUE(kOwn == kLong) << "our own reader, from our own owner";

    // xclip as the owner, serving incrementally too.
    const std::string kOther = "from xclip: " + kLong;
    XclipIn(kOther);
    kOwn = U8(Clipboard().GetString());
    EXPECT_EQ(kOwn.size(), kOther.size());
    EXPECT_TRUE(kOwn == kOther);
    XclipIn(ckText);
    EXPECT_EQ(U8(Clipboard().GetString()), ckText);
}

TEST_F(ClipboardTest, ARequestorThatNeverReadsDoesNotHoldUpTheOwner)
{
    Clipboard().PutString(FromU8(LongText(m_uChunk)));
    const Window kWindow = XCreateSimpleWindow(m_pkPeer, DefaultRootWindow(m_pkPeer), 0, 0, 1, 1, 0, 0, 0);
    const Atom kProperty = XInternAtom(m_pkPeer, "STUCK", False);
    ASSERT_EQ(Request(kWindow, kProperty), XInternAtom(m_pkPeer, "INCR", False));
    // The property is never deleted: the owner waits for a piece to be taken that never is.
    Clock::time_point t = Clock::now();
    Clipboard().PutString(FromU8("next"));
    EXPECT_LT(SecondsSince(t), 1.0);
    EXPECT_EQ(XclipOut("STRING"), "next");

    // Again, and this time the clipboard itself goes.
    Clipboard().PutString(FromU8(LongText(m_uChunk)));
    ASSERT_EQ(Request(kWindow, kProperty), XInternAtom(m_pkPeer, "INCR", False));
    t = Clock::now();
    CGUIComponentManager::GetInstance().DeleteClipboard();
    EXPECT_LT(SecondsSince(t), 1.0);
}

TEST_F(ClipboardTest, ARequestorWindowGoneMidTransferIsNoFatalError)
{
    Clipboard().PutString(FromU8(LongText(m_uChunk)));
    const Window kWindow = XCreateSimpleWindow(m_pkPeer, DefaultRootWindow(m_pkPeer), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(m_pkPeer, kWindow, PropertyChangeMask);
    const Atom kProperty = XInternAtom(m_pkPeer, "GONE", False);
    ASSERT_EQ(Request(kWindow, kProperty), XInternAtom(m_pkPeer, "INCR", False));
    // Taking the INCR property asks for the first piece, which is then written to a window that
    // no longer exists: a protocol error on the owner's connection.
    XDeleteProperty(m_pkPeer, kWindow, kProperty);
    XDestroyWindow(m_pkPeer, kWindow);
    XSync(m_pkPeer, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Clipboard().PutString(FromU8("still here"));
    EXPECT_EQ(XclipOut("STRING"), "still here");
}

namespace
{
// A test owner on its own connection: silent (takes the selection and never answers) or serving
// (answers with INCR and then sends pieces, for ever or uPieces of them, each after iDelayMs).
class CTestOwner
{
public:
    CTestOwner(bool bEndless, size_t uPiece, size_t uPieces = SIZE_MAX, int iDelayMs = 0)
        : m_bEndless(bEndless), m_uPiece(uPiece), m_uPieces(uPieces), m_iDelayMs(iDelayMs)
    {
        m_pkDisplay = XOpenDisplay(nullptr);
        m_kWindow = XCreateSimpleWindow(m_pkDisplay, DefaultRootWindow(m_pkDisplay), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(m_pkDisplay, XA_CLIPBOARD(m_pkDisplay), m_kWindow, CurrentTime);
        XSync(m_pkDisplay, False);
        if (m_bEndless)
            m_kThread = std::thread([this] { Serve(); });
    }
    ~CTestOwner()
    {
        m_bStop = true;
        if (m_kThread.joinable())
            m_kThread.join();
        XCloseDisplay(m_pkDisplay);
    }
    size_t Sent() const { return m_uSent; }

private:
    void Serve()
    {
        const Atom kIncr = XInternAtom(m_pkDisplay, "INCR", False);
        const std::vector<unsigned char> aPiece(m_uPiece, 'x');
        Window kRequestor = None;
        Atom kProperty = None;
        while (!m_bStop)
        {
            if (XPending(m_pkDisplay) == 0)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            XEvent k;
            XNextEvent(m_pkDisplay, &k);
            if (k.type == SelectionRequest)
            {
                kRequestor = k.xselectionrequest.requestor;
                kProperty = k.xselectionrequest.property;
                XSelectInput(m_pkDisplay, kRequestor, PropertyChangeMask);
                XChangeProperty(m_pkDisplay, kRequestor, kProperty, kIncr, 32, PropModeReplace, nullptr, 0);
                XEvent n = XEvent();
                n.xselection.type = SelectionNotify;
                n.xselection.requestor = kRequestor;
                n.xselection.selection = k.xselectionrequest.selection;
                n.xselection.target = k.xselectionrequest.target;
                n.xselection.property = kProperty;
                n.xselection.time = k.xselectionrequest.time;
                XSendEvent(m_pkDisplay, kRequestor, False, 0, &n);
                XFlush(m_pkDisplay);
            }
            else if (k.type == PropertyNotify && k.xproperty.state == PropertyDelete && k.xproperty.window == kRequestor)
            {
                if (m_iDelayMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(m_iDelayMs));
                // After the last piece an empty one ends the transfer.
                const int iSize = m_uPiecesSent < m_uPieces ? int(aPiece.size()) : 0;
                XChangeProperty(m_pkDisplay, kRequestor, kProperty, XA_STRING, 8, PropModeReplace, aPiece.data(),
                                iSize);
                XFlush(m_pkDisplay);
                m_uSent += size_t(iSize);
                if (iSize > 0)
                    ++m_uPiecesSent;
            }
        }
    }

    bool m_bEndless;
    size_t m_uPiece;
    size_t m_uPieces;
    int m_iDelayMs;
    size_t m_uPiecesSent = 0;
    Display* m_pkDisplay = nullptr;
    Window m_kWindow = None;
    std::thread m_kThread;
    std::atomic<bool> m_bStop{false};
    std::atomic<size_t> m_uSent{0};
};
}  // namespace

TEST_F(ClipboardTest, ReadingGivesUpAtTheDeadlineOrTheSizeLimit)
{
    CGUIClipboard& rk = Clipboard();
    {
        CTestOwner kSilent(false, 0);
        const Clock::time_point t = Clock::now();
        EXPECT_EQ(U8(rk.GetString()), "");
        const double d = SecondsSince(t);
        EXPECT_GE(d, 1.9);
        EXPECT_LT(d, 5.0);
    }
    {
        CTestOwner kEndless(true, 1024 * 1024);
        EXPECT_EQ(U8(rk.GetString()), "");
        EXPECT_GE(kEndless.Sent(), size_t(CGUIClipboard::cuiMaxReadBytes)) << "read up to the limit";
        EXPECT_LT(kEndless.Sent(), size_t(CGUIClipboard::cuiMaxReadBytes) + 3 * 1024 * 1024) << "and no further";
    }
    {
        // Each piece well inside the wait, the whole transfer longer than one wait: read in full.
        CTestOwner kSlow(true, 1000, 8, 400);
        const Clock::time_point t = Clock::now();
        EXPECT_EQ(U8(rk.GetString()), std::string(8000, 'x'));
        EXPECT_GT(SecondsSince(t), CGUIClipboard::cuiReadTimeoutMs / 1000.0);
    }
    // A proper owner afterwards is read as before.
    rk.PutString(FromU8(ckText));
    EXPECT_EQ(U8(rk.GetString()), ckText);
}
