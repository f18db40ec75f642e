// Test helpers for the scroll bar and the scroll views: the value-bar fixture with a trace capture, a host composite and the object rectangles as text.
#ifndef SCROLLTESTSUPPORT_H
#define SCROLLTESTSUPPORT_H

#include "../TraceCapture.h"
#include "Control/GUIButton.h"
#include "Control/GUIScrollBar.h"
#include "Control/GUISlider.h"
#include "ValueBarTestSupport.h"

#include <string>

inline std::string RelRectText(const CGUIObject* pk)
{
    return pk != nullptr ? RectText(pk->GetRelRect()) : "none";
}

// Whether the trace holds the line exactly once, as "<kind>: <text>" (errors carry a source
// position before the kind).
inline bool LoggedOnce(const CTraceCapture& rkTrace, const std::string& kKind, const std::string& kText)
{
    return rkTrace.Count(kKind + ": " + kText) == 1;
}

class CScrollFixture : public CValueBarFixture
{
protected:
    void SetUp() override
    {
        CValueBarFixture::SetUp();
        // The arrows must be pressed and released without the press turning into a drag.
        Handler().SetDragThreshold(10);
    }
    // Presses at the point, lets the clock run by uiHeldMs in steps of uiStep and releases there.
    void Hold(int x, int y, uB_UInt uiHeldMs, uB_UInt uiStep)
    {
        Mouse(ET_LBUTTONDOWN, x, y);
        for (uB_UInt t = 0; t < uiHeldMs; t += uiStep)
            Tick(uiStep);
        Mouse(ET_LBUTTONUP, x, y);
        m_pkTimer->m_uiNow += 5000;
    }
    // A press, moves in iSteps equal steps to (x + dx, y + dy) each uiStepMs apart, then the
    // release uiReleaseMs after the last move.
    void DragBy(int x, int y, int dx, int dy, int iSteps, uB_UInt uiStepMs, uB_UInt uiReleaseMs)
    {
        Mouse(ET_LBUTTONDOWN, x, y);
        for (int i = 1; i <= iSteps; ++i)
        {
            Tick(uiStepMs);
            Mouse(ET_MOUSEMOVE, x + dx * i / iSteps, y + dy * i / iSteps);
        }
        Tick(uiReleaseMs);
        Mouse(ET_LBUTTONUP, x + dx, y + dy);
    }

    CTraceCapture m_kTrace;
};

#endif
