// The demo's four image lists: every picture that a control of the data set asks for (the
// standard controls' images, the images the demo's code names and every image a dialog names)
// resolves to a file of the list's own skin that loads, and none is the neutral tile that only
// the IDs which nothing draws keep.
#include "DemoTestSupport.h"
#include "GUIImageResources.h"
#include "Streaming/GUIStreamReaderXML.h"
#include "uDrw.h"
#include "uPic_Bitmap.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace
{
const char* const capcDialogs[] = {"Animation", "Controls", "Advanced", "Data",  "Container",
                                   "Keyboard",  "Settings", "Playground", "Layer", "Extras"};

// The images the demo's code sets on its controls and its menu.
const ImageResource_t caeNamed[] = {
    IMG_ICON_DYNAMICS, IMG_MENU_DOWN, IMG_ICON_CONTROLS, IMG_ICON_CONTAINER, IMG_ICON_DATA, IMG_ICON_SETTINGS,
    IMG_ICON_ADVANCED, IMG_ICON_LAYER, IMG_BACKGROUNDIMAGE, IMG_CAROUSELIMG, IMG_ICON_TEXT, IMG_ICON_PLAYGROUND,
    IMG_TARVELO_DEMO_BACKGROUND_NATIVE, IMG_TARVELO_DEMO_BACKGROUND_RAW, IMG_TARVELO_DEMO_BACKGROUND_RLE,
    IMG_ROUND_BUTTON_HOVER_BLUE, IMG_ROUND_BUTTON_PRESSED_GREEN, IMG_ROUND_BUTTON_STD_GRAY, IMG_CAROUSELIMG2,
    IMG_CAROUSELIMG3, IMG_CAROUSELIMG4, IMG_CAROUSELIMG5, IMG_MENU_UP, IMG_ICON_EXTRAS};

// Every image ID in the dialogs' stream files: the values of all fields whose tag names an image
// ("ImageID", "ImageIDKnobNormal", "SelectedImageIDFocussed", "ImageForeground", ...).
std::set<int> DialogImages()
{
    std::set<int> kIDs;
    const std::regex kField(R"(<(\w*Image\w*)>(-?\d+)</\1>)");
    for (const char* pcDialog : capcDialogs)
    {
        std::ifstream kIn(std::string(FL_DEMO_DATA_DIR) + pcDialog + ".xml");
        const std::string kText((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(kText.empty()) << pcDialog;
        for (std::sregex_iterator it(kText.begin(), kText.end(), kField), end; it != end; ++it)
            if (const int iID = std::stoi((*it)[2]))
                kIDs.insert(iID);
    }
    return kIDs;
}

class DemoImageListsTest : public CDemoFixture, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(DemoImageListsTest, EveryImageThatIsDrawnLoadsFromItsOwnSet)
{
    CWorkingDir kData(FL_DEMO_DATA_DIR);
    ASSERT_TRUE(kData.Changed());
    CGUIStreamReaderXML kReader;
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    const std::string kSet = GetParam();
    ASSERT_TRUE(rkResources.RegisterImageResourcesFromFile(Str("images_" + kSet + ".xml")));
    const std::string kFolder = kSet.compare(0, 4, "Dark") == 0 ? "images/dark/" : "images/light/";

    std::set<int> kIDs = DialogImages();
    // a guard against a pattern that finds nothing: the dialogs name well over ten images
    EXPECT_GT(kIDs.size(), 10u);
    for (int iID = IMG_START_TAG + 1; iID < 0; ++iID)
        kIDs.insert(iID);
    kIDs.insert(std::begin(caeNamed), std::end(caeNamed));
    for (int iID : kIDs)
    {
        const ImageResource_t eID = static_cast<ImageResource_t>(iID);
        const std::string kPath = ToStdString(rkResources.GetImagePath(eID));
        SCOPED_TRACE("image " + std::to_string(iID) + ": " + kPath);
        // the skin switch reaches every picture: a dark list names dark files only
        EXPECT_EQ(kPath.compare(0, kFolder.size(), kFolder), 0);
        EXPECT_NE(kPath.substr(kPath.rfind('/') + 1), "tile.png");
        rkResources.RequestImageResource(eID);
        EXPECT_TRUE(m_pkScreen->m_pkGfx->ImageExists(eID));
        EXPECT_GT(m_pkScreen->m_pkGfx->GetImgWidth(eID), 1u);
        rkResources.FreeImageResource(eID);
    }

    // The run-length background is a run-length image, attached as one, not a picture decoded
    // into plain pixels.
    rkResources.RequestImageResource(IMG_TARVELO_DEMO_BACKGROUND_RLE);
    const uPic_Bitmap* pkImage = m_pkScreen->m_pkGfx->GetImage(IMG_TARVELO_DEMO_BACKGROUND_RLE);
    ASSERT_NE(pkImage, nullptr);
    ASSERT_NE(pkImage->m_pkBitmap, nullptr);
    const uB_UInt uiType = pkImage->m_pkBitmap->GetType();
    EXPECT_TRUE(uiType == uDrw::BM_RGB32RLE8 || uiType == uDrw::BM_RGB32RLE16) << uiType;
    EXPECT_EQ(pkImage->m_pkBitmap->GetWidth(), 800u);
    EXPECT_EQ(pkImage->m_pkBitmap->GetHeight(), 480u);
    rkResources.FreeImageResource(IMG_TARVELO_DEMO_BACKGROUND_RLE);
}

INSTANTIATE_TEST_SUITE_P(Sets, DemoImageListsTest, ::testing::Values("Light", "LightSimple", "Dark", "DarkSimple"),
                         [](const ::testing::TestParamInfo<const char*>& rkInfo) { return std::string(rkInfo.param); });
}  // namespace
