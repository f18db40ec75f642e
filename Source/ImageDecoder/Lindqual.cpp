// CLindqual: BLU files into any format the colour converter writes.
#include "Lindqual.h"

#include "DecoderSupport.h"
#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "uB_File.h"

#include <cstring>

using namespace NDecoderSupport;

namespace
{
// The header is 20 bytes: "BLU" at 0..2, width at 4, height at 8, the colour plane's byte count at
// 12, and the alpha flag at 16.
const uB_UInt cuiHeaderBytes = 20;
}

CLindqual::CLindqual()
{
    SupportEveryFormat(m_kSupportedImageTypes);
    m_kSupportedFileExtensions.Add(uB_String("*.blu"));
}

CLindqual::~CLindqual() {}

uB_Bool CLindqual::LoadImg(CGUIImageData& rkImageData, uB_File* pkFile)
{
    if (pkFile == nullptr || !IsSupported(rkImageData.GetImageType()))
        return false;
    pkFile->Reset();
    uB_UByte aubHeader[cuiHeaderBytes];
    // The signature is read on its own first, so a file of another format is refused without a log
    // line.
    if (pkFile->Read8(aubHeader, 3) != 3 || std::memcmp(aubHeader, "BLU", 3) != 0)
        return false;
    if (pkFile->Read8(aubHeader + 3, cuiHeaderBytes - 3) != cuiHeaderBytes - 3)
        return false;
    const uint64_t ullWidth = LE32(aubHeader + 4), ullHeight = LE32(aubHeader + 8);
    const uint64_t ullPixels = ullWidth * ullHeight;
    // The stored byte count must be exactly 2 per pixel, so a header that disagrees with its own
    // sides is refused.
    if (ullPixels * 2 != LE32(aubHeader + 12))
        return false;
    const bool bAlpha = LE32(aubHeader + 16) != 0;
    if (!CheckSides(static_cast<int64_t>(ullWidth), static_cast<int64_t>(ullHeight), "CLindqual::LoadImg"))
        return false;
    // The file must hold the 2-byte-per-pixel colour plane and, when alpha is flagged, a 1-byte
    // alpha plane after it. For example, 10x10 with alpha needs 20 + 300 = 320 bytes.
    if (cuiHeaderBytes + ullPixels * (bAlpha ? 3 : 2) > pkFile->GetFilesize())
    {
        GUI_LOG_ERROR(uB_String("CLindqual::LoadImg: the file is shorter than its planes.\n"));
        return false;
    }
    const RowWriter_t pfnWrite = ChooseWriter(rkImageData, CGUICommonEnums::RGBA_8888, "CLindqual::LoadImg");
    if (pfnWrite == nullptr)
        return false;
    std::vector<uB_UByte> aubCopy;
    uB_UInt uiSize = 0;
    const uB_UByte* pubFile = WholeFile(pkFile, aubCopy, uiSize);
    // The bound is checked again against the size WholeFile reports, which is the size actually
    // being indexed.
    if (pubFile == nullptr || cuiHeaderBytes + ullPixels * (bAlpha ? 3 : 2) > uiSize)
        return false;

    const uB_UInt uiWidth = static_cast<uB_UInt>(ullWidth), uiHeight = static_cast<uB_UInt>(ullHeight);
    rkImageData.SetSourceAlpha(bAlpha);
    uB_UByte* pubOut = AllocatePixels(rkImageData, uiWidth, uiHeight);
    const uB_UInt uiRowBytes = uiWidth * rkImageData.GetBytePerPixel();
    const uB_UByte* pubColor = pubFile + cuiHeaderBytes;
    // The alpha plane starts right after the whole colour plane, not interleaved with it.
    const uB_UByte* pubAlpha = bAlpha ? pubColor + ullPixels * 2 : nullptr;
    std::vector<uB_UInt> auiRow(uiWidth);
    for (uB_UInt y = 0; y < uiHeight; ++y, pubOut += uiRowBytes)
    {
        for (uB_UInt x = 0; x < uiWidth; ++x, pubColor += 2)
        {
            // Plain shifts: the low bits of each channel stay zero, so 0xFFFF gives F8 FC F8.
            const uB_UInt v = LE16(pubColor);
            // Without an alpha plane, every pixel is opaque.
            const uB_UInt uiA = pubAlpha != nullptr ? *pubAlpha++ : 0xFFu;
            auiRow[x] = (uiA << 24) | (((v >> 8) & 0xF8u) << 16) | (((v >> 3) & 0xFCu) << 8) | ((v << 3) & 0xF8u);
        }
        pfnWrite(auiRow.data(), uiWidth, pubOut);
    }
    return true;
}
