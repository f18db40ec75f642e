// Text fields: construction, drawing of colour and image, labels by ID and string, owned texts, resizing, values, colour slots, copies, image requests and real events.
#include "TextFieldTestSupport.h"

#include "GUIException.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"
#include "GUIProperties.h"
#include "GUIValue.h"

#include <functional>
#include <memory>

namespace
{
// Records the value notifications of an object.
class CValueRecorder : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    // Each notification is recorded as the value's text followed by the coordinates, so one string
    // compares value and position at once.
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, uB_UInt uiX, uB_UInt uiY) override
    {
        // The using declaration above keeps the base class's other OnNotification overloads
        // visible next to this override.
        m_ak.push_back(Utf8(kValue.ToString()) + " " + std::to_string(uiX) + "," + std::to_string(uiY));
        m_pkLast = pkObject;
    }
    std::vector<std::string> m_ak;
    const CGUIObject* m_pkLast = nullptr;
};

class GUITextFieldTest : public CTextFieldFixture
{
protected:
    // A field at (10, 20), 100 x 40 in the panel: absolute (30, 30) to (130, 70).
    CGUIBaseTextField* Field(uB_UInt uiColor = 0, const char* pcText = "abc")
    {
        // Colour 0 has a zero alpha byte, so the default field draws no fill, only its text.
        return new CGUIBaseTextField(m_pkPanel, 10, 20, 100, 40, uB_String(pcText), false, uiColor, ID(11));
    }
    CGUITextField* ImageField(ImageResource_t eImage)
    {
        return new CGUITextField(m_pkPanel, 10, 20, 100, 40, uB_String("abc"), false, eImage, ID(12));
    }
    CGUIProperties& Props() { return CGUIComponentManager::GetInstance().GetProperties(); }
    void Mouse(EventType_t eType, float x, float y)
    {
        // The event is owned here and deleted once handled, whatever the handler does with it.
        std::unique_ptr<CGUIEvent> pk(new CGUIMouseEvent(eType, x, y, false, false, 0, 0.0f));
        Handler().HandleEvent(pk.get());
        Handler().HandleEvent(nullptr);
    }
    void Key(EventType_t eType, uB_UInt uiKey, GUIKeyIdentifier_t eKey)
    {
        std::unique_ptr<CGUIEvent> pk(new CGUIKeyboardEvent(eType, uiKey, eKey, 0));
        Handler().HandleEvent(pk.get());
        Handler().HandleEvent(nullptr);
    }
};

TEST_F(GUITextFieldTest, EveryConstructorBuildsALabelOverTheWholeField)
{
    typedef std::function<CGUIBaseTextField*(CGUICompositeObject*, bool)> Make_t;
    // The rectangle (10, 20, 110, 60) is the same box as x 10, y 20, 100 wide, 40 high, so the two
    // kinds of constructor must give equal results.
    const CGUIRect kRect(10, 20, 110, 60);
    const struct
    {
        const char* pcName;
        Make_t fnMake;
        bool bID;
        bool bImage;
    } akCases[] = {
        {"base, geometry, string",
         [](CGUICompositeObject* p, bool b) {
             return new CGUIBaseTextField(p, 10, 20, 100, 40, uB_String("abc"), b, 0x80112233u, ID(11));
         },
         false, false},
        {"base, rectangle, string",
         [&](CGUICompositeObject* p, bool b) {
             return new CGUIBaseTextField(p, kRect, uB_String("abc"), b, 0x80112233u, ID(11));
         },
         false, false},
        {"base, geometry, ID",
         [](CGUICompositeObject* p, bool b) {
             return new CGUIBaseTextField(p, 10, 20, 100, 40, ceHello, b, 0x80112233u, ID(11));
         },
         true, false},
        {"base, rectangle, ID",
         [&](CGUICompositeObject* p, bool b) { return new CGUIBaseTextField(p, kRect, ceHello, b, 0x80112233u, ID(11)); },
         true, false},
        {"image, geometry, string",
         [](CGUICompositeObject* p, bool b) {
             return new CGUITextField(p, 10, 20, 100, 40, uB_String("abc"), b, ceImageA, ID(11));
         },
         false, true},
        {"image, rectangle, string",
         [&](CGUICompositeObject* p, bool b) { return new CGUITextField(p, kRect, uB_String("abc"), b, ceImageA, ID(11)); },
         false, true},
        {"image, geometry, ID",
         [](CGUICompositeObject* p, bool b) { return new CGUITextField(p, 10, 20, 100, 40, ceHello, b, ceImageA, ID(11)); },
         true, true},
        {"image, rectangle, ID",
         [&](CGUICompositeObject* p, bool b) { return new CGUITextField(p, kRect, ceHello, b, ceImageA, ID(11)); },
         true, true},
    };
    // Eight constructors are each tried single-line and multi-line, and every one must build the
    // same label.
    for (const auto& c : akCases)
        for (bool bMultiLine : {false, true})
        {
            SCOPED_TRACE(std::string(c.pcName) + (bMultiLine ? ", multi-line" : ", single line"));
            std::unique_ptr<CGUIBaseTextField> pk(c.fnMake(m_pkPanel, bMultiLine));
            EXPECT_EQ(pk->GetParent(), m_pkPanel);
            EXPECT_EQ(RectText(pk->GetRelRect()), "10,20,110,60");
            EXPECT_EQ(pk->GetID(), ID(11));
            // Constructed fields are never focussable, unlike those the factory builds with focus
            // taken from the stream.
            EXPECT_FALSE(pk->IsFocussable());
            const CGUIText* pkLabel = pk->GetLabel();
            ASSERT_NE(pkLabel, nullptr);
            EXPECT_EQ(pkLabel->GetContainingObject(), pk.get());
            EXPECT_EQ(pkLabel->GetRelXPos(), 0);
            EXPECT_EQ(pkLabel->GetRelYPos(), 0);
            // The label covers the whole field: 100 x 40 at 0, 0.
            EXPECT_EQ(pkLabel->GetTextWidth(), 100);
            EXPECT_EQ(pkLabel->GetTextHeight(), 40);
            EXPECT_EQ(pkLabel->IsTextSingleLine(), !bMultiLine);
            EXPECT_EQ(Utf8(*pkLabel->GetText()), c.bID ? "hello" : "abc");
            EXPECT_EQ(pkLabel->IsTextID(), c.bID);
            EXPECT_EQ(pk->GetColorProperty(CGUIBaseTextField::INDEX_BACKGROUNDCOLOR).eType, CT_COLOR);
            // The image constructors take an image where the base ones take a colour, so their
            // background colour stays 0.
            EXPECT_EQ(pk->GetBackgroundColor(), c.bImage ? 0u : 0x80112233u);
            EXPECT_EQ(Utf8(pk->GetXMLTag()), c.bImage ? "GUITextField" : "GUIBaseTextField");
            if (c.bImage)
            {
                const CGUITextField& rk = static_cast<CGUITextField&>(*pk);
                EXPECT_EQ(rk.GetBackgroundImage(), ceImageA);
                EXPECT_EQ(Requests(ceImageA), 1);
                // Summing the four sides checks that every border starts at 0.
                EXPECT_EQ(rk.GetNinePatch().GetTop() + rk.GetNinePatch().GetBottom() + rk.GetNinePatch().GetLeft() +
                              rk.GetNinePatch().GetRight(),
                          0u);
            }
            pk.reset();
            // The destructor releases the one request the constructor made.
            EXPECT_EQ(Requests(ceImageA), 0);
        }
}

TEST_F(GUITextFieldTest, TheFactoryConstructorsHoldNothingUntilTheStreamSaysSo)
{
    // The default constructors have no label and no colour, and wait for ReadFromStream to fill
    // them.
    CGUIBaseTextField kBase;
    EXPECT_EQ(kBase.GetLabel(), nullptr);
    EXPECT_EQ(kBase.GetBackgroundColor(), 0u);
    EXPECT_EQ(Utf8(kBase.GetXMLTag()), "GUIBaseTextField");
    EXPECT_TRUE(kBase.IsFocussable());  // no Init: the object's default until the stream sets it
    CGUITextField kField;
    EXPECT_EQ(kField.GetLabel(), nullptr);
    EXPECT_EQ(kField.GetBackgroundImage(), DUMMY_IMAGE);
    EXPECT_EQ(Utf8(kField.GetXMLTag()), "GUITextField");
    // With no label and DUMMY_IMAGE, DoDraw still succeeds and draws nothing.
    EXPECT_TRUE(kField.DoDraw());
    EXPECT_TRUE(m_pkFieldGfx->m_akDrawn.empty());
}

// A fill only for a colour with an alpha byte; the label always over it.
TEST_F(GUITextFieldTest, TheBackgroundIsFilledOnlyWhenItsAlphaIsNotZero)
{
    const struct
    {
        uB_UInt uiColor;
        uB_UByte ubObjectAlpha;
        std::vector<std::string> akDrawn;
    } akCases[] = {
        {0u, 255, {"text abc"}},
        {0x00FF0000u, 255, {"text abc"}},
        {0x00FFFFFFu, 255, {"text abc"}},
        {0x01000000u, 255, {"fill 30,30,130,70 01000000", "text abc"}},
        {0xFF123456u, 255, {"fill 30,30,130,70 FF123456", "text abc"}},
        // The object's alpha reaches the fill through the wrapper's global alpha.
        {0xFF123456u, 128, {"fill 30,30,130,70 80123456", "text abc"}},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(Hex(c.uiColor) + " at alpha " + std::to_string(c.ubObjectAlpha));
        std::unique_ptr<CGUIBaseTextField> pk(Field(c.uiColor));
        pk->SetAlpha(c.ubObjectAlpha);
        EXPECT_EQ(Draw(), c.akDrawn);
    }
}

TEST_F(GUITextFieldTest, ABackgroundImageReplacesTheColourAsANinePatch)
{
    std::unique_ptr<CGUIBaseTextField> pkBase(Field(0xFF00FF00u));
    // The base field's drawing is the reference for an image field that has no image.
    const std::vector<std::string> akBase = Draw();
    pkBase.reset();

    std::unique_ptr<CGUITextField> pk(ImageField(DUMMY_IMAGE));
    pk->SetBackgroundColor(0xFF00FF00u);
    EXPECT_EQ(Draw(), akBase) << "without an image it draws as the base field";

    pk->SetBackgroundImage(ceImageA);
    pk->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    // Once an image is set, the nine-patch replaces the colour fill entirely. The borders come out
    // in constructor order 1 2 3 4, followed by alpha 255.
    EXPECT_EQ(Draw(), (std::vector<std::string>{"nine-patch 5 30,30,130,70 1 2 3 4 255", "text abc"}));
    // The image goes at 255 whatever the object's alpha; the wrapper's global alpha applies it.
    pk->SetAlpha(100);
    EXPECT_EQ(Draw(), (std::vector<std::string>{"nine-patch 5 30,30,130,70 1 2 3 4 255", "text abc"}));

    pk->SetText(nullptr);
    // Without a label, only the image is drawn.
    EXPECT_EQ(Draw(), (std::vector<std::string>{"nine-patch 5 30,30,130,70 1 2 3 4 255"}));
}

TEST_F(GUITextFieldTest, SetLabelByIDLogsBadIDsAndCreatesAMissingLabel)
{
    const std::string kRange = "CGUIBaseTextField::SetLabel: The given text ID is out of range.\n";
    const std::string kCreated = "DEBUG: CGUIBaseTextField::SetLabel: Created new label with default attributes.\n";
    const struct
    {
        const char* pcName;
        bool bHasLabel;
        TextResource_t eID;
        TextResource_t eExpectedID;
        const char* pcShown;
        std::vector<std::string> akInvalidated;  // the old and the new text's areas, merged
    } akCases[] = {
        {"valid, label held", true, ceOther, ceOther, "other", {"30,30,84,54"}},
        {"valid, no label", false, ceOther, ceOther, "other", {"30,30,84,54"}},
        // Applied all the same: the label carries the ID and shows the table's dummy text.
        {"out of range, label held", true, ceUnknown, ceUnknown, "", {"30,30,64,54"}},
        // The new label's own constructor falls back to the dummy text, which covers nothing.
        {"out of range, no label", false, ceUnknown, DUMMY_TEXT, "", {}},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        std::unique_ptr<CGUIBaseTextField> pk(Field());
        pk->GetLabel()->SetTextWidth(57);
        if (!c.bHasLabel)
            pk->SetText(nullptr);
        // Clears the invalidations made while setting up, so only SetLabel's areas are compared.
        Invalidated();
        CTraceCapture kTrace;
        pk->SetLabel(c.eID);
        const bool bValid = c.eID != ceUnknown;
        EXPECT_EQ(kTrace.Count("ERROR: " + kRange), bValid ? 0u : 1u);
        if (!bValid)
        {
            const std::vector<std::string> akLines = kTrace.Lines();
            // Errors carry the source file and line.
            EXPECT_NE(akLines.front().find("GUIBaseTextField.cpp"), std::string::npos) << akLines.front();
        }
        EXPECT_EQ(Logged(kTrace, kCreated), !c.bHasLabel);
        const CGUIText* pkLabel = pk->GetLabel();
        ASSERT_NE(pkLabel, nullptr);
        EXPECT_EQ(pkLabel->GetTextID(), c.eExpectedID);
        EXPECT_EQ(Utf8(*pkLabel->GetText()), c.pcShown);
        EXPECT_EQ(pkLabel->GetContainingObject(), pk.get());
        // A held label keeps its settings; a new one is single-line at 0, 0 over the field.
        EXPECT_EQ(pkLabel->GetTextWidth(), c.bHasLabel ? 57 : 100);
        EXPECT_TRUE(pkLabel->IsTextSingleLine());
        EXPECT_EQ(pkLabel->GetRelXPos(), 0);
        EXPECT_EQ(Invalidated(), c.akInvalidated);
    }
}

TEST_F(GUITextFieldTest, SetLabelByStringChecksNoIDAndCreatesAMissingLabel)
{
    for (bool bHasLabel : {true, false})
    {
        SCOPED_TRACE(bHasLabel ? "label held" : "no label");
        // Built multi-line with a text ID, so a string label must clear the ID and a kept label
        // must stay multi-line.
        std::unique_ptr<CGUIBaseTextField> pk(new CGUIBaseTextField(m_pkPanel, 10, 20, 100, 40, ceHello, true, 0, ID(11)));
        if (!bHasLabel)
            pk->SetText(nullptr);
        Invalidated();
        CTraceCapture kTrace;
        pk->SetLabel(uB_String("typed"));
        EXPECT_EQ(kTrace.Count("ERROR"), 0u);
        EXPECT_EQ(kTrace.Count("Created new label"), bHasLabel ? 0u : 1u);
        ASSERT_NE(pk->GetLabel(), nullptr);
        EXPECT_FALSE(pk->GetLabel()->IsTextID());
        EXPECT_EQ(Utf8(*pk->GetLabel()->GetText()), "typed");
        // A new label is single-line. A held one keeps the multi-line mode it was built with.
        EXPECT_EQ(pk->GetLabel()->IsTextSingleLine(), !bHasLabel) << "a held label keeps its line mode";
        EXPECT_EQ(Invalidated(), std::vector<std::string>{"30,30,84,54"}) << "the texts' areas, grown by 4";
        EXPECT_EQ(Draw().back(), "text typed");
    }
}

TEST_F(GUITextFieldTest, SetTextOwnsTheGivenLabelAndKeepsTheOneItHolds)
{
    std::unique_ptr<CGUIBaseTextField> pk(Field());
    // CCountedText counts live instances, so deletions by the field show in Live().
    CCountedText* pkFirst = CCountedText::Make(pk.get(), "first");
    pk->SetText(pkFirst);
    EXPECT_EQ(pk->GetLabel(), pkFirst);
    EXPECT_EQ(pkFirst->GetContainingObject(), pk.get());
    EXPECT_EQ(CCountedText::Live(), 1);

    // Given the label it holds, the field keeps it rather than deleting it and storing a
    // freed pointer (which the sanitizer build would catch on the next print).
    Invalidated();
    // Passing the label already held must not delete it. It changes nothing and invalidates
    // nothing.
    pk->SetText(pkFirst);
    EXPECT_EQ(pk->GetLabel(), pkFirst);
    EXPECT_EQ(CCountedText::Live(), 1);
    EXPECT_TRUE(Invalidated().empty());
    EXPECT_EQ(Draw().back(), "text first");

    CCountedText* pkSecond = CCountedText::Make(pk.get(), "second");
    pk->SetText(pkSecond);
    EXPECT_EQ(CCountedText::Live(), 1) << "the first label is deleted";
    // Replacing a label invalidates the old and new text areas merged.
    EXPECT_EQ(Invalidated(), std::vector<std::string>{"30,30,94,54"}) << "both labels' areas";
    EXPECT_EQ(Draw().back(), "text second");

    pk->SetText(nullptr);
    EXPECT_EQ(CCountedText::Live(), 0);
    EXPECT_EQ(pk->GetLabel(), nullptr);
    // Passing null when nothing is held leaves the label null.
    pk->SetText(nullptr);  // nothing held, nothing given
    EXPECT_EQ(pk->GetLabel(), nullptr);

    pk->SetText(CCountedText::Make(pk.get(), "third"));
    pk.reset();
    // The label handed to SetText is owned by the field and deleted with it.
    EXPECT_EQ(CCountedText::Live(), 0) << "the field deletes its label";
}

TEST_F(GUITextFieldTest, ResizingTheFieldResizesTheLabelByTheSameAmount)
{
    const struct
    {
        const char* pcName;
        std::function<void(CGUIBaseTextField&)> fnResize;
        float vWidth;
        float vHeight;
    } akCases[] = {
        {"10 wider", [](CGUIBaseTextField& k) { k.SetWidth(110); }, 67, 25},
        {"10 narrower", [](CGUIBaseTextField& k) { k.SetWidth(90); }, 47, 25},
        {"unchanged width", [](CGUIBaseTextField& k) { k.SetWidth(100); }, 57, 25},
        {"7 higher", [](CGUIBaseTextField& k) { k.SetHeight(47); }, 57, 32},
        {"40 lower", [](CGUIBaseTextField& k) { k.SetHeight(0); }, 57, -15},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        std::unique_ptr<CGUIBaseTextField> pk(Field());
        // Whatever box the label had before, it moves by the field's change.
        pk->GetLabel()->SetTextWidth(57);
        pk->GetLabel()->SetTextHeight(25);
        c.fnResize(*pk);
        EXPECT_EQ(pk->GetLabel()->GetTextWidth(), c.vWidth);
        EXPECT_EQ(pk->GetLabel()->GetTextHeight(), c.vHeight);
    }
    // With no label, resizing still sets the field's own size.
    std::unique_ptr<CGUIBaseTextField> pk(Field());
    pk->SetText(nullptr);
    pk->SetWidth(120);
    pk->SetHeight(30);
    EXPECT_EQ(pk->GetWidth(), 120);
    EXPECT_EQ(pk->GetHeight(), 30);
}

TEST_F(GUITextFieldTest, AValueShowsAsTextAndReachesTheValueObservers)
{
    const struct
    {
        const char* pcName;
        CGUIValue kValue;
        const char* pcShown;
    } akCases[] = {
        {"integer", CGUIValue(42), "42"},
        {"negative", CGUIValue(-7), "-7"},
        {"text", CGUIValue(uB_String("on air"), CGUIValue::UB_STRING), "on air"},
        {"boolean", CGUIValue(true), nullptr},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        std::unique_ptr<CGUIBaseTextField> pk(Field());
        CValueRecorder kRecorder;
        pk->AddValueObserver(&kRecorder);
        Invalidated();
        EXPECT_TRUE(pk->SetValue(c.kValue));
        const std::string kShown = c.pcShown != nullptr ? c.pcShown : Utf8(c.kValue.ToString());
        EXPECT_EQ(Utf8(*pk->GetLabel()->GetText()), kShown);
        // Observers get the shown text at coordinates 0,0, with the field as the sender.
        EXPECT_EQ(kRecorder.m_ak, std::vector<std::string>{kShown + " 0,0"});
        EXPECT_EQ(kRecorder.m_pkLast, pk.get());
        // A new value invalidates the whole field, 30,30 to 130,70, not just the text's area.
        EXPECT_EQ(Invalidated(), std::vector<std::string>{"30,30,130,70"});
        EXPECT_EQ(Draw().back(), "text " + kShown);
        pk->RemoveValueObserver(&kRecorder);
    }
    // Without a label the value still reaches the observers.
    std::unique_ptr<CGUIBaseTextField> pk(Field());
    // With no label there is nothing to show, and SetValue still returns true and notifies.
    pk->SetText(nullptr);
    CValueRecorder kRecorder;
    pk->AddValueObserver(&kRecorder);
    EXPECT_TRUE(pk->SetValue(CGUIValue(5)));
    EXPECT_EQ(kRecorder.m_ak, std::vector<std::string>{"5 0,0"});
    pk->RemoveValueObserver(&kRecorder);
}

TEST_F(GUITextFieldTest, TheBackgroundSlotIsPlainOrBoundAndNeverInvalidates)
{
    std::unique_ptr<CGUIBaseTextField> pk(Field());
    Props().SetGlobalColorProperty(PROP_TEXT_COLOR_HEADLINE, 0xFF0000AAu);
    Invalidated();
    // Binding resolves at once to the property's colour and invalidates nothing.
    pk->SetBackgroundColor(PROP_TEXT_COLOR_HEADLINE);
    EXPECT_EQ(pk->GetBackgroundColor(), 0xFF0000AAu);
    EXPECT_EQ(pk->GetColorProperty(CGUIBaseTextField::INDEX_BACKGROUNDCOLOR).eType, CT_PROPERTY);
    EXPECT_TRUE(Invalidated().empty());
    Props().SetGlobalColorProperty(PROP_TEXT_COLOR_HEADLINE, 0xFF0000BBu);
    // Changing the property changes the field's colour without any call on the field.
    EXPECT_EQ(pk->GetBackgroundColor(), 0xFF0000BBu) << "a bound slot follows its property";
    EXPECT_EQ(Draw().front(), "fill 30,30,130,70 FF0000BB");

    // A plain colour replaces the binding, so later property changes leave it alone.
    pk->SetBackgroundColor(0x40FFFFFFu);
    EXPECT_TRUE(Invalidated().empty());
    Props().SetGlobalColorProperty(PROP_TEXT_COLOR_HEADLINE, 0xFF0000CCu);
    EXPECT_EQ(pk->GetBackgroundColor(), 0x40FFFFFFu) << "a plain colour drops the binding";
    Props().SetGlobalColorProperty(PROP_TEXT_COLOR_HEADLINE, 0);
}

TEST_F(GUITextFieldTest, CopiesCloneOrAssignTheLabelAndTakeTheColourAsPlain)
{
    Props().SetGlobalColorProperty(PROP_TEXT_COLOR_HEADLINE, 0xFF0000AAu);
    const struct
    {
        const char* pcName;
        bool bAssign;
        bool bTargetHasLabel;
        bool bSourceHasLabel;
    } akCases[] = {
        {"copy constructor", false, false, true},
        {"copy constructor, source without label", false, false, false},
        {"assignment onto a label", true, true, true},
        {"assignment onto no label", true, false, true},
        {"assignment of no label", true, true, false},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // The source is bound to the headline property, with a label of width 33 aligned bottom
        // right, so each copied attribute can be checked.
        std::unique_ptr<CGUIBaseTextField> pkSource(Field(0, "source"));
        pkSource->SetBackgroundColor(PROP_TEXT_COLOR_HEADLINE);
        pkSource->GetLabel()->SetTextWidth(33);
        pkSource->GetLabel()->SetAligned(CGUIText::V_BOTTOM, CGUIText::H_RIGHT);
        if (!c.bSourceHasLabel)
            pkSource->SetText(nullptr);
        std::unique_ptr<CGUIBaseTextField> pkCopy;
        if (c.bAssign)
        {
            // The target starts with its own ID 20, colour and label, so the copy must replace
            // each one.
            pkCopy.reset(new CGUIBaseTextField(nullptr, 0, 0, 50, 50, uB_String("target"), true, 0x12345678u, ID(20)));
            if (!c.bTargetHasLabel)
                pkCopy->SetText(nullptr);
            *pkCopy = *pkSource;
        }
        else
        {
            pkCopy.reset(new CGUIBaseTextField(*pkSource));
        }
        EXPECT_EQ(pkCopy->GetID(), ID(11));
        // A copy takes the colour the source resolves to, 0xFF0000AA, as plain CT_COLOR, dropping
        // the binding.
        EXPECT_EQ(pkCopy->GetBackgroundColor(), 0xFF0000AAu);
        EXPECT_EQ(pkCopy->GetColorProperty(CGUIBaseTextField::INDEX_BACKGROUNDCOLOR).eType, CT_COLOR);
        if (!c.bSourceHasLabel)
        {
            EXPECT_EQ(pkCopy->GetLabel(), nullptr);
            // A source without a label leaves the copy without one, so there are no label checks
            // left.
            continue;
        }
        ASSERT_NE(pkCopy->GetLabel(), nullptr);
        // The label is cloned, not shared, and its containing object is the copy.
        EXPECT_NE(pkCopy->GetLabel(), pkSource->GetLabel());
        EXPECT_EQ(pkCopy->GetLabel()->GetContainingObject(), pkCopy.get());
        EXPECT_EQ(Utf8(*pkCopy->GetLabel()->GetText()), "source");
        EXPECT_EQ(pkCopy->GetLabel()->GetTextWidth(), 33);
        EXPECT_EQ(pkCopy->GetLabel()->GetHorAlign(), CGUIText::H_RIGHT);
        // The copy is its own: changing it leaves the source alone.
        pkCopy->SetLabel(uB_String("changed"));
        EXPECT_EQ(Utf8(*pkSource->GetLabel()->GetText()), "source");
    }
    Props().SetGlobalColorProperty(PROP_TEXT_COLOR_HEADLINE, 0);
}

TEST_F(GUITextFieldTest, ALabelThatCannotBeClonedIsLoggedAndThrown)
{
    std::unique_ptr<CGUIBaseTextField> pkSource(Field());
    pkSource->SetText(CCountedText::Make(pkSource.get(), "counted"));
    // A static flag makes the clone of CCountedText fail, covering both the copy constructor and
    // assignment below.
    CCountedText::ms_bCloneFails = true;
    const std::string kError = "ERROR: CGUIBaseTextField::CopyAttributes: Allocation error.\n";
    {
        CTraceCapture kTrace;
        EXPECT_THROW(CGUIBaseTextField kCopy(*pkSource), CGUIException);
        EXPECT_EQ(kTrace.Count(kError), 1u);
    }
    {
        CTraceCapture kTrace;
        CGUIBaseTextField kTarget(nullptr, 0, 0, 50, 50, uB_String("target"), true, 0, ID(20));
        kTarget.SetText(nullptr);
        EXPECT_THROW(kTarget = *pkSource, CGUIException);
        EXPECT_EQ(kTrace.Count(kError), 1u);
        // A failed assignment leaves the target with no label, not a half-built one.
        EXPECT_EQ(kTarget.GetLabel(), nullptr) << "the copy has no label";
    }
    CCountedText::ms_bCloneFails = false;
    // Only the source's label is alive, so no failed clone leaked or deleted a label.
    EXPECT_EQ(CCountedText::Live(), 1);
}

TEST_F(GUITextFieldTest, ATextFieldCopyRequestsTheImageAgainButNotTheBorders)
{
    std::unique_ptr<CGUITextField> pkSource(ImageField(ceImageA));
    pkSource->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    {
        // Copying requests the image again, for 2 holders in all. The copy's borders stay at 0.
        CGUITextField kCopy(*pkSource);
        EXPECT_EQ(kCopy.GetBackgroundImage(), ceImageA);
        EXPECT_EQ(Requests(ceImageA), 2);
        EXPECT_EQ(kCopy.GetNinePatch().GetTop(), 0u);
        EXPECT_EQ(kCopy.GetNinePatch().GetRight(), 0u);
        EXPECT_EQ(Utf8(kCopy.GetXMLTag()), "GUITextField");
        ASSERT_NE(kCopy.GetLabel(), nullptr);
        EXPECT_EQ(kCopy.GetLabel()->GetContainingObject(), &kCopy);
    }
    EXPECT_EQ(Requests(ceImageA), 1);
    {
        CGUITextField kTarget(nullptr, 0, 0, 50, 50, uB_String("t"), false, ceImageB, ID(20));
        kTarget.SetNinePatch(CGUINinePatch(9, 9, 9, 9));
        // Assignment releases the target's image B and requests A, but keeps the target's borders
        // 9.
        kTarget = *pkSource;
        EXPECT_EQ(Requests(ceImageB), 0) << "the target's old image is freed";
        EXPECT_EQ(Requests(ceImageA), 2);
        EXPECT_EQ(kTarget.GetNinePatch().GetTop(), 9u) << "the target keeps its borders";
        // Assigning the same image again makes no new request.
        kTarget = *pkSource;  // the same image again: no further request
        EXPECT_EQ(Requests(ceImageA), 2);
    }
    EXPECT_EQ(Requests(ceImageA), 1);
}

TEST_F(GUITextFieldTest, TheFieldHoldsExactlyOneRequestOnItsImage)
{
    std::unique_ptr<CGUITextField> pk(ImageField(DUMMY_IMAGE));
    EXPECT_EQ(Requests(ceImageA), 0);
    Invalidated();
    pk->SetBackgroundImage(ceImageA);
    EXPECT_EQ(Requests(ceImageA), 1);
    EXPECT_EQ(Invalidated(), std::vector<std::string>{"30,30,130,70"});
    // Setting the image already held changes no count and invalidates nothing.
    pk->SetBackgroundImage(ceImageA);
    EXPECT_EQ(Requests(ceImageA), 1);
    EXPECT_TRUE(Invalidated().empty()) << "the same image changes nothing";
    // Switching images releases the old one before the new one is held, and invalidates the whole
    // field.
    pk->SetBackgroundImage(ceImageB);
    EXPECT_EQ(Requests(ceImageA), 0);
    EXPECT_EQ(Requests(ceImageB), 1);
    EXPECT_EQ(Invalidated(), std::vector<std::string>{"30,30,130,70"});
    pk->SetBackgroundImage(DUMMY_IMAGE);
    EXPECT_EQ(Requests(ceImageB), 0);
    pk->SetBackgroundImage(ceImageB);
    pk.reset();
    EXPECT_EQ(Requests(ceImageB), 0) << "the destructor frees the request";
}

// The field takes no input: a click on it reaches its parent, it never takes the focus, and
// keys and characters stay with the focussed object.
TEST_F(GUITextFieldTest, RealEventsPassThroughTheFieldToItsParent)
{
    m_kLog.m_bFocus = false;
    // Another object outside the field holds the focus, so keys can be seen going around the
    // field.
    CProbe* pkOther = Probe("other", m_pkPanel, 200, 100, 50, 50, 9);
    std::unique_ptr<CGUIBaseTextField> pk(Field());
    Refresh();
    ASSERT_TRUE(pkOther->RequestFocus());
    m_kLog.Take();

    // The point (50, 50) lies inside the field's absolute box (30, 30) to (130, 70), yet the log
    // shows the panel receiving it.
    Mouse(ET_LBUTTONDOWN, 50, 50);
    Mouse(ET_LBUTTONUP, 50, 50);
    std::vector<std::string> akButtons;
    // Only button and click lines are kept, so other log lines the handler writes do not affect
    // the check.
    for (const std::string& k : m_kLog.Take())
        if (k.find("Button") != std::string::npos || k.find("Click") != std::string::npos)
            akButtons.push_back(k);
    EXPECT_EQ(akButtons, (std::vector<std::string>{"panel.ButtonDown(50,50)", "panel.ButtonUp(50,50)",
                                                   "panel.Click(50,50)"}));
    EXPECT_EQ(Handler().GetFocussedObject(), pkOther);
    // The field refuses the focus when asked directly, as well as when clicked.
    EXPECT_FALSE(pk->RequestFocus());
    EXPECT_FALSE(pk->IsFocussed());

    Key(ET_KEYDOWN, 0, GK_B);
    Key(ET_CHAR, 'x', GK_NONE);
    std::vector<std::string> akKeys;
    // UserEvent lines are dropped, so only the key and char deliveries are compared.
    for (const std::string& k : m_kLog.Take())
        if (k.find("UserEvent") == std::string::npos)
            akKeys.push_back(k);
    const std::string kAction = std::to_string(GK_B);
    const std::string kNone = std::to_string(GK_NONE);
    // Each key goes to the focussed object first, then to the panel. The field never appears.
    EXPECT_EQ(akKeys, (std::vector<std::string>{"other.KeyDown(" + kAction + ",0)", "panel.KeyDown(" + kAction + ",0)",
                                               "other.Char(120," + kNone + ",0)", "panel.Char(120," + kNone + ",0)"}));
    // The typed character never reaches the label, which still shows "abc".
    EXPECT_EQ(Utf8(*pk->GetLabel()->GetText()), "abc") << "typing does not reach the label";
}
}  // namespace
