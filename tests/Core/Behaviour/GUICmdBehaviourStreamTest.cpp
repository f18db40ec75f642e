// Tests of the command behaviours' stream records: field order, reading through the factory manager from XML and hand-built binary, older and refused records.
#include "BehaviourRecordSupport.h"
#include "../ResourceIds.h"
#include "Behaviour/GUIConditionalBehaviour.h"
#include "Behaviour/GUIMultiCmdBehaviour.h"
#include "Behaviour/GUISingleCmdBehaviour.h"
#include "Behaviour/GUIToggleBehaviour.h"
#include "CmdBehaviourTestSupport.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingException.h"
#include "Harrowvane.h"
#include "Streaming/BinaryStreamBuilder.h"
#include "Streaming/StreamRoundTrip.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Command names in the order one command pass runs them, or the order of a multi behaviour's
// slots.
typedef std::vector<std::string> Names;


// A test command's record as its own group, or the empty group of a missing command.
std::string CommandXml(const std::string& kName)
{
    // A missing command is written as a group that holds only class ID 0. The unconfigured cases
    // expect such a record to run nothing once it is read.
    if (kName.empty())
        return Tag("GUICommand") + Field("CommandClassID", 0) + Tag("/GUICommand");
    // The test command's record is its class ID, its own ClassVersion 2 and its name, then a
    // second ClassVersion 1 and AdditionalCmdCount 0. Command below writes the same five values in
    // the same order, so the XML and binary records stay in step.
    return Tag("TestCmd") + Field("CommandClassID", CTestCmd::ciClassID) + Field("ClassVersion", 2) +
           Field("Name", kName) + Field("ClassVersion", 1) + Field("AdditionalCmdCount", 0) + Tag("/TestCmd");
}

// For example ("GUIToggleBehaviour", -11, 1, body) gives the toggle's opening tag,
// BehaviourClassID -11, ClassVersion 1, the body and the closing tag.
std::string BehaviourXml(const std::string& kTag, int iClassID, int iVersion, const std::string& kBody)
{
    return Tag(kTag) + Field("BehaviourClassID", iClassID) + Field("ClassVersion", iVersion) + kBody +
           Tag("/" + kTag);
}

// The binary layout the tests build by hand: big-endian at 8-bit alignment.
const StreamFormat kBinary8 = {FILE_TYPE_BINARY, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT};

// The shared builder with the test command's record: a file header, then the items.
class CBytes
{
public:
    // Each item forwards to the builder and returns *this through the comma operator, so a record
    // can be chained as CBytes().Int(-2).Int(1)...
    CBytes& Int(int32_t i) { return m_kBuilder.Int(i), *this; }
    CBytes& Bool(bool b) { return m_kBuilder.Bool(b), *this; }
    CBytes& Text(const std::string& k) { return m_kBuilder.String(k), *this; }
    // A test command's record, or class ID 0 alone for a missing one.
    CBytes& Command(const std::string& kName)
    {
        // Mirrors CommandXml: a missing command is class ID 0 with no version or name after it.
        if (kName.empty())
            return Int(0);
        // Class ID, version 2, name, version 1, count 0: the field order of CommandXml.
        return Int(CTestCmd::ciClassID).Int(2).Text(kName).Int(1).Int(0);
    }
    // The reference lives only as long as this builder. The cases copy it into a string within the
    // same expression as the temporary.
    const std::string& Bytes() const { return m_kBuilder.Bytes(); }

private:
    CBinaryBuilder m_kBuilder{false, 0};
};

// The XML that the behaviour writes with its class ID.
std::string WriteXml(CGUIBehaviourDecorator& rkBehaviour) { return WriteXmlWithClassID(rkBehaviour); }

// A behaviour element loaded by the factory manager; every byte must have been read.
std::unique_ptr<CGUIBehaviourDecorator> LoadIn(const StreamFormat& kFormat, const std::string& kBytes)
{
    // Stays null if the factory manager returns null. The caller asserts on that.
    std::unique_ptr<CGUIBehaviourDecorator> pk;
    StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) {
        // The lambda ignores its reader argument. As in LoadXml, the factory manager takes no
        // reader and reads from whichever reader currently has the streaming file, so the call
        // must run inside the callback.
        pk.reset(CGUIComponentManager::GetInstance().GetFactoryManager().LoadBehaviourFromStream());
    });
    return pk;
}

// The same from XML text without a file header.
std::unique_ptr<CGUIBehaviourDecorator> LoadXml(const std::string& kText)
{
    // The source keeps the read position, which is used below to find any text left unread.
    CMemorySource kSource(kText);
    CGUIStreamReaderXML kReader;
    // The factory manager call below takes no reader, so binding the file here is what it reads
    // from.
    kReader.SetStreamingFile(kSource.File());
    std::unique_ptr<CGUIBehaviourDecorator> pk;
    try
    {
        pk.reset(CGUIComponentManager::GetInstance().GetFactoryManager().LoadBehaviourFromStream());
    }
    catch (...)
    {
        // The reader is detached before the exception leaves, while kSource, which it reads from,
        // still exists.
        kReader.ResetStreamingFile();
        throw;
    }
    kReader.ResetStreamingFile();
    // For example, a trailing "\r\n" after the closing tag passes. A stray field left behind fails
    // and is printed in the message.
    const std::string kLeft = kText.substr(kSource.Position());
    // npos means the rest is empty or holds only carriage returns and line feeds.
    EXPECT_EQ(kLeft.find_first_not_of("\r\n"), std::string::npos) << "left unread: " << kLeft;
    return pk;
}

// Reads an XML element into an existing behaviour as the factory manager would: group tag and
// class ID first, the closing tag last.
void ReadInto(CGUIBehaviourDecorator& rkBehaviour, const std::string& kText)
{
    CMemorySource kSource(kText);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kSource.File());
    try
    {
        // Consumes the opening group tag, whatever its name.
        kReader.DeleteCommentTag("");
        // The class ID is read and dropped, so ReadFromStream starts at the ClassVersion field.
        kReader.ReadInt(CGUIBehaviour::XMLTAG_BEHAVIOURCLASSID);
        // Reads into the existing object, so a refused record shows what the behaviour keeps.
        rkBehaviour.ReadFromStream();
        // Reached only if ReadFromStream returned. A throw goes to the catch, which detaches and
        // rethrows.
        kReader.DeleteCommentTag("");
    }
    catch (...)
    {
        kReader.ResetStreamingFile();
        throw;
    }
    kReader.ResetStreamingFile();
}

// Adds helpers to the shared command fixture for reading a multi behaviour's slots and building
// its records.
class GUICmdBehaviourStreamTest : public CCmdBehaviourFixture
{
protected:
    // The commands in the slots of a multi behaviour, in slot order ("" for an empty slot).
    Names Slots(CGUIMultiCmdBehaviour& rkMulti)
    {
        // Requires an empty queue on entry, or a leftover command would be taken as slot 0's.
        Names ak;
        for (int i = 0; i < BT_DUMMY; ++i)
        {
            // Queues at most the one command of slot i.
            rkMulti.ExecuteCommand(static_cast<BehaviourType_t>(i));
            // Runs the pass at once, so each pass holds only slot i's command.
            const Names akRun = RunQueued();
            // For example, an emptied slot 1 runs nothing and is recorded as "", as the
            // empty-entry check expects.
            ak.push_back(akRun.empty() ? "" : akRun.front());
        }
        return ak;
    }
    // A multi behaviour whose slot i holds the command "old i".
    CGUIMultiCmdBehaviour* OldMulti()
    {
        // The caller owns the result. The tests wrap it in a unique_ptr.
        CGUIMultiCmdBehaviour* pk = new CGUIMultiCmdBehaviour();
        for (int i = 0; i < BT_DUMMY; ++i)
            pk->SetCmdForBehaviour(Named("old " + std::to_string(i)), static_cast<BehaviourType_t>(i));
        return pk;
    }
    // A multi record of the version with the given entries (name i for entry i) and types; the
    // last entry's command may name another class ID.
    static std::string MultiXml(int iVersion, const std::string& kCount, const Names& akCommands,
                                const std::vector<int>& aiTypes, int iLastClassID = CTestCmd::ciClassID)
    {
        // An empty count leaves out the BehaviourCount field, as the version 2 case does, since
        // its record has no count.
        std::string kBody = kCount.empty() ? "" : Field("BehaviourCount", kCount);
        for (size_t i = 0; i < akCommands.size(); ++i)
        {
            // Only the last entry is foreign, and only when a different class ID is given. For
            // example, with 99 and two commands, entry 0 is a full test command and entry 1 is a
            // group X holding just CommandClassID 99.
            const bool bForeign = i + 1 == akCommands.size() && iLastClassID != CTestCmd::ciClassID;
            // aiTypes needs at least as many entries as akCommands. The version 2 case passes 28
            // types for 26 commands, and only the first 26 are used.
            kBody += Field("MultiBehaviourType", aiTypes[i]) +
                     (bForeign ? Tag("X") + Field("CommandClassID", iLastClassID) + Tag("/X")
                               : CommandXml(akCommands[i]));
        }
        // Every multi record here carries class ID -1.
        return BehaviourXml("GUIMultiCmdBehaviour", -1, iVersion, kBody);
    }
};

// One configured behaviour of each class with its expected record, in XML and in binary.
struct RecordCase
{
    const char* pcName;
    // Returns a new behaviour that the caller owns. The test wraps it in a unique_ptr at once.
    std::function<CGUIBehaviourDecorator*()> kMake;
    // The exact text WriteXml must produce, and the text read back.
    std::string kXml;
    // The exact bytes of the record in the kBinary8 layout.
    std::string kBinary;
    std::function<void(CGUIBehaviourDecorator&)> kEvent;  // makes the read behaviour queue a command
    Names akRuns;                                          // what that event runs
};

// Each case pairs a configuration with the same record in both forms, so the writer and the reader
// are checked against one expectation.
std::vector<RecordCase> RecordCases()
{
    std::vector<RecordCase> ak;
    // The key-down type is expected as 16 in both the XML and the binary record.
    ak.push_back({"single",
                  [] {
                      CGUISingleCmdBehaviour* pk = new CGUISingleCmdBehaviour();
                      pk->SetCmdForBehaviour(Named("go"), BT_KEY_DOWN);
                      return pk;
                  },
                  BehaviourXml("GUISingleCmdBehaviour", -2, 1, Field("BehaviourType", 16) + CommandXml("go")),
                  CBytes().Int(-2).Int(1).Int(16).Command("go").Bytes(),
                  [](CGUIBehaviourDecorator& b) {
                      // The click is not the configured type, so only the key down queues "go".
                      b.DoClick(0, 0);
                      b.DoKeyDown(GK_A, 0);
                  },
                  {"go"}});
    // With nothing set, the type is written as 28, the same number as the slot count, and the
    // command is missing, so a click runs nothing.
    ak.push_back({"unconfigured single", [] { return new CGUISingleCmdBehaviour(); },
                  BehaviourXml("GUISingleCmdBehaviour", -2, 1, Field("BehaviourType", 28) + CommandXml("")),
                  CBytes().Int(-2).Int(1).Int(28).Command("").Bytes(),
                  [](CGUIBehaviourDecorator& b) { b.DoClick(0, 0); }, {}});
    {
        // A version 3 record: count 28, then for each slot its type followed by its command.
        std::string kBody = Field("BehaviourCount", 28);
        CBytes kBinary;
        kBinary.Int(-1).Int(3).Int(28);
        for (int i = 0; i < BT_DUMMY; ++i)
        {
            // Slots 0, 3, ..., 27 get a name. For example, i = 1 and 2 give "", which is written
            // as a bare class ID 0.
            const std::string kName = i % 3 == 0 ? "slot " + std::to_string(i) : "";
            kBody += Field("MultiBehaviourType", i) + CommandXml(kName);
            kBinary.Int(i).Command(kName);
        }
        ak.push_back({"multi",
                      [] {
                          CGUIMultiCmdBehaviour* pk = new CGUIMultiCmdBehaviour();
                          // Fills the same slots as the record, so the configured behaviour writes
                          // exactly kBody.
                          for (int i = 0; i < BT_DUMMY; i += 3)
                              pk->SetCmdForBehaviour(Named("slot " + std::to_string(i)), static_cast<BehaviourType_t>(i));
                          return pk;
                      },
                      BehaviourXml("GUIMultiCmdBehaviour", -1, 3, kBody), kBinary.Bytes(),
                      [](CGUIBehaviourDecorator& b) {
                          // The click hits slot 0 and the data pool hits slot 27. Long click and
                          // increase fall on slots 1 and 8, which are empty since they are not
                          // multiples of 3.
                          b.DoClick(0, 0);
                          b.DoLongClick(0, 0);
                          b.Increase();
                          b.OnDataPool(DP(1));
                      },
                      {"slot 0", "slot 27"}});
    }
    ak.push_back({"toggle",
                  [] {
                      CGUIToggleBehaviour* pk = new CGUIToggleBehaviour();
                      // Starting true, the first click switches to false and so runs the false
                      // command.
                      pk->SetInitialState(true);
                      pk->SetTrueCommand(Named("on"));
                      pk->SetFalseCommand(Named("off"));
                      return pk;
                  },
                  BehaviourXml("GUIToggleBehaviour", -11, 1,
                               Field("InitialState", "true") + Tag("True") + CommandXml("on") + Tag("/True") +
                                   Tag("False") + CommandXml("off") + Tag("/False")),
                  CBytes().Int(-11).Int(1).Bool(true).Command("on").Command("off").Bytes(),
                  [](CGUIBehaviourDecorator& b) {
                      // The first click switches to false and runs "off". The second switches back
                      // and runs "on".
                      b.DoClick(0, 0);
                      b.DoClick(0, 0);
                  },
                  {"off", "on"}});
    ak.push_back({"toggle with only a false command",
                  [] {
                      // The initial state stays false and the true command stays empty.
                      CGUIToggleBehaviour* pk = new CGUIToggleBehaviour();
                      pk->SetFalseCommand(Named("off"));
                      return pk;
                  },
                  BehaviourXml("GUIToggleBehaviour", -11, 1,
                               Field("InitialState", "false") + Tag("True") + CommandXml("") + Tag("/True") +
                                   Tag("False") + CommandXml("off") + Tag("/False")),
                  CBytes().Int(-11).Int(1).Bool(false).Command("").Command("off").Bytes(),
                  [](CGUIBehaviourDecorator& b) {
                      // The first click switches to true, whose command is missing, so nothing
                      // runs. The second switches to false and runs "off".
                      b.DoClick(0, 0);
                      b.DoClick(0, 0);
                  },
                  {"off"}});
    ak.push_back({"conditional",
                  [] {
                      CGUIConditionalBehaviour* pk = new CGUIConditionalBehaviour();
                      // Operation is written as 1 and the int value 7 as type 0 with the text "7".
                      pk->SetDataPoolID(DP(2));
                      pk->SetIndex(1, 3);
                      pk->SetOperation(CGUIConditionalBehaviour::OP_LESS_EQUAL);
                      pk->SetValue(CGUIValue(7));
                      pk->SetCommand(Named("check"));
                      return pk;
                  },
                  BehaviourXml("GUIConditionalBehaviour", -10, 1,
                               Field("DataPoolID", 2) + Field("X", 1) + Field("Y", 3) + Field("Operation", 1) +
                                   Field("PropertyType", 0) + Field("PropertyValue", "7") + CommandXml("check")),
                  CBytes().Int(-10).Int(1).Int(2).Int(1).Int(3).Int(1).Int(0).Text("7").Command("check").Bytes(),
                  [](CGUIBehaviourDecorator& b) {
                      // Entry 2 holds 7 at (1, 3): 7 <= 7 holds.
                      CGUIDataPool::SetQuantity(DP(2), 2, 4, false);
                      CGUIDataPool::Set(DP(2), CGUIValue(7), 1, 3);
                      // The notice comes from entry 1, but entry 2 is the one compared, so "check"
                      // runs.
                      b.OnDataPool(DP(1));
                      CGUIDataPool::Set(DP(2), CGUIValue(8), 1, 3);
                      // 8 <= 7 fails, so the case expects "check" exactly once.
                      b.OnDataPool(DP(2));
                  },
                  {"check"}});
    return ak;
}

// Each behaviour writes its fields in order; the factory manager creates it by class ID from
// that XML and from the same record built byte by byte in binary, and what it reads writes the
// same text again and acts the same; the binary writer writes exactly the hand-built bytes.
TEST_F(GUICmdBehaviourStreamTest, RecordsInOrderAndBackThroughTheFactoryManager)
{
    for (const RecordCase& k : RecordCases())
    {
        SCOPED_TRACE(k.pcName);
        // The original; each read copy is compared against its XML.
        std::unique_ptr<CGUIBehaviourDecorator> pkConfigured(k.kMake());
        EXPECT_EQ(WriteXml(*pkConfigured), k.kXml);

        // The binary writer's output must equal the hand-built bytes byte for byte.
        EXPECT_EQ(StreamOut(kBinary8, [&](CGUIStreamWriter&) { pkConfigured->WriteToStream(true); }), k.kBinary);

        for (int iFormat = 0; iFormat < 2; ++iFormat)
        {
            SCOPED_TRACE(iFormat == 0 ? "xml" : "binary");
            // XML is read without a file header through LoadXml; binary goes through LoadIn with
            // the kBinary8 header.
            std::unique_ptr<CGUIBehaviourDecorator> pkRead = iFormat == 0 ? LoadXml(k.kXml) : LoadIn(kBinary8, k.kBinary);
            ASSERT_NE(pkRead, nullptr);
            // The same dynamic type shows the factory manager picked the class from the class ID.
            EXPECT_EQ(typeid(*pkRead), typeid(*pkConfigured));
            // Writing the read copy gives the same text, so every field survived the read.
            EXPECT_EQ(WriteXml(*pkRead), k.kXml);
            k.kEvent(*pkRead);
            // The read copy runs the same commands for the same events as the configured one
            // would.
            EXPECT_EQ(RunQueued(), k.akRuns);
        }

        // Every binary layout and XML through the project's own writers.
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat));
            const std::string kBytes =
                StreamOut(kFormat, [&](CGUIStreamWriter&) { pkConfigured->WriteToStream(true); });
            std::unique_ptr<CGUIBehaviourDecorator> pkRead;
            // Factories() is the fixture's route to the factory manager, read inside the callback
            // as in LoadIn.
            StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { pkRead.reset(Factories().LoadBehaviourFromStream()); });
            ASSERT_NE(pkRead, nullptr);
            // Every format must give back the same fields, checked through the XML text.
            EXPECT_EQ(WriteXml(*pkRead), k.kXml);
        }
    }
}

// A behaviour element inside a dialog: the object read back carries the behaviour, which
// queues its creation command once the object has been read.
TEST_F(GUICmdBehaviourStreamTest, ObjectsLoadTheirBehaviourAndReportTheirCreation)
{
    // Runs the round trip for only the first and last entries of the format list.
    for (const StreamFormat& kFormat : {AllStreamFormats().front(), AllStreamFormats().back()})
    {
        SCOPED_TRACE(FormatName(kFormat));
        CGUIObject kObject(nullptr, 1, 2, 30, 40, NO_HANDLE);
        CGUIMultiCmdBehaviour* pkMulti = new CGUIMultiCmdBehaviour();
        pkMulti->SetCmdForBehaviour(Named("created"), BT_ONCREATE);
        pkMulti->SetCmdForBehaviour(Named("clicked"), BT_CLICK);
        // The object owns the behaviour from here, so the test does not delete pkMulti.
        kObject.SetBehaviour(pkMulti);
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, kObject);
        ASSERT_NE(pkRead, nullptr);
        // Only the read object's creation is reported, and only once.
        EXPECT_EQ(RunQueued(), Names{"created"});
        ASSERT_NE(dynamic_cast<CGUIMultiCmdBehaviour*>(pkRead->GetBehaviour()), nullptr);
        // The read behaviour keeps the click slot too.
        pkRead->GetBehaviour()->DoClick(0, 0);
        EXPECT_EQ(RunQueued(), Names{"clicked"});
    }
}

// Version 2 holds 26 entries: slots 26 and 27 keep their commands. Each entry's command goes
// into the slot of its position, whatever type it names; a count below 28 leaves the rest.
TEST_F(GUICmdBehaviourStreamTest, MultiEntriesFillSlotsByPosition)
{
    Names akOld, akNew;
    std::vector<int> aiTypes;
    for (int i = 0; i < BT_DUMMY; ++i)
    {
        akOld.push_back("old " + std::to_string(i));
        akNew.push_back("new " + std::to_string(i));
        // Types 0 to 27, so each entry names its own slot unless a case overrides it.
        aiTypes.push_back(i);
    }
    const struct
    {
        const char* pcName;
        int iVersion;
        std::string kCount;
        size_t tEntries;
        std::vector<int> aiTypes;
        size_t tFilled;
    } akCases[] = {
        {"version 2", 2, "", 26, aiTypes, 26},
        {"version 3", 3, "28", 28, aiTypes, 28},
        {"swapped types", 3, "28", 28, {1, 0, 27, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                        22, 23, 24, 25, 26, 2}, 28},
        {"types out of range", 3, "3", 3, {28, -1, 1000}, 3},
        {"fewer entries", 3, "5", 5, aiTypes, 5},
        {"no entries", 3, "0", 0, aiTypes, 0},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        std::unique_ptr<CGUIMultiCmdBehaviour> pkMulti(OldMulti());
        // The first tEntries new names, paired with the case's types. For example, "no entries"
        // reads count 0 and no entries at all.
        ReadInto(*pkMulti, MultiXml(k.iVersion, k.kCount, Names(akNew.begin(), akNew.begin() + k.tEntries), k.aiTypes));
        Names akExpected(akNew.begin(), akNew.begin() + k.tFilled);
        // For example, "fewer entries" expects new 0 to new 4 in slots 0 to 4, then old 5 to old
        // 27.
        akExpected.insert(akExpected.end(), akOld.begin() + k.tFilled, akOld.end());
        EXPECT_EQ(Slots(*pkMulti), akExpected);
    }

    // An empty entry empties its slot.
    std::unique_ptr<CGUIMultiCmdBehaviour> pkMulti(OldMulti());
    // Count 2: entry 0 fills slot 0 and the empty entry 1 empties slot 1. Only the first two types
    // are used.
    ReadInto(*pkMulti, MultiXml(3, "2", {"new 0", ""}, aiTypes));
    Names akExpected = akOld;
    akExpected[0] = "new 0";
    akExpected[1] = "";
    EXPECT_EQ(Slots(*pkMulti), akExpected);
}

// Counts beyond the 28 slots (negative ones read as huge) are refused as bad data before any
// slot changes, in XML and in binary; so is a record whose entry fails to load.
TEST_F(GUICmdBehaviourStreamTest, MultiRefusesBadCountsAndKeepsItsSlots)
{
    Names akOld;
    for (int i = 0; i < BT_DUMMY; ++i)
        akOld.push_back("old " + std::to_string(i));
    const Names akOneEntry = {"new 0"};
    const std::vector<int> aiTypes = {0};
    const struct
    {
        const char* pcName;
        std::string kXml;
        std::string kBinary;
        const char* pcLog;
    } akCases[] = {
        {"29", MultiXml(3, "29", akOneEntry, aiTypes), CBytes().Int(-1).Int(3).Int(29).Int(0).Command("new 0").Bytes(),
         "GUIMultiCmdBehaviour::ReadFromStream: Invalid behaviour count 29, at most 28 are possible.\n"},
        {"-1", MultiXml(3, "-1", akOneEntry, aiTypes), CBytes().Int(-1).Int(3).Int(-1).Int(0).Command("new 0").Bytes(),
         "GUIMultiCmdBehaviour::ReadFromStream: Invalid behaviour count 4294967295, at most 28 are possible.\n"},
        {"unknown command class in the second entry", MultiXml(3, "2", {"new 0", "new 1"}, {0, 1}, 99),
         CBytes().Int(-1).Int(3).Int(2).Int(0).Command("new 0").Int(1).Int(99).Bytes(),
         "CGUIFactoryManager::LoadCommandFromStream: Invalid command ID 99"},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        for (int iFormat = 0; iFormat < 2; ++iFormat)
        {
            SCOPED_TRACE(iFormat == 0 ? "xml" : "binary");
            // A new capture for each run, so the count below is per format.
            CTraceCapture kTrace;
            std::unique_ptr<CGUIMultiCmdBehaviour> pkMulti(OldMulti());
            if (iFormat == 0)
            {
                EXPECT_THROW(ReadInto(*pkMulti, k.kXml), CGUIStreamingException);
            }
            else
            {
                EXPECT_THROW(StreamIn(kBinary8, k.kBinary,
                                      [&](CGUIStreamReader& rkReader) {
                                          // The binary record has no group tags, so only the class
                                          // ID is consumed before the behaviour reads, as ReadInto
                                          // does for XML.
                                          rkReader.ReadInt(CGUIBehaviour::XMLTAG_BEHAVIOURCLASSID);
                                          pkMulti->ReadFromStream();
                                      }),
                             CGUIStreamingException);
            }
            // Counts occurrences of the text, so the third case matches its message as a
            // substring.
            EXPECT_EQ(kTrace.Count(k.pcLog), 1u);
            // Slots reads the commands back one by one: all 28 must still be the old ones.
            EXPECT_EQ(Slots(*pkMulti), akOld);
        }
    }
}

// Versions beyond what a class reads (and below 2 for the multi behaviour) are refused with the
// class's tag in the message, and the behaviour stays as it was; so is a record whose command
// fails to load.
TEST_F(GUICmdBehaviourStreamTest, RefusedRecordsLeaveTheBehaviourUnchanged)
{
    const struct
    {
        const char* pcName;
        std::function<CGUIBehaviourDecorator*()> kMake;
        std::string kXml;
        const char* pcLog;
    } akCases[] = {
        {"single version 2",
         [] {
             CGUISingleCmdBehaviour* pk = new CGUISingleCmdBehaviour();
             pk->SetCmdForBehaviour(Named("kept"), BT_CLICK);
             return pk;
         },
         BehaviourXml("GUISingleCmdBehaviour", -2, 2, Field("BehaviourType", 16) + CommandXml("new")),
         "GUISingleCmdBehaviour::ReadFromStream: Incompatible class version! Current version is 1, read version is 2.\n"},
        {"single with an unknown command",
         [] {
             CGUISingleCmdBehaviour* pk = new CGUISingleCmdBehaviour();
             pk->SetCmdForBehaviour(Named("kept"), BT_CLICK);
             return pk;
         },
         BehaviourXml("GUISingleCmdBehaviour", -2, 1,
                      Field("BehaviourType", 16) + Tag("X") + Field("CommandClassID", 99) + Tag("/X")),
         "Invalid command ID 99"},
        {"multi version 4",
         [] {
             CGUIMultiCmdBehaviour* pk = new CGUIMultiCmdBehaviour();
             pk->SetCmdForBehaviour(Named("kept"), BT_CLICK);
             return pk;
         },
         BehaviourXml("GUIMultiCmdBehaviour", -1, 4, ""),
         "GUIMultiCmdBehaviour::ReadFromStream: Incompatible class version! Current version is 3, read version is 4.\n"},
        {"multi version 1",
         [] {
             CGUIMultiCmdBehaviour* pk = new CGUIMultiCmdBehaviour();
             pk->SetCmdForBehaviour(Named("kept"), BT_CLICK);
             return pk;
         },
         BehaviourXml("GUIMultiCmdBehaviour", -1, 1, ""),
         "GUIMultiCmdBehaviour::ReadFromStream: Incompatible class version!\nVersions before 2 are not supported"},
        {"toggle version 2",
         [] {
             CGUIToggleBehaviour* pk = new CGUIToggleBehaviour();
             pk->SetTrueCommand(Named("kept"));
             return pk;
         },
         BehaviourXml("GUIToggleBehaviour", -11, 2, ""),
         "GUIToggleBehaviour::ReadFromStream: Incompatible class version! Current version is 1, read version is 2.\n"},
        {"toggle with an unknown false command",
         [] {
             CGUIToggleBehaviour* pk = new CGUIToggleBehaviour();
             pk->SetTrueCommand(Named("kept"));
             return pk;
         },
         BehaviourXml("GUIToggleBehaviour", -11, 1,
                      Field("InitialState", "true") + Tag("True") + CommandXml("new") + Tag("/True") +
                          Tag("False") + Tag("X") + Field("CommandClassID", 99) + Tag("/X") + Tag("/False")),
         "Invalid command ID 99"},
        {"conditional version 2",
         [] {
             CGUIConditionalBehaviour* pk = new CGUIConditionalBehaviour();
             pk->SetDataPoolID(DP(1));
             pk->SetCommand(Named("kept"));
             return pk;
         },
         BehaviourXml("GUIConditionalBehaviour", -10, 2, ""),
         "GUIConditionalBehaviour::ReadFromStream: Incompatible class version! Current version is 1, read version is "
         "2.\n"},
        {"conditional with an unknown command",
         [] {
             CGUIConditionalBehaviour* pk = new CGUIConditionalBehaviour();
             pk->SetDataPoolID(DP(1));
             pk->SetCommand(Named("kept"));
             return pk;
         },
         BehaviourXml("GUIConditionalBehaviour", -10, 1,
                      Field("DataPoolID", 2) + Field("X", 0) + Field("Y", 0) + Field("Operation", 3) +
                          Field("PropertyType", 0) + Field("PropertyValue", "1") + Tag("X") +
                          Field("CommandClassID", 99) + Tag("/X")),
         "Invalid command ID 99"},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CTraceCapture kTrace;
        std::unique_ptr<CGUIBehaviourDecorator> pk(k.kMake());
        // The text before the read, for comparison after the refused read.
        const std::string kBefore = WriteXml(*pk);
        EXPECT_THROW(ReadInto(*pk, k.kXml), CGUIStreamingException);
        // The message must be logged exactly once for each refused read.
        EXPECT_EQ(kTrace.Count(k.pcLog), 1u);
        // Same text, so no field changed, whatever was read before the failure.
        EXPECT_EQ(WriteXml(*pk), kBefore);
    }
}

// Reading sets the toggle's current state to the initial state read, whatever it was.
TEST_F(GUICmdBehaviourStreamTest, ToggleReadStartsInTheStateRead)
{
    CGUIToggleBehaviour kToggle;  // current state false
    // A version 1 record with initial state true.
    ReadInto(kToggle, BehaviourXml("GUIToggleBehaviour", -11, 1,
                                   Field("InitialState", "true") + Tag("True") + CommandXml("on") + Tag("/True") +
                                       Tag("False") + CommandXml("off") + Tag("/False")));
    EXPECT_TRUE(kToggle.GetInitialState());
    // The current state became true on the read, so the first click runs "off" and the second
    // "on".
    kToggle.DoClick(0, 0);
    kToggle.DoClick(0, 0);
    EXPECT_EQ(RunQueued(), (Names{"off", "on"}));

    // Version 0 is accepted and read in the same layout.
    ReadInto(kToggle, BehaviourXml("GUIToggleBehaviour", -11, 0,
                                   Field("InitialState", "false") + Tag("True") + CommandXml("") + Tag("/True") +
                                       Tag("False") + CommandXml("off") + Tag("/False")));
    // The current state is now false: the first click goes to true with no command, the second to
    // false and runs "off".
    kToggle.DoClick(0, 0);
    kToggle.DoClick(0, 0);
    EXPECT_EQ(RunQueued(), Names{"off"}) << "version 0 is read too, and the true command is gone";
}

// The stored value is read as text and then takes the type read: "5" as UB_INT compares as the
// number 5, as UB_STRING as the text.
TEST_F(GUICmdBehaviourStreamTest, ConditionalValueTakesTheTypeRead)
{
    const struct
    {
        int iType;
        const char* pcText;
        int iPoolValue;
        bool bFires;  // for OP_GREATER
    } akCases[] = {
        {CGUIValue::UB_INT, "5", 10, true},    {CGUIValue::UB_INT, "5", 5, false},
        {CGUIValue::UB_STRING, "5", 10, false}, {CGUIValue::UB_STRING, "5", 6, true},
        {CGUIValue::UB_FLOAT, "5.5", 6, true},  {CGUIValue::UB_FLOAT, "5.5", 5, false},
        {CGUIValue::UB_BOOL, "true", 0, false},
    };
    // Entry 2 holds one value at (0, 0), which the record's X and Y name.
    CGUIDataPool::SetQuantity(DP(2), 1, 1, false);
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(std::string(k.pcText) + " as type " + std::to_string(k.iType) + " against " +
                     std::to_string(k.iPoolValue));
        const std::string kXml = BehaviourXml(
            "GUIConditionalBehaviour", -10, 1,
            Field("DataPoolID", 2) + Field("X", 0) + Field("Y", 0) + Field("Operation", 5) +
                Field("PropertyType", k.iType) + Field("PropertyValue", k.pcText) + CommandXml("fired"));
        // LoadXml also checks that the whole record was read.
        std::unique_ptr<CGUIBehaviourDecorator> pk = LoadXml(kXml);
        CGUIConditionalBehaviour* pkConditional = dynamic_cast<CGUIConditionalBehaviour*>(pk.get());
        ASSERT_NE(pkConditional, nullptr);
        // The stored value keeps the type read, not the type its text would suggest.
        EXPECT_EQ(pkConditional->GetValue().GetType(), k.iType);
        // The int is compared in the stored type. For example, as UB_STRING the text "10" sorts
        // before "5", so 10 does not fire but 6 does. As UB_FLOAT, 6 > 5.5 fires and 5 does not.
        CGUIDataPool::Set(DP(2), CGUIValue(k.iPoolValue));
        // Notified by entry 2 itself. The comparison reads the configured entry, which is the same
        // entry here.
        pk->OnDataPool(DP(2));
        EXPECT_EQ(RunQueued(), k.bFires ? Names{"fired"} : Names());
    }
}
}  // namespace
