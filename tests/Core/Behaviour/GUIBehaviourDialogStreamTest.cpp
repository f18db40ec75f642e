// Test of a dialog carrying a composite behaviour with hot keys and an auto-repeat behaviour: written, loaded through the factory manager and written again.
#include "Behaviour/GUIAutoRepeatBehaviour.h"
#include "Behaviour/GUICompositeBehaviour.h"
#include "Behaviour/GUIHotkeysBehaviour.h"
#include "Behaviour/GUIMultitouchBehaviour.h"
#include "Behaviour/GUITabSwitchBehaviour.h"
#include "CmdBehaviourTestSupport.h"
#include "GUIResourceManager.h"
#include "Streaming/StreamRoundTrip.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class GUIBehaviourDialogStreamTest : public CCmdBehaviourFixture
{
protected:
    // A dialog (ID 30) with a button (ID 31) and a composite behaviour of hot keys and auto-repeat.
    static std::unique_ptr<CGUICompositeObject> Dialog()
    {
        std::unique_ptr<CGUICompositeObject> pkDialog(new CGUICompositeObject(nullptr, 0, 0, 200, 100, ID(30)));
        new CGUIObject(pkDialog.get(), 10, 10, 50, 20, ID(31));
        CGUIHotkeysBehaviour* pkKeys = new CGUIHotkeysBehaviour(true);
        pkKeys->AddHotKeyMap(GK_A, CGUIEvent::GKM_NONE, true, ID(31), false, CGUICommandPtr(), true);
        pkKeys->AddHotKeyMap(GK_B, CGUIEvent::GKM_SHIFT, false, ID(32), true, CGUICommandPtr(), false);
        CGUIAutoRepeatBehaviour* pkRepeat = new CGUIAutoRepeatBehaviour(true, 700, 50);
        pkRepeat->AddAdditionalPhase(400, 25);
        pkRepeat->AddAdditionalPhase(300, 10);
        CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
        pkComposite->AddBehaviour(pkKeys, false);
        pkComposite->AddBehaviour(pkRepeat, false);
        pkDialog->SetBehaviour(pkComposite);
        return pkDialog;
    }

    // The loaded dialog carries the same members in the same order, and its hot key clicks the button.
    static void ExpectLoaded(CGUIObject* pkLoaded)
    {
        ASSERT_NE(pkLoaded, nullptr);
        ASSERT_NE(pkLoaded->GetBehaviour(), nullptr);
        ASSERT_TRUE(pkLoaded->GetBehaviour()->IsCompositeBehaviour());
        const CGUICompositeBehaviour::BehaviourList& rkMembers =
            static_cast<CGUICompositeBehaviour*>(pkLoaded->GetBehaviour())->GetBehaviourList();
        ASSERT_EQ(rkMembers.GetQuantity(), 2u);
        uB_TIterator<CGUIBehaviourDecorator*> kIter = rkMembers.GetBegin();
        CGUIHotkeysBehaviour* pkKeys = dynamic_cast<CGUIHotkeysBehaviour*>(*kIter);
        ASSERT_NE(pkKeys, nullptr);
        ++kIter;
        const CGUIAutoRepeatBehaviour* pkRepeat = dynamic_cast<const CGUIAutoRepeatBehaviour*>(*kIter);
        ASSERT_NE(pkRepeat, nullptr);
        EXPECT_TRUE(pkRepeat->GetUseLongClick());
        EXPECT_EQ(pkRepeat->GetInitialDelay(), 700u);
        EXPECT_EQ(pkRepeat->GetNumberOfAdditionalPhases(), 2u);
        GUIKeyIdentifier_t eKey = GK_NONE;
        uB_UInt uiModifiers = 99;
        EXPECT_TRUE(pkKeys->GetHotKey(eKey, uiModifiers, ID(32)));
        EXPECT_EQ(eKey, GK_B);
        EXPECT_EQ(uiModifiers, static_cast<uB_UInt>(CGUIEvent::GKM_SHIFT));
        // The mapping of A reaches the button, and with "always handled" the key counts as taken.
        EXPECT_TRUE(pkLoaded->GetBehaviour()->DoKeyDown(GK_A, CGUIEvent::GKM_NONE));
        EXPECT_FALSE(pkLoaded->GetBehaviour()->DoKeyDown(GK_B, CGUIEvent::GKM_NONE)) << "a disabled mapping";
    }
};

// In every format through the factory manager's dialog load, and as a dialog file through the
// resource manager's writer: the loaded dialog writes the same bytes again.
TEST_F(GUIBehaviourDialogStreamTest, CompositeWithHotKeysAndAutoRepeatWritesBackUnchanged)
{
    std::unique_ptr<CGUICompositeObject> pkDialog = Dialog();
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter&) { pkDialog->WriteToStream(true); });
        std::unique_ptr<CGUIObject> pkLoaded = RoundTripControl(kFormat, *pkDialog);
        ExpectLoaded(pkLoaded.get());
        ASSERT_NE(pkLoaded, nullptr);
        EXPECT_EQ(StreamOut(kFormat, [&](CGUIStreamWriter&) { pkLoaded->WriteToStream(true); }), kBytes);
    }

    // The dialog file goes through the active writer and reader.
    const StreamFormat kXml = AllStreamFormats().front();
    std::unique_ptr<CGUIStreamWriter> pkWriter = MakeStreamWriter(kXml);
    std::unique_ptr<CGUIStreamReader> pkReader = MakeStreamReader(kXml);
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    CMemorySink kFirst;
    rkResources.WriteDialogToFile(kFirst.File(), pkDialog.get());
    std::unique_ptr<CGUIObject> pkLoaded(Factories().LoadDialogFromFile(kFirst.File()));
    ExpectLoaded(pkLoaded.get());
    CMemorySink kSecond;
    rkResources.WriteDialogToFile(kSecond.File(), pkLoaded.get());
    // The writer leaves the file at its start; loading reads it to its end, which is where the
    // sinks' bytes end.
    std::unique_ptr<CGUIObject> pkLoadedAgain(Factories().LoadDialogFromFile(kSecond.File()));
    ExpectLoaded(pkLoadedAgain.get());
    EXPECT_EQ(kSecond.Bytes(), kFirst.Bytes());
    EXPECT_NE(kFirst.Bytes().find("<GUIAutoRepeatBehaviour>"), std::string::npos);
}

// A copied composite keeps every member's settings: the copy writes the same record.
TEST_F(GUIBehaviourDialogStreamTest, CopiedCompositeKeepsTheMembersSettings)
{
    std::unique_ptr<CGUICompositeObject> pkDialog = Dialog();
    CGUICompositeBehaviour& rkSource = static_cast<CGUICompositeBehaviour&>(*pkDialog->GetBehaviour());
    rkSource.AddBehaviour(new CGUIMultitouchBehaviour(CGUIMultitouchBehaviour::MT_SCROLL, true, 3.5f), false);
    rkSource.AddBehaviour(new CGUITabSwitchBehaviour(ID(30), ID(31)), false);
    std::unique_ptr<CGUIBehaviourDecorator> pkCopy(rkSource.Clone());
    ASSERT_NE(pkCopy, nullptr);
    const std::string kXml = WriteXmlWithClassID(rkSource);
    EXPECT_EQ(WriteXmlWithClassID(*pkCopy), kXml);
    for (const char* pcTag : {"<RepeatPhases>2</RepeatPhases>", "<Factor>3.500000</Factor>", "<TargetObject>31</TargetObject>"})
        EXPECT_NE(kXml.find(pcTag), std::string::npos) << pcTag;
}
}  // namespace
