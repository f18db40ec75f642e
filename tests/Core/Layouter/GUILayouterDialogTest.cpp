// Tests of layouters in dialogs: a dialog whose objects carry every built-in layouter loads through the factory manager (XML and every binary layout), lays out and writes back the same.
#include "GUIFactoryManager.h"
#include "GUIStandardFactory.h"
#include "GUIStreamWriterXML.h"
#include "LayoutTestSupport.h"
#include "Layouter/GUILayouterAlignToParent.h"
#include "Layouter/GUILayouterAnchor.h"
#include "Layouter/GUILayouterGrid.h"
#include "Layouter/GUILayouterList.h"
#include "Layouter/GUILayouterPercentage.h"
#include "Layouter/GUILayouterReposition.h"
#include "Streaming/StreamRoundTrip.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Short alias for the helper class whose enum values the list and reposition layouters below take.
typedef CGUILayoutHelper LH;

// SetUp and the round trip both reach the factory manager only through this chain, so the factory
// added in SetUp is the one the dialog is read back with.
CGUIFactoryManager& Manager()
{
    return CGUIComponentManager::GetInstance().GetFactoryManager();
}

// The dialog as XML text, the form the comparisons use.
std::string DialogAsXml(CGUIObject& rkDialog)
{
    CMemorySink kSink(1 << 18);
    CGUIStreamWriterXML kWriter;
    // The dialog is never handed kWriter; its output reaches the sink only while this writer is
    // bound to the sink's file, and it is unbound again before the sink's bytes are taken.
    kWriter.SetStreamingFile(kSink.File());
    rkDialog.WriteToStream(true);
    kWriter.SetStreamingFile(nullptr);
    return kSink.Bytes();
}

class GUILayouterDialogTest : public CLayoutFixture
{
protected:
    void SetUp() override
    {
        CLayoutFixture::SetUp();
        // Deleting the manager first drops any factories an earlier test registered, so reading
        // back depends only on the standard factory added on the next line.
        CGUIFactoryManager::DeleteInstance();
        Manager().AddUserFactory(new CGUIStandardFactory(), true);
    }
    void TearDown() override
    {
        // The manager goes before the fixture's own teardown, the reverse of the order in SetUp.
        CGUIFactoryManager::DeleteInstance();
        CLayoutFixture::TearDown();
    }

    // A 400 x 300 dialog, not shown, whose objects carry each built-in layouter.
    CGUICompositeObject* MakeDialog()
    {
        // No parent, so the dialog is not shown and the caller owns it.
        CGUICompositeObject* pkDialog = Comp(nullptr, 0, 0, 400, 300);
        CGUIObject* a = Obj(pkDialog, 10, 10, 100, 50);
        (new CGUILayouterAnchor(a))->SetAnchors(true, true, true, true);
        CGUIObject* b = Obj(pkDialog, 0, 0, 50, 30);
        (new CGUILayouterAlignToParent(b))->SetAlignment(ALIGN_H_RIGHT, ALIGN_V_BOTTOM);
        // SetAlignment only stores the alignment, so the refresh places the object now: 400 - 50 =
        // 350, 300 - 30 = 270.
        b->RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
        CGUIObject* c = Obj(pkDialog, 0, 5, 1, 20);
        // x is half and width a quarter of the parent's width, and -1 leaves y and height as they
        // are: 0.5 * 400 = 200, 0.25 * 400 = 100.
        new CGUILayouterPercentage(c, 0.5f, -1.0f, 0.25f, -1.0f);
        c->RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);

        CGUICompositeObject* pkHolder = Comp(pkDialog, 0, 100, 200, 100);
        CGUICompositeObject* pkGrid = Comp(pkHolder, 5, 5, 10, 10);
        for (int i = 0; i < 4; ++i)
            Obj(pkGrid, 0, 0, 20, 10);
        // Two rows and two columns, no equal sizes, taking over the holder's layout: the grid is
        // fitted to 200 x 100, and each child is centred in a 100 x 50 cell, the last at 100 +
        // (100 - 20) / 2 = 140, 50 + (50 - 10) / 2 = 70.
        new CGUILayouterGrid(pkGrid, 2, 2, false, true);

        CGUICompositeObject* pkList = Comp(pkDialog, 210, 100, 100, 100);
        for (int i = 0; i < 3; ++i)
            Obj(pkList, 0, 0, 30, 40);
        new CGUILayouterList(pkList, LH::LIST_ALIGN_VERTICAL, false);

        CGUICompositeObject* pkStack = Comp(pkDialog, 0, 220, 300, 50);
        Obj(pkStack, 0, 0, 20, 10);
        Obj(pkStack, 0, 0, 30, 10);
        CGUILayouterReposition* pkReposition = new CGUILayouterReposition(pkStack, LH::REPOSITION_ALIGN_LEFT, 5, false);
        pkReposition->SetBorder(2);
        // Lays the stack out with the border of 2 before the dialog is written: the second child
        // lands at 2 + 20 + 5 = 27.
        pkStack->RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
        return pkDialog;
    }
};

template <class T>
const T* LayouterOf(const CGUIObject* pk)
{
    // Null when the object has no layouter or has one of another class, so a non-null result also
    // checks the layouter's class.
    return dynamic_cast<const T*>(pk->GetLayouter());
}

TEST_F(GUILayouterDialogTest, EveryLayouterStreamsThroughTheFactoryManager)
{
    std::unique_ptr<CGUICompositeObject> pkDialog(MakeDialog());
    // The arrangement the dialog was written in.
    ExpectGeometry(pkDialog->GetChild(1), 350, 270, 50, 30);
    ExpectGeometry(pkDialog->GetChild(2), 200, 5, 100, 20);
    const CGUICompositeObject* pkGrid = static_cast<const CGUICompositeObject*>(
        static_cast<CGUICompositeObject*>(pkDialog->GetChild(3))->GetChild(0));
    // The grid has taken over its holder's place and size.
    ExpectGeometry(pkGrid, 0, 0, 200, 100);
    ExpectGeometry(pkGrid->GetChild(3), 140, 70, 20, 10);
    ExpectGeometry(static_cast<CGUICompositeObject*>(pkDialog->GetChild(5))->GetChild(1), 27, 0, 30, 10);
    // The reference text that the dialog loaded from every format must reproduce.
    const std::string kXml = DialogAsXml(*pkDialog);

    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkDialog);
        // Ownership moves to pkLoaded; a null after the cast means the loaded root is not a
        // composite.
        std::unique_ptr<CGUICompositeObject> pkLoaded(dynamic_cast<CGUICompositeObject*>(pkRead.release()));
        ASSERT_NE(pkLoaded, nullptr);
        // Equal text covers every written field; the checks below add the layouter classes and
        // their associations, which the text alone does not prove.
        EXPECT_EQ(DialogAsXml(*pkLoaded), kXml);

        const CGUILayouterAnchor* pkAnchor = LayouterOf<CGUILayouterAnchor>(pkLoaded->GetChild(0));
        ASSERT_NE(pkAnchor, nullptr);
        // 15 is what GetAnchors gives with all four anchors set, as in the anchor tests.
        EXPECT_EQ(pkAnchor->GetAnchors(), 15);
        // The read layouter is tied to the loaded object, not to the dialog it was written from.
        EXPECT_EQ(pkAnchor->GetAssociatedObject(), pkLoaded->GetChild(0));
        ASSERT_NE(LayouterOf<CGUILayouterAlignToParent>(pkLoaded->GetChild(1)), nullptr);
        ASSERT_NE(LayouterOf<CGUILayouterPercentage>(pkLoaded->GetChild(2)), nullptr);
        CGUICompositeObject* pkHolder = static_cast<CGUICompositeObject*>(pkLoaded->GetChild(3));
        const CGUILayouterGrid* pkGridLayouter = LayouterOf<CGUILayouterGrid>(pkHolder->GetChild(0));
        ASSERT_NE(pkGridLayouter, nullptr);
        EXPECT_TRUE(pkGridLayouter->GetTakeOverParentLayout());
        ASSERT_NE(LayouterOf<CGUILayouterList>(pkLoaded->GetChild(4)), nullptr);
        ASSERT_NE(LayouterOf<CGUILayouterReposition>(pkLoaded->GetChild(5)), nullptr);

        // The loaded layouters work: the dialog grows by 100 x 100 once it is shown.
        Root().AddObject(pkLoaded.get());
        pkLoaded->SetWidth(500);
        pkLoaded->SetHeight(400);
        // Anchored: 100 + 100 wide and 50 + 100 high. Aligned: 500 - 50 = 450, 400 - 30 = 370.
        // Percentage: 0.5 * 500 = 250, 0.25 * 500 = 125.
        ExpectGeometry(pkLoaded->GetChild(0), 10, 10, 200, 150);
        ExpectGeometry(pkLoaded->GetChild(1), 450, 370, 50, 30);
        ExpectGeometry(pkLoaded->GetChild(2), 250, 5, 125, 20);
        // The grid follows its holder to 300 wide, so cells become 150 wide and the last child's x
        // is 150 + (150 - 20) / 2 = 215.
        pkHolder->SetWidth(300);
        ExpectGeometry(pkHolder->GetChild(0), 0, 0, 300, 100);
        ExpectGeometry(static_cast<CGUICompositeObject*>(pkHolder->GetChild(0))->GetChild(3), 215, 70, 20, 10);
        Root().RemoveObject(pkLoaded.get());
    }
}
}  // namespace
