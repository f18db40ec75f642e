// Test image files made in memory (libpng and libjpeg writers, hand-built BMP, TGA, RAW and BLU),
// plain reference decoders, and a loader scope with a screen that also makes RGB565 surfaces.
#ifndef UPIC_IMAGEFILES_H
#define UPIC_IMAGEFILES_H

#include "uB_MemoryFile.h"
#include "uB_ROMFile.h"
#include "uDrw.h"
#include "uDrw_Bitmap.h"
#include "uDrw_Screen.h"
#include "uPic.h"

#include <cstdint>
#include <memory>
#include <vector>

typedef std::vector<uint8_t> Bytes;
typedef std::vector<uint32_t> Pixels;  // 0xAARRGGBB, rows top first

// Deterministic pseudo-random bytes.
class Rng
{
public:
    explicit Rng(uint32_t uiSeed) : m_ui(uiSeed ? uiSeed : 1) {}
    uint32_t Next()
    {
        m_ui ^= m_ui << 13;
        m_ui ^= m_ui >> 17;
        m_ui ^= m_ui << 5;
        return m_ui;
    }
    uint8_t Byte() { return static_cast<uint8_t>(Next() >> 24); }

private:
    uint32_t m_ui;
};

// ---- PNG ----
struct PngSpec
{
    int iWidth = 0;
    int iHeight = 0;
    int iColorType = 0;  // PNG_COLOR_TYPE_*
    int iBitDepth = 8;
    Bytes kRows;  // packed sample rows as libpng takes them (16-bit samples big-endian)
    std::vector<uint8_t> kPalette;  // r, g, b triples
    std::vector<uint8_t> kPaletteAlpha;  // tRNS of a palette image
    int iTransparentGrey = -1;  // tRNS of a grey image
    double dGamma = 0.0;  // gAMA when not 0
    bool bInterlace = false;
};
// A smooth picture with some noise, iComponents bytes a pixel, rows top first: codecs and filters
// get detail to keep.
Bytes Picture(int iWidth, int iHeight, int iComponents, uint32_t uiSeed);

Bytes WritePng(const PngSpec& rkSpec);
// libpng's simplified reader into 0xAARRGGBB words; false on error.
bool DecodePngPlain(const Bytes& rkFile, int& riWidth, int& riHeight, Pixels& rkPixels);

// ---- JPEG ----
// How the writer codes the picture, beyond libjpeg's defaults (sequential, Huffman, 2x2 chroma).
struct JpegOptions
{
    int iQuality = 90;
    bool bProgressive = false;
    bool bArithmetic = false;
    bool bFullChroma = false;  // every component at full resolution
    int iRestartRows = 0;  // a restart marker every so many MCU rows
};
// iComponents 1 (grey), 3 (RGB) or 4 (CMYK); samples interleaved.
Bytes WriteJpeg(int iWidth, int iHeight, int iComponents, const Bytes& rkSamples, int iQuality = 90);
Bytes WriteJpeg(int iWidth, int iHeight, int iComponents, const Bytes& rkSamples, const JpegOptions& rkOptions);
// Where each scan of a JPEG lies: its SOS segment from the marker, and its coded data.
struct JpegScanSpan
{
    size_t tStart;
    size_t tData;
    size_t tEnd;
};
std::vector<JpegScanSpan> JpegScans(const Bytes& rkFile);
// Spoilt scans of a progressive file: the last scan sent again iTimes (its bits are then already
// there), the coded data of one scan taken out (the scans after it kept), a cut inside the coded
// data of the last scan.
Bytes WithLastScanRepeated(Bytes kFile, int iTimes);
Bytes WithScanDataRemoved(Bytes kFile, size_t tScan);
Bytes CutInLastScan(Bytes kFile);
// libjpeg with its own memory source and defaults, into 0xFF...... words; false on error.
bool DecodeJpegPlain(const Bytes& rkFile, int& riWidth, int& riHeight, Pixels& rkPixels);

// ---- BMP and TGA ----
struct BmpSpec
{
    int iWidth = 0;
    int iHeight = 0;  // negative: rows stored top row first
    int iBits = 24;
    uint32_t uiInfoSize = 40;
    uint32_t uiCompression = 0;
    uint16_t usPlanes = 1;
    uint32_t uiTotalColors = 0;  // the colour count field of an 8-bit file
    std::vector<uint32_t> kPalette;  // 0x00RRGGBB entries written for a file of 8 bits or fewer
    Bytes kIndices;  // 1-, 4- and 8-bit pixels, rows top first
    std::vector<uint16_t> kWords;  // 16-bit pixels, rows top first
    Pixels kColors;  // 24- and 32-bit pixels, rows top first (alpha written as the fourth byte)
};
Bytes MakeBmp(const BmpSpec& rkSpec);

struct TgaSpec
{
    int iWidth = 0;
    int iHeight = 0;
    int iType = 2;
    int iDepth = 24;
    int iIdLength = 0;
    uint8_t ubDescriptor = 0;  // bit 5: top row first, bit 4: right to left
    int iCmapIndex = 0;
    int iCmapEntrySize = 0;
    std::vector<uint32_t> kMap;  // 0xAARRGGBB entries written at the entry size
    Bytes kIndices;  // 8-bit pixels in file order
    Pixels kColors;  // 24- and 32-bit pixels in file order
};
Bytes MakeTga(const TgaSpec& rkSpec);

// ---- Containers ----
Bytes MakeRaw(uint32_t uiWidth, uint32_t uiHeight, uint32_t uiColorType, uint32_t uiAlphaType, const Bytes& rkPlanes);
Bytes MakeBlu(uint32_t uiWidth, uint32_t uiHeight, bool bAlpha, const Bytes& rkPlanes, char cFourth = 'U');

// Memory files over a byte vector that outlives them: one that the reader must copy, one whose
// data is used in place.
std::unique_ptr<uB_MemoryFile> OpenMem(Bytes& rkData);
std::unique_ptr<uB_ROMFile> OpenRom(Bytes& rkData);

// The stored values of a bitmap's pixels (32-, 16- or 8-bit by its format), rows top first.
Pixels ReadRaw(uDrw_Bitmap* pkBitmap);
uint32_t RawPixel(uDrw_Bitmap* pkBitmap, uB_UInt x, uB_UInt y);

// A 4 x 4 ARGB32 screen of the library, which creates the loader's destination surfaces.
class TestScreen : public uDrw_Screen
{
public:
    explicit TestScreen(uDrw* pkInstance);
};

// Starts the graphics library and the loader with a screen, and ends them again.
class LoaderScope
{
public:
    LoaderScope();
    ~LoaderScope();
    uDrw_Screen* Screen() const { return m_pkScreen; }

private:
    TestScreen* m_pkScreen;
};

#endif
