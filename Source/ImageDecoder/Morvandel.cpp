// CMorvandel: SVG files into vector shapes and pixels, through the SVG layer.
#include "Morvandel.h"

#include "DecoderSupport.h"
#include "GUIComponentManager.h"
#include "GUISaturate.h"
#include "GUITrace.h"
#include "SvgLayer.h"
#include "uB_File.h"

#include <vector>

using namespace NDecoderSupport;

namespace
{
// Past this the text is no icon or drawing a GUI ships: it is not parsed.
const uB_UInt cuiMaxFileBytes = 64u << 20;
// The size is not bound to the file's: a few bytes can ask for any drawing up to 32767 pixels a
// side. Rasterising takes three buffers of the drawing's size, so it stops at 8192 x 8192.
const uint64_t cullMaxPixels = 1ull << 26;

// The defaults are pad spread and focal factors of 1.0. ParseGradients overwrites them where the
// source gives values.
CSVGGradient NewGradient(char cType, bool bStroke)
{
    CSVGGradient k;
    k.m_eGradientType = cType == NSVG_PAINT_RADIAL_GRADIENT ? CSVGGradient::RADIAL : CSVGGradient::LINEAR;
    k.m_eSpread = CSVGGradient::PAD;
    k.m_bIsStroke = bStroke;
    k.m_vFx = 1.0f;
    k.m_vFy = 1.0f;
    return k;
}

bool IsGradient(char cType) { return cType == NSVG_PAINT_LINEAR_GRADIENT || cType == NSVG_PAINT_RADIAL_GRADIENT; }
}  // namespace

CMorvandel::CMorvandel() : m_pkRasterizer(nullptr)
{
    SupportEveryFormat(m_kSupportedImageTypes);
    m_kSupportedFileExtensions.Add(uB_String("*.svg"));
}

CMorvandel::~CMorvandel() { nsvgDeleteRasterizer(m_pkRasterizer); }

// The lowest and third bytes swap places and ubAlpha goes on top. For example, 0x00332211 with
// alpha 0x80 gives 0x80112233.
uB_UInt CMorvandel::TranslateColor(uB_UInt uiColor, uB_UByte ubAlpha)
{
    return (static_cast<uB_UInt>(ubAlpha) << 24) | ((uiColor & 0xFFu) << 16) | (uiColor & 0xFF00u) |
           ((uiColor >> 16) & 0xFFu);
}

NSVGimage* CMorvandel::Parse(uB_File* pkFile, const uB_Char* pcUnits, float fDpi)
{
    // An empty file, or one over 64 MiB, is refused before any buffer is allocated.
    const uB_UInt uiSize = pkFile->GetFilesize();
    if (uiSize == 0 || uiSize > cuiMaxFileBytes)
        return nullptr;
    pkFile->Reset();
    // The extra zero byte terminates the text for the parser. A text whose first byte is zero is
    // treated as empty.
    std::vector<char> acText(static_cast<size_t>(uiSize) + 1, 0);
    pkFile->Read8(reinterpret_cast<uB_UByte*>(acText.data()), uiSize);
    if (acText[0] == 0)
        return nullptr;
    return nsvgParse(acText.data(), reinterpret_cast<const char*>(pcUnits), fDpi);
}

void CMorvandel::ParsePaths(const NSVGshape* pkShape, CSVGShape& rkShape)
{
    // The paths are counted first so the vector is reserved once.
    size_t tPaths = 0;
    for (const NSVGpath* pk = pkShape->paths; pk != nullptr; pk = pk->next)
        ++tPaths;
    rkShape.m_akPaths.reserve(tPaths);
    for (const NSVGpath* pk = pkShape->paths; pk != nullptr; pk = pk->next)
    {
        CSVGShape::Path_t kPath{pk->closed != 0, {}};
        // Each cubic segment with its start point: the end of the one before.
        for (int i = 0; i + 3 < pk->npts; i += 3)
            kPath.m_avCoords.insert(kPath.m_avCoords.end(), pk->pts.begin() + 2 * i, pk->pts.begin() + 2 * i + 8);
        rkShape.m_akPaths.push_back(std::move(kPath));
    }
}

void CMorvandel::ParseGradients(const NSVGgradient& rkIn, CSVGGradient& rkGradient)
{
    // Two extra slots are reserved for the stops that may be added at offsets 0 and 1.
    rkGradient.m_akGradientStops.reserve(static_cast<size_t>(rkIn.nstops) + 2);
    for (int i = 0; i < rkIn.nstops; ++i)
    {
        const NSVGgradientStop& rkStop = rkIn.stops[static_cast<size_t>(i)];
        const CSVGGradient::GradientStop_t kStop = {
            TranslateColor(rkStop.color, static_cast<uB_UByte>(rkStop.color >> 24)), rkStop.offset};
        // A first stop past 0 gets a copy at 0, and a last stop short of 1 gets a copy at 1. Stops
        // at 0.2 and 0.7 therefore become 0, 0.2, 0.7 and 1.
        if (i == 0 && rkStop.offset != 0)
            rkGradient.m_akGradientStops.push_back({kStop.m_uiColor, 0.0f});
        rkGradient.m_akGradientStops.push_back(kStop);
    }
    if (!rkGradient.m_akGradientStops.empty() && rkGradient.m_akGradientStops.back().m_vOffset != 1.0f)
        rkGradient.m_akGradientStops.push_back({rkGradient.m_akGradientStops.back().m_uiColor, 1.0f});
    switch (rkIn.spread)
    {
    case NSVG_SPREAD_PAD: rkGradient.m_eSpread = CSVGGradient::PAD; break;
    case NSVG_SPREAD_REFLECT: rkGradient.m_eSpread = CSVGGradient::REFLECT; break;
    case NSVG_SPREAD_REPEAT: rkGradient.m_eSpread = CSVGGradient::REPEAT; break;
    default: break;
    }
    // A zero focal value keeps the 1.0 default set by NewGradient.
    if (rkIn.fx != 0)
        rkGradient.m_vFx = rkIn.fx;
    if (rkIn.fy != 0)
        rkGradient.m_vFy = rkIn.fy;
    for (int i = 0; i < 6; ++i)
        rkGradient.m_afXform[i] = rkIn.xform[i];
}

void CMorvandel::ParseFill(const NSVGshape* pkShape, CSVGShape& rkShape)
{
    // When the shape also strokes, ParseStroke runs afterwards and sets STROKE_AND_FILL again, so
    // the order of the two calls does not change the type.
    rkShape.m_eType = pkShape->stroke.type != NSVG_PAINT_NONE ? CSVGShape::STROKE_AND_FILL : CSVGShape::JUST_FILL;
    // A plain colour takes the shape opacity as its alpha; a gradient carries alpha in each stop
    // instead.
    if (IsGradient(pkShape->fill.type) && pkShape->fill.gradient != nullptr)
    {
        rkShape.m_akGradients.reserve(1);
        CSVGGradient kGradient = NewGradient(pkShape->fill.type, false);
        ParseGradients(*pkShape->fill.gradient, kGradient);
        rkShape.m_akGradients.push_back(kGradient);
    }
    else
        rkShape.m_uiFillColor = TranslateColor(pkShape->fill.color, rkShape.m_ubOpacity);
}

void CMorvandel::ParseStroke(const NSVGshape* pkShape, CSVGShape& rkShape)
{
    rkShape.m_eType = pkShape->fill.type != NSVG_PAINT_NONE ? CSVGShape::STROKE_AND_FILL : CSVGShape::JUST_STROKE;
    switch (pkShape->strokeLineCap)
    {
    case NSVG_CAP_BUTT: rkShape.m_eCapstyle = CSVGShape::BUTT_CAP; break;
    case NSVG_CAP_ROUND: rkShape.m_eCapstyle = CSVGShape::ROUND_CAP; break;
    case NSVG_CAP_SQUARE: rkShape.m_eCapstyle = CSVGShape::SQUARE_CAP; break;
    default: break;
    }
    switch (pkShape->strokeLineJoin)
    {
    case NSVG_JOIN_MITER: rkShape.m_eJoinstyle = CSVGShape::MITER_JOIN; break;
    case NSVG_JOIN_ROUND: rkShape.m_eJoinstyle = CSVGShape::ROUND_JOIN; break;
    case NSVG_JOIN_BEVEL: rkShape.m_eJoinstyle = CSVGShape::BEVEL_JOIN; break;
    default: break;
    }
    rkShape.m_vStrokeWidth = pkShape->strokeWidth;
    rkShape.m_vStrokeDashOffset = pkShape->strokeDashOffset;
    // The dash values are copied as they are, with strokeDashCount entries.
    rkShape.m_avStrokeDashArray.assign(pkShape->strokeDashArray, pkShape->strokeDashArray + pkShape->strokeDashCount);
    // One dash stands for dash and gap alike.
    if (rkShape.m_avStrokeDashArray.size() == 1)
        rkShape.m_avStrokeDashArray.push_back(rkShape.m_avStrokeDashArray[0]);
    if (IsGradient(pkShape->stroke.type) && pkShape->stroke.gradient != nullptr)
    {
        rkShape.m_akGradients.reserve(rkShape.m_akGradients.size() + 1);
        CSVGGradient kGradient = NewGradient(pkShape->stroke.type, true);
        ParseGradients(*pkShape->stroke.gradient, kGradient);
        rkShape.m_akGradients.push_back(kGradient);
    }
    else
        rkShape.m_uiStrokeColor = TranslateColor(pkShape->stroke.color, rkShape.m_ubOpacity);
}

// Each gradient's transform is replaced by its inverse. The identity array serves as the output
// buffer.
void CMorvandel::XTransform(CSVGShape* pkShapes, const uB_UInt& uiCount)
{
    for (uB_UInt i = 0; pkShapes != nullptr && i < uiCount; ++i)
        for (CSVGGradient& rkGradient : pkShapes[i].m_akGradients)
        {
            float afInverse[6] = {1, 0, 0, 1, 0, 0};
            nsvgXformInverse(afInverse, rkGradient.m_afXform);
            std::copy(afInverse, afInverse + 6, rkGradient.m_afXform);
        }
}

uB_Bool CMorvandel::LoadImg(CGUIImageData& rkImageData, uB_File* pkFile)
{
    if (pkFile == nullptr || !IsSupported(rkImageData.GetImageType()))
        return false;
    // The data type is set before parsing, so it stays vector even when the load then fails.
    rkImageData.SetDataType(CGUIImageData::DT_VECTOR);
    NSVGimage* pkImage = Parse(pkFile, reinterpret_cast<const uB_Char*>("px"), 96.0f);
    if (pkImage == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(uB_String("ERROR: "), uB_String("Could not interpret svg.\n"),
                                                           uB_String(), uB_String());
        return false;
    }
    // Releases the parser's image on every way out.
    struct ImageGuard
    {
        NSVGimage* pk;
        ~ImageGuard() { nsvgDelete(pk); }
    } kGuard{pkImage};

    // The drawing's float sides are truncated to whole pixels before the size checks.
    const uB_Int iWidth = GUITruncToInt(pkImage->width), iHeight = GUITruncToInt(pkImage->height);
    uB_UInt uiShapes = 0;
    for (const NSVGshape* pk = pkImage->shapes; pk != nullptr; pk = pk->next)
        ++uiShapes;
    // A drawing with no shapes is refused without a log line.
    if (uiShapes == 0)
        return false;
    if (!CheckSides(iWidth, iHeight, "CMorvandel::LoadImg"))
        return false;
    // The limit of 2^26 pixels equals 8192 x 8192. For example, 10000 x 10000 is 10^8 pixels and
    // is refused.
    if (static_cast<uint64_t>(iWidth) * static_cast<uint64_t>(iHeight) > cullMaxPixels)
    {
        GUI_LOG_ERROR(uB_String("CMorvandel::LoadImg: drawing too large to rasterise.\n"));
        return false;
    }
    const RowWriter_t pfnWrite = ChooseWriter(rkImageData, CGUICommonEnums::RGBA_8888, "CMorvandel::LoadImg");
    if (pfnWrite == nullptr)
        return false;
    // The rasterizer is created on first use and reused by later loads; the destructor frees it.
    if (m_pkRasterizer == nullptr)
        m_pkRasterizer = nsvgCreateRasterizer();
    if (m_pkRasterizer == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            uB_String("ERROR: "), uB_String("CMorvandel::LoadImg NanoSVG Rasterizer error\n"), uB_String(), uB_String());
        return false;
    }

    // The shape array is handed to the image data through SetDataSVG once the pixels have been
    // rasterised.
    CSVGShape* pkShapes = new CSVGShape[uiShapes];
    uB_UInt i = 0;
    for (const NSVGshape* pk = pkImage->shapes; pk != nullptr; pk = pk->next, ++i)
    {
        CSVGShape& rkShape = pkShapes[i];
        // Opacity 0..1 is scaled to 0..255 and truncated, so 0.5 gives 127.
        rkShape.m_ubOpacity = static_cast<uB_UByte>(GUITruncToInt(255.0 * pk->opacity));
        rkShape.m_eFillrule = pk->fillRule == NSVG_FILLRULE_EVENODD ? CSVGShape::EVEN_ODD : CSVGShape::NON_ZERO;
        std::copy(pk->bounds, pk->bounds + 4, rkShape.m_avBounds);
        ParsePaths(pk, rkShape);
        if (pk->fill.type != NSVG_PAINT_NONE)
            ParseFill(pk, rkShape);
        if (pk->stroke.type != NSVG_PAINT_NONE)
            ParseStroke(pk, rkShape);
    }
    // Inversion must come after every shape has been parsed, because it walks all the gradients of
    // all the shapes.
    XTransform(pkShapes, uiShapes);

    const uB_UInt uiWidth = static_cast<uB_UInt>(iWidth), uiHeight = static_cast<uB_UInt>(iHeight);
    std::vector<uB_UByte> aubRgba(static_cast<size_t>(uiWidth) * uiHeight * 4);
    // The drawing is rasterised at scale 1 with no offset into tightly packed RGBA bytes, with a
    // stride of width times 4.
    nsvgRasterize(m_pkRasterizer, pkImage, 0, 0, 1.0f, aubRgba.data(), iWidth, iHeight, iWidth * 4);
    rkImageData.SetSourceAlpha(true);
    rkImageData.SetShapeCount(uiShapes);
    rkImageData.SetDataSVG(pkShapes);
    uB_UByte* pubOut = AllocatePixels(rkImageData, uiWidth, uiHeight);
    const uB_UInt uiRowBytes = uiWidth * rkImageData.GetBytePerPixel();
    std::vector<uB_UInt> auiRow(uiWidth);
    const uB_UByte* pub = aubRgba.data();
    for (uB_UInt y = 0; y < uiHeight; ++y, pubOut += uiRowBytes)
    {
        // The red, green, blue and alpha bytes are repacked into 0xAARRGGBB words for the row
        // writer.
        for (uB_UInt x = 0; x < uiWidth; ++x, pub += 4)
            auiRow[x] = (static_cast<uB_UInt>(pub[3]) << 24) | (static_cast<uB_UInt>(pub[0]) << 16) |
                        (static_cast<uB_UInt>(pub[1]) << 8) | pub[2];
        pfnWrite(auiRow.data(), uiWidth, pubOut);
    }
    return true;
}
