// Test image files made in memory, plain reference decoders and the loader's test scope.
#include "ImageFiles.h"

#include "uB_Platform.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

namespace
{
// Writes the low 16 bits of v, low byte first; anything above them is dropped.
void Put16(Bytes& k, uint32_t v)
{
    k.push_back(static_cast<uint8_t>(v));
    k.push_back(static_cast<uint8_t>(v >> 8));
}
// Little-endian as two halves, low half first: 0x11223344 becomes 44 33 22 11.
void Put32(Bytes& k, uint32_t v)
{
    Put16(k, v & 0xFFFF);
    Put16(k, v >> 16);
}

// libpng's write callback: appends each block to the Bytes that WritePngRows set as the io
// pointer.
void PngWrite(png_structp png, png_bytep data, size_t n)
{
    Bytes* pk = static_cast<Bytes*>(png_get_io_ptr(png));
    pk->insert(pk->end(), data, data + n);
}
// The output is a vector in memory, so there is nothing to flush.
void PngFlush(png_structp) {}

// pub must stay the first member: libpng's cinfo->err points at pub, and JpegErrorExit casts that
// pointer back to the whole struct to reach jump.
struct JpegErr
{
    jpeg_error_mgr pub;
    jmp_buf jump;
};
// Replaces libjpeg's error exit, which would end the process, with a jump back to the setjmp of
// the function that owns cinfo.
void JpegErrorExit(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegErr*>(cinfo->err)->jump, 1); }
// Used by the reference decoder so that warnings about damaged input print nothing.
void JpegSilent(j_common_ptr) {}
}  // namespace

// The libpng calls, in a frame of trivially destructible objects for the error jump.
static bool WritePngRows(png_structp png, png_infop info, const PngSpec& s, Bytes* pkOut, png_colorp pkPalette,
                  int iPaletteCount, png_bytepp ppRows)
{
    // Any libpng error longjmps here with a nonzero value, and the write is reported as failed.
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_write_fn(png, pkOut, PngWrite, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.iWidth), static_cast<png_uint_32>(s.iHeight), s.iBitDepth,
                 s.iColorType, s.bInterlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // PLTE is written only when the spec has at least one full RGB triple.
    if (iPaletteCount > 0)
        png_set_PLTE(png, info, pkPalette, iPaletteCount);
    if (!s.kPaletteAlpha.empty())
        png_set_tRNS(png, info, s.kPaletteAlpha.data(), static_cast<int>(s.kPaletteAlpha.size()), nullptr);
    // A negative iTransparentGrey means no grey transparency key is written.
    if (s.iTransparentGrey >= 0)
    {
        png_color_16 kGrey;
        std::memset(&kGrey, 0, sizeof(kGrey));
        kGrey.gray = static_cast<png_uint_16>(s.iTransparentGrey);
        png_set_tRNS(png, info, nullptr, 0, &kGrey);
    }
    // A gamma of 0 means no gAMA chunk is written.
    if (s.dGamma != 0.0)
        png_set_gAMA(png, info, s.dGamma);
    png_write_info(png, info);
    // Row pointers into s.kRows, each tRowBytes apart, as libpng computes from the header; kRows
    // must hold at least tRowBytes x iHeight bytes.
    const size_t tRowBytes = png_get_rowbytes(png, info);
    for (int y = 0; y < s.iHeight; ++y)
        ppRows[y] = const_cast<png_bytep>(s.kRows.data() + tRowBytes * static_cast<size_t>(y));
    png_write_image(png, ppRows);
    png_write_end(png, nullptr);
    return true;
}

Bytes WritePng(const PngSpec& s)
{
    Bytes kOut;
    // The row pointers and palette live here, outside the setjmp frame, and are handed to
    // WritePngRows.
    std::vector<png_bytep> kRows(static_cast<size_t>(s.iHeight));
    // The spec's palette is flat RGB triples; 24 bytes give 8 entries, and any bytes left over
    // past a multiple of 3 are ignored.
    std::vector<png_color> kPalette(s.kPalette.size() / 3);
    for (size_t i = 0; i < kPalette.size(); ++i)
    {
        kPalette[i].red = s.kPalette[3 * i];
        kPalette[i].green = s.kPalette[3 * i + 1];
        kPalette[i].blue = s.kPalette[3 * i + 2];
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // On failure, whatever was already written is dropped, so callers see an empty vector.
    if (!WritePngRows(png, info, s, &kOut, kPalette.data(), static_cast<int>(kPalette.size()), kRows.data()))
        kOut.clear();
    // Runs on both paths, so the structs are freed whether or not the write succeeded.
    png_destroy_write_struct(&png, &info);
    return kOut;
}

// Reference decoder through libpng's simplified API. BGRA byte order read as a little-endian
// uint32 gives 0xAARRGGBB per pixel.
bool DecodePngPlain(const Bytes& rkFile, int& riWidth, int& riHeight, Pixels& rkPixels)
{
    png_image kImage;
    std::memset(&kImage, 0, sizeof(kImage));
    kImage.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&kImage, rkFile.data(), rkFile.size()))
        return false;
    kImage.format = PNG_FORMAT_BGRA;
    // One uint32 per pixel holds exactly the four BGRA bytes; a stride of 0 below lets libpng
    // derive the row stride from the width.
    rkPixels.assign(static_cast<size_t>(kImage.width) * kImage.height, 0);
    if (!png_image_finish_read(&kImage, nullptr, rkPixels.data(), 0, nullptr))
    {
        png_image_free(&kImage);
        return false;
    }
    riWidth = static_cast<int>(kImage.width);
    riHeight = static_cast<int>(kImage.height);
    return true;
}

// The quality-only form: every other option keeps its JpegOptions default.
Bytes WriteJpeg(int iWidth, int iHeight, int iComponents, const Bytes& rkSamples, int iQuality)
{
    JpegOptions kOptions;
    kOptions.iQuality = iQuality;
    return WriteJpeg(iWidth, iHeight, iComponents, rkSamples, kOptions);
}

Bytes WriteJpeg(int iWidth, int iHeight, int iComponents, const Bytes& rkSamples, const JpegOptions& rkOptions)
{
    jpeg_compress_struct cinfo;
    JpegErr jerr;
    // jpeg_mem_dest allocates this buffer; it is freed with free on both the error path and the
    // normal path.
    unsigned char* pubBuf = nullptr;
    unsigned long ulSize = 0;
    Bytes kOut;
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = JpegErrorExit;
    // Errors longjmp back here, where the compressor and any partial buffer are freed and an empty
    // vector is returned.
    if (setjmp(jerr.jump) != 0)
    {
        jpeg_destroy_compress(&cinfo);
        free(pubBuf);
        return kOut;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &pubBuf, &ulSize);
    cinfo.image_width = static_cast<JDIMENSION>(iWidth);
    cinfo.image_height = static_cast<JDIMENSION>(iHeight);
    cinfo.input_components = iComponents;
    // One component is grey, three is RGB, and any other count is taken as CMYK.
    cinfo.in_color_space = iComponents == 1 ? JCS_GRAYSCALE : (iComponents == 3 ? JCS_RGB : JCS_CMYK);
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, rkOptions.iQuality, TRUE);
    // The sampling factors and progression are set after jpeg_set_defaults, which would otherwise
    // reset them.
    if (rkOptions.bFullChroma)
        for (int i = 0; i < cinfo.num_components; ++i)
            cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    if (rkOptions.bProgressive)
        jpeg_simple_progression(&cinfo);
    cinfo.arith_code = rkOptions.bArithmetic ? TRUE : FALSE;
    cinfo.restart_in_rows = rkOptions.iRestartRows;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height)
    {
        // Row y starts at y x width x components in rkSamples, which must hold height x width x
        // components bytes.
        JSAMPROW pRow = const_cast<JSAMPROW>(rkSamples.data() + static_cast<size_t>(cinfo.next_scanline) *
                                                                      static_cast<size_t>(iWidth) * iComponents);
        jpeg_write_scanlines(&cinfo, &pRow, 1);
    }
    jpeg_finish_compress(&cinfo);
    kOut.assign(pubBuf, pubBuf + ulSize);
    jpeg_destroy_compress(&cinfo);
    free(pubBuf);
    return kOut;
}

// Walks marker segments from byte 2, after the start-of-image marker, skipping each non-scan
// segment by 2 + its length. The walk stops at the end-of-image marker, at a byte that is not
// 0xFF, or when fewer than 4 bytes are left. Each scan's span runs from its SOS marker (tStart),
// past its header (tData), to the end of its coded data (tEnd).
std::vector<JpegScanSpan> JpegScans(const Bytes& rkFile)
{
    std::vector<JpegScanSpan> k;
    size_t i = 2;
    while (i + 4 <= rkFile.size() && rkFile[i] == 0xFF && rkFile[i + 1] != 0xD9)
    {
        const size_t tLength = (static_cast<size_t>(rkFile[i + 2]) << 8) | rkFile[i + 3];
        if (rkFile[i + 1] != 0xDA)
        {
            i += 2 + tLength;
            continue;
        }
        // The lengths are read big-endian, and each counts its own two length bytes but not the
        // marker, hence 2 + tLength.
        JpegScanSpan kSpan{i, i + 2 + tLength, i + 2 + tLength};
        // Coded data runs to the next marker other than a stuffed zero or a restart.
        while (kSpan.tEnd + 1 < rkFile.size() &&
               !(rkFile[kSpan.tEnd] == 0xFF && rkFile[kSpan.tEnd + 1] != 0 &&
                 (rkFile[kSpan.tEnd + 1] < 0xD0 || rkFile[kSpan.tEnd + 1] > 0xD7)))
            ++kSpan.tEnd;
        k.push_back(kSpan);
        // The next segment search resumes at the marker that ended the coded data.
        i = kSpan.tEnd;
    }
    return k;
}

Bytes WithLastScanRepeated(Bytes k, int iTimes)
{
    // Needs at least one scan in the file. Every copy is inserted at the old end of the last scan,
    // so the copies stack up directly behind it.
    const JpegScanSpan kLast = JpegScans(k).back();
    const Bytes kScan(k.begin() + static_cast<long>(kLast.tStart), k.begin() + static_cast<long>(kLast.tEnd));
    for (int i = 0; i < iTimes; ++i)
        k.insert(k.begin() + static_cast<long>(kLast.tEnd), kScan.begin(), kScan.end());
    return k;
}

Bytes WithScanDataRemoved(Bytes k, size_t tScan)
{
    // Only the coded data is removed; the SOS header stays, so the next marker follows it
    // directly.
    const JpegScanSpan kSpan = JpegScans(k)[tScan];
    k.erase(k.begin() + static_cast<long>(kSpan.tData), k.begin() + static_cast<long>(kSpan.tEnd));
    return k;
}

Bytes CutInLastScan(Bytes k)
{
    const JpegScanSpan kLast = JpegScans(k).back();
    // Keeps the first half of the last scan's coded data and drops the rest with the end-of-image
    // marker: 100 data bytes keep 50.
    k.resize(kLast.tData + (kLast.tEnd - kLast.tData) / 2);
    return k;
}

// Reference decoder; each pixel comes out as 0xFFRRGGBB, grey samples copied into all three
// channels.
bool DecodeJpegPlain(const Bytes& rkFile, int& riWidth, int& riHeight, Pixels& rkPixels)
{
    jpeg_decompress_struct cinfo;
    JpegErr jerr;
    Bytes kRow;
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = JpegErrorExit;
    jerr.pub.output_message = JpegSilent;
    // Errors longjmp here; the decompressor is destroyed and the decode reported as failed.
    if (setjmp(jerr.jump) != 0)
    {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, rkFile.data(), static_cast<unsigned long>(rkFile.size()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    riWidth = static_cast<int>(cinfo.output_width);
    riHeight = static_cast<int>(cinfo.output_height);
    rkPixels.assign(static_cast<size_t>(riWidth) * riHeight, 0);
    // The row buffer is sized from the output component count; the loop below handles 1 as grey
    // and reads any other count as RGB triples.
    kRow.resize(static_cast<size_t>(riWidth) * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        const size_t y = cinfo.output_scanline;
        JSAMPROW pRow = kRow.data();
        jpeg_read_scanlines(&cinfo, &pRow, 1);
        for (int x = 0; x < riWidth; ++x)
        {
            uint32_t r, g, b;
            if (cinfo.output_components == 1)
                r = g = b = kRow[static_cast<size_t>(x)];
            else
            {
                r = kRow[3 * static_cast<size_t>(x)];
                g = kRow[3 * static_cast<size_t>(x) + 1];
                b = kRow[3 * static_cast<size_t>(x) + 2];
            }
            // The row index is read before jpeg_read_scanlines advances output_scanline.
            rkPixels[y * static_cast<size_t>(riWidth) + static_cast<size_t>(x)] =
                0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

Bytes MakeBmp(const BmpSpec& s)
{
    const int iAbsHeight = s.iHeight < 0 ? -s.iHeight : s.iHeight;
    // Rows are padded to whole 32-bit words: 7 pixels at 8 bits is 56 bits, so (56 + 31) / 32 = 2
    // words, or 8 bytes.
    const size_t tRowBytes = ((static_cast<size_t>(s.iWidth) * s.iBits + 31) / 32) * 4;
    const uint32_t uiPaletteBytes = static_cast<uint32_t>(s.kPalette.size() * 4);
    // The pixels start after the 14-byte file header, the info header and the palette: 14 + 108 +
    // 16 x 4 = 186 for the 8-bit sample.
    const uint32_t uiOffBits = 14 + s.uiInfoSize + uiPaletteBytes;
    Bytes k;
    k.push_back('B');
    k.push_back('M');
    Put32(k, static_cast<uint32_t>(uiOffBits + tRowBytes * static_cast<size_t>(iAbsHeight)));
    Put32(k, 0);
    Put32(k, uiOffBits);
    Put32(k, s.uiInfoSize);
    Put32(k, static_cast<uint32_t>(s.iWidth));
    // The height is written with its sign, so a negative value marks a top-down file.
    Put32(k, static_cast<uint32_t>(s.iHeight));
    Put16(k, s.usPlanes);
    Put16(k, static_cast<uint32_t>(s.iBits));
    Put32(k, s.uiCompression);
    // The image size is written as 0, followed by the two resolution fields, the colour count from
    // the spec and an important-colour count of 0.
    Put32(k, 0);
    Put32(k, 2835);
    Put32(k, 2835);
    Put32(k, s.uiTotalColors);
    Put32(k, 0);
    // The fixed fields fill 54 bytes; a larger uiInfoSize is padded with zeros, a smaller one cuts
    // the written fields.
    k.resize(14 + s.uiInfoSize, 0);
    // Palette entries are stored as B, G, R and a zero byte.
    for (uint32_t c : s.kPalette)
    {
        k.push_back(static_cast<uint8_t>(c));
        k.push_back(static_cast<uint8_t>(c >> 8));
        k.push_back(static_cast<uint8_t>(c >> 16));
        k.push_back(0);
    }
    for (int i = 0; i < iAbsHeight; ++i)
    {
        // With a positive height the rows are stored bottom-up, so the first row written is image
        // row height - 1.
        const size_t y = static_cast<size_t>(s.iHeight < 0 ? i : iAbsHeight - 1 - i);
        const size_t tStart = k.size();
        for (size_t x = 0; x < static_cast<size_t>(s.iWidth); ++x)
        {
            const size_t n = y * static_cast<size_t>(s.iWidth) + x;
            if (s.iBits < 8)
            {
                // Several indices a byte, the leftmost in the high bits.
                const size_t tPerByte = static_cast<size_t>(8 / s.iBits);
                if (x % tPerByte == 0)
                    k.push_back(0);
                // For 4-bit indices, x = 0 shifts by 8 - 4 = 4 into the high nibble and x = 1 by 8
                // - 8 = 0 into the low one.
                k.back() |= static_cast<uint8_t>(s.kIndices[n] << (8 - s.iBits * static_cast<int>(x % tPerByte + 1)));
            }
            else if (s.iBits == 8)
                k.push_back(s.kIndices[n]);
            else if (s.iBits == 16)
                Put16(k, s.kWords[n]);
            else
            {
                const uint32_t c = s.kColors[n];
                k.push_back(static_cast<uint8_t>(c));
                k.push_back(static_cast<uint8_t>(c >> 8));
                k.push_back(static_cast<uint8_t>(c >> 16));
                if (s.iBits == 32)
                    k.push_back(static_cast<uint8_t>(c >> 24));
            }
        }
        // Padding bytes that are not zero, so that reading them as pixels shows.
        while (k.size() - tStart < tRowBytes)
            k.push_back(0xA5);
    }
    return k;
}

// An 18-byte header, the ID bytes, the colour map, then the pixels; the map type is 1 only when
// kMap has entries.
Bytes MakeTga(const TgaSpec& s)
{
    Bytes k;
    k.push_back(static_cast<uint8_t>(s.iIdLength));
    k.push_back(s.kMap.empty() ? 0 : 1);
    k.push_back(static_cast<uint8_t>(s.iType));
    Put16(k, static_cast<uint32_t>(s.iCmapIndex));
    Put16(k, static_cast<uint32_t>(s.kMap.size()));
    k.push_back(static_cast<uint8_t>(s.iCmapEntrySize));
    // The image origin fields are both written as zero.
    Put16(k, 0);
    Put16(k, 0);
    Put16(k, static_cast<uint32_t>(s.iWidth));
    Put16(k, static_cast<uint32_t>(s.iHeight));
    k.push_back(static_cast<uint8_t>(s.iDepth));
    k.push_back(s.ubDescriptor);
    for (int i = 0; i < s.iIdLength; ++i)
        k.push_back('x');
    for (uint32_t c : s.kMap)
    {
        const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        // Entries of 16 bits or fewer are packed 5-5-5: 0x112233 gives (2 << 10) | (4 << 5) | 6 =
        // 0x886.
        if (s.iCmapEntrySize <= 16)
            Put16(k, ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        else
        {
            // Larger entries are stored blue, green, red, with alpha from the top byte only for
            // 32-bit entries.
            k.push_back(static_cast<uint8_t>(b));
            k.push_back(static_cast<uint8_t>(g));
            k.push_back(static_cast<uint8_t>(r));
            if (s.iCmapEntrySize == 32)
                k.push_back(static_cast<uint8_t>(c >> 24));
        }
    }
    // Depth 8 takes the index bytes as they are; any other depth writes B, G, R and, for 32, alpha
    // from kColors.
    if (s.iDepth == 8)
        k.insert(k.end(), s.kIndices.begin(), s.kIndices.end());
    else
        for (uint32_t c : s.kColors)
        {
            k.push_back(static_cast<uint8_t>(c));
            k.push_back(static_cast<uint8_t>(c >> 8));
            k.push_back(static_cast<uint8_t>(c >> 16));
            if (s.iDepth == 32)
                k.push_back(static_cast<uint8_t>(c >> 24));
        }
    return k;
}

// Five 32-bit little-endian fields, 20 bytes, then the planes as given; their length is not
// checked against the header, so the tests can build short or long files.
Bytes MakeRaw(uint32_t uiWidth, uint32_t uiHeight, uint32_t uiColorType, uint32_t uiAlphaType, const Bytes& rkPlanes)
{
    Bytes k;
    Put32(k, 0x20574152u);
    Put32(k, uiWidth);
    Put32(k, uiHeight);
    Put32(k, uiColorType);
    Put32(k, uiAlphaType);
    k.insert(k.end(), rkPlanes.begin(), rkPlanes.end());
    return k;
}

// The colour plane length field is always w x h x 2, and the alpha field is 1 or 0; 20 bytes
// precede the planes.
Bytes MakeBlu(uint32_t uiWidth, uint32_t uiHeight, bool bAlpha, const Bytes& rkPlanes, char cFourth)
{
    Bytes k = {'B', 'L', 'U', static_cast<uint8_t>(cFourth)};
    Put32(k, uiWidth);
    Put32(k, uiHeight);
    Put32(k, uiWidth * uiHeight * 2);
    Put32(k, bAlpha ? 1 : 0);
    k.insert(k.end(), rkPlanes.begin(), rkPlanes.end());
    return k;
}

std::unique_ptr<uB_MemoryFile> OpenMem(Bytes& rkData)
{
    return std::unique_ptr<uB_MemoryFile>(
        new uB_MemoryFile(rkData.data(), static_cast<uB_UInt>(rkData.size()), uB_File::FS_READACCESS));
}

std::unique_ptr<uB_ROMFile> OpenRom(Bytes& rkData)
{
    return std::unique_ptr<uB_ROMFile>(
        new uB_ROMFile(rkData.data(), static_cast<uB_UInt>(rkData.size()), uB_File::FS_READACCESS));
}

uint32_t RawPixel(uDrw_Bitmap* pkBitmap, uB_UInt x, uB_UInt y)
{
    // Rows are m_uiPitch bytes apart, which can be more than the width's bytes.
    const uint8_t* pubRow =
        static_cast<const uint8_t*>(pkBitmap->m_pkData) + static_cast<size_t>(y) * pkBitmap->m_uiPitch;
    // Four bytes per pixel for the 32-bit types, two for the 16-bit ones, and one byte for any
    // other type.
    switch (pkBitmap->GetType())
    {
    case uDrw::BM_ARGB32:
    case uDrw::BM_RGB32:
    {
        uint32_t v;
        std::memcpy(&v, pubRow + 4 * static_cast<size_t>(x), 4);
        return v;
    }
    case uDrw::BM_RGB565:
    case uDrw::BM_RGB555:
    case uDrw::BM_ARGB4444:
    {
        uint16_t v;
        std::memcpy(&v, pubRow + 2 * static_cast<size_t>(x), 2);
        return v;
    }
    default:
        return pubRow[x];
    }
}

// Row by row, so pixel (x, y) lands at y x width + x, the same order AsPixels uses for a plane.
Pixels ReadRaw(uDrw_Bitmap* pkBitmap)
{
    Pixels k;
    for (uB_UInt y = 0; y < pkBitmap->GetHeight(); ++y)
        for (uB_UInt x = 0; x < pkBitmap->GetWidth(); ++x)
            k.push_back(RawPixel(pkBitmap, x, y));
    return k;
}

TestScreen::TestScreen(uDrw* pkInstance) : uDrw_Screen(pkInstance, uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 0, 4, 4, 1) {}

// uDrw is initialised before uPic, and the screen is made only after both.
LoaderScope::LoaderScope() : m_pkScreen(nullptr)
{
    uDrw::Init();
    uPic::Init();
    m_pkScreen = new TestScreen(uDrw::ms_pkUDRW);
}

LoaderScope::~LoaderScope()
{
    // The teardown is the reverse of the constructor: the screen is released before uPic and then
    // uDrw exit.
    m_pkScreen->Release();
    uPic::Exit();
    uDrw::Exit();
}

// A gradient across x, y and channel plus 4 bits of noise per sample, wrapped to a byte by the
// final mask.
Bytes Picture(int iWidth, int iHeight, int iComponents, uint32_t uiSeed)
{
    Rng kRng(uiSeed);
    Bytes k;
    for (int y = 0; y < iHeight; ++y)
        for (int x = 0; x < iWidth; ++x)
            for (int c = 0; c < iComponents; ++c)
                k.push_back(static_cast<uint8_t>((x * 7 + y * 5 + c * 60 + (kRng.Byte() & 15)) & 0xFF));
    return k;
}
