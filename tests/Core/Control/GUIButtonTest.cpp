// The image and icon buttons: the image per state, the four placements, request counts, the icon and their stream records.
#include "ButtonTestSupport.h"

#include "Control/GUIButton.h"
#include "Control/GUIIconButton.h"
#include "GUIStreamingException.h"
#include "StreamRoundTrip.h"

#include <functional>

namespace
{
// What printing the label of a button at (20, 10), 100 x 40, asks of the graphics wrapper.
const std::vector<std::string> akLabel = {"color 00000000", "clip 20,10,120,50", "clip 0,0,400,300"};

// The lines with the label's lines taken off the end, which must be there.
std::vector<std::string> WithoutLabel(std::vector<std::string> ak)
{
    // A draw of a labelled button must end in at least the three label lines.
    EXPECT_GE(ak.size(), akLabel.size());
    // This check keeps ak.end() - 3 from pointing before the start of a short vector.
    if (ak.size() < akLabel.size())
        return ak;
    EXPECT_EQ(std::vector<std::string>(ak.end() - 3, ak.end()), akLabel) << "the label comes last";
    // Only the last three lines are dropped, so any lines drawn before the label are left in
    // order.
    ak.resize(ak.size() - 3);
    return ak;
}

// Images 1 to 5 are a button's normal, pressed, highlighted, grayed-out and focused images.
class GUIButtonTest : public CButtonFixture
{
protected:
    void SetUp() override
    {
        CButtonFixture::SetUp();
        // Sizes are set for images 1 to 12, which the tests use as button images and icons.
        for (int i = 1; i <= 12; ++i)
            m_pkDraw->SetImageSize(Img(i), 10, 10);
    }
    CGUIButton* MakeButton(const char* pcLabel = "")
    {
        // The root is the parent, so the button is not deleted by the test.
        CGUIButton* pk = new CGUIButton(&Root(), 20, 10, 100, 40, uB_String(pcLabel), CGUICommandPtr(), ID(5));
        pk->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
        return pk;
    }
    // The other button takes the focus away; the pointer goes to an empty spot.
    CGUIButton* m_pkOther = nullptr;
    // Each case then starts from the same state: nothing pressed, the pointer over neither button,
    // and the focus on the other button.
    void Neutral()
    {
        // The other button is made once, on first use, and sits away from the tested button at
        // (200, 200).
        if (m_pkOther == nullptr)
            m_pkOther = new CGUIButton(&Root(), 200, 200, 50, 50, uB_String(), CGUICommandPtr(), ID(6));
        // The release comes first, so a press from the previous case does not carry over to the
        // move.
        Mouse(ET_LBUTTONUP, 350, 150);
        Mouse(ET_MOUSEMOVE, 350, 150);
        ASSERT_TRUE(m_pkOther->RequestFocus());
    }
    // The image ID of the first nine-patch line.
    static std::string NineImage(const std::vector<std::string>& ak)
    {
        // For "nine 3 20,10,..." this returns "3"; "none" means no nine-patch line was drawn.
        for (const std::string& k : ak)
            if (k.compare(0, 5, "nine ") == 0)
                return k.substr(5, k.find(' ', 5) - 5);
        return "none";
    }
};

TEST_F(GUIButtonTest, TheImageFollowsTheStatesInTheirOrder)
{
    CGUIButton* pkButton = MakeButton();
    struct Case
    {
        const char* pcState;
        std::function<void()> kEnter;
        const char* pcImage;
    };
    // The expected images show what wins: pressing beats focus, highlight beats focus, focus alone
    // gives image 5, and a disabled button falls back to the normal image, not the grayed-out one.
    const Case akCases[] = {
        {"normal", [] {}, "1"},
        {"pressed and focussed", [&] { Mouse(ET_LBUTTONDOWN, 30, 20); ASSERT_TRUE(pkButton->IsFocussed()); }, "2"},
        {"highlighted and focussed", [&] { ASSERT_TRUE(pkButton->RequestFocus()); Mouse(ET_MOUSEMOVE, 30, 20); }, "3"},
        {"focussed", [&] { ASSERT_TRUE(pkButton->RequestFocus()); }, "5"},
        {"grayed out", [&] { pkButton->SetGrayedOut(true); }, "4"},
        {"disabled", [&] { pkButton->SetDisabled(true); }, "1"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcState);
        Neutral();
        // Both flags are cleared on each pass, so a case's flags do not leak into the next case.
        pkButton->SetGrayedOut(false);
        pkButton->SetDisabled(false);
        k.kEnter();
        EXPECT_EQ(NineImage(Draw(*pkButton)), k.pcImage);
    }
}

TEST_F(GUIButtonTest, FourPlacementsAndTheLabelOnTop)
{
    CGUIButton* pkButton = MakeButton("Go");
    // The nine-patch borders and the object's alpha are set once, so each placement below shows
    // whether it uses them.
    pkButton->GetNinePatch().Assign(1, 2, 3, 4);
    pkButton->SetAlpha(128);
    m_pkDraw->SetImageSize(Img(1), 30, 20);

    pkButton->SetBlitType(CGUIButton::BBT_CENTER);
    std::vector<std::string> ak = WithoutLabel(Draw(*pkButton));
    // A centred 30 x 20 image lands at 55,20 and is drawn at 255 even though the object's alpha is
    // 128.
    EXPECT_EQ(ak, std::vector<std::string>({"blit 1 src 0,0 30x20 to 55,20 30x20 a255"}));
    // The label is printed once in each draw.
    EXPECT_EQ(m_pkFnt->m_akPrinted.size(), 1u);

    pkButton->SetBlitType(CGUIButton::BBT_MANUAL_LAYOUT);
    pkButton->SetBlitRect(CGUIRect(5, 5, 45, 25));
    // The manual rect (5, 5, 45, 25) is offset by the origin (20, 10) to 25,15,65,35 and keeps the
    // nine-patch borders.
    EXPECT_EQ(Draw(*pkButton)[0], "nine 1 25,15,65,35 borders 1,2,3,4 a255");

    pkButton->SetBlitType(CGUIButton::BBT_STRETCH);
    // Stretch fills the whole button with the nine-patch.
    EXPECT_EQ(Draw(*pkButton)[0], "nine 1 20,10,120,50 borders 1,2,3,4 a255") << "alpha 255 whatever the object's";

    // Tiles of 40 x 30 from (20, 10): columns 20, 60, 100 and rows 10, 40; the last ones reach past the edges.
    m_pkDraw->SetImageSize(Img(1), 40, 30);
    pkButton->SetBlitType(CGUIButton::BBT_TILED);
    const std::vector<std::string> akTiles = {
        "blit 1 src 0,0 40x30 to 20,10 40x30 a128",  "blit 1 src 0,0 40x30 to 60,10 40x30 a128",
        "blit 1 src 0,0 40x30 to 100,10 40x30 a128", "blit 1 src 0,0 40x30 to 20,40 40x30 a128",
        "blit 1 src 0,0 40x30 to 60,40 40x30 a128",  "blit 1 src 0,0 40x30 to 100,40 40x30 a128"};
    // Tiled blits are the only placement here that use the object's alpha of 128.
    EXPECT_EQ(WithoutLabel(Draw(*pkButton)), akTiles);
    // At alpha 255 there are still six tiles, the last one at the bottom-right.
    pkButton->SetAlpha(255);
    ak = WithoutLabel(Draw(*pkButton));
    ASSERT_EQ(ak.size(), 6u);
    EXPECT_EQ(ak[5], "blit 1 src 0,0 40x30 to 100,40 40x30 a255");

    // An image of zero width, and then one of zero height.
    for (std::pair<int, int> kSize : {std::make_pair(0, 30), std::make_pair(40, 0)})
    {
        m_pkDraw->SetImageSize(Img(1), kSize.first, kSize.second);
        m_pkFnt->m_akPrinted.clear();
        EXPECT_TRUE(WithoutLabel(Draw(*pkButton)).empty()) << "an image without area draws no tile";
        EXPECT_EQ(m_pkFnt->m_akPrinted.size(), 1u) << "only the label";
    }
}

TEST_F(GUIButtonTest, ImagesAreRequestedWhileHeldAndSettingTheSameRequestsNothing)
{
    {
        CGUIButton kButton(&Root(), 20, 10, 100, 40, uB_String(), CGUICommandPtr(), ID(5));
        kButton.SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
        // Each state image is requested once while the button holds it.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(Requests(i), 1) << i;
        // Setting the images resets the blit rect to the normal image's size, 10 x 10.
        EXPECT_EQ(kButton.GetBlitRect(), CGUIRect(0, 0, 10, 10));

        kButton.SetBlitRect(CGUIRect(1, 2, 3, 4));
        // Setting the same images again requests nothing more, yet it still resets the blit rect.
        kButton.SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(Requests(i), 1) << i;
        EXPECT_EQ(kButton.GetBlitRect(), CGUIRect(0, 0, 10, 10)) << "reset all the same";

        // Images 1 and 5 are released once they are replaced; DUMMY_IMAGE takes no request.
        kButton.SetImages(Img(6), Img(2), Img(3), Img(4), DUMMY_IMAGE);
        EXPECT_EQ(Requests(1), 0);
        EXPECT_EQ(Requests(5), 0);
        EXPECT_EQ(Requests(6), 1);
        ImageResource_t ae[5];
        kButton.GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
        EXPECT_EQ(ae[0], Img(6));
        EXPECT_EQ(ae[4], DUMMY_IMAGE);

        CGUIButton kCopy(kButton);
        // The copy requests image 6 again, so the count is 2.
        EXPECT_EQ(Requests(6), 2);
        CGUIButton kTarget(&Root(), 20, 10, 100, 40, uB_String(), CGUICommandPtr(), ID(7));
        kTarget.SetBlitType(CGUIButton::BBT_TILED);
        kButton.GetNinePatch().Assign(7, 7, 7, 7);
        // Assignment takes the images and the nine-patch but keeps the target's own blit type.
        kTarget = kButton;
        EXPECT_EQ(Requests(6), 3);
        EXPECT_EQ(kTarget.GetBlitType(), CGUIButton::BBT_TILED) << "the blit type is not assigned";
        EXPECT_EQ(kTarget.GetNinePatch().GetLeft(), 7u);
    }
    // When the three buttons leave the scope every request is released.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(Requests(i), 0) << i;
}

TEST_F(GUIButtonTest, StandardImagesFollowTheGlobalProperty)
{
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    {
        // With the global property on, the default constructor takes the standard images and a
        // 5-pixel nine-patch.
        CGUIButton kButton;
        ImageResource_t ae[5];
        kButton.GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
        EXPECT_EQ(ae[0], IMG_STDCTRL_IMGBTN_STANDARD);
        EXPECT_EQ(ae[1], IMG_STDCTRL_IMGBTN_PRESSED);
        EXPECT_EQ(ae[2], IMG_STDCTRL_IMGBTN_HIGHLIGHTED);
        EXPECT_EQ(ae[3], IMG_STDCTRL_IMGBTN_GRAYED_OUT);
        EXPECT_EQ(ae[4], IMG_STDCTRL_IMGBTN_FOCUSED);
        EXPECT_EQ(kButton.GetNinePatch().GetTop(), 5u);
        EXPECT_EQ(kButton.GetNinePatch().GetRight(), 5u);
        EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_IMGBTN_PRESSED), 1);

        // The image constructor does not apply them and takes the normal image's size.
        m_pkDraw->SetImageSize(Img(1), 64, 24);
        // The image constructor takes its size from the normal image, keeps the given images, and
        // has no label.
        CGUIButton kSized(&Root(), 5, 6, Named("go"), Img(1), Img(2), Img(3), Img(4), Img(5), ID(8));
        kSized.GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
        EXPECT_EQ(ae[0], Img(1));
        EXPECT_EQ(kSized.GetWidth(), 64);
        EXPECT_EQ(kSized.GetHeight(), 24);
        EXPECT_EQ(kSized.GetNinePatch().GetTop(), 0u);
        EXPECT_EQ(kSized.GetBlitType(), CGUIButton::BBT_STRETCH);
        EXPECT_EQ(kSized.GetLabel(), nullptr);
    }
    // The standard pressed image is released once the default-made button is gone.
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_IMGBTN_PRESSED), 0);
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
    // With the property off, the default button has dummy images, no borders and an empty blit
    // rect.
    CGUIButton kPlain;
    ImageResource_t ae[5];
    kPlain.GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
    EXPECT_EQ(ae[0], DUMMY_IMAGE);
    EXPECT_EQ(kPlain.GetNinePatch().GetTop(), 0u);
    EXPECT_EQ(kPlain.GetBlitRect(), CGUIRect(0, 0, 0, 0));
}

TEST_F(GUIButtonTest, ARealPressShowsThePressedImageAndTheClickRunsTheCommand)
{
    CGUIButton* pkButton = MakeButton("Go");
    pkButton->SetCommand(Named("go"));
    Refresh();
    // Refresh runs first, so the press below hits the button.
    Mouse(ET_LBUTTONDOWN, 30, 20);
    EXPECT_EQ(NineImage(Draw(*pkButton)), "2");
    Mouse(ET_LBUTTONUP, 30, 20);
    // The release over the button queues the command named "go", and it runs when the queue is
    // processed.
    EXPECT_EQ(RunQueued(), std::vector<std::string>({"go"}));
    EXPECT_NE(NineImage(Draw(*pkButton)), "2");
}

// ---- icon button ----

TEST_F(GUIButtonTest, TheIconFollowsTheStatesAndIsDrawnOverTheLabel)
{
    // The icon sits at offset (7, 3), so it is drawn at 20 + 7 = 27 and 10 + 3 = 13.
    CGUIIconButton* pkButton =
        new CGUIIconButton(&Root(), 20, 10, 100, 40, 7, 3, uB_String("Go"), CGUICommandPtr(), ID(5));
    pkButton->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    // No focused icon is given, so the focused state draws no icon at all.
    pkButton->SetIconImages(Img(7), Img(8), Img(9), Img(10), DUMMY_IMAGE);
    pkButton->SetIconAlpha(90);
    // The pressed icon is 12 x 6, and its blit takes that size rather than 10 x 10.
    m_pkDraw->SetImageSize(Img(8), 12, 6);
    struct Case
    {
        const char* pcState;
        std::function<void()> kEnter;
        const char* pcIcon;  // null: no icon drawn
    };
    const Case akCases[] = {
        {"normal", [] {}, "blit 7 src 0,0 10x10 to 27,13 10x10 a90"},
        {"pressed", [&] { Mouse(ET_LBUTTONDOWN, 30, 20); }, "blit 8 src 0,0 12x6 to 27,13 12x6 a90"},
        {"highlighted", [&] { Mouse(ET_MOUSEMOVE, 30, 20); }, "blit 9 src 0,0 10x10 to 27,13 10x10 a90"},
        {"grayed out", [&] { pkButton->SetGrayedOut(true); }, "blit 10 src 0,0 10x10 to 27,13 10x10 a90"},
        {"focussed: no icon", [&] { ASSERT_TRUE(pkButton->RequestFocus()); }, nullptr},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcState);
        Neutral();
        pkButton->SetGrayedOut(false);
        k.kEnter();
        std::vector<std::string> ak = Draw(*pkButton);
        if (k.pcIcon == nullptr)
        {
            EXPECT_EQ(WithoutLabel(ak).size(), 1u) << "draws exactly as the image button";
            continue;
        }
        // Five lines: the button image, the three label lines, and the icon last.
        ASSERT_EQ(ak.size(), 5u);
        EXPECT_EQ(ak.back(), k.pcIcon) << "the icon over the label";
        ak.pop_back();
        EXPECT_EQ(WithoutLabel(ak).size(), 1u);
    }

    uB_Value vX = 0;
    uB_Value vY = 0;
    pkButton->GetIconPos(vX, vY);
    EXPECT_EQ(vX, 7);
    EXPECT_EQ(vY, 3);
}

TEST_F(GUIButtonTest, IconsAreRequestedWhileHeldAndCopied)
{
    {
        // The rect constructor, with Txt(3) as the label.
        CGUIIconButton kButton(&Root(), CGUIRect(20, 10, 120, 50), 2, 2, Txt(3), CGUICommandPtr(), ID(5));
        EXPECT_EQ(Utf8(*kButton.GetLabel()->GetText()), "Go");
        kButton.SetIconImages(Img(7), Img(8), Img(9), Img(10), Img(11));
        // Only the focused icon changes, so image 11 is released and image 12 requested; the
        // others stay at one request.
        kButton.SetIconImages(Img(7), Img(8), Img(9), Img(10), Img(12));
        EXPECT_EQ(Requests(7), 1);
        EXPECT_EQ(Requests(11), 0);
        EXPECT_EQ(Requests(12), 1);
        kButton.SetIconAlpha(40);
        // The copy takes the icons, the icon alpha and the icon position, and requests each icon
        // again.
        CGUIIconButton kCopy(kButton);
        EXPECT_EQ(Requests(7), 2);
        EXPECT_EQ(kCopy.GetIconAlpha(), 40);
        uB_Value vX = 0;
        uB_Value vY = 0;
        kCopy.GetIconPos(vX, vY);
        EXPECT_EQ(vX, 2);
        CGUIIconButton kTarget;
        kTarget = kButton;
        // Image 12 is held by the button, the copy and the assigned target.
        EXPECT_EQ(Requests(12), 3);
        EXPECT_EQ(kTarget.GetIconAlpha(), 40);
    }
    // All icon requests are released at the end of the scope.
    for (int i = 7; i <= 12; ++i)
        EXPECT_EQ(Requests(i), 0) << i;
}

// ---- streams ----

TEST_F(GUIButtonTest, ButtonsAreWrittenAndReadBackThroughTheFactoryInEveryFormat)
{
    CGUIButton* pkButton = MakeButton("Go");
    pkButton->GetNinePatch().Assign(1, 2, 3, 4);
    pkButton->SetBlitType(CGUIButton::BBT_MANUAL_LAYOUT);
    pkButton->SetBlitRect(CGUIRect(5, 6, 45, 26));
    CGUIIconButton* pkIcon = new CGUIIconButton(&Root(), 20, 60, 100, 40, 4, 5, uB_String("Ic"), Named("ic"), ID(9));
    pkIcon->SetIconImages(Img(7), Img(8), Img(9), Img(10), Img(11));
    pkIcon->SetIconAlpha(77);
    pkIcon->SetBlitType(CGUIButton::BBT_CENTER);
    // Both a plain button in manual layout and an icon button centred go through every format.
    for (CGUIButton* pkSource : {pkButton, static_cast<CGUIButton*>(pkIcon)})
    {
        const std::vector<std::string> akDrawn = Draw(*pkSource);
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + " " + Utf8(pkSource->GetXMLTag()));
            std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
            CGUIButton* pkCopy = dynamic_cast<CGUIButton*>(pkRead.get());
            ASSERT_NE(pkCopy, nullptr);
            // The factory rebuilds the same concrete class as the source.
            EXPECT_EQ(typeid(*pkCopy), typeid(*pkSource));
            EXPECT_EQ(pkCopy->GetBlitType(), pkSource->GetBlitType());
            EXPECT_EQ(pkCopy->GetBlitRect(), pkSource->GetBlitRect());
            // While the copy lives, the source's pressed image (image 2) or pressed icon (image 8)
            // is held twice.
            EXPECT_EQ(Requests(pkSource == pkButton ? 2 : 8), 2);
            Root().AddObject(pkRead.release());
            // The copy draws exactly the lines the source drew.
            EXPECT_EQ(Draw(*pkCopy), akDrawn);
            delete pkCopy;
        }
    }
    // After each copy is deleted, only the sources still hold their images.
    EXPECT_EQ(Requests(2), 1);
    EXPECT_EQ(Requests(8), 1);
}

// A record written field by field, as older writers left it.
std::string OldRecord(const StreamFormat& kFormat, const std::function<void(CGUIStreamWriter&)>& kFields)
{
    // The writer lambda sets the fields and their order, so tests can build records with any
    // layout.
    return StreamOut(kFormat, kFields);
}

TEST_F(GUIButtonTest, OlderButtonRecordsAndRefusedVersions)
{
    CGUIBaseButton kBase(&Root(), 20, 10, 100, 40, uB_String("Go"), CGUICommandPtr(), ID(5));
    // The normal image's tag is a parameter because versions 1 and 2 call it ImageIDStandard and
    // version 3 calls it ImageIDNormal.
    const auto Images = [](CGUIStreamWriter& rkWriter, const char* pcNormalTag) {
        rkWriter.WriteImageID(Img(1), pcNormalTag);
        rkWriter.WriteImageID(Img(3), "ImageIDHighlighted");
        rkWriter.WriteImageID(Img(2), "ImageIDPressed");
        rkWriter.WriteImageID(Img(4), "ImageIDGrayedOut");
        rkWriter.WriteImageID(Img(5), "ImageIDFocused");
    };
    for (int iVersion : {1, 2, 3})
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            const std::string kBytes = OldRecord(kFormat, [&](CGUIStreamWriter& rkWriter) {
                rkWriter.WriteCommentTag("GUIButton");
                rkWriter.WriteInt(GUI_BUTTON, "ControlClassID");
                rkWriter.WriteInt(iVersion, "ClassVersion");
                // Versions 1 and 2 put the images before the base record, and version 2 adds a
                // nine-patch; version 3 writes the base record first and then a nested GUIButton
                // block.
                if (iVersion < 3)
                {
                    Images(rkWriter, "ImageIDStandard");
                    if (iVersion == 2)
                        CGUINinePatch(1, 2, 3, 4).WriteToStream();
                    kBase.WriteToStream(false);
                }
                else
                {
                    kBase.WriteToStream(false);
                    rkWriter.WriteCommentTag("GUIButton");
                    Images(rkWriter, "ImageIDNormal");
                    CGUINinePatch(1, 2, 3, 4).WriteToStream();
                    rkWriter.WriteCommentTag("/GUIButton");
                }
                rkWriter.WriteCommentTag("/GUIButton");
            });
            std::unique_ptr<CGUIObject> pkRead;
            StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { pkRead.reset(Factories().LoadDialogFromStream()); });
            CGUIButton* pkButton = dynamic_cast<CGUIButton*>(pkRead.get());
            ASSERT_NE(pkButton, nullptr);
            ImageResource_t ae[5];
            pkButton->GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
            EXPECT_EQ(ae[0], Img(1));
            EXPECT_EQ(ae[1], Img(2));
            EXPECT_EQ(ae[2], Img(3));
            EXPECT_EQ(ae[3], Img(4));
            EXPECT_EQ(ae[4], Img(5));
            // Version 1 carries no nine-patch, so its bottom stays 0; the other versions read 2
            // from CGUINinePatch(1, 2, 3, 4).
            EXPECT_EQ(pkButton->GetNinePatch().GetBottom(), iVersion == 1 ? 0u : 2u);
            EXPECT_EQ(pkButton->GetBlitType(), CGUIButton::BBT_STRETCH) << "kept from the fresh button";
            EXPECT_EQ(Utf8(*pkButton->GetLabel()->GetText()), "Go");
            // Image 1 is held only by the read button, since kBase is a base button with no
            // images.
            EXPECT_EQ(Requests(1), 1);
        }

    const StreamFormat kXml = AllStreamFormats()[0];
    // Versions 0 and 5 are both refused.
    for (int iVersion : {0, 5})
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes =
            OldRecord(kXml, [&](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(iVersion, "ClassVersion"); });
        CGUIButton kButton;
        EXPECT_THROW(StreamIn(kXml, kBytes, [&](CGUIStreamReader&) { kButton.ReadFromStream(); }),
                     CGUIStreamingException);
    }
}

TEST_F(GUIButtonTest, AStreamThatFailsMidwayLeavesNoRequestBehind)
{
    const StreamFormat kXml = AllStreamFormats()[0];
    CGUIBaseButton kBase(&Root(), 20, 10, 100, 40, uB_String(), CGUICommandPtr(), ID(5));
    struct Case
    {
        const char* pcName;
        int iBlitType;
        const char* pcPressedTag;
    };
    // One record has a wrong tag for the pressed image, and the other has blit type 7; both are
    // written as version 4.
    const Case akCases[] = {{"wrong tag", 2, "ImageIDPushed"}, {"unknown blit type", 7, "ImageIDPressed"}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        const std::string kBytes = OldRecord(kXml, [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteInt(4, "ClassVersion");
            kBase.WriteToStream(false);
            rkWriter.WriteCommentTag("GUIButton");
            rkWriter.WriteImageID(Img(6), "ImageIDNormal");
            rkWriter.WriteImageID(Img(7), "ImageIDHighlighted");
            rkWriter.WriteImageID(Img(8), k.pcPressedTag);
            rkWriter.WriteImageID(Img(9), "ImageIDGrayedOut");
            rkWriter.WriteImageID(Img(10), "ImageIDFocused");
            CGUINinePatch().WriteToStream();
            rkWriter.WriteInt(k.iBlitType, "ButtonBlitType");
        });
        CTraceCapture kTrace;
        {
            CGUIButton kButton;
            // The button holds images 1 to 5 before reading, so the test shows that these are
            // released as well.
            kButton.SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
            EXPECT_THROW(StreamIn(kXml, kBytes, [&](CGUIStreamReader&) { kButton.ReadFromStream(); }),
                         CGUIStreamingException);
            // After the exception neither the old images nor the ones read in part are held.
            for (int i = 1; i <= 10; ++i)
                EXPECT_EQ(Requests(i), 0) << i;
            ImageResource_t ae[5];
            kButton.GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
            // The failed read leaves a dummy normal image.
            EXPECT_EQ(ae[0], DUMMY_IMAGE);
        }
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(Requests(i), 0) << i;
        // The trace has no FreeImageResource line, so nothing is freed a second time.
        EXPECT_EQ(kTrace.Count("FreeImageResource"), 0u) << "nothing freed twice";
        // The error message about the unknown blit type is written only in the blit type 7 case.
        EXPECT_EQ(kTrace.Count("ERROR: CGUIButton::ReadFromStream: Unknown blit type 7.\n"), k.iBlitType == 7 ? 1u : 0u);
    }
}

TEST_F(GUIButtonTest, OlderIconRecordsClampedAlphaAndRefusedVersions)
{
    CGUIButton kModel(&Root(), 20, 10, 100, 40, uB_String(), CGUICommandPtr(), ID(5));
    struct Case
    {
        int iVersion;
        int iAlpha;
        int iExpectedAlpha;
    };
    // The icon alpha is clamped on reading to 0..255, so 300 becomes 255 and -5 becomes 0.
    const Case akCases[] = {{2, 100, 100}, {2, 300, 255}, {3, -5, 0}, {3, 255, 255}};
    for (const Case& k : akCases)
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(k.iVersion) + " alpha " +
                         std::to_string(k.iAlpha));
            const std::string kBytes = OldRecord(kFormat, [&](CGUIStreamWriter& rkWriter) {
                rkWriter.WriteCommentTag("GUIIconButton");
                rkWriter.WriteInt(GUI_ICONBUTTON, "ControlClassID");
                rkWriter.WriteInt(k.iVersion, "ClassVersion");
                // Version 2 uses tags without "ID", in a different order, before the base record;
                // version 3 puts them in a nested GUIIconButton block after the base record.
                if (k.iVersion == 2)
                {
                    rkWriter.WriteFloat(3, "IconPosX");
                    rkWriter.WriteFloat(4, "IconPosY");
                    rkWriter.WriteImageID(Img(8), "IconPressed");
                    rkWriter.WriteImageID(Img(7), "IconNormal");
                    rkWriter.WriteImageID(Img(11), "IconFocussed");
                    rkWriter.WriteImageID(Img(10), "IconGreyedOut");
                    rkWriter.WriteImageID(Img(9), "IconHighlighted");
                    rkWriter.WriteInt(k.iAlpha, "IconAlpha");
                    kModel.WriteToStream(false);
                }
                else
                {
                    kModel.WriteToStream(false);
                    rkWriter.WriteCommentTag("GUIIconButton");
                    rkWriter.WriteFloat(3, "IconPosX");
                    rkWriter.WriteFloat(4, "IconPosY");
                    rkWriter.WriteImageID(Img(7), "IconIDNormal");
                    rkWriter.WriteImageID(Img(9), "IconIDHighlighted");
                    rkWriter.WriteImageID(Img(8), "IconIDPressed");
                    rkWriter.WriteImageID(Img(10), "IconIDGrayedOut");
                    rkWriter.WriteImageID(Img(11), "IconIDFocussed");
                    rkWriter.WriteInt(k.iAlpha, "IconAlpha");
                    rkWriter.WriteCommentTag("/GUIIconButton");
                }
                rkWriter.WriteCommentTag("/GUIIconButton");
            });
            std::unique_ptr<CGUIObject> pkRead;
            StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { pkRead.reset(Factories().LoadDialogFromStream()); });
            CGUIIconButton* pkButton = dynamic_cast<CGUIIconButton*>(pkRead.get());
            ASSERT_NE(pkButton, nullptr);
            ImageResource_t ae[5];
            pkButton->GetIconImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
            EXPECT_EQ(ae[0], Img(7));
            EXPECT_EQ(ae[1], Img(8));
            EXPECT_EQ(ae[2], Img(9));
            EXPECT_EQ(ae[3], Img(10));
            EXPECT_EQ(ae[4], Img(11));
            // The clamped alpha comes from the record, which is read the same way in every format.
            EXPECT_EQ(pkButton->GetIconAlpha(), k.iExpectedAlpha);
            uB_Value vX = 0;
            uB_Value vY = 0;
            pkButton->GetIconPos(vX, vY);
            EXPECT_EQ(vX, 3);
            EXPECT_EQ(vY, 4);
            // The grayed-out icon, image 10, is held only by the read button.
            EXPECT_EQ(Requests(10), 1);
        }

    // The spellings of the two versions are not interchangeable.
    const StreamFormat kXml = AllStreamFormats()[0];
    // A version 2 record that uses the version 3 tag for the grayed-out icon.
    const std::string kMixed = OldRecord(kXml, [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteInt(2, "ClassVersion");
        rkWriter.WriteFloat(3, "IconPosX");
        rkWriter.WriteFloat(4, "IconPosY");
        rkWriter.WriteImageID(Img(8), "IconPressed");
        rkWriter.WriteImageID(Img(7), "IconNormal");
        rkWriter.WriteImageID(Img(11), "IconFocussed");
        rkWriter.WriteImageID(Img(10), "IconIDGrayedOut");
    });
    // The mixed record, version 1 and version 4 are each refused.
    for (const std::string& kBytes :
         {kMixed, OldRecord(kXml, [](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(1, "ClassVersion"); }),
          OldRecord(kXml, [](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(4, "ClassVersion"); })})
    {
        CGUIIconButton kButton;
        // The icons set beforehand are released when the read fails.
        kButton.SetIconImages(Img(7), Img(8), Img(9), Img(10), Img(11));
        EXPECT_THROW(StreamIn(kXml, kBytes, [&](CGUIStreamReader&) { kButton.ReadFromStream(); }),
                     CGUIStreamingException);
        for (int i = 7; i <= 11; ++i)
            EXPECT_EQ(Requests(i), 0) << "freed before reading: " << i;
        ImageResource_t ae[5];
        kButton.GetIconImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
        // After a failed read the pressed icon is a dummy image.
        EXPECT_EQ(ae[1], DUMMY_IMAGE);
    }
    // Leaving the scope destroys the buttons, and the counts stay at zero.
    for (int i = 7; i <= 11; ++i)
        EXPECT_EQ(Requests(i), 0) << "and not freed twice: " << i;
}

}  // namespace
