// Test helpers for object trees: a root, probe objects that log their callbacks, a settable clock and the fixture that wires them.
#ifndef TREETESTSUPPORT_H
#define TREETESTSUPPORT_H

#include "GUI.h"
#include "GUIBehaviourDecorator.h"
#include "GUICompositeObject.h"
#include "TreeDescription.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIObject.h"
#include "GUITimer.h"
#include "RecordingGfxWrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

inline ObjectHandle_t ID(int i) { return static_cast<ObjectHandle_t>(i); }

// "12" for whole numbers, else one decimal.
inline std::string Num(float v)
{
    if (v == std::floor(v))
        return std::to_string(static_cast<long long>(v));
    char ac[32];
    std::snprintf(ac, sizeof(ac), "%.1f", static_cast<double>(v));
    return ac;
}

// "x1,y1,x2,y2" in the numbers above.
inline std::string RectText(const CGUIRect& k)
{
    return Num(k.GetX1()) + "," + Num(k.GetY1()) + "," + Num(k.GetX2()) + "," + Num(k.GetY2());
}

// The root object of the tests: the screen is w x h at (0, 0).
class CTestRoot : public CGUI
{
public:
    CTestRoot(float vW, float vH) : CGUI(0.0f, 0.0f, vW, vH, ID(1)) {}
};

// A clock that the test sets.
class CFakeClockTimer : public CGUITimer
{
public:
    uB_UInt GetTime() override { return m_uiNow; }
    uB_UInt m_uiNow = 0;
};

// The log every probe writes into, and the live probe count.
struct CProbeLog
{
    std::vector<std::string> m_akLines;
    int m_iLive = 0;
    bool m_bFocus = true;   // log GetFocus and LoseFocus
    bool m_bDraw = false;   // log DoDraw and DoPostDraw
    void Add(const std::string& s) { m_akLines.push_back(s); }
    std::vector<std::string> Take()
    {
        std::vector<std::string> ak;
        ak.swap(m_akLines);
        return ak;
    }
};

// A GUI object (plain or composite) that logs every callback as "name.Callback(args)" and
// returns what the test set for that callback (false by default); an action set for a callback
// runs inside it, once.
template <class Base>
class TProbe : public Base
{
public:
    template <class... Args>
    TProbe(CProbeLog& rkLog, const std::string& kName, Args&&... kArgs)
        : Base(std::forward<Args>(kArgs)...), m_rkLog(rkLog), m_kName(kName)
    {
        ++m_rkLog.m_iLive;
    }
    ~TProbe() override { --m_rkLog.m_iLive; }

    const std::string& Name() const { return m_kName; }
    void Returns(const std::string& kCallback, bool b) { m_akResult[kCallback] = b; }
    void OnCall(const std::string& kCallback, std::function<void()> kAction) { m_akAction[kCallback] = kAction; }

    uB_Bool DoClick(const uB_Value& x, const uB_Value& y) override { return Log("Click", x, y); }
    uB_Bool DoLongClick(const uB_Value& x, const uB_Value& y) override { return Log("LongClick", x, y); }
    uB_Bool DoDoubleClick(const uB_Value& x, const uB_Value& y) override { return Log("DoubleClick", x, y); }
    uB_Bool DoButtonDown(const uB_Value& x, const uB_Value& y) override { return Log("ButtonDown", x, y); }
    uB_Bool DoButtonUp(const uB_Value& x, const uB_Value& y) override { return Log("ButtonUp", x, y); }
    uB_Bool DoDrag(const uB_Value& dx, const uB_Value& dy, const uB_Value& x, const uB_Value& y) override
    {
        return Call("Drag", "(" + Num(dx) + "," + Num(dy) + "," + Num(x) + "," + Num(y) + ")");
    }
    uB_Bool DoDragEnd(const uB_Value& x, const uB_Value& y) override { return Log("DragEnd", x, y); }
    uB_Bool DoMouseEnter(const uB_Value& x, const uB_Value& y) override { return Log("MouseEnter", x, y); }
    uB_Bool DoMouseLeave(const uB_Value& x, const uB_Value& y) override { return Log("MouseLeave", x, y); }
    uB_Bool DoMouseMove(const uB_Value& x, const uB_Value& y) override { return Log("MouseMove", x, y); }
    uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const uB_UInt& uiMod) override
    {
        return Call("KeyDown", "(" + std::to_string(eKey) + "," + std::to_string(uiMod) + ")");
    }
    uB_Bool DoKeyUp(const GUIKeyIdentifier_t& eKey, const uB_UInt& uiMod) override
    {
        return Call("KeyUp", "(" + std::to_string(eKey) + "," + std::to_string(uiMod) + ")");
    }
    uB_Bool DoChar(const uB_UInt& uiKey, const GUIKeyIdentifier_t& eKey, const uB_UInt& uiMod) override
    {
        return Call("Char", "(" + std::to_string(uiKey) + "," + std::to_string(eKey) + "," + std::to_string(uiMod) + ")");
    }
    uB_Bool DoScroll(const uB_Value& x, const uB_Value& y, const uB_Value& d, const uB_Bool& bMod) override
    {
        return Call("Scroll", "(" + Num(x) + "," + Num(y) + "," + Num(d) + "," + (bMod ? "mod" : "-") + ")");
    }
    uB_Bool DoScale(const uB_Value& v) override { return Call("Scale", "(" + Num(v) + ")"); }
    uB_Bool Decrease() override { return Call("Decrease", ""); }
    uB_Bool Increase() override { return Call("Increase", ""); }
    uB_Bool DoUserEvent(CGUIEvent* pkEvent) override
    {
        return Call("UserEvent", "(" + std::to_string(pkEvent != nullptr ? static_cast<int>(pkEvent->GetType()) : -1) + ")");
    }
    void GetFocus() override
    {
        if (m_rkLog.m_bFocus)
            Call("GetFocus", "");
        else
            RunAction("GetFocus");
    }
    void LoseFocus() override
    {
        if (m_rkLog.m_bFocus)
            Call("LoseFocus", "");
        else
            RunAction("LoseFocus");
    }
    uB_Bool DoDraw() override
    {
        if (m_rkLog.m_bDraw)
            m_rkLog.Add(m_kName + ".Draw");
        return true;
    }

protected:
    uB_Bool Log(const char* pcCallback, uB_Value x, uB_Value y)
    {
        return Call(pcCallback, "(" + Num(x) + "," + Num(y) + ")");
    }
    // Logs, runs the action (which may delete this object) and returns the set result.
    uB_Bool Call(const std::string& kCallback, const std::string& kArgs)
    {
        m_rkLog.Add(m_kName + "." + kCallback + kArgs);
        auto it = m_akResult.find(kCallback);
        const bool bResult = it != m_akResult.end() && it->second;
        RunAction(kCallback);  // last: the object may be gone afterwards
        return bResult;
    }
    void RunAction(const std::string& kCallback)
    {
        auto it = m_akAction.find(kCallback);
        if (it == m_akAction.end() || !it->second)
            return;
        std::function<void()> kAction = it->second;
        it->second = nullptr;
        kAction();
    }

    CProbeLog& m_rkLog;
    std::string m_kName;
    std::map<std::string, bool> m_akResult;
    std::map<std::string, std::function<void()>> m_akAction;
};

typedef TProbe<CGUIObject> CProbe;

class CProbeComposite : public TProbe<CGUICompositeObject>
{
public:
    template <class... Args>
    CProbeComposite(CProbeLog& rkLog, const std::string& kName, Args&&... kArgs)
        : TProbe<CGUICompositeObject>(rkLog, kName, std::forward<Args>(kArgs)...)
    {
    }
    uB_Bool DoPostDraw() override
    {
        if (m_rkLog.m_bDraw)
            m_rkLog.Add(m_kName + ".PostDraw");
        return false;
    }
};

// A decorator that logs as "name.Callback" and takes the callbacks the test sets.
class CProbeDecorator : public CGUIBehaviourDecorator
{
public:
    CProbeDecorator(CProbeLog& rkLog, const std::string& kName, CGUIObject* pkObject)
        : CGUIBehaviourDecorator(pkObject), m_rkLog(rkLog), m_kName(kName)
    {
    }
    void Returns(const std::string& kCallback, bool b) { m_akResult[kCallback] = b; }

    uB_Bool DoClick(const uB_Value& x, const uB_Value& y) override
    {
        return Call("Click", "(" + Num(x) + "," + Num(y) + ")");
    }
    uB_Bool DoButtonDown(const uB_Value& x, const uB_Value& y) override
    {
        return Call("ButtonDown", "(" + Num(x) + "," + Num(y) + ")");
    }
    uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const uB_UInt& uiMod) override
    {
        return Call("KeyDown", "(" + std::to_string(eKey) + "," + std::to_string(uiMod) + ")");
    }
    void GetFocus() override { Call("GetFocus", ""); }
    void LoseFocus() override { Call("LoseFocus", ""); }

private:
    uB_Bool Call(const std::string& kCallback, const std::string& kArgs)
    {
        m_rkLog.Add(m_kName + "." + kCallback + kArgs);
        auto it = m_akResult.find(kCallback);
        return it != m_akResult.end() && it->second;
    }
    CProbeLog& m_rkLog;
    std::string m_kName;
    std::map<std::string, bool> m_akResult;
};

// A fresh graphics wrapper, clock, event handler and root for each test. Services that the tree
// creates on demand are deleted again at the end, so no test sees another's state.
class CTreeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
        CGUIEventHandler::DeleteInstance();
        rk.DeleteTimer();
        m_pkTimer = new CFakeClockTimer();  // registers itself
        m_pkGfx.reset(new CRecordingGfxWrap());
        m_pkRoot.reset(NewRoot());
    }
    // A fixture whose root answers more (loading dialogs, say) makes its own; 400 x 300.
    virtual CTestRoot* NewRoot() { return new CTestRoot(400.0f, 300.0f); }
    void TearDown() override
    {
        m_pkRoot.reset();
        EXPECT_EQ(m_kLog.m_iLive, 0) << "a probe outlived its tree or was deleted twice";
        CGUIEventHandler::DeleteInstance();
        m_pkGfx.reset();
        CGUIComponentManager::GetInstance().DeleteTimer();
    }

    CGUIEventHandler& Handler() { return CGUIComponentManager::GetInstance().GetEventHandler(); }
    CTestRoot& Root() { return *m_pkRoot; }
    // Makes the current geometry visible, as the root does before each redraw.
    void Refresh() { m_pkRoot->UpdateInvalidation(); }

    CProbe* Probe(const std::string& kName, CGUICompositeObject* pkParent, float x, float y, float w, float h, int iID = 0)
    {
        return new CProbe(m_kLog, kName, pkParent, x, y, w, h, ID(iID));
    }
    CProbeComposite* Group(const std::string& kName, CGUICompositeObject* pkParent, float x, float y, float w, float h,
                           int iID = 0)
    {
        return new CProbeComposite(m_kLog, kName, pkParent, x, y, w, h, ID(iID));
    }

    CProbeLog m_kLog;
    CFakeClockTimer* m_pkTimer = nullptr;
    std::unique_ptr<CRecordingGfxWrap> m_pkGfx;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

#endif
