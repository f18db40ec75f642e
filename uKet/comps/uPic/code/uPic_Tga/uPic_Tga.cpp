// uPic_Tga: TGA header checks against the file's real size, and the pixel readers per image type.
#include "uPic_Tga.h"

#include "uB_File.h"
#include "uB_Platform.h"
#include "uDrw_Bitmap.h"
#include "uDrw_PixelARGB32_Access.h"

namespace
{
// The header of the file last passed to Init, and where its colour map and pixels lie.
TGAHEADER s_tgaHead;
// Records where the colour map and the pixels start and the bytes per map entry; bValid is set
// only after Init has checked that the file holds all of them.
struct TgaLayout
{
    bool bValid;
    unsigned long long ullMapOffset;
    uB_UInt uiEntryBytes;
    unsigned long long ullPixelOffset;
};
// Load refuses while this is invalid.
TgaLayout s_tLayout;

const uB_UInt cuiHeaderSize = 18;

typedef uDrw_PixelARGB32_Access Acc;

// Spreads a 5-bit channel over 8 bits by repeating its top bits at the bottom: 31 gives 255, 16
// gives 132 and 0 gives 0.
inline uB_UByte Widen5(uB_UInt c5) { return static_cast<uB_UByte>((c5 << 3) | (c5 >> 2)); }
}  // namespace

uB_Bool uPic_Tga::Init(uB_File* pkFile)
{
    m_pkFile = pkFile;
    // Reset before any check, so a refused file leaves Load returning false.
    s_tLayout = TgaLayout();
    uB_UByte aubHead[cuiHeaderSize];
    const bool bRead = ReadAt(pkFile, 0, aubHead, cuiHeaderSize);
    if (!bRead)
        return false;
    s_tgaHead.IdLength = aubHead[0];
    s_tgaHead.CmapType = aubHead[1];
    s_tgaHead.ImageType = aubHead[2];
    s_tgaHead.CmapIndex = static_cast<uB_UShort>(ReadLE16(aubHead + 3));
    s_tgaHead.CmapLength = static_cast<uB_UShort>(ReadLE16(aubHead + 5));
    s_tgaHead.CmapEntrySize = aubHead[7];
    s_tgaHead.X_Origin = static_cast<uB_UShort>(ReadLE16(aubHead + 8));
    s_tgaHead.Y_Origin = static_cast<uB_UShort>(ReadLE16(aubHead + 10));
    s_tgaHead.ImageWidth = static_cast<uB_UShort>(ReadLE16(aubHead + 12));
    s_tgaHead.ImageHeight = static_cast<uB_UShort>(ReadLE16(aubHead + 14));
    s_tgaHead.PixelDepth = aubHead[16];
    s_tgaHead.ImagDesc = aubHead[17];

    const uB_UInt uiType = s_tgaHead.ImageType;
    // Only types 1, 2, 3, 9, 10 and 11 pass this step.
    if (uiType == 0 || (uiType > 3 && uiType != 9 && uiType != 10 && uiType != 11))
        return false;
    // The run-length types 9 to 11 are marked here and then refused on the next check.
    m_bCompressed = uiType >= 9;
    const uB_UInt uiDepth = s_tgaHead.PixelDepth;
    // More than 256 map entries is refused because Load_Uncompressed keeps the map in 256-entry
    // buffers.
    if (m_bCompressed || !IsValidSize(s_tgaHead.ImageWidth, s_tgaHead.ImageHeight) ||
        s_tgaHead.CmapLength > 256)
        return false;
    // The variants this decoder reads; 16-bit true colour is not one of them.
    const uB_UInt uiEntry = s_tgaHead.CmapEntrySize;
    const bool bKnown = (uiType == 2 && (uiDepth == 24 || uiDepth == 32)) || (uiType == 3 && uiDepth == 8) ||
                        (uiType == 1 && uiDepth == 8 && s_tgaHead.CmapLength > 0 &&
                         (uiEntry == 15 || uiEntry == 16 || uiEntry == 24 || uiEntry == 32));
    if (!bKnown)
        return false;

    TgaLayout tLayout;
    tLayout.bValid = true;
    // Rounds bits up to whole bytes: 15 or 16 gives 2, and 24 gives 3.
    tLayout.uiEntryBytes = (uiEntry + 7) / 8;
    tLayout.ullMapOffset = cuiHeaderSize + static_cast<unsigned long long>(s_tgaHead.IdLength);
    // For example, with no ID and 256 entries of 3 bytes, the map starts at byte 18 and the pixels
    // at byte 786.
    tLayout.ullPixelOffset =
        tLayout.ullMapOffset + static_cast<unsigned long long>(s_tgaHead.CmapLength) * tLayout.uiEntryBytes;
    // For example, 640 by 480 at 24 bits needs 921600 bytes.
    const unsigned long long ullPixelBytes =
        static_cast<unsigned long long>(s_tgaHead.ImageWidth) * s_tgaHead.ImageHeight * (uiDepth / 8);
    if (tLayout.ullPixelOffset + ullPixelBytes > pkFile->GetFilesize())
        return false;
    // Stored only after every check has passed.
    s_tLayout = tLayout;
    // Positioned after the image ID, as the header leaves a reader.
    if (s_tgaHead.IdLength != 0)
        pkFile->Seek(s_tgaHead.IdLength, 1);
    return true;
}

uB_UInt uPic_Tga::GetWidth() { return s_tgaHead.ImageWidth; }

uB_UInt uPic_Tga::GetHeight() { return s_tgaHead.ImageHeight; }

uB_UInt uPic_Tga::GetColorBits() { return s_tgaHead.PixelDepth; }

uB_Bool uPic_Tga::Load(uDrw_Bitmap* pkBitmap)
{
    if (m_bCompressed || !s_tLayout.bValid)
        return false;
    return Load_Uncompressed(pkBitmap);
}

uB_Bool uPic_Tga::Load_Uncompressed(uDrw_Bitmap* pkBitmap)
{
    const TgaLayout tLayout = s_tLayout;
    if (m_pkFile == nullptr)
        return false;
    // Every return after a successful lock unlocks the bitmap first.
    uB_UByte* pubData = LockTarget(pkBitmap);
    if (pubData == nullptr)
        return false;
    const uB_UInt uiImageWidth = s_tgaHead.ImageWidth;
    const uB_UInt uiImageHeight = s_tgaHead.ImageHeight;
    // This is 1, 3 or 4 for the variants that Init accepts.
    const uB_UInt uiBytes = s_tgaHead.PixelDepth / 8u;

    // Colour-mapped images: indices outside the map read as opaque black.
    uB_UInt auiMap[256];
    const uB_UInt uiMapLength = s_tgaHead.CmapLength;
    if (s_tgaHead.ImageType == 1)
    {
        uB_UByte aubMap[256 * 4];
        // The buffer holds the largest accepted map: 256 entries of 4 bytes.
        if (!ReadAt(m_pkFile, tLayout.ullMapOffset, aubMap, uiMapLength * tLayout.uiEntryBytes))
        {
            pkBitmap->Unlock(0, 0, 0, 0);
            return false;
        }
        for (uB_UInt i = 0; i < uiMapLength; ++i)
        {
            const uB_UByte* pubEntry = aubMap + i * tLayout.uiEntryBytes;
            // A 2-byte entry holds red at bit 10, green at bit 5 and blue at bit 0, 5 bits each;
            // its top bit is ignored.
            if (tLayout.uiEntryBytes == 2)
            {
                const uB_UInt v = ReadLE16(pubEntry);
                auiMap[i] = Acc::PixelFromRGB(Widen5((v >> 10) & 31), Widen5((v >> 5) & 31), Widen5(v & 31));
            }
            else
                auiMap[i] = Acc::PixelFromRGB(pubEntry[2], pubEntry[1], pubEntry[0]);
        }
    }

    const uB_UInt uiRowBytes = uiImageWidth * uiBytes;
    // One file row and, word-aligned after it, the same row as pixels; once for the whole image.
    const size_t tLineOffset = (static_cast<size_t>(uiRowBytes) + 3) & ~static_cast<size_t>(3);
    uB_UByte* pubRow = static_cast<uB_UByte*>(uB_Malloc(tLineOffset + static_cast<size_t>(uiImageWidth) * 4));
    // Seek takes a 32-bit offset, so a larger pixel offset is refused.
    if (pubRow == nullptr || tLayout.ullPixelOffset > 0xFFFFFFFFull ||
        !m_pkFile->Seek(static_cast<uB_UInt>(tLayout.ullPixelOffset), 0))
    {
        uB_Free(pubRow);
        pkBitmap->Unlock(0, 0, 0, 0);
        return false;
    }
    uB_UInt* puiLine = reinterpret_cast<uB_UInt*>(pubRow + tLineOffset);
    const bool bTopDown = (s_tgaHead.ImagDesc & 0x20) != 0;
    const bool bRightToLeft = (s_tgaHead.ImagDesc & 0x10) != 0;
    // Columns past the bitmap's width are dropped.
    const uB_UInt uiOutWidth = uiImageWidth < pkBitmap->GetWidth() ? uiImageWidth : pkBitmap->GetWidth();
    const uB_UInt uiPitch = pkBitmap->GetPitch();
    const uB_UInt uiCmapIndex = s_tgaHead.CmapIndex;
    const uB_UInt uiType = s_tgaHead.ImageType;
    for (uB_UInt i = 0; i < uiImageHeight; ++i)
    {
        const uB_UInt uiRead = m_pkFile->Read8(pubRow, uiRowBytes);
        // After a short read the rest of the row is zero bytes rather than bytes left from the
        // previous row.
        for (uB_UInt k = uiRead; k < uiRowBytes; ++k)
            pubRow[k] = 0;
        // Rows run bottom-up unless bit 0x20 is set, so file row 0 then lands on the last bitmap
        // row.
        const uB_UInt uiRow = bTopDown ? i : uiImageHeight - 1 - i;
        // The row is still read, which keeps the file positioned at the next row.
        if (uiRow >= pkBitmap->GetHeight())
            continue;
        if (uiBytes >= 3)
        {
            // Blue, green, red (and an ignored fourth byte for 32 bits).
            const uB_UByte* pubIn = pubRow;
            for (uB_UInt x = 0; x < uiImageWidth; ++x, pubIn += uiBytes)
                puiLine[x] = Acc::PixelFromRGB(pubIn[2], pubIn[1], pubIn[0]);
        }
        else if (uiType == 3)
        {
            for (uB_UInt x = 0; x < uiImageWidth; ++x)
                puiLine[x] = Acc::PixelFromRGB(pubRow[x], pubRow[x], pubRow[x]);
        }
        else
        {
            for (uB_UInt x = 0; x < uiImageWidth; ++x)
            {
                // Unsigned: an index below the map's first entry wraps past its end.
                const uB_UInt uiIndex = pubRow[x] - uiCmapIndex;
                // For example, with CmapIndex 16, a byte of 10 wraps to a huge index and gives
                // black.
                puiLine[x] = uiIndex < uiMapLength ? auiMap[uiIndex] : Acc::PixelFromRGB(0, 0, 0);
            }
        }
        uB_UInt* puiOut = reinterpret_cast<uB_UInt*>(pubData + static_cast<size_t>(uiRow) * uiPitch);
        // With bit 0x10 the row is mirrored: for a 4-pixel row, output pixel 0 takes source pixel
        // 3.
        if (bRightToLeft)
        {
            for (uB_UInt x = 0; x < uiOutWidth; ++x)
                puiOut[x] = puiLine[uiImageWidth - 1 - x];
        }
        else
            uB_Memcpy(puiOut, puiLine, static_cast<size_t>(uiOutWidth) * 4);
    }
    uB_Free(pubRow);
    pkBitmap->Unlock(0, 0, 0, 0);
    return true;
}
