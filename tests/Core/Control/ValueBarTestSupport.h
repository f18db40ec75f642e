// Test helpers for the value bars: the selection fixture with timer ticks, data-pool reads and stream records built field by field.
#ifndef VALUEBARTESTSUPPORT_H
#define VALUEBARTESTSUPPORT_H

#include "../ResourceIds.h"
#include "SelectionTestSupport.h"

#include "GUIDataPool.h"
#include "GUIRange.h"
#include "GUIStreamingException.h"

#include <functional>
#include <string>
#include <vector>


// A range set up as the bars stream it.
inline CGUIRange MakeRange(int iMin, int iMax, unsigned uiStep, int iValue,
                           CGUIRange::Base_t eBase = CGUIRange::BASE_AT_MINIMUM)
{
    CGUIRange k;
    k.SetBase(eBase);
    k.SetRange(iMin, iMax);
    k.SetStepSize(uiStep);
    k.SetValue(iValue);
    return k;
}

class CValueBarFixture : public CSelectionFixture
{
protected:
    // The fake clock moves on by the milliseconds and the timer runs what is due.
    void Tick(uB_UInt uiMilliseconds)
    {
        m_pkTimer->m_uiNow += uiMilliseconds;
        m_pkTimer->Process();
    }
    // The object part of a record, as an object at (x, y) of w x h with the ID writes it.
    static void WriteObjectPart(float x, float y, float w, float h, int iID)
    {
        CGUIObject kObject(nullptr, x, y, w, h, ID(iID));
        kObject.WriteToStream(false);
    }
    // The object read takes the source's place in the tree (which then owns it) and must draw
    // exactly as the source did; the source is deleted.
    void ExpectDrawnAlike(CGUIObject* pkSource, std::unique_ptr<CGUIObject>& rpkRead)
    {
        const std::vector<std::string> akSource = Draw(*pkSource);
        delete pkSource;
        CGUIObject* pkRead = rpkRead.release();
        Root().AddObject(pkRead);
        EXPECT_EQ(Draw(*pkRead), akSource);
    }
    // The object's whole tree drawn over the screen: its own drawing and its children's.
    std::vector<std::string> DrawTree(CGUIObject& rkObject)
    {
        Refresh();
        m_pkDraw->Take();
        rkObject.HandleDraw(CGUIRect(0, 0, 400, 300));
        return m_pkDraw->Take();
    }
    // The object read takes the source's place (its parent, the same position) and its whole tree
    // draws exactly as the source's did, texts included; kPrepare runs on each before it is drawn (to open a list,
    // say). The source is deleted.
    void ExpectTreeDrawnAlike(CGUIObject* pkSource, std::unique_ptr<CGUIObject>& rpkRead,
                              const std::function<void(CGUIObject&)>& kPrepare = nullptr)
    {
        m_pkFnt.reset();
        m_pkFnt.reset(new CLoggingFixedFntWrap(*m_pkDraw));
        if (kPrepare)
            kPrepare(*pkSource);
        const std::vector<std::string> akSource = DrawTree(*pkSource);
        CGUICompositeObject* pkParent = pkSource->GetParent() != nullptr ? pkSource->GetParent() : &Root();
        delete pkSource;
        CGUIObject* pkRead = rpkRead.release();
        pkParent->AddObject(pkRead);
        if (kPrepare)
            kPrepare(*pkRead);
        EXPECT_FALSE(akSource.empty());
        EXPECT_EQ(DrawTree(*pkRead), akSource);
    }
    static int PoolInt(int iID)
    {
        CGUIValue kValue;
        CGUIDataPool::Get(DP(iID), kValue, 0, 0);
        return kValue.ToInt();
    }
};

#endif
