// Test helpers for animations: a recording animation type, a recording observer, a settable clock stepped through the real timer, and the fixture.
#ifndef ANIMATIONTESTSUPPORT_H
#define ANIMATIONTESTSUPPORT_H

#include "../TraceCapture.h"
#include "../TreeTestSupport.h"
#include "GUIAnimation.h"
#include "GUIAnimationChain.h"
#include "GUIAnimationHandler.h"
#include "GUIAnimationObserver.h"
#include "GUIAnimationType.h"
#include "GUIFactory.h"
#include "../Streaming/StreamTestSupport.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

#include <functional>
#include <string>
#include <vector>

// One log for animations and observers, so that tests see the order of everything.
struct CAnimLog
{
    std::vector<std::string> m_akLines;
    int m_iLive = 0;  // recording animations alive
    void Add(const std::string& s) { m_akLines.push_back(s); }
    std::vector<std::string> Take()
    {
        std::vector<std::string> ak;
        ak.swap(m_akLines);
        return ak;
    }
};

inline const char* StatusName(CGUIAnimation::AnimationStatus_t e)
{
    switch (e)
    {
    case CGUIAnimation::ANIMATION_RUNNING: return "RUNNING";
    case CGUIAnimation::ANIMATION_PAUSED: return "PAUSED";
    case CGUIAnimation::ANIMATION_STOPPED: return "STOPPED";
    case CGUIAnimation::ANIMATION_FINISHED: return "FINISHED";
    case CGUIAnimation::ANIMATION_DELETED: return "DELETED";
    }
    return "?";
}

// The application's class ID of the recording type in animations files.
const int ciRecAnimationClassID = 7001;

// Logs "name.Init" and "name.Apply(t)"; moves its object's x from a start to a target value
// linearly over the duration (clamped), putting it on the start value in InitAttributes.
class CRecAnimation : public CGUIAnimation
{
public:
    CRecAnimation(CAnimLog& rkLog, const std::string& kName, CGUIObject* pkObject = nullptr, uB_UInt uiDuration = 100,
                  uB_UInt uiStepTime = 10, uB_Bool bDeleteAfterFinish = false)
        : CGUIAnimation(pkObject, uiDuration, uiStepTime, bDeleteAfterFinish), m_pkLog(&rkLog), m_kName(kName)
    {
        SetXMLTag("GUIAnimationRecording");
        ++m_pkLog->m_iLive;
    }
    // For the factory: the name comes from the stream.
    explicit CRecAnimation(CAnimLog& rkLog) : CRecAnimation(rkLog, "") { SetDuration(0); }
    ~CRecAnimation() override { --m_pkLog->m_iLive; }

    void SetMove(uB_Value vStart, uB_Value vTarget)
    {
        RemoveAnimatedAttributes();
        AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, CGUIEasing::EASE_NONE, vStart, vTarget));
    }
    void InitAttributes() override
    {
        m_pkLog->Add(m_kName + ".Init");
        m_auiStarts.push_back(CGUIComponentManager::GetInstance().GetTimer().GetTime());
        if (GetAnimatedObject() != nullptr && GetAnimatedAttributes() != nullptr)
            GetAnimatedObject()->SetRelXPos(GetAnimatedAttribute(0).GetStartValue());
    }
    void ApplyAnimation(uB_UInt uiElapsedTime) override
    {
        m_pkLog->Add(m_kName + ".Apply(" + std::to_string(uiElapsedTime) + ")");
        m_auiApplied.push_back(uiElapsedTime);
        if (GetAnimatedObject() != nullptr && GetAnimatedAttributes() != nullptr)
        {
            const CGUIAnimatedAttribute& rk = GetAnimatedAttribute(0);
            const float f = GetDuration() == 0 ? 1.0f
                                                : std::min(1.0f, static_cast<float>(uiElapsedTime) / GetDuration());
            GetAnimatedObject()->SetRelXPos(rk.GetStartValue() + f * (rk.GetTargetValue() - rk.GetStartValue()));
        }
        if (m_kOnApply)
            m_kOnApply(uiElapsedTime);
    }
    void OnStatusChanged(AnimationStatus_t eStatus) override
    {
        m_pkLog->Add(m_kName + ".Status(" + StatusName(eStatus) + ")");
        CGUIAnimation::OnStatusChanged(eStatus);
    }

    void WriteToStream(uB_Bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ciRecAnimationClassID, 1);
        CGUIAnimation::WriteToStream(false);
        CGUIStreamWriter::GetInstance().WriteString(uB_String(m_kName.c_str()), "Name");
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 0);
        CGUIAnimation::ReadFromStream();
        m_kName = ToStdString(CGUIStreamReader::GetInstance().ReadString("Name"));
    }

    const std::string& Name() const { return m_kName; }
    using CGUIAnimation::UpdateAnimatedObjectPointer;

    std::vector<uB_UInt> m_auiApplied;
    std::vector<uB_UInt> m_auiStarts;  // timer times of InitAttributes
    std::function<void(uB_UInt)> m_kOnApply;

private:
    CAnimLog* m_pkLog;
    std::string m_kName;
};

// Logs "name:STATUS(animation name)" and runs an action set for a status once.
class CRecObserver : public CGUIAnimationObserver
{
public:
    CRecObserver(CAnimLog& rkLog, const std::string& kName) : m_rkLog(rkLog), m_kName(kName) {}
    void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) override
    {
        CRecAnimation* pkRec = dynamic_cast<CRecAnimation*>(pkAnimation);
        m_rkLog.Add(m_kName + ":" + StatusName(eStatus) + "(" + (pkRec != nullptr ? pkRec->Name() : "?") + ")");
        auto it = m_akAction.find(eStatus);
        if (it != m_akAction.end() && it->second)
        {
            std::function<void()> k = it->second;
            it->second = nullptr;
            k();
        }
    }
    void On(CGUIAnimation::AnimationStatus_t eStatus, std::function<void()> kAction) { m_akAction[eStatus] = kAction; }

private:
    CAnimLog& m_rkLog;
    std::string m_kName;
    std::map<int, std::function<void()>> m_akAction;
};

// Creates the recording type for its class ID, as an application's factory does.
class CRecFactory : public CGUIFactory
{
public:
    explicit CRecFactory(CAnimLog& rkLog) : m_rkLog(rkLog) {}
    CGUIAnimation* CreateAnimation(const AnimationType_t& eID) override
    {
        return eID == ciRecAnimationClassID ? new CRecAnimation(m_rkLog) : nullptr;
    }

private:
    CAnimLog& m_rkLog;
};

// A root, a settable clock behind the real timer, and a fresh animation handler for each test.
class CAnimationFixture : public CTreeFixture
{
protected:
    void SetUp() override
    {
        CTreeFixture::SetUp();
        CGUIAnimationHandler::DeleteInstance();
    }
    void TearDown() override
    {
        CGUIAnimationHandler::DeleteInstance();
        CTreeFixture::TearDown();
        // Objects destroyed with the tree reach a handler again.
        CGUIAnimationHandler::DeleteInstance();
        EXPECT_EQ(m_kAnimLog.m_iLive, 0) << "an animation outlived its handler";
    }

    CGUIAnimationHandler& Anims() { return CGUIComponentManager::GetInstance().GetAnimationHandler(); }
    uB_UInt Now() const { return m_pkTimer->m_uiNow; }
    // One main-loop pass at the current time.
    void Pass() { m_pkTimer->Process(); }
    // Moves the clock 1 ms at a time up to uiTime, with one pass per millisecond.
    void RunTo(uB_UInt uiTime)
    {
        while (m_pkTimer->m_uiNow < uiTime)
        {
            ++m_pkTimer->m_uiNow;
            m_pkTimer->Process();
        }
    }
    void RunFor(uB_UInt uiMs) { RunTo(Now() + uiMs); }

    CRecAnimation* Rec(const std::string& kName, uB_UInt uiDuration = 100, uB_UInt uiStepTime = 10,
                       CGUIObject* pkObject = nullptr, uB_Bool bDeleteAfterFinish = false)
    {
        return new CRecAnimation(m_kAnimLog, kName, pkObject, uiDuration, uiStepTime, bDeleteAfterFinish);
    }
    // Lines of the log that contain the text, in order.
    std::vector<std::string> Only(const std::string& kText)
    {
        std::vector<std::string> ak;
        for (const std::string& k : m_kAnimLog.m_akLines)
            if (k.find(kText) != std::string::npos)
                ak.push_back(k);
        return ak;
    }

    CAnimLog m_kAnimLog;
};

#endif
