// The command base: pointer comparisons, additional commands run through the real handler, the
// setters that go through the handler, and the stream record in XML and binary.
#include "../XmlText.h"
#include "CommandTestSupport.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamingException.h"
#include "../Streaming/BinaryStreamBuilder.h"
#include "../Streaming/StreamRoundTrip.h"
#include "../Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Names;

// The XML record of a test command: its group, class ID 1, version 2, its name, then the base
// part with the given entries (each "RemoveAfterExecution" and the entry's record).
std::string TestCmdXML(const std::string& kName, const std::vector<std::pair<bool, std::string>>& akEntries)
{
    std::string k = "<TestCmd>\n" + Field("CommandClassID", "1") + Field("ClassVersion", "2") + Field("Name", kName) +
                    Field("ClassVersion", "1") + Field("AdditionalCmdCount", std::to_string(akEntries.size()));
    for (const auto& kEntry : akEntries)
        k += Field("RemoveAfterExecution", kEntry.first ? "true" : "false") + kEntry.second;
    return k + "</TestCmd>\n";
}

const std::string kEmptyCommandXML = "<GUICommand>\n" + Field("CommandClassID", "0") + "</GUICommand>\n";

class GUICommandTest : public TWithXMLStreams<CCommandFixture>
{
protected:
    std::string WriteXML(const CGUICommandPtr& pk)
    {
        return WriteToMemory([&](CGUIStreamWriter& rk) { rk.WriteCommandToFile(pk); });
    }
    CGUICommandPtr LoadXML(const std::string& kText)
    {
        CGUICommandPtr pk;
        ReadFromMemory(kText, [&](CGUIStreamReader&) {
            pk = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
        });
        return pk;
    }
    CGUICommandPtr LoadBinary(const std::string& kBytes)
    {
        CMemorySource kSource(kBytes);
        CGUIStreamReaderBinary kReader;
        kReader.SetStreamingFile(kSource.File());
        CGUICommandPtr pk;
        EXPECT_EQ(kReader.ReadStreamingFileHeader(), 1);
        pk = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
        EXPECT_EQ(kSource.Position(), kBytes.size()) << "every byte read";
        kReader.ResetStreamingFile();
        return pk;
    }
    // A command with a one-time entry that has a nested entry of its own, and an empty entry.
    static CGUICommandPtr Nested()
    {
        CGUICommandPtr pkOuter(Cmd("outer"));
        CGUICommandPtr pkInner(Cmd("inner"));
        pkInner->AddAdditionalCmd(CGUICommandPtr(Cmd("deep")), false);
        pkOuter->AddAdditionalCmd(pkInner, true);
        pkOuter->AddAdditionalCmd(CGUICommandPtr(), false);
        return pkOuter;
    }
    static std::string NestedXML(bool bWithEmptyEntry)
    {
        const std::string kInner = TestCmdXML("inner", {{false, TestCmdXML("deep", {})}});
        std::vector<std::pair<bool, std::string>> akEntries = {{true, kInner}};
        if (bWithEmptyEntry)
            akEntries.push_back({false, kEmptyCommandXML});
        return TestCmdXML("outer", akEntries);
    }
};
}  // namespace

// Equality is identity; greater is by priority, a command greater than an empty pointer.
TEST_F(GUICommandTest, PointerComparisons)
{
    const CGUICommandPtr a(Cmd("a", 3)), b(Cmd("b", 3)), c(Cmd("c", 5)), kEmpty;
    const struct
    {
        const char* pcName;
        const CGUICommandPtr& rkLeft;
        const CGUICommandPtr& rkRight;
        bool bEqual;
        bool bGreater;
    } akCases[] = {
        {"same object", a, a, true, false},
        {"other object of equal priority", a, b, false, false},
        {"both empty", kEmpty, kEmpty, true, false},
        {"set and empty", a, kEmpty, false, true},
        {"empty and set", kEmpty, a, false, false},
        {"larger priority", c, a, false, true},
        {"smaller priority", a, c, false, false},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        EXPECT_EQ(k.rkLeft == k.rkRight, k.bEqual);
        EXPECT_EQ(k.rkLeft != k.rkRight, !k.bEqual);
        EXPECT_EQ(k.rkLeft > k.rkRight, k.bGreater);
    }
    EXPECT_TRUE(CGUICommandPtr(a.RawPtr()) == a) << "a second pointer to the same object";
}

// When a command finishes, its additional commands run at once and depth first; one-time entries
// are gone afterwards, the others run every time.
TEST_F(GUICommandTest, AdditionalCommandsRunDepthFirstAndOneTimeEntriesGo)
{
    CGUICommandPtr pkA(Cmd("A"));
    CGUICommandPtr pkB(Cmd("B"));
    pkB->AddAdditionalCmd(CGUICommandPtr(Cmd("D")), false);
    pkA->AddAdditionalCmd(pkB, true);
    pkA->AddAdditionalCmd(CGUICommandPtr(Cmd("C")), false);
    pkA->AddAdditionalCmd(CGUICommandPtr(Cmd("E")), true);
    pkA->AddAdditionalCmd(CGUICommandPtr(), true);  // an empty entry runs nothing
    EXPECT_EQ(pkA->GetNumberOfAdditionalCmds(), 4u);

    Commands().Execute(pkA);
    PassAt(10);
    EXPECT_EQ(Ran(), (Names{"A", "B", "D", "C", "E"}));
    ASSERT_EQ(pkA->GetNumberOfAdditionalCmds(), 1u);
    EXPECT_EQ(static_cast<CTestCmd*>(pkA->GetAdditionalCmd(0).RawPtr())->m_kName, "C");
    EXPECT_EQ(pkB->GetNumberOfAdditionalCmds(), 1u) << "B's own entry is not one-time";

    Commands().Execute(pkA);
    PassAt(20);
    EXPECT_EQ(Ran(), (Names{"A", "C"}));
}

// An additional command runs at once whatever its delay; an unfinished one is then queued and
// runs again in later passes until it finishes.
TEST_F(GUICommandTest, UnfinishedAdditionalCommandIsQueuedAndDelaysAreIgnored)
{
    CGUICommandPtr pkA(Cmd("A"));
    CTestCmd* pkUnfinished = Cmd("unfinished", 0, 0, false);
    pkUnfinished->m_iUnfinishedRuns = 2;
    pkUnfinished->AddAdditionalCmd(CGUICommandPtr(Cmd("after unfinished")), false);
    pkA->AddAdditionalCmd(CGUICommandPtr(pkUnfinished), false);
    CTestCmd* pkDelayed = Cmd("delayed", 0, 5000);
    pkA->AddAdditionalCmd(CGUICommandPtr(pkDelayed), false);

    Commands().Execute(pkA);
    PassAt(10);
    EXPECT_EQ(Ran(), (Names{"A", "unfinished", "delayed"}));
    EXPECT_EQ(pkDelayed->GetTimeUntilNextExecution(), 5000u) << "only the handler's queue counts delays down";
    EXPECT_TRUE(Commands().IsCommandInQueue(CGUICommandPtr(pkUnfinished)));
    EXPECT_FALSE(Commands().IsCommandInQueue(CGUICommandPtr(pkDelayed)));
    PassAt(20);
    EXPECT_EQ(Ran(), (Names{"unfinished", "after unfinished"})) << "finished in the queue, its own entries follow";
    PassAt(30);
    EXPECT_EQ(Ran(), Names{});
}

// A Do may remove entries of the list being walked, its own included; the walk goes on with the
// entries that are left.
TEST_F(GUICommandTest, EntriesRemovedDuringTheWalkAreSkipped)
{
    CGUICommandPtr pkOwner(Cmd("owner"));
    CGUICommandPtr pkRemovedLater(Cmd("removed before its turn"));
    CTestCmd* pkRemover = Cmd("remover");
    pkRemover->m_kAction = [&](CTestCmd& rk) {
        pkOwner->RemoveAdditionalCmd(pkRemovedLater);
        pkOwner->RemoveAdditionalCmd(CGUICommandPtr(&rk));
    };
    pkOwner->AddAdditionalCmd(CGUICommandPtr(pkRemover), false);
    pkOwner->AddAdditionalCmd(pkRemovedLater, false);
    pkOwner->AddAdditionalCmd(CGUICommandPtr(Cmd("last")), false);
    pkOwner->ExecuteAdditionalCmds();
    EXPECT_EQ(Ran(), (Names{"remover", "last"}));
    EXPECT_EQ(pkOwner->GetNumberOfAdditionalCmds(), 1u);

    pkOwner->RemoveAllAdditionalCmds();
    EXPECT_EQ(pkOwner->GetNumberOfAdditionalCmds(), 0u);
    pkOwner->ExecuteAdditionalCmds();
    EXPECT_EQ(Ran(), Names{});
}

// Removal matches the command object: every entry of it goes, entries of other commands with
// the same priority stay.
TEST_F(GUICommandTest, RemoveAdditionalCmdMatchesTheCommandObjectOnly)
{
    CGUICommandPtr pkOwner(Cmd("owner"));
    CGUICommandPtr pkTwice(Cmd("twice", 0));
    CGUICommandPtr pkSamePriority(Cmd("same priority", 0));
    CGUICommandPtr pkOther(Cmd("other", 1));
    pkOwner->AddAdditionalCmd(pkTwice, false);
    pkOwner->AddAdditionalCmd(pkSamePriority, true);
    pkOwner->AddAdditionalCmd(CGUICommandPtr(), false);
    pkOwner->AddAdditionalCmd(pkTwice, true);
    pkOwner->AddAdditionalCmd(pkOther, false);

    pkOwner->RemoveAdditionalCmd(pkTwice);
    ASSERT_EQ(pkOwner->GetNumberOfAdditionalCmds(), 3u);
    EXPECT_TRUE(pkOwner->GetAdditionalCmd(0) == pkSamePriority);
    EXPECT_FALSE(pkOwner->GetAdditionalCmd(1));
    EXPECT_TRUE(pkOwner->GetAdditionalCmd(2) == pkOther);
    EXPECT_FALSE(pkOwner->GetAdditionalCmd(3)) << "an index equal to the count";
    EXPECT_FALSE(pkOwner->GetAdditionalCmd(0xFFFFFFFFu));

    pkOwner->RemoveAdditionalCmd(CGUICommandPtr());
    EXPECT_EQ(pkOwner->GetNumberOfAdditionalCmds(), 2u) << "the empty entry";
    EXPECT_EQ(pkTwice->RefCount(), 1) << "the list let go of both of its references";
}

// Delay and priority are set through the handler, which is created on first use; an unchanged
// value does not reach it.
TEST_F(GUICommandTest, SettersGoThroughTheHandlerCreatedOnFirstUse)
{
    CGUICommandPtr pk(Cmd("c", 2, 100));
    CGUICommandHandler::DeleteInstance();
    pk->SetPriority(2);
    pk->SetTimeUntilNextExecution(100);
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasCommandHandler()) << "unchanged values take no lock";
    pk->SetPriority(9);
    EXPECT_TRUE(CGUIComponentManager::GetInstance().HasCommandHandler());
    pk->SetTimeUntilNextExecution(7);
    EXPECT_EQ(pk->GetPriority(), 9u);
    EXPECT_EQ(pk->GetTimeUntilNextExecution(), 7u);
    pk->SetToBeFinished(false);
    EXPECT_FALSE(pk->IsFinished());
}

// The record: the command's own header and fields, then the base part with both "ClassVersion"
// values; an empty entry is written as the empty "GUICommand" group and lost when read back.
TEST_F(GUICommandTest, RecordIsWrittenAndLoadedThroughTheFactoryManager)
{
    EXPECT_EQ(WriteXML(CGUICommandPtr()), kEmptyCommandXML);
    EXPECT_FALSE(LoadXML(kEmptyCommandXML));

    const std::string kText = WriteXML(Nested());
    EXPECT_EQ(kText, NestedXML(true));

    CGUICommandPtr pkRead = LoadXML(kText);
    ASSERT_TRUE(pkRead);
    EXPECT_EQ(WriteXML(pkRead), NestedXML(false)) << "the empty entry is lost";

    // The same record as binary files built byte by byte, in two layouts.
    for (const bool bLittle : {false, true})
    {
        SCOPED_TRACE(bLittle ? "little-endian, 32-bit" : "big-endian, 8-bit");
        CBinaryBuilder kFile(bLittle, bLittle ? 2 : 0);
        kFile.Int(1).Int(2).String("outer").Int(1).Int(2);
        kFile.Bool(true).Int(1).Int(2).String("inner").Int(1).Int(1);
        kFile.Bool(false).Int(1).Int(2).String("deep").Int(1).Int(0);
        kFile.Bool(false).Int(0);
        CGUICommandPtr pkFromBinary = LoadBinary(kFile.Bytes());
        ASSERT_TRUE(pkFromBinary);
        EXPECT_EQ(WriteXML(pkFromBinary), NestedXML(false));
    }

    // Written by the project's writers in every layout and read back.
    const CGUICommandPtr pkSource(Nested());
    pkSource->RemoveAdditionalCmd(CGUICommandPtr());
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        CGUICommandPtr pkBack;
        const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteCommandToFile(pkSource); });
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) {
            pkBack = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
        });
        ASSERT_TRUE(pkBack);
        EXPECT_EQ(WriteXML(pkBack), NestedXML(false));
    }
}

// The one-time flag survives the stream: the loaded command behaves like the one written.
TEST_F(GUICommandTest, LoadedCommandRunsItsEntriesAsWritten)
{
    CGUICommandPtr pkRead = LoadXML(NestedXML(true));
    ASSERT_TRUE(pkRead);
    Commands().Execute(pkRead);
    PassAt(10);
    EXPECT_EQ(Ran(), (Names{"outer", "inner", "deep"}));
    Commands().Execute(pkRead);
    PassAt(20);
    EXPECT_EQ(Ran(), Names{"outer"}) << "the one-time entry is gone";
}

// A negative count reads no entries; entries read are appended behind the ones already there;
// a base version above 1 is refused.
TEST_F(GUICommandTest, CountsAndVersionsFromTheStream)
{
    const std::string kNegative = "<TestCmd>\n" + Field("CommandClassID", "1") + Field("ClassVersion", "2") +
                                  Field("Name", "n") + Field("ClassVersion", "1") +
                                  Field("AdditionalCmdCount", "-3") + "</TestCmd>\n";
    CGUICommandPtr pk = LoadXML(kNegative);
    ASSERT_TRUE(pk);
    EXPECT_EQ(pk->GetNumberOfAdditionalCmds(), 0u);
    CBinaryBuilder kFile(false, 0);
    kFile.Int(1).Int(2).String("n").Int(1).Int(-3);
    pk = LoadBinary(kFile.Bytes());
    ASSERT_TRUE(pk);
    EXPECT_EQ(pk->GetNumberOfAdditionalCmds(), 0u);

    CGUICommandPtr pkExisting(Cmd("existing"));
    CTestCmd* pkTarget = Cmd("target");
    CGUICommandPtr pkTargetPtr(pkTarget);
    pkTarget->AddAdditionalCmd(pkExisting, false);
    const std::string kFields = Field("ClassVersion", "2") + Field("Name", "read") + Field("ClassVersion", "1") +
                                Field("AdditionalCmdCount", "1") + Field("RemoveAfterExecution", "false") +
                                TestCmdXML("appended", {});
    ReadFromMemory(kFields, [&](CGUIStreamReader&) { pkTarget->ReadFromStream(); });
    ASSERT_EQ(pkTarget->GetNumberOfAdditionalCmds(), 2u);
    EXPECT_TRUE(pkTarget->GetAdditionalCmd(0) == pkExisting);
    EXPECT_EQ(static_cast<CTestCmd*>(pkTarget->GetAdditionalCmd(1).RawPtr())->m_kName, "appended");

    const std::string kTooNew = "<TestCmd>\n" + Field("CommandClassID", "1") + Field("ClassVersion", "2") +
                                Field("Name", "n") + Field("ClassVersion", "2") + Field("AdditionalCmdCount", "0") +
                                "</TestCmd>\n";
    EXPECT_THROW(LoadXML(kTooNew), CGUIStreamingException);

    // A count beyond the data ends at the end of the file instead of reading nothing for ever.
    CBinaryBuilder kHuge(false, 0);
    kHuge.Int(1).Int(2).String("n").Int(1).Int(0x7FFFFFFF).Bool(false).Int(0);
    CMemorySource kSource(kHuge.Bytes());
    CGUIStreamReaderBinary kReader;
    kReader.SetStreamingFile(kSource.File());
    kReader.ReadStreamingFileHeader();
    EXPECT_THROW(CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream(),
                 CGUIStreamingException);
    kReader.ResetStreamingFile();
}
