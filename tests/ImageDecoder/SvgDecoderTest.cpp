// The SVG decoder module: the vector data it hands over, its pixels in every format, Debian's
// librsvg test icons against their reference pictures, and librsvg's hostile files.
#include "DecoderTestSupport.h"
#include "FileTestSupport.h"
#include "GUIComponentManager.h"
#include "GUIImageLoader.h"
#include "GUIResourceFileHandler.h"
#include "Morvandel.h"
#include "PackedResourceSupport.h"
#include "SVGShape.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace
{
// Root of the installed librsvg test fixtures. The reference icons and the crash files are read
// from directories under it.
const char* const cpcFixtures = "/usr/libexec/installed-tests/RSVG/fixtures";

Bytes Text(const std::string& k) { return Bytes(k.begin(), k.end()); }

// Wraps the body in an svg root that declares the SVG and xlink namespaces, with the given size
// attributes. The default size is 40 × 20.
std::string Svg(const std::string& kBody, const std::string& kSize = "width='40' height='20'")
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' " + kSize + ">" +
           kBody + "</svg>";
}

// A fresh decoder for each call, reading from a copying memory file. With the default
// IMAGE_FORMAT, the decoder chooses RGBA_8888 (see the first test).
bool Load(const std::string& kSvg, CGUIImageData& rkData, E::ImageType_t eFormat = E::IMAGE_FORMAT)
{
    CMorvandel kDecoder;
    rkData.SetImageType(eFormat);
    return Decode(kDecoder, Text(kSvg), rkData);
}

// The i-th shape handed over with the image data. The index is checked against GetShapeCount
// first, so a result with too few shapes is reported.
const CSVGShape& Shape(const CGUIImageData& rk, uB_UInt i)
{
    EXPECT_LT(i, rk.GetShapeCount());
    return rk.GetDataSVG()[i];
}

// Reads the 4 bytes at (x, y) in a row-major buffer of GetWidth pixels as one big-endian word. For
// RGBA_8888 this gives 0xRRGGBBAA, so opaque red reads as 0xFF0000FF. It assumes 4 bytes per
// pixel.
uint32_t Pixel(const CGUIImageData& rk, uB_UInt x, uB_UInt y)
{
    const uB_UByte* pub = rk.GetData() + 4 * (static_cast<size_t>(y) * rk.GetWidth() + x);
    return (static_cast<uint32_t>(pub[0]) << 24) | (pub[1] << 16) | (pub[2] << 8) | pub[3];
}

TEST(Morvandel, SizesTypesAndFormatOfTheResult)
{
    CGUIImageData kData;
    ASSERT_TRUE(Load(Svg("<rect x='10' y='5' width='20' height='10' fill='red'/>", "width='99.9' height='20.7'"), kData));
    // The sides are truncated, not rounded: 99.9 gives 99 and 20.7 gives 20.
    EXPECT_EQ(kData.GetWidth(), 99u);
    EXPECT_EQ(kData.GetHeight(), 20u);
    EXPECT_EQ(kData.GetImageType(), E::RGBA_8888);
    EXPECT_EQ(kData.GetDataType(), CGUIImageData::DT_VECTOR);
    EXPECT_TRUE(kData.HasSourceAlpha());
    ASSERT_EQ(kData.GetShapeCount(), 1u);
    // Red inside, clear outside, straight (not premultiplied) RGBA.
    EXPECT_EQ(Pixel(kData, 20, 10), 0xFF0000FFu);
    EXPECT_EQ(Pixel(kData, 5, 2), 0u);
    EXPECT_EQ(Pixel(kData, 35, 10), 0u);
    const CSVGShape& rk = Shape(kData, 0);
    EXPECT_EQ(rk.m_eType, CSVGShape::JUST_FILL);
    // The shape keeps its fill as 0xAARRGGBB, while the pixels above read as RGBA.
    EXPECT_EQ(rk.m_uiFillColor, 0xFFFF0000u);
    // Bounds are min x, min y, max x, max y: the rect at (10, 5) of 20 × 10 gives 10, 5, 30, 15.
    EXPECT_EQ(std::vector<float>(rk.m_avBounds, rk.m_avBounds + 4), (std::vector<float>{10, 5, 30, 15}));

    // A viewBox scales into width and height.
    CGUIImageData kScaled;
    // A viewBox of 4 × 2 mapped to 40 × 20 scales by 10, so the 2 × 1 rect covers x 0 to 19 and y
    // 0 to 9. fill-opacity 0.5 gives alpha 0x80, and the green stays 0xFF because the pixels are
    // not premultiplied.
    ASSERT_TRUE(Load(Svg("<rect width='2' height='1' fill='#00ff00' fill-opacity='0.5'/>", "width='40' height='20' viewBox='0 0 4 2'"),
                     kScaled));
    EXPECT_EQ(Pixel(kScaled, 19, 9), 0x00FF0080u);
    EXPECT_EQ(Pixel(kScaled, 21, 9), 0u);
}

TEST(Morvandel, VectorDataFollowsTheParsedShapes)
{
    struct Case
    {
        const char* pcName;
        std::string kBody;
        std::function<void(const CSVGShape&)> fnCheck;
    };
    const std::string kStops = "<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff'/>";
    // Each body must parse to exactly one shape, which its lambda then checks.
    const std::vector<Case> akCases = {
        {"opacity 0.5 on red", "<rect width='10' height='10' fill='red' opacity='0.5'/>",
         [](const CSVGShape& rk) {
             // opacity 0.5 is stored as 127 and also folded into the fill colour's alpha byte.
             EXPECT_EQ(rk.m_ubOpacity, 127);
             EXPECT_EQ(rk.m_uiFillColor, 0x7FFF0000u);
         }},
        {"one stop at 0.5",
         "<linearGradient id='g'><stop offset='0.5' stop-color='#123456'/></linearGradient>"
         "<rect width='10' height='10' fill='url(#g)'/>",
         [](const CSVGShape& rk) {
             ASSERT_EQ(rk.m_akGradients.size(), 1u);
             const auto& rkStops = rk.m_akGradients[0].m_akGradientStops;
             // A single stop at 0.5 is stored as three stops of the same colour, at 0, 0.5 and 1.
             ASSERT_EQ(rkStops.size(), 3u);
             for (size_t i = 0; i < 3; ++i)
                 EXPECT_EQ(rkStops[i].m_uiColor, 0xFF123456u);
             EXPECT_EQ(rkStops[0].m_vOffset, 0.0f);
             EXPECT_EQ(rkStops[1].m_vOffset, 0.5f);
             EXPECT_EQ(rkStops[2].m_vOffset, 1.0f);
         }},
        {"one dash", "<path d='M0 0 L10 0' stroke='black' stroke-dasharray='3'/>",
         [](const CSVGShape& rk) {
             EXPECT_EQ(rk.m_eType, CSVGShape::STROKE_AND_FILL) << "fill black by default";
             // A dash list of one value is doubled: 3 becomes 3, 3.
             EXPECT_EQ(rk.m_avStrokeDashArray, (std::vector<float>{3, 3}));
         }},
        {"negative and all-zero dashes draw solid",
         "<path d='M0 0 L10 0' stroke='black' fill='none' stroke-dasharray='3 -1'/>",
         [](const CSVGShape& rk) {
             EXPECT_EQ(rk.m_eType, CSVGShape::JUST_STROKE);
             // The negative entry drops the whole dash list, so the stroke is drawn solid.
             EXPECT_TRUE(rk.m_avStrokeDashArray.empty());
         }},
        {"gradient fill and gradient stroke",
         "<linearGradient id='f'>" + kStops + "</linearGradient><radialGradient id='s'>" + kStops +
             "</radialGradient><rect width='10' height='10' fill='url(#f)' stroke='url(#s)' stroke-linecap='round' "
             "stroke-linejoin='bevel' stroke-width='2'/>",
         [](const CSVGShape& rk) {
             EXPECT_EQ(rk.m_eType, CSVGShape::STROKE_AND_FILL);
             ASSERT_EQ(rk.m_akGradients.size(), 2u);
             // The fill's gradient comes first and the stroke's second, told apart by m_bIsStroke.
             EXPECT_FALSE(rk.m_akGradients[0].m_bIsStroke);
             EXPECT_EQ(rk.m_akGradients[0].m_eGradientType, CSVGGradient::LINEAR);
             EXPECT_TRUE(rk.m_akGradients[1].m_bIsStroke);
             EXPECT_EQ(rk.m_akGradients[1].m_eGradientType, CSVGGradient::RADIAL);
             EXPECT_EQ(rk.m_eCapstyle, CSVGShape::ROUND_CAP);
             EXPECT_EQ(rk.m_eJoinstyle, CSVGShape::BEVEL_JOIN);
             EXPECT_EQ(rk.m_vStrokeWidth, 2.0f);
         }},
        {"focal point on the centre keeps 1.0",
         "<radialGradient id='r' cx='0.5' cy='0.5' fx='0.5' fy='0.5' spreadMethod='reflect'>" + kStops +
             "</radialGradient><rect width='10' height='10' fill='url(#r)'/>",
         [](const CSVGShape& rk) {
             ASSERT_EQ(rk.m_akGradients.size(), 1u);
             EXPECT_EQ(rk.m_akGradients[0].m_vFx, 1.0f);
             EXPECT_EQ(rk.m_akGradients[0].m_vFy, 1.0f);
             EXPECT_EQ(rk.m_akGradients[0].m_eSpread, CSVGGradient::REFLECT);
         }},
        {"gradient matrix maps the gradient's space into the image",
         "<linearGradient id='u' gradientUnits='userSpaceOnUse' x1='2' y1='3' x2='12' y2='3'>" + kStops +
             "</linearGradient><rect width='20' height='10' fill='url(#u)'/>",
         [](const CSVGShape& rk) {
             ASSERT_EQ(rk.m_akGradients.size(), 1u);
             // The six floats map (u, v) to (af0·u + af2·v + af4, af1·u + af3·v + af5). (0, 0)
             // lands on (af4, af5) = (2, 3), and (0, 1) on (af2 + af4, af3 + af5) = (12, 3), which
             // is the gradient's start and end.
             const float* af = rk.m_akGradients[0].m_afXform;
             // (0, 0) lands on the start, (0, 1) on the end.
             EXPECT_NEAR(af[4], 2.0f, 1e-4);
             EXPECT_NEAR(af[5], 3.0f, 1e-4);
             EXPECT_NEAR(af[2] + af[4], 12.0f, 1e-4);
             EXPECT_NEAR(af[3] + af[5], 3.0f, 1e-4);
         }},
        {"a matrix without inverse is stored as the identity",
         "<linearGradient id='z' gradientTransform='scale(0)'>" + kStops +
             "</linearGradient><rect width='10' height='10' fill='url(#z)'/>",
         [](const CSVGShape& rk) {
             ASSERT_EQ(rk.m_akGradients.size(), 1u);
             const float* af = rk.m_akGradients[0].m_afXform;
             // scale(0) has no inverse, so the stored matrix is 1, 0, 0, 1, 0, 0.
             EXPECT_EQ(std::vector<float>(af, af + 6), (std::vector<float>{1, 0, 0, 1, 0, 0}));
         }},
        {"n segments give 8 n coordinates", "<path d='M1 1 C2 2 3 3 4 4 L5 6 Q7 8 9 9 Z' fill='blue'/>",
         [](const CSVGShape& rk) {
             ASSERT_EQ(rk.m_akPaths.size(), 1u);
             // Cubic, line, quadratic and the closing line back to the start.
             ASSERT_EQ(rk.m_akPaths[0].m_avCoords.size(), 32u);
             EXPECT_TRUE(rk.m_akPaths[0].m_bClosed);
             const std::vector<float>& av = rk.m_akPaths[0].m_avCoords;
             EXPECT_EQ(std::vector<float>(av.begin(), av.begin() + 10), (std::vector<float>{1, 1, 2, 2, 3, 3, 4, 4, 4, 4}));
             EXPECT_EQ(av.back(), 1.0f);
         }},
        {"even-odd and a transformed group",
         "<g transform='translate(10 2) scale(2)'><rect width='3' height='4' fill='red' fill-rule='evenodd'/></g>",
         [](const CSVGShape& rk) {
             EXPECT_EQ(rk.m_eFillrule, CSVGShape::EVEN_ODD);
             // translate(10 2) scale(2) turns the 3 × 4 rect into x 10 to 16 and y 2 to 10.
             EXPECT_EQ(std::vector<float>(rk.m_avBounds, rk.m_avBounds + 4), (std::vector<float>{10, 2, 16, 10}));
         }},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        CGUIImageData kData;
        ASSERT_TRUE(Load(Svg(rk.kBody), kData));
        ASSERT_EQ(kData.GetShapeCount(), 1u);
        rk.fnCheck(Shape(kData, 0));
    }
}

TEST(Morvandel, RefusalsAndWhatIsNotDrawn)
{
    struct Case
    {
        const char* pcName;
        std::string kText;
        size_t tLines;  // "Could not interpret svg.\n" or none
    };
    // The first four are refused with one "Could not interpret svg." line. A document with no
    // shapes, or only skipped ones, is refused without any line.
    const Case akCases[] = {
        {"empty", "", 1},
        {"a zero byte first", std::string("\0<svg/>", 7), 1},
        {"not XML", "this is no drawing", 1},
        {"another root", "<html/>", 1},
        {"no shapes", Svg(""), 0},
        {"only skipped elements",
         Svg("<text x='1' y='9'>A</text><image width='5' height='5' href='x.png'/><use href='#a'/>"
             "<defs><rect id='a' width='5' height='5'/></defs><clipPath><rect width='4' height='4'/></clipPath>"
             "<rect width='5' height='5' display='none'/>"),
         0},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        CTraceCapture kTrace;
        CGUIImageData kData;
        EXPECT_FALSE(Load(rk.kText, kData));
        // Even when refused, the data type stays DT_VECTOR and neither buffer is set.
        EXPECT_EQ(kData.GetDataType(), CGUIImageData::DT_VECTOR);
        EXPECT_EQ(kData.GetData(), nullptr);
        EXPECT_EQ(kData.GetDataSVG(), nullptr);
        EXPECT_EQ(kTrace.Count("ERROR: Could not interpret svg.\n"), rk.tLines);
        EXPECT_EQ(kTrace.Lines().size(), rk.tLines);
    }

    // Entities are not substituted and the document type is not loaded: the width that an
    // entity would give is not taken, nor a file's content.
    CGUIImageData kData;
    // The DOCTYPE defines an internal entity for the width and an external one for a file. Neither
    // is expanded, so the width falls back to the default.
    ASSERT_TRUE(Load("<!DOCTYPE svg [<!ENTITY w '60'><!ENTITY f SYSTEM '/etc/hostname'>]>" +
                         Svg("<rect width='5' height='5' fill='red'/><desc>&f;</desc>", "width='&w;' height='10'"),
                     kData));
    EXPECT_EQ(kData.GetWidth(), 100u) << "the default width, not the entity's";
}

TEST(Morvandel, PixelsInEveryWritableFormat)
{
    const std::string kSvg =
        Svg("<linearGradient id='g' x2='1'><stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff' "
            "stop-opacity='0.5'/></linearGradient><rect width='40' height='20' fill='url(#g)'/>"
            "<circle cx='20' cy='10' r='6' fill='none' stroke='#00ff00' stroke-width='2' stroke-dasharray='4 2'/>");
    CGUIImageData kRgba;
    ASSERT_TRUE(Load(kSvg, kRgba, E::RGBA_8888));
    Pixels kPixels;
    // Reads the RGBA_8888 result and rotates each word into 0xAARRGGBB for Expected; for example,
    // 0xFF0000FF becomes 0xFFFF0000.
    for (uB_UInt y = 0; y < kRgba.GetHeight(); ++y)
        for (uB_UInt x = 0; x < kRgba.GetWidth(); ++x)
        {
            const uint32_t p = Pixel(kRgba, x, y);
            kPixels.push_back((p << 24) | (p >> 8));
        }
    // The gradient runs from opaque red at the left to half-transparent blue at the right.
    EXPECT_GT(kPixels[20 * 10] >> 16 & 0xFF, 0xF0u);
    EXPECT_GT(kPixels[20 * 10 + 39] & 0xFF, 0xF0u);
    EXPECT_NEAR(static_cast<int>(kPixels[20 * 10 + 39] >> 24), 0x83, 3);
    for (E::ImageType_t eFormat : caeWritable)
    {
        SCOPED_TRACE(FormatName(eFormat));
        CGUIImageData kData;
        ASSERT_TRUE(Load(kSvg, kData, eFormat));
        // Every writable format must equal the converter applied to the RGBA render.
        EXPECT_EQ(Buffer(kData), Expected(kPixels, eFormat));
    }
    // Unwritable formats are refused with one format line, and no vector data is kept either.
    for (E::ImageType_t eFormat : caeUnwritable)
    {
        CTraceCapture kTrace;
        CGUIImageData kData;
        EXPECT_FALSE(Load(kSvg, kData, eFormat));
        EXPECT_EQ(kData.GetDataSVG(), nullptr);
        EXPECT_EQ(kTrace.Count("CMorvandel::LoadImg: unsupported destination-format.\n"), 1u);
    }
}

Bytes ReadAll(const std::filesystem::path& k)
{
    std::ifstream kIn(k, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
}

TEST(Morvandel, IconsMatchTheirReferencePictures)
{
    // Icons that use nothing the module skips, against the references within a tolerance per
    // premultiplied channel; pixels next to an edge of the reference's coverage may differ more,
    // as antialiasing differs between rasterisers.
    const std::filesystem::path kDir = std::filesystem::path(cpcFixtures) / "reftests" / "adwaita";
    // Each icon that contains none of the listed markers is compared with "<stem>-ref.png" in the
    // same directory. More than 100 icons must be compared.
    ASSERT_TRUE(std::filesystem::is_directory(kDir)) << "librsvg2-tests is installed";
    std::vector<std::filesystem::path> akFiles;
    for (const auto& rkEntry : std::filesystem::directory_iterator(kDir))
        if (rkEntry.path().extension() == ".svg")
            akFiles.push_back(rkEntry.path());
    std::sort(akFiles.begin(), akFiles.end());
    size_t tCompared = 0;
    for (const std::filesystem::path& kSvg : akFiles)
    {
        const Bytes kText = ReadAll(kSvg);
        const std::string k(kText.begin(), kText.end());
        bool bSkipped = false;
        // Plain substring search, so markers inside attributes or style text (such as "filter:")
        // also skip the icon.
        for (const char* pc : {"<filter", "<mask", "<clipPath", "<use", "<image", "<text", "<style", "clip-path", "mask=",
                               "filter=", "filter:", "<pattern", "<marker", "<symbol"})
            bSkipped = bSkipped || k.find(pc) != std::string::npos;
        if (bSkipped)
            continue;
        std::filesystem::path kRef = kSvg;
        kRef.replace_filename(kSvg.stem().string() + "-ref.png");
        int iW = 0, iH = 0;
        Pixels kRefPixels;
        ASSERT_TRUE(DecodePngPlain(ReadAll(kRef), iW, iH, kRefPixels)) << kRef;
        SCOPED_TRACE(kSvg.filename().string());
        CMorvandel kDecoder;
        CGUIImageData kData;
        kData.SetImageType(E::ARGB_8888);
        if (!Decode(kDecoder, kText, kData))
        {
            ADD_FAILURE() << "not decoded";
            continue;
        }
        // Sides are truncated (15.999999 gives 15) where the reference rounds: the common area counts.
        const int iOurW = static_cast<int>(kData.GetWidth()), iOurH = static_cast<int>(kData.GetHeight());
        // Both sides may differ from the reference by at most 1 pixel.
        ASSERT_LE(std::abs(iOurW - iW), 1);
        ASSERT_LE(std::abs(iOurH - iH), 1);
        const uint32_t* puiOurs = reinterpret_cast<const uint32_t*>(kData.GetData());
        // One channel scaled by alpha: a channel of 0x80 at alpha 0x80 gives 128 × 128 / 255 = 64.
        auto Premultiplied = [](uint32_t p, int iShift) {
            return static_cast<int>(((p >> iShift) & 0xFF) * (p >> 24) / 255);
        };
        size_t tBad = 0;
        for (int y = 0; y < std::min(iH, iOurH); ++y)
            for (int x = 0; x < std::min(iW, iOurW); ++x)
            {
                const uint32_t uiRef = kRefPixels[static_cast<size_t>(y * iW + x)];
                const uint32_t uiOurs = puiOurs[y * iOurW + x];
                int iWorst = std::abs(static_cast<int>(uiRef >> 24) - static_cast<int>(uiOurs >> 24));
                for (int iShift : {0, 8, 16})
                    iWorst = std::max(iWorst, std::abs(Premultiplied(uiRef, iShift) - Premultiplied(uiOurs, iShift)));
                // A pixel passes if its alpha difference and every premultiplied channel
                // difference are at most 24.
                if (iWorst <= 24)
                    continue;
                // The edge band: a reference neighbour whose coverage differs.
                bool bEdge = false;
                // A pixel is on an edge if any in-bounds 3 × 3 neighbour in the reference differs
                // from it in alpha by more than 16.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < iW && ny < iH &&
                            std::abs(static_cast<int>(kRefPixels[static_cast<size_t>(ny * iW + nx)] >> 24) -
                                     static_cast<int>(uiRef >> 24)) > 16)
                            bEdge = true;
                    }
                // A pixel counts as bad if it is not on an edge, or if it is worse than 160 even
                // on an edge.
                if (!bEdge || iWorst > 160)
                    ++tBad;
            }
        // At most 1% of the reference area may be bad; a 48 × 48 icon allows 2304 / 100 = 23
        // pixels.
        EXPECT_LE(tBad, static_cast<size_t>(iW * iH / 100)) << "pixels beyond the tolerance";
        ++tCompared;
    }
    EXPECT_GT(tCompared, 100u);
}

TEST(Morvandel, HostileFilesAreRefusedOrBounded)
{
    // librsvg's files that crashed a renderer or its loader: each is decoded or refused, and
    // never brings the decoder down (the sanitizer build checks their memory).
    size_t tFiles = 0;
    // Every file in the three directories must either load, with a side no wider than 32767 and a
    // buffer, or be refused. More than 40 files must be seen.
    for (const char* pcDir : {"crash", "render-crash", "errors"})
    {
        const std::filesystem::path kDir = std::filesystem::path(cpcFixtures) / pcDir;
        ASSERT_TRUE(std::filesystem::is_directory(kDir)) << kDir;
        for (const auto& rkEntry : std::filesystem::directory_iterator(kDir))
        {
            SCOPED_TRACE(rkEntry.path().string());
            CMorvandel kDecoder;
            CGUIImageData kData;
            kData.SetImageType(E::BGRA_8888);
            if (Decode(kDecoder, ReadAll(rkEntry.path()), kData))
            {
                EXPECT_LE(kData.GetWidth(), 32767u);
                EXPECT_NE(kData.GetData(), nullptr);
            }
            ++tFiles;
        }
    }
    EXPECT_GT(tFiles, 40u);

    // Sides past the limit, and a path far too long, are bounded.
    for (const char* pcSize : {"width='40000' height='10'", "width='20000' height='20000'", "width='0' height='5'"})
    {
        SCOPED_TRACE(pcSize);
        CTraceCapture kTrace;
        CGUIImageData kHuge;
        EXPECT_FALSE(Load(Svg("<rect width='5' height='5'/>", pcSize), kHuge));
        EXPECT_EQ(kHuge.GetData(), nullptr);
        EXPECT_EQ(kTrace.Lines().size(), 1u);
    }
    std::string kLong = "M0 0";
    // A path of 50001 commands must still load.
    for (int i = 0; i < 50000; ++i)
        kLong += " L1 1";
    CGUIImageData kMany;
    EXPECT_TRUE(Load(Svg("<path d='" + kLong + "' stroke='red'/>"), kMany));
}

TEST(Morvandel, ThroughTheLoaderFromDiskAndFromAPackedFile)
{
    // Only the SVG decoder is added. The instance is deleted before and after, so this test's
    // loader does not carry over to other tests.
    CGUIImageLoader::DeleteInstance();
    CGUIImageLoader& rkLoader = CGUIComponentManager::GetInstance().GetImageLoader();
    rkLoader.AddDecoder(new CMorvandel);
    const std::string kSvg = Svg("<rect x='2' y='2' width='6' height='6' fill='#336699'/>");
    CTempDir kDir;
    WriteFile(kDir.Path() + "/i.svg", kSvg);
    const Pack kPack = BuildPack(2, 4, {{"img/i.svg", kSvg}});
    std::unique_ptr<uint8_t[]> pubPack = HeapCopy(kPack.aubData);
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    ASSERT_TRUE(rkFiles.SetResourceData(pubPack.get(), static_cast<uB_UInt>(kPack.aubData.size())));
    for (const std::string& kPath : {kDir.Path() + "/i.svg", std::string("img/i.svg")})
    {
        SCOPED_TRACE(kPath);
        CGUIImageData kData;
        kData.SetImageType(E::RGBA_8888);
        ASSERT_TRUE(rkLoader.LoadImg(kData, Str(kPath)));
        // (4, 4) lies inside the rect from 2 to 8 and reads opaque 0x336699; (1, 1) lies outside
        // it and stays clear.
        EXPECT_EQ(Pixel(kData, 4, 4), 0x336699FFu);
        EXPECT_EQ(Pixel(kData, 1, 1), 0u);
        EXPECT_EQ(kData.GetShapeCount(), 1u);
    }
    EXPECT_TRUE(rkFiles.RemoveResourceData(pubPack.get()));
    CGUIImageLoader::DeleteInstance();
}
}  // namespace
