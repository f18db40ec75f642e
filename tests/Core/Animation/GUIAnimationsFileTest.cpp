// The animations file: names, failures, counts and round trips through the real XML writer, the resource file handler and the XML reader.
#include "AnimationTestSupport.h"
#include "FileTestSupport.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIFileSysWrap.h"
#include "GUIResourceManager.h"

#include <gmock/gmock.h>

#include <filesystem>


namespace
{
// Animations-file tests on the XML streams fixture, with a temporary directory for each test's
// files.
class CAnimationsFileTest : public TWithXMLStreams<CAnimationFixture>
{
protected:
    // After the base SetUp, both managers are recreated, and a CRecFactory on the shared log is
    // registered. Recording animations found in a file are therefore rebuilt and counted in
    // m_kAnimLog.
    void SetUp() override
    {
        TWithXMLStreams<CAnimationFixture>::SetUp();
        CGUIResourceManager::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CRecFactory(m_kAnimLog), true);
    }
    // Deletes both managers before the base TearDown so no factory or resource setting reaches the
    // next test.
    void TearDown() override
    {
        CGUIResourceManager::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        TWithXMLStreams<CAnimationFixture>::TearDown();
    }
    bool Read(const std::string& kPath) { return Anims().ReadAnimationsFromFile(Str(kPath)); }
    bool Write(const std::string& kPath) { return Anims().WriteAnimationsToFile(Str(kPath)); }

    // A file written item by item through the active writer, for files the handler would not write.
    void WriteFile(const std::string& kPath, const std::function<void(CGUIStreamWriter&)>& kBody)
    {
        // ASSERT_TRUE returns from WriteFile on failure, before the writer is touched. The writer
        // is detached before the file object is deleted, so it keeps no pointer to it.
        uB_File* pkFile = CGUIFileSysWrap::GetInstance().OpenPlatformFile(Str(kPath), uB_File::FS_WRITEACCESS);
        ASSERT_TRUE(pkFile != nullptr && pkFile->IsOpen());
        m_pkWriter->SetStreamingFile(pkFile);
        kBody(*m_pkWriter);
        m_pkWriter->SetStreamingFile(nullptr);
        delete pkFile;
    }
    // Writes one chain in the file's layout with ChainType 1, which is how CHAINED_ANIMATION is
    // written, and never cyclic. Each entry is an animation ID and its offset.
    static void ChainBlock(CGUIStreamWriter& rkWriter, int iVersion, int iID, std::vector<std::pair<int, int>> akEntries)
    {
        rkWriter.WriteCommentTag("AnimationChain");
        rkWriter.WriteInt(iVersion, "ClassVersion");
        rkWriter.WriteInt(1, "ChainType");
        rkWriter.WriteInt(iID, "AnimationChainID");
        rkWriter.WriteBool(false, "CyclicAnimation");
        rkWriter.WriteInt(static_cast<int>(akEntries.size()), "NofAnimations");
        for (const auto& k : akEntries)
        {
            rkWriter.WriteCommentTag("Animation");
            rkWriter.WriteInt(k.first, "AnimationID");
            rkWriter.WriteInt(k.second, "AnimationOffset");
            rkWriter.WriteCommentTag("/Animation");
        }
        rkWriter.WriteCommentTag("/AnimationChain");
    }
    // AnimationsWithoutObject counts what the handler returns for a null object. RecByID gives
    // null for an ID that is missing or not of the recording type.
    uB_UInt ChainCount() { return Anims().GetAnimationChains()->GetQuantity(); }
    uB_UInt AnimationsWithoutObject() { return Anims().GetAnimations(nullptr).GetQuantity(); }
    CRecAnimation* RecByID(uB_UInt uiID) { return dynamic_cast<CRecAnimation*>(Anims().GetAnimation(uiID)); }
    // A file of the given animations (recording type) and no chains.
    void AnimationsFile(const std::string& kPath, const std::vector<std::pair<int, std::string>>& akIDName)
    {
        // Each entry is written from a local recording animation with duration 100 and step 10
        // under the given ID. The cast turns -1 into the unsigned ID that is read back as
        // 4294967295.
        WriteFile(kPath, [&](CGUIStreamWriter& rk) {
            rk.WriteCommentTag("Animations");
            rk.WriteStreamingFileHeader(1);
            rk.WriteInt(static_cast<int>(akIDName.size()), "AnimationCount");
            for (const auto& k : akIDName)
            {
                CRecAnimation kAnim(m_kAnimLog, k.second, nullptr, 100, 10);
                kAnim.SetID(static_cast<uB_UInt>(k.first));
                rk.WriteAnimationToFile(&kAnim);
            }
            rk.WriteInt(0, "AnimationChainCount");
            rk.WriteCommentTag("/Animations");
        });
    }

    // Temporary directory holding the files each test writes and reads.
    CTempDir m_kDir;
};
}  // namespace

TEST_F(CAnimationsFileTest, AnEmptyRegistryWritesNoFile)
{
    // With no animations and no chains, Write returns false and creates no file.
    const std::string kPath = m_kDir / "empty.xml";
    EXPECT_FALSE(Write(kPath));
    EXPECT_FALSE(std::filesystem::exists(kPath));
}

TEST_F(CAnimationsFileTest, APathThatCannotBeOpenedLogsBothErrorsAndThrows)
{
    // The chain's constructor registers it with the handler, as the chain round trip below shows.
    // The registry is therefore not empty, and the write is tried.
    new CGUIAnimationChain();
    const std::string kPath = m_kDir / "no/such/dir/anims.xml";
    CTraceCapture kTrace;
    // The directory does not exist. Both the open error and the write error are logged before
    // CGUIException leaves WriteAnimationsToFile.
    EXPECT_THROW(Write(kPath), CGUIException);
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIAnimationHandler::WriteAnimationsToFile: Could not open file '" + kPath +
                                   "'.\n"));
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIAnimationHandler::WriteAnimationsToFile: Could not write animations file '" +
                                   kPath + "'.\n"));
}

TEST_F(CAnimationsFileTest, AFileThatCannotBeOpenedIsLoggedAndGivesFalse)
{
    const std::string kPath = m_kDir / "missing.xml";
    CTraceCapture kTrace;
    // Reading a missing file returns false. The DEBUG line naming the path comes first, then the
    // load error.
    EXPECT_FALSE(Read(kPath));
    ASSERT_FALSE(kTrace.Lines().empty());
    EXPECT_EQ(kTrace.Lines().front(),
              "DEBUG: CGUIAnimationHandler::ReadAnimationsFromFile: Opening file '" + kPath + "'.\n");
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Could not load file '" + kPath +
                                   "'.\n"));
}

TEST_F(CAnimationsFileTest, TheResourceManagerSwitchesCompleteTheName)
{
    struct Case
    {
        bool bSuffix;
        bool bPrefix;
        const char* pcOpened;
    };
    // The suffix switch adds .xml and the prefix switch adds animations_ to the bare name intro.
    // Each case writes its file under the name that should be opened.
    const Case akCases[] = {
        {false, false, "intro"},
        {true, false, "intro.xml"},
        {false, true, "animations_intro"},
        {true, true, "animations_intro.xml"},
    };
    // Files are written and opened relative to the temporary directory while the guard lives.
    CWorkingDirGuard kCwd(m_kDir.Path());
    for (const Case& k : akCases)
    {
        WriteFile(k.pcOpened, [](CGUIStreamWriter& rk) {
            rk.WriteCommentTag("Animations");
            rk.WriteStreamingFileHeader(1);
            rk.WriteInt(0, "AnimationCount");
            rk.WriteInt(1, "AnimationChainCount");
            // A single empty chain with ID 40. Finding it after the read proves that the completed
            // name was the file opened.
            ChainBlock(rk, 2, 40, {});
            rk.WriteCommentTag("/Animations");
        });
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        rkResources.SetPredictResourceFileExtension(k.bSuffix);
        rkResources.SetAddResourceFilePrefix(k.bPrefix);
        CTraceCapture kTrace;
        EXPECT_TRUE(Anims().ReadAnimationsFromFile(uB_String("intro"))) << k.pcOpened;
        EXPECT_TRUE(Logged(kTrace, std::string("Opening file '") + k.pcOpened + "'.\n")) << k.pcOpened;
        EXPECT_NE(Anims().GetAnimationChain(40), nullptr) << k.pcOpened;
        // The chain and the file are removed so the next case cannot find ID 40 left over.
        Anims().RemoveAllAnimationChains();
        std::filesystem::remove(k.pcOpened);
    }
}

TEST_F(CAnimationsFileTest, ChainsAreWrittenAndReadBack)
{
    // The first chain is parallel and cyclic, the second chained and not. Renumbering the first to
    // 12 leaves the second its ID 2.
    CGUIAnimationChain* pkA = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, true);
    new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    Anims().SetID(pkA, 12);
    const std::string kPath = m_kDir / "chains.xml";
    ASSERT_TRUE(Write(kPath));
    // Parallel is written as ChainType 0 and chained as 1, and the chains appear in the order they
    // were created.
    EXPECT_EQ(ReadFile(kPath), "<Animations>\n<FileVersion>1</FileVersion>\n<AnimationCount>0</AnimationCount>\n"
                               "<AnimationChainCount>2</AnimationChainCount>\n"
                               "<AnimationChain>\n<ClassVersion>2</ClassVersion>\n<ChainType>0</ChainType>\n"
                               "<AnimationChainID>12</AnimationChainID>\n<CyclicAnimation>true</CyclicAnimation>\n"
                               "<NofAnimations>0</NofAnimations>\n</AnimationChain>\n"
                               "<AnimationChain>\n<ClassVersion>2</ClassVersion>\n<ChainType>1</ChainType>\n"
                               "<AnimationChainID>2</AnimationChainID>\n<CyclicAnimation>false</CyclicAnimation>\n"
                               "<NofAnimations>0</NofAnimations>\n</AnimationChain>\n</Animations>\n");
    // Clearing the chains first means every chain found after the read comes from the file.
    Anims().RemoveAllAnimationChains();
    ASSERT_TRUE(Read(kPath));
    ASSERT_EQ(ChainCount(), 2u);
    CGUIAnimationChain* pkRead = Anims().GetAnimationChain(12);
    ASSERT_NE(pkRead, nullptr);
    EXPECT_EQ(pkRead->GetChainType(), CGUIAnimationChain::PARALLEL_ANIMATION);
    EXPECT_TRUE(pkRead->GetCyclicAnimation());
    ASSERT_NE(Anims().GetAnimationChain(2), nullptr);
    EXPECT_EQ(Anims().GetAnimationChain(2)->GetChainType(), CGUIAnimationChain::CHAINED_ANIMATION);
}

TEST_F(CAnimationsFileTest, AChainInTheFileRefersToAnimationsReadBeforeIt)
{
    // a and b, each with duration 100, stay registered in memory; the file names them only by ID.
    CRecAnimation* pkA = Rec("a", 100);
    CRecAnimation* pkB = Rec("b", 100);
    const std::string kPath = m_kDir / "refs.xml";
    WriteFile(kPath, [&](CGUIStreamWriter& rk) {
        rk.WriteCommentTag("Animations");
        rk.WriteStreamingFileHeader(1);
        rk.WriteInt(1, "AnimationCount");
        rk.WriteAnimationToFile(nullptr);  // an empty entry is skipped
        rk.WriteInt(1, "AnimationChainCount");
        // Chain 7 is chained: b at offset 0 first, then a with offset 50.
        ChainBlock(rk, 2, 7, {{static_cast<int>(pkB->GetID()), 0}, {static_cast<int>(pkA->GetID()), 50}});
        rk.WriteCommentTag("/Animations");
    });
    ASSERT_TRUE(Read(kPath));
    CGUIAnimationChain* pkChain = Anims().GetAnimationChain(7);
    ASSERT_NE(pkChain, nullptr);
    Anims().StartAnimationChain(7);
    // b runs from 0 to 100, and a starts 50 ms after b ends: 100 + 50 = 150.
    RunTo(400);
    EXPECT_EQ(pkB->m_auiStarts, std::vector<uB_UInt>{0});
    EXPECT_EQ(pkA->m_auiStarts, std::vector<uB_UInt>{150});
}

TEST_F(CAnimationsFileTest, AStreamingErrorIsReportedAndKeepsWhatWasRead)
{
    const std::string kPath = m_kDir / "broken.xml";
    CRecAnimation* pkA = Rec("a", 100);
    WriteFile(kPath, [&](CGUIStreamWriter& rk) {
        rk.WriteCommentTag("Animations");
        rk.WriteStreamingFileHeader(1);
        rk.WriteInt(0, "AnimationCount");
        // The count promises three chains, but the third entry is a plain int, so reading it
        // throws a streaming exception.
        rk.WriteInt(3, "AnimationChainCount");
        ChainBlock(rk, 2, 21, {});
        ChainBlock(rk, 2, 22, {{static_cast<int>(pkA->GetID()), 0}});
        rk.WriteInt(5, "NotAChain");
    });
    CTraceCapture kTrace;
    EXPECT_FALSE(Read(kPath));
    // The exception is caught inside ReadAnimationsFromFile, logged once and turned into false.
    EXPECT_EQ(kTrace.Count("ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Caught a streaming exception."
                           "Problem encountered while streaming file " +
                           kPath),
              1u);
    // Chains 21 and 22, read before the failure, stay registered.
    EXPECT_NE(Anims().GetAnimationChain(21), nullptr);
    EXPECT_NE(Anims().GetAnimationChain(22), nullptr);
    EXPECT_EQ(ChainCount(), 2u) << "the chain that failed is not kept";
    EXPECT_EQ(Anims().GetAnimation(pkA->GetID()), pkA) << "its animations are";
    // The reader holds no file afterwards: the next read works.
    Anims().RemoveAllAnimationChains();
    const std::string kGood = m_kDir / "good.xml";
    WriteFile(kGood, [&](CGUIStreamWriter& rk) {
        rk.WriteCommentTag("Animations");
        rk.WriteStreamingFileHeader(1);
        rk.WriteInt(0, "AnimationCount");
        rk.WriteInt(0, "AnimationChainCount");
        rk.WriteCommentTag("/Animations");
    });
    EXPECT_TRUE(Read(kGood));
}

TEST_F(CAnimationsFileTest, NegativeCountsAreBadData)
{
    struct Case
    {
        const char* pcName;
        int iAnimations;
        int iChains;
        const char* pcLog;
    };
    // -2147483647 - 1 writes the smallest int without the literal 2147483648, which does not fit
    // in int.
    const Case akCases[] = {
        {"animations", -1, 0, "ERROR: CGUIAnimationHandler::ReadFromStream: Invalid AnimationCount -1.\n"},
        {"chains", 0, -2147483647 - 1,
         "ERROR: CGUIAnimationHandler::ReadFromStream: Invalid AnimationChainCount -2147483648.\n"},
    };
    for (const Case& k : akCases)
    {
        const std::string kPath = m_kDir / (std::string(k.pcName) + ".xml");
        WriteFile(kPath, [&](CGUIStreamWriter& rk) {
            rk.WriteCommentTag("Animations");
            rk.WriteStreamingFileHeader(1);
            rk.WriteInt(k.iAnimations, "AnimationCount");
            rk.WriteInt(k.iChains, "AnimationChainCount");
            rk.WriteCommentTag("/Animations");
        });
        CTraceCapture kTrace;
        // Each negative count is logged with its value, raised as one streaming exception, and
        // leaves no chains.
        EXPECT_FALSE(Read(kPath)) << k.pcName;
        EXPECT_TRUE(Logged(kTrace, k.pcLog)) << k.pcName;
        EXPECT_EQ(kTrace.Count("Caught a streaming exception."), 1u) << k.pcName;
        EXPECT_EQ(ChainCount(), 0u);
    }
}

TEST_F(CAnimationsFileTest, AHugeCountReadsOnlyTheEntriesThere)
{
    const std::string kPath = m_kDir / "huge.xml";
    WriteFile(kPath, [&](CGUIStreamWriter& rk) {
        rk.WriteCommentTag("Animations");
        rk.WriteStreamingFileHeader(1);
        rk.WriteInt(0, "AnimationCount");
        // The count asks for INT_MAX chains, but only one follows and the file stops there. The
        // read returns false and keeps the one chain it read.
        rk.WriteInt(2147483647, "AnimationChainCount");
        ChainBlock(rk, 2, 1, {});
    });
    EXPECT_FALSE(Read(kPath));
    EXPECT_EQ(ChainCount(), 1u);
}

// ---- animations through the factories ----

TEST_F(CAnimationsFileTest, AnimationsAndChainsRoundTrip)
{
    // The object with ID 5 is in the tree. a is the first animation (ID 1) with duration 300, step
    // 25 and delete-after-finish; b is renumbered to 40 with step 0.
    CProbe* pkObj = Probe("obj", &Root(), 0, 0, 10, 10, 5);
    CRecAnimation* pkA = Rec("a", 300, 25, pkObj, true);
    pkA->SetAnimatedObjectID(ID(5));
    CRecAnimation* pkB = Rec("b", 100, 0);
    Anims().SetID(pkB, 40);
    // The parallel chain gets ID 1 and holds b at offset 100 and a at 0. The chained one is
    // renumbered to 9 and holds b at offset 70.
    CGUIAnimationChain* pkParallel = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, true);
    pkParallel->AddAnimation(pkB, 100);
    pkParallel->AddAnimation(pkA, 0);
    CGUIAnimationChain* pkChained = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    pkChained->AddAnimation(pkB, 70);
    Anims().SetID(pkChained, 9);
    const std::string kFirst = m_kDir / "first.xml";
    ASSERT_TRUE(Write(kFirst));

    // Everything is cleared and every recording animation destroyed, so all that follows is built
    // by the factory from the file.
    Anims().RemoveAllAnimationChains();
    Anims().RemoveAllAnimations();
    ASSERT_EQ(m_kAnimLog.m_iLive, 0);
    ASSERT_TRUE(Read(kFirst));

    CRecAnimation* pkReadA = RecByID(1);
    CRecAnimation* pkReadB = RecByID(40);
    ASSERT_NE(pkReadA, nullptr);
    ASSERT_NE(pkReadB, nullptr);
    EXPECT_EQ(m_kAnimLog.m_iLive, 2);
    EXPECT_EQ(pkReadA->Name(), "a");
    EXPECT_EQ(pkReadA->GetDuration(), 300u);
    EXPECT_EQ(pkReadA->GetStepTime(), 25u);
    EXPECT_TRUE(pkReadA->IsDeletedAfterFinish());
    EXPECT_EQ(pkReadA->GetAnimatedObjectID(), ID(5));
    EXPECT_EQ(pkReadA->GetAnimatedObject(), pkObj) << "looked up at once";
    EXPECT_EQ(pkReadB->Name(), "b");
    // Step time 0 comes back as 0, since the handler's default is taken only when an animation
    // starts.
    EXPECT_EQ(pkReadB->GetStepTime(), 0u);
    ASSERT_NE(Anims().GetAnimationChain(1), nullptr);
    ASSERT_NE(Anims().GetAnimationChain(9), nullptr);
    EXPECT_EQ(Anims().GetAnimationChain(9)->GetAnimation(40), pkReadB);

    // Written again, the registry gives the same file.
    const std::string kSecond = m_kDir / "second.xml";
    ASSERT_TRUE(Write(kSecond));
    // The two files are equal byte for byte: IDs, order and fields all survive the round trip.
    EXPECT_EQ(ReadFile(kSecond), ReadFile(kFirst));

    // And it runs: the parallel chain starts a at 0 and b at 100.
    Anims().StartAnimationChain(1);
    RunFor(150);
    EXPECT_EQ(pkReadA->m_auiStarts.size(), 1u);
    EXPECT_EQ(pkReadB->m_auiStarts.size(), 1u);
}

TEST_F(CAnimationsFileTest, AnIDAlreadyInUseIsReportedAndBothStayRegistered)
{
    // old takes ID 1 before the file is read.
    CRecAnimation* pkOld = Rec("old");
    const std::string kPath = m_kDir / "clash.xml";
    AnimationsFile(kPath, {{1, "new"}, {7, "seven"}});
    CTraceCapture kTrace;
    // The duplicate ID 1 from the file is logged once, yet the read still returns true.
    // GetAnimation(1) keeps old, while new still counts, giving three animations and three live
    // ones.
    ASSERT_TRUE(Read(kPath));
    EXPECT_EQ(kTrace.Count("ERROR: CGUIAnimationHandler::AddAnimationInternal: The animation id 1 already exists. The "
                           "animation will not be added.\n"),
              1u);
    EXPECT_EQ(Anims().GetAnimation(1), pkOld);
    EXPECT_EQ(AnimationsWithoutObject(), 3u);
    EXPECT_EQ(RecByID(7)->Name(), "seven");
    EXPECT_EQ(m_kAnimLog.m_iLive, 3);
}

TEST_F(CAnimationsFileTest, TheHighestIDFromAFileDoesNotMakeTheNextIDZero)
{
    const std::string kPath = m_kDir / "high.xml";
    // -1 is written and read back as 4294967295. A new animation made afterwards gets ID 1, not 0.
    AnimationsFile(kPath, {{-1, "high"}});
    ASSERT_TRUE(Read(kPath));
    EXPECT_EQ(RecByID(4294967295u)->Name(), "high");
    EXPECT_EQ(Rec("next")->GetID(), 1u);
}

TEST_F(CAnimationsFileTest, AnAnimationNoFactoryKnowsEndsTheReadKeepingTheOnesBefore)
{
    const std::string kPath = m_kDir / "unknown.xml";
    WriteFile(kPath, [&](CGUIStreamWriter& rk) {
        rk.WriteCommentTag("Animations");
        rk.WriteStreamingFileHeader(1);
        rk.WriteInt(2, "AnimationCount");
        CRecAnimation kAnim(m_kAnimLog, "first", nullptr, 100, 10);
        kAnim.SetID(3);
        rk.WriteAnimationToFile(&kAnim);
        // A frame whose class ID 9999 no registered factory knows.
        rk.WriteCommentTag("GUIAnimationOther");
        rk.WriteInt(9999, "AnimationClassID");
        rk.WriteCommentTag("/GUIAnimationOther");
        rk.WriteInt(0, "AnimationChainCount");
        rk.WriteCommentTag("/Animations");
    });
    CTraceCapture kTrace;
    // The factory error ends the read with false through one streaming exception. The animation
    // with ID 3, read before it, stays. The written local animation is gone, so that read one is
    // the only live recording animation.
    EXPECT_FALSE(Read(kPath));
    EXPECT_TRUE(Logged(kTrace, "CGUIFactoryManager::LoadAnimationFromStream: Invalid animation ID 9999.\n"));
    EXPECT_EQ(kTrace.Count("Caught a streaming exception."), 1u);
    EXPECT_EQ(RecByID(3)->Name(), "first");
    EXPECT_EQ(m_kAnimLog.m_iLive, 1);
}
