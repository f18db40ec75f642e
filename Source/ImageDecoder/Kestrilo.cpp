// CKestrilo: uncompressed BMP files, bottom-up or top-down, into any format the colour converter writes.
#include "Kestrilo.h"

#include "DecoderSupport.h"
#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "uB_File.h"

#include <cstring>

using namespace NDecoderSupport;

namespace
{
// The 14-byte file header and the 40-byte info header are read together in one block.
const uB_UInt cuiFileHeaderBytes = 14;
const uB_UInt cuiInfoBytes = 40;

// The info header from its little-endian bytes.
CKestrilo::BitmapInfo_t ParseInfo(const uB_UByte* pub)
{
    // Offsets count from the start of the info header, which is file offset 14. Width and height
    // are reinterpreted as signed so that a negative top-down height survives.
    CKestrilo::BitmapInfo_t k;
    k.ulSize = LE32(pub);
    k.lWidth = static_cast<uB_Int>(LE32(pub + 4));
    k.lHeight = static_cast<uB_Int>(LE32(pub + 8));
    k.usPlanes = static_cast<uB_UShort>(LE16(pub + 12));
    k.usBitCount = static_cast<uB_UShort>(LE16(pub + 14));
    k.ulCompression = LE32(pub + 16);
    k.ulSizeImage = LE32(pub + 20);
    k.lXPPM = static_cast<uB_Int>(LE32(pub + 24));
    k.lYPPM = static_cast<uB_Int>(LE32(pub + 28));
    k.ulTotalColors = LE32(pub + 32);
    k.ulImportantColors = LE32(pub + 36);
    return k;
}
}  // namespace

CKestrilo::CKestrilo() : m_bIsPalettized(false), m_pkPalette(nullptr), m_uiPaletteSize(0)
{
    SupportEveryFormat(m_kSupportedImageTypes);
    m_kSupportedFileExtensions.Add(uB_String("*.bmp"));
}

CKestrilo::~CKestrilo() { ReleasePalette(); }

void CKestrilo::ReleasePalette()
{
    delete[] m_pkPalette;
    m_pkPalette = nullptr;
    m_uiPaletteSize = 0;
    m_bIsPalettized = false;
}

// When there is no palette, or the index is at or past its size, the result is a word with its
// alpha byte 0xFF and its colour bytes zero.
uB_UInt CKestrilo::GetColorFromPalette(const uB_UByte& ubIndex) const
{
    return m_pkPalette != nullptr && ubIndex < m_uiPaletteSize ? m_pkPalette[ubIndex] : 0xFF000000u;
}

void CKestrilo::RevertBytes(uB_UByte* pubData, const uB_UInt& uiCount)
{
    if (pubData == nullptr || uiCount == 0)
        return;
    // The loop swaps the ends toward the middle. For 5 bytes it swaps (0,4) and (1,3) and leaves
    // byte 2 in place. The zero-count guard above keeps j from underflowing.
    for (uB_UInt i = 0, j = uiCount - 1; i < j; ++i, --j)
    {
        const uB_UByte ub = pubData[i];
        pubData[i] = pubData[j];
        pubData[j] = ub;
    }
}

uB_Bool CKestrilo::LoadImg(CGUIImageData& rkImageData, uB_File* pkFile)
{
    if (pkFile == nullptr || !IsSupported(rkImageData.GetImageType()))
        return false;
    pkFile->Reset();
    uB_UByte aubHeaders[cuiFileHeaderBytes + cuiInfoBytes] = {};
    const uB_UInt uiRead = pkFile->Read8(aubHeaders, sizeof(aubHeaders));
    // A file with too few bytes or without the "BM" signature is refused silently, as not this
    // decoder's format. Only a file that has the signature but short headers gets logged.
    if (uiRead < 2 || aubHeaders[0] != 'B' || aubHeaders[1] != 'M')
        return false;
    if (uiRead != sizeof(aubHeaders))
    {
        GUI_LOG_ERROR(uB_String("CKestrilo::LoadImg: the headers are cut short.\n"));
        return false;
    }
    const BitmapInfo_t kInfo = ParseInfo(aubHeaders + cuiFileHeaderBytes);
    const uB_UInt uiBits = kInfo.usBitCount;
    // A negative height stores the rows top row first.
    const int64_t llHeight = kInfo.lHeight < 0 ? -static_cast<int64_t>(kInfo.lHeight) : kInfo.lHeight;
    // The height is negated in 64 bits, so even the most negative 32-bit value reaches CheckSides
    // without overflowing.
    if (!CheckSides(kInfo.lWidth, llHeight, "CKestrilo::LoadImg"))
        return false;
    const uB_UInt uiWidth = static_cast<uB_UInt>(kInfo.lWidth), uiHeight = static_cast<uB_UInt>(llHeight);
    rkImageData.SetWidth(uiWidth);
    rkImageData.SetHeight(uiHeight);
    rkImageData.SetSourceAlpha(uiBits == 32);
    // Both faults are logged before the single return, so a file that has both produces two log
    // lines.
    if (kInfo.ulCompression != 0)
        GUI_LOG_ERROR(uB_String("CKestrilo::LoadImg: Compressed BMP are not supported.\n"));
    if (kInfo.usPlanes != 1)
        GUI_LOG_ERROR(uB_String("CKestrilo::LoadImg: Number of planes != 1.\n"));
    if (kInfo.ulCompression != 0 || kInfo.usPlanes != 1)
        return false;
    if (uiBits != 1 && uiBits != 4 && uiBits != 8 && uiBits != 24 && uiBits != 32)
    {
        GUI_LOG_ERROR(uB_String("CKestrilo::LoadImg: bits per pixel not supported.\n"));
        return false;
    }
    // The palette start is derived from ulSize, so a value below 40 would place the palette inside
    // the info header.
    if (kInfo.ulSize < cuiInfoBytes)
    {
        GUI_LOG_ERROR(uB_String("CKestrilo::LoadImg: info header too small.\n"));
        return false;
    }

    // Everything the rows and the palette need must be in the file before anything is allocated.
    const uint64_t ullFileSize = pkFile->GetFilesize();
    // Each row is rounded up to a multiple of 4 bytes. Width 3 at 24 bits is 72 bits, which gives
    // (72+31)/32 = 3 words, or 12 bytes. The last row needs only (72+7)/8 = 9 bytes.
    const uint64_t ullStride = ((static_cast<uint64_t>(uiWidth) * uiBits + 31) / 32) * 4;
    const uint64_t ullLastRow = (static_cast<uint64_t>(uiWidth) * uiBits + 7) / 8;
    // The pixel data offset is stored at bytes 10..13 of the file header.
    const uint64_t ullOffBits = LE32(aubHeaders + 10);
    m_bIsPalettized = uiBits <= 8;
    uint64_t ullPaletteSize = 0;
    if (m_bIsPalettized)
    {
        // Pixels can index no more entries than their bits reach.
        ullPaletteSize = kInfo.ulTotalColors == 0 ? (1u << uiBits) : kInfo.ulTotalColors;
        if (ullPaletteSize > (1u << uiBits))
            ullPaletteSize = 1u << uiBits;
    }
    // The palette follows the info header, whose size ulSize may exceed 40.
    const uint64_t ullPaletteStart = cuiFileHeaderBytes + static_cast<uint64_t>(kInfo.ulSize);
    // The check is done in 64 bits. uiHeight is at least 1 after CheckSides, so uiHeight - 1
    // cannot wrap.
    if (ullPaletteStart + ullPaletteSize * 4 > ullFileSize ||
        ullOffBits + ullStride * (uiHeight - 1) + ullLastRow > ullFileSize)
    {
        GUI_LOG_ERROR(uB_String("CKestrilo::LoadImg: the file is shorter than its palette or rows.\n"));
        // The flag is cleared so that a refused file leaves no palettised state behind.
        m_bIsPalettized = false;
        return false;
    }
    // The default format is RGB_888 for 24-bit files and RGBA_8888 for everything else, palettised
    // depths included.
    const RowWriter_t pfnWrite = ChooseWriter(
        rkImageData, uiBits == 24 ? CGUICommonEnums::RGB_888 : CGUICommonEnums::RGBA_8888, "CKestrilo::LoadImg");
    if (pfnWrite == nullptr)
    {
        m_bIsPalettized = false;
        return false;
    }

    if (m_bIsPalettized)
    {
        // Each palette entry is 4 bytes: blue, green, red and an unused byte. It is repacked into
        // an opaque 0xAARRGGBB word.
        std::vector<uB_UByte> aubPalette(static_cast<size_t>(ullPaletteSize) * 4);
        if (!pkFile->Seek(static_cast<uB_UInt>(ullPaletteStart), 0) ||
            pkFile->Read8(aubPalette.data(), static_cast<uB_UInt>(aubPalette.size())) != aubPalette.size())
        {
            ReleasePalette();
            return false;
        }
        m_uiPaletteSize = static_cast<uB_UInt>(ullPaletteSize);
        m_pkPalette = new uB_UInt[m_uiPaletteSize];
        for (uB_UInt i = 0; i < m_uiPaletteSize; ++i)
            m_pkPalette[i] = 0xFF000000u | (static_cast<uB_UInt>(aubPalette[4 * i + 2]) << 16) |
                             (static_cast<uB_UInt>(aubPalette[4 * i + 1]) << 8) | aubPalette[4 * i];
    }
    // The offset was bounded by the file size above, so the cast to uB_UInt keeps its value.
    if (!pkFile->Seek(static_cast<uB_UInt>(ullOffBits), 0))
    {
        ReleasePalette();
        return false;
    }

    // The buffer is allocated only after every check has passed. It starts zero-filled, so rows
    // that are never read stay zero.
    uB_UByte* pubPixels = AllocatePixels(rkImageData, uiWidth, uiHeight);
    const uB_UInt uiRowBytes = uiWidth * rkImageData.GetBytePerPixel();
    // The image data's filler is moved into the alpha byte and is used for every 24- and 32-bit
    // pixel.
    const uB_UInt uiFiller = static_cast<uB_UInt>(rkImageData.GetFiller()) << 24;
    const bool bTopDown = kInfo.lHeight < 0;
    // aubRow holds a full stride; only the final read asks for the shorter ullLastRow.
    std::vector<uB_UByte> aubRow(static_cast<size_t>(ullStride));
    std::vector<uB_UInt> auiRow(uiWidth);
    for (uB_UInt i = 0; i < uiHeight; ++i)
    {
        // The last row may lack its filler bytes.
        const uB_UInt uiWant = static_cast<uB_UInt>(i + 1 < uiHeight ? ullStride : ullLastRow);
        // A short read stops decoding but still returns true, and the rows not reached stay zero.
        if (pkFile->Read8(aubRow.data(), uiWant) != uiWant)
            break;
        const uB_UByte* pub = aubRow.data();
        switch (uiBits)
        {
        case 24:
        case 32:
            // Blue, green, red (and an unused fourth byte); alpha is the image data's filler.
            for (uB_UInt x = 0; x < uiWidth; ++x, pub += uiBits / 8)
                auiRow[x] = uiFiller | (static_cast<uB_UInt>(pub[2]) << 16) | (static_cast<uB_UInt>(pub[1]) << 8) | pub[0];
            break;
        case 8:
            for (uB_UInt x = 0; x < uiWidth; ++x)
                auiRow[x] = GetColorFromPalette(pub[x]);
            break;
        default:
        {
            // Several pixels a byte, the leftmost in the high bits.
            const uB_UInt uiPerByte = 8 / uiBits, uiMask = (1u << uiBits) - 1;
            for (uB_UInt x = 0; x < uiWidth; ++x)
            {
                // At 4 bits, x=0 takes shift 4 and x=1 takes shift 0. At 1 bit, x=0 takes shift 7
                // down to x=7 with shift 0.
                const uB_UInt uiShift = 8 - uiBits * (x % uiPerByte + 1);
                auiRow[x] = GetColorFromPalette(static_cast<uB_UByte>((pub[x / uiPerByte] >> uiShift) & uiMask));
            }
            break;
        }
        }
        // In a bottom-up file, the first stored row lands in the last output row.
        const uB_UInt uiY = bTopDown ? i : uiHeight - 1 - i;
        pfnWrite(auiRow.data(), uiWidth, pubPixels + static_cast<size_t>(uiY) * uiRowBytes);
    }
    // The palette is needed only while decoding, so it is freed before the successful return.
    ReleasePalette();
    return true;
}
