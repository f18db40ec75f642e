// Tests of the geometry object: shapes and insets as drawing calls, invalidation, focus, copies and its stream record.
#include "Control/GUIGeometryObject.h"
#include "DrawRecordingSupport.h"
#include "GUIMouseEvent.h"
#include "GUIProperties.h"
#include "GUIStreamingException.h"
#include "Streaming/BinaryStreamBuilder.h"
#include "Streaming/StreamRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives the geometry control through a drawing-recording fixture and compares its exact sequence
// of drawing calls with coordinates worked out by hand. Each object comes from Make, which places
// a 100 × 50 box at (10, 20) under the fixture root with green fill and red border. Make then
// settles the fixture, so the invalidation count starts at zero for setter checks. Later tests
// cover which setters invalidate, colour slots bound to global properties, copies and assignment,
// and the stream record. The stream tests include a round trip through every format, the exact
// version 5 tag order, hand-written records of versions 0 to 5, a refused version 6, and
// hand-built binary records in both byte orders with three alignments.
typedef CGUIGeometryObject G;
typedef std::vector<std::string> Calls;

class GUIGeometryObjectTest : public CDrawnControlFixture
{
protected:
    // The object spans (x, y) to (x + w, y + h), fill 0xFF00FF00 and border 0xFFFF0000, so every
    // expected call below can be worked from those four edges and the thickness.
    G* Make(G::PrimitiveShape_t eShape, float vThickness, bool bFilled, float x = 10, float y = 20, float w = 100,
            float h = 50)
    {
        G* pk = new G(m_pkRoot.get(), x, y, w, h, 0xFF00FF00u, 0xFFFF0000u, eShape, vThickness, bFilled, ID(7));
        // Settle runs before the object is returned, so a setter test that follows sees an
        // invalidation count of zero unless its own call changed something.
        Settle();
        return pk;
    }
};

TEST_F(GUIGeometryObjectTest, EachShapeDrawsItsCallsWithTheInset)
{
    struct Case_t
    {
        const char* pcName;
        G::PrimitiveShape_t eShape;
        float vThickness;
        bool bFilled;
        Calls akExpected;  // after "color FF00FF00" and the width
    };
    // The inset on each side is (thickness − 1) / 2. Thickness 3 gives 1, so the line from (10,
    // 20) to (110, 70) becomes (11, 21) to (109, 69); thickness 5 gives 2, turning the outline
    // into (12, 22, 108, 68). Thickness 0 draws no line or outline, though a fill still appears.
    // Vertical and horizontal lines sit half a pixel before the centre: 10 + 50 − 0.5 = 59.5 and
    // 20 + 25 − 0.5 = 44.5. Fills use the full bounds and come before the border colour is set.
    const Case_t akCases[] = {
        {"line1 t3", G::PS_LINE1, 3, false, {"Line(11,21,109,69)"}},
        {"line2 t3", G::PS_LINE2, 3, false, {"Line(11,69,109,21)"}},
        {"line1 t1 is not inset", G::PS_LINE1, 1, true, {"Line(10,20,110,70)"}},
        {"line1 t0", G::PS_LINE1, 0, false, {}},
        {"line2 t0", G::PS_LINE2, 0, true, {}},
        {"vertical half a pixel before the centre", G::PS_VERTICAL_LINE, 3, false, {"Line(59.5,20,59.5,70)"}},
        {"horizontal half a pixel before the centre", G::PS_HORIZONTAL_LINE, 3, false, {"Line(10,44.5,110,44.5)"}},
        {"vertical t0", G::PS_VERTICAL_LINE, 0, false, {}},
        {"horizontal t0", G::PS_HORIZONTAL_LINE, 0, false, {}},
        {"rectangle outline t1", G::PS_RECTANGLE, 1, false, {"color FFFF0000", "Rect(10,20,110,70)"}},
        {"rectangle filled t5: fill whole, outline inset 2",
         G::PS_RECTANGLE,
         5,
         true,
         {"FilledRect(10,20,110,70)", "color FFFF0000", "Rect(12,22,108,68)"}},
        {"rectangle filled t0: no outline", G::PS_RECTANGLE, 0, true, {"FilledRect(10,20,110,70)"}},
        {"rectangle unfilled t0: nothing", G::PS_RECTANGLE, 0, false, {}},
        {"ellipse filled t3",
         G::PS_ELLIPSE,
         3,
         true,
         {"Ellipse(10,20,110,70,filled)", "color FFFF0000", "Ellipse(11,21,109,69,outline)"}},
        {"ellipse outline t2", G::PS_ELLIPSE, 2, false, {"color FFFF0000", "Ellipse(10.5,20.5,109.5,69.5,outline)"}},
        {"arc filled t1",
         G::PS_ARC,
         1,
         true,
         {"Arc(10,20,110,70,0,90,0,filled)", "color FFFF0000", "Arc(10,20,110,70,0,90,0,outline)"}},
        {"arc unfilled t0", G::PS_ARC, 0, false, {}},
        {"ring filled t0", G::PS_RING, 0, true, {"Ring(10,20,110,70,20,0,90,0,filled)"}},
        {"ring outline t5", G::PS_RING, 5, false, {"color FFFF0000", "Ring(12,22,108,68,20,0,90,0,outline)"}},
    };
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        std::unique_ptr<G> pk(Make(c.eShape, c.vThickness, c.bFilled));
        // Every draw sets the fill colour and the width first, even when the shape then produces
        // nothing.
        Calls akExpected = {"color FF00FF00", "width " + Num(c.vThickness)};
        akExpected.insert(akExpected.end(), c.akExpected.begin(), c.akExpected.end());
        EXPECT_EQ(Drawn(*pk), akExpected);
        // For thickness 0 this is (0 − 1) / 2 = −0.5, so the adjustment is reported even for
        // shapes that draw nothing.
        EXPECT_EQ(pk->GetDimensionAdjustment(), (c.vThickness - 1) / 2);
    }
}

TEST_F(GUIGeometryObjectTest, TheLinesOfAHundredByFiftyObjectAtTheOrigin)
{
    // At the origin an inset of 1 puts the endpoints at 1 and 99 across, 1 and 49 down. PS_LINE2
    // runs from lower left to upper right, PS_LINE1 from upper left to lower right.
    std::unique_ptr<G> pk(Make(G::PS_LINE2, 3, false, 0, 0, 100, 50));
    EXPECT_EQ(Drawn(*pk).back(), "Line(1,49,99,1)");
    pk->SetShape(G::PS_LINE1);
    EXPECT_EQ(Drawn(*pk).back(), "Line(1,1,99,49)");
}

TEST_F(GUIGeometryObjectTest, AnglesRotationAndRingWidthReachArcAndRing)
{
    std::unique_ptr<G> pk(Make(G::PS_ARC, 1, false));
    // Arc takes bounds, start, end and rotation and ignores the ring width. Ring puts the ring
    // width between the bounds and the angles, so the same settings read 7, 30, 200, 45.
    pk->SetStartAngle(30);
    pk->SetEndAngle(200);
    pk->SetRotationAngle(45);
    pk->SetRingWidth(7);
    EXPECT_EQ(Drawn(*pk).back(), "Arc(10,20,110,70,30,200,45,outline)");
    pk->SetShape(G::PS_RING);
    EXPECT_EQ(Drawn(*pk).back(), "Ring(10,20,110,70,7,30,200,45,outline)");
}

TEST_F(GUIGeometryObjectTest, AnUnknownShapeIsLoggedAndDrawsNothing)
{
    std::unique_ptr<G> pk(Make(G::PS_RECTANGLE, 1, true));
    // The setter accepts each cast value; only the draw rejects it.
    for (uB_Int iShape : {8, -1, 1000})
    {
        SCOPED_TRACE(iShape);
        pk->SetShape(static_cast<G::PrimitiveShape_t>(iShape));
        // The capture is made after SetShape, so only the draw's output is counted: exactly one
        // line, naming the source file and line.
        CTraceCapture kTrace;
        EXPECT_EQ(Drawn(*pk), (Calls{"color FF00FF00", "width 1"}));
        ASSERT_EQ(kTrace.Lines().size(), 1u);
        EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIGeometryObject::DoDraw: Illegal shape. \n")) << kTrace.Lines()[0];
        EXPECT_NE(kTrace.Lines()[0].find("GUIGeometryObject.cpp("), std::string::npos) << "with file and line";
    }
    // A bad shape leaves the object drawable; restoring a valid shape brings the rectangle back.
    pk->SetShape(G::PS_RECTANGLE);
    EXPECT_EQ(Drawn(*pk).back(), "Rect(10,20,110,70)") << "still usable";
}

TEST_F(GUIGeometryObjectTest, SettersInvalidateOnlyOnAChangeColoursAlways)
{
    struct Case_t
    {
        const char* pcName;
        void (*pfSet)(G&);
        bool bInvalidates;
    };
    // The object starts as a rectangle, thickness 1, filled, 0 to 90 degrees, rotation 0, ring 20.
    const Case_t akCases[] = {
        {"same shape", [](G& g) { g.SetShape(G::PS_RECTANGLE); }, false},
        {"new shape", [](G& g) { g.SetShape(G::PS_ELLIPSE); }, true},
        {"same thickness", [](G& g) { g.SetThickness(1); }, false},
        {"new thickness", [](G& g) { g.SetThickness(4); }, true},
        {"same flag", [](G& g) { g.SetFilled(true); }, false},
        {"new flag", [](G& g) { g.SetFilled(false); }, true},
        {"same start", [](G& g) { g.SetStartAngle(0); }, false},
        {"new start", [](G& g) { g.SetStartAngle(10); }, true},
        {"same end", [](G& g) { g.SetEndAngle(90); }, false},
        {"new end", [](G& g) { g.SetEndAngle(80); }, true},
        {"same rotation", [](G& g) { g.SetRotationAngle(0); }, false},
        {"new rotation", [](G& g) { g.SetRotationAngle(5); }, true},
        {"same ring width", [](G& g) { g.SetRingWidth(20); }, false},
        {"new ring width", [](G& g) { g.SetRingWidth(3); }, true},
        {"same fill colour", [](G& g) { g.SetColor(0xFF00FF00u); }, true},
        {"same border colour", [](G& g) { g.SetBorderColor(0xFFFF0000u); }, true},
        {"fill colour property", [](G& g) { g.SetColor(GUI_PROP_DEFAULT_COLOR); }, true},
        {"border colour property", [](G& g) { g.SetBorderColor(GUI_PROP_DEFAULT_COLOR); }, true},
    };
    // Each case gets a fresh object so counts don't carry over. Shape, thickness, fill flag,
    // angles and ring width invalidate only when the value differs. Both colour setters invalidate
    // even when given the value already held, and also when bound to a property.
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        std::unique_ptr<G> pk(Make(G::PS_RECTANGLE, 1, true));
        c.pfSet(*pk);
        EXPECT_EQ(InvalidatedCount(), c.bInvalidates ? 1u : 0u);
    }
}

TEST_F(GUIGeometryObjectTest, ThicknessKeepsTheInsetAndColoursFollowTheirSlots)
{
    std::unique_ptr<G> pk(Make(G::PS_RECTANGLE, 1, false));
    // Thickness 7 gives an inset of (7 − 1) / 2 = 3, shrinking the outline from (10, 20, 110, 70)
    // to (13, 23, 107, 67).
    pk->SetThickness(7);
    EXPECT_EQ(pk->GetDimensionAdjustment(), 3.0f);
    EXPECT_EQ(Drawn(*pk).back(), "Rect(13,23,107,67)");

    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF123456u);
    // Binding the border to a property makes the getter and the draw read the global value when
    // asked, not when bound, so changing the property afterwards changes both.
    pk->SetBorderColor(GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(pk->GetBorderColor(), 0xFF123456u);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF654321u);
    EXPECT_EQ(pk->GetBorderColor(), 0xFF654321u);
    EXPECT_EQ(Drawn(*pk), (Calls{"color FF00FF00", "width 7", "color FF654321", "Rect(13,23,107,67)"}));
}

TEST_F(GUIGeometryObjectTest, ConstructorsSetTheirDefaults)
{
    G kDefault;
    EXPECT_EQ(kDefault.GetShape(), G::PS_RECTANGLE);
    EXPECT_EQ(kDefault.GetThickness(), 1.0f);
    EXPECT_FALSE(kDefault.GetFilled());
    EXPECT_EQ(kDefault.GetColor(), 0xFF000000u);
    EXPECT_EQ(kDefault.GetBorderColor(), 0xFF000000u);
    EXPECT_EQ(kDefault.GetStartAngle(), 0.0f);
    EXPECT_EQ(kDefault.GetEndAngle(), 90.0f);
    EXPECT_EQ(kDefault.GetRotationAngle(), 0.0f);
    EXPECT_EQ(kDefault.GetRingWidth(), 20.0f);
    EXPECT_EQ(kDefault.GetDimensionAdjustment(), 0.0f);
    EXPECT_FALSE(kDefault.IsFocussable());

    // The single-colour constructor leaves the border black; its thickness 5 gives an inset of (5
    // − 1) / 2 = 2.
    std::unique_ptr<G> pkOneColour(
        new G(m_pkRoot.get(), 1, 2, 3, 4, 0xFF0000FFu, G::PS_ELLIPSE, 5, true, ID(3)));
    EXPECT_EQ(pkOneColour->GetColor(), 0xFF0000FFu);
    EXPECT_EQ(pkOneColour->GetBorderColor(), 0xFF000000u);
    EXPECT_EQ(pkOneColour->GetDimensionAdjustment(), 2.0f);
    EXPECT_EQ(pkOneColour->GetID(), ID(3));
}

TEST_F(GUIGeometryObjectTest, NeverFocussedNorHighlightedByRealEvents)
{
    std::unique_ptr<G> pk(Make(G::PS_RECTANGLE, 1, true));
    EXPECT_FALSE(pk->IsHighlightable());
    EXPECT_FALSE(pk->IsFocussable());
    EXPECT_FALSE(pk->RequestFocus());
    pk->SetFocussable(true);  // even when asked: highlighting stays off
    // Move, press and release at (50, 40), inside the box from (10, 20) to (110, 70); only the
    // press carries the button-down flag.
    for (EventType_t eType : {ET_MOUSEMOVE, ET_LBUTTONDOWN, ET_LBUTTONUP})
    {
        std::unique_ptr<CGUIEvent> pkEvent(new CGUIMouseEvent(eType, 50, 40, eType == ET_LBUTTONDOWN, false, 0, 0.0f));
        Handler().HandleEvent(pkEvent.get());
    }
    EXPECT_NE(Handler().GetHighlightedObject(), pk.get());
    EXPECT_FALSE(pk->IsHighlighted());
}

TEST_F(GUIGeometryObjectTest, ACopyDrawsLikeItsSourceAndKeepsBoundColours)
{
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF111111u);
    // A ring of thickness 5 has inset 2, so its outline is (12, 22, 108, 68); the border is bound
    // to the default colour property before any copy is made.
    std::unique_ptr<G> pkSource(Make(G::PS_RING, 5, true));
    pkSource->SetBorderColor(GUI_PROP_DEFAULT_COLOR);
    pkSource->SetStartAngle(15);
    pkSource->SetEndAngle(250);
    pkSource->SetRotationAngle(30);
    pkSource->SetRingWidth(9);
    Settle();
    const Calls akSource = Drawn(*pkSource);

    // Copy construction and assignment must both reproduce the source's calls; the assigned target
    // starts as a default object, so every field has to be overwritten.
    std::unique_ptr<G> pkCopy(new G(*pkSource));
    EXPECT_EQ(Drawn(*pkCopy), akSource);
    EXPECT_EQ(pkCopy->GetDimensionAdjustment(), 2.0f);
    EXPECT_FALSE(pkCopy->IsFocussable());

    std::unique_ptr<G> pkAssigned(new G());
    *pkAssigned = *pkSource;
    EXPECT_EQ(Drawn(*pkAssigned), akSource);

    // The bound slot stays bound in both.
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF222222u);
    EXPECT_EQ(pkCopy->GetBorderColor(), 0xFF222222u);
    EXPECT_EQ(pkAssigned->GetBorderColor(), 0xFF222222u);
    EXPECT_EQ(pkCopy->GetColorProperty(G::INDEX_BORDERCOLOR).eType, CT_PROPERTY);
    EXPECT_EQ(pkCopy->GetColor(), 0xFF00FF00u);
    // Destroying the source shows the copy needs nothing from it to draw.
    pkSource.reset();
    EXPECT_EQ(Drawn(*pkCopy).back(), "Ring(12,22,108,68,9,15,250,30,outline)") << "outlives its source";
}

// ---------------------------------------------------------------------------------------------
// Stream

TEST_F(GUIGeometryObjectTest, EveryFormatReadsBackThroughTheFactoryAndDrawsTheSame)
{
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF445566u);
    std::unique_ptr<G> pk(Make(G::PS_RING, 3, true, 12, 14, 80, 60));
    // Binding the fill to the text colour property lets each format be checked for keeping the
    // binding and its property index, not just the colour.
    pk->SetColor(GUI_PROP_DEFAULT_TEXT_COLOR);
    pk->SetStartAngle(-20);
    pk->SetEndAngle(135.5f);
    pk->SetRotationAngle(12);
    pk->SetRingWidth(6);
    pk->SetParent(nullptr);
    // The calls are recorded once, before any round trip, and every read object must reproduce
    // them.
    const Calls akExpected = Drawn(*pk);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        G* pkGeometry = dynamic_cast<G*>(pkRead.get());
        ASSERT_NE(pkGeometry, nullptr);
        EXPECT_EQ(Drawn(*pkGeometry), akExpected);
        EXPECT_EQ(pkGeometry->GetColorProperty(G::INDEX_COLOR).eType, CT_PROPERTY);
        EXPECT_EQ(pkGeometry->GetColorProperty(G::INDEX_COLOR).iProperty, GUI_PROP_DEFAULT_TEXT_COLOR);
        // Thickness 3 must come back as inset 1, which the object works out again on reading.
        EXPECT_EQ(pkGeometry->GetDimensionAdjustment(), 1.0f);
        EXPECT_FALSE(pkGeometry->IsFocussable());
    }
}

TEST_F(GUIGeometryObjectTest, WritesVersionFiveInTagOrder)
{
    std::unique_ptr<G> pk(Make(G::PS_ELLIPSE, 2, true, 0, 0, 10, 10));
    // The header holds class ID −11, the geometry class version 5, then a second ClassVersion of 7
    // just before the GUIObject element. After the object part the own fields follow in a fixed
    // order: shape 4 for PS_ELLIPSE, thickness, border, fill, flag, the three angles and ring
    // width. Floats carry six decimals and colours are lowercase hex.
    const std::string kXML = WriteXmlWithClassID(*pk);
    const std::string kHead = "<GUIGeometryObject>\n" + Field("ControlClassID", "-11") + Field("ClassVersion", "5") +
                              Field("ClassVersion", "7") + "<GUIObject>\n";
    EXPECT_EQ(kXML.substr(0, kHead.size()), kHead) << kXML;
    const std::string kTail = "</GUIObject>\n<GUIGeometryObject>\n" + Field("PrimitiveShape", "4") +
                              Field("Thickness", "2.000000") + Field("BorderColor", "0xffff0000") +
                              Field("FillColor", "0xff00ff00") + Field("Filled", "true") +
                              Field("StartAngle", "0.000000") + Field("EndAngle", "90.000000") +
                              Field("RotationAngle", "0.000000") + Field("RingWidth", "20.000000") +
                              "</GUIGeometryObject>\n</GUIGeometryObject>\n";
    ASSERT_GE(kXML.size(), kTail.size());
    EXPECT_EQ(kXML.substr(kXML.size() - kTail.size()), kTail) << kXML;
}

class GUIGeometryObjectStreamTest : public TWithXMLStreams<GUIGeometryObjectTest>
{
protected:
    // A fresh object reads the record; its calls when drawn, or "" with the exception's text.
    std::unique_ptr<G> Read(const std::string& kRecord)
    {
        // Ring width 33 and start angle 44 appear in no record here. A field that a version leaves
        // unread still shows them, while a field that a version resets shows the reset value.
        std::unique_ptr<G> pk(new G());
        pk->SetRingWidth(33);  // older versions keep it
        pk->SetStartAngle(44);
        ReadFromMemory(kRecord, [&](CGUIStreamReader&) { pk->ReadFromStream(); });
        return pk;
    }
};

TEST_F(GUIGeometryObjectStreamTest, OlderVersionsReadTheirOwnLayout)
{
    // Every case shares an object part at (5, 6), 40 × 30, ID 9; shape 6 is PS_ARC, and thickness
    // 3 gives inset 1.
    const std::string kObject = ObjectPartXML(5, 6, 40, 30, 9);
    const std::string kCommon = Field("PrimitiveShape", "6") + Field("Thickness", "3.0");
    struct Case_t
    {
        const char* pcName;
        std::string kRecord;
        uB_UInt uiFill, uiBorder;
        float vStart, vEnd, vRotation, vRing;
    };
    const Case_t akCases[] = {
        {"version 0: own fields first, object part last, only the fill colour",
         Field("ClassVersion", "0") + Field("Color", "0xFF0000FF") + kCommon + Field("Filled", "true") + kObject,
         0xFF0000FFu, 0xFF000000u, 44, 90, 0, 33},
        {"version 1", Field("ClassVersion", "1") + Field("Color", "0xFF0000FF") + kCommon + Field("Filled", "true") + kObject,
         0xFF0000FFu, 0xFF000000u, 44, 90, 0, 33},
        {"version 2: one colour for both",
         Field("ClassVersion", "2") + kObject + "<GUIGeometryObject>\n" + Field("Color", "0xFF0000FF") + kCommon +
             Field("Filled", "true") + "</GUIGeometryObject>\n",
         0xFF0000FFu, 0xFF0000FFu, 44, 90, 0, 33},
        {"version 3: two colours, angles reset, ring width kept",
         Field("ClassVersion", "3") + kObject + "<GUIGeometryObject>\n" + kCommon + Field("BorderColor", "0xff00ff00") +
             Field("FillColor", "0xff0000ff") + Field("Filled", "true") + "</GUIGeometryObject>\n",
         0xFF0000FFu, 0xFF00FF00u, 0, 90, 0, 33},
        {"version 4: angles",
         Field("ClassVersion", "4") + kObject + "<GUIGeometryObject>\n" + kCommon + Field("BorderColor", "0xff00ff00") +
             Field("FillColor", "0xff0000ff") + Field("Filled", "true") + Field("StartAngle", "10") +
             Field("EndAngle", "20") + Field("RotationAngle", "30") + "</GUIGeometryObject>\n",
         0xFF0000FFu, 0xFF00FF00u, 10, 20, 30, 33},
        {"version 5: ring width",
         Field("ClassVersion", "5") + kObject + "<GUIGeometryObject>\n" + kCommon + Field("BorderColor", "0xff00ff00") +
             Field("FillColor", "0xff0000ff") + Field("Filled", "true") + Field("StartAngle", "10") +
             Field("EndAngle", "20") + Field("RotationAngle", "30") + Field("RingWidth", "4") +
             "</GUIGeometryObject>\n",
         0xFF0000FFu, 0xFF00FF00u, 10, 20, 30, 4},
    };
    // Versions 0 and 1 put the own fields before the object part and have one Color that only
    // fills, so the border stays black. Version 2 puts the object part first and uses its Color
    // for both slots. Version 3 splits the colours and resets start to 0 while keeping ring width
    // 33. Version 4 adds the three angles, and only version 5 reads ring width.
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        std::unique_ptr<G> pk = Read(c.kRecord);
        EXPECT_EQ(pk->GetShape(), G::PS_ARC);
        EXPECT_EQ(pk->GetThickness(), 3.0f);
        EXPECT_EQ(pk->GetDimensionAdjustment(), 1.0f) << "recomputed";
        EXPECT_TRUE(pk->GetFilled());
        EXPECT_EQ(pk->GetColor(), c.uiFill);
        EXPECT_EQ(pk->GetBorderColor(), c.uiBorder);
        EXPECT_EQ(pk->GetStartAngle(), c.vStart);
        EXPECT_EQ(pk->GetEndAngle(), c.vEnd);
        EXPECT_EQ(pk->GetRotationAngle(), c.vRotation);
        EXPECT_EQ(pk->GetRingWidth(), c.vRing);
        EXPECT_EQ(pk->GetRelXPos(), 5.0f);
        EXPECT_EQ(pk->GetWidth(), 40.0f);
        EXPECT_EQ(pk->GetID(), ID(9));
    }
}

TEST_F(GUIGeometryObjectStreamTest, AVersionAboveFiveIsRefused)
{
    CTraceCapture kTrace;
    // A record holding only ClassVersion 6 is enough to raise the exception and log the trace line
    // exactly once.
    EXPECT_THROW(Read(Field("ClassVersion", "6")), CGUIStreamingException);
    EXPECT_EQ(kTrace.Count("GUIGeometryObject::ReadFromStream: Incompatible class version! Current version is 5, "
                           "read version is 6.\n"),
              1u);
}

TEST_F(GUIGeometryObjectTest, BinaryRecordsBuiltByHandLoadThroughTheFactory)
{
    // Both byte orders are combined with alignments 0, 2 and 3, six layouts in all, and each must
    // load the same two objects.
    for (const bool bLittle : {false, true})
        for (const uint32_t uiAlignment : {0u, 2u, 3u})
        {
            SCOPED_TRACE(std::string(bLittle ? "little" : "big") + " alignment " + std::to_string(uiAlignment));
            // Version 1: hex colour, shape, thickness, flag, then the object part.
            CBinaryBuilder kOld(bLittle, uiAlignment);
            kOld.Int(GUI_GEOMETRYOBJECT).Int(1).Int(static_cast<int32_t>(0xFF336699u)).Int(G::PS_LINE2).Float(3);
            // Version 1 has the object part last: position (0, 0), size 100 × 50, ID 4. PS_LINE2
            // at thickness 3 then draws from (1, 49) to (99, 1).
            ObjectPart(kOld.Bool(false), 0, 0, 100, 50, 4);
            // Version 5 with a bound border colour.
            CBinaryBuilder kNew(bLittle, uiAlignment);
            ObjectPart(kNew.Int(GUI_GEOMETRYOBJECT).Int(5), 1, 2, 30, 40, 5);
            // Each colour is a type tag followed by its payload: a property index for CT_PROPERTY,
            // a raw value for CT_COLOR.
            kNew.Int(G::PS_RING).Float(1).Int(CT_PROPERTY).Int(GUI_PROP_DEFAULT_COLOR);
            kNew.Int(CT_COLOR).Int(static_cast<int32_t>(0xFF00FF00u)).Bool(true);
            // Start 5, end 95, rotation 15, ring width 8. With the object at (1, 2), sized 30 × 40
            // and thickness 1 (no inset), the ring bounds are (1, 2, 31, 42).
            kNew.Float(5).Float(95).Float(15).Float(8);

            std::unique_ptr<CGUIObject> pkOld = LoadBinary(kOld.Bytes());
            G* pkG = dynamic_cast<G*>(pkOld.get());
            ASSERT_NE(pkG, nullptr);
            EXPECT_EQ(Drawn(*pkG), (Calls{"color FF336699", "width 3", "Line(1,49,99,1)"}));

            std::unique_ptr<CGUIObject> pkNew = LoadBinary(kNew.Bytes());
            pkG = dynamic_cast<G*>(pkNew.get());
            ASSERT_NE(pkG, nullptr);
            // The bound border resolves through the global property when drawn, so the expected
            // colour line is built from the property's current value.
            const uB_UInt uiBound = CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(
                GUI_PROP_DEFAULT_COLOR);
            char ac[24];
            std::snprintf(ac, sizeof(ac), "color %08X", uiBound);
            EXPECT_EQ(Drawn(*pkG), (Calls{"color FF00FF00", "width 1", "Ring(1,2,31,42,8,5,95,15,filled)", ac,
                                          "Ring(1,2,31,42,8,5,95,15,outline)"}));
        }
}
}  // namespace
