// TarveloDataGen: writes the demo program's data set (configuration, resource lists, property
// sets, language file, dialogs and images) into a folder, with the framework's own writers so
// that every stream file is exactly what the readers expect.
#include "Behaviour/GUIMultitouchBehaviour.h"
#include "Command/GUICallAPICmd.h"
#include "Command/GUISetDataPoolCmd.h"
#include "Command/GUISetObjectStateCmd.h"
#include "Control/GUIButton.h"
#include "Control/GUICalendar.h"
#include "Control/GUICarousel.h"
#include "Control/GUIChart.h"
#include "Control/GUICheckBox.h"
#include "Control/GUICircularSlider.h"
#include "Control/GUIClock.h"
#include "Control/GUIComboBox.h"
#include "Control/GUIEdit.h"
#include "Control/GUIInputField.h"
#include "Control/GUIEditableText.h"
#include "Control/GUIGauge.h"
#include "Control/GUIGraph.h"
#include "Control/GUIKnob.h"
#include "Control/GUIListBox.h"
#include "Control/GUIListItem.h"
#include "Control/GUIOnscreenKeyboard.h"
#include "Control/GUIOnscreenKeyboardLayout.h"
#include "Control/GUIPageContainer.h"
#include "Control/GUIPlot.h"
#include "Control/GUIProgressBar.h"
#include "Control/GUIRadialBar.h"
#include "Control/GUIRangeSlider.h"
#include "Control/GUIRichText.h"
#include "Control/GUISegmentBar.h"
#include "Control/GUISlider.h"
#include "Control/GUIVideo.h"
#include "Control/GUIWheel.h"
#include "Control/GUIWheelContainer.h"
#include "Control/GUIGeometryObject.h"
#include "Control/GUIImage.h"
#include "Control/GUIText.h"
#include "Control/GUITextField.h"
#include "GUICompositeObject.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIDataPoolResources.h"
#include "GUIFontResources.h"
#include "GUIGeneralResources.h"
#include "GUIImageResources.h"
#include "GUIObjectHandles.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamWriterXML.h"
#include "Streaming/GUIStreamReaderXML.h"
#include "GfxEnv.h"
#include "GfxWrapuDrw.h"
#include "FntWrapFreeType.h"
#include "GUITextResources.h"
#include "GUITrace.h"

#include "ControlPictures.h"
#include "PngWriter.h"

#include <jpeglib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
std::string g_kOut;

// Controls ask the graphics wrapper for their images while they are built: a small memory
// screen serves them.
class CMemoryWrap : public CGfxWrapuDrw
{
public:
    explicit CMemoryWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
    using CGfxWrap::SetInvalidatedRect;
};

uB_String Str(const std::string& k) { return uB_String(k.c_str()); }

// Writes a stream file through the active XML writer.
void WriteXML(const std::string& kName, const std::function<void(CGUIStreamWriter&)>& kWrite)
{
    CGUIStreamWriter::WriteStreamFile(
        Str(g_kOut + "/" + kName), [&kWrite] { kWrite(CGUIStreamWriter::GetInstance()); },
        Str("TarveloDataGen: could not open " + kName + "\n"), Str("TarveloDataGen: could not write " + kName + "\n"));
}

// ---- images ----
// The icons' lettering: the data set's smallest font.
const FontResource_t cuiIconFont = static_cast<FontResource_t>(8);

// The wrapper that draws the icons into a memory frame of one icon's size.
struct IconCanvas_t
{
    CMemoryWrap* m_pkGfx;
    const std::vector<uint32_t>* m_pkFrame;
    int m_iSize;
};
IconCanvas_t g_kCanvas = {nullptr, nullptr, 0};

// An icon: the screen's colour inside a thin white frame, with the screen's name written across
// its middle by the framework's own drawing and text primitives, so that a user can tell the
// screens apart; the corners keep the plain colour that a screen read-back looks for.
Painter Icon(uint32_t uiColor, const char* pcName)
{
    const int iSize = g_kCanvas.m_iSize;
    CMemoryWrap& rkGfx = *g_kCanvas.m_pkGfx;
    rkGfx.SetInvalidatedRect(0, 0, iSize, iSize);
    rkGfx.SetCliprect(CGUIRect(0, 0, iSize, iSize));
    rkGfx.SetForegroundColor(0xFFFFFFFFu);
    rkGfx.FilledRect(CGUIRect(0, 0, iSize, iSize));
    rkGfx.SetForegroundColor(uiColor);
    rkGfx.FilledRect(CGUIRect(3, 3, iSize - 3, iSize - 3));
    // One line, or two where the label breaks them ('\n'), centred as a block.
    std::vector<std::string> kLines;
    for (const char* pc = pcName; *pc != 0;)
    {
        const char* pcEnd = std::strchr(pc, '\n');
        kLines.emplace_back(pc, pcEnd != nullptr ? pcEnd : pc + std::strlen(pc));
        pc = pcEnd != nullptr ? pcEnd + 1 : pc + std::strlen(pc);
    }
    rkGfx.SetForegroundColor(0xFFFFFFFFu);
    rkGfx.SetFont(cuiIconFont);
    const uB_Value vLine = 14;
    uB_Value vY = std::floor((iSize - vLine * static_cast<uB_Value>(kLines.size())) / 2);
    for (const std::string& kLine : kLines)
    {
        const uB_String kText = Str(kLine);
        uB_Value vWidth = 0, vHeight = 0;
        rkGfx.RequiredSpace(&kText, vWidth, vHeight);
        rkGfx.Text(std::floor((iSize - vWidth) / 2), vY, &kText);
        vY += vLine;
    }
    const std::vector<uint32_t> kPixels = *g_kCanvas.m_pkFrame;
    return [kPixels, iSize](int x, int y) -> uint32_t { return kPixels[static_cast<size_t>(y) * iSize + x]; };
}

// The menu arrows: a triangle pointing down (closed) or up (open) on a dark square.
Painter Arrow(bool bUp, int iW, int iH)
{
    return [bUp, iW, iH](int x, int y) -> uint32_t {
        const int iTop = iH / 4, iBottom = 3 * iH / 4;
        if (y < iTop || y >= iBottom)
            return 0xFF303A46u;
        const int iRow = bUp ? (iBottom - 1 - y) : (y - iTop);
        const int iHalf = (iW / 3) * (iBottom - iTop - iRow) / (iBottom - iTop);
        return std::abs(x - iW / 2) <= iHalf ? 0xFFF0F0F0u : 0xFF303A46u;
    };
}

// The picture with a ring of three pixels in the focus colour along its edge.
Painter Ringed(Painter kPicture, int iW, int iH, uint32_t uiRing)
{
    return [kPicture, iW, iH, uiRing](int x, int y) -> uint32_t {
        const bool bEdge = x < 3 || y < 3 || x >= iW - 3 || y >= iH - 3;
        return bEdge ? uiRing : kPicture(x, y);
    };
}

struct IconEntry_t
{
    ImageResource_t m_eID;
    ImageResource_t m_eFocussedID;
    const char* m_pcName;
    uint32_t m_uiLight;
    uint32_t m_uiDark;
    const char* m_pcLabel;  // the screen's name on the icon
};

// Colours chosen far apart so that a screen read-back can tell every icon from the others.
const IconEntry_t s_akIcons[] = {
    {IMG_ICON_DYNAMICS, IMG_ICON_DYNAMICS_FOCUSSED, "icon_animation", 0xFFD03020, 0xFF801810, "Animation"},
    {IMG_ICON_CONTROLS, IMG_ICON_CONTROLS_FOCUSSED, "icon_controls", 0xFF20A040, 0xFF105020, "Controls"},
    {IMG_ICON_ADVANCED, IMG_ICON_ADVANCED_FOCUSSED, "icon_advanced", 0xFF2050D0, 0xFF102868, "Advanced"},
    {IMG_ICON_DATA, IMG_ICON_DATA_FOCUSSED, "icon_data", 0xFFD0A020, 0xFF685010, "Data"},
    {IMG_ICON_CONTAINER, IMG_ICON_CONTAINER_FOCUSSED, "icon_container", 0xFF9030C0, 0xFF481860, "Container"},
    {IMG_ICON_TEXT, IMG_ICON_TEXT_FOCUSSED, "icon_keyboard", 0xFF20B0B0, 0xFF105858, "Keyboard"},
    {IMG_ICON_SETTINGS, IMG_ICON_SETTINGS_FOCUSSED, "icon_settings", 0xFF707070, 0xFF383838, "Settings"},
    {IMG_ICON_PLAYGROUND, IMG_ICON_PLAYGROUND_FOCUSSED, "icon_playground", 0xFFE07090, 0xFF703848, "Play\nground"},
    {IMG_ICON_LAYER, IMG_ICON_LAYER_FOCUSSED, "icon_layer", 0xFF80C020, 0xFF406010, "Layer"},
    {IMG_ICON_EXTRAS, IMG_ICON_EXTRAS_FOCUSSED, "icon_extras", 0xFF6040A0, 0xFF302050, "Extras"},
};

// One image set: every ID from -77 to 96 gets a file, the IDs that nothing draws a neutral tile.
// The pictures of the light and the dark sets are written once, however many sets name them.
bool WriteImageSet(const std::string& kSet, bool bDark, bool bSimple)
{
    static std::set<std::string> s_kWritten;
    const std::string kDir = std::string("images/") + (bDark ? "dark" : "light");
    std::filesystem::create_directories(g_kOut + "/" + kDir);
    bool bOK = true;
    const int iFirst = IMG_START_TAG + 1;
    std::vector<std::string> kPaths(static_cast<size_t>(NOF_IMAGERESOURCES - iFirst));
    std::vector<std::string> kComments(kPaths.size());
    auto Slot = [iFirst](int iID) { return static_cast<size_t>(iID - iFirst); };
    const std::string kTile = kDir + "/tile.png";
    bOK &= WritePNG(g_kOut + "/" + kTile, 16, 16, [bDark](int, int) { return bDark ? 0xFF404040u : 0xFFE0E0E0u; });
    for (std::string& rkPath : kPaths)
        rkPath = kTile;
    kPaths[Slot(DUMMY_IMAGE)].clear();
    // Each of the menu's pictures also with the focus ring, which a user of the keys follows.
    const uint32_t uiRing = FocusRingColour(bDark);
    const auto Write = [&](const std::string& kName, ImageResource_t eID, ImageResource_t eFocussedID, int iW, int iH,
                           const Painter& kPicture) {
        const std::string kPath = kDir + "/" + kName + ".png", kFocussed = kDir + "/" + kName + "_focussed.png";
        bOK &= WritePNG(g_kOut + "/" + kPath, iW, iH, kPicture);
        bOK &= WritePNG(g_kOut + "/" + kFocussed, iW, iH, Ringed(kPicture, iW, iH, uiRing));
        kPaths[Slot(eID)] = kPath;
        kPaths[Slot(eFocussedID)] = kFocussed;
    };
    for (const IconEntry_t& rkIcon : s_akIcons)
        Write(rkIcon.m_pcName, rkIcon.m_eID, rkIcon.m_eFocussedID, 66, 66,
              Icon(bDark ? rkIcon.m_uiDark : rkIcon.m_uiLight, rkIcon.m_pcLabel));
    Write("menu_down", IMG_MENU_DOWN, IMG_MENU_DOWN_FOCUSSED, 66, 64, Arrow(false, 66, 64));
    Write("menu_up", IMG_MENU_UP, IMG_MENU_UP_FOCUSSED, 66, 64, Arrow(true, 66, 64));
    // The standard controls' pictures and the demo's own; the comment of each names the
    // nine-patch borders that a control stretching the picture should give it.
    for (const Picture_t& rkPicture : DataSetPictures(bDark, bSimple))
    {
        const std::string kPath = kDir + "/" + rkPicture.m_kFile;
        if (s_kWritten.insert(kPath).second)
        {
            const bool bRunLength = kPath.size() > 4 && kPath.compare(kPath.size() - 4, 4, ".rle") == 0;
            const bool bWritten = bRunLength ? WriteRunLengthPicture(g_kOut + "/" + kPath, rkPicture)
                                             : WritePicture(g_kOut + "/" + kPath, rkPicture);
            if (!bWritten)
                std::fprintf(stderr, "TarveloDataGen: could not write %s\n", kPath.c_str());
            bOK &= bWritten;
        }
        kPaths[Slot(rkPicture.m_iID)] = kPath;
        const NinePatch_t& rk = rkPicture.m_kNinePatch;
        if (!rk.Empty())
            kComments[Slot(rkPicture.m_iID)] = "nine-patch " + std::to_string(rk.m_iTop) + " " +
                                               std::to_string(rk.m_iBottom) + " " + std::to_string(rk.m_iLeft) +
                                               " " + std::to_string(rk.m_iRight);
    }
    WriteXML("images_" + kSet + ".xml", [&kPaths, &kComments, iFirst](CGUIStreamWriter& rkW) {
        rkW.WriteCommentTag("Images");
        rkW.WriteStreamingFileHeader(1);
        rkW.WriteInt(iFirst, "IDofFirstImage");
        rkW.WriteInt(static_cast<uB_Int>(kPaths.size()), "ImageCount");
        for (size_t i = 0; i < kPaths.size(); ++i)
        {
            rkW.WriteCommentTag("Image");
            rkW.WriteString(Str(kPaths[i]), "ImagePath");
            rkW.WriteBool(false, "Permanent");
            rkW.WriteString(Str(kComments[i]), "Comment");
            rkW.WriteCommentTag("/Image");
        }
        rkW.WriteCommentTag("/Images");
    });
    return bOK;
}

// The data set carries copies of the font files it names, by paths relative to the data folder,
// so that it does not depend on where the system keeps its fonts and a resource path prefix
// leads to them as to every other file.
bool WriteFonts()
{
    const struct
    {
        const char* m_pcSource;
        const char* m_pcName;
    } akFiles[] = {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts/DejaVuSans.ttf"},
                   {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts/DejaVuSans-Bold.ttf"},
                   {"/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf", "fonts/Amiri-Regular.ttf"}};
    bool bOK = true;
    std::filesystem::create_directories(g_kOut + "/fonts");
    for (const auto& rkFile : akFiles)
    {
        std::error_code kError;
        std::filesystem::copy_file(rkFile.m_pcSource, g_kOut + "/" + rkFile.m_pcName,
                                   std::filesystem::copy_options::overwrite_existing, kError);
        if (kError)
        {
            std::fprintf(stderr, "TarveloDataGen: could not copy %s: %s\n", rkFile.m_pcSource,
                         kError.message().c_str());
            bOK = false;
        }
    }
    const char* const pcSans = akFiles[0].m_pcName;
    const char* const pcBold = akFiles[1].m_pcName;
    const char* const pcArabic = akFiles[2].m_pcName;
    // From FNT_KEYBOARD (-2) to the last demo font (9); DUMMY_FONT has no file.
    const struct
    {
        const char* m_pcPath;
        int m_iSize;
    } akFonts[] = {{pcSans, 18}, {pcSans, 16}, {"", 0},      {pcBold, 28}, {pcSans, 20}, {pcSans, 14},
                   {pcBold, 18}, {pcArabic, 20}, {pcSans, 24}, {pcBold, 14}, {pcSans, 12}, {pcBold, 12}};
    WriteXML("fonts_Fonts.xml", [&akFonts](CGUIStreamWriter& rkW) {
        rkW.WriteCommentTag("Fonts");
        rkW.WriteStreamingFileHeader(1);
        rkW.WriteInt(FNT_KEYBOARD, "IDofFirstFont");
        rkW.WriteInt(static_cast<uB_Int>(sizeof(akFonts) / sizeof(akFonts[0])), "FontCount");
        for (const auto& rkFont : akFonts)
        {
            rkW.WriteCommentTag("Font");
            rkW.WriteString(Str(rkFont.m_pcPath), "FontPath");
            rkW.WriteInt(rkFont.m_iSize, "FontSize");
            rkW.WriteInt(CFntWrap::FNT_NORMAL, "FontStyle");
            rkW.WriteBool(false, "Permanent");
            rkW.WriteString(uB_String(), "Comment");
            rkW.WriteCommentTag("/Font");
        }
        rkW.WriteCommentTag("/Fonts");
    });
    return bOK;
}

// The text of a greyed-out control: the demo's property set names no such colour, and no screen
// uses the one for button texts otherwise.
const GlobalProperty_t cePropGrayedText = PROP_TEXT_COLOR_BUTTON;

// The colour properties of the two skins: the framework's and the demo's own.
const struct
{
    GlobalProperty_t m_eID;
    uB_UInt m_uiLight;
    uB_UInt m_uiDark;
} s_akSkinColours[] = {
    {GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF202020, 0xFFF0F0F0},
    {GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR, 0xFF202020, 0xFFF0F0F0},
    {GUI_PROP_DEFAULT_HIGHLIGHT_TEXT_COLOR, 0xFF202020, 0xFFF0F0F0},
    {GUI_PROP_DEFAULT_COLOR, 0xFFD8DCE0, 0xFF505860},
    {GUI_PROP_DEFAULT_PRESSED_COLOR, 0xFFB0B8C0, 0xFF303840},
    {GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, 0xFFE8ECF0, 0xFF606870},
    {GUI_PROP_DEFAULT_BACKGROUND_COLOR, 0xFFF5F5F4, 0xFF202428},
    {PROP_TEXT_COLOR_DEFAULT, 0xFF202020, 0xFFF0F0F0},
    {PROP_TEXT_COLOR_INPUT, 0xFF202020, 0xFFF0F0F0},
    {cePropGrayedText, 0xFF6A727C, 0xFF9AA2AC},
    {PROP_BACKGROUND_COLOR_INFO, 0xE8FFFFFF, 0xE8283038},
    {PROP_CHART_COLOR1, 0xFF2F6FD0, 0xFF5AA8FF},
    {PROP_CHART_COLOR2, 0xFFD8601C, 0xFFFF9848},
    {PROP_CHART_COLOR3, 0xFF2E9440, 0xFF68D878},
};

void WriteProperties(const std::string& kName, bool bDark)
{
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalProperty(GUI_PROP_DEFAULT_FONT, CGUIValue(static_cast<int>(FNT_DEFAULT)));
    for (const auto& rk : s_akSkinColours)
        rkProperties.SetGlobalColorProperty(rk.m_eID, bDark ? rk.m_uiDark : rk.m_uiLight);
    rkProperties.WriteGlobalPropertiesToFile(Str(g_kOut + "/properties_" + kName + ".xml"));
}

// ---- videos ----
void PutLE32(std::vector<uint8_t>& a, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        a.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& a, const char* pcTag) { a.insert(a.end(), pcTag, pcTag + 4); }
// A RIFF chunk: tag, size, data and a padding byte after odd data.
std::vector<uint8_t> Chunk(const char* pcTag, const std::vector<uint8_t>& aData)
{
    std::vector<uint8_t> a;
    PutTag(a, pcTag);
    PutLE32(a, static_cast<uint32_t>(aData.size()));
    a.insert(a.end(), aData.begin(), aData.end());
    if (aData.size() & 1)
        a.push_back(0);
    return a;
}
std::vector<uint8_t> List(const char* pcType, const std::vector<uint8_t>& aContent)
{
    std::vector<uint8_t> a;
    PutTag(a, "LIST");
    PutLE32(a, static_cast<uint32_t>(aContent.size() + 4));
    PutTag(a, pcType);
    a.insert(a.end(), aContent.begin(), aContent.end());
    return a;
}

// One frame as a JPEG picture (libjpeg, into memory).
std::vector<uint8_t> EncodeFrame(const Painter& kPaint, unsigned uiWidth, unsigned uiHeight)
{
    jpeg_compress_struct kJpeg;
    jpeg_error_mgr kError;
    kJpeg.err = jpeg_std_error(&kError);
    jpeg_create_compress(&kJpeg);
    unsigned char* pubOut = nullptr;
    unsigned long ulSize = 0;
    jpeg_mem_dest(&kJpeg, &pubOut, &ulSize);
    kJpeg.image_width = uiWidth;
    kJpeg.image_height = uiHeight;
    kJpeg.input_components = 3;
    kJpeg.in_color_space = JCS_RGB;
    jpeg_set_defaults(&kJpeg);
    jpeg_set_quality(&kJpeg, 85, TRUE);
    jpeg_start_compress(&kJpeg, TRUE);
    std::vector<uint8_t> aRow(static_cast<size_t>(uiWidth) * 3);
    while (kJpeg.next_scanline < uiHeight)
    {
        for (unsigned x = 0; x < uiWidth; ++x)
        {
            const uint32_t uiARGB = kPaint(static_cast<int>(x), static_cast<int>(kJpeg.next_scanline));
            aRow[x * 3] = static_cast<uint8_t>(uiARGB >> 16);
            aRow[x * 3 + 1] = static_cast<uint8_t>(uiARGB >> 8);
            aRow[x * 3 + 2] = static_cast<uint8_t>(uiARGB);
        }
        JSAMPROW pRow = aRow.data();
        jpeg_write_scanlines(&kJpeg, &pRow, 1);
    }
    jpeg_finish_compress(&kJpeg);
    std::vector<uint8_t> a(pubOut, pubOut + ulSize);
    jpeg_destroy_compress(&kJpeg);
    std::free(pubOut);
    return a;
}

// A Motion-JPEG AVI of 100 frames at 25 per second: a bar crosses the picture over a background
// in the video's colour, so that a frame shows where in the video it lies.
bool WriteVideo(const std::string& kPath, uint32_t uiColor)
{
    const unsigned cuiWidth = 160, cuiHeight = 96, cuiFrames = 100;
    std::vector<uint8_t> aMovie;
    for (unsigned uiFrame = 0; uiFrame < cuiFrames; ++uiFrame)
    {
        const int iBar = static_cast<int>(uiFrame * (cuiWidth - 8) / (cuiFrames - 1));
        const std::vector<uint8_t> aFrame = EncodeFrame(
            [uiColor, iBar](int x, int y) -> uint32_t {
                if (x >= iBar && x < iBar + 8)
                    return 0xFFFFFFFFu;
                return y < 8 ? 0xFF202020u : uiColor;
            },
            cuiWidth, cuiHeight);
        const std::vector<uint8_t> aChunk = Chunk("00dc", aFrame);
        aMovie.insert(aMovie.end(), aChunk.begin(), aChunk.end());
    }
    std::vector<uint8_t> aAvih;
    for (uint32_t v : {40000u, 0u, 0u, 0x10u, cuiFrames, 0u, 1u, 0u, cuiWidth, cuiHeight, 0u, 0u, 0u, 0u})
        PutLE32(aAvih, v);
    std::vector<uint8_t> aStrh;
    PutTag(aStrh, "vids");
    PutTag(aStrh, "MJPG");
    for (uint32_t v : {0u, 0u, 0u, 1u, 25u, 0u, cuiFrames, 0u, 0xFFFFFFFFu, 0u, 0u, (cuiHeight << 16) | cuiWidth})
        PutLE32(aStrh, v);
    std::vector<uint8_t> aStrf;
    for (uint32_t v : {40u, cuiWidth, cuiHeight})
        PutLE32(aStrf, v);
    aStrf.resize(40, 0);
    std::vector<uint8_t> aStrl = Chunk("strh", aStrh);
    const std::vector<uint8_t> aStrfChunk = Chunk("strf", aStrf);
    aStrl.insert(aStrl.end(), aStrfChunk.begin(), aStrfChunk.end());
    std::vector<uint8_t> aHdrl = Chunk("avih", aAvih);
    const std::vector<uint8_t> aStrlList = List("strl", aStrl);
    aHdrl.insert(aHdrl.end(), aStrlList.begin(), aStrlList.end());
    std::vector<uint8_t> aBody;
    PutTag(aBody, "AVI ");
    for (const std::vector<uint8_t>& a : {List("hdrl", aHdrl), List("movi", aMovie)})
        aBody.insert(aBody.end(), a.begin(), a.end());
    std::vector<uint8_t> aFile;
    PutTag(aFile, "RIFF");
    PutLE32(aFile, static_cast<uint32_t>(aBody.size()));
    aFile.insert(aFile.end(), aBody.begin(), aBody.end());
    std::ofstream kOut(kPath, std::ios::binary | std::ios::trunc);
    kOut.write(reinterpret_cast<const char*>(aFile.data()), static_cast<std::streamsize>(aFile.size()));
    return static_cast<bool>(kOut);
}

// The two videos of the Animation screen, by their general-resource IDs.
const struct
{
    GeneralResource_t m_eID;
    const char* m_pcName;
    uint32_t m_uiColor;
} s_akVideos[] = {{RES_VIDEO1, "other_resources/video1.avi", 0xFF3060C0u},
                  {RES_VIDEO2, "other_resources/video2.avi", 0xFFC06030u}};

bool WriteVideos(const std::string& kFolder)
{
    bool bOK = true;
    for (const auto& rkVideo : s_akVideos)
        bOK &= WriteVideo(kFolder + "/" + rkVideo.m_pcName, rkVideo.m_uiColor);
    return bOK;
}

// ---- keyboard layouts ----
// Each language's letters in three rows; a language without capitals has no upper-case page.
struct KeyboardEntry_t
{
    GeneralResource_t m_eID;
    const char* m_pcName;
    const wchar_t* m_apcLower[3];
    const wchar_t* m_apcUpper[3];
    const wchar_t* m_pcLettersKey;  // the label of the key that leaves the numbers page
};

const KeyboardEntry_t s_akKeyboards[] = {
    {KBD_LAYOUT_ENGLISH,
     "other_resources/keyboard_english.xml",
     {L"qwertyuiop", L"asdfghjkl", L"zxcvbnm"},
     {L"QWERTYUIOP", L"ASDFGHJKL", L"ZXCVBNM"},
     L"abc"},
    {KBD_LAYOUT_GERMAN,
     "other_resources/keyboard_german.xml",
     {L"qwertzuiop\u00FC", L"asdfghjkl\u00F6\u00E4", L"yxcvbnm\u00DF"},
     {L"QWERTZUIOP\u00DC", L"ASDFGHJKL\u00D6\u00C4", L"YXCVBNM\u1E9E"},
     L"abc"},
    {KBD_LAYOUT_RUSSIAN,
     "other_resources/keyboard_russian.xml",
     {L"\u0439\u0446\u0443\u043A\u0435\u043D\u0433\u0448\u0449\u0437\u0445",
      L"\u0444\u044B\u0432\u0430\u043F\u0440\u043E\u043B\u0434\u0436\u044D",
      L"\u044F\u0447\u0441\u043C\u0438\u0442\u044C\u0431\u044E"},
     {L"\u0419\u0426\u0423\u041A\u0415\u041D\u0413\u0428\u0429\u0417\u0425",
      L"\u0424\u042B\u0412\u0410\u041F\u0420\u041E\u041B\u0414\u0416\u042D",
      L"\u042F\u0427\u0421\u041C\u0418\u0422\u042C\u0411\u042E"},
     L"\u0430\u0431\u0432"},
    {KBD_LAYOUT_ARABIC,
     "other_resources/keyboard_arabic.xml",
     {L"\u0636\u0635\u062B\u0642\u0641\u063A\u0639\u0647\u062E\u062D\u062C",
      L"\u0634\u0633\u064A\u0628\u0644\u0627\u062A\u0646\u0645\u0643\u0637",
      L"\u0626\u0621\u0624\u0631\u0649\u0629\u0648\u0632\u0638\u062F"},
     {nullptr, nullptr, nullptr},
     L"\u0627\u0628\u062A"},
};

const uB_UInt cuiBackspace = 8;

void AddKey(CGUIOnscreenKeyboardLayout& rkLayout, CGUIOnscreenKeyboardLayout::KeyboardLine_t* pkLine,
            CGUIOnscreenKeyboardLayout::KeyboardKeyType_t eType, const wchar_t* pcLabel, uB_UInt uiCode,
            uB_UByte ubWeight)
{
    CGUIOnscreenKeyboardLayout::KeyboardKey_t* pkKey = rkLayout.AddKey(pkLine);
    pkKey->eType = eType;
    pkKey->kString = uB_String(pcLabel);
    pkKey->uiKeyCode = uiCode;
    pkKey->ubWidth = ubWeight;
}

// One printable key per character, typing that character.
void AddCharacters(CGUIOnscreenKeyboardLayout& rkLayout, CGUIOnscreenKeyboardLayout::KeyboardLine_t* pkLine,
                   const wchar_t* pcCharacters)
{
    for (const wchar_t* pc = pcCharacters; *pc != 0; ++pc)
    {
        const wchar_t acLabel[2] = {*pc, 0};
        AddKey(rkLayout, pkLine, CGUIOnscreenKeyboardLayout::KT_PRINTABLE_KEY, acLabel,
               static_cast<uB_UInt>(*pc), 1);
    }
}

// Three rows of characters, the third between the page key (when there is one) and backspace,
// and a bottom row with the page key, the space bar and a full stop.
void AddPage(CGUIOnscreenKeyboardLayout& rkLayout, CGUIOnscreenKeyboardLayout::KeyboardPageType_t ePage,
             const wchar_t* const* apcRows, CGUIOnscreenKeyboardLayout::KeyboardKeyType_t eShift,
             const wchar_t* pcShift, CGUIOnscreenKeyboardLayout::KeyboardKeyType_t eBottom, const wchar_t* pcBottom)
{
    using Layout_t = CGUIOnscreenKeyboardLayout;
    Layout_t::KeyboardPage_t* pkPage = rkLayout.AddPage();
    pkPage->eType = ePage;
    AddCharacters(rkLayout, rkLayout.AddLine(pkPage), apcRows[0]);
    AddCharacters(rkLayout, rkLayout.AddLine(pkPage), apcRows[1]);
    Layout_t::KeyboardLine_t* pkLine = rkLayout.AddLine(pkPage);
    if (pcShift != nullptr)
        AddKey(rkLayout, pkLine, eShift, pcShift, 0, 2);
    AddCharacters(rkLayout, pkLine, apcRows[2]);
    AddKey(rkLayout, pkLine, Layout_t::KT_SPECIAL_KEY, L"\u2190", cuiBackspace, 2);
    pkLine = rkLayout.AddLine(pkPage);
    AddKey(rkLayout, pkLine, eBottom, pcBottom, 0, 2);
    AddKey(rkLayout, pkLine, Layout_t::KT_PRINTABLE_KEY, L" ", ' ', 6);
    AddKey(rkLayout, pkLine, Layout_t::KT_PRINTABLE_KEY, L".", '.', 1);
}

// Each language's layout: lower case, upper case when the language has it, and numbers.
void WriteKeyboardLayouts()
{
    using Layout_t = CGUIOnscreenKeyboardLayout;
    const wchar_t* const apcNumbers[3] = {L"1234567890", L"-/:;()&@\"", L",?!'"};
    for (const KeyboardEntry_t& rkEntry : s_akKeyboards)
    {
        Layout_t kLayout;
        const bool bUpper = rkEntry.m_apcUpper[0] != nullptr;
        AddPage(kLayout, Layout_t::PT_LOWERCASE, rkEntry.m_apcLower, Layout_t::KT_PAGE_UPPERCASE,
                bUpper ? L"\u21E7" : nullptr, Layout_t::KT_PAGE_NUMBERS, L"123");
        if (bUpper)
            AddPage(kLayout, Layout_t::PT_UPPERCASE, rkEntry.m_apcUpper, Layout_t::KT_PAGE_LOWERCASE, L"\u21E7",
                    Layout_t::KT_PAGE_NUMBERS, L"123");
        AddPage(kLayout, Layout_t::PT_NUMBERS, apcNumbers, Layout_t::KT_UNKNOWN, nullptr, Layout_t::KT_PAGE_LOWERCASE,
                rkEntry.m_pcLettersKey);
        WriteXML(rkEntry.m_pcName, [&kLayout](CGUIStreamWriter&) { kLayout.WriteToStream(false); });
    }
}

// The videos and the keyboard layouts.
void WriteGeneralResources()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    for (const auto& rkVideo : s_akVideos)
        rkResources.RegisterGeneralResource(Str(rkVideo.m_pcName), rkVideo.m_eID, false);
    for (const KeyboardEntry_t& rkEntry : s_akKeyboards)
        rkResources.RegisterGeneralResource(Str(rkEntry.m_pcName), rkEntry.m_eID, false);
    rkResources.WriteGeneralResourcesToFile(Str(g_kOut + "/other_resources_Videos.xml"));
}

// The data-pool file's name in the configuration; the reader adds the suffix.
const char* const cpcDataPool = "datapool_Playground";

// ---- dialogs ----
struct DialogEntry_t
{
    ObjectHandle_t m_eID;
    const char* m_pcName;
    uint32_t m_uiHeader;  // colour of the header band: tells the screens apart on a read-back,
                          // dark enough for the white title
    const char* m_pcInfo;
};

const DialogEntry_t s_akDialogs[] = {
    {DLG_ANIMATION, "Animation", 0xFFC04030, "Animations move, fade and resize objects over time."},
    {DLG_CONTROLS, "Controls", 0xFF30A050, "Buttons, fields and bars, all streamed from one file."},
    {DLG_ADVANCED, "Advanced", 0xFF3060C0, "Clocks, wheels and knobs."},
    {DLG_DATA, "Data", 0xFFA07820, "Charts, graphs and plots share the data pool."},
    {DLG_CONTAINER, "Container", 0xFF8040B0, "Pages, carousels and wheels hold other objects."},
    {DLG_KEYBOARD, "Keyboard", 0xFF30A0A0, "An on-screen keyboard in four languages."},
    {DLG_SETTINGS, "Settings", 0xFF606870, "Skin, background, transition and profiling."},
    {DLG_PLAYGROUND, "Playground", 0xFFD06080, "Try everything at once."},
    {DLG_LAYER, "Layer", 0xFF5A9020, "Objects drawn into hardware layers."},
    {DLG_EXTRAS, "Extras", 0xFF5040A0, "Gestures with several fingers."},
};

// A control that a key press has nothing to do with and whose look shows no focus stays out of
// the arrow keys' way, so that the focus never rests where the user cannot see it.
template <class T>
T* NoFocus(T* pk)
{
    pk->SetFocussable(false);
    return pk;
}

// The nine-patch borders that the image lists name for the picture the control stretches.
void Borders(CGUINinePatch& rkNinePatch, int iImage)
{
    const NinePatch_t k = NinePatchOf(iImage);
    rkNinePatch.Assign(static_cast<uB_UInt>(k.m_iTop), static_cast<uB_UInt>(k.m_iBottom),
                       static_cast<uB_UInt>(k.m_iLeft), static_cast<uB_UInt>(k.m_iRight));
}

// A text in the property set's colours: standard, highlighted, greyed out and pressed.
void SkinColours(CGUIText* pkText)
{
    if (pkText != nullptr)
        pkText->SetTextColor(GUI_PROP_DEFAULT_TEXT_COLOR, GUI_PROP_DEFAULT_HIGHLIGHT_TEXT_COLOR, cePropGrayedText,
                             GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR);
}

// A text field whose text follows the property set, so that a skin switch recolours it.
CGUITextField* Text(CGUICompositeObject* pkParent, int iX, int iY, int iW, int iH, const std::string& kText,
                    bool bMultiLine, ObjectHandle_t eID, FontResource_t eFont)
{
    CGUITextField* pk = new CGUITextField(pkParent, iX, iY, iW, iH, Str(kText), bMultiLine, DUMMY_IMAGE, eID);
    pk->GetLabel()->SetFont(eFont);
    SkinColours(pk->GetLabel());
    return pk;
}

// The bold font nearest the default one's size.
const FontResource_t ceBoldFont = static_cast<FontResource_t>(4);
// The labels of the chart, the graph and the plot: the data set's small font.
const FontResource_t cePlotFont = static_cast<FontResource_t>(8);
// Series, functions and data sources in colours of their own, from the property set.
const GlobalProperty_t s_aeSeriesColours[] = {PROP_CHART_COLOR1, PROP_CHART_COLOR2, PROP_CHART_COLOR3};
// The chart's two series, from the data pool: values from index 0 on within the y range that the
// screen sets (50 to 90), longer than its x range (20 to 30).
const uB_UInt cuiChartSeries = 2, cuiChartValues = 40;

// The carousel: its tilt (degrees), radius (pixels) and number of pictures, where its sliders start.
const int ciCarouselTilt = 75, ciCarouselRadius = 120, ciCarouselItems = 5;

// A push button that queues a command.
CGUIButton* CommandButton(CGUICompositeObject* pkParent, int iX, int iY, int iW, int iH, const std::string& kLabel,
                          CGUICommand* pkCommand)
{
    CGUIButton* pkButton =
        new CGUIButton(pkParent, iX, iY, iW, iH, Str(kLabel), CGUICommandPtr(pkCommand), NO_HANDLE);
    // The standard button pictures in all five states, stretched with their corners kept.
    pkButton->SetStandardImages();
    Borders(pkButton->GetNinePatch(), IMG_STDCTRL_IMGBTN_STANDARD);
    // The label follows the property set, so that it stays readable on the dark skin's faces.
    SkinColours(pkButton->GetLabel());
    return pkButton;
}

// A push button that sends an API call.
CGUIButton* ApiButton(CGUICompositeObject* pkParent, int iX, int iY, int iW, int iH, const std::string& kLabel,
                      const std::string& kAPI, const std::string& kParam)
{
    return CommandButton(pkParent, iX, iY, iW, iH, kLabel, new CGUICallAPICmd(Str(kAPI), Str(kParam)));
}

CGUISlider* Slider(CGUICompositeObject* pkParent, int iX, int iY, int iW, int iH, int iValue, int iMax,
                   ObjectHandle_t eID, CGUICommonEnums::Orientation_t eOrientation = CGUICommonEnums::OR_HORIZONTAL)
{
    CGUISlider* pkSlider =
        new CGUISlider(pkParent, iX, iY, iW, iH, iValue, 0, iMax, 1, CGUIRange::BASE_AT_MINIMUM, eOrientation, eID);
    // The track is scaled along the slider, the knob drawn at its size.
    pkSlider->SetImages(IMG_STDCTRL_SLD_BG, IMG_STDCTRL_SLD_KNOB_NORMAL, IMG_STDCTRL_SLD_KNOB_HIGHLIGHTED,
                        IMG_STDCTRL_SLD_KNOB_PRESSED, IMG_STDCTRL_SLD_KNOB_NORMAL);
    return pkSlider;
}

// A check box with the standard pictures, their rounded corners kept at any size.
CGUICheckBox* CheckBox(CGUICompositeObject* pkParent, int iX, int iY, int iSize, ObjectHandle_t eID)
{
    CGUICheckBox* pkCheck = new CGUICheckBox(pkParent, iX, iY, iSize, iSize, false, eID);
    pkCheck->SetStandardImages();
    Borders(pkCheck->GetNinePatch(), IMG_STDCTRL_CHECKBOX_NOTSELECTED_NORMAL);
    return pkCheck;
}

// The wheel's drum picture: the wheel offers no setter for it, only its stream.
class CDrumWheel : public CGUIWheel
{
public:
    CDrumWheel(CGUICompositeObject* pkParent, int iX, int iY, int iW, int iH, ObjectHandle_t eID)
        : CGUIWheel(pkParent, iX, iY, iW, iH, eID)
    {
        m_eBGImage = static_cast<ImageResource_t>(ciImgWheelBackground);
        CGUIComponentManager::GetInstance().GetResourceManager().RequestImageResource(m_eBGImage);
        Borders(m_kNinePatch, ciImgWheelBackground);
    }
};

CGUIComboBox* Combo(CGUICompositeObject* pkParent, int iX, int iY, ObjectHandle_t eID,
                    const std::vector<const char*>& kEntries)
{
    CGUIComboBox* pkBox = new CGUIComboBox(pkParent, iX, iY, 220, 40, 40, eID);
    pkBox->SetHeaderButtonImages(IMG_STDCTRL_COMBOBOX_BTN, IMG_STDCTRL_COMBOBOX_BTN_P, IMG_STDCTRL_COMBOBOX_BTN_H,
                                 IMG_STDCTRL_COMBOBOX_BTN_G, IMG_STDCTRL_COMBOBOX_BTN_F);
    pkBox->GetHeader()->SetInputFieldImages(IMG_STDCTRL_INPUTFIELD_STANDARD, IMG_STDCTRL_INPUTFIELD_HIGHLIGHTED,
                                            IMG_STDCTRL_INPUTFIELD_FOCUSSED, IMG_STDCTRL_INPUTFIELD_GRAYEDOUT);
    // Header field and button stretch their pictures with the corners kept.
    if (pkBox->GetHeader()->GetInputField() != nullptr)
        Borders(pkBox->GetHeader()->GetInputField()->GetNinePatch(), IMG_STDCTRL_INPUTFIELD_STANDARD);
    if (pkBox->GetHeader()->GetButton() != nullptr)
        Borders(pkBox->GetHeader()->GetButton()->GetNinePatch(), IMG_STDCTRL_COMBOBOX_BTN);
    SkinColours(pkBox->GetHeaderLabel());
    for (const char* pc : kEntries)
        pkBox->AddItem(Str(pc), false);
    // The open list stands on the skin's background, its chosen entry on the face colour.
    if (CGUIListBox* pkList = pkBox->GetListBox())
    {
        pkList->SetBgColor(GUI_PROP_DEFAULT_BACKGROUND_COLOR);
        for (uB_UInt i = 0; i < pkList->GetItemCount(); ++i)
            pkList->GetItem(i)->SetSelectedColor(GUI_PROP_DEFAULT_COLOR);
    }
    return pkBox;
}

// The Layer screen's layers: IDs 1 to 4, each as large as the place it shows in on that screen.
const int ciLayerCount = 4;
const int ciLayerWidth = 180;
const int ciLayerHeight = 200;

// The controls of each screen, with the IDs its controller looks up.
void AddScreen(CGUICompositeObject& kDialog, const std::string& kName)
{
    CGUICompositeObject* pk = &kDialog;
    if (kName == "Animation")
    {
        // The bar the picture falls onto, behind the buttons along the bottom.
        new CGUIImage(pk, 0, 442, 800, 38, static_cast<ImageResource_t>(ciImgBottomBar), false, IMG_BOTTOMBAR);
        CGUICompositeObject* pkButtons = new CGUICompositeObject(pk, 10, 100, 170, 380, ANIMATION_CONTAINER);
        const char* apcEasings[] = {"linear", "quad", "cube", "quart", "expo", "sine", "circ", "back", "elastic", "bounce"};
        for (int i = 0; i < 10; ++i)
            ApiButton(pkButtons, 0, i * 36, 160, 32, apcEasings[i], "StartAnimation", apcEasings[i]);
        new CGUIImage(pk, 300, 0, 64, 64, IMG_CAROUSELIMG, false, ANIMATION_IMG);
        NoFocus(new CGUIVideo(pk, 480, 110, 300, 200, OBJ_VIDEO));
        const char* apcVideo[] = {"Start", "Play", "Pause", "Stop", "Rewind", "Forward"};
        for (int i = 0; i < 6; ++i)
            ApiButton(pk, 480 + (i % 3) * 100, 320 + (i / 3) * 44, 96, 40, apcVideo[i], "Video", apcVideo[i]);
    }
    else if (kName == "Controls")
    {
        Slider(pk, 100, 110, 300, 40, 0, 300, SLIDER_HORIZONTAL);
        CGUIRadialProgressBar* pkBar = new CGUIRadialProgressBar(pk, 420, 100, 100, 100, PROGRESS_HORIZONTAL);
        pkBar->SetRange(0, 300);
        new CGUIImage(pk, 540, 110, 80, 80, IMG_ROUND_BUTTON_STD_GRAY, false, IMG_CHANGE);
        new CGUIGeometryObject(pk, 640, 110, 140, 80, 0xFF808080, CGUIGeometryObject::PS_RECTANGLE, 0, true, GEO_COLOR);
        Slider(pk, 100, 210, 300, 30, 128, 255, SLIDER_R);
        Slider(pk, 100, 250, 300, 30, 128, 255, SLIDER_G);
        Slider(pk, 100, 290, 300, 30, 128, 255, SLIDER_B);
        CGUIRangeSlider* pkRange = NoFocus(new CGUIRangeSlider(pk, 420, 220, 320, 40, OBJ_RANGESLIDER));
        pkRange->SetRange(0, 100);
        pkRange->SetValue(CGUIValue(20));
        pkRange->SetValue2(CGUIValue(80));
        pkRange->SetImages(IMG_STDCTRL_SLD_BG, IMG_STDCTRL_SLD_KNOB_NORMAL,
                           static_cast<ImageResource_t>(ciImgRangeBand));
        Text(pk, 420, 270, 320, 30, "20 - 80", false, OBJ_RANGE_TEXT, FNT_DEFAULT);
        CGUISegmentBar* pkSegments = NoFocus(new CGUISegmentBar(pk, 100, 340, 300, 40, OBJ_SEGMENT_BAR));
        pkSegments->SetRange(0, 10);
        pkSegments->SetValue(CGUIValue(5));
        pkSegments->SetImages(IMG_STDCTRL_SEGMENT_UNFILLED, IMG_STDCTRL_SEGMENT_FILLED);
        ApiButton(pk, 420, 340, 90, 40, "-", "DecSegment", "");
        ApiButton(pk, 520, 340, 90, 40, "+", "IncSegment", "");
    }
    else if (kName == "Advanced")
    {
        // The calendar draws no text without fonts: headline and week days bold, the days plain,
        // the neighbouring months' days smaller and grey; the chosen day on the marker.
        CGUICalendar* pkCalendar = NoFocus(new CGUICalendar(pk, 20, 110, 260, 220, OBJ_CALENDAR));
        pkCalendar->SetImages(static_cast<ImageResource_t>(ciImgCalendar),
                              static_cast<ImageResource_t>(ciImgDayMarker));
        pkCalendar->SetHeadlineFont(static_cast<FontResource_t>(7));
        pkCalendar->SetFont(static_cast<FontResource_t>(3));
        pkCalendar->SetInactiveFont(static_cast<FontResource_t>(8));
        pkCalendar->SetHeadlineColor(GUI_PROP_DEFAULT_TEXT_COLOR);
        pkCalendar->SetFontColor(GUI_PROP_DEFAULT_TEXT_COLOR);
        pkCalendar->SetInactiveFontColor(0xFF8890A0u);
        Text(pk, 20, 340, 260, 30, "", false, OBJ_CALENDAR_TEXT, FNT_DEFAULT);
        // The clock runs: its text follows it every second, and it counts on between visits.
        CGUIClock* pkClock = NoFocus(new CGUIClock(pk, 300, 110, 140, 140, OBJ_CLOCK));
        pkClock->SetAutoStart(true);
        pkClock->SetImages(IMG_STDCTRL_CLOCK_BG, IMG_STDCTRL_CLOCK_HOUR, IMG_STDCTRL_CLOCK_MINUTE,
                           IMG_STDCTRL_CLOCK_SECOND);
        Text(pk, 300, 260, 140, 30, "", false, OBJ_CLOCK_TEXT, FNT_DEFAULT);
        // Knob and circular slider turn alike over three quarters of a turn around the top, with the
        // ends at lower left and lower right: within the pointer's angles, so that a press
        // reaches every value, and minimum and maximum apart.
        CGUIKnob* pkKnob = NoFocus(new CGUIKnob(pk, 460, 110, 100, 100, cvTurnStartAngle, cvTurnEndAngle, 0, -50,
                                                50, 1, CGUIRange::BASE_AT_MINIMUM, OBJ_KNOB));
        pkKnob->SetImages(IMG_STDCTRL_KNOB_BG, IMG_STDCTRL_KNOB_HANDLE);
        CGUICircularSlider* pkCircular =
            new CGUICircularSlider(pk, 460, 220, 100, 100, 40, cvTurnStartAngle, cvTurnEndAngle, 0, -50, 50, 1,
                                   CGUIRange::BASE_AT_MINIMUM, OBJ_CIRC_SLIDER);
        pkCircular->SetImages(IMG_STDCTRL_CIRCULAR_BG, IMG_STDCTRL_CIRCULAR_KNOB, IMG_STDCTRL_CIRCULAR_KNOB_H,
                              IMG_STDCTRL_CIRCULAR_KNOB_P, IMG_STDCTRL_CIRCULAR_KNOB_G);
        Text(pk, 460, 330, 100, 30, "", false, OBJ_CIRC_TEXT, FNT_DEFAULT);
        // The needle sweeps from lower left over the top to lower right, as the dial's scale runs.
        NoFocus(new CGUIGauge(pk, 580, 110, 140, 140, 0, 300, cvGaugeStartAngle, cvGaugeEndAngle, IMG_STDCTRL_GAUGE,
                              IMG_STDCTRL_GAUGE_NEEDLE, GAUGE_ANIMATED));
        // Upright, as its drum: the current number on the middle line and two neighbours above
        // and below, five whole entries as wide as the drum.
        CGUIWheel* pkWheel = NoFocus(new CDrumWheel(pk, 730, 110, 60, 200, VERTICAL_WHEEL));
        pkWheel->SetDefaultNodeSize(60, 40);
        pkWheel->SetDirection(CGUICommonEnums::OR_VERTICAL);
        pkWheel->SetEntriesFont(static_cast<FontResource_t>(3));
        pkWheel->SetFocussedEntryFont(static_cast<FontResource_t>(4));
        pkWheel->SetEntriesColor(GUI_PROP_DEFAULT_TEXT_COLOR);
        pkWheel->SetFocussedEntryColor(GUI_PROP_DEFAULT_TEXT_COLOR);
        pkWheel->SetUseRange(true);
        pkWheel->SetMinValue(0);
        pkWheel->SetMaxValue(300);
        pkWheel->SetStepSize(1);
        ApiButton(pk, 300, 380, 90, 40, "Knob", "ToggleKnob", "");
        ApiButton(pk, 400, 380, 90, 40, "High", "HighWheel", "");
        ApiButton(pk, 500, 380, 90, 40, "Middle", "MiddleWheel", "");
        ApiButton(pk, 600, 380, 90, 40, "Low", "LowWheel", "");
    }
    else if (kName == "Data")
    {
        // The chart's values come from the data pool (the chart streams none); its axes, labels
        // and grid follow the skin, each series in colours of its own.
        CGUIChart* pkChart = NoFocus(new CGUIChart(pk, 20, 110, 360, 200, OBJ_CHART));
        pkChart->SetFont(cePlotFont);
        pkChart->SetAxisColor(GUI_PROP_DEFAULT_TEXT_COLOR);
        pkChart->SetTextLabelColor(GUI_PROP_DEFAULT_TEXT_COLOR);
        pkChart->SetSelectionColor(GUI_PROP_DEFAULT_TEXT_COLOR);
        pkChart->SetHorizontalHelperLineColor(GUI_PROP_DEFAULT_COLOR);
        pkChart->SetVerticalHelperLineColor(GUI_PROP_DEFAULT_COLOR);
        pkChart->SetDrawLineWidth(2);
        for (uB_UInt i = 0; i < cuiChartSeries; ++i)
        {
            pkChart->SetPointColor(i, s_aeSeriesColours[i]);
            pkChart->SetLineColor(i, s_aeSeriesColours[i]);
            pkChart->SetBarColor(i, s_aeSeriesColours[i]);
        }
        // The graph's three functions fit its height over its width: x from -4.75 to 4.75 and
        // y from -37.5 to 37.5, with a label every unit of x and every 10 of y.
        CGUIGraph* pkGraph = NoFocus(new CGUIGraph(pk, 400, 110, 380, 150, OBJ_GRAPH));
        pkGraph->SetFontID(cePlotFont);
        pkGraph->SetScaling(0.025f, 0.5f);
        pkGraph->SetLabelSpacing(40, 20);
        pkGraph->SetAxisColor(GUI_PROP_DEFAULT_TEXT_COLOR);
        pkGraph->SetHelperLinesColor(GUI_PROP_DEFAULT_COLOR);
        pkGraph->SetLineWidth(2);
        for (uB_UInt i = 0; i < 3; ++i)
            pkGraph->SetLineColor(i, s_aeSeriesColours[i]);
        // The sine and the cosine rows (-10 to 10) within 50 pixels of the zero line.
        CGUIPlot* pkPlot = NoFocus(new CGUIPlot(pk, 400, 270, 380, 150, OBJ_PLOT));
        pkPlot->SetNumberOfDataSources(2);
        pkPlot->SetFontID(cePlotFont);
        pkPlot->SetScaling(10, 0.2f);
        pkPlot->SetAxisColor(GUI_PROP_DEFAULT_TEXT_COLOR);
        pkPlot->SetLineWidth(2);
        for (uB_UInt i = 0; i < 2; ++i)
            pkPlot->SetLineColor(i, s_aeSeriesColours[i]);
        Slider(pk, 20, 330, 360, 30, 250, 1000, SLIDER_HORIZONTAL);
        // Two rows, wide enough for the whole labels.
        const char* apcCalls[][3] = {{"Chart type", "ChartType", ""}, {"Select data", "SelectData", ""},
                                     {"Auto refresh", "AutoRefresh", ""}, {"Zoom in", "ZoomIn", "X"},
                                     {"Zoom out", "ZoomOut", "X"}};
        for (int i = 0; i < 5; ++i)
            ApiButton(pk, 20 + (i % 3) * 122, 372 + (i / 3) * 46, 116, 40, apcCalls[i][0], apcCalls[i][1],
                      apcCalls[i][2]);
    }
    else if (kName == "Container")
    {
        // Seen from above at a steep tilt, the ring shows its front picture whole in the middle
        // of the lower half and the others behind it; in flow mode (perspective 1.2) a window of
        // pictures around the chosen one stands on eight places of the ring, all of them inside.
        CGUICarousel* pkCarousel = new CGUICarousel(pk, 20, 100, 440, 240, CAROUSEL_TEST);
        pkCarousel->SetRadius(ciCarouselRadius);
        pkCarousel->SetTiltAngle(ciCarouselTilt);
        pkCarousel->SetNumberOfFlowModeEntries(8);
        for (int i = 0; i < ciCarouselItems; ++i)
        {
            const ImageResource_t eImage = i == 0 ? IMG_CAROUSELIMG : static_cast<ImageResource_t>(IMG_CAROUSELIMG2 + i - 1);
            const ImageResource_t eFocussed = static_cast<ImageResource_t>(IMG_CAROUSELIMG_FOCUSSED + i);
            CGUIButton* pkItem = new CGUIButton(nullptr, 0, 0, 80, 80, uB_String(), CGUICommandPtr(), NO_HANDLE);
            pkItem->SetImages(eImage, eImage, eImage, eImage, eFocussed);
            pkCarousel->AddObject(pkItem);
        }
        // The middle picture in front, so that its neighbours stand on both sides.
        pkCarousel->JumpToObject(pkCarousel->GetChild(ciCarouselItems / 2));
        // The sliders start where the carousel stands: they act only when moved.
        Slider(pk, 20, 350, 140, 30, ciCarouselTilt, 180, SLIDER_TILT);
        Slider(pk, 170, 350, 140, 30, ciCarouselRadius, 300, SLIDER_RADIUS);
        Slider(pk, 320, 350, 140, 30, ciCarouselItems, 10, NUMBER_OF_ELEMENTS);
        // Dots along the bottom edge show which page is shown.
        CGUIPageContainer* pkPages = new CGUIPageContainer(pk, 480, 100, 300, 140, OBJ_PAGECONTAINER);
        pkPages->SetIndicatorImages(static_cast<ImageResource_t>(ciImgPageDot),
                                    static_cast<ImageResource_t>(ciImgPageDotActive));
        pkPages->SetIndicatorSize(ciPageDotSize, ciPageDotSize);
        for (int i = 0; i < 3; ++i)
            new CGUIGeometryObject(pkPages, 0, 0, 300, 140, 0xFF4060A0u + static_cast<uint32_t>(i) * 0x203010u,
                                   CGUIGeometryObject::PS_RECTANGLE, 0, true, NO_HANDLE);
        CGUIWheelContainer* pkWheel = new CGUIWheelContainer(pk, 480, 250, 300, 120, OBJ_WHEELCONTAINER);
        for (int i = 0; i < 5; ++i)
            Text(pkWheel, 0, 0, 300, 30, "Entry " + std::to_string(i + 1), false, NO_HANDLE, FNT_DEFAULT);
        ApiButton(pk, 20, 390, 110, 36, "Flow", "ToggleFlow", "");
        ApiButton(pk, 140, 390, 110, 36, "Drag", "ToggleDrag", "");
        ApiButton(pk, 260, 390, 110, 36, "Cyclic", "ToggleCyclic", "");
    }
    else if (kName == "Keyboard")
    {
        // The password starts masked, as the clear check box says.
        // The edit control draws no frame: an input field's picture lies under it.
        CGUIImage* pkFrame =
            new CGUIImage(pk, 14, 110, 306, 40, IMG_STDCTRL_INPUTFIELD_STANDARD, false, NO_HANDLE);
        pkFrame->SetStretchBlit(true);
        Borders(pkFrame->GetNinePatch(), IMG_STDCTRL_INPUTFIELD_STANDARD);
        CGUIEdit* pkPassword = new CGUIEdit(pk, 20, 110, 300, 40, Str("secret"), CGUIEdit::AC_ALL, EDIT_PASSWORD);
        pkPassword->GetLabel()->SetPasswordMode(true);
        pkPassword->GetLabel()->SetTextColor(PROP_TEXT_COLOR_INPUT, PROP_TEXT_COLOR_INPUT, cePropGrayedText,
                                             PROP_TEXT_COLOR_INPUT);
        CheckBox(pk, 330, 110, 40, CHK_SHOWPASS);
        Text(pk, 20, 170, 360, 120, "A plain text that wraps when the field is narrow.", true, NORMAL_TEXT_FIELD,
             FNT_DEFAULT);
        // The rich text: markup in bold, underlined and both, and a forced line break.
        CGUITextField* pkRich = Text(pk, 20, 170, 360, 120, "", true, RICH_TEXT_FIELD, FNT_DEFAULT);
        CGUIRichText* pkMarkup = new CGUIRichText(
            pkRich, Str("A <b>rich</b> text in place of the plain one: <u>underlined</u>, <b>bold</b> and "
                        "<b><u>both</u></b>,<br>with a line break of its own."),
            0, 0, false);
        pkMarkup->SetTextWidth(360);
        pkMarkup->SetTextHeight(120);
        pkMarkup->SetRichFonts(FNT_DEFAULT, ceBoldFont, DUMMY_FONT, ceBoldFont);
        SkinColours(pkMarkup);
        pkRich->SetText(pkMarkup);
        pkRich->SetInvisible(true);
        Slider(pk, 20, 300, 360, 30, 360, 360, TEXT_WIDTH);
        ApiButton(pk, 20, 340, 170, 40, "Rich text", "EnableRichText", "");
        ApiButton(pk, 200, 340, 170, 40, "Rotate", "RotateText", "");
        // The controller loads the active language's layout; the keys type into the password.
        CGUIOnscreenKeyboard* pkKeyboard = new CGUIOnscreenKeyboard(pk, 400, 150, 390, 240, OBJ_KEYBOARD);
        pkKeyboard->SetFont(FNT_KEYBOARD);
        // Keys from the standard pictures: the pressed one and the preview above the finger in
        // the accent colour with white lettering.
        pkKeyboard->SetFontColor(GUI_PROP_DEFAULT_TEXT_COLOR);
        pkKeyboard->SetFontColorSelected(0xFFFFFFFFu);
        pkKeyboard->SetBackgroundImage(IMG_STDCTRL_KEYBOARDBTN_STANDARD);
        pkKeyboard->SetBackgroundImageSelected(IMG_STDCTRL_KEYBOARDBTN_PRESSED);
        pkKeyboard->SetOverlayImage(IMG_STDCTRL_KEYBOARDBTN_PRESSED);
        pkKeyboard->SetTargetObject(EDIT_PASSWORD);
    }
    else if (kName == "Settings")
    {
        Combo(pk, 20, 110, EASING_TYPES, {"Out expo", "In quad", "In-out sine", "Out circ"});
        Combo(pk, 260, 110, BG_TYPES, {"Colour", "Picture", "Run-length", "Raw"});
        Combo(pk, 500, 110, TRANSITION_TYPE, {"Push", "Blend", "Enter", "Leave", "Dissolve"});
        const struct
        {
            ObjectHandle_t m_eID;
            const char* m_pcLabel;
            const char* m_pcAPI;
        } akChecks[] = {{CHK_NEON, "Optimised blit", "ChangeNeon"},
                        {CHK_FPS, "Frames per second", "ChangeShowFPS"},
                        {CHK_INVALIDATION, "Invalidated areas", "ChangeShowInvalidation"}};
        for (int i = 0; i < 3; ++i)
        {
            CGUICheckBox* pkCheck = CheckBox(pk, 20, 180 + i * 44, 36, akChecks[i].m_eID);
            pkCheck->SetCommand(CGUICommandPtr(new CGUICallAPICmd(Str(akChecks[i].m_pcAPI), uB_String())));
            Text(pk, 64, 180 + i * 44, 300, 36, akChecks[i].m_pcLabel, false, NO_HANDLE, FNT_DEFAULT);
        }
        Text(pk, 20, 320, 560, 60, "", true, TXT_VERSION, FNT_DEFAULT);
        new CGUIImage(pk, 600, 320, 60, 60, static_cast<ImageResource_t>(ciImgPlatformLogo), false, IMG_PLATFORM);
        ApiButton(pk, 400, 190, 170, 40, "Skin", "ToggleSkin", "");
    }
    else if (kName == "Extras")
    {
        // Two fingers on a picture: a pinch zooms the left one about its centre, a two-finger
        // scroll moves the right one. The gesture detector makes these events from the touch
        // points; a mouse makes neither.
        Text(pk, 20, 110, 760, 30, "Pinching and two-finger scrolling need a touch screen.", false, NO_HANDLE,
             FNT_DEFAULT);
        CGUIImage* pkZoom = new CGUIImage(pk, 110, 170, 200, 200, IMG_CAROUSELIMG, true, OBJ_TOUCH_SCALE);
        pkZoom->SetBehaviour(new CGUIMultitouchBehaviour(CGUIMultitouchBehaviour::MT_SCALE, true, 1.0f));
        Text(pk, 110, 380, 200, 30, "Pinch to zoom", false, NO_HANDLE, FNT_DEFAULT);
        CGUIImage* pkMove = new CGUIImage(pk, 490, 170, 200, 200, IMG_CAROUSELIMG3, true, OBJ_TOUCH_SCROLL);
        pkMove->SetBehaviour(new CGUIMultitouchBehaviour(CGUIMultitouchBehaviour::MT_SCROLL, false, 0.0f));
        Text(pk, 490, 380, 200, 30, "Scroll with two fingers", false, NO_HANDLE, FNT_DEFAULT);
    }
    else if (kName == "Playground")
    {
        // No controller: the data-pool file ties the slider, the bar, the gauge and the value
        // text to one entry, and the knob, the radial bar and its text to another; the buttons
        // write the first entry by command, and each check box's command shows or hides one
        // control.
        Slider(pk, 20, 110, 360, 40, 40, 100, PG_SLIDER);
        // Texts centred on the height of the control beside them.
        const auto Label = [pk](int iX, int iY, int iW, int iH, const std::string& kText, ObjectHandle_t eID) {
            CGUITextField* pkText = Text(pk, iX, iY, iW, iH, kText, false, eID, FNT_DEFAULT);
            pkText->GetLabel()->SetAlignedVertical(CGUIText::V_CENTERED);
        };
        Label(390, 110, 80, 40, "40", PG_VALUE_TEXT);
        // The bar's pictures are as high as the bar; their rounded ends keep their shape.
        CGUIProgressBar* pkBar =
            new CGUIProgressBar(pk, 20, 165, 360, 20, IMG_STDCTRL_PROGRESS_BG, IMG_STDCTRL_PROGRESS_H, PG_PROGRESS);
        Borders(pkBar->GetNinePatch(), IMG_STDCTRL_PROGRESS_BG);
        pkBar->SetRange(0, 100);
        pkBar->SetValue(CGUIValue(40));
        const int aiLevels[] = {0, 50, 100};
        for (int i = 0; i < 3; ++i)
            CommandButton(pk, 20 + i * 124, 204, 112, 40, std::to_string(aiLevels[i]),
                          new CGUISetDataPoolCmd(DP_PLAYGROUND_LEVEL, CGUIValue(aiLevels[i]), 0, 0));
        CGUIGauge* pkGauge = NoFocus(new CGUIGauge(pk, 490, 104, 150, 150, 0, 100, cvGaugeStartAngle,
                                                   cvGaugeEndAngle, IMG_STDCTRL_GAUGE, IMG_STDCTRL_GAUGE_NEEDLE, PG_GAUGE));
        pkGauge->SetValue(CGUIValue(40));
        CGUIKnob* pkKnob = NoFocus(new CGUIKnob(pk, 660, 110, 120, 120, cvTurnStartAngle, cvTurnEndAngle, 25, 0, 100,
                                                1, CGUIRange::BASE_AT_MINIMUM, PG_KNOB));
        pkKnob->SetImages(IMG_STDCTRL_KNOB_BG, IMG_STDCTRL_KNOB_HANDLE);
        CGUIRadialProgressBar* pkRing = new CGUIRadialProgressBar(pk, 490, 270, 120, 120, PG_RADIAL);
        pkRing->SetRange(0, 100);
        pkRing->SetValue(CGUIValue(25));
        Label(620, 310, 80, 40, "25", PG_KNOB_TEXT);
        const struct
        {
            ObjectHandle_t m_eTarget;
            const char* m_pcLabel;
        } akChecks[] = {{PG_PROGRESS, "Show the bar"}, {PG_GAUGE, "Show the gauge"}, {PG_RADIAL, "Show the ring"}};
        for (int i = 0; i < 3; ++i)
        {
            // Selected while its control shows: each click inverts both.
            CGUICheckBox* pkCheck = CheckBox(pk, 20, 270 + i * 44, 36, NO_HANDLE);
            pkCheck->SetSelected(true);
            pkCheck->SetCommand(
                CGUICommandPtr(new CGUISetObjectStateCmd(akChecks[i].m_eTarget, true, false, true, false, false)));
            Label(64, 270 + i * 44, 300, 36, akChecks[i].m_pcLabel, NO_HANDLE);
        }
    }
    else if (kName == "Layer")
    {
        Slider(pk, 20, 110, 360, 30, 255, 255, SLIDER_HORIZONTAL);
        CGUICompositeObject* pkContent = new CGUICompositeObject(pk, 20, 150, 760, 270, OBJ_PAGECONTAINER);
        const ObjectHandle_t aeLayers[] = {OBJ_LAYER1, OBJ_LAYER2, OBJ_LAYER3, OBJ_LAYER4};
        for (int i = 0; i < 4; ++i)
        {
            new CGUIGeometryObject(pkContent, i * 190, 0, ciLayerWidth, ciLayerHeight, 0x40FFFFFF,
                                   CGUIGeometryObject::PS_RECTANGLE, 0, true, aeLayers[i]);
            ApiButton(pkContent, i * 190, 210, 180, 40, "Layer " + std::to_string(i + 1), "LayerContent",
                      std::to_string(i + 1));
        }
        Text(pk, 20, 150, 760, 60, "This configuration has no layer besides the main one.", true, RICH_TEXT_FIELD,
             FNT_DEFAULT);
    }
}

void WriteDialog(const DialogEntry_t& rkEntry)
{
    CGUICompositeObject kDialog(nullptr, 0, 0, 800, 480, rkEntry.m_eID);
    // The background: the demo picture, or a plain colour when the settings choose none; the
    // root object shows one of the two.
    new CGUIImage(&kDialog, 0, 0, 800, 480, IMG_TARVELO_DEMO_BACKGROUND_RAW, false, OBJ_BACKGROUND_IMAGE);
    CGUIGeometryObject* pkPlain = new CGUIGeometryObject(&kDialog, 0, 0, 800, 480, 0xFFF5F5F4,
                                                         CGUIGeometryObject::PS_RECTANGLE, 0, true, OBJ_BACKGROUND_GEO);
    pkPlain->SetColor(GUI_PROP_DEFAULT_BACKGROUND_COLOR);
    // The header band sits right of the menu button, the title inside it.
    new CGUIGeometryObject(&kDialog, 80, 8, 712, 56, rkEntry.m_uiHeader, CGUIGeometryObject::PS_RECTANGLE, 0, true,
                           NO_HANDLE);
    CGUITextField* pkTitle = Text(&kDialog, 96, 12, 400, 48, rkEntry.m_pcName, false, NO_HANDLE,
                                  static_cast<FontResource_t>(1));
    // White on the coloured band in both skins.
    pkTitle->GetLabel()->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    const std::string kName = rkEntry.m_pcName;
    Text(&kDialog, 100, 70, 600, 30, rkEntry.m_pcInfo, false, NO_HANDLE, FNT_DEFAULT);
    AddScreen(kDialog, kName);
    // Every screen opens the info box and a message box.
    ApiButton(&kDialog, 600, 430, 90, 40, "Info", "InfoText", "");
    ApiButton(&kDialog, 700, 430, 90, 40, "Message", "MessageBox", "Hello from the " + kName + " screen.");
    // The info box: hidden until the "InfoText" call shows it.
    CGUICompositeObject* pkInfo = new CGUICompositeObject(&kDialog, 100, 300, 600, 120, INFO_CONTAINER);
    CGUIGeometryObject* pkBackdrop = new CGUIGeometryObject(pkInfo, 0, 0, 600, 120, 0xE8FFFFFF,
                                                            CGUIGeometryObject::PS_RECTANGLE, 0, true, TEXT_BACKDROP);
    pkBackdrop->SetColor(PROP_BACKGROUND_COLOR_INFO);
    Text(pkInfo, 10, 10, 580, 100, rkEntry.m_pcInfo, true, INFO_TEXT, FNT_DEFAULT);
    pkInfo->SetInvisible(true, true);
    CGUIComponentManager::GetInstance().GetResourceManager().WriteDialogToFile(Str(g_kOut + "/" + kName + ".xml"),
                                                                              &kDialog);
}

// The data pool: the Playground's two shared values, each tied by handle to the controls that
// show it, with the value those controls start with.
void WriteDataPool()
{
    const struct
    {
        DataPoolResource_t m_eID;
        int m_iValue;
        std::vector<ObjectHandle_t> m_kObjects;
    } akEntries[] = {{DP_PLAYGROUND_LEVEL, 40, {PG_SLIDER, PG_PROGRESS, PG_GAUGE, PG_VALUE_TEXT}},
                     {DP_PLAYGROUND_ANGLE, 25, {PG_KNOB, PG_RADIAL, PG_KNOB_TEXT}}};
    CGUIDataPool::Init();
    for (const auto& rkEntry : akEntries)
    {
        CGUIDataPool::Set(rkEntry.m_eID, CGUIValue(rkEntry.m_iValue), 0, 0);
        for (ObjectHandle_t eObject : rkEntry.m_kObjects)
            CGUIDataPool::AutoRegister(rkEntry.m_eID, eObject);
    }
    // The chart's series, two waves apart in phase and height inside its y range, in an entry
    // after the application's own: reading the file adds it to the pool, and no code names it.
    const DataPoolResource_t eChart = CGUIDataPool::RegisterDynamicDataPoolResource();
    CGUIDataPool::SetQuantity(eChart, cuiChartValues, cuiChartSeries, false);
    for (uB_UInt uiSeries = 0; uiSeries < cuiChartSeries; ++uiSeries)
        for (uB_UInt i = 0; i < cuiChartValues; ++i)
        {
            const float fValue = uiSeries == 0 ? 60.0f + 6.0f * std::sin(static_cast<float>(i) * 0.6f)
                                               : 76.0f + 8.0f * std::cos(static_cast<float>(i) * 0.45f);
            const double dTenths = std::round(fValue * 10.0f) / 10.0f;
            CGUIDataPool::Set(eChart, CGUIValue(dTenths), i, uiSeries);
        }
    CGUIDataPool::AutoRegister(eChart, OBJ_CHART);
    CGUIDataPool::WriteDataPoolToFile(Str(g_kOut + "/" + cpcDataPool + ".xml"));
    CGUIDataPool::DeInit();
}

void WriteLanguage()
{
    // One line per text ID from 1; the demo's dialogs carry their texts themselves for now.
    std::ofstream kOut(g_kOut + "/Language.lng", std::ios::binary | std::ios::trunc);
    kOut << "\xEF\xBB\xBF";
    for (int i = 1; i < NOF_TEXTRESOURCES; ++i)
        kOut << "Text " << i << "\r\n";
}

// The configuration; with bExtraLayer the software layers beside the main one that the Layer
// screen shows.
void WriteConfiguration(const std::string& kName, bool bExtraLayer)
{
    CGUIStreamWriter::WriteStreamFile(
        Str(g_kOut + "/" + kName),
        [bExtraLayer] {
            CGUIStreamWriter& rkW = CGUIStreamWriter::GetInstance();
            rkW.WriteCommentTag("Configuration");
            rkW.WriteStreamingFileHeader(6);
            rkW.WriteCommentTag("Display");
            rkW.WriteInt(800, "ScreenWidth");
            rkW.WriteInt(480, "ScreenHeight");
            rkW.WriteBool(false, "Resizable");
            rkW.WriteCommentTag("/Display");
            rkW.WriteCommentTag("Layers");
            rkW.WriteUInt(bExtraLayer ? ciLayerCount : 0, "LayerCount");
            for (int i = 0; bExtraLayer && i < ciLayerCount; ++i)
            {
                // Rows padded beyond the layer's width, as hardware layers often have them.
                rkW.WriteCommentTag("Layer");
                rkW.WriteUInt(i + 1, "ID");
                rkW.WriteUInt(ciLayerWidth, "Width");
                rkW.WriteUInt(ciLayerWidth + 4, "PaddedWidth");
                rkW.WriteUInt(ciLayerHeight, "Height");
                rkW.WriteUInt(CGUICommonEnums::ARGB_8888, "ColorFormat");
                rkW.WriteUInt(1, "BufferCount");
                rkW.WriteCommentTag("/Layer");
            }
            rkW.WriteCommentTag("/Layers");
            rkW.WriteString(uB_String(), "ResourcePathPrefix");
            rkW.WriteCommentTag("Resources");
            rkW.WriteString(uB_String(), "Animations");
            rkW.WriteString(uB_String("Light"), "Images");
            rkW.WriteString(uB_String("Fonts"), "Fonts");
            rkW.WriteString(uB_String(), "Sounds");
            rkW.WriteString(uB_String("Videos"), "GeneralResources");
            rkW.WriteString(uB_String(cpcDataPool), "DataPool");
            rkW.WriteString(uB_String("Light"), "Properties");
            rkW.WriteString(uB_String("Language"), "Language");
            rkW.WriteCommentTag("/Resources");
            rkW.WriteBool(true, "BackgroundEnabled");
            rkW.WriteHex(0xFF000000u, "BackgroundColor");
            rkW.WriteString(uB_String("Animation"), "Dialog");
            rkW.WriteInt(0, "StreamingMode");
            rkW.WriteBool(false, "ProfilingActive");
            rkW.WriteUInt(1, "GfxWrap");
            rkW.WriteUInt(0, "FntWrap");
            rkW.WriteUInt(0x100000, "FTCacheSize");
            rkW.WriteUInt(10, "FTMaxFaces");
            rkW.WriteCommentTag("/Configuration");
        },
        Str("TarveloDataGen: could not open " + kName + "\n"), Str("TarveloDataGen: could not write " + kName + "\n"));
}
}  // namespace

int main(int argc, char** argv)
{
    // "--videos <folder>" writes only the videos, as the build does beside the committed files.
    if (argc == 3 && std::string(argv[1]) == "--videos")
    {
        std::filesystem::create_directories(std::string(argv[2]) + "/other_resources");
        return WriteVideos(argv[2]) ? 0 : 1;
    }
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: TarveloDataGen <output-folder> | --videos <output-folder>\n");
        return 2;
    }
    g_kOut = argv[1];
    std::filesystem::create_directories(g_kOut);
    std::filesystem::create_directories(g_kOut + "/other_resources");
    CGUIStreamWriterXML kWriter;
    CGUIStreamReaderXML kReader;
    std::vector<uint32_t> kFrame(66 * 66);
    void* apkBuffers[1] = {kFrame.data()};
    CGfxEnv kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, 66, 66, 1, apkBuffers, false);
    CMemoryWrap kGfx(&kEnv);
    kGfx.CreateScreen();
    g_kCanvas = IconCanvas_t{&kGfx, &kFrame, 66};
    bool bOK = WriteFonts();
    // Controls that measure their texts while they are built (the combo boxes' entries) and the
    // icons' lettering need the data set's fonts: the generator works in the data folder from
    // here on.
    g_kOut = std::filesystem::absolute(g_kOut).string();
    std::filesystem::current_path(g_kOut);
    if (!CFntWrapFreeType::CreateInstance(0x100000, 10, 10) ||
        !CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResourcesFromFile(
            uB_String("fonts_Fonts.xml")))
    {
        std::fprintf(stderr, "TarveloDataGen: could not load the data set's fonts\n");
        return 1;
    }
    bOK &= WriteImageSet("Light", false, false);
    bOK &= WriteImageSet("LightSimple", false, true);
    bOK &= WriteImageSet("Dark", true, false);
    bOK &= WriteImageSet("DarkSimple", true, true);
    WriteProperties("Dark", true);
    // The dialogs are built under the light set, the one the configuration starts with.
    WriteProperties("Light", false);
    for (const DialogEntry_t& rkEntry : s_akDialogs)
        WriteDialog(rkEntry);
    WriteDataPool();
    WriteLanguage();
    WriteConfiguration("FootlightConfig.xml", false);
    WriteConfiguration("FootlightConfigLayers.xml", true);
    bOK &= WriteVideos(g_kOut);
    WriteKeyboardLayouts();
    WriteGeneralResources();
    CFntWrap::DeleteInstance();
    return bOK ? 0 : 1;
}
