// The standard commands run by the command handler against a real object tree, animation handler, resource registry, data pool and files in a temporary directory.
#include "Command/GUICallAPICmd.h"
#include "Command/GUIDelayCmd.h"
#include "Command/GUILoadAnimationsCmd.h"
#include "Command/GUILoadDialogCmd.h"
#include "Command/GUIPlaybackSoundCmd.h"
#include "Command/GUIQuitCmd.h"
#include "Command/GUISetDataPoolCmd.h"
#include "Command/GUISetObjectStateCmd.h"
#include "Command/GUISetObjectVisualsCmd.h"
#include "Command/GUIStartAnimationChainCmd.h"
#include "Command/GUIStopAnimationChainCmd.h"
#include "Command/GUISwitchResourceSetsCmd.h"
#include "GUIAnimationAttribute.h"
#include "GUIAnimationMove.h"
#include "GUIAnimationSize.h"
#include "GUIStreamingException.h"
#include "StandardCommandTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Short alias that keeps the long argument lists of the visuals commands readable; only its easing
// constants are used.
typedef CGUIEasing E;

// Adds two helpers to the shared standard-command fixture: one picks captured trace lines by
// substring, the other turns an object's four state flags into a four-letter code.
class CStandardCommandsTest : public CStandardCommandFixture
{
protected:
    // Lines of the trace that mention the command class.
    static std::vector<std::string> LinesOf(const CTraceCapture& rkTrace, const std::string& kText)
    {
        // Matching lines keep their trace order; if nothing matches, the result is empty, which
        // the error checks below rely on.
        std::vector<std::string> ak;
        for (const std::string& k : rkTrace.Lines())
            if (k.find(kText) != std::string::npos)
                ak.push_back(k);
        return ak;
    }
    // Upper case means the flag is set, in the fixed order focussable, invisible, greyed out,
    // disabled; a greyed, visible, enabled, non-focussable object gives "fiGd". IsFocussable is
    // read as reported, without the unblocking trick used further down.
    static std::string States(const CGUIObject* pk)
    {
        std::string k;
        k += pk->IsFocussable() ? "F" : "f";
        k += pk->IsInvisible() ? "I" : "i";
        k += pk->IsGrayedOut() ? "G" : "g";
        k += pk->IsDisabled() ? "D" : "d";
        return k;
    }
};
}  // namespace

// ---- quit and call API ----

TEST_F(CStandardCommandsTest, QuitEndsTheMainLoopAndCallAPIAsksTheApplication)
{
    // Execute is given a shared pointer, so the handler and the local pointer share the command.
    CGUICommandPtr pkQuit(new CGUIQuitCmd());
    Commands().Execute(pkQuit);
    // Set after Execute and before Process, so the check below can only pass if the quit command
    // runs inside Process and clears the flag there.
    CGUI::ms_bRunning = true;
    Commands().Process();
    EXPECT_FALSE(CGUI::IsRunning());

    // Each call reaches the application root as name(parameters); the default-constructed command
    // still calls it, with both parts empty, which gives "()".
    Run(new CGUICallAPICmd(U("Beep"), U("twice")));
    Run(new CGUICallAPICmd());
    EXPECT_THAT(m_pkApiRoot->m_akCalls, ElementsAre("Beep(twice)", "()"));
}

// ---- load dialog ----

TEST_F(CStandardCommandsTest, ALoadedDialogHangsUnderTheParentItsIDNamesOrFallsBack)
{
    Object(0, 0, 10, 10);  // ID 10, a plain object in the composite of ID 2
    // One parent choice: the parent ID handed to the command, the ID of the parent the dialog must
    // end up under, and the exact error line expected in the trace.
    struct Case
    {
        const char* pcName;
        int iParent;
        int iExpectedParent;
        const char* pcError;  // "" for none
    };
    // ID 1 is the root and ID 2 the composite holding the plain object 10. A plain object or an
    // unknown ID is not an error that stops the load; the dialog is still placed, under a fallback
    // parent.
    const Case akCases[] = {
        {"no parent ID means the root", 0, 1, ""},
        {"a composite", 2, 2, ""},
        {"a plain object gives its parent", 10, 2,
         "ERROR: CGUILoadDialogCmd::Do: Designated parent object with ID 10 is no composite object. Using its parent "
         "instead.\n"},
        {"an unknown ID gives the root", -5, 1,
         "ERROR: CGUILoadDialogCmd::Do: Designated parent object with ID -5 not found. Using root object.\n"},
    };
    // Earlier dialogs stay in the tree, so each case loads a fresh dialog ID (110, 120, 130, 140).
    // Otherwise Find could return a dialog from an earlier case.
    int iDialog = 100;
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        iDialog += 10;
        DialogFile("dialog.xml", SampleDialog(iDialog));
        // Opened per case, so only the errors of this load are seen.
        CTraceCapture kTrace;
        // The raw pointer is kept to query GetLoadedDialog; ownership passes to the shared pointer
        // on the next line.
        CGUILoadDialogCmd* pkCmd = new CGUILoadDialogCmd(U("dialog"), ID(k.iParent), NO_HANDLE);
        CGUICommandPtr pkShared(pkCmd);
        Run(pkShared);
        CGUIObject* pkDialog = Find(iDialog);
        ASSERT_NE(pkDialog, nullptr);
        EXPECT_EQ(pkCmd->GetLoadedDialog(), pkDialog);
        ASSERT_NE(pkDialog->GetParent(), nullptr);
        EXPECT_EQ(pkDialog->GetParent()->GetID(), ID(k.iExpectedParent));
        EXPECT_NE(Find(iDialog + 1), nullptr) << "with its child";
        const std::vector<std::string> akErrors = LinesOf(kTrace, "CGUILoadDialogCmd");
        // An empty expectation means no trace line may name the command. Otherwise the exact line
        // must be logged, and the first matching line is printed on failure.
        if (*k.pcError == '\0')
            EXPECT_THAT(akErrors, IsEmpty());
        else
            EXPECT_TRUE(Logged(kTrace, k.pcError)) << (akErrors.empty() ? "" : akErrors.front());
    }
}

// The command's second ID names an object to delete after the load. Deletion happens after a load,
// after an empty file name and after a load that yields no dialog, but not when opening the file
// fails.
TEST_F(CStandardCommandsTest, TheDeleteStepRunsAfterEveryLoadThatDidNotThrow)
{
    DialogFile("dialog.xml", SampleDialog(50));
    // A dialog file of another file version reads as no dialog.
    WriteFile("newer.xml", [](CGUIStreamWriter& rk) {
        rk.WriteCommentTag("Dialog");
        rk.WriteStreamingFileHeader(2);
        rk.WriteCommentTag("/Dialog");
    });
    // bLoaded says whether GetLoadedDialog must be set after Do, and bDeleted whether object 10
    // must be gone.
    struct Case
    {
        const char* pcName;
        const char* pcFile;
        int iDelete;
        bool bLoaded;
        bool bDeleted;
    };
    const Case akCases[] = {
        {"load, then delete", "dialog", 10, true, true},
        {"no file name only deletes", "", 10, false, true},
        {"a null load still deletes", "newer", 10, false, true},
        {"a file that cannot be opened ends the command", "missing", 10, false, false},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // A new object with ID 10 is made in each case, because earlier cases may have deleted the
        // previous one.
        CProbe* pkVictim = Object(0, 0, 10, 10);
        CTraceCapture kTrace;
        CGUILoadDialogCmd* pkCmd = new CGUILoadDialogCmd(U(k.pcFile), NO_HANDLE, ID(k.iDelete));
        CGUICommandPtr pkShared(pkCmd);
        // Do is called directly instead of through the handler, so the check shows that a missing
        // file does not throw out of Do.
        EXPECT_NO_THROW(pkCmd->Do());
        EXPECT_EQ(pkCmd->GetLoadedDialog() != nullptr, k.bLoaded);
        EXPECT_EQ(Find(10) == nullptr, k.bDeleted);
        EXPECT_THAT(LinesOf(kTrace, "CGUILoadDialogCmd"), IsEmpty()) << "nothing of its own is logged";
        // Where the command left the victim alone, it is removed here so that the next case can
        // make ID 10 again.
        if (!k.bDeleted)
            delete pkVictim;
        // Only the first case loads dialog 50; in the others Find returns null and the delete does
        // nothing.
        delete Find(50);
    }
    CTraceCapture kTrace;
    // An empty file name with a delete ID that does not exist: the command has nothing to load,
    // and the failed lookup is logged.
    Run(new CGUILoadDialogCmd(U(""), NO_HANDLE, ID(88)));
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUILoadDialogCmd::Do: Object for deletion not found. ID 88.\n"));
}

// The command remembers the dialog it loaded. A later parent change moves that dialog, and once
// the dialog is destroyed the command's pointer is cleared, so a later Do does nothing.
TEST_F(CStandardCommandsTest, TheLastDialogIsReparentedOnlyWhileItExists)
{
    DialogFile("dialog.xml", SampleDialog(50));
    CGUILoadDialogCmd* pkCmd = new CGUILoadDialogCmd(U("dialog"), NO_HANDLE, NO_HANDLE);
    CGUICommandPtr pkShared(pkCmd);
    pkCmd->Do();
    ASSERT_NE(Find(50), nullptr);
    EXPECT_EQ(Find(50)->GetParent(), &Root());

    // A later record without file name but with a parent moves the dialog that is still there.
    const auto Reread = [&](int iParent) {
        CGUILoadDialogCmd kRecord(U(""), ID(iParent), NO_HANDLE);
        ReadFromMemory(WriteToMemory([&](CGUIStreamWriter&) { kRecord.WriteToStream(false); }),
                       [&](CGUIStreamReader&) { pkCmd->ReadFromStream(); });
    };
    // ID 2 is the fixture's composite m_pkParent.
    Reread(2);
    pkCmd->Do();
    EXPECT_EQ(Find(50)->GetParent(), m_pkParent);

    delete Find(50);
    EXPECT_EQ(pkCmd->GetLoadedDialog(), nullptr) << "the command noticed the destruction";
    // With its dialog gone and no file name, Do neither loads nor moves anything, so m_pkParent
    // stays empty.
    pkCmd->Do();
    EXPECT_EQ(Find(50), nullptr);
    EXPECT_EQ(m_pkParent->GetNumberOfChildren(), 0u);
}

// Asks to hang the dialog under its own child and to delete the root. The first would make a loop
// in the tree; both requests are refused.
TEST_F(CStandardCommandsTest, NeitherALoopInTheTreeNorTheRootsDeletionComesFromADialogCommand)
{
    DialogFile("dialog.xml", SampleDialog(50));
    CGUILoadDialogCmd* pkCmd = new CGUILoadDialogCmd(U("dialog"), NO_HANDLE, NO_HANDLE);
    CGUICommandPtr pkShared(pkCmd);
    pkCmd->Do();
    // The dialog's own child as its parent.
    CGUILoadDialogCmd kRecord(U(""), ID(51), ID(1));
    ReadFromMemory(WriteToMemory([&](CGUIStreamWriter&) { kRecord.WriteToStream(false); }),
                   [&](CGUIStreamReader&) { pkCmd->ReadFromStream(); });
    CTraceCapture kTrace;
    pkCmd->Do();
    EXPECT_EQ(Find(50)->GetParent(), &Root()) << "the dialog stays where it is";
    EXPECT_EQ(Find(51)->GetParent(), Find(50));
    EXPECT_TRUE(CGUI::IsCreated());
    // A request to delete the root is reported the same way as an unknown ID.
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUILoadDialogCmd::Do: Object for deletion not found. ID 1.\n"));
}

// ---- playback sound ----

TEST_F(CStandardCommandsTest, APlaybackSoundCommandHoldsOneRequestFromConstructionToDestruction)
{
    // Dynamic sounds: the application's table holds no sound of its own.
    Resources().KeepDynamicSounds(true);
    // The sound is registered with no request yet; the command's constructor makes the single
    // request counted below.
    const SoundResource_t eClick = Resources().RegisterDynamicSound(U("click.wav"), false);
    ASSERT_NE(eClick, DUMMY_SOUND);
    CGUIPlaybackSoundCmd* pkCmd = new CGUIPlaybackSoundCmd(eClick);
    CGUICommandPtr pkShared(pkCmd);
    EXPECT_EQ(Resources().GetSoundRequestCount(eClick), 1);
    EXPECT_TRUE(m_pkSnd->IsLoaded(eClick));
    // Cleared so that only the play calls made by the two runs are compared.
    m_pkSnd->m_akCalls.clear();
    Run(pkShared);
    Run(pkShared);
    // Each run plays the same sound with the same arguments; the count of one request shows that
    // playing adds none.
    const std::string kPlay = "play " + std::to_string(eClick) + " 2";
    EXPECT_THAT(m_pkSnd->m_akCalls, ElementsAre(kPlay, kPlay)) << "played without waiting, each time";
    EXPECT_EQ(Resources().GetSoundRequestCount(eClick), 1) << "playing requests nothing more";
    // Dropping the last shared pointer destroys the command, which releases its request; with no
    // request left the sound is unloaded.
    pkShared = CGUICommandPtr();
    EXPECT_EQ(Resources().GetSoundRequestCount(eClick), 0);
    EXPECT_FALSE(m_pkSnd->IsLoaded(eClick));

    // Built from a file name: a dynamic sound of its own, freed with the command.
    CTraceCapture kTrace;
    // Built from a file name, the command registers a non-permanent dynamic sound for that path as
    // written and holds one request on it.
    CGUIPlaybackSoundCmd* pkDynamic = new CGUIPlaybackSoundCmd(U("beep.wav"));
    const SoundResource_t eBeep = pkDynamic->GetSoundID();
    EXPECT_TRUE(Resources().IsDynamicSound(eBeep));
    EXPECT_FALSE(Resources().IsSoundPermanent(eBeep));
    EXPECT_EQ(Utf8(Resources().GetSoundPath(eBeep)), "beep.wav");
    EXPECT_EQ(Resources().GetSoundRequestCount(eBeep), 1);
    delete pkDynamic;
    EXPECT_EQ(Resources().GetSoundRequestCount(eBeep), 0);
    EXPECT_FALSE(m_pkSnd->IsLoaded(eBeep));

    // The default command holds nothing and frees nothing.
    delete new CGUIPlaybackSoundCmd();
    EXPECT_THAT(kTrace.Lines(), IsEmpty());
}

// Reading a record swaps the command's request from its old sound to the sound in the record. If
// the read throws, the old request is already gone and no new one is taken.
TEST_F(CStandardCommandsTest, ReadingAPlaybackSoundRecordMovesTheRequestOrDropsItWhenTheReadFails)
{
    Resources().KeepDynamicSounds(true);
    const SoundResource_t eOld = Resources().RegisterDynamicSound(U("old.wav"), false);
    const SoundResource_t eNew = Resources().RegisterDynamicSound(U("new.wav"), false);
    ASSERT_NE(eOld, eNew);
    // This record command keeps its own request on eNew for the whole run, which is why the counts
    // below end at 2 and then 1.
    CGUIPlaybackSoundCmd kRecord(eNew);
    const std::string kGood = WriteToMemory([&](CGUIStreamWriter&) { kRecord.WriteToStream(false); });

    CGUIPlaybackSoundCmd* pkCmd = new CGUIPlaybackSoundCmd(eOld);
    ReadFromMemory(kGood, [&](CGUIStreamReader&) { pkCmd->ReadFromStream(); });
    EXPECT_EQ(pkCmd->GetSoundID(), eNew);
    EXPECT_EQ(Resources().GetSoundRequestCount(eOld), 0);
    EXPECT_EQ(Resources().GetSoundRequestCount(eNew), 2) << "the record's own command and the one that read it";

    // The base part ends too early: the command is left with nothing.
    const std::string kCut = kGood.substr(0, kGood.find("<AdditionalCmdCount>"));
    EXPECT_THROW(ReadFromMemory(kCut, [&](CGUIStreamReader&) { pkCmd->ReadFromStream(); }), CGUIStreamingException);
    // After the failed read the command holds DUMMY_SOUND, and its request on eNew has been
    // released, leaving only the record's.
    EXPECT_EQ(pkCmd->GetSoundID(), DUMMY_SOUND);
    EXPECT_EQ(Resources().GetSoundRequestCount(eNew), 1);
    CTraceCapture kTrace;
    // Deleted by hand because this command was never placed in a shared pointer.
    delete pkCmd;
    EXPECT_EQ(Resources().GetSoundRequestCount(eNew), 1) << "the destructor frees nothing it did not request";
    EXPECT_EQ(Resources().GetSoundRequestCount(eOld), 0);
    EXPECT_THAT(kTrace.Lines(), IsEmpty());
}

// ---- object state ----

TEST_F(CStandardCommandsTest, SetModeWritesAllFourStatesAndToggleModeInvertsTheFlaggedOnes)
{
    // One state change: toggle or set mode, the four flags handed to the command, and the states
    // before and after as four-letter codes.
    struct Case
    {
        const char* pcName;
        bool bToggle, bFocus, bInvisible, bGrayed, bDisabled;
        const char* pcBefore;  // F/f focussable, I/i invisible, G/g greyed out, D/d disabled
        const char* pcAfter;
    };
    // In set mode the four flags replace the states whatever they were ("fIGD" with only focus set
    // becomes "Figd"). In toggle mode only the flagged states flip ("fiGd" toggling greyed and
    // disabled becomes "figD"), and toggling nothing leaves all four as they were.
    const Case akCases[] = {
        {"set all false", false, false, false, false, false, "FIGD", "figd"},
        {"set focus only", false, true, false, false, false, "fIGD", "Figd"},
        {"set invisible and disabled", false, false, true, false, true, "Figd", "fIgD"},
        {"toggle shows a hidden object", true, false, true, false, false, "fIgd", "figd"},
        {"toggle hides a shown one", true, false, true, false, false, "Figd", "FIgd"},
        {"toggle greyed and disabled", true, false, false, true, true, "fiGd", "figD"},
        {"toggle focus", true, true, false, false, false, "Figd", "figd"},
        {"toggle nothing", true, false, false, false, false, "FIGD", "FIGD"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // A fresh object with ID 10 for each case; it is deleted at the end of the case so that
        // the ID is free again.
        CProbe* pkObject = Object(0, 0, 10, 10);
        const std::string kBefore = k.pcBefore;
        pkObject->SetFocussable(kBefore[0] == 'F');
        pkObject->SetInvisible(kBefore[1] == 'I');
        pkObject->SetGrayedOut(kBefore[2] == 'G');
        pkObject->SetDisabled(kBefore[3] == 'D');
        // IsFocussable is only true for a clickable object: compare the field through a clickable moment.
        const auto Seen = [&]() {
            std::string kSeen;
            const bool bI = pkObject->IsInvisible(), bG = pkObject->IsGrayedOut(), bD = pkObject->IsDisabled();
            pkObject->SetInvisible(false);
            pkObject->SetGrayedOut(false);
            pkObject->SetDisabled(false);
            kSeen += pkObject->IsFocussable() ? "F" : "f";
            pkObject->SetInvisible(bI);
            pkObject->SetGrayedOut(bG);
            pkObject->SetDisabled(bD);
            return kSeen + (bI ? "I" : "i") + (bG ? "G" : "g") + (bD ? "D" : "d");
        };
        ASSERT_EQ(Seen(), k.pcBefore);
        // Called only to discard a redraw left over from the setup.
        Invalidated();
        Run(new CGUISetObjectStateCmd(ID(10), k.bToggle, k.bFocus, k.bInvisible, k.bGrayed, k.bDisabled));
        EXPECT_EQ(Seen(), k.pcAfter);
        delete pkObject;
    }
}

TEST_F(CStandardCommandsTest, AContainersChildrenFollowItAndTheObjectIsRedrawn)
{
    CProbe* pkChild = Probe("child", m_pkParent, 0, 0, 10, 10, 11);
    Invalidated();
    // Set mode with only greyed out set: the composite and its child both become "fiGd", so the
    // command applies states to the children of a container too.
    Run(new CGUISetObjectStateCmd(ID(2), false, false, false, true, false));
    EXPECT_EQ(States(m_pkParent), "fiGd");
    EXPECT_EQ(States(pkChild), "fiGd");
    EXPECT_TRUE(Invalidated());
    // Toggling invisible hides both, since both were visible.
    Run(new CGUISetObjectStateCmd(ID(2), true, false, true, false, false));
    EXPECT_TRUE(m_pkParent->IsInvisible());
    EXPECT_TRUE(pkChild->IsInvisible());

    // No target, or one that is not there: nothing happens and nothing is logged.
    CTraceCapture kTrace;
    Run(new CGUISetObjectStateCmd(NO_HANDLE, false, true, true, true, true));
    Run(new CGUISetObjectStateCmd(ID(404), false, true, true, true, true));
    EXPECT_THAT(kTrace.Lines(), IsEmpty());
    // The child keeps the invisible state from the toggle and the greyed state from the set, so
    // neither empty command touched it.
    EXPECT_EQ(States(pkChild), "fIGd");
}

// ---- object visuals ----

TEST_F(CStandardCommandsTest, ImmediateVisualsAreSetAndRedrawnInactiveGroupsChangeNothing)
{
    CProbe* pkObject = Object(1, 2, 30, 40);
    Invalidated();
    // The arguments are the target, then three groups: move (active flag, x, y, animated flag,
    // duration, easing), size (active flag, width, height, animated flag, duration, easing) and
    // alpha (active flag, value, animated flag, duration, easing). Here every group is inactive.
    Run(new CGUISetObjectVisualsCmd(ID(10), false, 50, 60, false, 0, E::EASE_NONE, false, 70, 80, false, 0,
                                    E::EASE_NONE, false, 90, false, 0, E::EASE_NONE));
    EXPECT_EQ(pkObject->GetRelXPos(), 1.0f);
    EXPECT_EQ(pkObject->GetWidth(), 30.0f);
    EXPECT_EQ(pkObject->GetAlpha(), 255);
    EXPECT_FALSE(Invalidated());

    // Only the alpha group is active, so only alpha changes; the object is then redrawn.
    Run(new CGUISetObjectVisualsCmd(ID(10), false, 50, 60, false, 0, E::EASE_NONE, false, 70, 80, false, 0,
                                    E::EASE_NONE, true, 90, false, 0, E::EASE_NONE));
    EXPECT_EQ(pkObject->GetAlpha(), 90);
    EXPECT_EQ(pkObject->GetRelXPos(), 1.0f);
    EXPECT_TRUE(Invalidated());

    // Move and size are set at once without animation, so no animation is left on the object.
    Run(new CGUISetObjectVisualsCmd(ID(10), true, 50, 60, false, 0, E::EASE_NONE, true, 70, 80, false, 0,
                                    E::EASE_NONE, false, 0, false, 0, E::EASE_NONE));
    EXPECT_EQ(pkObject->GetRelXPos(), 50.0f);
    EXPECT_EQ(pkObject->GetRelYPos(), 60.0f);
    EXPECT_EQ(pkObject->GetWidth(), 70.0f);
    EXPECT_EQ(pkObject->GetHeight(), 80.0f);
    EXPECT_TRUE(Invalidated());
    EXPECT_THAT(Anims().GetAnimationsOfObject(pkObject).GetQuantity(), 0u);

    CTraceCapture kTrace;
    Run(new CGUISetObjectVisualsCmd(ID(404), true, 5, 6, false, 0, E::EASE_NONE, false, 0, 0, false, 0, E::EASE_NONE,
                                    false, 0, false, 0, E::EASE_NONE));
    EXPECT_THAT(kTrace.Lines(), IsEmpty());
}

TEST_F(CStandardCommandsTest, AnimatedVisualsStartFromTheCurrentValuesAndLeaveWhenFinished)
{
    CProbe* pkObject = Object(10, 20, 30, 40);
    pkObject->SetAlpha(100);
    // Move to 110,220 over 200 ms, size to 130,140 over 400 ms and alpha to 200 over 100 ms, all
    // linear.
    Run(new CGUISetObjectVisualsCmd(ID(10), true, 110, 220, true, 200, E::EASE_LINEAR, true, 130, 140, true, 400,
                                    E::EASE_LINEAR, true, 200, true, 100, E::EASE_LINEAR));
    const CGUIAnimationHandler::AnimationPtrList kList = Anims().GetAnimationsOfObject(pkObject);
    ASSERT_EQ(kList.GetQuantity(), 3u);
    std::vector<std::string> akKinds;
    for (uB_TIterator<CGUIAnimation*> kIter = kList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIAnimation* pk = *kIter;
        EXPECT_TRUE(pk->IsAnimating());
        EXPECT_TRUE(pk->IsDeletedAfterFinish());
        akKinds.push_back(Utf8(pk->GetXMLTag()) + " " + AttributesText(pk) + " " + std::to_string(pk->GetDuration()) +
                          "ms/" + std::to_string(pk->GetStepTime()));
    }
    // Each animation starts from the object's current values (alpha 100, size 30 by 40, position
    // 10,20) and ends at the requested ones.
    EXPECT_THAT(akKinds, ElementsAre("GUIAnimationAttribute 4 1 100 200 100ms/10", "GUIAnimationSize 2 1 30 130 | 3 1 40 140 400ms/25",
                                     "GUIAnimationMove 0 1 10 110 | 1 1 20 220 200ms/25"));
    // After 100 ms: alpha is finished at 200, the move is halfway, 10 + (110 - 10) * 100 / 200 =
    // 60, and the size is a quarter done, 30 + 100 * 100 / 400 = 55.
    RunFor(100);
    EXPECT_EQ(pkObject->GetAlpha(), 200);
    EXPECT_EQ(pkObject->GetRelXPos(), 60.0f);
    EXPECT_EQ(pkObject->GetWidth(), 55.0f);
    // At 400 ms all three are finished and have removed themselves from the handler.
    RunFor(300);
    EXPECT_EQ(pkObject->GetRelXPos(), 110.0f);
    EXPECT_EQ(pkObject->GetRelYPos(), 220.0f);
    EXPECT_EQ(pkObject->GetWidth(), 130.0f);
    EXPECT_EQ(pkObject->GetHeight(), 140.0f);
    EXPECT_EQ(Anims().GetAnimationsOfObject(pkObject).GetQuantity(), 0u) << "each was deleted when it finished";
}

// ---- delay ----

TEST_F(CStandardCommandsTest, ADelayRunsItsAdditionalCommandsAfterItsDurationAgainAtEachExecute)
{
    std::vector<uB_UInt> auiRuns;
    CTestCmd* pkAfter = Cmd("after");
    pkAfter->m_kAction = [&](CTestCmd&) { auiRuns.push_back(Now()); };
    // The delay's duration is 300 ms; GetTimeUntilNextExecution reports the full 300 ms before any
    // execution.
    CGUIDelayCmd* pkDelay = new CGUIDelayCmd(300);
    CGUICommandPtr pkShared(pkDelay);
    pkDelay->AddAdditionalCmd(CGUICommandPtr(pkAfter), false);
    EXPECT_EQ(pkDelay->GetTimeUntilNextExecution(), 300u);
    // One pass of the main loop per millisecond.
    const auto PassesTo = [&](uB_UInt uiEnd) {
        while (Now() < uiEnd)
        {
            ++m_pkTimer->m_uiNow;
            Commands().Process();
        }
    };
    // One pass at 1000 before the execute, so the handler's time matches the clock when the delay
    // is armed.
    m_pkTimer->m_uiNow = 1000;
    Commands().Process();
    Commands().Execute(pkShared);
    PassesTo(1700);
    // Executed again at 1700, so its additional command runs near 2000.
    Commands().Execute(pkShared);
    PassesTo(2500);
    // The handler runs a command in the pass after its time has run out.
    ASSERT_EQ(auiRuns.size(), 2u);
    EXPECT_GE(auiRuns[0], 1300u);
    EXPECT_LE(auiRuns[0], 1301u);
    EXPECT_GE(auiRuns[1], 2000u) << "the delay was re-armed by its execution";
    EXPECT_LE(auiRuns[1], 2001u);
    // After running, the delay again reports its full duration.
    EXPECT_EQ(pkDelay->GetTimeUntilNextExecution(), 300u);
    // Empties the command log so that only the nested run below is compared.
    CCommandLog::Get().Take();

    // As another command's additional command it does not wait.
    CGUICommandPtr pkOuter(Cmd("outer"));
    CGUIDelayCmd* pkInner = new CGUIDelayCmd(300);
    pkInner->AddAdditionalCmd(CGUICommandPtr(Cmd("inner after")), false);
    pkOuter->AddAdditionalCmd(CGUICommandPtr(pkInner), false);
    Commands().Execute(pkOuter);
    PassesTo(2502);
    EXPECT_THAT(CCommandLog::Get().Take(), ElementsAre("outer", "inner after"));
}

// ---- animation chains and animation files ----

TEST_F(CStandardCommandsTest, ChainsStartAndStopByIDOrAllAtOnce)
{
    CGUIAnimationChain* pkFirst = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, true);
    pkFirst->AddAnimation(Rec("a", 100, 10), 0);
    CGUIAnimationChain* pkSecond = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, true);
    pkSecond->AddAnimation(Rec("b", 100, 10), 0);
    // The chain IDs are cast to the handle type the start and stop commands take.
    const AnimationHandle_t eFirst = static_cast<AnimationHandle_t>(pkFirst->GetID());
    const AnimationHandle_t eSecond = static_cast<AnimationHandle_t>(pkSecond->GetID());

    CGUIStartAnimationChainCmd* pkStart = new CGUIStartAnimationChainCmd(eFirst);
    Run(pkStart);
    EXPECT_TRUE(pkFirst->IsAnimating());
    EXPECT_FALSE(pkSecond->IsAnimating());
    Run(new CGUIStartAnimationChainCmd(eSecond));
    // Without the all flag, stopping affects only the chain with the given ID.
    Run(new CGUIStopAnimationChainCmd(eFirst, false));
    EXPECT_FALSE(pkFirst->IsAnimating());
    EXPECT_TRUE(pkSecond->IsAnimating());
    Run(new CGUIStartAnimationChainCmd(eFirst));
    // With the all flag set, the given ID does not matter and every chain stops.
    Run(new CGUIStopAnimationChainCmd(eFirst, true));
    EXPECT_FALSE(pkFirst->IsAnimating());
    EXPECT_FALSE(pkSecond->IsAnimating()) << "all chains, whatever the ID";
}

TEST_F(CStandardCommandsTest, LoadingAnimationsRemovesTheOldOnesFirstSoThatTheNewOnesSurvive)
{
    // The file holds one movement of ID 500 and a chain of ID 600, written by the handler itself.
    CGUIAnimationMove* pkFileMove = new CGUIAnimationMove(nullptr, E::EASE_LINEAR, E::EASE_LINEAR, 0, 0, 9, 9, 90,
                                                          false, 10);
    Anims().SetID(pkFileMove, 500);
    CGUIAnimationChain* pkFileChain = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    Anims().SetID(pkFileChain, 600);
    pkFileChain->AddAnimation(pkFileMove, 0);
    ASSERT_TRUE(Anims().WriteAnimationsToFile(Str(m_kDir / "anims.xml")));
    Anims().RemoveAllAnimationChains();
    Anims().RemoveAllAnimations();

    struct Case
    {
        const char* pcName;
        const char* pcFile;
        bool bDelete;
        bool bOldStays;
        bool bNewThere;
    };
    // Each case says whether the old animation survives and whether the file's move and chain
    // appear. Removal happens before the load, so loaded items are never removed by it, and a
    // missing file leaves the handler empty.
    const Case akCases[] = {
        {"replace", "anims.xml", true, false, true},
        {"add", "anims.xml", false, true, true},
        {"no file only removes", "", true, false, false},
        {"a missing file after the removal", "none.xml", true, false, false},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        Anims().RemoveAllAnimationChains();
        Anims().RemoveAllAnimations();
        // One old animation and one unnamed old chain per case, so the chain count below is 0, 1
        // or 2 depending on what survives and what loads.
        CRecAnimation* pkOld = Rec("old");
        const uB_UInt uiOld = pkOld->GetID();
        new CGUIAnimationChain();
        Run(new CGUILoadAnimationsCmd(U(k.pcFile), k.bDelete));
        EXPECT_EQ(Anims().GetAnimation(uiOld) != nullptr, k.bOldStays);
        EXPECT_EQ(Anims().GetAnimationChains()->GetQuantity(), (k.bOldStays ? 1u : 0u) + (k.bNewThere ? 1u : 0u));
        EXPECT_EQ(dynamic_cast<CGUIAnimationMove*>(Anims().GetAnimation(500)) != nullptr, k.bNewThere);
        EXPECT_EQ(Anims().GetAnimationChain(600) != nullptr, k.bNewThere);
        if (k.bNewThere)
        {
            // The loaded move goes from 0 to 9 in x and in y, as it was written.
            EXPECT_EQ(AttributesText(Anims().GetAnimation(500)), "0 1 0 9 | 1 1 0 9");
        }
    }
}

// ---- resource sets ----

TEST_F(CStandardCommandsTest, SwitchingResourceSetsAppendsTheSuffixUnlessTheRegistryPredictsIt)
{
    // The list in bright.xml maps image 1 to alpha.png. Each pass first points image 1 at
    // other.png, so reading alpha.png afterwards shows the list was read.
    const ImageResource_t eImage = static_cast<ImageResource_t>(1);
    Resources().RegisterImageResource(U("alpha.png"), eImage, false);
    ASSERT_TRUE(Resources().WriteImageResourcesToFile(Str(m_kDir / "bright.xml")));
    for (bool bPredict : {false, true})
    {
        SCOPED_TRACE(bPredict);
        Resources().RegisterImageResource(U("other.png"), eImage, false);
        // The set name carries no extension. Without prediction the command adds the reader's
        // default extension and logs a debug line; with prediction it adds nothing and logs
        // nothing.
        Resources().SetPredictResourceFileExtension(bPredict);
        CTraceCapture kTrace;
        Run(new CGUISwitchResourceSetsCmd(RT_IMAGE, U("bright")));
        EXPECT_EQ(Utf8(Resources().GetImagePath(eImage)), "alpha.png") << "the list was found either way";
        EXPECT_EQ(kTrace.Count("DEBUG: Adding default extension of StreamReader to resource-set.\n"), bPredict ? 0u : 1u);
    }
}

TEST_F(CStandardCommandsTest, AnImageSwitchRedrawsTheRootOnlyWhenTheListWasRead)
{
    // night.xml records day.png. The image is then pointed at dusk.png, so a successful switch is
    // visible in the path.
    Resources().RegisterImageResource(U("day.png"), static_cast<ImageResource_t>(1), false);
    ASSERT_TRUE(Resources().WriteImageResourcesToFile(Str(m_kDir / "night.xml")));
    Resources().RegisterImageResource(U("dusk.png"), static_cast<ImageResource_t>(1), false);
    Refresh();
    Invalidated();
    // A set that cannot be read changes nothing and causes no redraw.
    Run(new CGUISwitchResourceSetsCmd(RT_IMAGE, U("missing")));
    EXPECT_FALSE(Invalidated());
    Run(new CGUISwitchResourceSetsCmd(RT_IMAGE, U("night")));
    EXPECT_EQ(Utf8(Resources().GetImagePath(static_cast<ImageResource_t>(1))), "day.png");
    EXPECT_TRUE(Invalidated());
    // Dialog sets and unknown types do nothing.
    for (int iType : {6, 7, -1})
    {
        // Each of these types logs no error and redraws nothing.
        CTraceCapture kTrace;
        Run(new CGUISwitchResourceSetsCmd(static_cast<ResourceType_t>(iType), U("night")));
        EXPECT_EQ(kTrace.Count("ERROR"), 0u);
        EXPECT_FALSE(Invalidated());
    }
}

TEST_F(CStandardCommandsTest, EachResourceTypeReadsItsOwnKindOfList)
{
    const ImageResource_t eImage = static_cast<ImageResource_t>(1);
    const GeneralResource_t eGeneral = static_cast<GeneralResource_t>(1);
    // Each list is written while its entry has a known path, and then both paths are changed, so
    // each later switch is seen in the path of its own type only.
    Resources().RegisterImageResource(U("day.png"), eImage, false);
    Resources().RegisterGeneralResource(U("layout.xml"), eGeneral, false);
    ASSERT_TRUE(Resources().WriteImageResourcesToFile(Str(m_kDir / "images.xml")));
    ASSERT_TRUE(Resources().WriteGeneralResourcesToFile(Str(m_kDir / "general.xml")));
    Resources().RegisterImageResource(U("night.png"), eImage, false);
    Resources().RegisterGeneralResource(U("other.xml"), eGeneral, false);

    // A general switch restores only the general path; the image keeps night.png.
    Run(new CGUISwitchResourceSetsCmd(RT_GENERAL, U("general")));
    EXPECT_EQ(Utf8(Resources().GetGeneralResourcePath(eGeneral)), "layout.xml");
    EXPECT_EQ(Utf8(Resources().GetImagePath(eImage)), "night.png");
    // A list of another kind is no list of this one.
    CTraceCapture kTrace;
    // A general list read as an image set does not change the image path.
    Run(new CGUISwitchResourceSetsCmd(RT_IMAGE, U("general")));
    EXPECT_EQ(Utf8(Resources().GetImagePath(eImage)), "night.png");
    Run(new CGUISwitchResourceSetsCmd(RT_IMAGE, U("images")));
    EXPECT_EQ(Utf8(Resources().GetImagePath(eImage)), "day.png");
}

TEST_F(CStandardCommandsTest, ATextSwitchLoadsTheLanguageFileByTheSetNameAndFailuresAreLogged)
{
    CGUILocalisationHandler& rkTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    // The language file holds text 1 as "Guten Tag"; afterwards the text is changed to "Hello" so
    // that the switch is visible.
    ASSERT_TRUE(rkTexts.SetNOFLocalisationTexts(3));
    rkTexts.SetText(static_cast<TextResource_t>(1), U("Guten Tag"), false);
    ASSERT_TRUE(rkTexts.WriteLocalisationFile(Str(m_kDir / "german.lng")));
    rkTexts.SetText(static_cast<TextResource_t>(1), U("Hello"), false);
    // Prediction is off, yet no extension line is logged: a text switch uses the set name
    // unchanged as the language file name.
    Resources().SetPredictResourceFileExtension(false);
    CTraceCapture kTrace;
    Run(new CGUISwitchResourceSetsCmd(RT_TEXT, U("german")));
    EXPECT_EQ(Utf8(*rkTexts.GetText(static_cast<TextResource_t>(1))), "Guten Tag");
    EXPECT_EQ(Utf8(rkTexts.GetLocalisationFilename()), "german");
    EXPECT_EQ(kTrace.Count("Adding default extension"), 0u) << "the set name is used unchanged";
    EXPECT_EQ(kTrace.Count("error occured during resource switch"), 0u);

    // A language file that cannot be loaded leaves an error line in the trace.
    Run(new CGUISwitchResourceSetsCmd(RT_TEXT, U("klingon")));
    EXPECT_TRUE(Logged(kTrace, "ERROR: error occured during resource switch.\n"));
}

// ---- data pool ----

TEST_F(CStandardCommandsTest, SetDataPoolWritesTheValueIntoItsCell)
{
    const DataPoolResource_t eEntry = static_cast<DataPoolResource_t>(1);
    // Entry 1 is sized to two by two cells; every cell starts with an integer value of 0.
    CGUIDataPool::SetQuantity(eEntry, 2, 2, false);
    // The two numbers after the value choose the cell; the same pair is passed to Get to read that
    // cell back.
    Run(new CGUISetDataPoolCmd(eEntry, CGUIValue(42), 1, 1));
    Run(new CGUISetDataPoolCmd(eEntry, CGUIValue("text"), 0, 1));
    CGUIValue kValue;
    CGUIDataPool::Get(eEntry, kValue, 1, 1);
    // The integer written stays an integer, and writing text into the neighbouring cell does not
    // touch it.
    EXPECT_EQ(kValue.GetType(), CGUIValue::UB_INT);
    EXPECT_EQ(kValue.ToInt(), 42);
    CGUIDataPool::Get(eEntry, kValue, 0, 1);
    EXPECT_EQ(Utf8(kValue.ToString()), "text");
    CGUIDataPool::Get(eEntry, kValue, 0, 0);
    // Cell 0,0 was never written and still reads 0.
    EXPECT_EQ(kValue.ToInt(), 0) << "other cells keep their value";
}
