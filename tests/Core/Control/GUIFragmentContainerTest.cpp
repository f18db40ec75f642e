// The fragment container: dialog files loaded as its child, auto-size, the recursion guards, snapshot use through a test root, the placeholder in a memory screen, and its stream record.
#include "MemoryScreenSupport.h"
#include "SelectionTestSupport.h"
#include "TraceCapture.h"

#include "Control/GUIFragmentContainer.h"
#include "GUIControlClassID.h"
#include "GUIResourceFileHandler.h"

#include <fstream>

namespace
{
// Counts the dialogs asked for; with a plane ID set it offers snapshot use with that plane.
class CFragmentRoot : public CTestRoot
{
public:
    CFragmentRoot() : CTestRoot(400, 300) {}
    // Records the requested name before delegating to the base loader, so tests can count
    // requests, including ones whose file is missing. A nonzero m_eSnapshotPlane overwrites both
    // out-parameters after the base call, so whatever the base chose is replaced by snapshot use
    // with that plane. The loaded object is returned unchanged.
    CGUIObject* LoadDialog(const uB_String& kName, uB_Bool& bUseSnapshot, GUIBitmapPlaneID_t& eBitmapPlaneID) override
    {
        m_akAsked.push_back(Utf8(kName));
        CGUIObject* pk = CGUI::LoadDialog(kName, bUseSnapshot, eBitmapPlaneID);
        if (m_eSnapshotPlane != 0)
        {
            bUseSnapshot = true;
            eBitmapPlaneID = m_eSnapshotPlane;
        }
        return pk;
    }
    // Requested names in request order, as UTF-8; tests that loop over cases clear it first.
    std::vector<std::string> m_akAsked;
    // Zero means no override, so a test must get a nonzero plane ID before relying on snapshot
    // use.
    GUIBitmapPlaneID_t m_eSnapshotPlane = 0;
};

class GUIFragmentContainerTest : public CSelectionFixture
{
protected:
    // The prefix ends in a slash so that a bare name resolves to the file that WriteDialog puts in
    // the temporary directory.
    void SetUp() override
    {
        CSelectionFixture::SetUp();
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(
            Str(m_kDir.Path() + "/"));
    }
    CTestRoot* NewRoot() override
    {
        // A typed copy of the pointer is kept so tests can reach the request log and the snapshot
        // plane of the root the fixture uses.
        m_pkFragmentRoot = new CFragmentRoot();
        return m_pkFragmentRoot;
    }
    void TearDown() override
    {
        CSelectionFixture::TearDown();
        // The handler singleton whose prefix SetUp changed is deleted after the base teardown.
        CGUIResourceFileHandler::DeleteInstance();
    }
    // Writes the object as the dialog file of that name (the loader adds "").
    void WriteDialog(const std::string& kName, CGUIObject& rkTop)
    {
        // The object is written between "Dialog" comment tags after a version-1 header. The writer
        // lives in its own block and detaches from the sink with SetStreamingFile(nullptr) before
        // the sink's bytes go to the .xml file.
        CMemorySink kSink;
        {
            CGUIStreamWriterXML kWriter;
            kWriter.SetStreamingFile(kSink.File());
            kWriter.WriteCommentTag("Dialog");
            kWriter.WriteStreamingFileHeader(1);
            rkTop.WriteToStream(true);
            kWriter.WriteCommentTag("/Dialog");
            kWriter.SetStreamingFile(nullptr);
        }
        std::ofstream(m_kDir.Path() + "/" + kName + ".xml", std::ios::binary) << kSink.Bytes();
    }
    // A dialog file whose top composite (ID iTop, 120 x 70) holds one plain child.
    void WriteSample(const std::string& kName, int iTop)
    {
        // The top sits at (5, 6) and is 120 x 70, so an auto-sizing container at (10, 10) becomes
        // 10,10,130,80. Its child gets ID iTop + 1 and is created with new under kTop; nothing
        // here deletes it.
        CGUICompositeObject kTop(nullptr, 5, 6, 120, 70, ID(iTop));
        new CGUIObject(&kTop, 3, 4, 5, 6, ID(iTop + 1));
        WriteDialog(kName, kTop);
    }
    // A dialog file whose top composite (ID iTop) holds a fragment container naming kInner.
    void WriteNesting(const std::string& kName, int iTop, const std::string& kInner)
    {
        CGUICompositeObject kTop(nullptr, 0, 0, 100, 100, ID(iTop));
        // The inner container is only named, not loaded, when written, so the name it holds is
        // what the reader sees.
        CGUIFragmentContainer* pk = new CGUIFragmentContainer(&kTop, 0, 0, 50, 50, ID(iTop + 1));
        pk->SetFragmentName(uB_String(kInner.c_str()));
        WriteDialog(kName, kTop);
    }
    static int ChildID(const CGUICompositeObject& rk, uB_UInt i)
    {
        // An index out of range gives -1 instead of dereferencing, so a missing child fails the
        // comparison rather than crashing.
        return i < rk.GetNumberOfChildren() ? static_cast<int>(rk.GetChild(i)->GetID()) : -1;
    }

    CTempDir m_kDir;
    CFragmentRoot* m_pkFragmentRoot = nullptr;
};

TEST_F(GUIFragmentContainerTest, TheNamedDialogBecomesTheOnlyChildAndAutoSizeTakesItsSize)
{
    WriteSample("part", 40);
    CGUIFragmentContainer* pk = new CGUIFragmentContainer(&Root(), 10, 10, 50, 50, ID(2));
    // A child placed by hand (ID 9) stays until the next load, which replaces it with the dialog's
    // top (ID 40).
    new CGUIObject(pk, 0, 0, 5, 5, ID(9));
    pk->SetAutoSize(true);
    pk->SetFragmentName(uB_String("part"));
    EXPECT_EQ(pk->GetNumberOfChildren(), 1u) << "nothing is loaded before the next load";
    pk->LoadFragment();
    ASSERT_EQ(pk->GetNumberOfChildren(), 1u);
    EXPECT_EQ(ChildID(*pk, 0), 40);
    EXPECT_EQ(pk->GetContainedFragment(), pk->GetChild(0));
    // Auto size takes the fragment's 120 x 70 at the container's own position (10, 10).
    EXPECT_EQ(RectText(pk->GetRelRect()), "10,10,130,80");
    pk->SetWidth(300);
    pk->SetHeight(300);
    EXPECT_EQ(RectText(pk->GetRelRect()), "10,10,130,80") << "the own resize is refused while loaded";

    // The same name again is not a new request, so the root's log stays at one entry.
    pk->LoadFragment();
    EXPECT_EQ(m_pkFragmentRoot->m_akAsked.size(), 1u) << "no reload without a new name";

    // Children removed from outside also drop the held fragment, which lets the resize work again.
    pk->RemoveAllChildren();
    EXPECT_EQ(pk->GetContainedFragment(), nullptr) << "emptied from outside, the fragment is not held any more";
    pk->SetWidth(200);
    EXPECT_EQ(pk->GetWidth(), 200);
    pk->SetFragmentName(uB_String("part"));
    pk->LoadFragment();
    ASSERT_EQ(pk->GetNumberOfChildren(), 1u);

    // A name whose file is absent still removes the old fragment and leaves the container empty.
    pk->SetFragmentName(uB_String("missing"));
    pk->LoadFragment();
    EXPECT_EQ(pk->GetNumberOfChildren(), 0u) << "the old fragment went, nothing came";
    pk->SetWidth(300);
    EXPECT_EQ(pk->GetWidth(), 300) << "without a fragment the resize works again";
}

TEST_F(GUIFragmentContainerTest, DrawingLoadsOnceAndDoesNotRetryAnUnloadableName)
{
    WriteSample("part", 40);
    struct Case
    {
        const char* pcName;
        size_t uiAskedAfterThreeDraws;
        uB_UInt uiChildren;
    };
    // Each case gives the number of requests after three draws and the children left. The
    // unloadable name is asked for once, not on every draw, and the loadable one loads on the
    // first draw only.
    const Case akCases[] = {{"", 0, 0}, {"missing", 1, 0}, {"part", 1, 1}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        m_pkFragmentRoot->m_akAsked.clear();
        CGUIFragmentContainer* pk = new CGUIFragmentContainer(&Root(), 0, 0, 50, 50, ID(2));
        pk->SetFragmentName(uB_String(k.pcName));
        for (int i = 0; i < 3; ++i)
            Draw(*pk);
        EXPECT_EQ(m_pkFragmentRoot->m_akAsked.size(), k.uiAskedAfterThreeDraws);
        EXPECT_EQ(pk->GetNumberOfChildren(), k.uiChildren);
        // Each container is deleted before the next case creates another with the same ID 2.
        delete pk;
    }
}

TEST_F(GUIFragmentContainerTest, AFragmentWithAnAncestorsIDIsRefusedButNoHandleNeverCounts)
{
    WriteSample("own", 40);
    WriteSample("anonymous", NO_HANDLE);
    CGUICompositeObject* pkDialog = new CGUICompositeObject(&Root(), 0, 0, 300, 200, ID(40));
    // The middle composite carries NO_HANDLE. If NO_HANDLE took part in the ancestor check, the
    // anonymous file's top, also NO_HANDLE, would match it and be refused.
    CGUICompositeObject* pkNoID = new CGUICompositeObject(pkDialog, 0, 0, 300, 200, NO_HANDLE);
    CTraceCapture kTrace;
    for (const char* pcName : {"own", "anonymous"})
    {
        SCOPED_TRACE(pcName);
        kTrace.Clear();
        CGUIFragmentContainer* pk = new CGUIFragmentContainer(pkNoID, 0, 0, 50, 50, ID(2));
        pk->SetFragmentName(uB_String(pcName));
        pk->LoadFragment();
        // "own" has top ID 40, the same as the grandparent dialog, so only it is refused and
        // traced.
        const bool bRefused = std::string(pcName) == "own";
        EXPECT_EQ(pk->GetContainedFragment() == nullptr, bRefused);
        EXPECT_EQ(pk->GetNumberOfChildren(), bRefused ? 0u : 1u);
        EXPECT_EQ(kTrace.Count("CGUIFragmentContainer::SetFragmentName: Recursion detected.\n"), bRefused ? 1u : 0u);
        delete pk;
    }
}

// A file that names itself, or two that name each other: while a file is read its containers
// have no parent, so only the names being loaded show the loop. The innermost container refuses
// its name without reading the file again and keeps its placeholder.
TEST_F(GUIFragmentContainerTest, FilesThatNameThemselvesOrEachOtherLoadOnceEach)
{
    WriteNesting("self", 50, "self");
    WriteNesting("a", 60, "b");
    WriteNesting("b", 70, "a");
    struct Case
    {
        const char* pcName;
        std::vector<std::string> akAsked;
        std::vector<int> aiPath;  // IDs from the outer container down to the refused one
    };
    // In the self case, container 2 holds top 50, whose container 51 refuses "self". In the a
    // case, top 60 holds container 61 loading "b", whose top 70 holds container 71, which refuses
    // "a". Each file is read once.
    const Case akCases[] = {
        {"self", {"self"}, {50, 51}},
        {"a", {"a", "b"}, {60, 61, 70, 71}},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        m_pkFragmentRoot->m_akAsked.clear();
        CTraceCapture kTrace;
        CGUIFragmentContainer* pk = new CGUIFragmentContainer(&Root(), 0, 0, 50, 50, ID(2));
        pk->SetFragmentName(uB_String(k.pcName));
        pk->LoadFragment();
        EXPECT_EQ(m_pkFragmentRoot->m_akAsked, k.akAsked);
        // One recursion trace per case: only the innermost container refuses.
        EXPECT_EQ(kTrace.Count("Recursion detected"), 1u);
        CGUIObject* pkAt = pk;
        for (int iID : k.aiPath)
        {
            CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(pkAt);
            // Every level on the path must be a composite with exactly one child, the next ID on
            // the path.
            ASSERT_NE(pkComposite, nullptr);
            ASSERT_EQ(pkComposite->GetNumberOfChildren(), 1u);
            pkAt = pkComposite->GetChild(0);
            EXPECT_EQ(static_cast<int>(pkAt->GetID()), iID);
        }
        CGUIFragmentContainer* pkInnermost = dynamic_cast<CGUIFragmentContainer*>(pkAt);
        ASSERT_NE(pkInnermost, nullptr);
        EXPECT_EQ(pkInnermost->GetContainedFragment(), nullptr);
        EXPECT_EQ(pkInnermost->GetNumberOfChildren(), 0u);
        delete pk;
    }
}

TEST_F(GUIFragmentContainerTest, SnapshotUseDrawsThePlaneAndTheNameLabel)
{
    WriteSample("part", 40);
    CGUIFragmentContainer* pk = new CGUIFragmentContainer(&Root(), 10, 20, 200, 100, ID(2));
    // Zero would switch the root's override off, hence the ASSERT_NE that follows.
    m_pkFragmentRoot->m_eSnapshotPlane = m_pkDraw->CreateBitmapPlane(*pk, 50, 50);
    ASSERT_NE(m_pkFragmentRoot->m_eSnapshotPlane, 0u);
    CGUIBitmapPlane& rkPlane = m_pkDraw->GetBitmapPlane(m_pkFragmentRoot->m_eSnapshotPlane);
    rkPlane.SetPos2D(7, 8);
    pk->SetAlpha(200);
    pk->SetFragmentName(uB_String("ab"));
    // The file is written only after the name is set. Nothing is read until the draw, so the draw
    // finds it.
    WriteSample("ab", 40);
    m_pkDraw->m_akLog.clear();
    const std::vector<std::string> akDrawn = Draw(*pk);
    EXPECT_TRUE(pk->GetUseSnapshot());
    EXPECT_EQ(pk->GetNumberOfChildren(), 0u) << "the fragment is not a child";
    // Two requests: one while the container is empty, one more for the snapshot. Neither leaves a
    // child.
    EXPECT_EQ(m_pkFragmentRoot->m_akAsked.size(), 2u) << "loaded while empty, then again for the snapshot";
    const std::string kPlane = "plane " + std::to_string(m_pkFragmentRoot->m_eSnapshotPlane);
    EXPECT_EQ(m_pkDraw->m_akLog, (std::vector<std::string>{kPlane + " alpha 200,200,200,200", kPlane + " drawn"}));
    EXPECT_EQ(rkPlane.GetXPos2D(), 7) << "the plane's position is restored";
    // The plane is resized to the fragment's width of 120 for drawing, while its position (7, 8)
    // is put back afterwards.
    EXPECT_EQ(rkPlane.GetWidth(), 120) << "sized to the fragment";

    // Take empties the draw log so the comparison below sees only DoPostDraw's output.
    m_pkDraw->Take();
    pk->DoPostDraw();
    // "ab" measures 20 x 20: centred in 200 x 100 at (10, 20) it stands at (100, 60), the box 10
    // around it; white and black at alpha 64.
    EXPECT_EQ(m_pkDraw->Take(), (std::vector<std::string>{"color 40FFFFFF", "fill 90,50,130,90", "color 40000000"}));
    ASSERT_EQ(m_pkFnt->m_akPrinted.size(), 1u);
    EXPECT_EQ(m_pkFnt->m_akPrinted[0].text, "ab");
    EXPECT_EQ(m_pkFnt->m_akPrinted[0].x, 100);
    EXPECT_EQ(m_pkFnt->m_akPrinted[0].y, 60);
}

TEST_F(GUIFragmentContainerTest, ReadingDiscardsStoredContentAndLoadsTheFileAgain)
{
    WriteSample("part", 40);
    // The source has no parent; its child comes from the file as it was before the rewrite.
    CGUIFragmentContainer kSource(nullptr, 1, 2, 50, 60, ID(2));
    kSource.SetFragmentName(uB_String("part"));
    kSource.LoadFragment();
    ASSERT_EQ(kSource.GetNumberOfChildren(), 1u);
    // What the file holds now differs from what the source stores.
    WriteSample("part", 80);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, kSource);
        CGUIFragmentContainer* pk = dynamic_cast<CGUIFragmentContainer*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(Utf8(pk->GetFragmentName()), "part");
        // Auto size was never set on the source, so the read copy reports false.
        EXPECT_FALSE(pk->GetAutoSize());
        ASSERT_EQ(pk->GetNumberOfChildren(), 1u);
        EXPECT_EQ(ChildID(*pk, 0), 80);
        EXPECT_EQ(pk->GetContainedFragment(), pk->GetChild(0));
    }
}

// The placeholder for real: green fill, two pink diagonals 2 pixels wide.
class GUIFragmentContainerPixelTest : public CMemoryScreenFixture
{
protected:
    // A 100 x 80 screen filled with opaque black, which the outside checks compare against.
    GUIFragmentContainerPixelTest() : CMemoryScreenFixture(100, 80, 0xFF000000) {}
};

TEST_F(GUIFragmentContainerPixelTest, ThePlaceholderWhileNoFragmentIsLoaded)
{
    // The container covers x and y from 10 up to 70 with no name, so the placeholder is drawn. Its
    // centre (40, 40) is where both diagonals cross, (20, 20) lies on x = y, and (60, 20) lies on
    // x + y = 80. (70, 40) is the first column past the right edge.
    CGUIFragmentContainer* pk = new CGUIFragmentContainer(m_pkRoot.get(), 10, 10, 60, 60, ID(2));
    m_pkRoot->UpdateInvalidation();
    m_pkRoot->HandleDraw(CGUIRect(0, 0, 100, 80));
    EXPECT_EQ(m_pkScreen->At(40, 15), 0xFF44FF11u) << "the fill";
    // A tolerance of 4 per channel allows for anti-aliased diagonal edges. The flat fill above is
    // compared exactly.
    EXPECT_PRED3(ChannelsWithin, m_pkScreen->At(40, 40), 0xFFFF66AAu, 4) << "where the diagonals cross";
    EXPECT_PRED3(ChannelsWithin, m_pkScreen->At(20, 20), 0xFFFF66AAu, 4) << "top-left to bottom-right";
    EXPECT_PRED3(ChannelsWithin, m_pkScreen->At(60, 20), 0xFFFF66AAu, 4) << "top-right to bottom-left";
    EXPECT_EQ(m_pkScreen->At(5, 5), 0xFF000000u) << "outside";
    EXPECT_EQ(m_pkScreen->At(70, 40), 0xFF000000u);
    (void)pk;
}
}  // namespace
