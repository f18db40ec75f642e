// The knob: axis-wise and pointing turns through real drags, presses that do not turn it, both looks, the line's geometry, angle normalisation, the maximum base, and its stream records of both versions.
#include "AngularTestSupport.h"

#include "Control/GUIKnob.h"

#include <algorithm>

namespace
{
class GUIKnobTest : public CAngularFixture
{
protected:
    // 100 x 100 at (100, 50): centre (150, 100). Span -135..135 over 0..270: a degree a unit.
    CGUIKnob* NewKnob(int iValue = 135, CGUIRange::Base_t eBase = CGUIRange::BASE_AT_MINIMUM,
                      CGUICompositeObject* pkParent = nullptr)
    {
        return new CGUIKnob(pkParent != nullptr ? pkParent : &Root(), 100, 50, 100, 100, -135, 135, iValue, 0, 270, 1,
                            eBase, ID(7));
    }
    // A knob record up to its background image, without class ID: axis control, vertical, not smooth.
    static void WriteHead(CGUIStreamWriter& rkWriter, CGUIAbstractBar& rkBar, int iVersion, ImageResource_t eBG)
    {
        rkWriter.WriteInt(iVersion, "ClassVersion");
        rkBar.WriteToStream(false);
        rkWriter.WriteCommentTag("GUIKnob");
        rkWriter.WriteBool(true, "AxisControl");
        rkWriter.WriteInt(1, "Orientation");
        rkWriter.WriteBool(false, "SmoothControl");
        rkWriter.WriteImageID(eBG, "ImageIDBackground");
    }
    // The absolute point at the angle (0 up, clockwise), 30 pixels from the centre.
    static std::pair<int, int> At(float vAngle)
    {
        const double d = vAngle * 3.14159265358979 / 180.0;
        return {static_cast<int>(std::lround(150 + 30 * std::sin(d))),
                static_cast<int>(std::lround(100 - 30 * std::cos(d)))};
    }
};

// Axis control: the displacement along the chosen axis turns the knob one unit per pixel, and the
// span of one unit per degree makes that one degree per pixel.
TEST_F(GUIKnobTest, AxisControlTurnsADegreeAPixelStopsAtTheEndsAndTurnsBackAtOnce)
{
    struct Case
    {
        const char* pcName;
        CGUICommonEnums::Orientation_t eOrientation;
        int dx, dy;  // one step of the drag
    };
    // Each step moves 30 pixels along the drag axis. The vertical case moves upward, with negative
    // y, and that also turns the knob clockwise.
    const Case akCases[] = {{"horizontal, to the right", CGUICommonEnums::OR_HORIZONTAL, 30, 0},
                            {"vertical, upwards", CGUICommonEnums::OR_VERTICAL, 0, -30}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIKnob* pk = NewKnob();
        pk->SetAxisControl(true);
        pk->SetDragOrientation(k.eOrientation);
        Refresh();
        // The press point serves only as the origin of the displacement: the first 30 pixels of
        // travel take the value from 135 to 165 and the angle from 0 to 30.
        int x = 120, y = 180 - 40;
        Mouse(ET_LBUTTONDOWN, x, y);
        Mouse(ET_MOUSEMOVE, x += k.dx, y += k.dy);
        EXPECT_EQ(pk->GetDrawAngle(), 30) << "clockwise";
        EXPECT_EQ(Value(*pk), 165);
        // Four more steps ask for 165 + 120 = 285 units. That is beyond the maximum of 270, so the
        // value stops at 270 and the angle at 135.
        for (int i = 0; i < 4; ++i)
            Mouse(ET_MOUSEMOVE, x += k.dx, y += k.dy);
        EXPECT_EQ(pk->GetDrawAngle(), 135) << "held at the end";
        EXPECT_EQ(Value(*pk), 270);
        // Going back a third of a step is 10 pixels. The 15 units of overshoot are not kept, so
        // the value drops at once from 270 to 260 and the angle to 125.
        Mouse(ET_MOUSEMOVE, x -= k.dx / 3, y -= k.dy / 3);
        EXPECT_EQ(pk->GetDrawAngle(), 125) << "no wind-up beyond the end";
        EXPECT_EQ(Value(*pk), 260);
        // The release point is straight below the centre, where the pointing angle is -180. The
        // value must keep 260, so the release is not taken as a pointing turn.
        Mouse(ET_LBUTTONUP, 150, 140);
        EXPECT_EQ(Value(*pk), 260) << "the release does not jump to the pointer's angle (-180)";
        EXPECT_EQ(pk->GetDrawAngle(), 125);
        m_pkTimer->m_uiNow += 5000;
        delete pk;
    }
}

TEST_F(GUIKnobTest, PointingTurnsOnlyWhenDraggedAndAPressOrClickIsLeftToTheParent)
{
    // The parent logs each pointer event that reaches it, so the log shows which events the knob
    // passes on and which it keeps.
    CPointerLogParent* pkParent = new CPointerLogParent(&Root(), m_akLog);
    CGUIKnob* pk = NewKnob(135, CGUIRange::BASE_AT_MINIMUM, pkParent);
    Refresh();
    // At(90) is (180, 100). A pointing turn there would give value 225, so an unchanged 135 shows
    // the click did not turn the knob.
    const std::pair<int, int> kRight = At(90);
    ClickAt(kRight.first, kRight.second);
    EXPECT_EQ(Value(*pk), 135) << "a click alone does not turn it";
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"parent press", "parent click"}));
    // The drag ends at (120, 70), which is 30 left of and 30 above the centre. That is -45
    // degrees, and with base at minimum the value is -45 + 135 = 90.
    DragThrough({At(10), kRight, {120, 70}});
    EXPECT_EQ(Value(*pk), 90) << "-45 degrees";
    EXPECT_NEAR(pk->GetDrawAngle(), -45, 1e-3);
    const std::vector<std::string> akLog = TakeLog();
    // Both event kinds are summed, so the expected 0 fails if either one reaches the parent.
    EXPECT_EQ(std::count(akLog.begin(), akLog.end(), "parent drag") +
                  std::count(akLog.begin(), akLog.end(), "parent drag end"),
              0)
        << "the drag and its end are taken";
    // Straight below the centre is -180, which lies outside -135..135. The value clamps to the
    // minimum 0 and the angle to the start, -135.
    DragThrough({At(10), {150, 140}});
    EXPECT_EQ(Value(*pk), 0) << "straight below is -180, which clamps to the start";
    EXPECT_EQ(pk->GetDrawAngle(), -135);
}

TEST_F(GUIKnobTest, WithoutSmoothControlTheKnobShowsTheStepAngleWithItThePointers)
{
    for (bool bSmooth : {false, true})
    {
        SCOPED_TRACE(bSmooth ? "smooth" : "stepped");
        // With step 45, dragging 60 pixels from (100,100) to (160,100) asks for 60 units. The
        // smooth angle is -135 + 60 = -75, while the value snaps to one step, 45, which is -90.
        CGUIKnob* pk = new CGUIKnob(&Root(), 100, 50, 100, 100, -135, 135, 0, 0, 270, 45,
                                    CGUIRange::BASE_AT_MINIMUM, ID(7));
        pk->SetSmoothControl(bSmooth);
        pk->SetAxisControl(true);
        Refresh();
        Mouse(ET_LBUTTONDOWN, 100, 100);
        Mouse(ET_MOUSEMOVE, 160, 100);
        EXPECT_EQ(Value(*pk), 45);
        // Only the drawn angle depends on smooth control. GetSmoothAngle reports the unstepped -75
        // in both cases.
        EXPECT_EQ(pk->GetDrawAngle(), bSmooth ? -75 : -90);
        EXPECT_EQ(pk->GetSmoothAngle(), -75);
        Mouse(ET_LBUTTONUP, 160, 100);
        m_pkTimer->m_uiNow += 5000;
        delete pk;
    }
}

TEST_F(GUIKnobTest, TheImageIsTurnedAboutItsCentreOrTheCircleCarriesTheLine)
{
    // Value 165 gives angle 30, which the image look draws as "turn 30" about the image's centre
    // (0.5, 0.5).
    CGUIKnob* pk = NewKnob(165);
    pk->SetImages(Img(1), Img(2));
    m_pkDraw->SetImageSize(Img(2), 64, 48);
    // SetImages is called again once image 2 has its size of 64x48, so the blit reads that size.
    // The background keeps 10x10.
    pk->SetImages(Img(1), Img(2));
    const std::vector<std::string> akImage = {"blit 1 src 0,0 10x10 to 100,50 100x100 a255",
                                              "blit 2 src 0,0 64x48 to 100,50 100x100 a255 turn 30 about 0.5,0.5"};
    EXPECT_EQ(Draw(*pk), akImage) << "no circle, no line";

    // DUMMY_IMAGE as the knob image selects the vector look: a background blit, a filled circle in
    // the knob colour, then the line in its colour and width.
    pk->SetImages(Img(1), DUMMY_IMAGE);
    pk->SetKnobColor(0xFF336699u);
    pk->SetLineColor(0x80FFFFFFu);
    pk->SetLineWidth(4);
    struct Case
    {
        int iValue;
        const char* pcLine;
    };
    // Circle of radius 50 round (150, 100); the line 15 long from its edge inwards.
    const Case akCases[] = {{135, "line 150,50,150,65"}, {225, "line 200,100,185,100"}, {45, "line 100,100,115,100"}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.iValue);
        pk->SetValue(CGUIValue(k.iValue));
        const std::vector<std::string> akVector = {"blit 1 src 0,0 10x10 to 100,50 100x100 a255", "color FF336699",
                                                   "ellipse 100,50,200,150", "width 4", "color 80FFFFFF", k.pcLine};
        EXPECT_EQ(Draw(*pk), akVector);
    }
    // The knob colour is bound to a property ID rather than to a value. GetKnobColor and each
    // later draw read the property's current value, so 0xFF0000AA becomes 0xFF0000BB.
    Props().SetGlobalColorProperty(PROP_RADIAL_COLOR_FILLED, 0xFF0000AAu);
    pk->SetKnobColor(PROP_RADIAL_COLOR_FILLED);
    EXPECT_EQ(pk->GetKnobColor(), 0xFF0000AAu);
    Props().SetGlobalColorProperty(PROP_RADIAL_COLOR_FILLED, 0xFF0000BBu);
    EXPECT_EQ(Draw(*pk).at(1), "color FF0000BB") << "a bound colour follows its property";
}

TEST_F(GUIKnobTest, WithStandardImagesTheKnobStartsWithTheFrameworksKnob)
{
    // The handle image gets its size before the knob is made, so the draw blits all 48x40 of it
    // into the 100x100 box.
    m_pkDraw->SetImageSize(IMG_STDCTRL_KNOB_HANDLE, 48, 40);
    Props().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    CGUIKnob* pk = NewKnob();
    ImageResource_t eBG, eKnob;
    pk->GetImages(eBG, eKnob);
    EXPECT_EQ(eBG, IMG_STDCTRL_KNOB_BG);
    EXPECT_EQ(eKnob, IMG_STDCTRL_KNOB_HANDLE);
    // Value 135 is angle 0, so the blit carries no turn suffix.
    EXPECT_EQ(Draw(*pk).back(), "blit " + std::to_string(static_cast<int>(IMG_STDCTRL_KNOB_HANDLE)) +
                                    " src 0,0 48x40 to 100,50 100x100 a255")
        << "the whole image at its cached size, at angle 0";
    // The global property is switched off again so later knobs do not take the standard images.
    Props().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
    delete pk;
    // No request on the standard handle remains once the knob is deleted.
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_KNOB_HANDLE), 0);
}

TEST_F(GUIKnobTest, RadiusAndLineLengthMoveTheLineOnlyAtTheNextAngleChange)
{
    CGUIKnob* pk = NewKnob(135);
    Refresh();
    ASSERT_EQ(Invalidated(), 1u);
    pk->SetKnobRadius(40);
    pk->SetLineLength(10);
    EXPECT_EQ(Invalidated(), 1u) << "the setters invalidate";
    // The line keeps the geometry of the last angle change: radius 50 and length 15 still put it
    // at (150,50)..(150,65).
    EXPECT_EQ(Draw(*pk).back(), "line 150,50,150,65") << "the line still from before";
    // The circle takes radius 40 at once: 150 ± 40 by 100 ± 40.
    EXPECT_EQ(Draw(*pk).at(1), "ellipse 110,60,190,140") << "the circle at once";
    pk->SetValue(CGUIValue(225));
    // The angle changes to 90 and the line follows the new geometry: from the edge at (190,100) it
    // goes 10 inward to (180,100).
    EXPECT_EQ(Draw(*pk).back(), "line 190,100,180,100");
}

TEST_F(GUIKnobTest, ConstructorsAndStreamsBringEndsWithinATurnSettersDoNot)
{
    // The constructor brings each end within one turn by 360: -200 becomes 160 and 200 becomes
    // -160.
    CGUIKnob* pk = new CGUIKnob(&Root(), 0, 0, 50, 50, -200, 200, 0, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM, ID(7));
    EXPECT_EQ(pk->GetStartAngle(), 160);
    EXPECT_EQ(pk->GetEndAngle(), -160);
    // The setters store the angles as given. Only construction and reading from a stream normalise
    // them.
    pk->SetStartAngle(-200);
    pk->SetEndAngle(200);
    EXPECT_EQ(pk->GetStartAngle(), -200);
    EXPECT_EQ(pk->GetEndAngle(), 200);
    std::unique_ptr<CGUIObject> pkRead = RoundTripControl(Xml(), *pk);
    CGUIKnob* pkKnob = dynamic_cast<CGUIKnob*>(pkRead.get());
    ASSERT_NE(pkKnob, nullptr);
    // The stream copy keeps -200 and 200, and reading it normalises them again to 160 and -160.
    EXPECT_EQ(pkKnob->GetStartAngle(), 160);
    EXPECT_EQ(pkKnob->GetEndAngle(), -160);
    CGUIKnob kDefault;
    EXPECT_EQ(kDefault.GetStartAngle(), 0);
    EXPECT_EQ(kDefault.GetEndAngle(), 0) << "360 is a whole turn";
}

TEST_F(GUIKnobTest, AnEmptySpanGivesTheMinimumToThePointerAndDrawsAtTheStart)
{
    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_AT_MINIMUM, CGUIRange::BASE_AT_MAXIMUM})
    {
        SCOPED_TRACE(eBase);
        // A default knob has both ends at 0 after normalisation, so its span is empty whatever
        // range is set.
        CGUIKnob* pk = new CGUIKnob();
        Root().AddObject(pk);
        pk->SetRelXPos(100);
        pk->SetRelYPos(50);
        pk->SetWidth(100);
        pk->SetHeight(100);
        pk->SetRange(5, 20);
        pk->SetBase(eBase);
        pk->SetValue(CGUIValue(12));
        // With an empty span every value draws at the start angle, 0, for either base.
        EXPECT_EQ(pk->GetDrawAngle(), 0);
        Refresh();
        for (float vAngle : {0.0f, 90.0f, -120.0f})
        {
            pk->SetValue(CGUIValue(12));
            // A short drag at any pointer angle gives the minimum 5 and leaves the angle at 0.
            DragThrough({At(vAngle), At(vAngle + 5)});
            EXPECT_EQ(Value(*pk), 5) << vAngle;
            EXPECT_EQ(pk->GetDrawAngle(), 0);
        }
        delete pk;
    }
}

TEST_F(GUIKnobTest, WithTheBaseAtTheMaximumEveryPathShowsAValueAtOneAngle)
{
    // With the base at the maximum, angles count from the end: value v draws at 135 - v, so 60 is
    // at 75 and 270 is at -135.
    CGUIKnob* pk = NewKnob(0, CGUIRange::BASE_AT_MAXIMUM);
    Refresh();
    for (int iValue : {0, 60, 135, 200, 270})
    {
        SCOPED_TRACE(iValue);
        pk->SetValue(CGUIValue(iValue));
        const uB_Value vBySetValue = pk->GetDrawAngle();
        EXPECT_NEAR(vBySetValue, 135 - iValue, 1e-3) << "counted from the end";
        // AdjustDrawAngle recomputes the angle from the value and must agree with the angle
        // SetValue gave.
        pk->AdjustDrawAngle();
        EXPECT_NEAR(pk->GetDrawAngle(), vBySetValue, 1e-3);
        // Setting the start again to the same -135 recomputes from the current state, and the
        // value must come back unchanged.
        pk->SetStartAngle(-135);
        EXPECT_EQ(Value(*pk), iValue) << "the angle set maps back to the value";
        // Setting the same range again must likewise leave the angle where it was.
        pk->SetRange(0, 270);
        EXPECT_NEAR(pk->GetDrawAngle(), vBySetValue, 1e-3);
    }
    // The pointer ends at 45 degrees, which from the end is 135 - 45 = 90 units.
    DragThrough({At(0), At(45)});
    EXPECT_EQ(Value(*pk), 90) << "the pointer at 45 degrees";
    EXPECT_NEAR(pk->GetDrawAngle(), 45, 0.5);
    // Over 0..540 each degree is two units, so value 90 is 45 degrees from the end: 135 - 45 = 90.
    pk->SetRange(0, 540);
    EXPECT_NEAR(pk->GetDrawAngle(), 135 - 90 / 2.0f, 1e-3) << "the new range's angle, from the end";
}

TEST_F(GUIKnobTest, TheKnobRoundTripsThroughTheFactoryAndDrawsTheSame)
{
    for (const bool bImage : {false, true})
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + (bImage ? " image" : " vector"));
            // Value 200 with the base at minimum is angle 200 - 135 = 65, the angle the read copy
            // must show.
            CGUIKnob* pkSource = NewKnob(200);
            pkSource->SetImages(Img(1), bImage ? Img(2) : DUMMY_IMAGE);
            pkSource->SetAxisControl(true);
            pkSource->SetDragOrientation(CGUICommonEnums::OR_VERTICAL);
            pkSource->SetSmoothControl(true);
            pkSource->SetKnobColor(0xFF102030u);
            pkSource->SetLineColor(0xC0405060u);
            pkSource->SetKnobRadius(44);
            pkSource->SetLineWidth(5);
            pkSource->SetLineLength(12);
            pkSource->SetValue(CGUIValue(200));
            std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
            CGUIKnob* pk = dynamic_cast<CGUIKnob*>(pkRead.get());
            ASSERT_NE(pk, nullptr);
            EXPECT_TRUE(pk->GetAxisControl());
            EXPECT_EQ(pk->GetDragOrientation(), CGUICommonEnums::OR_VERTICAL);
            EXPECT_TRUE(pk->GetSmoothControl());
            EXPECT_EQ(pk->GetKnobColor(), 0xFF102030u);
            EXPECT_EQ(pk->GetLineColor(), 0xC0405060u);
            EXPECT_EQ(pk->GetKnobRadius(), 44);
            EXPECT_EQ(pk->GetLineWidth(), 5);
            EXPECT_EQ(pk->GetLineLength(), 12);
            EXPECT_EQ(Value(*pk), 200);
            EXPECT_EQ(pk->GetDrawAngle(), 65);
            // Image 1 holds two requests: one from the source's background and one from the read
            // copy's.
            EXPECT_EQ(Requests(1), 2);
            ExpectDrawnAlike(pkSource, pkRead);
            delete pk;
            EXPECT_EQ(Requests(1), 0);
            EXPECT_EQ(Requests(2), 0);
        }
}

TEST_F(GUIKnobTest, AVersionOneRecordDropsItsFourKnobImagesAndKeepsTheKnobsOwn)
{
    // This bar, with range 0..100 and value 25, writes the bar part of each hand-built record.
    CGUIAbstractBar kBar(nullptr, 100, 50, 100, 100, ID(7));
    kBar.SetRange(0, 100);
    kBar.SetValue(CGUIValue(25));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        CGUIKnob* pk = NewKnob();
        // The images are set before reading. The record replaces background 6 with 1 but carries
        // no new knob image, so 2 stays.
        pk->SetImages(Img(6), Img(2));
        pk->SetKnobColor(0xFF010203u);
        pk->SetKnobRadius(33);
        pk->SetLineWidth(7);
        pk->SetLineLength(9);
        const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& rkWriter) {
            WriteHead(rkWriter, kBar, 1, Img(1));
            rkWriter.WriteImageID(Img(3), "ImageIDKnobNormal");
            rkWriter.WriteImageID(Img(4), "ImageIDKnobHighlighted");
            rkWriter.WriteImageID(Img(5), "ImageIDKnobPressed");
            rkWriter.WriteImageID(Img(8), "ImageIDKnobGrayedOut");
            // -250 is normalised by 360 to 110 when read, and 90 stays as it is.
            rkWriter.WriteFloat(-250, "StartAngle");
            rkWriter.WriteFloat(90, "EndAngle");
            rkWriter.WriteCommentTag("/GUIKnob");
        });
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { pk->ReadFromStream(); });
        ImageResource_t eBG, eKnob;
        pk->GetImages(eBG, eKnob);
        EXPECT_EQ(eBG, Img(1));
        EXPECT_EQ(eKnob, Img(2));
        EXPECT_EQ(Requests(6), 0);
        EXPECT_EQ(Requests(2), 1);
        // The four version-1 knob images are read and dropped, so none of 3, 4, 5 or 8 stays
        // requested.
        for (int i : {3, 4, 5, 8})
            EXPECT_EQ(Requests(i), 0) << i;
        EXPECT_EQ(pk->GetKnobColor(), 0xFF010203u);
        // Neither the setters above nor the record touch the line colour, and it reads 0xFFFF0000.
        EXPECT_EQ(pk->GetLineColor(), 0xFFFF0000u);
        EXPECT_EQ(pk->GetKnobRadius(), 33);
        EXPECT_EQ(pk->GetLineWidth(), 7);
        EXPECT_EQ(pk->GetLineLength(), 9);
        EXPECT_TRUE(pk->GetAxisControl());
        EXPECT_EQ(pk->GetDragOrientation(), CGUICommonEnums::OR_VERTICAL);
        EXPECT_EQ(pk->GetStartAngle(), 110);
        EXPECT_EQ(pk->GetEndAngle(), 90);
        delete pk;
        EXPECT_EQ(Requests(1), 0);
        EXPECT_EQ(Requests(2), 0);
    }
    // This record claims class version 3, which the reader does not take, so the load throws.
    const std::string kNewer = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteCommentTag("GUIKnob");
        rkWriter.WriteInt(GUI_KNOB, "ControlClassID");
        rkWriter.WriteInt(3, "ClassVersion");
    });
    EXPECT_THROW(Load(Xml(), kNewer), CGUIStreamingException);
}

TEST_F(GUIKnobTest, ARecordThatBreaksOffLeavesTheRequestsBalanced)
{
    CGUIKnob* pk = NewKnob();
    pk->SetImages(Img(1), Img(2));
    CGUIAbstractBar kBar(nullptr, 100, 50, 100, 100, ID(7));
    // The record breaks off after the knob image, so ReadFromStream runs out of fields and throws.
    const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
        WriteHead(rkWriter, kBar, 2, Img(3));
        rkWriter.WriteImageID(Img(4), "ImageIDKnob");
    });
    EXPECT_THROW(StreamIn(Xml(), kBytes, [&](CGUIStreamReader&) { pk->ReadFromStream(); }), CGUIStreamingException);
    delete pk;
    // Neither the throw nor the delete leaves a request behind on any of images 1 to 4.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Requests(i), 0) << i;
}
}  // namespace
