// CPandrome: the graphics library's precompiled run-length images and the hardware run-length images.
#include "Pandrome.h"

#include "DecoderSupport.h"
#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "uB_File.h"
#include "uDrw_PrecompiledImageInfo.h"

#include <cstring>

using namespace NDecoderSupport;

namespace
{
const uB_UInt cuiKoruHeaderBytes = 24;

// Walks the run stream that IsWellFormed accepted: a count n > 0 and an index repeat the entry n
// times; a zero, a count m > 0 and m indices are a literal run; a zero and a zero end the image.
template <typename TUnit>
void DecodeRuns(const uB_UByte* pubData, size_t tSize, size_t tPos, const uB_UInt* puiPalette, CPixelSink& rkSink)
{
    auto Next = [&](uB_UInt& ruiUnit) {
        if (tSize - tPos < sizeof(TUnit))
            return false;
        TUnit unit;
        std::memcpy(&unit, pubData + tPos, sizeof(TUnit));
        tPos += sizeof(TUnit);
        ruiUnit = unit;
        return true;
    };
    uB_UInt n = 0, i = 0;
    while (rkSink.Left() > 0 && Next(n))
    {
        if (n != 0)
        {
            if (!Next(i))
                break;
            rkSink.Fill(puiPalette[i], n);
            continue;
        }
        if (!Next(n) || n == 0)
            break;
        for (; n > 0 && rkSink.Left() > 0 && Next(i); --n)
            rkSink.Put(puiPalette[i]);
    }
}
}  // namespace

CPandrome::CPandrome()
{
    SupportEveryFormat(m_kSupportedImageTypes);
    m_kSupportedFileExtensions.Add(uB_String("*.rle"));
}

CPandrome::~CPandrome() {}

uB_Bool CPandrome::LoadImg(CGUIImageData& rkImageData, uB_File* pkFile)
{
    if (pkFile == nullptr || !IsSupported(rkImageData.GetImageType()))
        return false;
    pkFile->Reset();
    char acMagic[8];
    if (pkFile->Read8(reinterpret_cast<uB_UByte*>(acMagic), 8) != 8)
        return false;
    if (std::memcmp(acMagic, "uDrw_RLE", 8) == 0)
        return LoadImg_uDrw(rkImageData, pkFile);
    if (std::memcmp(acMagic, "KORU_RLE", 8) == 0)
        return LoadImg_KORU(rkImageData, pkFile);
    return false;
}

uB_Bool CPandrome::LoadImg_uDrw(CGUIImageData& rkImageData, uB_File* pkFile)
{
    uB_UByte aubHead[8];
    if (pkFile->Read8(aubHead, 8) != 8)
        return false;
    // Run bits and colour bits of another kind are not this format: refused without a word. An
    // opaque palette may count no alpha bits, as the library's own writer does.
    if ((aubHead[0] != 8 && aubHead[0] != 16) || (aubHead[4] != 8 && aubHead[4] != 0) || aubHead[5] != 8 ||
        aubHead[6] != 8 || aubHead[7] != 8)
        return false;

    // The header and palette are read in place as 32-bit words, so the bytes must be aligned.
    std::vector<uB_UByte> aubCopy;
    uB_UInt uiSize = 0;
    const uB_UByte* pubData = WholeFile(pkFile, aubCopy, uiSize);
    if (pubData != nullptr && reinterpret_cast<uintptr_t>(pubData) % alignof(uDrw_PrecompiledImageInfo) != 0)
    {
        aubCopy.assign(pubData, pubData + uiSize);
        pubData = aubCopy.data();
    }
    if (pubData == nullptr || !uDrw_PrecompiledImageInfo::IsWellFormed(pubData, uiSize))
    {
        GUI_LOG_ERROR(uB_String("CPandrome::LoadImg_uDrw: malformed run-length image.\n"));
        return false;
    }
    const uDrw_PrecompiledImageInfo* pkInfo = reinterpret_cast<const uDrw_PrecompiledImageInfo*>(pubData);
    if (!CheckSides(pkInfo->uiWidth, pkInfo->uiHeight, "CPandrome::LoadImg_uDrw"))
        return false;
    // An end token may leave the rest of the image undrawn; still no stream can stand for more
    // pixels than its longest runs cover, which bounds the buffer by the file.
    const uint64_t ullUnit = pkInfo->ubRLEBits / 8;
    const uint64_t ullMaxRun = pkInfo->ubRLEBits == 8 ? 0xFFu : 0xFFFFu;
    const uint64_t ullStream = uiSize - pkInfo->uiStartIndexOfColorIndices;
    if (static_cast<uint64_t>(pkInfo->uiWidth) * pkInfo->uiHeight > (ullStream / (2 * ullUnit) + 1) * ullMaxRun)
    {
        GUI_LOG_ERROR(uB_String("CPandrome::LoadImg_uDrw: more pixels than the runs can hold.\n"));
        return false;
    }
    const RowWriter_t pfnWrite = ChooseWriter(rkImageData, CGUICommonEnums::ARGB_8888, "CPandrome::LoadImg_uDrw");
    if (pfnWrite == nullptr)
        return false;
    // The flag says the palette holds opaque colours only: alpha exactly when it is clear.
    rkImageData.SetSourceAlpha(pkInfo->bOpaqueColorsOnly == 0);
    AllocatePixels(rkImageData, pkInfo->uiWidth, pkInfo->uiHeight);
    CPixelSink kSink(rkImageData, pfnWrite);
    const uB_UInt* puiPalette = reinterpret_cast<const uB_UInt*>(pubData + uDrw_PrecompiledImageInfo::HEADER_BYTES);
    if (pkInfo->ubRLEBits == 8)
        DecodeRuns<uB_UByte>(pubData, uiSize, pkInfo->uiStartIndexOfColorIndices, puiPalette, kSink);
    else
        DecodeRuns<uB_UShort>(pubData, uiSize, pkInfo->uiStartIndexOfColorIndices, puiPalette, kSink);
    kSink.Finish();
    return true;
}

uB_Bool CPandrome::LoadImg_KORU(CGUIImageData& rkImageData, uB_File* pkFile)
{
    std::vector<uB_UByte> aubCopy;
    uB_UInt uiSize = 0;
    const uB_UByte* pubData = WholeFile(pkFile, aubCopy, uiSize);
    if (pubData == nullptr || uiSize < cuiKoruHeaderBytes)
    {
        GUI_LOG_ERROR(uB_String("CPandrome::LoadImg_KORU: header cut short.\n"));
        return false;
    }
    const bool bPalette = pubData[9] == 8;
    const uint64_t ullWidth = LE32(pubData + 12), ullHeight = LE32(pubData + 16);
    const uint64_t ullPaletteCount = bPalette ? LE32(pubData + 20) : 0;
    if (!CheckSides(static_cast<int64_t>(ullWidth), static_cast<int64_t>(ullHeight), "CPandrome::LoadImg_KORU"))
        return false;
    const uint64_t ullPackets = cuiKoruHeaderBytes + 4 * ullPaletteCount;
    // A packet of two bytes covers at most 128 pixels: a file that claims more than its packets
    // can cover is cut short or forged.
    if (ullPackets > uiSize || ullWidth * ullHeight > (uiSize - ullPackets) * 64)
    {
        GUI_LOG_ERROR(uB_String("CPandrome::LoadImg_KORU: the file is shorter than its palette or packets.\n"));
        return false;
    }
    const RowWriter_t pfnWrite = ChooseWriter(rkImageData, CGUICommonEnums::ARGB_8888, "CPandrome::LoadImg_KORU");
    if (pfnWrite == nullptr)
        return false;

    const uB_UByte* pubPalette = pubData + cuiKoruHeaderBytes;
    const uB_UByte* pub = pubData + ullPackets;
    const uB_UByte* const pubEnd = pubData + uiSize;
    const size_t tColorBytes = bPalette ? 1 : 4;
    // Reads one colour; false at the end of the file, or for an index past the palette.
    bool bBadIndex = false;
    auto NextColor = [&](uB_UInt& ruiColor) {
        if (static_cast<size_t>(pubEnd - pub) < tColorBytes)
            return false;
        if (!bPalette)
        {
            ruiColor = LE32(pub);
            pub += 4;
            return true;
        }
        const uB_UInt uiIndex = *pub++;
        if (uiIndex >= ullPaletteCount)
        {
            bBadIndex = true;
            return false;
        }
        ruiColor = LE32(pubPalette + 4 * uiIndex);
        return true;
    };
    // The whole image is checked before anything is set on the image data.
    std::vector<uB_UInt> auiColors;
    std::vector<uB_UInt> auiCounts;
    uint64_t ullCovered = 0;
    const uint64_t ullPixels = ullWidth * ullHeight;
    while (ullCovered < ullPixels && pub < pubEnd)
    {
        const uB_UByte ubControl = *pub++;
        const uB_UInt n = (ubControl & 0x7Fu) + 1;
        uB_UInt uiColor = 0;
        if (ubControl & 0x80u)
        {
            if (!NextColor(uiColor))
                break;
            auiColors.push_back(uiColor);
            auiCounts.push_back(n);
            ullCovered += n;
            continue;
        }
        for (uB_UInt k = 0; k < n && ullCovered < ullPixels && NextColor(uiColor); ++k, ++ullCovered)
        {
            auiColors.push_back(uiColor);
            auiCounts.push_back(1);
        }
        if (bBadIndex)
            break;
    }
    if (bBadIndex)
    {
        GUI_LOG_ERROR(uB_String("CPandrome::LoadImg_KORU: palette index past the palette.\n"));
        return false;
    }
    rkImageData.SetSourceAlpha(pubData[10] == 1);
    AllocatePixels(rkImageData, static_cast<uB_UInt>(ullWidth), static_cast<uB_UInt>(ullHeight));
    CPixelSink kSink(rkImageData, pfnWrite);
    for (size_t i = 0; i < auiColors.size(); ++i)
        kSink.Fill(auiColors[i], auiCounts[i]);
    // Pixels that no packet reached stay colour 0.
    kSink.Finish();
    return true;
}
