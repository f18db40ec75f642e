// Test helper: JPEG frames encoded and decoded with plain libjpeg, and AVI (RIFF) files assembled chunk by chunk.
#ifndef MJPEGTESTSUPPORT_H
#define MJPEGTESTSUPPORT_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

typedef std::vector<uint8_t> FrameBytes;

// A test picture: R, G, B per pixel (grey pictures use R), with detail in every block.
inline FrameBytes TestPicture(unsigned w, unsigned h, unsigned uiSeed = 1)
{
    FrameBytes a(size_t(w) * h * 3);
    uint32_t s = uiSeed * 2654435761u;
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
        {
            s = s * 1664525u + 1013904223u;
            uint8_t* p = &a[(size_t(y) * w + x) * 3];
            p[0] = uint8_t((x * 255) / (w > 1 ? w - 1 : 1));
            p[1] = uint8_t((y * 255) / (h > 1 ? h - 1 : 1));
            p[2] = uint8_t(((x / 8 + y / 8) & 1) ? 200 + (s >> 28) : 30 + (s >> 28));
        }
    return a;
}

// Without Huffman tables the frame is what Motion-JPEG cameras write: the decoder must bring them.
inline FrameBytes StripHuffmanTables(const FrameBytes& a)
{
    FrameBytes k(a.begin(), a.begin() + 2);
    size_t i = 2;
    while (i + 4 <= a.size() && a[i] == 0xFF && a[i + 1] != 0xDA)
    {
        const size_t uLength = (size_t(a[i + 2]) << 8) | a[i + 3];
        if (a[i + 1] != 0xC4)
            k.insert(k.end(), a.begin() + i, a.begin() + i + 2 + uLength);
        i += 2 + uLength;
    }
    k.insert(k.end(), a.begin() + i, a.end());
    return k;
}

// iComponents 1 (grey, from the R channel), 3 (colour) or 4 (CMYK, which the decoder refuses).
// bRGBComponents keeps R, G, B as the components (no YCbCr): solid colours then decode exactly.
// pfnTune, if given, changes the compressor's settings (coding, scans) before it starts.
inline FrameBytes EncodeJpeg(const FrameBytes& aRGB, unsigned w, unsigned h, int iComponents, bool bHuffmanTables,
                        int iQuality = 90, bool bRGBComponents = false,
                        void (*pfnTune)(jpeg_compress_struct&) = nullptr)
{
    jpeg_compress_struct c;
    jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    unsigned char* pubOut = nullptr;
    unsigned long ulSize = 0;
    jpeg_mem_dest(&c, &pubOut, &ulSize);
    c.image_width = w;
    c.image_height = h;
    c.input_components = iComponents;
    c.in_color_space = iComponents == 1 ? JCS_GRAYSCALE : iComponents == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, iQuality, TRUE);
    if (bRGBComponents)
        jpeg_set_colorspace(&c, JCS_RGB);
    if (pfnTune != nullptr)
        pfnTune(c);
    jpeg_start_compress(&c, TRUE);
    FrameBytes aRow(size_t(w) * iComponents);
    while (c.next_scanline < h)
    {
        for (unsigned x = 0; x < w; ++x)
            for (int k = 0; k < iComponents; ++k)
                aRow[x * iComponents + k] = aRGB[(size_t(c.next_scanline) * w + x) * 3 + (k < 3 ? k : 0)];
        JSAMPROW p = aRow.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    FrameBytes a(pubOut, pubOut + ulSize);
    jpeg_destroy_compress(&c);
    free(pubOut);
    return bHuffmanTables ? a : StripHuffmanTables(a);
}

// The reference: plain libjpeg into R, G, B with the floating-point inverse DCT.
inline FrameBytes DecodeJpegReference(const FrameBytes& a, unsigned& w, unsigned& h)
{
    jpeg_decompress_struct d;
    jpeg_error_mgr e;
    d.err = jpeg_std_error(&e);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, a.data(), a.size());
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_RGB;
    d.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&d);
    w = d.output_width;
    h = d.output_height;
    FrameBytes aOut(size_t(w) * h * 3);
    while (d.output_scanline < h)
    {
        JSAMPROW p = &aOut[size_t(d.output_scanline) * w * 3];
        jpeg_read_scanlines(&d, &p, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return aOut;
}

inline void PutLE32(FrameBytes& a, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        a.push_back(uint8_t(v >> (8 * i)));
}
inline void PutLE16(FrameBytes& a, uint16_t v)
{
    a.push_back(uint8_t(v));
    a.push_back(uint8_t(v >> 8));
}
inline void SetLE32(FrameBytes& a, size_t i, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        a[i + k] = uint8_t(v >> (8 * k));
}
inline void Append(FrameBytes& a, const FrameBytes& b) { a.insert(a.end(), b.begin(), b.end()); }
inline void Append(FrameBytes& a, const char* pcFourCC) { a.insert(a.end(), pcFourCC, pcFourCC + 4); }

// A chunk: ID, size, data, and one padding byte after odd data.
inline FrameBytes Chunk(const char* pcID, const FrameBytes& aData)
{
    FrameBytes a;
    Append(a, pcID);
    PutLE32(a, uint32_t(aData.size()));
    Append(a, aData);
    if (aData.size() & 1)
        a.push_back(0);
    return a;
}

inline FrameBytes List(const char* pcType, const FrameBytes& aContent)
{
    FrameBytes a;
    Append(a, "LIST");
    PutLE32(a, uint32_t(aContent.size() + 4));
    Append(a, pcType);
    Append(a, aContent);
    return a;
}

struct AviSpec
{
    uint32_t uiWidth = 16, uiHeight = 16;
    uint32_t uiTotalFrames = 0;  // 0: the number of frames given
    uint32_t uiMicroSecPerFrame = 40000;
    uint32_t uiStreams = 1;
    const char* pcType = "vids";
    const char* pcHandler = "MJPG";
    bool bAudioStream = false;  // a second stream header, for audio
    bool bIndex = true;         // an idx1 chunk after the movie list
    FrameBytes aBetween;             // chunks between the header list and the movie list
};

inline FrameBytes StreamHeader(const char* pcType, const char* pcHandler, uint32_t w, uint32_t h)
{
    FrameBytes a;
    Append(a, pcType);
    Append(a, pcHandler);
    PutLE32(a, 0);
    PutLE16(a, 0);
    PutLE16(a, 0);
    for (uint32_t v : {0u, 1u, 25u, 0u, 0u, 0u, 0xFFFFFFFFu, 0u})
        PutLE32(a, v);
    PutLE16(a, 0);
    PutLE16(a, 0);
    PutLE16(a, uint16_t(w));
    PutLE16(a, uint16_t(h));
    return a;
}

// A whole file around the given movie-list content (frame chunks, "rec " lists, other streams).
inline FrameBytes BuildAvi(const AviSpec& s, const FrameBytes& aMovie, uint32_t uiFrames)
{
    FrameBytes aAvih;
    for (uint32_t v : {s.uiMicroSecPerFrame, 0u, 0u, 0x10u, s.uiTotalFrames != 0 ? s.uiTotalFrames : uiFrames, 0u,
                       s.uiStreams, 0u, s.uiWidth, s.uiHeight, 0u, 0u, 0u, 0u})
        PutLE32(aAvih, v);
    FrameBytes aStrf;
    for (uint32_t v : {40u, s.uiWidth, s.uiHeight})
        PutLE32(aStrf, v);
    aStrf.resize(40, 0);
    FrameBytes aStrl = Chunk("strh", StreamHeader(s.pcType, s.pcHandler, s.uiWidth, s.uiHeight));
    Append(aStrl, Chunk("strf", aStrf));
    FrameBytes aHdrl = Chunk("avih", aAvih);
    Append(aHdrl, List("strl", aStrl));
    if (s.bAudioStream)
        Append(aHdrl, List("strl", Chunk("strh", StreamHeader("auds", "\1\0\0\0", 0, 0))));
    FrameBytes aBody;
    Append(aBody, "AVI ");
    Append(aBody, List("hdrl", aHdrl));
    Append(aBody, s.aBetween);
    Append(aBody, List("movi", aMovie));
    if (s.bIndex)
        Append(aBody, Chunk("idx1", FrameBytes(16 * uiFrames, 0)));
    FrameBytes a;
    Append(a, "RIFF");
    PutLE32(a, uint32_t(aBody.size()));
    Append(a, aBody);
    return a;
}

// Plain movie lists: one 00dc chunk per frame.
inline FrameBytes FrameChunks(const std::vector<FrameBytes>& akFrames)
{
    FrameBytes a;
    for (const FrameBytes& k : akFrames)
        Append(a, Chunk("00dc", k));
    return a;
}

#endif
