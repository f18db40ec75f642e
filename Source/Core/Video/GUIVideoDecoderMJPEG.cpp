// CGUIVideoDecoderMJPEG: the AVI walk with its bounds checks, the priming stream and the row conversion per destination format.
#include "GUIVideoDecoderMJPEG.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "GUIVideoData.h"
#include "GUIVideoJpegFrame.h"
#include "uB_File.h"

#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>

namespace
{
// Huffman tables of the JPEG standard's annex K.3: code counts per length, then the values.
const uB_UByte aubDCLuminanceBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
const uB_UByte aubDCChrominanceBits[16] = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
const uB_UByte aubDCValues[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const uB_UByte aubACLuminanceBits[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
const uB_UByte aubACLuminanceValues[162] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
    0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
    0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};
const uB_UByte aubACChrominanceBits[16] = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};
const uB_UByte aubACChrominanceValues[162] = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
    0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
    0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
    0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
    0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
    0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

// Appends bytes one after another into a buffer the caller supplies, with no bound check, so that
// buffer must hold every byte written; the constructor gives it cuiPrimingStreamSize bytes.
class CStreamBuilder
{
public:
    explicit CStreamBuilder(uB_UByte* pub) : m_pub(pub), m_uiAt(0) {}
    void Byte(uB_UByte ub) { m_pub[m_uiAt++] = ub; }
    void Word(uB_UInt ui)
    {
        Byte(static_cast<uB_UByte>(ui >> 8));
        Byte(static_cast<uB_UByte>(ui));
    }
    void Bytes(const uB_UByte* pub, uB_UInt uiCount)
    {
        std::memcpy(m_pub + m_uiAt, pub, uiCount);
        m_uiAt += uiCount;
    }
    void Marker(uB_UByte ubMarker, uB_UInt uiContentLength)
    {
        Byte(0xFF);
        Byte(ubMarker);
        // A JPEG segment length counts its own two length bytes but not the marker: the 4-byte
        // comment segment comes out as FF FE 00 06.
        Word(uiContentLength + 2);
    }
    void HuffmanTable(uB_UByte ubClassAndID, const uB_UByte* pubBits, const uB_UByte* pubValues, uB_UInt uiValues)
    {
        // The content is the class and ID byte, 16 code counts and the values: 1 + 16 + 12 = 29
        // for a DC table, written as length 31.
        Marker(0xC4, 1 + 16 + uiValues);
        Byte(ubClassAndID);
        Bytes(pubBits, 16);
        Bytes(pubValues, uiValues);
    }
    // Bytes written so far; only an in-range value if every earlier write fitted in the buffer.
    uB_UInt Size() const { return m_uiAt; }

private:
    uB_UByte* m_pub;
    uB_UInt m_uiAt;
};

// A baseline JFIF picture of 1 x 1 grey pixel in three components with the four standard Huffman
// tables: SOI, APP0, COM, DQT, SOF0, DHT x 4, SOS, 2 bytes of entropy data, EOI.
void BuildPrimingStream(uB_UByte* pub)
{
    CStreamBuilder k(pub);
    k.Byte(0xFF);
    k.Byte(0xD8);
    static const uB_UByte aubJFIF[14] = {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    k.Marker(0xE0, sizeof(aubJFIF));
    k.Bytes(aubJFIF, sizeof(aubJFIF));
    static const uB_UByte aubComment[4] = {'M', 'J', 'P', 'G'};
    k.Marker(0xFE, sizeof(aubComment));
    k.Bytes(aubComment, sizeof(aubComment));
    // Two quantisation tables of ones: the single block is all zero anyway.
    k.Marker(0xDB, 2 * 65);
    // Each table is its ID byte followed by 64 entries, which gives the 2 * 65 bytes declared on
    // the marker.
    for (uB_UByte ubTable = 0; ubTable < 2; ++ubTable)
    {
        k.Byte(ubTable);
        for (int i = 0; i < 64; ++i)
            k.Byte(1);
    }
    static const uB_UByte aubFrame[15] = {8, 0, 1, 0, 1, 3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1};
    k.Marker(0xC0, sizeof(aubFrame));
    k.Bytes(aubFrame, sizeof(aubFrame));
    // High nibble 0 for a DC table and 1 for an AC table; low nibble is the table ID, 0 for
    // luminance and 1 for chrominance. The value counts match the array lengths.
    k.HuffmanTable(0x00, aubDCLuminanceBits, aubDCValues, 12);
    k.HuffmanTable(0x10, aubACLuminanceBits, aubACLuminanceValues, 162);
    k.HuffmanTable(0x01, aubDCChrominanceBits, aubDCValues, 12);
    k.HuffmanTable(0x11, aubACChrominanceBits, aubACChrominanceValues, 162);
    static const uB_UByte aubScan[10] = {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
    k.Marker(0xDA, sizeof(aubScan));
    k.Bytes(aubScan, sizeof(aubScan));
    // Y: DC difference 0 ("00"), end of block ("1010"); Cb and Cr: "00", "00"; padded with ones.
    k.Byte(0x28);
    k.Byte(0x03);
    k.Byte(0xFF);
    k.Byte(0xD9);
}

// Little-endian: the bytes 10 00 00 00 give 16. The caller must make sure four bytes can be read.
uB_UInt LE32(const uB_UByte* pub)
{
    return uB_UInt(pub[0]) | (uB_UInt(pub[1]) << 8) | (uB_UInt(pub[2]) << 16) | (uB_UInt(pub[3]) << 24);
}

// The two bytes 34 12 give 0x1234.
uB_UShort LE16(const uB_UByte* pub) { return static_cast<uB_UShort>(pub[0] | (pub[1] << 8)); }

// Compares exactly four bytes with no terminator, so a code shorter than four characters must not
// be passed.
bool IsFourCC(const uB_UByte* pub, const char* pcCode) { return std::memcmp(pub, pcCode, 4) == 0; }

void LogDebug(const char* pcMessage) { GUI_LOG_DEBUG(uB_String(pcMessage)); }

// One pixel of R, G, B into each destination format. The 32-bit ARGB formats are one native
// word; the others name their bytes in memory order.
struct ToRGB565
{
    static const uB_UInt BPP = 2;
    static void Put(const uB_UByte* s, uB_UByte* d)
    {
        // Keeps the top 5, 6 and 5 bits: R 255, G 128, B 0 gives 0xF800 | 0x0400 = 0xFC00, stored
        // in native byte order.
        const uB_UShort us = static_cast<uB_UShort>(((s[0] >> 3) << 11) | ((s[1] >> 2) << 5) | (s[2] >> 3));
        std::memcpy(d, &us, 2);
    }
};
struct ToARGB4444
{
    static const uB_UInt BPP = 2;
    static void Put(const uB_UByte* s, uB_UByte* d)
    {
        // Alpha is forced to 0xF and each channel keeps its top four bits: R 0xAB becomes 0xA in
        // bits 8 to 11.
        const uB_UShort us = static_cast<uB_UShort>(0xF000 | ((s[0] >> 4) << 8) | ((s[1] >> 4) << 4) | (s[2] >> 4));
        std::memcpy(d, &us, 2);
    }
};
struct ToABGR4444
{
    static const uB_UInt BPP = 2;
    static void Put(const uB_UByte* s, uB_UByte* d)
    {
        // The same packing as ToARGB4444 with R and B swapped.
        const uB_UShort us = static_cast<uB_UShort>(0xF000 | ((s[2] >> 4) << 8) | ((s[1] >> 4) << 4) | (s[0] >> 4));
        std::memcpy(d, &us, 2);
    }
};
struct ToZero16
{
    static const uB_UInt BPP = 2;
    // Used for every 16-bit destination not listed in ChooseConverter: each pixel is written as
    // zero.
    static void Put(const uB_UByte*, uB_UByte* d)
    {
        d[0] = 0;
        d[1] = 0;
    }
};
struct ToRGB888
{
    static const uB_UInt BPP = 3;
    static void Put(const uB_UByte* s, uB_UByte* d) { std::memcpy(d, s, 3); }
};
struct ToBGR888
{
    static const uB_UInt BPP = 3;
    static void Put(const uB_UByte* s, uB_UByte* d)
    {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
    }
};
struct ToARGBWord
{
    static const uB_UInt BPP = 4;
    static void Put(const uB_UByte* s, uB_UByte* d)
    {
        // Copied as a native word, so the memory order depends on the machine: on a little-endian
        // machine it is B, G, R, 0xFF.
        const uB_UInt ui = 0xFF000000u | (uB_UInt(s[0]) << 16) | (uB_UInt(s[1]) << 8) | s[2];
        std::memcpy(d, &ui, 4);
    }
};
struct ToABGR
{
    static const uB_UInt BPP = 4;
    static void Put(const uB_UByte* s, uB_UByte* d)
    {
        d[0] = 0xFF;
        d[1] = s[2];
        d[2] = s[1];
        d[3] = s[0];
    }
};
struct ToRGBA
{
    static const uB_UInt BPP = 4;
    static void Put(const uB_UByte* s, uB_UByte* d)
    {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = 0xFF;
    }
};
struct ToBGRA
{
    static const uB_UInt BPP = 4;
    static void Put(const uB_UByte* s, uB_UByte* d)
    {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        d[3] = 0xFF;
    }
};
struct ToWhite
{
    static const uB_UInt BPP = 4;
    // Used for every 24- or 32-bit destination not listed in ChooseConverter: each pixel becomes
    // 0xFFFFFFFF.
    static void Put(const uB_UByte*, uB_UByte* d) { std::memset(d, 0xFF, 4); }
};

template <class Format>
void ConvertRowAs(const uB_UByte* pubRGB, uB_UByte* pubDest, uB_UInt uiWidth)
{
    // The source moves 3 bytes per pixel and the destination moves Format::BPP, so a 100-pixel row
    // reads 300 bytes and writes 200 in a 16-bit format.
    for (uB_UInt x = 0; x < uiWidth; ++x, pubRGB += 3, pubDest += Format::BPP)
        Format::Put(pubRGB, pubDest);
}

// Carries the converter and the destination layout through the void pointer of the C row callback.
struct RowContext_t
{
    void (*pfnConvert)(const uB_UByte*, uB_UByte*, uB_UInt);
    uB_UByte* pubDestination;
    size_t uPitch;
    uB_UInt uiWidth;
};

extern "C" void ConvertDecodedRow(void* pvContext, const unsigned char* pubRGB, unsigned uiRow)
{
    const RowContext_t* pk = static_cast<const RowContext_t*>(pvContext);
    // The pitch is a size_t, so the offset is computed in size_t: at width 640 and 4 bytes, row 2
    // starts at 2 * 2560 = 5120.
    pk->pfnConvert(pubRGB, pk->pubDestination + uiRow * pk->uPitch, pk->uiWidth);
}
}  // namespace

CGUIVideoDecoderMJPEG::CGUIVideoDecoderMJPEG()
    : m_pkScanLineBuffer(nullptr),
      m_uiCurrentFrame(0),
      m_uiCurrentOffset(0),
      m_uiOffsetOfFirstFrame(0),
      m_uiOffsetOfLastFrameEnd(0),
      m_b16BitColor(false),
      m_eDestinationFormat(CGUICommonEnums::BGRA_8888),
      m_pkHuffmanTable(nullptr),
      m_uiHuffmanTableLength(0),
      m_uiWidth(0),
      m_uiHeight(0)
{
    // If this nothrow allocation fails, the constructor returns with a null table and a length of
    // 0, and DecodeFrame later passes exactly those values into the job.
    m_pkHuffmanTable = new (std::nothrow) uB_UByte[cuiPrimingStreamSize];
    if (m_pkHuffmanTable == nullptr)
    {
        GUI_LOG_DEBUG(uB_String("Init: no memory left for huffman-tables\n"));
        return;
    }
    BuildPrimingStream(m_pkHuffmanTable);
    m_uiHuffmanTableLength = cuiPrimingStreamSize;
}

CGUIVideoDecoderMJPEG::~CGUIVideoDecoderMJPEG()
{
    delete[] m_pkHuffmanTable;
    delete[] m_pkScanLineBuffer;
}

// Only 2 selects the 16-bit converters; any other value selects the 24- and 32-bit path.
void CGUIVideoDecoderMJPEG::SetBPP(const uB_UByte& ubBPP) { m_b16BitColor = ubBPP == 2; }

void CGUIVideoDecoderMJPEG::SetDestinationFormat(const CGUICommonEnums::ImageType_t& eFormat)
{
    m_eDestinationFormat = eFormat;
}

uB_Bool CGUIVideoDecoderMJPEG::Decode(CGUIVideoData& rkVideoData, uB_File* pkFile)
{
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        LogDebug("SetData: no open file\n");
        return false;
    }
    const uB_UInt uiFileSize = pkFile->GetFilesize();
    // Old bytes are freed only when this object owns them. The data pointer and frame table are
    // then cleared before any early return, so a failed decode never keeps the previous video's
    // frames.
    if (rkVideoData.GetDeleteData())
        rkVideoData.DeleteData();
    rkVideoData.SetData(nullptr);
    rkVideoData.SetNumberOfFrames(0);
    // Non-null means the file's bytes are used in place and are not owned. Otherwise a copy of at
    // least one byte is made, so an empty file still gets a buffer.
    uB_UByte* pubData = static_cast<uB_UByte*>(pkFile->GetConstantData());
    if (pubData != nullptr)
    {
        rkVideoData.SetDeleteData(false);
    }
    else
    {
        pubData = new uB_UByte[uiFileSize > 0 ? uiFileSize : 1];
        rkVideoData.SetDeleteData(true);
        // The buffer is handed over before reading, so it is freed with the video data even when
        // the read fails.
        rkVideoData.SetData(pubData);
        if (!pkFile->Reset() || pkFile->Read8(pubData, uiFileSize) != uiFileSize)
        {
            LogDebug("SetData: could not read the file\n");
            return false;
        }
    }
    rkVideoData.SetData(pubData);
    rkVideoData.SetDataLength(uiFileSize);

    // Fixed-offset reads only where the file holds the bytes.
    const unsigned long long ullSize = uiFileSize;
    // Ends are compared in 64 bits against the file size, so an offset plus a length can never
    // wrap into range.
    auto Holds = [&](unsigned long long ullEnd) {
        if (ullEnd <= ullSize)
            return true;
        LogDebug("SetData: file too short for the AVI headers\n");
        return false;
    };
    if (!Holds(4))
        return false;
    if (!IsFourCC(pubData, "RIFF"))
    {
        LogDebug("SetData: RIFF header not found\n");
        return false;
    }
    if (!Holds(8))
        return false;
    // The RIFF size counts every byte after the first 8: a 1000-byte file must declare 992.
    if (static_cast<unsigned long long>(LE32(pubData + 4)) + 8 != ullSize)
    {
        GUI_LOG_ERROR(uB_String("SetData: Incorrect filesize\n"));
        return false;
    }
    // The four-character codes at their fixed places, in the order they are checked; the stream
    // count of the AVI header is checked between the fourth and the fifth.
    const struct
    {
        uB_UInt uiOffset;
        const char* pcCode;
        const char* pcMessage;
    } akCodes[] = {{8, "AVI ", "SetData: AVI header not found\n"},     {12, "LIST", "SetData: AVI LIST not found\n"},
                   {20, "hdrl", "SetData: hdrl not found\n"},          {24, "avih", "SetData: avih not found\n"},
                   {88, "LIST", "SetData: AVI LIST2 not found\n"},    {96, "strl", "SetData: strl not found\n"},
                   {100, "strh", "SetData: strh not found\n"}};
    // Checks the entries from uFirst up to uEnd in order, each one bounds first and then code. The
    // first mismatch logs its own message and stops the check.
    auto CodesMatch = [&](size_t uFirst, size_t uEnd) {
        for (size_t i = uFirst; i < uEnd; ++i)
        {
            if (!Holds(akCodes[i].uiOffset + 4ull))
                return false;
            if (!IsFourCC(pubData + akCodes[i].uiOffset, akCodes[i].pcCode))
            {
                LogDebug(akCodes[i].pcMessage);
                return false;
            }
        }
        return true;
    };
    if (!CodesMatch(0, 4))
        return false;
    // The size of the header list, used later to jump past it when looking for the movie list.
    const uB_UInt uiHeaderListSize = LE32(pubData + 16);
    // The avih data is 14 words starting at offset 32, so 32 + 56 = 88 bytes must be present.
    if (!Holds(32 + 56))
        return false;
    uB_UInt auiAVI[14];
    // Each word is read little-endian and then copied whole into the struct. The static_assert
    // checks only the total size, so AVIHeader_t must be 14 consecutive words in this order.
    for (uB_UInt i = 0; i < 14; ++i)
        auiAVI[i] = LE32(pubData + 32 + 4 * i);
    AVIHeader_t kAVI;
    static_assert(sizeof(kAVI) == sizeof(auiAVI), "the avih chunk holds 14 words");
    std::memcpy(&kAVI, auiAVI, sizeof(kAVI));
    if (kAVI.Streams == 0)
    {
        LogDebug("SetData: more than one stream found\n");
        return false;
    }
    if (!CodesMatch(4, sizeof(akCodes) / sizeof(akCodes[0])))
        return false;
    if (!Holds(108 + 52))
        return false;
    const uB_UByte* pubStream = pubData + 108;
    if (!IsFourCC(pubStream, "vids"))
    {
        LogDebug("SetData: vids not found\n");
        return false;
    }
    // The handler code is accepted in either of the two spellings shown, and in no other.
    if (!IsFourCC(pubStream + 4, "MJPG") && !IsFourCC(pubStream + 4, "mjpg"))
    {
        LogDebug("SetData: no MJPEG-content found\n");
        return false;
    }
    // Both sides must lie within 1 to cuiMaxSide before they size any buffer.
    if (kAVI.Width < 1 || kAVI.Width > cuiMaxSide || kAVI.Height < 1 || kAVI.Height > cuiMaxSide)
    {
        LogDebug("SetData: frame size out of range\n");
        return false;
    }

    // The movie list: the chunks after the header list, each size checked against the bytes left.
    unsigned long long ullOffset = 12ull + 8 + uiHeaderListSize;
    bool bFound = false;
    // Each step needs 12 bytes: the chunk ID, its size and the list type at +8 that is compared
    // with "movi".
    while (ullOffset + 12 <= ullSize)
    {
        if (IsFourCC(pubData + ullOffset + 8, "movi"))
        {
            bFound = true;
            break;
        }
        const uB_UInt uiChunkSize = LE32(pubData + ullOffset + 4);
        // Checked by subtraction against the bytes left after the chunk header. An oversized chunk
        // ends the walk, which then reports that no movie list was found.
        if (uiChunkSize > ullSize - ullOffset - 8)
            break;
        ullOffset += 8ull + uiChunkSize;
    }
    if (!bFound)
    {
        LogDebug("SetData: movi list not found\n");
        return false;
    }
    // The movie list's own size goes through the same bound check, so the frame range below lies
    // inside the file.
    const uB_UInt uiMovieListSize = LE32(pubData + ullOffset + 4);
    if (uiMovieListSize > ullSize - ullOffset - 8)
    {
        LogDebug("SetData: movi list larger than the file\n");
        return false;
    }
    // Frames start after the list's 8-byte header and its 4-byte type, and end at the list's
    // declared end.
    m_uiOffsetOfFirstFrame = static_cast<uB_UInt>(ullOffset + 12);
    m_uiOffsetOfLastFrameEnd = static_cast<uB_UInt>(ullOffset + 8 + uiMovieListSize);
    m_uiCurrentFrame = 0;
    m_uiCurrentOffset = m_uiOffsetOfFirstFrame;

    // Each frame takes a chunk header of 8 bytes at least: more frames than that cannot be there.
    uB_UInt uiFrames = kAVI.TotalFrames;
    // A 800-byte file caps the table at 100 entries, however many frames the header claims.
    if (uiFrames > uiFileSize / 8)
        uiFrames = uiFileSize / 8;
    rkVideoData.SetNumberOfFrames(uiFrames);
    const uB_UInt uiLargestFrame = FillFrameOffsets(rkVideoData, uiFrames);
    // The caller sizes its pixel buffer from the header, so the header may not claim more than a
    // frame can hold. A frame that decodes is one baseline scan over all its components, and
    // spends at least two bits (a DC code and an end of block) on each block; the sparsest
    // sampling puts 8 blocks into an MCU of 32 x 32 pixels: 2 bytes for each such square.
    const unsigned long long ullLeast = 2ull * ((kAVI.Width + 31) / 32) * ((kAVI.Height + 31) / 32);
    // At 640 x 480 this is 2 * 20 * 15 = 600 bytes. The frame table is cleared on failure, so the
    // caller finds no frames.
    if (uiLargestFrame < ullLeast)
    {
        LogDebug("SetData: no frame can hold a picture of the header's size\n");
        rkVideoData.SetNumberOfFrames(0);
        return false;
    }
    rkVideoData.SetWidth(kAVI.Width);
    rkVideoData.SetHeight(kAVI.Height);
    // Always 4 here, so GetFrameSize is Width * Height * 4 whatever format SetBPP or
    // SetDestinationFormat chose.
    rkVideoData.SetBPP(4);
    rkVideoData.SetCurrentFrame(0);
    rkVideoData.SetMicroSecondsPerFrame(kAVI.MicroSecPerFrame);

    delete[] m_pkScanLineBuffer;
    m_pkScanLineBuffer = nullptr;
    // The old buffer is freed and the pointer nulled first, so a throwing new leaves no freed
    // pointer behind. Each row holds Width pixels of up to 4 bytes.
    m_pkScanLineBuffer = new uB_UByte[size_t(kAVI.Width) * 4];
    m_uiWidth = kAVI.Width;
    m_uiHeight = kAVI.Height;
    return true;
}

uB_UInt CGUIVideoDecoderMJPEG::FillFrameOffsets(CGUIVideoData& rkVideoData, uB_UInt uiNumberOfFrames)
{
    const uB_UByte* pubData = rkVideoData.GetData();
    if (pubData == nullptr)
        return 0;
    uB_UInt uiLargest = 0;
    const unsigned long long ullEnd = rkVideoData.GetDataLength();
    unsigned long long ullOffset = m_uiOffsetOfFirstFrame;
    // Frame numbers count from 1 and are stored at uiFrame - 1, so the loop stops once
    // uiNumberOfFrames chunks have been found.
    uB_UInt uiFrame = 1;
    while (uiFrame <= uiNumberOfFrames)
    {
        // A LIST chunk is stepped into by its 8-byte header and 4-byte type, so chunks inside a
        // nested list are walked as if they were at the top level.
        if (ullOffset + 4 <= ullEnd && LE32(pubData + ullOffset) == LISTck)
            ullOffset += 12;
        if (ullOffset + 8 > ullEnd)
            break;
        // The chunk ID is read as two little-endian 16-bit halves, the stream and the type, and
        // each is compared with its constant.
        const uB_UShort usStream = LE16(pubData + ullOffset);
        const uB_UShort usType = LE16(pubData + ullOffset + 2);
        const uB_UInt uiSize = LE32(pubData + ullOffset + 4);
        // A chunk that reaches the end of the data is not taken: compared by subtraction.
        if (uiSize >= ullEnd - ullOffset - 8)
            break;
        // Other chunks are passed over without being counted. Entries after the last frame found
        // keep the zeros SetNumberOfFrames gave them.
        if (usStream == STREAM0 && usType == TYPEDC)
        {
            rkVideoData.SetFrameOffset(uiFrame - 1, static_cast<uB_UInt>(ullOffset + 8), uiSize);
            if (uiSize > uiLargest)
                uiLargest = uiSize;
            ++uiFrame;
        }
        ullOffset += 8ull + uiSize;
        // Chunks are padded to an even offset: a 5-byte chunk at 100 ends at 113, and the walk
        // moves on to 114.
        ullOffset += ullOffset & 1;
    }
    // The decode cursor goes back to the first frame after every fill.
    m_uiCurrentOffset = m_uiOffsetOfFirstFrame;
    return uiLargest;
}

// 16-bit output picks one of three layouts, or zeros for any other format, and always reports 2
// bytes. Otherwise it reports 3 bytes for the two 24-bit formats and 4 bytes for the rest, with
// white for unlisted formats.
CGUIVideoDecoderMJPEG::RowConverter_t CGUIVideoDecoderMJPEG::ChooseConverter(uB_UInt& ruiBytesPerPixel) const
{
    RowConverter_t pfn = nullptr;
    if (m_b16BitColor)
    {
        switch (m_eDestinationFormat)
        {
        case CGUICommonEnums::RGB_565:
            pfn = ConvertRowAs<ToRGB565>;
            break;
        case CGUICommonEnums::ARGB_4444:
            pfn = ConvertRowAs<ToARGB4444>;
            break;
        case CGUICommonEnums::ABGR_4444:
            pfn = ConvertRowAs<ToABGR4444>;
            break;
        default:
            pfn = ConvertRowAs<ToZero16>;
            break;
        }
        ruiBytesPerPixel = 2;
        return pfn;
    }
    ruiBytesPerPixel = 4;
    switch (m_eDestinationFormat)
    {
    case CGUICommonEnums::RGB_888:
        ruiBytesPerPixel = 3;
        return ConvertRowAs<ToRGB888>;
    case CGUICommonEnums::BGR_888:
        ruiBytesPerPixel = 3;
        return ConvertRowAs<ToBGR888>;
    case CGUICommonEnums::ARGB_8888:
    case CGUICommonEnums::RGB_8888:
        return ConvertRowAs<ToARGBWord>;
    case CGUICommonEnums::ABGR_8888:
        return ConvertRowAs<ToABGR>;
    case CGUICommonEnums::RGBA_8888:
        return ConvertRowAs<ToRGBA>;
    case CGUICommonEnums::BGRA_8888:
        return ConvertRowAs<ToBGRA>;
    default:
        return ConvertRowAs<ToWhite>;
    }
}

int CGUIVideoDecoderMJPEG::DirectColourSpace() const
{
    // libjpeg then writes the destination's byte order itself, with the same values as R, G, B
    // rows converted afterwards, and no row is copied.
#ifdef JCS_ALPHA_EXTENSIONS
    if (m_b16BitColor)
        return 0;
    // Looks at the first byte of a 1 in memory to find the machine's byte order.
    const uB_UShort usOne = 1;
    uB_UByte ubFirst;
    std::memcpy(&ubFirst, &usOne, 1);
    const bool bLittleEndian = ubFirst == 1;
    switch (m_eDestinationFormat)
    {
    case CGUICommonEnums::RGB_888:
        return JCS_RGB;
    case CGUICommonEnums::BGR_888:
        return JCS_EXT_BGR;
    case CGUICommonEnums::ARGB_8888:
    case CGUICommonEnums::RGB_8888:
        // A native ARGB word sits in memory as B, G, R, A on a little-endian machine and as A, R,
        // G, B on a big-endian one, matching ToARGBWord.
        return bLittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    case CGUICommonEnums::ABGR_8888:
        return JCS_EXT_ABGR;
    case CGUICommonEnums::RGBA_8888:
        return JCS_EXT_RGBA;
    case CGUICommonEnums::BGRA_8888:
        return JCS_EXT_BGRA;
    default:
        // 0 for the 16-bit path, for unlisted formats and when the library has no extended colour
        // spaces.
        return 0;
    }
#else
    return 0;
#endif
}

uB_Bool CGUIVideoDecoderMJPEG::DecodeFrame(const uB_UByte* pubFrame, const uB_UInt& uiSize, uB_UByte* pubDestination)
{
    // A null scan line buffer means Decode has not yet succeeded on this object.
    if (uiSize == 0 || pubFrame == nullptr || pubDestination == nullptr || m_pkScanLineBuffer == nullptr)
        return false;
    uB_UInt uiBPP = 4;
    RowContext_t kContext;
    // The converter and pitch are chosen on every call, so a new destination format takes effect
    // from the next frame on. At width 320 in RGB_888 the pitch is 960.
    kContext.pfnConvert = ChooseConverter(uiBPP);
    kContext.pubDestination = pubDestination;
    kContext.uPitch = size_t(m_uiWidth) * uiBPP;
    kContext.uiWidth = m_uiWidth;

    GUIVideoJpegJob_t kJob;
    kJob.pubPriming = m_pkHuffmanTable;
    kJob.uPrimingSize = m_uiHuffmanTableLength;
    kJob.pubFrame = pubFrame;
    kJob.uFrameSize = uiSize;
    kJob.uiWidth = m_uiWidth;
    kJob.uiHeight = m_uiHeight;
    kJob.pubRow = m_pkScanLineBuffer;
    kJob.pfnRow = ConvertDecodedRow;
    kJob.pvContext = &kContext;
    // The job carries both routes to the destination: the row callback with its context, and the
    // direct colour space with a pitch equal to the callback's.
    kJob.iColourSpace = DirectColourSpace();
    kJob.pubDirect = pubDestination;
    kJob.uDirectPitch = kContext.uPitch;
    // Filled by the decode call, which is given its size. Its text is appended to the log line of
    // every failure result.
    char acMessage[200];
    switch (GUIVideoDecodeJpegFrame(&kJob, acMessage, sizeof(acMessage)))
    {
    case GUI_VIDEO_JPEG_OK:
        return true;
    // The size and component results log the detail in the message buffer. Every other result is
    // logged as a corrupt frame, and all failures return false.
    case GUI_VIDEO_JPEG_SIZE:
        GUI_LOG_DEBUG(uB_String("DecodeFrame: frame of ") + uB_String(acMessage) + " pixels in a video of " +
                      uB_String(m_uiWidth) + "x" + uB_String(m_uiHeight) + "\n");
        return false;
    case GUI_VIDEO_JPEG_COMPONENTS:
        GUI_LOG_DEBUG(uB_String("DecodeFrame: frame with ") + uB_String(acMessage) + " components\n");
        return false;
    default:
        GUI_LOG_DEBUG(uB_String("DecodeFrame: corrupt frame: ") + uB_String(acMessage) + "\n");
        return false;
    }
}
