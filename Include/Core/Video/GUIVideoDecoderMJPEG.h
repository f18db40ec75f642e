// CGUIVideoDecoderMJPEG: Motion-JPEG in AVI (RIFF) files held in memory, one frame at a time through libjpeg.
#ifndef GUIVIDEODECODERMJPEG_H
#define GUIVIDEODECODERMJPEG_H

#include "GUIVideoDecoder.h"

class CGUIVideoDecoderMJPEG : public CGUIVideoDecoder
{
public:
    // The content of the avih chunk.
    struct AVIHeader_t
    {
        uB_UInt MicroSecPerFrame;
        uB_UInt MaxBytesPerSec;
        uB_UInt PaddingGranularity;
        uB_UInt Flags;
        uB_UInt TotalFrames;
        uB_UInt InitialFrames;
        uB_UInt Streams;
        uB_UInt SuggestedBufferSize;
        uB_UInt Width;
        uB_UInt Height;
        uB_UInt Reserved[4];
    };

    // The content of the strh chunk.
    struct StreamHeader_t
    {
        uB_UInt FccType;
        uB_UInt FccHandler;
        uB_UInt Flags;
        uB_UShort Priority;
        uB_UShort Language;
        uB_UInt InitialFrames;
        uB_UInt Scale;
        uB_UInt Rate;
        uB_UInt Start;
        uB_UInt Length;
        uB_UInt SuggestedBufferSize;
        uB_UInt Quality;
        uB_UInt SampleRate;
        uB_UByte Rect[4];
    };

    // Chunk IDs read as little-endian values: "00", "dc" and "LIST".
    static const uB_UShort STREAM0 = 12336;
    static const uB_UShort TYPEDC = 25444;
    static const uB_UInt LISTck = 1414744396;
    static const uB_UInt cuiPrimingStreamSize = 631;
    static const uB_UInt cuiMaxSide = 32767;

    CGUIVideoDecoderMJPEG();
    ~CGUIVideoDecoderMJPEG() override;

    // Every length and count of the file is checked against the bytes that are really there,
    // and the header's size against its largest frame; a refusal is logged and leaves the data
    // with rkVideoData and no frame table.
    uB_Bool Decode(CGUIVideoData& rkVideoData, uB_File* pkFile) override;
    // The frame must have the size of the last decoded file's header, 1 or 3 components in one
    // Huffman-coded sequential scan, and entropy data for all of it; any other frame is logged
    // and abandoned. The destination holds width x
    // height pixels of 2 bytes (16-bit output), 3 (RGB_888, BGR_888) or else 4 bytes.
    uB_Bool DecodeFrame(const uB_UByte* pubFrame, const uB_UInt& uiSize, uB_UByte* pubDestination) override;
    // 2: 16-bit output; any other value: 24- or 32-bit output by format.
    void SetBPP(const uB_UByte& ubBPP) override;
    void SetDestinationFormat(const CGUICommonEnums::ImageType_t& eFormat) override;

    // The decoder's copy of the priming stream, whose Huffman tables frames without their own use.
    const uB_UByte* GetHuffmanTable() const { return m_pkHuffmanTable; }
    uB_UInt GetHuffmanTableLength() const { return m_uiHuffmanTableLength; }

private:
    CGUIVideoDecoderMJPEG(const CGUIVideoDecoderMJPEG&);
    CGUIVideoDecoderMJPEG& operator=(const CGUIVideoDecoderMJPEG&);

    // Returns the size of the largest frame put into the table.
    uB_UInt FillFrameOffsets(CGUIVideoData& rkVideoData, uB_UInt uiNumberOfFrames);
    // Turns one row of R, G, B into the destination format.
    typedef void (*RowConverter_t)(const uB_UByte* pubRGB, uB_UByte* pubDest, uB_UInt uiWidth);
    RowConverter_t ChooseConverter(uB_UInt& ruiBytesPerPixel) const;
    // The libjpeg output colour space that is the destination's own byte order; 0 when none is.
    int DirectColourSpace() const;

    uB_UByte* m_pkScanLineBuffer;
    uB_UInt m_uiCurrentFrame;
    uB_UInt m_uiCurrentOffset;
    uB_UInt m_uiOffsetOfFirstFrame;
    uB_UInt m_uiOffsetOfLastFrameEnd;
    uB_Bool m_b16BitColor;
    CGUICommonEnums::ImageType_t m_eDestinationFormat;
    uB_UByte* m_pkHuffmanTable;
    uB_UInt m_uiHuffmanTableLength;
    // What the last decoded file's header gave; frames of another size are refused.
    uB_UInt m_uiWidth;
    uB_UInt m_uiHeight;
};

#endif
