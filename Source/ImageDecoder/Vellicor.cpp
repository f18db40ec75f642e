// CVellicor: JPEG files through libjpeg into any format the colour converter writes.
#include "Vellicor.h"

#include "DecoderSupport.h"
#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "VellicorJpeg.h"
#include "uB_File.h"

#include <new>
#include <vector>

using namespace NDecoderSupport;

namespace
{
// What the C side calls back into during one load; nothing here throws.
struct Load_t
{
    uB_File* pkFile;
    CGUIImageData* pkData;
    CGUIImageDecoder::RowWriter_t pfnWrite;
    // Scratch row of packed 32-bit pixels that Start sizes to the image width; Row fills it and
    // hands it to pfnWrite.
    std::vector<uB_UInt>* pkRow;
    uB_UByte* pubOut;
    uB_UInt uiRowBytes;
    uB_UInt uiWidth;
    int iComponents;
    bool bGreyDirect;  // grey samples into LUM_8: copied as they are
};

unsigned Read(void* pvUser, unsigned char* pub, unsigned uiCount) noexcept
{
    return static_cast<Load_t*>(pvUser)->pkFile->Read8(pub, uiCount);
}

// Returning 0 refuses the image and 1 lets decoding go on. The writer is chosen for LUM_8 when
// there is one component and RGB_888 otherwise, and it converts into the target's own format.
int Start(void* pvUser, unsigned uiWidth, unsigned uiHeight, int iComponents) noexcept
{
    Load_t& rk = *static_cast<Load_t*>(pvUser);
    CGUIImageData& rkData = *rk.pkData;
    rk.pfnWrite = ChooseWriter(rkData, iComponents == 1 ? CGUICommonEnums::LUM_8 : CGUICommonEnums::RGB_888,
                               "CVellicor::LoadImg");
    if (rk.pfnWrite == nullptr)
        return 0;
    rkData.SetSourceAlpha(false);
    rkData.SetWidth(uiWidth);
    rkData.SetHeight(uiHeight);
    // The buffer is value-initialised to zero, so any row that Row skips because its samples are
    // null stays zero.
    uB_UByte* pubPixels = new (std::nothrow) uB_UByte[rkData.GetImageSize()]();
    if (pubPixels == nullptr)
        return 0;
    rkData.SetData(pubPixels);
    // The callbacks are noexcept, so a std::bad_alloc escaping resize would terminate the program;
    // it is turned into a refusal instead.
    try
    {
        rk.pkRow->resize(uiWidth);
    }
    catch (...)
    {
        return 0;
    }
    rk.pubOut = pubPixels;
    rk.uiRowBytes = uiWidth * rkData.GetBytePerPixel();
    rk.uiWidth = uiWidth;
    rk.iComponents = iComponents;
    // Only grey input bound for a LUM_8 target is copied byte for byte. Every other case goes
    // through the packed row and the writer.
    rk.bGreyDirect = iComponents == 1 && rkData.GetImageType() == CGUICommonEnums::LUM_8;
    return 1;
}

void Row(void* pvUser, const unsigned char* pubSamples) noexcept
{
    Load_t& rk = *static_cast<Load_t*>(pvUser);
    uB_UByte* pubOut = rk.pubOut;
    // The output pointer moves on before the null check, so a skipped row still takes up its slot
    // and later rows stay aligned.
    rk.pubOut += rk.uiRowBytes;
    if (pubSamples == nullptr)
        return;
    if (rk.bGreyDirect)
    {
        std::copy(pubSamples, pubSamples + rk.uiWidth, pubOut);
        return;
    }
    // The filler goes in the top byte, above red, green and blue. Multiplying by 0x010101 copies a
    // grey sample into all three channels: grey 0x80 with filler 0xFF gives 0xFF808080, and RGB
    // 0x12, 0x34, 0x56 gives 0xFF123456.
    const uB_UInt uiFiller = static_cast<uB_UInt>(rk.pkData->GetFiller()) << 24;
    uB_UInt* puiRow = rk.pkRow->data();
    if (rk.iComponents == 1)
        for (uB_UInt x = 0; x < rk.uiWidth; ++x)
            puiRow[x] = uiFiller | (static_cast<uB_UInt>(pubSamples[x]) * 0x010101u);
    else
        for (uB_UInt x = 0; x < rk.uiWidth; ++x, pubSamples += 3)
            puiRow[x] = uiFiller | (static_cast<uB_UInt>(pubSamples[0]) << 16) |
                        (static_cast<uB_UInt>(pubSamples[1]) << 8) | pubSamples[2];
    rk.pfnWrite(puiRow, rk.uiWidth, pubOut);
}
}  // namespace

CVellicor::CVellicor()
    : m_psInfo(new jpeg_decompress_struct()), m_psJErr(new VellicorErrorMgr()), m_pubBuffer(nullptr)
{
    SupportEveryFormat(m_kSupportedImageTypes);
    m_kSupportedFileExtensions.Add(uB_String("*.jpg"));
    m_kSupportedFileExtensions.Add(uB_String("*.jpeg"));
    m_kSupportedFileExtensions.Add(uB_String("*.jfif"));
    m_pubBuffer = new uB_UByte[VELLICOR_INPUT_BUFFER_SIZE];
}

CVellicor::~CVellicor()
{
    // Each load destroys its library state already; the structures alone are left.
    delete m_psInfo;
    delete m_psJErr;
    delete[] m_pubBuffer;
}

uB_Bool CVellicor::LoadImg(CGUIImageData& rkImageData, uB_File* pkFile)
{
    if (pkFile == nullptr || !IsSupported(rkImageData.GetImageType()))
        return false;
    pkFile->Reset();
    uB_UByte aubMagic[3] = {};
    // The file must start with FF D8 FF, the start-of-image marker followed by the first byte of
    // the next marker.
    if (pkFile->Read8(aubMagic, 3) != 3 || aubMagic[0] != 0xFF || aubMagic[1] != 0xD8 || aubMagic[2] != 0xFF)
        return false;
    // The file is rewound again so that the decoder reads from the first byte.
    pkFile->Reset();

    std::vector<uB_UInt> auiRow;
    Load_t kLoad = {pkFile, &rkImageData, nullptr, &auiRow, nullptr, 0, 0, 0, false};
    VellicorJob kJob;
    kJob.pfnRead = Read;
    kJob.pfnStart = Start;
    kJob.pfnRow = Row;
    kJob.pvUser = &kLoad;
    kJob.ullFileSize = pkFile->GetFilesize();
    kJob.pubInput = m_pubBuffer;
    // Each failure result is logged before false is returned; unknown results just return false.
    switch (VellicorDecode(m_psInfo, m_psJErr, &kJob))
    {
    case VELLICOR_OK:
        return true;
    case VELLICOR_LIBJPEG_ERROR:
        GUI_LOG_ERROR(uB_String("Vellicor_ErrorExit::libjpeg error occured: ") + m_psJErr->acMessage + ".\n");
        return false;
    case VELLICOR_COLOUR_SPACE:
        GUI_LOG_ERROR(uB_String("CVellicor::LoadImg: CMYK and YCCK images are not supported.\n"));
        return false;
    case VELLICOR_TOO_LARGE:
        GUI_LOG_ERROR(uB_String("CVellicor::LoadImg: image size not supported.\n"));
        return false;
    default:
        return false;
    }
}
