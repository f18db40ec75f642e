// Tests of the tab-switch behaviour: clicks through the event handler on a tab switching a container's children, copies and the stream record.
#include "Behaviour/GUITabSwitchBehaviour.h"
#include "BehaviourRecordSupport.h"
#include "CmdBehaviourTestSupport.h"
#include "GUIMouseEvent.h"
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

class GUITabSwitchBehaviourTest : public CCmdBehaviourFixture
{
};

// "v" for each visible child of the composite, "-" for each hidden one.
std::string Shown(const CGUICompositeObject& rk)
{
    std::string k;
    for (uB_UInt i = 0; i < rk.GetNumberOfChildren(); ++i)
        k += rk.GetChild(i)->IsInvisible() ? "-" : "v";
    return k;
}

// A container (ID 10) with the pages 11, 12 (hidden) and 13, and a tab (ID 20) beside it that
// carries the behaviour. The click always travels on to the tab.
TEST_F(GUITabSwitchBehaviourTest, ClickShowsTheTargetPage)
{
    const struct
    {
        const char* pcName;
        int iContainer;
        int iTarget;
        bool bTabInside;  // the tab is the container's last child
        const char* pcShown;
    } akCases[] = {
        {"second page", 10, 12, false, "-v-"},  // the start is v-v
        {"first page", 10, 11, false, "v--"},
        {"third page", 10, 13, false, "--v"},
        {"target not a child", 10, 20, false, "---"},
        {"no target", 10, 0, false, "v-v"},
        {"no container", 0, 11, false, "v-v"},
        {"container missing", 99, 11, false, "v-v"},
        {"container not composite", 11, 12, false, "v-v"},
        // The tab itself is switched like any other child.
        {"tab is a child", 10, 13, true, "--v-"},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CProbeComposite* C = Group("C", &Root(), 0, 100, 300, 100, 10);
        Probe("A", C, 0, 0, 10, 10, 11);
        Probe("B", C, 10, 0, 10, 10, 12)->SetInvisible(true);
        Probe("D", C, 20, 0, 10, 10, 13);
        CGUICompositeObject* pkTabParent = k.bTabInside ? static_cast<CGUICompositeObject*>(C) : &Root();
        CProbe* T = Probe("T", pkTabParent, k.bTabInside ? 40 : 0, 0, 50, 20, 20);
        T->SetBehaviour(new CGUITabSwitchBehaviour(ID(k.iContainer), ID(k.iTarget)));
        Refresh();
        m_pkTimer->m_uiNow += 5000;
        const int iY = k.bTabInside ? 110 : 10;
        for (EventType_t e : {ET_LBUTTONDOWN, ET_LBUTTONUP})
        {
            CGUIMouseEvent kEvent(e, 45, iY, e == ET_LBUTTONDOWN, false, 0, 0.0f);
            Handler().HandleEvent(&kEvent);
        }
        EXPECT_EQ(Shown(*C), k.pcShown);
        const Names akLog = m_kLog.Take();
        EXPECT_NE(std::find(akLog.begin(), akLog.end(), "T.Click(45," + std::to_string(iY) + ")"), akLog.end());
        delete C;
        if (!k.bTabInside)
            delete T;
    }
}


// The record's fields; copies and the record read in every format carry both handles; version
// 1 reads alike, version 3 is refused.
TEST_F(GUITabSwitchBehaviourTest, CopiesAndStreamRecord)
{
    CGUITabSwitchBehaviour kSource(ID(10), ID(12));
    const std::string kXml = WriteXmlWithClassID(kSource);
    EXPECT_EQ(kXml, "<GUITabSwitchBehaviour>\n" + Field("BehaviourClassID", -8) + Field("ClassVersion", 2) +
                        Field("Container", 10) + Field("TargetObject", 12) + "</GUITabSwitchBehaviour>\n");
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(kSource.Clone());
    ASSERT_NE(dynamic_cast<CGUITabSwitchBehaviour*>(pkClone.get()), nullptr);
    EXPECT_EQ(WriteXmlWithClassID(*static_cast<CGUITabSwitchBehaviour*>(pkClone.get())), kXml);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteBehaviourToFile(&kSource); });
        std::unique_ptr<CGUIBehaviourDecorator> pkRead;
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { pkRead.reset(Factories().LoadBehaviourFromStream()); });
        CGUITabSwitchBehaviour* pk = dynamic_cast<CGUITabSwitchBehaviour*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetContainer(), ID(10));
        EXPECT_EQ(pk->GetTargetObject(), ID(12));
    }
    for (int iVersion : {1, 3})
    {
        SCOPED_TRACE(iVersion);
        CGUITabSwitchBehaviour kTarget;
        CTraceCapture kTrace;
        const std::string kRecord = Field("ClassVersion", iVersion) + Field("Container", 4) + Field("TargetObject", 5);
        if (iVersion == 1)
        {
            ReadXmlRecord(kTarget, kRecord);
            EXPECT_EQ(kTarget.GetContainer(), ID(4));
            EXPECT_EQ(kTarget.GetTargetObject(), ID(5));
        }
        else
        {
            EXPECT_THROW(ReadXmlRecord(kTarget, kRecord), CGUIStreamingException);
            EXPECT_TRUE(Logged(kTrace, "ERROR: GUITabSwitchBehaviour::ReadFromStream: Incompatible class version! "
                                       "Current version is 2, read version is 3.\n"));
            EXPECT_EQ(kTarget.GetContainer(), NO_HANDLE);
        }
    }
}
}  // namespace
