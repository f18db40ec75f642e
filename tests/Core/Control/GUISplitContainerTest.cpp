// The split container: panes laid out from the bar, the bar dragged, centred and highlighted through real events, drawn over the panes, and its stream record.
#include "MemoryScreenSupport.h"
#include "SelectionTestSupport.h"

#include "Control/GUIGeometryObject.h"
#include "Control/GUISplitContainer.h"
#include "GUIControlClassID.h"
#include "GUIStreamingException.h"
#include "PeakMemory.h"

namespace
{
// Adds helpers on top of the selection fixture, whose Root, Refresh, Click, Mouse and
// PressMoveRelease drive the control through real events; each test builds its container with
// Split and reads the layout back through Panes.
class GUISplitContainerTest : public CSelectionFixture
{
protected:
    // 300 x 200 at (0, 0) with two composite panes (IDs 11 and 12).
    CGUISplitContainer* Split(CGUICommonEnums::Orientation_t eOrientation = CGUICommonEnums::OR_HORIZONTAL)
    {
        // The container is a child of Root, so Root owns it, and a test deletes it itself only
        // when it must be gone before the fixture ends.
        CGUISplitContainer* pk = new CGUISplitContainer(&Root(), 0, 0, 300, 200, ID(2));
        // With OR_HORIZONTAL the bar lies across the height and the panes sit above and below it;
        // the tests show the bar starting at 100, half of the 200 height.
        pk->SetHandleOrientation(eOrientation);
        // The two composite children become the first and second pane; their 10 x 10 size is
        // replaced by the container's layout.
        new CGUICompositeObject(pk, 0, 0, 10, 10, ID(11));
        new CGUICompositeObject(pk, 0, 0, 10, 10, ID(12));
        Refresh();
        return pk;
    }
    // Formats the first pane, the second pane and the bar as relative left,top,right,bottom
    // rectangles joined by " | ", with "-" for a missing pane, so one string checks the whole
    // layout.
    static std::string Panes(const CGUISplitContainer& rk)
    {
        auto Rect = [](const CGUIObject* pk) { return pk != nullptr ? RectText(pk->GetRelRect()) : "-"; };
        return Rect(rk.GetFirstPane()) + " | " + Rect(rk.GetSecondPane()) + " | " + RectText(rk.GetSplitterRect());
    }
    // A press at (x, y), a move to (iToX, iToY) and a release, followed by a refresh as after
    // building the container.
    void DragBar(int x, int y, int iToX, int iToY)
    {
        PressMoveRelease(x, y, iToX, iToY);
        Refresh();
    }
};

TEST_F(GUISplitContainerTest, PanesFollowTheBarAndTheBarFollowsTheDrag)
{
    // The default bar is 5 thick around 100: 97.5 to 102.5, cut to 97 and 102, and each pane takes
    // the space on its side.
    CGUISplitContainer* pk = Split();
    EXPECT_EQ(pk->GetHandlePosition(), 100);
    EXPECT_EQ(Panes(*pk), "0,0,300,97 | 0,102,300,200 | 0,97,300,102");

    // y 99 lies inside the bar from 97 to 102, so the press grabs it; dragging up to y 0 stops at
    // 2.5, putting the bar at 0 to 5.
    DragBar(150, 99, 150, 0);
    EXPECT_EQ(pk->GetHandlePosition(), 2.5f) << "stopped at half the bar";
    EXPECT_EQ(Panes(*pk), "0,0,300,0 | 0,5,300,200 | 0,0,300,5");

    // The press at y 3 is inside the new bar at 0 to 5; dragging past the bottom stops at 200 -
    // 2.5 = 197.5.
    DragBar(150, 3, 150, 250);
    EXPECT_EQ(pk->GetHandlePosition(), 197.5f) << "and at the other end";

    // y 50 lies in the first pane, far from the bar, which now spans 195 to 200.
    DragBar(150, 50, 150, 120);
    EXPECT_EQ(pk->GetHandlePosition(), 197.5f) << "a drag that starts beside the bar moves nothing";
}

TEST_F(GUISplitContainerTest, ADoubleClickOnTheBarCentresItBesideItNothing)
{
    // The centred position is (200 - 5) / 2 = 97.5, so the bar spans 95 to 100, not the 97 to 102
    // a new container starts with.
    CGUISplitContainer* pk = Split();
    Click(150, 50);
    Click(150, 50);
    EXPECT_EQ(pk->GetHandlePosition(), 100);
    // Moving the fixture's clock on by 1000 keeps the next two clicks from pairing with the
    // earlier ones.
    m_pkTimer->m_uiNow += 1000;
    Click(150, 99);
    Click(150, 99);
    EXPECT_EQ(pk->GetHandlePosition(), 97.5f);
    EXPECT_EQ(Panes(*pk), "0,0,300,95 | 0,100,300,200 | 0,95,300,100");
}

TEST_F(GUISplitContainerTest, TheEnlargementWidensTheGripAcrossTheBar)
{
    struct Case
    {
        uB_UInt uiEnlarge;
        int y;  // the press; the bar runs from 97 to 102
        bool bGrabbed;
    };
    // With no enlargement the grip is the bar itself, 97 up to but not including 102; an
    // enlargement of 3 widens it by 3 on each side, to 94 up to but not including 105.
    const Case akCases[] = {
        {0, 97, true}, {0, 101, true}, {0, 96, false}, {0, 102, false},
        {3, 94, true}, {3, 93, false}, {3, 104, true}, {3, 105, false},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE("enlarge " + std::to_string(k.uiEnlarge) + " at y " + std::to_string(k.y));
        // A fresh container per case, deleted at the end of the loop, so a press never lands on
        // one left from an earlier case.
        CGUISplitContainer* pk = Split();
        pk->SetHandleEnlarge(k.uiEnlarge);
        DragBar(150, k.y, 150, 150);
        // Each case drags to y 150, so the bar ends at 150 only when the press counted as grabbing
        // it.
        EXPECT_EQ(pk->GetHandlePosition(), k.bGrabbed ? 150 : 100);
        delete pk;
    }
}

TEST_F(GUISplitContainerTest, ResizingScalesThePositionAlongTheBarsAxisOnly)
{
    // With OR_VERTICAL the bar runs down the height and the panes sit left and right of it.
    CGUISplitContainer* pk = Split(CGUICommonEnums::OR_VERTICAL);
    pk->SetWidth(400);
    // The position is set after the widening, so at width 400 the bar sits at 300 with its 5
    // pixels at 297 to 302.
    pk->SetHandlePosition(300);
    EXPECT_EQ(Panes(*pk), "0,0,297,200 | 302,0,400,200 | 297,0,302,200");
    // Halving the width scales the position by 200 / 400, from 300 to 150.
    pk->SetWidth(200);
    EXPECT_EQ(pk->GetHandlePosition(), 150);
    pk->SetHeight(100);
    EXPECT_EQ(pk->GetHandlePosition(), 150) << "the height does not move a vertical bar";
    // The bar at 150 spans 147 to 152, and both panes take the new height of 100.
    EXPECT_EQ(Panes(*pk), "0,0,147,100 | 152,0,200,100 | 147,0,152,100");
    // A width of 20 and a height of 15 are both at or under the limit, so the rectangle keeps 200
    // x 100.
    pk->SetWidth(20);
    pk->SetHeight(15);
    EXPECT_EQ(RectText(pk->GetRelRect()), "0,0,200,100") << "20 or less is ignored";
}

// Panes are added with an index, where 0 puts the object first and 1 second; a refused add leaves
// the object without a parent, so the test keeps owning it.
TEST_F(GUISplitContainerTest, PanesAreAddedByIndexRemovedAndAThirdIsRefused)
{
    CGUISplitContainer* pk = new CGUISplitContainer(&Root(), 0, 0, 300, 200, ID(2));
    // Three unparented objects, of which the container adopts at most two.
    CGUIObject* pkA = new CGUIObject(nullptr, 0, 0, 5, 5, ID(11));
    CGUIObject* pkB = new CGUIObject(nullptr, 0, 0, 5, 5, ID(12));
    CGUIObject* pkC = new CGUIObject(nullptr, 0, 0, 5, 5, ID(13));
    EXPECT_FALSE(pk->AddObject(pkA, 1)) << "no second pane without a first";
    EXPECT_FALSE(pk->AddObject(nullptr, 0));
    EXPECT_TRUE(pk->AddObject(pkA, 0));
    EXPECT_TRUE(pk->AddObject(pkB, 0));
    EXPECT_EQ(pk->GetFirstPane(), pkB) << "index 0 puts the new object first";
    EXPECT_EQ(pk->GetSecondPane(), pkA);
    EXPECT_EQ(pk->GetChild(0), pkB);
    EXPECT_FALSE(pk->AddObject(pkC));
    EXPECT_FALSE(pk->AddObject(pkC, 0));
    EXPECT_EQ(pkC->GetParent(), nullptr);

    // Removing the first pane moves the second into its place; the bar keeps its 97 to 102 place
    // and the remaining pane still ends at 97.
    pk->RemoveObject(pkB);
    EXPECT_EQ(pk->GetFirstPane(), pkA) << "the second pane becomes the first";
    EXPECT_EQ(pk->GetSecondPane(), nullptr);
    EXPECT_EQ(Panes(*pk), "0,0,300,97 | - | 0,97,300,102");
    // After the removal, index 1 is valid again, while 2 is still beyond the two slots.
    EXPECT_FALSE(pk->AddObject(pkB, 2)) << "an index beyond the two panes adds nothing";
    EXPECT_EQ(pkB->GetParent(), nullptr);
    EXPECT_TRUE(pk->AddObject(pkB, 1));
    EXPECT_EQ(pk->GetSecondPane(), pkB);
    // pkC was never adopted, so the test deletes it; pkA and pkB belong to the container, which
    // Root owns.
    delete pkC;
}

TEST_F(GUISplitContainerTest, TheBarIsDrawnOverThePanesAndHighlightedUnderThePointer)
{
    CGUISplitContainer* pk = Split();
    // The normal colour first, then the highlight colour.
    pk->SetHandleColor(0x80112233, 0xFF445566);
    // Take empties the drawing log before the draw under test, so only the bar's calls are
    // compared.
    m_pkDraw->Take();
    // DoPostDraw fills the bar rectangle in the normal colour and keeps that colour's alpha of
    // 0x80.
    pk->DoPostDraw();
    EXPECT_EQ(m_pkDraw->Take(), (std::vector<std::string>{"color 80112233", "fill 0,97,300,102"}));

    // The pointer at y 98 is inside the bar and sets the highlight; at y 50 it is in the first
    // pane and clears it.
    Mouse(ET_MOUSEMOVE, 150, 98);
    EXPECT_TRUE(pk->IsHighlighted());
    // A global alpha of 128 turns the highlight colour's alpha of 0xFF into 0xFF * 128 / 255 =
    // 0x80.
    m_pkDraw->SetGlobalAlpha(128);
    pk->DoPostDraw();
    EXPECT_EQ(m_pkDraw->Take(), (std::vector<std::string>{"color 80445566", "fill 0,97,300,102"}))
        << "the highlight colour, its alpha times the global factor";
    Mouse(ET_MOUSEMOVE, 150, 50);
    EXPECT_FALSE(pk->IsHighlighted());

    // With images set, the bar is blitted instead of filled; the pointer is off the bar, so the
    // normal image 1 is used, its 10 x 10 source stretched over the 300 x 5 bar.
    pk->SetHandleImage(Img(1), Img(2));
    // Each image set on the bar is requested once and given back when it is replaced or when the
    // container is deleted.
    EXPECT_EQ(Requests(1), 1);
    m_pkDraw->SetGlobalAlpha(255);
    pk->DoPostDraw();
    EXPECT_EQ(m_pkDraw->Take(), (std::vector<std::string>{"blit 1 src 0,0 10x10 to 0,97 300x5 a255"}));
    pk->SetHandleImage(Img(3), Img(2));
    EXPECT_EQ(Requests(1), 0) << "the old image is freed";
    // Deleting the container gives back the two images it still holds, 3 and 2.
    delete pk;
    EXPECT_EQ(Requests(2), 0);
    EXPECT_EQ(Requests(3), 0);
}

TEST_F(GUISplitContainerTest, RoundTripsAndReadsVersionOne)
{
    CGUISplitContainer* pk = Split(CGUICommonEnums::OR_VERTICAL);
    // Size 8 around 120 gives the bar 116 to 124, the rectangle the read copy must rebuild.
    pk->SetHandleSize(8);
    pk->SetHandlePosition(120);
    pk->SetHandleEnlarge(4);
    pk->SetHandleImage(Img(1), Img(2));
    // The colours are set from the property constants and read back as the resolved values
    // cuiDefaultColor and cuiHighlightColor.
    pk->SetHandleColor(GUI_PROP_DEFAULT_COLOR, GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // RoundTripControl writes the container in the given format and reads it back as a new
        // object owned by the unique_ptr.
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        CGUISplitContainer* pkSplit = dynamic_cast<CGUISplitContainer*>(pkRead.get());
        ASSERT_NE(pkSplit, nullptr);
        EXPECT_EQ(pkSplit->GetHandleOrientation(), CGUICommonEnums::OR_VERTICAL);
        EXPECT_EQ(pkSplit->GetHandleSize(), 8);
        EXPECT_EQ(pkSplit->GetHandleEnlarge(), 4u);
        ImageResource_t e1, e2;
        pkSplit->GetHandleImage(e1, e2);
        EXPECT_EQ(e1, Img(1));
        EXPECT_EQ(e2, Img(2));
        uB_UInt ui1, ui2;
        pkSplit->GetHandleColor(ui1, ui2);
        EXPECT_EQ(ui1, cuiDefaultColor);
        EXPECT_EQ(ui2, cuiHighlightColor);
        EXPECT_EQ(Panes(*pkSplit), "0,0,116,200 | 124,0,300,200 | 116,0,124,200");
        // The first pane keeps its ID 11, so the panes are written and read along with the
        // container.
        EXPECT_EQ(static_cast<int>(pkSplit->GetFirstPane()->GetID()), 11);
    }

    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // A hand-built version-1 record: the header, the composite part, then the container's
        // fields without the enlargement the current version writes.
        const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUISplitContainer");
            w.WriteInt(GUI_SPLITCONTAINER, "ControlClassID");
            w.WriteInt(1, "ClassVersion");
            // Calling the composite base's writer directly stores only the child part, with both
            // panes, inside the hand-made header.
            static_cast<CGUICompositeObject*>(pk)->CGUICompositeObject::WriteToStream(false);
            w.WriteCommentTag("GUISplitContainer");
            // 0 gives the stacked layout of the default orientation, with the bar across the
            // height.
            w.WriteInt(0, "Orientation");
            // 500 lies beyond the 200 height and is clamped to 200 - 6 / 2 = 197, so the bar spans
            // 194 to 200 and the second pane is left empty at 200 to 200.
            w.WriteFloat(500, "SplitterPosition");
            w.WriteFloat(6, "SplitterSize");
            w.WriteImageID(Img(3), "SplitterImage");
            w.WriteImageID(DUMMY_IMAGE, "SplitterImageH");
            ColorValue_t kColor;
            kColor.uiColor = 0xFF010203;
            w.WriteColor(kColor, "SplitterColor");
            kColor.uiColor = 0xFF040506;
            w.WriteColor(kColor, "SplitterColorH");
            w.WriteCommentTag("/GUISplitContainer");
            w.WriteCommentTag("/GUISplitContainer");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
        CGUISplitContainer* pkSplit = dynamic_cast<CGUISplitContainer*>(pkRead.get());
        ASSERT_NE(pkSplit, nullptr);
        EXPECT_EQ(pkSplit->GetHandleEnlarge(), 0u) << "version 1 has none";
        uB_UInt ui1, ui2;
        pkSplit->GetHandleColor(ui1, ui2);
        EXPECT_EQ(ui1, 0xFF010203u);
        EXPECT_EQ(ui2, 0xFF040506u);
        EXPECT_EQ(pkSplit->GetHandlePosition(), 197) << "clamped";
        EXPECT_EQ(Panes(*pkSplit), "0,0,300,194 | 0,200,300,200 | 0,194,300,200");
    }
}

// A stream that gives the container a third pane: the refused child is deleted and the read fails
// with the file position, as for any bad element.
TEST_F(GUISplitContainerTest, AThirdStreamedPaneFailsTheReadWithoutLeaking)
{
    // A plain composite with three children supplies the composite part, so the record offers the
    // split container one pane more than it takes.
    CGUICompositeObject kThreePanes(nullptr, 0, 0, 300, 200, ID(2));
    for (int i = 0; i < 3; ++i)
        new CGUIObject(&kThreePanes, 0, 0, 5, 5, ID(20 + i));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUISplitContainer");
            w.WriteInt(GUI_SPLITCONTAINER, "ControlClassID");
            w.WriteInt(2, "ClassVersion");
            kThreePanes.WriteToStream(false);
        });
        // Read expects the load to throw CGUIStreamingException, and for XML the exception must
        // also carry a line number above zero.
        const auto Read = [&]() {
            bool bThrown = false;
            try
            {
                Load(kFormat, kBytes);
            }
            catch (const CGUIStreamingException& rk)
            {
                bThrown = true;
                if (kFormat.eType == FILE_TYPE_XML)
                {
                    EXPECT_GT(rk.GetLineNo(), 0u);
                }
            }
            EXPECT_TRUE(bThrown);
        };
        Read();  // the reader's first use keeps some buffers
        // The usage after the warm-up read is the baseline; a second failing read that kept the
        // container or the third pane would raise it.
        const size_t tBefore = uB_GetUsedMemory();
        Read();
        EXPECT_EQ(uB_GetUsedMemory(), tBefore) << "the refused pane and the container are gone";
    }
}

// Drawn for real: two filled panes and the bar between them in its colour, translucent over the
// screen where a parent's alpha applies.
class GUISplitContainerPixelTest : public CMemoryScreenFixture
{
protected:
    // A 100 x 100 memory screen cleared to opaque white.
    GUISplitContainerPixelTest() : CMemoryScreenFixture(100, 100, 0xFFFFFFFF) {}
};

TEST_F(GUISplitContainerPixelTest, PanesAndTheBarInTheScreen)
{
    // The container keeps its default orientation and position, so the bar is centred at 50 on the
    // 100 height.
    CGUISplitContainer* pk = new CGUISplitContainer(m_pkRoot.get(), 0, 0, 100, 100, ID(2));
    pk->SetHandleSize(6);
    pk->SetHandleColor(0xFF00FF00u, 0xFF0000FFu);
    // Filled red and black rectangles become the first and second pane and cover the areas above
    // and below the bar.
    new CGUIGeometryObject(pk, 0, 0, 1, 1, 0xFFFF0000u, CGUIGeometryObject::PS_RECTANGLE, 0, true, ID(3));
    new CGUIGeometryObject(pk, 0, 0, 1, 1, 0xFF000000u, CGUIGeometryObject::PS_RECTANGLE, 0, true, ID(4));
    // Invalidation is updated before the first full draw of the 100 x 100 area.
    m_pkRoot->UpdateInvalidation();
    m_pkRoot->HandleDraw(CGUIRect(0, 0, 100, 100));
    // Bar centre 50, 6 thick: 47 to 53.
    EXPECT_EQ(m_pkScreen->At(50, 46), 0xFFFF0000u) << "first pane";
    EXPECT_EQ(m_pkScreen->At(50, 47), 0xFF00FF00u) << "bar";
    EXPECT_EQ(m_pkScreen->At(50, 52), 0xFF00FF00u) << "bar";
    EXPECT_EQ(m_pkScreen->At(50, 53), 0xFF000000u) << "second pane";

    // Alpha 0x80 over the white screen leaves green at 0xFF and brings red down to about 255 * (1
    // - 128 / 255) = 127, that is 0x7F, checked within 2.
    pk->SetHandleColor(0x8000FF00u, 0xFF0000FFu);
    m_pkScreen->Clear(0xFFFFFFFF);
    m_pkRoot->HandleDraw(CGUIRect(0, 0, 100, 100));
    // (50, 50) lies inside the bar.
    const uB_UInt ui = m_pkScreen->At(50, 50);
    EXPECT_NEAR(static_cast<int>((ui >> 16) & 0xFF), 0x7F, 2) << "half green over the white screen";
    EXPECT_EQ((ui >> 8) & 0xFF, 0xFFu);
}
}  // namespace
