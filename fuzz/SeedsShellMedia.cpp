// Seeds of the media readers: small fonts built table by table (TrueType) and as text (BDF), WAV
// files in the sample formats SDL2 reads, and Motion-JPEG AVI files from the tests' own writer.
#include "MJPEGTestSupport.h"
#include "SeedWriter.h"

#include <cstring>
#include <string>
#include <utility>

namespace
{
// ---- TrueType ----------------------------------------------------------------------------------

void Put16(SeedBytes& a, uint32_t v)
{
    a.push_back(static_cast<uint8_t>(v >> 8));
    a.push_back(static_cast<uint8_t>(v));
}
void Put32(SeedBytes& a, uint32_t v)
{
    Put16(a, v >> 16);
    Put16(a, v & 0xFFFF);
}
void Set16(SeedBytes& a, size_t t, uint32_t v)
{
    a[t] = static_cast<uint8_t>(v >> 8);
    a[t + 1] = static_cast<uint8_t>(v);
}

// One outline glyph: closed contours of on-curve points (off-curve where bOffCurve marks them),
// coordinates as 16-bit deltas.
struct Contour
{
    std::vector<std::pair<int, int>> akPoints;
    std::vector<bool> abOffCurve;
};

SeedBytes SimpleGlyph(const std::vector<Contour>& akContours)
{
    int iMinX = 32767, iMinY = 32767, iMaxX = -32768, iMaxY = -32768;
    for (const Contour& c : akContours)
        for (const auto& p : c.akPoints)
        {
            iMinX = std::min(iMinX, p.first);
            iMinY = std::min(iMinY, p.second);
            iMaxX = std::max(iMaxX, p.first);
            iMaxY = std::max(iMaxY, p.second);
        }
    SeedBytes a;
    Put16(a, static_cast<uint32_t>(akContours.size()));
    for (int v : {iMinX, iMinY, iMaxX, iMaxY})
        Put16(a, static_cast<uint16_t>(v));
    uint32_t uiEnd = 0;
    for (const Contour& c : akContours)
    {
        uiEnd += static_cast<uint32_t>(c.akPoints.size());
        Put16(a, uiEnd - 1);
    }
    Put16(a, 0);  // no instructions
    for (const Contour& c : akContours)
        for (size_t i = 0; i < c.akPoints.size(); ++i)
            a.push_back(i < c.abOffCurve.size() && c.abOffCurve[i] ? 0x00 : 0x01);
    for (int iAxis = 0; iAxis < 2; ++iAxis)
    {
        int iLast = 0;
        for (const Contour& c : akContours)
            for (const auto& p : c.akPoints)
            {
                const int v = iAxis == 0 ? p.first : p.second;
                Put16(a, static_cast<uint16_t>(v - iLast));
                iLast = v;
            }
    }
    return a;
}

// A glyph made of another one moved by (dx, dy).
SeedBytes CompositeGlyph(uint16_t usGlyph, int dx, int dy)
{
    SeedBytes a;
    Put16(a, 0xFFFF);  // -1 contours: composite
    for (int v : {0, 0, 600, 700})
        Put16(a, static_cast<uint16_t>(v));
    Put16(a, 0x0003);  // arguments are 16-bit x/y offsets
    Put16(a, usGlyph);
    Put16(a, static_cast<uint16_t>(dx));
    Put16(a, static_cast<uint16_t>(dy));
    return a;
}

struct Table
{
    const char* pcTag;
    SeedBytes aData;
};

SeedBytes Sfnt(std::vector<Table> akTables)
{
    SeedBytes a;
    const uint32_t n = static_cast<uint32_t>(akTables.size());
    uint32_t uiPow = 1, uiLog = 0;
    while (uiPow * 2 <= n)
    {
        uiPow *= 2;
        ++uiLog;
    }
    Put32(a, 0x00010000);
    Put16(a, n);
    Put16(a, uiPow * 16);
    Put16(a, uiLog);
    Put16(a, n * 16 - uiPow * 16);
    uint32_t uiOffset = 12 + 16 * n;
    for (const Table& t : akTables)
    {
        a.insert(a.end(), t.pcTag, t.pcTag + 4);
        Put32(a, 0);  // FreeType does not check the sums
        Put32(a, uiOffset);
        Put32(a, static_cast<uint32_t>(t.aData.size()));
        uiOffset += (static_cast<uint32_t>(t.aData.size()) + 3) & ~3u;
    }
    for (const Table& t : akTables)
    {
        a.insert(a.end(), t.aData.begin(), t.aData.end());
        a.resize((a.size() + 3) & ~size_t(3), 0);
    }
    return a;
}

// Glyphs: 0 .notdef (a box with a hole), 1 "A" (a triangle), 2 "W" (a square with a curve),
// 3 space (no outline), 4 "y" (glyph 1 moved); digits map onto 1 and 2. bLongLoca selects the
// 32-bit glyph locations, bKerning a kern table with the pair A, W.
SeedBytes TrueTypeFont(bool bLongLoca, bool bKerning)
{
    const std::vector<SeedBytes> akGlyphs = {
        SimpleGlyph({{{{50, 0}, {50, 700}, {450, 700}, {450, 0}}, {}}, {{{100, 50}, {400, 50}, {400, 650}, {100, 650}}, {}}}),
        SimpleGlyph({{{{0, 0}, {300, 700}, {600, 0}}, {}}}),
        SimpleGlyph({{{{0, 0}, {0, 600}, {300, 800}, {600, 600}, {600, 0}}, {false, false, true, false, false}}}),
        SeedBytes(),
        CompositeGlyph(1, 20, -200)};
    const uint32_t uiGlyphs = static_cast<uint32_t>(akGlyphs.size());

    SeedBytes aGlyf, aLoca;
    for (const SeedBytes& g : akGlyphs)
    {
        bLongLoca ? Put32(aLoca, static_cast<uint32_t>(aGlyf.size())) : Put16(aLoca, static_cast<uint32_t>(aGlyf.size() / 2));
        aGlyf.insert(aGlyf.end(), g.begin(), g.end());
        aGlyf.resize((aGlyf.size() + 3) & ~size_t(3), 0);
    }
    bLongLoca ? Put32(aLoca, static_cast<uint32_t>(aGlyf.size())) : Put16(aLoca, static_cast<uint32_t>(aGlyf.size() / 2));

    SeedBytes aHead;
    Put32(aHead, 0x00010000);
    Put32(aHead, 0x00010000);
    Put32(aHead, 0);           // checksum adjustment
    Put32(aHead, 0x5F0F3CF5);  // magic
    Put16(aHead, 0x000B);
    Put16(aHead, 1000);        // units per em
    for (int i = 0; i < 4; ++i)
        Put32(aHead, 0);       // created, modified
    for (int v : {0, -200, 600, 800})
        Put16(aHead, static_cast<uint16_t>(v));
    Put16(aHead, 0);           // mac style
    Put16(aHead, 8);           // lowest readable size
    Put16(aHead, 2);
    Put16(aHead, bLongLoca ? 1 : 0);
    Put16(aHead, 0);

    SeedBytes aHhea;
    Put32(aHhea, 0x00010000);
    for (int v : {800, -200, 100, 650, 0, 0, 600, 1, 0, 0, 0, 0, 0, 0, 0})
        Put16(aHhea, static_cast<uint16_t>(v));
    Put16(aHhea, uiGlyphs);

    SeedBytes aMaxp;
    Put32(aMaxp, 0x00010000);
    for (uint32_t v : {uiGlyphs, 8u, 2u, 3u, 1u, 2u, 0u, 0u, 0u, 0u, 0u, 0u, 1u, 1u})
        Put16(aMaxp, v);

    SeedBytes aHmtx;
    for (int v : {500, 50, 600, 0, 650, 0, 250, 0, 620, 20})
        Put16(aHmtx, static_cast<uint16_t>(v));

    // Unicode BMP map, format 4: space, 0-1, A, W, y, and the closing segment.
    const std::vector<std::pair<uint16_t, uint16_t>> akSegments = {{0x20, 0x20}, {0x30, 0x31}, {0x41, 0x41},
                                                                   {0x57, 0x57}, {0x79, 0x79}, {0xFFFF, 0xFFFF}};
    const std::vector<uint16_t> ausFirstGlyph = {3, 1, 1, 2, 4, 0};
    const uint32_t uiSegs = static_cast<uint32_t>(akSegments.size());
    SeedBytes aCmap;
    Put16(aCmap, 0);
    Put16(aCmap, 1);
    Put16(aCmap, 3);  // Windows
    Put16(aCmap, 1);  // Unicode BMP
    Put32(aCmap, 12);
    const size_t tSub = aCmap.size();
    Put16(aCmap, 4);
    Put16(aCmap, 0);  // length, set below
    Put16(aCmap, 0);
    Put16(aCmap, uiSegs * 2);
    uint32_t uiPow = 1, uiLog = 0;
    while (uiPow * 2 <= uiSegs)
    {
        uiPow *= 2;
        ++uiLog;
    }
    Put16(aCmap, uiPow * 2);
    Put16(aCmap, uiLog);
    Put16(aCmap, uiSegs * 2 - uiPow * 2);
    for (const auto& s : akSegments)
        Put16(aCmap, s.second);
    Put16(aCmap, 0);
    for (const auto& s : akSegments)
        Put16(aCmap, s.first);
    for (uint32_t i = 0; i < uiSegs; ++i)
        Put16(aCmap, i + 1 == uiSegs ? 1u : static_cast<uint16_t>(ausFirstGlyph[i] - akSegments[i].first));
    for (uint32_t i = 0; i < uiSegs; ++i)
        Put16(aCmap, 0);
    Set16(aCmap, tSub + 2, static_cast<uint32_t>(aCmap.size() - tSub));

    SeedBytes aPost;
    Put32(aPost, 0x00030000);
    Put32(aPost, 0);
    Put16(aPost, static_cast<uint16_t>(-100));
    Put16(aPost, 50);
    for (int i = 0; i < 5; ++i)
        Put32(aPost, 0);

    std::vector<Table> akTables = {{"cmap", aCmap}, {"glyf", aGlyf}, {"head", aHead}, {"hhea", aHhea},
                                   {"hmtx", aHmtx}};
    if (bKerning)
    {
        SeedBytes aKern;
        Put16(aKern, 0);
        Put16(aKern, 1);
        Put16(aKern, 0);       // subtable version
        Put16(aKern, 14 + 6);  // length
        Put16(aKern, 0x0001);  // horizontal, format 0
        for (uint32_t v : {1u, 6u, 0u, 0u})
            Put16(aKern, v);
        Put16(aKern, 1);
        Put16(aKern, 2);
        Put16(aKern, static_cast<uint16_t>(-80));
        akTables.push_back({"kern", aKern});
    }
    akTables.push_back({"loca", aLoca});
    akTables.push_back({"maxp", aMaxp});
    akTables.push_back({"post", aPost});
    return Sfnt(akTables);
}

// A bitmap font in Unicode: A, W and space, 8 pixels high.
const char* const cpcBDF =
    "STARTFONT 2.1\n"
    "FONT -seed-box-medium-r-normal--8-80-75-75-c-60-iso10646-1\n"
    "SIZE 8 75 75\n"
    "FONTBOUNDINGBOX 6 8 0 -1\n"
    "STARTPROPERTIES 4\n"
    "FONT_ASCENT 7\n"
    "FONT_DESCENT 1\n"
    "CHARSET_REGISTRY \"ISO10646\"\n"
    "CHARSET_ENCODING \"1\"\n"
    "ENDPROPERTIES\n"
    "CHARS 3\n"
    "STARTCHAR space\nENCODING 32\nSWIDTH 500 0\nDWIDTH 4 0\nBBX 1 1 0 0\nBITMAP\n00\nENDCHAR\n"
    "STARTCHAR A\nENCODING 65\nSWIDTH 750 0\nDWIDTH 6 0\nBBX 5 7 0 0\nBITMAP\n20\n50\n88\n88\nF8\n88\n88\nENDCHAR\n"
    "STARTCHAR W\nENCODING 87\nSWIDTH 750 0\nDWIDTH 6 0\nBBX 5 8 0 -1\nBITMAP\n88\n88\n88\nA8\nA8\nA8\n50\n50\nENDCHAR\n"
    "ENDFONT\n";

void WriteFonts(CSeedSink& rkSink)
{
    rkSink.Add("short-loca.ttf", TrueTypeFont(false, false));
    rkSink.Add("long-loca-kern.ttf", TrueTypeFont(true, true));
    rkSink.Add("box.bdf", std::string(cpcBDF));
}

// ---- WAV ---------------------------------------------------------------------------------------

void PutLE(SeedBytes& a, uint32_t v, int iBytes)
{
    for (int i = 0; i < iBytes; ++i)
        a.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// RIFF/WAVE with a "fmt " chunk of the given format tag and a "data" chunk of a short rising tone.
SeedBytes Wav(uint16_t usTag, uint16_t usChannels, uint32_t uiRate, uint16_t usBits, uint32_t uiFrames)
{
    const uint32_t uiFrameBytes = usChannels * usBits / 8u;
    SeedBytes aData;
    for (uint32_t f = 0; f < uiFrames; ++f)
        for (uint16_t c = 0; c < usChannels; ++c)
        {
            const uint32_t v = (f * 2654435761u + c * 40503u) >> 7;
            if (usTag == 3)
            {
                float fSample = static_cast<float>(static_cast<int>(f % 64) - 32) / 40.0f;
                uint32_t ui;
                std::memcpy(&ui, &fSample, 4);
                PutLE(aData, ui, 4);
            }
            else
            {
                PutLE(aData, v, usBits / 8);
            }
        }
    SeedBytes a;
    a.insert(a.end(), {'R', 'I', 'F', 'F'});
    PutLE(a, 0, 4);
    a.insert(a.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(a, 16, 4);
    PutLE(a, usTag, 2);
    PutLE(a, usChannels, 2);
    PutLE(a, uiRate, 4);
    PutLE(a, uiRate * uiFrameBytes, 4);
    PutLE(a, uiFrameBytes, 2);
    PutLE(a, usBits, 2);
    a.insert(a.end(), {'d', 'a', 't', 'a'});
    PutLE(a, static_cast<uint32_t>(aData.size()), 4);
    a.insert(a.end(), aData.begin(), aData.end());
    const uint32_t uiRiff = static_cast<uint32_t>(a.size() - 8);
    for (int i = 0; i < 4; ++i)
        a[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(uiRiff >> (8 * i));
    return a;
}

void WriteWavs(CSeedSink& rkSink)
{
    rkSink.Add("pcm8-mono.wav", Wav(1, 1, 8000, 8, 200));
    rkSink.Add("pcm8-stereo.wav", Wav(1, 2, 11025, 8, 150));
    rkSink.Add("pcm16-mono.wav", Wav(1, 1, 22050, 16, 120));
    rkSink.Add("pcm16-stereo.wav", Wav(1, 2, 44100, 16, 100));
    rkSink.Add("float32-mono.wav", Wav(3, 1, 44100, 32, 64));
    rkSink.Add("alaw-mono.wav", Wav(6, 1, 8000, 8, 100));
    rkSink.Add("mulaw-stereo.wav", Wav(7, 2, 8000, 8, 100));
}

// ---- Motion-JPEG AVI ---------------------------------------------------------------------------

void WriteVideos(CSeedSink& rkSink)
{
    const Bytes aColour = EncodeJpeg(TestPicture(16, 16, 1), 16, 16, 3, false, 75);
    const Bytes aColour2 = EncodeJpeg(TestPicture(16, 16, 2), 16, 16, 3, true, 50);
    AviSpec kSpec;
    rkSink.Add("two-frames.avi", BuildAvi(kSpec, FrameChunks({aColour, aColour2}), 2));

    AviSpec kGrey;
    kGrey.uiWidth = 8;
    kGrey.uiHeight = 8;
    kGrey.bIndex = false;
    kGrey.pcHandler = "mjpg";
    rkSink.Add("grey-rec-list.avi", BuildAvi(kGrey, List("rec ", FrameChunks({EncodeJpeg(TestPicture(8, 8), 8, 8, 1, false)})), 1));

    AviSpec kOdd;
    kOdd.uiWidth = 13;
    kOdd.uiHeight = 7;
    kOdd.bAudioStream = true;
    kOdd.uiStreams = 2;
    kOdd.aBetween = Chunk("JUNK", Bytes(6, 0));
    Bytes aMovie = FrameChunks({EncodeJpeg(TestPicture(13, 7, 3), 13, 7, 3, false, 90, true)});
    Append(aMovie, Chunk("01wb", Bytes(7, 0x80)));
    rkSink.Add("odd-size-audio.avi", BuildAvi(kOdd, aMovie, 1));
}

CSeedRegistrar s_kFonts("fuzz_font_freetype", WriteFonts);
CSeedRegistrar s_kWavs("fuzz_wav_sdl", WriteWavs);
CSeedRegistrar s_kVideos("fuzz_video_mjpeg", WriteVideos);
}  // namespace
