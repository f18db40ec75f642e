// CGUIImageDecoder: the table of producible formats and the conversion of one colour into any output format.
#include "GUIImageDecoder.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"

#include <cstring>

namespace
{
// The constructor copies this table slot by slot into m_kSupportedImageTypes; SetSupported and
// IsSupported search only those slots, so a format absent here can never be reported as supported.
const CGUICommonEnums::ImageType_t caeImageTypes[CGUIImageDecoder::cuiNofImageTypes] = {
    CGUICommonEnums::IMAGE_FORMAT, CGUICommonEnums::ALPHA_8,   CGUICommonEnums::ALPHA_4,
    CGUICommonEnums::LUM_8,        CGUICommonEnums::LUM_4,     CGUICommonEnums::RGB_565,
    CGUICommonEnums::BGR_565,      CGUICommonEnums::ABGR_4444, CGUICommonEnums::BGRA_4444,
    CGUICommonEnums::RGB_565_A8,   CGUICommonEnums::ARGB_4444, CGUICommonEnums::RGBA_4444,
    CGUICommonEnums::RGB_888,      CGUICommonEnums::BGR_888,   CGUICommonEnums::ARGB_8888,
    CGUICommonEnums::ABGR_8888,    CGUICommonEnums::RGBA_8888, CGUICommonEnums::BGRA_8888,
    CGUICommonEnums::RGB_8888};

typedef CGUICommonEnums E;

// One output pixel of the format from the channels of an 0xAARRGGBB colour; returns its size.
template <CGUICommonEnums::ImageType_t eFormat>
inline uB_UInt StorePixel(uB_UInt uiColor, uB_UByte* pub)
{
    // Channels of the 0xAARRGGBB word: 0x80FF4000 gives A 0x80, R 0xFF, G 0x40 and B 0x00.
    const uB_UByte ubA = static_cast<uB_UByte>(uiColor >> 24);
    const uB_UByte ubR = static_cast<uB_UByte>(uiColor >> 16);
    const uB_UByte ubG = static_cast<uB_UByte>(uiColor >> 8);
    const uB_UByte ubB = static_cast<uB_UByte>(uiColor);
    // eFormat is a template argument, so each instantiation follows one fixed case.
    switch (eFormat)
    {
    case E::RGB_888:
        pub[0] = ubR, pub[1] = ubG, pub[2] = ubB;
        return 3;
    case E::BGR_888:
        pub[0] = ubB, pub[1] = ubG, pub[2] = ubR;
        return 3;
    case E::ARGB_8888:
        // The native word, as every ARGB32 pixel in the system.
        std::memcpy(pub, &uiColor, 4);
        return 4;
    case E::ABGR_8888:
        pub[0] = ubA, pub[1] = ubB, pub[2] = ubG, pub[3] = ubR;
        return 4;
    case E::RGBA_8888:
    // RGB_8888 is stored exactly like RGBA_8888, with alpha in the fourth byte.
    case E::RGB_8888:
        pub[0] = ubR, pub[1] = ubG, pub[2] = ubB, pub[3] = ubA;
        return 4;
    case E::BGRA_8888:
        pub[0] = ubB, pub[1] = ubG, pub[2] = ubR, pub[3] = ubA;
        return 4;
    case E::ALPHA_8:
        pub[0] = ubA;
        return 1;
    case E::LUM_8:
        // A weighted sum, truncated rather than rounded: pure red 200 gives 60.
        pub[0] = static_cast<uB_UByte>(0.3f * ubR + 0.59f * ubG + 0.11f * ubB);
        return 1;
    case E::RGB_565:
    case E::BGR_565:
    {
        const uB_UInt uiFirst = eFormat == E::RGB_565 ? ubR : ubB;
        const uB_UInt uiLast = eFormat == E::RGB_565 ? ubB : ubR;
        // Keeps the top 5, 6 and 5 bits; yellow (R 255, G 255, B 0) in RGB_565 packs to 0xFFE0.
        const uB_UInt uiValue = ((uiFirst >> 3) << 11) | ((static_cast<uB_UInt>(ubG) >> 2) << 5) | (uiLast >> 3);
        // Low byte first whatever the host order: 0xFFE0 is stored as 0xE0, 0xFF.
        pub[0] = static_cast<uB_UByte>(uiValue), pub[1] = static_cast<uB_UByte>(uiValue >> 8);
        return 2;
    }
    case E::ABGR_4444:
    case E::BGRA_4444:
    {
        // Each channel keeps its top four bits; A 0xFF, R 0x80, G 0x40, B 0x00 in ABGR_4444 gives
        // 0xF048, stored as 0x48, 0xF0.
        const uB_UInt uiA = ubA >> 4, uiR = ubR >> 4, uiG = ubG >> 4, uiB = ubB >> 4;
        const uB_UInt uiValue = eFormat == E::ABGR_4444 ? (uiA << 12) | (uiB << 8) | (uiG << 4) | uiR
                                                        : (uiB << 12) | (uiG << 8) | (uiR << 4) | uiA;
        pub[0] = static_cast<uB_UByte>(uiValue), pub[1] = static_cast<uB_UByte>(uiValue >> 8);
        return 2;
    }
    default:
        // Formats without a case write nothing and report 0 bytes.
        return 0;
    }
}

// Packs uiCount colours back to back, each one advancing the output by the number of bytes its
// format stores.
template <CGUICommonEnums::ImageType_t eFormat>
void WriteRow(const uB_UInt* puiColors, uB_UInt uiCount, uB_UByte* pubOut)
{
    for (uB_UInt i = 0; i < uiCount; ++i)
        pubOut += StorePixel<eFormat>(puiColors[i], pubOut);
}
}  // namespace

CGUIImageDecoder::CGUIImageDecoder()
{
    // Every listed format starts unsupported until SetSupported marks it.
    for (uB_UInt i = 0; i < cuiNofImageTypes; ++i)
    {
        m_kSupportedImageTypes[i].eImageType = caeImageTypes[i];
        m_kSupportedImageTypes[i].bSupported = false;
    }
}

CGUIImageDecoder::~CGUIImageDecoder() {}

// Returns false when the format is not in the table, and nothing is changed then.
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

// A format not in the table counts as unsupported.
uB_Bool CGUIImageDecoder::IsSupported(CGUICommonEnums::ImageType_t eImageType) const
{
    for (const SupportedImageTypes_t& rkType : m_kSupportedImageTypes)
        if (rkType.eImageType == eImageType)
            return rkType.bSupported;
    return false;
}

// Turns one input colour into the ARGB word, then writes it uiCount times at pubData +
// uiDataIndex, moving uiDataIndex past each pixel; pubData must hold uiCount pixels of the output
// size from that index.
void CGUIImageDecoder::WriteConvertedColor(const uB_UInt& uiInputColor,
                                           const CGUICommonEnums::ImageType_t& eInputFormat,
                                           const CGUICommonEnums::ImageType_t& eOutputFormat, uB_UByte* pubData,
                                           uB_UInt& uiDataIndex, const uB_UByte& ubAdvance, const uB_UInt& uiCount)
{
    uB_UByte ubA = 0;
    uB_UByte ubR = 0;
    uB_UByte ubG = 0;
    uB_UByte ubB = 0;
    // Only three input formats are read; any other leaves all channels at 0, so transparent black
    // is written.
    switch (eInputFormat)
    {
    case CGUICommonEnums::ARGB_8888:
        ubA = static_cast<uB_UByte>(uiInputColor >> 24);
        ubR = static_cast<uB_UByte>(uiInputColor >> 16);
        ubG = static_cast<uB_UByte>(uiInputColor >> 8);
        ubB = static_cast<uB_UByte>(uiInputColor);
        break;
    case CGUICommonEnums::LUM_8:
        // The low byte is the grey level, copied to all three colour channels, with full opacity.
        ubR = ubG = ubB = static_cast<uB_UByte>(uiInputColor);
        ubA = 255;
        break;
    case CGUICommonEnums::RGB_565:
        // Byte-swapped 565: red and the upper green bits in the low byte, the lower green bits
        // and blue in the high byte.
        ubR = static_cast<uB_UByte>((uiInputColor & 0xF8u) | 0x07u);
        // With input 0xFFFF this yields R 0xFF, G 0xFC, B 0xF8 and alpha 255.
        ubG = static_cast<uB_UByte>(((uiInputColor & 0x07u) << 5) | (((uiInputColor >> 13) & 0x07u) << 2));
        ubB = static_cast<uB_UByte>(((uiInputColor >> 8) & 0x1Fu) << 3);
        ubA = 255;
        break;
    default:
        break;
    }

    const RowWriter_t pfnWrite = GetRowWriter(eOutputFormat);
    if (pfnWrite == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIImageLoader::WriteConvertedColor: not supported source format.\n"));
        // Nothing is written, but the index still moves ubAdvance bytes per pixel, so the caller's
        // position ends where the pixels would have ended.
        uiDataIndex += static_cast<uB_UInt>(ubAdvance) * uiCount;
        return;
    }
    const uB_UInt uiColor = (static_cast<uB_UInt>(ubA) << 24) | (static_cast<uB_UInt>(ubR) << 16) |
                            (static_cast<uB_UInt>(ubG) << 8) | ubB;
    // The pixel size in bytes is read from the top byte of the format value.
    const uB_UInt uiSize = static_cast<uB_UInt>(eOutputFormat) >> 24;
    for (uB_UInt i = 0; i < uiCount; ++i)
    {
        // One pixel per call, since the same colour repeats.
        pfnWrite(&uiColor, 1, pubData + uiDataIndex);
        uiDataIndex += uiSize;
    }
}

// Maps a format to its WriteRow instantiation; IMAGE_FORMAT, ALPHA_4, LUM_4, RGB_565_A8, ARGB_4444
// and RGBA_4444 have no writer and give nullptr.
CGUIImageDecoder::RowWriter_t CGUIImageDecoder::GetRowWriter(CGUICommonEnums::ImageType_t eOutputFormat)
{
    switch (eOutputFormat)
    {
    case E::RGB_888: return WriteRow<E::RGB_888>;
    case E::BGR_888: return WriteRow<E::BGR_888>;
    case E::ARGB_8888: return WriteRow<E::ARGB_8888>;
    case E::ABGR_8888: return WriteRow<E::ABGR_8888>;
    case E::RGBA_8888: return WriteRow<E::RGBA_8888>;
    case E::RGB_8888: return WriteRow<E::RGB_8888>;
    case E::BGRA_8888: return WriteRow<E::BGRA_8888>;
    case E::ALPHA_8: return WriteRow<E::ALPHA_8>;
    case E::LUM_8: return WriteRow<E::LUM_8>;
    case E::RGB_565: return WriteRow<E::RGB_565>;
    case E::BGR_565: return WriteRow<E::BGR_565>;
    case E::ABGR_4444: return WriteRow<E::ABGR_4444>;
    case E::BGRA_4444: return WriteRow<E::BGRA_4444>;
    default: return nullptr;
    }
}
