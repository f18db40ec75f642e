// The group container: growing for children, the frame with its label gap, drawn for real into a memory screen, and its stream record.
#include "MemoryScreenSupport.h"
#include "SelectionTestSupport.h"

#include "Control/GUIGroupContainer.h"
#include "Control/GUIText.h"
#include "GUIControlClassID.h"

#include <cstdlib>

namespace
{
// Adds nothing to the selection fixture; the tests use its root, its ID and Txt helpers, the draw
// and font logs and the invalidation counter.
class GUIGroupContainerTest : public CSelectionFixture
{
};

TEST_F(GUIGroupContainerTest, AutoSizeGrowsForChildrenThatDoNotFitAndNeverShrinks)
{
    struct Case
    {
        const char* pcName;
        bool bAutoSize;
        float vMargin;
        float x, y, w, h;  // the child
        float vWidth, vHeight;  // the container afterwards, from 200 x 100
    };
    // The padding works out at 5: 150 + 80 + 5 = 235 and 90 + 20 + 5 = 115. A margin of 3 adds
    // once more, giving 238. 10 + 185 + 5 = 200 lands exactly on the old width, so nothing
    // changes.
    const Case akCases[] = {
        {"too wide: x + width + padding", true, 0, 150, 10, 80, 10, 235, 100},
        {"too high: y + height + padding", true, 0, 10, 90, 20, 20, 200, 115},
        {"the margin counts too", true, 3, 150, 10, 80, 10, 238, 100},
        {"fits inside the padding", true, 0, 10, 10, 185, 85, 200, 100},
        {"small child: no shrinking", true, 0, 0, 0, 5, 5, 200, 100},
        {"auto-size off", false, 0, 150, 90, 80, 20, 200, 100},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // A fresh container for each case, deleted at the end, so growth in one case never carries
        // into the next.
        CGUIGroupContainer* pk = new CGUIGroupContainer(&Root(), 0, 0, 200, 100, ID(2));
        pk->SetAutoSize(k.bAutoSize);
        pk->SetFrameMargin(k.vMargin, k.vMargin);
        // Created without a parent, so AddObject is the only way in and the growth is checked
        // right after it.
        CGUIObject* pkChild = new CGUIObject(nullptr, k.x, k.y, k.w, k.h, ID(3));
        EXPECT_TRUE(pk->AddObject(pkChild));
        EXPECT_EQ(pk->GetWidth(), k.vWidth);
        EXPECT_EQ(pk->GetHeight(), k.vHeight);
        delete pk;
    }

    // A parentless container living on the stack, so the test's scope ends it rather than the
    // root.
    CGUIGroupContainer kGroup(nullptr, 0, 0, 200, 100, ID(2));
    kGroup.SetAutoSize(true);
    EXPECT_FALSE(kGroup.AddObject(nullptr)) << "null is refused and not measured";
    // The rect reads x1,y1,x2,y2 and is still the constructor's 200 x 100.
    EXPECT_EQ(RectText(kGroup.GetRelRect()), "0,0,200,100");
    // A child the composite refuses (the container's own parent) still makes it grow.
    CGUIGroupContainer* pkInner = new CGUIGroupContainer(&kGroup, 0, 0, 30, 30, ID(4));
    pkInner->SetAutoSize(true);
    // The add fails, yet the width is already measured from kGroup: 0 + 200 + padding 5 = 205.
    EXPECT_FALSE(pkInner->AddObject(&kGroup));
    EXPECT_EQ(pkInner->GetWidth(), 205);
}

// Label "ABCD" of the fixed font: 40 wide, at relative x 10; margin 4 on a 200 x 100 container at
// (20, 30): X1 = 20, Y1 = 30, X2 = 220, Y2 = 130.
TEST_F(GUIGroupContainerTest, TheFrameLeavesAGapWhereTheLabelStands)
{
    // Placed at absolute 20,30 under the root, so the lines carry that offset plus the margin: 20
    // + 4 = 24, 220 - 4 = 216, 30 + 4 = 34 and 130 - 4 = 126.
    CGUIGroupContainer* pk = new CGUIGroupContainer(&Root(), 20, 30, 200, 100, ID(2));
    pk->SetFrameMargin(4, 4);
    // Alpha 0x80 in the colour, scaled below by the global alpha.
    pk->SetFrameColor(0x80102030);
    pk->SetLabel(uB_String("ABCD"));
    // The label then runs from 20 + 10 = 30 to 30 + 40 = 70, the two ends of the gap in the top
    // edge.
    pk->GetLabel()->SetRelXPos(10);
    m_pkDraw->SetGlobalAlpha(128);
    const std::vector<std::string> akDrawn = Draw(*pk);
    // 0x80 x 128 / 255 = 64.
    const std::vector<std::string> akExpected = {
        "color 40102030", "width 1",
        "line 24,34,24,126", "line 216,34,216,126", "line 24,126,216,126",
        "line 24,34,30,34",
    };
    // First come the sides, the bottom and the top edge's left part. Then come the label's own
    // calls, then at least the colour and the top edge's right part.
    ASSERT_GE(akDrawn.size(), akExpected.size() + 2);
    EXPECT_EQ(std::vector<std::string>(akDrawn.begin(), akDrawn.begin() + akExpected.size()), akExpected);
    EXPECT_EQ(akDrawn[akDrawn.size() - 3], "color 40102030") << "the frame colour again after the label";
    // The right part of the top edge runs from the label's end at 70 to the right edge at 216.
    EXPECT_EQ(akDrawn.back(), "line 70,34,216,34");
    // The font records each print, and the label is printed once.
    ASSERT_EQ(m_pkFnt->m_akPrinted.size(), 1u);
    EXPECT_EQ(m_pkFnt->m_akPrinted[0].text, "ABCD");

    // Clearing the text drops the label object itself, as the round trip shows with a null
    // GetLabel.
    pk->SetText(nullptr);
    // At full global alpha the colour comes out as set, with 0x80.
    m_pkDraw->SetGlobalAlpha(255);
    EXPECT_EQ(Draw(*pk), (std::vector<std::string>{"color 80102030", "width 1", "line 24,34,24,126",
                                                    "line 216,34,216,126", "line 24,126,216,126"}))
        << "without a label there is no top edge";
}

TEST_F(GUIGroupContainerTest, LabelSettersChangeOnlyOnADifference)
{
    CGUIGroupContainer* pk = new CGUIGroupContainer(&Root(), 0, 0, 200, 100, ID(2));
    // Read once to discard what building counted, so each later read counts only the setter before
    // it.
    Invalidated();
    pk->SetLabel(uB_String(""));
    EXPECT_EQ(Invalidated(), 0u) << "the new container's label is already empty";
    pk->SetLabel(uB_String("Go on"));
    EXPECT_EQ(Utf8(*pk->GetLabel()->GetText()), "Go on");
    EXPECT_EQ(Invalidated(), 1u);
    // Text ID 3 resolves to a different text, "Go", so it invalidates once.
    pk->SetLabel(Txt(3));
    EXPECT_EQ(Utf8(*pk->GetLabel()->GetText()), "Go");
    EXPECT_EQ(Invalidated(), 1u);
    // The same ID again yields the same text, and nothing is invalidated.
    pk->SetLabel(Txt(3));
    EXPECT_EQ(Invalidated(), 0u);

    // With the label gone, SetLabel has to build a new one and hang it under the container.
    pk->SetText(nullptr);
    pk->SetLabel(Txt(777));
    ASSERT_NE(pk->GetLabel(), nullptr) << "an unknown text ID is logged and set all the same";
    EXPECT_EQ(pk->GetLabel()->GetContainingObject(), pk);
}

TEST_F(GUIGroupContainerTest, RoundTripsWithAndWithoutLabelAndReadsVersionZero)
{
    CGUIGroupContainer kGroup(nullptr, 5, 6, 200, 100, ID(2));
    // Distinct values, a fractional margin among them, so each read-back check passes only if that
    // field was stored.
    kGroup.SetFrameMargin(2.5f, 3);
    kGroup.SetFrameColor(0x11223344);
    kGroup.SetAutoSize(true);
    kGroup.SetLabel(uB_String("Settings"));
    kGroup.GetLabel()->SetRelXPos(12);
    // One plain child, created through its parent. Even with padding it fits inside 200 x 100, so
    // auto-size leaves the rect at 5,6,205,106.
    new CGUIObject(&kGroup, 1, 1, 5, 5, ID(9));
    for (bool bLabel : {true, false})
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + (bLabel ? " with label" : " without label"));
            // Clearing the text removes the label for the first format of the second pass, and it
            // stays removed for the rest.
            if (!bLabel)
                kGroup.SetText(nullptr);
            std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, kGroup);
            CGUIGroupContainer* pk = dynamic_cast<CGUIGroupContainer*>(pkRead.get());
            ASSERT_NE(pk, nullptr);
            EXPECT_EQ(pk->GetFrameMarginX(), 2.5f);
            EXPECT_EQ(pk->GetFrameMarginY(), 3);
            EXPECT_EQ(pk->GetFrameColor(), 0x11223344u);
            EXPECT_TRUE(pk->GetAutoSize());
            EXPECT_EQ(RectText(pk->GetRelRect()), "5,6,205,106");
            // One child both with and without the label, so the label is not counted among the
            // children.
            ASSERT_EQ(pk->GetNumberOfChildren(), 1u);
            if (bLabel)
            {
                ASSERT_NE(pk->GetLabel(), nullptr);
                EXPECT_EQ(Utf8(*pk->GetLabel()->GetText()), "Settings");
                EXPECT_EQ(pk->GetLabel()->GetRelXPos(), 12);
                EXPECT_EQ(pk->GetLabel()->GetContainingObject(), pk);
            }
            else
                EXPECT_EQ(pk->GetLabel(), nullptr);
        }
}

// The frame drawn by the software wrapper: a translucent frame colour over a white screen, with
// the global alpha of a half-transparent parent.
class GUIGroupContainerPixelTest : public CMemoryScreenFixture
{
protected:
    // A 120 x 80 memory screen filled with opaque white.
    GUIGroupContainerPixelTest() : CMemoryScreenFixture(120, 80, 0xFFFFFFFF) {}
};

TEST_F(GUIGroupContainerPixelTest, FrameLinesAndTheLabelGapInTheScreen)
{
    // A half-transparent parent; its alpha reaches the frame through the global alpha.
    CGUICompositeObject* pkParent = new CGUICompositeObject(m_pkRoot.get(), 0, 0, 120, 80, ID(5));
    pkParent->SetAlpha(128);
    // Margin 4 puts the lines at x 14 and 106 and at y 14 and 66. The label at relative 20 starts
    // at absolute 30.
    CGUIGroupContainer* pk = new CGUIGroupContainer(pkParent, 10, 10, 100, 60, ID(2));
    pk->SetFrameMargin(4, 4);
    pk->SetFrameColor(0xFF0000FF);
    pk->SetLabel(uB_String("Wi"));
    pk->GetLabel()->SetFont(ceDejaVuSans);
    pk->GetLabel()->SetRelXPos(20);
    pk->GetLabel()->SetTextColorStandard(0xFF000000);
    uB_Value vW = 0, vH = 0;
    // The real width of the label in this font, needed to pick a point under it.
    pk->GetLabel()->GetRequiredTextSpace(vW, vH);
    // Wider than 8, so the probe at 30 + vW / 2 sits inside the label's span and not on its edge.
    ASSERT_GT(vW, 8);
    // Invalidation is brought up to date before the whole screen is drawn.
    m_pkRoot->UpdateInvalidation();
    m_pkRoot->HandleDraw(CGUIRect(0, 0, 120, 80));
    // Half the frame's alpha: red and green of the white screen drop to about half, wherever
    // the frame runs.
    const auto HalfCovered = [&](int x, int y) {
        // Pixels read as ARGB, with red in bits 16-23 and green in bits 8-15. The frame's red and
        // green are 0, so at half coverage white's 0xFF falls to about 0x7F, with 2 of rounding
        // slack.
        const uB_UInt ui = m_pkScreen->At(x, y);
        return std::abs(static_cast<int>((ui >> 16) & 0xFF) - 0x7F) <= 2 &&
               std::abs(static_cast<int>((ui >> 8) & 0xFF) - 0x7F) <= 2;
    };
    EXPECT_TRUE(HalfCovered(14, 40)) << "left edge";
    EXPECT_TRUE(HalfCovered(106, 40)) << "right edge";
    EXPECT_TRUE(HalfCovered(60, 66)) << "bottom edge";
    EXPECT_TRUE(HalfCovered(25, 14)) << "top edge left of the label";
    EXPECT_TRUE(HalfCovered(100, 14)) << "top edge right of the label";
    EXPECT_FALSE(HalfCovered(30 + static_cast<int>(vW) / 2, 14)) << "no frame under the label";
    // x 15 is one pixel inside the left edge at 14.
    EXPECT_FALSE(HalfCovered(15, 40)) << "one pixel wide";

    pkParent->SetAlpha(255);
    // Cleared to white again, so the second draw does not blend over the first.
    m_pkScreen->Clear(0xFFFFFFFF);
    m_pkRoot->HandleDraw(CGUIRect(0, 0, 120, 80));
    // With the parent opaque, the frame colour lands within 2 per channel of 0xFF0000FF.
    EXPECT_PRED3(ChannelsWithin, m_pkScreen->At(14, 40), 0xFF0000FFu, 2) << "opaque without the parent's alpha";
    EXPECT_EQ(m_pkScreen->At(60, 40), 0xFFFFFFFFu) << "the inside stays";
}
}  // namespace
