// Shared pieces of the decoder modules: the checks of outside sizes, the choice of the output
// format and its row writer, the pixel buffer, reading a whole file, and a sink for decoders
// whose pixels come in runs.
#ifndef DECODERSUPPORT_H
#define DECODERSUPPORT_H

#include "GUIImageData.h"
#include "GUIImageDecoder.h"
#include "uB_Types.h"

#include <cstdint>
#include <vector>

class uB_File;

namespace NDecoderSupport
{
// The largest side an image may have: 16.16 fixed-point maths stays valid up to it.
const int64_t cllMaxSide = 32767;

// Flags every format as one the decoder takes: a decoder refuses what it cannot produce itself.
inline void SupportEveryFormat(CGUIImageDecoder::SupportedImageTypes_t (&akTypes)[CGUIImageDecoder::cuiNofImageTypes])
{
    for (CGUIImageDecoder::SupportedImageTypes_t& rkType : akTypes)
        rkType.bSupported = true;
}

// Whether both sides lie in 1..32767; logs "<pcWho>: image size not supported.\n" otherwise.
bool CheckSides(int64_t llWidth, int64_t llHeight, const char* pcWho);

// Picks eDefault for IMAGE_FORMAT and returns the row writer of the image data's format. A format
// the converter cannot write is logged once as "<pcWho>: unsupported destination-format.\n" and
// gives null: nothing has been allocated then.
CGUIImageDecoder::RowWriter_t ChooseWriter(CGUIImageData& rkData, CGUICommonEnums::ImageType_t eDefault,
                                           const char* pcWho);

// Sets width and height and hands over a zero-filled buffer of the image data's size. The sides
// must have passed CheckSides.
uB_UByte* AllocatePixels(CGUIImageData& rkData, uB_UInt uiWidth, uB_UInt uiHeight);

// The bytes of the whole file: its own memory when it lies in memory, else a copy in rkCopy.
// Null for an empty file or a short read.
const uB_UByte* WholeFile(uB_File* pkFile, std::vector<uB_UByte>& rkCopy, uB_UInt& ruiSize);

// Little-endian values from bytes that the caller has checked are there.
inline uB_UInt LE32(const uB_UByte* pub)
{
    return static_cast<uB_UInt>(pub[0]) | (static_cast<uB_UInt>(pub[1]) << 8) | (static_cast<uB_UInt>(pub[2]) << 16) |
           (static_cast<uB_UInt>(pub[3]) << 24);
}
inline uB_UInt LE16(const uB_UByte* pub) { return static_cast<uB_UInt>(pub[0]) | (static_cast<uB_UInt>(pub[1]) << 8); }

// Takes pixels in image order, in runs or one by one, and writes each row through the row writer
// once it is full. Runs are cut at the end of the image; what no run reaches stays zero.
class CPixelSink
{
public:
    CPixelSink(CGUIImageData& rkData, CGUIImageDecoder::RowWriter_t pfnWrite);
    // Pixels still to come.
    uint64_t Left() const { return m_ullLeft; }
    void Fill(uB_UInt uiColor, uint64_t ullCount);
    void Put(uB_UInt uiColor)
    {
        if (m_ullLeft == 0)
            return;
        m_auiRow[m_uiX++] = uiColor;
        --m_ullLeft;
        if (m_uiX == m_auiRow.size())
            Flush();
    }
    // Writes the row begun; the rest of the buffer stays zero.
    void Finish();

private:
    void Flush();

    std::vector<uB_UInt> m_auiRow;
    CGUIImageDecoder::RowWriter_t m_pfnWrite;
    uB_UByte* m_pubOut;
    uB_UInt m_uiRowBytes;
    uB_UInt m_uiX;
    uint64_t m_ullLeft;
};
}  // namespace NDecoderSupport

#endif
