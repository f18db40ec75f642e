// uPic_Bmp: BMP header checks against the file's real size, and the row readers per pixel depth.
#include "uPic_Bmp.h"

#include "uB_File.h"
#include "uB_Platform.h"
#include "uDrw_Bitmap.h"
#include "uDrw_PixelARGB32_Access.h"

namespace
{
// The header of the file last passed to Init, and what Init derived from it.
bm_header s_tHeader;
bm_info s_tInfo;
struct BmpLayout
{
    uB_UInt uiWidth;
    uB_UInt uiHeight;
    bool bTopDown;
    unsigned long long ullPixelOffset;
    unsigned long long ullRowBytes;
    unsigned long long ullPaletteOffset;
    uB_UInt uiPaletteCount;
};
BmpLayout s_tLayout;

const uB_UInt cuiFileHeaderSize = 14;
const uB_UInt cuiInfoSize = 40;

typedef uDrw_PixelARGB32_Access Acc;

// 5-bit channel widened to 8 bits by repeating its top bits.
inline uB_UByte Widen5(uB_UInt c5) { return static_cast<uB_UByte>((c5 << 3) | (c5 >> 2)); }
}  // namespace

uB_Bool uPic_Bmp::Init(uB_File* pkFile)
{
    m_pkFile = pkFile;
    s_tLayout = BmpLayout();
    uB_UByte aubHead[cuiFileHeaderSize + cuiInfoSize];
    if (!ReadAt(pkFile, 0, aubHead, sizeof(aubHead)))
        return false;
    for (uB_UInt i = 0; i < 2; ++i)
        s_tHeader.acType[i] = aubHead[i];
    for (uB_UInt i = 0; i < 4; ++i)
    {
        s_tHeader.acSize[i] = aubHead[2 + i];
        s_tHeader.acR1[i] = aubHead[6 + i];
        s_tHeader.acOffBits[i] = aubHead[10 + i];
    }
    const uB_UByte* pubInfo = aubHead + cuiFileHeaderSize;
    s_tInfo.ulSize = ReadLE32(pubInfo);
    s_tInfo.lWidth = static_cast<uB_Int>(ReadLE32(pubInfo + 4));
    s_tInfo.lHeight = static_cast<uB_Int>(ReadLE32(pubInfo + 8));
    s_tInfo.usPlanes = static_cast<uB_UShort>(ReadLE16(pubInfo + 12));
    s_tInfo.usBitCount = static_cast<uB_UShort>(ReadLE16(pubInfo + 14));
    s_tInfo.ulCompression = ReadLE32(pubInfo + 16);
    s_tInfo.ulSizeImage = ReadLE32(pubInfo + 20);
    s_tInfo.lXPPM = static_cast<uB_Int>(ReadLE32(pubInfo + 24));
    s_tInfo.lYPPM = static_cast<uB_Int>(ReadLE32(pubInfo + 28));
    s_tInfo.ulTotalColors = ReadLE32(pubInfo + 32);
    s_tInfo.ulImportantColors = ReadLE32(pubInfo + 36);

    const uB_UInt uiBits = s_tInfo.usBitCount;
    if (s_tHeader.acType[0] != 'B' || s_tHeader.acType[1] != 'M' || s_tInfo.ulCompression != 0 ||
        s_tInfo.usPlanes != 1 || (uiBits != 8 && uiBits != 16 && uiBits != 24 && uiBits != 32))
        return false;
    // The 12-byte core header of old files has 16-bit fields that read differently.
    if (s_tInfo.ulSize < cuiInfoSize)
        return false;
    const long long llHeight = s_tInfo.lHeight;
    const long long llAbsHeight = llHeight < 0 ? -llHeight : llHeight;
    if (!IsValidSize(s_tInfo.lWidth, llAbsHeight))
        return false;

    const unsigned long long ullFileSize = pkFile->GetFilesize();
    BmpLayout tLayout;
    tLayout.uiWidth = static_cast<uB_UInt>(s_tInfo.lWidth);
    tLayout.uiHeight = static_cast<uB_UInt>(llAbsHeight);
    tLayout.bTopDown = llHeight < 0;
    tLayout.ullPixelOffset = ReadLE32(s_tHeader.acOffBits);
    // Rows are padded to whole 32-bit words.
    tLayout.ullRowBytes = ((static_cast<unsigned long long>(tLayout.uiWidth) * uiBits + 31) / 32) * 4;
    tLayout.ullPaletteOffset = static_cast<unsigned long long>(cuiFileHeaderSize) + s_tInfo.ulSize;
    tLayout.uiPaletteCount = 0;
    if (uiBits == 8)
    {
        // The colour table follows the information header, whatever its version, with the
        // file's own colour count (0: all 256).
        tLayout.uiPaletteCount = s_tInfo.ulTotalColors == 0 ? 256 : s_tInfo.ulTotalColors;
        if (tLayout.uiPaletteCount > 256 ||
            tLayout.ullPaletteOffset + 4ull * tLayout.uiPaletteCount > ullFileSize)
            return false;
    }
    // All pixel bytes must be in the file; the last row may lack its padding.
    const unsigned long long ullLastRow = (static_cast<unsigned long long>(tLayout.uiWidth) * uiBits + 7) / 8;
    if (tLayout.ullPixelOffset + tLayout.ullRowBytes * (tLayout.uiHeight - 1) + ullLastRow > ullFileSize)
        return false;
    s_tLayout = tLayout;
    return true;
}

uB_UInt uPic_Bmp::GetWidth() { return static_cast<uB_UInt>(s_tInfo.lWidth); }

uB_UInt uPic_Bmp::GetHeight()
{
    const long long llHeight = s_tInfo.lHeight;
    return static_cast<uB_UInt>(llHeight < 0 ? -llHeight : llHeight);
}

uB_UInt uPic_Bmp::GetColorBits() { return s_tInfo.usBitCount; }

uB_Bool uPic_Bmp::Load(uDrw_Bitmap* pkBitmap)
{
    const BmpLayout tLayout = s_tLayout;
    if (tLayout.uiWidth == 0 || m_pkFile == nullptr)
        return false;
    uB_UByte* pubData = LockTarget(pkBitmap);
    if (pubData == nullptr)
        return false;
    const uB_UInt uiBits = s_tInfo.usBitCount;

    // Entries past the file's colour count, and indices past them, read as opaque black.
    uB_UInt auiTable[256];
    for (uB_UInt i = 0; i < 256; ++i)
        auiTable[i] = Acc::PixelFromRGB(0, 0, 0);
    if (uiBits == 8)
    {
        uB_UByte aubPalette[256 * 4];
        const uB_UInt uiBytes = tLayout.uiPaletteCount * 4;
        if (!ReadAt(m_pkFile, tLayout.ullPaletteOffset, aubPalette, uiBytes))
        {
            pkBitmap->Unlock(0, 0, 0, 0);
            return false;
        }
        for (uB_UInt i = 0; i < tLayout.uiPaletteCount; ++i)
            auiTable[i] = Acc::PixelFromRGB(aubPalette[4 * i + 2], aubPalette[4 * i + 1], aubPalette[4 * i]);
    }

    const uB_UInt uiRowBytes = static_cast<uB_UInt>(tLayout.ullRowBytes);
    uB_UByte* pubRow = static_cast<uB_UByte*>(uB_Malloc(uiRowBytes));
    if (pubRow == nullptr || tLayout.ullPixelOffset > 0xFFFFFFFFull ||
        !m_pkFile->Seek(static_cast<uB_UInt>(tLayout.ullPixelOffset), 0))
    {
        uB_Free(pubRow);
        pkBitmap->Unlock(0, 0, 0, 0);
        return false;
    }
    const uB_UInt uiWidth = tLayout.uiWidth < pkBitmap->GetWidth() ? tLayout.uiWidth : pkBitmap->GetWidth();
    const uB_UInt uiPitch = pkBitmap->GetPitch();
    for (uB_UInt i = 0; i < tLayout.uiHeight; ++i)
    {
        // Only the last row may come short (missing padding); nothing missing is left unset.
        const uB_UInt uiRead = m_pkFile->Read8(pubRow, uiRowBytes);
        for (uB_UInt k = uiRead; k < uiRowBytes; ++k)
            pubRow[k] = 0;
        const uB_UInt uiRow = tLayout.bTopDown ? i : tLayout.uiHeight - 1 - i;
        if (uiRow >= pkBitmap->GetHeight())
            continue;
        uB_UInt* puiOut = reinterpret_cast<uB_UInt*>(pubData + static_cast<size_t>(uiRow) * uiPitch);
        const uB_UByte* pubIn = pubRow;
        switch (uiBits)
        {
        case 8:
            for (uB_UInt x = 0; x < uiWidth; ++x)
                puiOut[x] = auiTable[pubIn[x]];
            break;
        case 16:
            // 1-5-5-5, the top bit ignored.
            for (uB_UInt x = 0; x < uiWidth; ++x, pubIn += 2)
            {
                const uB_UInt v = ReadLE16(pubIn);
                puiOut[x] = Acc::PixelFromRGB(Widen5((v >> 10) & 31), Widen5((v >> 5) & 31), Widen5(v & 31));
            }
            break;
        default:
        {
            // Blue, green, red (and an ignored fourth byte for 32 bits).
            const uB_UInt uiStep = uiBits / 8;
            for (uB_UInt x = 0; x < uiWidth; ++x, pubIn += uiStep)
                puiOut[x] = Acc::PixelFromRGB(pubIn[2], pubIn[1], pubIn[0]);
            break;
        }
        }
    }
    uB_Free(pubRow);
    pkBitmap->Unlock(0, 0, 0, 0);
    return true;
}
