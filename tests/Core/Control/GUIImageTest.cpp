// The image control: its three placements, the image request, resizing and every stream version.
#include "SelectionTestSupport.h"

#include "Control/GUIImage.h"
#include "GUIStreamingException.h"

namespace
{
// Adds nothing to the selection fixture; the tests use its root, the drawing log and the request
// and invalidation counters.
class GUIImageTest : public CSelectionFixture
{
};

TEST_F(GUIImageTest, ThePlacementsWithTheObjectsAlpha)
{
    // 100 x 100 at (10, 20), image 1, ID 5. The image's own size is set on the test drawer in each
    // case.
    CGUIImage* pkImage = new CGUIImage(&Root(), 10, 20, 100, 100, Img(1), false, ID(5));
    m_pkDraw->SetImageSize(Img(1), 40, 20);
    struct Case
    {
        const char* pcName;
        CGUIImage::BlitType_t eType;
        int iAlpha;
        int iWidth, iHeight;
        std::vector<std::string> akDrawn;
    };
    // Centre: 10 + (100 - 40) / 2 = 40 and 20 + (100 - 20) / 2 = 60. Stretch hands the whole rect
    // and the borders to one nine-patch call. Tiles repeat from the top left: 30 wide at 10, 40,
    // 70 and 100, and 60 high at 20 and 80, with the last of each running 20 past the edge.
    const Case akCases[] = {
        {"centre", CGUIImage::IBT_CENTER, 255, 40, 20, {"blit 1 src 0,0 40x20 to 40,60 40x20 a255"}},
        {"centre, alpha", CGUIImage::IBT_CENTER, 90, 40, 20, {"blit 1 src 0,0 40x20 to 40,60 40x20 a90"}},
        {"stretch", CGUIImage::IBT_STRETCH, 90, 40, 20, {"nine 1 10,20,110,120 borders 1,2,3,4 a90"}},
        {"tiles of 30 x 60: four a row, the last 20 beyond the edge", CGUIImage::IBT_TILED, 255, 30, 60,
         {"blit 1 src 0,0 30x60 to 10,20 30x60 a255", "blit 1 src 0,0 30x60 to 40,20 30x60 a255",
          "blit 1 src 0,0 30x60 to 70,20 30x60 a255", "blit 1 src 0,0 30x60 to 100,20 30x60 a255",
          "blit 1 src 0,0 30x60 to 10,80 30x60 a255", "blit 1 src 0,0 30x60 to 40,80 30x60 a255",
          "blit 1 src 0,0 30x60 to 70,80 30x60 a255", "blit 1 src 0,0 30x60 to 100,80 30x60 a255"}},
        {"tiles with alpha", CGUIImage::IBT_TILED, 7, 60, 100,
         {"blit 1 src 0,0 60x100 to 10,20 60x100 a7", "blit 1 src 0,0 60x100 to 70,20 60x100 a7"}},
        {"tiles without width", CGUIImage::IBT_TILED, 255, 0, 20, {}},
        {"tiles without height", CGUIImage::IBT_TILED, 255, 30, 0, {}},
        {"an unknown blit type", static_cast<CGUIImage::BlitType_t>(3), 255, 40, 20, {}},
    };
    // Set once before the loop; only the stretch case draws with them.
    pkImage->GetNinePatch().Assign(1, 2, 3, 4);
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        m_pkDraw->SetImageSize(Img(1), k.iWidth, k.iHeight);
        pkImage->SetBlitType(k.eType);
        // The object's alpha reaches every blit and the nine-patch call.
        pkImage->SetAlpha(static_cast<uB_UByte>(k.iAlpha));
        EXPECT_EQ(Draw(*pkImage), k.akDrawn);
    }
    EXPECT_FALSE(pkImage->IsHighlightable());
    EXPECT_FALSE(pkImage->IsFocussable());
}

TEST_F(GUIImageTest, TheImageIsRequestedWhileShownAndTheSameImageNeverResizes)
{
    m_pkDraw->SetImageSize(Img(2), 64, 24);
    m_pkDraw->SetImageSize(Img(3), 30, 12);
    {
        // No size is given, so the control takes the image's 64 x 24, stretches it and requests
        // image 2 once.
        CGUIImage kSized(&Root(), 5, 6, Img(2), ID(5));
        EXPECT_EQ(kSized.GetWidth(), 64);
        EXPECT_EQ(kSized.GetHeight(), 24);
        EXPECT_TRUE(kSized.GetStretchBlit());
        EXPECT_EQ(Requests(2), 1);

        kSized.SetWidth(10);
        // Discards the count so far; the SetImage calls below must add none.
        Invalidated();
        // Same ID, so the control is neither resized nor requested again, even with resizing asked
        // for.
        kSized.SetImage(Img(2), true);
        EXPECT_EQ(kSized.GetWidth(), 10) << "the same image never resizes";
        EXPECT_EQ(Requests(2), 1);
        // A new image with resizing takes its 30 x 12, releases image 2 and requests image 3.
        kSized.SetImage(Img(3), true);
        EXPECT_EQ(kSized.GetWidth(), 30);
        EXPECT_EQ(kSized.GetHeight(), 12);
        EXPECT_EQ(Requests(2), 0);
        EXPECT_EQ(Requests(3), 1);
        EXPECT_EQ(Invalidated(), 0u) << "the caller invalidates";
        // Without resizing, the width stays 30.
        kSized.SetImage(Img(2), false);
        EXPECT_EQ(kSized.GetWidth(), 30);

        kSized.GetNinePatch().Assign(5, 5, 5, 5);
        kSized.SetBlitType(CGUIImage::IBT_TILED);
        // The copy takes the image, the blit type and a request of its own, but not the borders.
        CGUIImage kCopy(kSized);
        EXPECT_EQ(kCopy.GetImageID(), Img(2));
        EXPECT_EQ(kCopy.GetBlitType(), CGUIImage::IBT_TILED);
        EXPECT_EQ(kCopy.GetNinePatch().GetTop(), 0u) << "a copy starts with borders 0";
        CGUIImage kTarget(&Root(), CGUIRect(0, 0, 5, 5), Img(3), true, ID(6));
        kTarget.GetNinePatch().Assign(1, 1, 1, 1);
        // Assignment takes the image and its request and releases image 3, keeping the target's
        // own borders; that makes three holders of image 2.
        kTarget = kSized;
        EXPECT_EQ(kTarget.GetNinePatch().GetTop(), 1u) << "an assigned one keeps its own";
        EXPECT_EQ(Requests(2), 3);
        EXPECT_EQ(Requests(3), 0);
        kSized.SetStretchBlit(false);
        EXPECT_EQ(kSized.GetBlitType(), CGUIImage::IBT_CENTER);
    }
    // All three are gone at the end of the block, and every request is released.
    EXPECT_EQ(Requests(2), 0);
}

TEST_F(GUIImageTest, ImagesAreWrittenAndReadBackThroughTheFactoryInEveryFormat)
{
    m_pkDraw->SetImageSize(Img(4), 30, 20);
    CGUIImage* pkImage = new CGUIImage(&Root(), 10, 20, 100, 100, Img(4), false, ID(5));
    pkImage->SetBlitType(CGUIImage::IBT_TILED);
    pkImage->GetNinePatch().Assign(1, 2, 3, 4);
    pkImage->SetAlpha(77);
    // Drawn once before the loop, as the reference every copy must reproduce.
    const std::vector<std::string> akDrawn = Draw(*pkImage);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkImage);
        CGUIImage* pkCopy = dynamic_cast<CGUIImage*>(pkRead.get());
        ASSERT_NE(pkCopy, nullptr);
        // The factory builds exactly CGUIImage, not a subclass.
        EXPECT_EQ(typeid(*pkCopy), typeid(CGUIImage));
        EXPECT_EQ(pkCopy->GetNinePatch().GetRight(), 4u);
        // The original and the copy each hold a request.
        EXPECT_EQ(Requests(4), 2);
        // The root takes the copy so it draws in the same tree. It is deleted at the end of each
        // pass, leaving one request.
        Root().AddObject(pkRead.release());
        EXPECT_EQ(Draw(*pkCopy), akDrawn);
        delete pkCopy;
    }
    EXPECT_EQ(Requests(4), 1);
}

TEST_F(GUIImageTest, OlderImageRecordsAndRefusedVersions)
{
    // Supplies the object part of each record: the position, the 100 width and alpha 30.
    CGUIObject kObject(nullptr, 10, 20, 100, 100, ID(5));
    kObject.SetAlpha(30);
    struct Case
    {
        int iVersion;
        bool bStretch;
        CGUIImage::BlitType_t eExpected;
        int iAlpha;
    };
    const Case akCases[] = {
        {1, true, CGUIImage::IBT_STRETCH, 200},  // "Alpha" overrides the object part's
        {2, false, CGUIImage::IBT_CENTER, 30},
        {3, true, CGUIImage::IBT_STRETCH, 30},
    };
    for (const Case& k : akCases)
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(k.iVersion));
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& rkWriter) {
                rkWriter.WriteCommentTag("GUIImage");
                rkWriter.WriteInt(GUI_IMAGE, "ControlClassID");
                rkWriter.WriteInt(k.iVersion, "ClassVersion");
                // Before version 3 the image fields come first and the object part follows. From
                // version 3 on, the object part leads and the image fields sit in their own tagged
                // block.
                if (k.iVersion < 3)
                {
                    rkWriter.WriteImageID(Img(4), "ImageID");
                    rkWriter.WriteBool(k.bStretch, "StretchBlit");
                    if (k.iVersion == 1)
                        rkWriter.WriteUByte(200, "Alpha");
                    kObject.WriteToStream(false);
                }
                else
                {
                    kObject.WriteToStream(false);
                    rkWriter.WriteCommentTag("GUIImage");
                    rkWriter.WriteImageID(Img(4), "ImageID");
                    rkWriter.WriteBool(k.bStretch, "StretchBlit");
                    rkWriter.WriteCommentTag("/GUIImage");
                }
                rkWriter.WriteCommentTag("/GUIImage");
            });
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            CGUIImage* pkImage = dynamic_cast<CGUIImage*>(pkRead.get());
            ASSERT_NE(pkImage, nullptr);
            EXPECT_EQ(pkImage->GetImageID(), Img(4));
            EXPECT_EQ(pkImage->GetBlitType(), k.eExpected);
            EXPECT_EQ(pkImage->GetAlpha(), k.iAlpha);
            // No record version carries borders, so they read as 0.
            EXPECT_EQ(pkImage->GetNinePatch().GetTop(), 0u);
            // The width comes from the object part's 100, not from the image.
            EXPECT_EQ(pkImage->GetWidth(), 100);
            EXPECT_EQ(Requests(4), 1);
        }
    // Versions 0 and 5 lie outside those read above and are refused.
    for (int iVersion : {0, 5})
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes =
            Record(Xml(), [&](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(iVersion, "ClassVersion"); });
        CGUIImage kImage(&Root(), 0, 0, 10, 10, Img(4), true, ID(6));
        EXPECT_THROW(StreamIn(Xml(), kBytes, [&](CGUIStreamReader&) { kImage.ReadFromStream(); }),
                     CGUIStreamingException);
        EXPECT_EQ(Requests(4), 0) << "freed before reading, nothing requested";
        // After the refused read, the image is left at DUMMY_IMAGE.
        EXPECT_EQ(kImage.GetImageID(), DUMMY_IMAGE);
    }
    EXPECT_EQ(Requests(4), 0);
}
}  // namespace
