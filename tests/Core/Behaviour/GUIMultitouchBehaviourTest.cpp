// Tests of the multitouch behaviour: scale gestures and wheel events through the event handler, copies and the stream record.
#include "Behaviour/GUICompositeBehaviour.h"
#include "Behaviour/GUIMultitouchBehaviour.h"
#include "BehaviourRecordSupport.h"
#include "CmdBehaviourTestSupport.h"
#include "GUIGestureEvent.h"
#include "GUIMouseEvent.h"
#include "GUIStreamingException.h"
#include "Streaming/StreamRoundTrip.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Names;
typedef CGUIMultitouchBehaviour MT;

class GUIMultitouchBehaviourTest : public CCmdBehaviourFixture
{
};

// "x,y,w,h" of the object.
std::string Geometry(const CGUIObject& rk)
{
    return Num(rk.GetRelXPos()) + "," + Num(rk.GetRelYPos()) + "," + Num(rk.GetWidth()) + "," + Num(rk.GetHeight());
}

// A pinch (span 0.5) or a wheel turn (delta 3 or -3, with or without the scroll modifier) over
// P at (100, 100), 80 x 40: the geometry afterwards, and whether P itself still saw the event
// (it does when the behaviour does not take it).
TEST_F(GUIMultitouchBehaviourTest, GesturesAndWheelMoveAndResize)
{
    enum Input
    {
        PINCH,
        WHEEL_MOD,
        WHEEL
    };
    const struct
    {
        const char* pcName;
        std::function<CGUIBehaviourDecorator*()> kMake;
        Input eInput;
        std::string kGeometry;
        bool bObjectSeesIt;
    } akCases[] = {
        {"scale", [] { return new MT(MT::MT_SCALE, false, 10.0f); }, PINCH, "100,100,85,45", false},
        {"scale around the centre", [] { return new MT(MT::MT_SCALE, true, 10.0f); }, PINCH, "97.5,97.5,85,45", false},
        {"negative factor shrinks", [] { return new MT(MT::MT_SCALE, true, -4.0f); }, PINCH, "101,101,78,38", false},
        // As the factory makes it: handled, nothing changes.
        {"factor 0", [] { return new MT(); }, PINCH, "100,100,80,40", false},
        {"scale ignores the wheel", [] { return new MT(MT::MT_SCALE, true, 10.0f); }, WHEEL_MOD, "100,100,80,40", true},
        {"scroll with modifier", [] { return new MT(MT::MT_SCROLL, true, 10.0f); }, WHEEL_MOD, "103,100,80,40", false},
        {"scroll without", [] { return new MT(MT::MT_SCROLL, true, 10.0f); }, WHEEL, "100,97,80,40", false},
        {"scroll ignores pinches", [] { return new MT(MT::MT_SCROLL, false, 10.0f); }, PINCH, "100,100,80,40", true},
        // A member of a composite behaviour acts on the composite's object.
        {"inside a composite",
         [] {
             CGUICompositeBehaviour* pk = new CGUICompositeBehaviour();
             pk->AddBehaviour(new MT(MT::MT_SCALE, true, 10.0f), false);
             return pk;
         },
         PINCH, "97.5,97.5,85,45", false},
    };
    Handler().SetScrollModifiers(CGUIEvent::GKM_CONTROL);
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CProbe* P = Probe("P", &Root(), 100, 100, 80, 40, 5);
        P->SetBehaviour(k.kMake());
        Refresh();
        m_kLog.Take();
        if (k.eInput == PINCH)
        {
            CGUIGestureEvent kEvent(ET_SCALE, 120, 120, 0.5f, 0.0f, 0.0f, 0);
            Handler().HandleEvent(&kEvent);
        }
        else
        {
            CGUIMouseEvent kEvent(ET_MOUSEWHEEL, 120, 120, false, false,
                                  k.eInput == WHEEL_MOD ? CGUIEvent::GKM_CONTROL : CGUIEvent::GKM_SHIFT,
                                  k.eInput == WHEEL_MOD ? 3.0f : -3.0f);
            Handler().HandleEvent(&kEvent);
        }
        EXPECT_EQ(Geometry(*P), k.kGeometry);
        bool bSeen = false;
        for (const std::string& kLine : m_kLog.Take())
            bSeen = bSeen || kLine.compare(0, 8, "P.Scale(") == 0 || kLine.compare(0, 9, "P.Scroll(") == 0;
        EXPECT_EQ(bSeen, k.bObjectSeesIt);
        delete P;
    }
}

// Without an object the event of its own type is still taken, the other one is not.
TEST_F(GUIMultitouchBehaviourTest, DetachedTakesItsOwnType)
{
    for (MT::MultitouchType_t eType : {MT::MT_SCALE, MT::MT_SCROLL})
    {
        MT kDetached(eType, true, 3.0f);
        EXPECT_EQ(kDetached.DoScale(1.0f), eType == MT::MT_SCALE);
        EXPECT_EQ(kDetached.DoScroll(0, 0, 1.0f, true), eType == MT::MT_SCROLL);
    }
}


// The record's fields; copies and the streamed record in every format carry all settings; a
// newer version and an unknown gesture type are refused with the behaviour unchanged.
TEST_F(GUIMultitouchBehaviourTest, CopiesAndStreamRecord)
{
    MT kSource(MT::MT_SCROLL, true, 2.5f);
    const std::string kXml = WriteXmlWithClassID(kSource);
    EXPECT_EQ(kXml, "<GUIMultitouchBehaviour>\n" + Field("BehaviourClassID", "-12") + Field("ClassVersion", "1") +
                        Field("GestureType", "1") + Field("KeepCenter", "true") + Field("Factor", "2.500000") +
                        "</GUIMultitouchBehaviour>\n");
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(kSource.Clone());
    ASSERT_NE(dynamic_cast<MT*>(pkClone.get()), nullptr);
    EXPECT_EQ(WriteXmlWithClassID(*static_cast<MT*>(pkClone.get())), kXml);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteBehaviourToFile(&kSource); });
        std::unique_ptr<CGUIBehaviourDecorator> pkRead;
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { pkRead.reset(Factories().LoadBehaviourFromStream()); });
        MT* pk = dynamic_cast<MT*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetType(), MT::MT_SCROLL);
        EXPECT_TRUE(pk->GetKeepCenter());
        EXPECT_FLOAT_EQ(pk->GetFactor(), 2.5f);
    }

    const struct
    {
        const char* pcName;
        std::string kXml;
        const char* pcError;
    } akBad[] = {
        {"version 2", Field("ClassVersion", "2") + Field("GestureType", "0"),
         "ERROR: GUIMultitouchBehaviour::ReadFromStream: Incompatible class version! Current version is 1, read version "
         "is 2.\n"},
        {"gesture type 2", Field("ClassVersion", "1") + Field("GestureType", "2") + Field("KeepCenter", "false"),
         "ERROR: GUIMultitouchBehaviour::ReadFromStream: Invalid gesture type 2.\n"},
    };
    for (const auto& k : akBad)
    {
        SCOPED_TRACE(k.pcName);
        MT kTarget(MT::MT_SCROLL, true, 2.5f);
        CTraceCapture kTrace;
        EXPECT_THROW(ReadXmlRecord(kTarget, k.kXml), CGUIStreamingException);
        EXPECT_TRUE(Logged(kTrace, k.pcError));
        EXPECT_EQ(WriteXmlWithClassID(kTarget), kXml);
    }
}
}  // namespace
