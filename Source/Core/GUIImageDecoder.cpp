// CGUIImageDecoder: the table of producible formats and the conversion of one colour into any output format.
#include "GUIImageDecoder.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"

#include <cstring>

namespace
{
const CGUICommonEnums::ImageType_t caeImageTypes[CGUIImageDecoder::cuiNofImageTypes] = {
    CGUICommonEnums::IMAGE_FORMAT, CGUICommonEnums::ALPHA_8,   CGUICommonEnums::ALPHA_4,
    CGUICommonEnums::LUM_8,        CGUICommonEnums::LUM_4,     CGUICommonEnums::RGB_565,
    CGUICommonEnums::BGR_565,      CGUICommonEnums::ABGR_4444, CGUICommonEnums::BGRA_4444,
    CGUICommonEnums::RGB_565_A8,   CGUICommonEnums::ARGB_4444, CGUICommonEnums::RGBA_4444,
    CGUICommonEnums::RGB_888,      CGUICommonEnums::BGR_888,   CGUICommonEnums::ARGB_8888,
    CGUICommonEnums::ABGR_8888,    CGUICommonEnums::RGBA_8888, CGUICommonEnums::BGRA_8888,
    CGUICommonEnums::RGB_8888};

void WriteBytes(uB_UByte* pubData, uB_UInt& uiDataIndex, const uB_UByte* pubPixel, uB_UInt uiSize, uB_UInt uiCount)
{
    for (uB_UInt i = 0; i < uiCount; ++i)
    {
        std::memcpy(pubData + uiDataIndex, pubPixel, uiSize);
        uiDataIndex += uiSize;
    }
}
}  // namespace

CGUIImageDecoder::CGUIImageDecoder()
{
    for (uB_UInt i = 0; i < cuiNofImageTypes; ++i)
    {
        m_kSupportedImageTypes[i].eImageType = caeImageTypes[i];
        m_kSupportedImageTypes[i].bSupported = false;
    }
}

CGUIImageDecoder::~CGUIImageDecoder() {}

uB_Bool CGUIImageDecoder::SetSupported(CGUICommonEnums::ImageType_t eImageType, uB_Bool bSupported)
{
    for (SupportedImageTypes_t& rkType : m_kSupportedImageTypes)
        if (rkType.eImageType == eImageType)
        {
            rkType.bSupported = bSupported;
            return true;
        }
    return false;
}

uB_Bool CGUIImageDecoder::IsSupported(CGUICommonEnums::ImageType_t eImageType) const
{
    for (const SupportedImageTypes_t& rkType : m_kSupportedImageTypes)
        if (rkType.eImageType == eImageType)
            return rkType.bSupported;
    return false;
}

void CGUIImageDecoder::WriteConvertedColor(const uB_UInt& uiInputColor,
                                           const CGUICommonEnums::ImageType_t& eInputFormat,
                                           const CGUICommonEnums::ImageType_t& eOutputFormat, uB_UByte* pubData,
                                           uB_UInt& uiDataIndex, const uB_UByte& ubAdvance, const uB_UInt& uiCount)
{
    uB_UByte ubA = 0;
    uB_UByte ubR = 0;
    uB_UByte ubG = 0;
    uB_UByte ubB = 0;
    switch (eInputFormat)
    {
    case CGUICommonEnums::ARGB_8888:
        ubA = static_cast<uB_UByte>(uiInputColor >> 24);
        ubR = static_cast<uB_UByte>(uiInputColor >> 16);
        ubG = static_cast<uB_UByte>(uiInputColor >> 8);
        ubB = static_cast<uB_UByte>(uiInputColor);
        break;
    case CGUICommonEnums::LUM_8:
        ubR = ubG = ubB = static_cast<uB_UByte>(uiInputColor);
        ubA = 255;
        break;
    case CGUICommonEnums::RGB_565:
        // Byte-swapped 565: red and the upper green bits in the low byte, the lower green bits
        // and blue in the high byte.
        ubR = static_cast<uB_UByte>((uiInputColor & 0xF8u) | 0x07u);
        ubG = static_cast<uB_UByte>(((uiInputColor & 0x07u) << 5) | (((uiInputColor >> 13) & 0x07u) << 2));
        ubB = static_cast<uB_UByte>(((uiInputColor >> 8) & 0x1Fu) << 3);
        ubA = 255;
        break;
    default:
        break;
    }

    uB_UByte aubPixel[4];
    uB_UInt uiSize = 0;
    switch (eOutputFormat)
    {
    case CGUICommonEnums::RGB_888:
        aubPixel[0] = ubR, aubPixel[1] = ubG, aubPixel[2] = ubB, uiSize = 3;
        break;
    case CGUICommonEnums::BGR_888:
        aubPixel[0] = ubB, aubPixel[1] = ubG, aubPixel[2] = ubR, uiSize = 3;
        break;
    case CGUICommonEnums::ARGB_8888:
    {
        // The native word, as every ARGB32 pixel in the system.
        const uB_UInt uiWord = (static_cast<uB_UInt>(ubA) << 24) | (static_cast<uB_UInt>(ubR) << 16) |
                               (static_cast<uB_UInt>(ubG) << 8) | ubB;
        std::memcpy(aubPixel, &uiWord, 4);
        uiSize = 4;
        break;
    }
    case CGUICommonEnums::ABGR_8888:
        aubPixel[0] = ubA, aubPixel[1] = ubB, aubPixel[2] = ubG, aubPixel[3] = ubR, uiSize = 4;
        break;
    case CGUICommonEnums::RGBA_8888:
    case CGUICommonEnums::RGB_8888:
        aubPixel[0] = ubR, aubPixel[1] = ubG, aubPixel[2] = ubB, aubPixel[3] = ubA, uiSize = 4;
        break;
    case CGUICommonEnums::BGRA_8888:
        aubPixel[0] = ubB, aubPixel[1] = ubG, aubPixel[2] = ubR, aubPixel[3] = ubA, uiSize = 4;
        break;
    case CGUICommonEnums::ALPHA_8:
        aubPixel[0] = ubA, uiSize = 1;
        break;
    case CGUICommonEnums::LUM_8:
        aubPixel[0] = static_cast<uB_UByte>(0.3f * ubR + 0.59f * ubG + 0.11f * ubB);
        uiSize = 1;
        break;
    case CGUICommonEnums::RGB_565:
    case CGUICommonEnums::BGR_565:
    {
        const uB_UInt uiFirst = eOutputFormat == CGUICommonEnums::RGB_565 ? ubR : ubB;
        const uB_UInt uiLast = eOutputFormat == CGUICommonEnums::RGB_565 ? ubB : ubR;
        const uB_UInt uiValue = ((uiFirst >> 3) << 11) | ((static_cast<uB_UInt>(ubG) >> 2) << 5) | (uiLast >> 3);
        aubPixel[0] = static_cast<uB_UByte>(uiValue), aubPixel[1] = static_cast<uB_UByte>(uiValue >> 8), uiSize = 2;
        break;
    }
    case CGUICommonEnums::ABGR_4444:
    case CGUICommonEnums::BGRA_4444:
    {
        const uB_UInt uiA = ubA >> 4, uiR = ubR >> 4, uiG = ubG >> 4, uiB = ubB >> 4;
        const uB_UInt uiValue = eOutputFormat == CGUICommonEnums::ABGR_4444
                                    ? (uiA << 12) | (uiB << 8) | (uiG << 4) | uiR
                                    : (uiB << 12) | (uiG << 8) | (uiR << 4) | uiA;
        aubPixel[0] = static_cast<uB_UByte>(uiValue), aubPixel[1] = static_cast<uB_UByte>(uiValue >> 8), uiSize = 2;
        break;
    }
    default:
        GUI_LOG_ERROR(uB_String("CGUIImageLoader::WriteConvertedColor: not supported source format.\n"));
        uiDataIndex += static_cast<uB_UInt>(ubAdvance) * uiCount;
        return;
    }
    WriteBytes(pubData, uiDataIndex, aubPixel, uiSize, uiCount);
}
