// COstrafen: WebP files through libwebp, decoded straight into the image's buffer where libwebp
// writes the format, else into native 0xAARRGGBB words and converted row by row.
#include "Ostrafen.h"

#include "DecoderSupport.h"
#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "uB_File.h"

#include <webp/decode.h>

#include <new>

#include <vector>

using namespace NDecoderSupport;

namespace
{
typedef CGUICommonEnums E;

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The native 0xAARRGGBB word lies in memory as blue, green, red, alpha.
const WEBP_CSP_MODE ceNativeWord = MODE_BGRA;
#else
const WEBP_CSP_MODE ceNativeWord = MODE_ARGB;
#endif

// libwebp's output for the format, and whether its pixels then need the conversion pass; false
// for a format this decoder does not produce.
bool ChooseMode(E::ImageType_t eFormat, WEBP_CSP_MODE& reMode, bool& rbConvert)
{
    rbConvert = false;
    switch (eFormat)
    {
    case E::RGB_888: reMode = MODE_RGB; return true;
    case E::BGR_888: reMode = MODE_BGR; return true;
    case E::ARGB_8888: reMode = ceNativeWord; return true;
    case E::RGBA_8888:
    case E::RGB_8888: reMode = MODE_RGBA; return true;
    case E::BGRA_8888: reMode = MODE_BGRA; return true;
    // libwebp's RGB565 puts the high byte first, the system's the low byte.
    case E::RGB_565:
    case E::ALPHA_8:
    case E::BGR_565:
    case E::ABGR_4444:
    case E::BGRA_4444:
    case E::ABGR_8888:
        reMode = ceNativeWord;
        rbConvert = true;
        return true;
    default:
        return false;
    }
}
}  // namespace

COstrafen::COstrafen()
{
    SupportEveryFormat(m_kSupportedImageTypes);
    m_kSupportedFileExtensions.Add(uB_String("*.webp"));
}

COstrafen::~COstrafen() {}

uB_Bool COstrafen::LoadImg(CGUIImageData& rkImageData, uB_File* pkFile)
{
    if (pkFile == nullptr || !IsSupported(rkImageData.GetImageType()))
        return false;
    uB_UInt uiSize = pkFile->GetFilesize();
    const uB_UByte* pubData = static_cast<const uB_UByte*>(pkFile->GetConstantData());
    pkFile->Reset();
    std::vector<uB_UByte> aubCopy;
    if (pubData == nullptr)
    {
        // Only what the read delivers is decoded.
        aubCopy.resize(uiSize);
        uiSize = uiSize == 0 ? 0 : pkFile->Read8(aubCopy.data(), uiSize);
        pubData = aubCopy.data();
    }
    int iWidth = 0, iHeight = 0;
    if (uiSize == 0 || !WebPGetInfo(pubData, uiSize, &iWidth, &iHeight))
        return false;
    WebPDecoderConfig kConfig;
    if (!WebPInitDecoderConfig(&kConfig) || WebPGetFeatures(pubData, uiSize, &kConfig.input) != VP8_STATUS_OK)
        return false;
    if (!CheckSides(iWidth, iHeight, "COstrafen::LoadImg"))
        return false;
    // Lossless coding lets a few bytes stand for a flat picture of any size; no image worth
    // shipping needs more than this many pixels per byte of file.
    if (static_cast<uint64_t>(iWidth) * static_cast<uint64_t>(iHeight) > static_cast<uint64_t>(uiSize) * 4096)
    {
        GUI_LOG_ERROR(uB_String("COstrafen::LoadImg: more pixels than the file can hold.\n"));
        return false;
    }
    if (rkImageData.GetImageType() == E::IMAGE_FORMAT)
        rkImageData.SetImageType(E::ARGB_8888);
    WEBP_CSP_MODE eMode = MODE_RGBA;
    bool bConvert = false;
    const RowWriter_t pfnWrite = GetRowWriter(rkImageData.GetImageType());
    if (!ChooseMode(rkImageData.GetImageType(), eMode, bConvert) || pfnWrite == nullptr)
    {
        GUI_LOG_ERROR(uB_String("COstrafen::LoadImg: unsupported destination-format.\n"));
        return false;
    }

    const uB_UInt uiWidth = static_cast<uB_UInt>(iWidth), uiHeight = static_cast<uB_UInt>(iHeight);
    const uB_UInt uiOutBytes = bConvert ? 4 : rkImageData.GetBytePerPixel();
    const size_t tDecoded = static_cast<size_t>(uiWidth) * uiHeight * uiOutBytes;
    uB_UByte* pubDecoded = new uB_UByte[tDecoded];
    kConfig.output.colorspace = eMode;
    kConfig.output.is_external_memory = 1;
    kConfig.output.u.RGBA.rgba = pubDecoded;
    kConfig.output.u.RGBA.stride = static_cast<int>(uiWidth * uiOutBytes);
    kConfig.output.u.RGBA.size = tDecoded;
    const VP8StatusCode eStatus = WebPDecode(pubData, uiSize, &kConfig);
    WebPFreeDecBuffer(&kConfig.output);
    if (eStatus != VP8_STATUS_OK)
    {
        delete[] pubDecoded;
        return false;
    }
    rkImageData.SetSourceAlpha(kConfig.input.has_alpha == 1);
    rkImageData.SetWidth(uiWidth);
    rkImageData.SetHeight(uiHeight);
    if (bConvert)
    {
        uB_UByte* pubPixels = new (std::nothrow) uB_UByte[rkImageData.GetImageSize()];
        if (pubPixels == nullptr)
        {
            delete[] pubDecoded;
            return false;
        }
        const uB_UInt uiRowBytes = uiWidth * rkImageData.GetBytePerPixel();
        const uB_UInt* puiWords = reinterpret_cast<const uB_UInt*>(pubDecoded);
        for (uB_UInt y = 0; y < uiHeight; ++y)
            pfnWrite(puiWords + static_cast<size_t>(y) * uiWidth, uiWidth, pubPixels + static_cast<size_t>(y) * uiRowBytes);
        delete[] pubDecoded;
        pubDecoded = pubPixels;
    }
    rkImageData.SetData(pubDecoded);
    return true;
}
