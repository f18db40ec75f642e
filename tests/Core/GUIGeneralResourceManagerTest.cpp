// Tests of the general resource manager: the index rule, loading from disk and from packed data in memory, interpreters, observers and resizing.
#include "ResourceIds.h"
#include "FileTestSupport.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIGeneralResourceManager.h"
#include "GUIResourceFileHandler.h"
#include "PackedResourceSupport.h"
#include "TraceCapture.h"
#include "uB_File.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace
{
typedef CGUIGeneralResourceManager M;

// Reads the whole file it is given, from where the file stands; an optional action runs in the middle.
class CReadingInterpreter : public CGUIGeneralResourceInterpreter
{
public:
    // Reads the file in two halves around an optional action, so a test can change the resource
    // while its file is half read; for a 10-byte file that is 5 bytes, the action, then 5 bytes,
    // and for 7 bytes it is 3 then 4.
    void Interpret(uB_File* pkFile) override
    {
        ++m_iCalls;
        // The position is taken before any read, so it records where the manager handed the file
        // over.
        m_uiStartPosition = pkFile->GetPosition();
        const uB_UInt uiHalf = pkFile->GetFilesize() / 2;
        std::string kFirst(uiHalf, '\0');
        pkFile->Read8(reinterpret_cast<uB_UByte*>(&kFirst[0]), uiHalf);
        if (m_fnDuringRead)
            m_fnDuringRead();
        std::string kRest(pkFile->GetFilesize() - uiHalf, '\0');
        pkFile->Read8(reinterpret_cast<uB_UByte*>(&kRest[0]), static_cast<uB_UInt>(kRest.size()));
        m_kContent = kFirst + kRest;
    }

    int m_iCalls = 0;
    // Starts at a value no test expects, so a recorded 0 can only come from a real call.
    uB_UInt m_uiStartPosition = 0xFFFFFFFFu;
    std::string m_kContent;
    std::function<void()> m_fnDuringRead;
};

// Writes its name into a shared log; may act when told.
class CNamedObserver : public CGUIGeneralResourceObserver
{
public:
    CNamedObserver(std::string kName, std::vector<std::string>& rkLog) : m_kName(std::move(kName)), m_rkLog(rkLog) {}
    // The name is logged before the action runs, so an observer whose action throws or removes
    // others still shows up in the log.
    void OnResourceChange() override
    {
        m_rkLog.push_back(m_kName);
        if (m_fnAction)
            m_fnAction();
    }

    std::function<void()> m_fnAction;

private:
    std::string m_kName;
    std::vector<std::string>& m_rkLog;
};

class GUIGeneralResourceManagerTest : public ::testing::Test
{
protected:
    // The manager is discarded before and after each test so tables, content and observers never
    // leak between tests; the open-file count taken here is what TearDown expects to see again.
    void SetUp() override
    {
        M::DeleteInstance();
        m_uiOpenFiles = Files().GetNumberOfOpenFiles();
    }
    void TearDown() override
    {
        M::DeleteInstance();
        EXPECT_EQ(Files().GetNumberOfOpenFiles(), m_uiOpenFiles) << "every file read was closed";
    }

    static M& Manager() { return CGUIComponentManager::GetInstance().GetGeneralResourceManager(); }
    static CGUIResourceFileHandler& Files() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }

    // Applies a fresh interpreter and returns what it read; an exception from ApplyInterpreter
    // passes straight out, which the tests use to show an ID holds nothing.
    std::string Interpret(int iID)
    {
        CReadingInterpreter kInterpreter;
        Manager().ApplyInterpreter(Res(iID), kInterpreter);
        return kInterpreter.m_kContent;
    }
    // Writes the file into the test's temporary directory and returns its full path for
    // LoadResource.
    std::string File(const std::string& kName, const std::string& kContent)
    {
        WriteFile(m_kDir / kName, kContent);
        return m_kDir / kName;
    }

    CTraceCapture m_kTrace;
    CTempDir m_kDir;
    uB_UInt m_uiOpenFiles = 0;
};
}  // namespace

TEST_F(GUIGeneralResourceManagerTest, IndexRuleAndOutOfRangeIDs)
{
    EXPECT_EQ(Manager().GetNOFResources(), cuiNOFGeneralResources);
    const std::string kPath = File("layout.xml", "german");
    // The lowest framework ID has index 0, the last application ID the last index.
    Manager().LoadResource(Str(kPath), KBD_LAYOUT_GERMAN);
    EXPECT_EQ(Interpret(KBD_LAYOUT_GERMAN), "german");
    // The second load uses the highest ID the table accepts, so the one just above it is the first
    // of the bad IDs tried below.
    Manager().LoadResource(Str(kPath), Res(static_cast<int>(cuiNOFGeneralResources) - 5));
    EXPECT_EQ(Interpret(static_cast<int>(cuiNOFGeneralResources) - 5), "german");

    CReadingInterpreter kInterpreter;
    std::vector<std::string> akTold;
    CNamedObserver kObserver("o", akTold);
    struct Op_t
    {
        const char* pcName;
        std::function<void(GeneralResource_t)> fnCall;
    };
    // Every operation is tried with every bad ID; each must throw and log exactly one out-of-range
    // line naming itself and the ID.
    const std::vector<Op_t> akOps = {
        {"LoadResource", [&](GeneralResource_t e) { Manager().LoadResource(Str(kPath), e); }},
        {"UnloadResource", [&](GeneralResource_t e) { Manager().UnloadResource(e); }},
        {"ApplyInterpreter", [&](GeneralResource_t e) { Manager().ApplyInterpreter(e, kInterpreter); }},
        {"AddObserver", [&](GeneralResource_t e) { Manager().AddObserver(e, &kObserver); }},
        {"RemoveObserver", [&](GeneralResource_t e) { Manager().RemoveObserver(e, &kObserver); }},
    };
    for (const Op_t& rkOp : akOps)
    {
        // Just past the top of the table, below the bottom, and both extremes of int, to catch
        // arithmetic that wraps.
        for (int iID : {static_cast<int>(cuiNOFGeneralResources) - 4, -5, INT_MIN, INT_MAX})
        {
            SCOPED_TRACE(std::string(rkOp.pcName) + " " + std::to_string(iID));
            m_kTrace.Clear();
            EXPECT_THROW(rkOp.fnCall(Res(iID)), CGUIException);
            EXPECT_EQ(m_kTrace.Count("ERROR: CGUIGeneralResourceManager::" + std::string(rkOp.pcName) +
                                     ": Given resource ID is out of range: " + std::to_string(iID) + "\n"),
                      1u);
        }
    }
    // The interpreter and observer were never reached, so refused calls throw before touching
    // anything.
    EXPECT_EQ(kInterpreter.m_iCalls, 0);
    EXPECT_TRUE(akTold.empty());
    EXPECT_EQ(Interpret(KBD_LAYOUT_GERMAN), "german") << "refused calls change nothing";
}

TEST_F(GUIGeneralResourceManagerTest, MissingFileTellsObserversAndLeavesNothingToInterpret)
{
    std::vector<std::string> akTold;
    CNamedObserver kObserver("video", akTold);
    Manager().AddObserver(Res(1), &kObserver);
    const std::string kMissing = m_kDir / "missing.avi";
    // The file cannot be opened, yet the observer is still told of the load while nothing is
    // stored for the ID.
    Manager().LoadResource(Str(kMissing), Res(1));
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file '" + kMissing +
                             "'\n"),
              1u);
    EXPECT_EQ(akTold, std::vector<std::string>{"video"});
    CReadingInterpreter kInterpreter;
    EXPECT_THROW(Manager().ApplyInterpreter(Res(1), kInterpreter), CGUIException);
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIGeneralResourceManager::ApplyInterpreter: Requested resource not found: 1. "
                             "Failed to apply CGUIGeneralResourceInterpreter.\n"),
              1u);
    EXPECT_EQ(kInterpreter.m_iCalls, 0);

    // Never loaded, and an empty file, are the same to an interpreter.
    EXPECT_THROW(Manager().ApplyInterpreter(Res(2), kInterpreter), CGUIException);
    // A file of zero bytes is stored but gives an interpreter nothing to read, so ApplyInterpreter
    // refuses it just as it refuses an ID never loaded.
    Manager().LoadResource(Str(File("empty.bin", "")), Res(3));
    EXPECT_THROW(Manager().ApplyInterpreter(Res(3), kInterpreter), CGUIException);
    EXPECT_EQ(kInterpreter.m_iCalls, 0);
}

TEST_F(GUIGeneralResourceManagerTest, ObserversAreToldOfEveryLoadOnlyOnceEachAndInOrder)
{
    std::vector<std::string> akTold;
    CNamedObserver kFirst("first", akTold);
    CNamedObserver kSecond("second", akTold);
    CNamedObserver kOther("other", akTold);
    Manager().AddObserver(Res(1), &kFirst);
    Manager().AddObserver(Res(1), &kSecond);
    // Adding an observer already registered for the ID does not register it a second time, so each
    // load tells it once.
    Manager().AddObserver(Res(1), &kFirst);  // kept once
    Manager().AddObserver(Res(2), &kOther);
    Manager().RemoveObserver(Res(1), &kOther);  // not registered there: nothing changes
    const std::string kPath = File("clip.bin", "frames");

    Manager().LoadResource(Str(kPath), Res(1));
    Manager().LoadResource(Str(kPath), Res(1));
    // Two loads, each telling the two registered observers once, in the order they were added.
    EXPECT_EQ(akTold, (std::vector<std::string>{"first", "second", "first", "second"}));
    akTold.clear();
    Manager().UnloadResource(Res(1));
    Manager().UnloadResource(Res(1));  // nothing loaded any more: nothing happens
    EXPECT_TRUE(akTold.empty()) << "unloading tells nobody";

    // An observer that removes the next one while it is told: the removed one is not told.
    kFirst.m_fnAction = [&] { Manager().RemoveObserver(Res(1), &kSecond); };
    Manager().LoadResource(Str(kPath), Res(1));
    EXPECT_EQ(akTold, std::vector<std::string>{"first"});
    // Removing an observer leaves the loaded content untouched.
    EXPECT_EQ(Interpret(1), "frames");
}

TEST_F(GUIGeneralResourceManagerTest, FailingObserverStopsTheOthersAndIsReportedAsALoadError)
{
    std::vector<std::string> akTold;
    CNamedObserver kFailing("failing", akTold);
    CNamedObserver kLater("later", akTold);
    // The exception leaves LoadResource as a CGUIException after one logged error, and the
    // observer added after this one is never told.
    kFailing.m_fnAction = [] { throw CGUIException(); };
    Manager().AddObserver(Res(2), &kFailing);
    Manager().AddObserver(Res(2), &kLater);
    const std::string kPath = File("movie.avi", "data");
    EXPECT_THROW(Manager().LoadResource(Str(kPath), Res(2)), CGUIException);
    EXPECT_EQ(akTold, std::vector<std::string>{"failing"});
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIGeneralResourceManager::LoadResource: Error loading or interpreting resource "
                             "content from path '" + kPath + "\n"),
              1u);
    EXPECT_EQ(Interpret(2), "data") << "the content was stored before the observers were told";
}

// Packed data held in memory is read in place; disk files are copied when loaded.
TEST_F(GUIGeneralResourceManagerTest, PackedDataInMemoryIsUsedInPlaceAndDiskFilesAreCopied)
{
    const Pack kPack = BuildPack(2, 8, {{"kbd/german.xml", "QWERTZ"}, {"kbd/english.xml", "QWERTY"}});
    // The pack is copied to a buffer the test owns, so its bytes can be changed after the file
    // handler has been given it.
    std::unique_ptr<uint8_t[]> pubData = HeapCopy(kPack.aubData);
    ASSERT_TRUE(Files().SetResourceData(pubData.get(), static_cast<uB_UInt>(kPack.aubData.size())));
    // A name relative to the pack, not a disk path, finds the entry inside the registered data.
    Manager().LoadResource(Str("kbd/german.xml"), KBD_LAYOUT_GERMAN);
    EXPECT_EQ(Interpret(KBD_LAYOUT_GERMAN), "QWERTZ");
    // The content points into the packed data: a change there shows through.
    const std::string kPacked(reinterpret_cast<const char*>(pubData.get()), kPack.aubData.size());
    const size_t tAt = kPacked.find("QWERTZ");
    ASSERT_NE(tAt, std::string::npos);
    // Index 5 of "QWERTZ" is the 'Z'; turning it into 'Y' in the buffer makes the next read return
    // "QWERTY", because the stored content refers to the buffer rather than a copy.
    pubData[tAt + 5] = 'Y';
    EXPECT_EQ(Interpret(KBD_LAYOUT_GERMAN), "QWERTY");

    const std::string kPath = File("english.xml", "first");
    Manager().LoadResource(Str(kPath), KBD_LAYOUT_ENGLISH);
    // Rewriting the file after loading leaves the loaded content unchanged.
    WriteFile(kPath, "later");
    EXPECT_EQ(Interpret(KBD_LAYOUT_ENGLISH), "first") << "a disk file is held as a copy";

    // The resource is unloaded before the buffer is unregistered, so no entry still refers to
    // bytes about to be freed when pubData goes out of scope.
    Manager().UnloadResource(KBD_LAYOUT_GERMAN);
    EXPECT_TRUE(Files().RemoveResourceData(pubData.get()));
}

TEST_F(GUIGeneralResourceManagerTest, EachInterpreterGetsItsOwnFileAtTheStart)
{
    Manager().LoadResource(Str(File("layout.bin", "0123456789")), Res(1));
    CReadingInterpreter kFirst;
    CReadingInterpreter kSecond;
    Manager().ApplyInterpreter(Res(1), kFirst);
    Manager().ApplyInterpreter(Res(1), kSecond);
    // The second application to kSecond starts at 0 again, so every call gets a new file object
    // instead of one already read to its end.
    Manager().ApplyInterpreter(Res(1), kSecond);
    EXPECT_EQ(kFirst.m_uiStartPosition, 0u);
    EXPECT_EQ(kSecond.m_uiStartPosition, 0u) << "a file read to its end before is not handed on";
    EXPECT_EQ(kSecond.m_iCalls, 2);
    EXPECT_EQ(kSecond.m_kContent, "0123456789");
}

// An interpreter that unloads or reloads its own ID while it reads keeps reading the bytes it
// was given (under the address sanitizer a freed buffer would be reported).
TEST_F(GUIGeneralResourceManagerTest, InterpreterThatDropsItsResourceKeepsReadingValidBytes)
{
    // 64 'a's then 64 'b's: the interpreter's first half ends exactly at the boundary, so the
    // action fires between the two runs of letters.
    const std::string kOld = File("old.bin", std::string(64, 'a') + std::string(64, 'b'));
    const std::string kNew = File("new.bin", "replacement");
    struct Case_t
    {
        const char* pcName;
        std::function<void()> fnDuringRead;
        const char* pcAfter;  // what the ID holds afterwards, "" for nothing
    };
    const std::vector<Case_t> akCases = {
        {"unload", [&] { Manager().UnloadResource(Res(3)); }, ""},
        {"reload", [&] { Manager().LoadResource(Str(kNew), Res(3)); }, "replacement"},
        {"shrink the table", [&] { Manager().SetNOFResources(2); }, ""},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // The table is restored to full size for every case, because the third case shrinks it to
        // 2.
        Manager().SetNOFResources(cuiNOFGeneralResources);
        Manager().LoadResource(Str(kOld), Res(3));
        CReadingInterpreter kInterpreter;
        kInterpreter.m_fnDuringRead = rkCase.fnDuringRead;
        Manager().ApplyInterpreter(Res(3), kInterpreter);
        // Whatever the action did to ID 3, the bytes read after it are still the old file's second
        // half.
        EXPECT_EQ(kInterpreter.m_kContent, std::string(64, 'a') + std::string(64, 'b'));
        // An empty expectation means ID 3 holds nothing afterwards: unloaded, or cut off by the
        // smaller table.
        if (std::string(rkCase.pcAfter).empty())
        {
            EXPECT_THROW(Interpret(3), CGUIException);
        }
        else
        {
            EXPECT_EQ(Interpret(3), rkCase.pcAfter);
        }
    }
}

TEST_F(GUIGeneralResourceManagerTest, ResizingKeepsContentAndObserversOfTheRemainingIDs)
{
    std::vector<std::string> akTold;
    CNamedObserver kObserver("obs", akTold);
    Manager().AddObserver(Res(3), &kObserver);
    const std::string kPath = File("res.bin", "kept");
    Manager().LoadResource(Str(kPath), Res(3));
    akTold.clear();

    // A size of 0 is accepted yet leaves the table as it was.
    EXPECT_TRUE(Manager().SetNOFResources(0));
    EXPECT_EQ(Manager().GetNOFResources(), cuiNOFGeneralResources) << "0 keeps the table";

    EXPECT_TRUE(Manager().SetNOFResources(cuiNOFGeneralResources + 10));
    EXPECT_EQ(Manager().GetNOFResources(), cuiNOFGeneralResources + 10);
    EXPECT_EQ(Interpret(3), "kept");
    // ID 13 only exists in the grown table and starts with neither content nor observers.
    EXPECT_THROW(Interpret(13), CGUIException) << "a new entry starts empty";
    Manager().LoadResource(Str(kPath), Res(13));
    EXPECT_EQ(Interpret(13), "kept");
    // akTold was cleared after the first load, and loading ID 13 tells nobody, so the single entry
    // comes from this reload of ID 3.
    Manager().LoadResource(Str(kPath), Res(3));
    EXPECT_EQ(akTold, std::vector<std::string>{"obs"}) << "the observer moved with its entry";

    // Shrinking drops the content and the observers of the entries cut off.
    EXPECT_TRUE(Manager().SetNOFResources(6));
    EXPECT_THROW(Interpret(3), CGUIException);
    EXPECT_TRUE(Manager().SetNOFResources(cuiNOFGeneralResources));
    EXPECT_THROW(Interpret(3), CGUIException);
    akTold.clear();
    Manager().LoadResource(Str(kPath), Res(3));
    EXPECT_TRUE(akTold.empty()) << "the observer was forgotten with its entry";
}
