// Tests of the object-visuals behaviour: real clicks applying the switched-on parts to a target, missing targets, copies and the stream record.
#include "Behaviour/GUICompositeBehaviour.h"
#include "Behaviour/GUIObjectVisualsBehaviour.h"
#include "BehaviourStreamSupport.h"
#include "CmdBehaviourTestSupport.h"
#include "GUIStreamingException.h"
#include "Streaming/StreamRoundTrip.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Names;

// Position, size and alpha as one line, "x,y wxh a".
std::string Visuals(const CGUIObject& rk)
{
    return Num(rk.GetRelXPos()) + "," + Num(rk.GetRelYPos()) + " " + Num(rk.GetWidth()) + "x" + Num(rk.GetHeight()) +
           " " + std::to_string(rk.GetAlpha());
}

// The button B (ID 50) at (10, 10) carries the behaviour; the target T (60) lies at (10, 20) in
// the composite P at (100, 100), 30 x 40 and opaque.
class GUIObjectVisualsBehaviourTest : public CCmdBehaviourFixture
{
protected:
    void SetUp() override
    {
        CCmdBehaviourFixture::SetUp();
        m_kLog.m_bFocus = false;
        B = Probe("B", &Root(), 0, 0, 40, 40, 50);
        CProbeComposite* P = Group("P", &Root(), 100, 100, 200, 150, 70);
        T = Probe("T", P, 10, 20, 30, 40, 60);
        Refresh();
        m_pkTimer->m_uiNow = 10000;
    }

    void Reset()
    {
        T->SetRelRect(CGUIRect(10, 20, 40, 60));
        T->SetAlpha(255);
        Refresh();
    }

    // Attaches the behaviour to B and clicks B; the behaviour must let the click travel on.
    // Returns whether T's area as it was before was invalidated.
    bool ClickB(CGUIBehaviourDecorator* pkBehaviour)
    {
        B->SetBehaviour(pkBehaviour);
        const CGUIRect kOld = T->GetAbsRect();
        m_pkGfx->ResetInvalidation();
        m_kLog.Take();
        ClickAt(10, 10);
        const Names ak = m_kLog.Take();
        EXPECT_NE(std::find(ak.begin(), ak.end(), "B.Click(10,10)"), ak.end()) << "the click did not reach B";
        bool bInvalidated = false;
        for (uB_TIterator<CGUIRect> kIter = m_pkGfx->GetInvalidatedRectList().GetBegin(); kIter.IsValid(); ++kIter)
            bInvalidated = bInvalidated || (*kIter).IsInside(kOld);
        return bInvalidated;
    }

    CProbe* B = nullptr;
    CProbe* T = nullptr;
};

// Only the parts switched on change, and each change invalidates the target's area.
TEST_F(GUIObjectVisualsBehaviourTest, OnlyTheSwitchedOnPartsApply)
{
    const struct
    {
        const char* pcName;
        bool bPosition, bSize, bAlpha;
        const char* pcAfter;
    } akCases[] = {
        {"alpha only", false, false, true, "10,20 30x40 128"},
        {"position only", true, false, false, "-5,7.5 30x40 255"},
        {"size only", false, true, false, "10,20 70x0 255"},
        {"all", true, true, true, "-5,7.5 70x0 128"},
        {"nothing", false, false, false, "10,20 30x40 255"},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        Reset();
        const bool bInvalidated =
            ClickB(new CGUIObjectVisualsBehaviour(ID(60), k.bPosition, -5.0f, 7.5f, k.bSize, 70.0f, 0.0f, k.bAlpha, 128));
        EXPECT_EQ(Visuals(*T), k.pcAfter);
        EXPECT_EQ(bInvalidated, k.bPosition || k.bSize || k.bAlpha);
    }
}

// No target or an unknown one changes nothing, logs nothing, and the click still reaches B.
TEST_F(GUIObjectVisualsBehaviourTest, MissingTargetsChangeNothing)
{
    CTraceCapture kTrace;
    for (int iID : {0, 99})
    {
        SCOPED_TRACE(iID);
        Reset();
        EXPECT_FALSE(ClickB(new CGUIObjectVisualsBehaviour(ID(iID), true, 1, 2, true, 3, 4, true, 5)));
        EXPECT_EQ(Visuals(*T), "10,20 30x40 255");
        EXPECT_EQ(Visuals(*B), "0,0 40x40 255");
    }
    EXPECT_TRUE(kTrace.Lines().empty());
}

// Copies (as a copied composite behaviour makes them) keep target and every part.
TEST_F(GUIObjectVisualsBehaviourTest, CopiesKeepTheSettings)
{
    CGUICompositeBehaviour kComposite;
    kComposite.AddBehaviour(new CGUIObjectVisualsBehaviour(ID(60), true, 1, 2, false, 3, 4, true, 5), false);
    kComposite.AddBehaviour(new CGUIObjectVisualsBehaviour(ID(70), false, 0, 0, true, 150, 50, false, 0), false);
    EXPECT_TRUE(ClickB(kComposite.Clone()));
    EXPECT_EQ(Visuals(*T), "1,2 30x40 5");
    EXPECT_EQ(Visuals(*T->GetParent()), "100,100 150x50 255");
}


// The record with its three groups round-trips in every format through the factory; a newer
// version is refused.
TEST_F(GUIObjectVisualsBehaviourTest, StreamRecord)
{
    CGUIObjectVisualsBehaviour kVisuals(ID(60), true, -5.5f, 7.5f, false, 1e-3f, 3e7f, true, 200);
    const std::string kXml = WriteXmlWithClassID(kVisuals);
    const std::string kGroups = "<Position>\n" + Field("Active", "true") + Field("TargetX", "-5.500000") +
                                Field("TargetY", "7.500000") + "</Position>\n<Size>\n" + Field("Active", "false");
    EXPECT_EQ(kXml.substr(0, kXml.find("<TargetWidth>")), "<GUIObjectVisualsBehaviour>\n" +
                                                               Field("BehaviourClassID", "-9") +
                                                               Field("ClassVersion", "1") +
                                                               Field("TargetObjectID", "60") + kGroups);
    EXPECT_NE(kXml.find("</Size>\n<Alpha>\n" + Field("Active", "true") + Field("TargetAlpha", "200") +
                        "</Alpha>\n</GUIObjectVisualsBehaviour>\n"),
              std::string::npos);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        CGUIObjectVisualsBehaviour* pkRead = RoundTripBehaviour<CGUIObjectVisualsBehaviour>(kFormat, kVisuals);
        ASSERT_NE(pkRead, nullptr);
        Reset();
        ClickB(pkRead);
        EXPECT_EQ(Visuals(*T), "-5.5,7.5 30x40 200");
        
    }

    CGUIObjectVisualsBehaviour kNewer;
    EXPECT_THROW(ReadXmlBody(Field("ClassVersion", "2") + Field("TargetObjectID", "60"), [&] { kNewer.ReadFromStream(); }), CGUIStreamingException);
}
}  // namespace
