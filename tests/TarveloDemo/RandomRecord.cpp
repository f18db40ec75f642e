// RandomRecord: writes an event record of random user input for the demo program, in the format
// of the recording and playback input (written by that input itself).
//   RandomRecord <seed> <event count> <record file>
// The record visits every screen the menu offers, in turn and then at random, and between the
// visits clicks, drags, turns the wheel, presses keys (function keys included) and types text.
// It ends with the profiler displays off, a still screen, a pause, and F1: the screenshot of the
// final screen.
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"
#include "GUIPlaybackInput.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace
{
const int ciWidth = 800;
const int ciHeight = 480;
// The menu of an 800 x 480 demo: its button, and nine icons of 66 in a line from x = 103.
const int ciMenuButtonX = 33, ciMenuButtonY = 32;
const int ciIconCount = 9;
const int ciFirstIconX = 136, ciIconStep = 66, ciIconY = 38;

class CRecordWriter : public CGUIPlaybackInput
{
public:
    explicit CRecordWriter(const uB_String& kFile) : CGUIPlaybackInput(false, kFile) {}
    void Add(uB_UInt uiTime, CGUIEvent* pkEvent)
    {
        RecordedEvent kRecord;
        kRecord.uiTime = uiTime;
        kRecord.pkEvent = pkEvent;
        m_kEventRecordList.AddAtEnd(kRecord);
    }
    uB_UInt Count() const { return m_kEventRecordList.GetQuantity(); }
    void Write() { WriteRecordedEvents(false); }
};

class CGenerator
{
public:
    CGenerator(unsigned uSeed, CRecordWriter& rkOut) : m_kRandom(uSeed), m_rkOut(rkOut) {}

    int Int(int iMin, int iMax) { return std::uniform_int_distribution<int>(iMin, iMax)(m_kRandom); }
    void Wait(int iMs) { m_uiTime += static_cast<uB_UInt>(iMs); }

    void Mouse(EventType_t eType, int iX, int iY, bool bLeft)
    {
        Wait(Int(5, 15));
        m_rkOut.Add(m_uiTime, new CGUIMouseEvent(eType, iX, iY, bLeft, false, 0, 0.0f));
    }
    void Key(EventType_t eType, GUIKeyIdentifier_t eKey, uB_UInt uiContent = 0)
    {
        Wait(Int(5, 15));
        m_rkOut.Add(m_uiTime, new CGUIKeyboardEvent(eType, uiContent, eKey, 0));
    }
    void Press(GUIKeyIdentifier_t eKey)
    {
        Key(ET_KEYDOWN, eKey);
        Key(ET_KEYUP, eKey);
        // The profiler displays show times, which differ from run to run: they are switched off
        // again before the end.
        if (eKey == GK_F2 || eKey == GK_F3 || eKey == GK_F4)
            m_abToggled[eKey - GK_F2] = !m_abToggled[eKey - GK_F2];
    }
    void Click(int iX, int iY)
    {
        Mouse(ET_MOUSEMOVE, iX, iY, false);
        Mouse(ET_LBUTTONDOWN, iX, iY, true);
        Mouse(ET_LBUTTONUP, iX, iY, false);
    }
    // Clicking the icon of the screen on show would leave the menu open: the caller never does.
    void ShowScreen(int iIcon)
    {
        Click(ciMenuButtonX, ciMenuButtonY);
        Wait(700);  // the menu's opening animation
        Click(ciFirstIconX + iIcon * ciIconStep, ciIconY);
        Wait(400);
    }
    // A point off the menu button, so that the menu is only opened on the way to a screen.
    void Point(int& riX, int& riY)
    {
        do
        {
            riX = Int(0, ciWidth - 1);
            riY = Int(0, ciHeight - 1);
        } while (riX < 70 && riY < 70);
    }
    void RandomAction()
    {
        const int iKind = Int(0, 99);
        int iX = 0, iY = 0;
        Point(iX, iY);
        if (iKind < 30)
            Click(iX, iY);
        else if (iKind < 45)
        {
            // A drag: pressed, moved in steps, released.
            Mouse(ET_LBUTTONDOWN, iX, iY, true);
            int iToX = 0, iToY = 0;
            Point(iToX, iToY);
            const int iSteps = Int(3, 10);
            for (int i = 1; i <= iSteps; ++i)
                Mouse(ET_MOUSEMOVE, iX + (iToX - iX) * i / iSteps, iY + (iToY - iY) * i / iSteps, true);
            Mouse(ET_LBUTTONUP, iToX, iToY, false);
        }
        else if (iKind < 52)
            Mouse(ET_MOUSEWHEEL, iX, iY, false);
        else if (iKind < 57)
        {
            Mouse(ET_RBUTTONDOWN, iX, iY, false);
            Mouse(ET_RBUTTONUP, iX, iY, false);
        }
        else if (iKind < 62)
            Mouse(ET_MOUSEMOVE, iX, iY, false);
        else if (iKind < 80)
        {
            // Typed text, some of it beyond ASCII.
            static const uB_UInt s_auiChars[] = {'a', 'Z', '7', ' ', '.', 0xE4, 0x20AC, 0x0627, '\t'};
            const int iLength = Int(1, 6);
            for (int i = 0; i < iLength; ++i)
                Key(ET_CHAR, GK_NONE, s_auiChars[Int(0, static_cast<int>(sizeof(s_auiChars) / sizeof(s_auiChars[0])) - 1)]);
        }
        else if (iKind < 95)
            Press(static_cast<GUIKeyIdentifier_t>(Int(GK_ACTION, GK_F10)));
        else
        {
            // The function keys the root object serves; F1 only now and then, a screenshot is large.
            static const GUIKeyIdentifier_t s_aeKeys[] = {GK_F2, GK_F3, GK_F4, GK_F5, GK_F6, GK_F7, GK_F8};
            Press(Int(0, 30) == 0 ? GK_F1 : s_aeKeys[Int(0, 6)]);
        }
    }
    // The last screen is a still one (Container, or Settings when Container is on show): no
    // focused text field's cursor blinks in the screenshot, and nothing on it follows the clock,
    // as the Data screen's plot does, which samples on a timer and so differs with the load.
    void Finish(int iShown)
    {
        for (int i = 0; i < 3; ++i)
            if (m_abToggled[i])
                Press(static_cast<GUIKeyIdentifier_t>(GK_F2 + i));
        ShowScreen(iShown == 4 ? 6 : 4);
        Wait(1500);
        Press(GK_F1);
    }

private:
    std::mt19937 m_kRandom;
    CRecordWriter& m_rkOut;
    uB_UInt m_uiTime = 500;
    bool m_abToggled[3] = {false, false, false};
};
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: RandomRecord <seed> <event count> <record file>\n");
        return 2;
    }
    const unsigned uSeed = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
    const int iEvents = std::atoi(argv[2]);
    {
        CRecordWriter kOut{uB_String(argv[3])};
        CGenerator kGenerator(uSeed, kOut);
        // Every screen twice in menu order, starting after the first screen (on show at the
        // start), then a random other one every so often. A visit that random input spoilt (a
        // key that opened the menu, say) is made good by the next round.
        int iVisited = 0;
        int iShown = 0;
        while (static_cast<int>(kOut.Count()) < iEvents)
        {
            if (kOut.Count() >= static_cast<uB_UInt>(iVisited) * 100u)
            {
                int iIcon = (iVisited + 1) % ciIconCount;
                if (iVisited >= 2 * ciIconCount)
                    iIcon = (iShown + kGenerator.Int(1, ciIconCount - 1)) % ciIconCount;
                kGenerator.ShowScreen(iIcon);
                iShown = iIcon;
                ++iVisited;
                continue;
            }
            kGenerator.RandomAction();
        }
        kGenerator.Finish(iShown);
        kOut.Write();
        std::printf("RandomRecord: seed %u, %u events, %d screen visits\n", uSeed, kOut.Count(), iVisited);
    }
    return 0;
}
