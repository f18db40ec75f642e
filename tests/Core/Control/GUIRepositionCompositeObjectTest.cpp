// The repositioning container: lining up only on request or when read, every stream version through the standard factory.
#include "SelectionTestSupport.h"

#include "Control/GUIRepositionCompositeObject.h"
#include "GUIControlClassID.h"
#include "GUIStreamingException.h"

namespace
{
// Tests a composite container that lines its children up along one edge, with a gap between them
// and a border around them, and resizes itself to fit. Adding children never moves them; only
// RepositionChildren does, and so does reading a stored container. The fixture gives every test
// the same two children and a single string holding the container's relative rectangle followed by
// each child's, so one comparison checks the whole arrangement. Records of every stream version
// are built by hand, read back through the standard factory, and checked both for the stored
// fields and for the alignment done after reading.
class GUIRepositionCompositeObjectTest : public CSelectionFixture
{
protected:
    // Two children 20 and 30 high, both left where the test put them.
    static void AddChildren(CGUICompositeObject& rk)
    {
        // Each child is created with the container as its parent, at the stated x, y, width and
        // height; the test keeps no pointer to it. The result is rectangles 3,100,43,120 and
        // 7,200,47,230.
        new CGUIObject(&rk, 3, 100, 40, 20, ID(11));
        new CGUIObject(&rk, 7, 200, 40, 30, ID(12));
    }
    static std::string Layout(const CGUICompositeObject& rk)
    {
        // RectText prints left, top, right and bottom, so a child at x 3, y 100, 40 wide and 20
        // high reads "3,100,43,120".
        std::string k = RectText(rk.GetRelRect());
        for (uB_UInt i = 0; i < rk.GetNumberOfChildren(); ++i)
            k += " | " + RectText(rk.GetChild(i)->GetRelRect());
        return k;
    }
};

TEST_F(GUIRepositionCompositeObjectTest, AddingDoesNotLineUpButTheRequestDoes)
{
    CGUIRepositionCompositeObject* pk =
        new CGUIRepositionCompositeObject(&Root(), 10, 10, 100, 300, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 5, ID(2));
    pk->SetBorder(10);
    AddChildren(*pk);
    EXPECT_EQ(Layout(*pk), "10,10,110,310 | 3,100,43,120 | 7,200,47,230");
    // Top alignment with border 10 and gap 5 puts the first child at y 10..30 and the second at y
    // 35..65, and leaves their x alone; the container's height becomes 75, so its bottom moves
    // from 310 to 85.
    pk->RepositionChildren();
    EXPECT_EQ(Layout(*pk), "10,10,110,85 | 3,10,43,30 | 7,35,47,65") << "double border: 10 + 20 + 5 + 30 + 10";

    pk->SetBasePoint(CGUILayoutHelper::REPOSITION_ALIGN_LEFT);
    pk->SetGap(2);
    pk->SetBorder(0);
    // Left alignment with gap 2 and no border puts the children at x 0..40 and 42..82, so the
    // width is 82 and the right edge is 92; the y values from the earlier top alignment are kept,
    // and so is the height of 75.
    pk->RepositionChildren();
    EXPECT_EQ(Layout(*pk), "10,10,92,85 | 0,10,40,30 | 42,35,82,65");

    // A default-built container has an empty rectangle and the invalid base point, so asking it to
    // line up changes neither it nor its children.
    CGUIRepositionCompositeObject kDefault;
    AddChildren(kDefault);
    kDefault.RepositionChildren();
    EXPECT_EQ(Layout(kDefault), "0,0,0,0 | 3,100,43,120 | 7,200,47,230") << "the invalid base point moves nothing";
}

// Every version through the factory: 0 and 1 hold the fields first, 2 after the children without
// tags, 3 between tags. Each read lines the children up (or not, for the invalid base point).
TEST_F(GUIRepositionCompositeObjectTest, EveryVersionIsReadAndLinedUp)
{
    struct Case
    {
        int iVersion;
        int iBasePoint;
        const char* pcLayout;
    };
    const Case akCases[] = {
        {0, CGUILayoutHelper::REPOSITION_ALIGN_TOP, "1,2,31,77 | 3,10,43,30 | 7,35,47,65"},
        {1, CGUILayoutHelper::REPOSITION_ALIGN_TOP, "1,2,31,77 | 3,10,43,30 | 7,35,47,65"},
        {2, CGUILayoutHelper::REPOSITION_ALIGN_TOP, "1,2,31,77 | 3,10,43,30 | 7,35,47,65"},
        {3, CGUILayoutHelper::REPOSITION_ALIGN_TOP, "1,2,31,77 | 3,10,43,30 | 7,35,47,65"},
        {3, CGUILayoutHelper::REPOSITION_ALIGN_INVALID, "1,2,31,42 | 3,100,43,120 | 7,200,47,230"},
        {3, 99, "1,2,31,42 | 3,100,43,120 | 7,200,47,230"},
    };
    for (const StreamFormat& kFormat : AllStreamFormats())
        for (const Case& k : akCases)
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(k.iVersion) + " base " +
                         std::to_string(k.iBasePoint));
            // The body is at 1,2 and 30 by 40, giving 1,2,31,42. Top alignment makes the height 10
            // + 20 + 5 + 30 + 10 = 75, so the bottom becomes 77. With the invalid base point, or
            // with an unknown value such as 99, the 42 and the children's places stay.
            CGUICompositeObject kBody(nullptr, 1, 2, 30, 40, ID(8));
            AddChildren(kBody);
            const auto kFields = [&](CGUIStreamWriter& w) {
                w.WriteInt(k.iBasePoint, "BasePoint");
                w.WriteFloat(5, "GapBetweenChildren");
                w.WriteFloat(10, "BorderSpace");
            };
            // The record is a header of class ID and version, then the fields, the plain composite
            // body and, for version 3, an inner tag pair around the fields. The outer closing tag
            // ends every version.
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& w) {
                w.WriteCommentTag("GUIRepositionCompositeObject");
                w.WriteInt(GUI_REPOSITION_COMPOSITE_OBJECT, "ControlClassID");
                w.WriteInt(k.iVersion, "ClassVersion");
                if (k.iVersion < 2)
                    kFields(w);
                kBody.WriteToStream(false);
                if (k.iVersion == 3)
                    w.WriteCommentTag("GUIRepositionCompositeObject");
                if (k.iVersion >= 2)
                    kFields(w);
                if (k.iVersion == 3)
                    w.WriteCommentTag("/GUIRepositionCompositeObject");
                w.WriteCommentTag("/GUIRepositionCompositeObject");
            });
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            // The cast shows that the factory chose the repositioning class from the stored class
            // ID, not the plain composite that the body record describes.
            CGUIRepositionCompositeObject* pk = dynamic_cast<CGUIRepositionCompositeObject*>(pkRead.get());
            ASSERT_NE(pk, nullptr);
            EXPECT_EQ(Layout(*pk), k.pcLayout);
            // Gap and border are read in every case, including the ones whose base point leaves
            // the children where they are.
            EXPECT_EQ(pk->GetGap(), 5);
            EXPECT_EQ(pk->GetBorder(), 10);
        }
}

TEST_F(GUIRepositionCompositeObjectTest, RoundTripsThroughTheFactoryAndRefusesANewerVersion)
{
    CGUIRepositionCompositeObject kBox(nullptr, 0, 0, 60, 10, CGUILayoutHelper::REPOSITION_ALIGN_RIGHT, 4, ID(2));
    kBox.SetBorder(3);
    AddChildren(kBox);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // With right alignment the right edge stays at 60. The width becomes 3 + 40 + 4 + 40 + 3 =
        // 90, so the left edge moves to -30; the height of 10 and the children's y values do not
        // change.
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, kBox);
        CGUIRepositionCompositeObject* pk = dynamic_cast<CGUIRepositionCompositeObject*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetBasePoint(), CGUILayoutHelper::REPOSITION_ALIGN_RIGHT);
        EXPECT_EQ(pk->GetGap(), 4);
        EXPECT_EQ(pk->GetBorder(), 3);
        // From the right edge, which stays where it was: the first child 3 from it, the second 4
        // further left; the container grows to the left.
        EXPECT_EQ(Layout(*pk), "-30,0,60,10 | 47,100,87,120 | 3,200,43,230");

        // A version above 3 carries only the header; the load refuses it before it reads anything
        // else.
        const std::string kNewer = Record(kFormat, [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUIRepositionCompositeObject");
            w.WriteInt(GUI_REPOSITION_COMPOSITE_OBJECT, "ControlClassID");
            w.WriteInt(4, "ClassVersion");
        });
        EXPECT_THROW(Load(kFormat, kNewer), CGUIStreamingException);
    }
}
}  // namespace
