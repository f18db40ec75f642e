// Seeds of the media readers: small fonts built table by table (TrueType) and as text (BDF), WAV
// files in the sample formats SDL2 reads, and Motion-JPEG AVI files from the tests' own writer.
#include "MJPEGTestSupport.h"
#include "SeedWriter.h"
#include "TrueTypeWriter.h"

#include <cstring>
#include <string>

namespace
{
// ---- Fonts ------------------------------------------------------------------------------------

// Glyphs: 0 the missing glyph (a box with a hole), 1 "A" (a triangle), 2 "W" (a square with a
// curve), 3 space, 4 "y" (glyph 1 moved); the digits 0 and 1 map onto 1 and 2. bLongLoca selects
// the 32-bit glyph locations, bKerning a kern table with the pair A, W.
SeedBytes TrueTypeFont(bool bLongLoca, bool bKerning)
{
    using namespace TrueType;
    Font f;
    f.bLongLoca = bLongLoca;
    Glyph kMissing, kA, kW, kSpace, kY;
    kMissing.akContours = {Box(50, 0, 450, 700), Contour{{{100, 50}, {400, 50}, {400, 650}, {100, 650}}, {}}};
    kA.akContours = {Contour{{{0, 0}, {300, 700}, {600, 0}}, {}}};
    kA.iAdvance = 600;
    kW.akContours = {Contour{{{0, 0}, {0, 600}, {300, 800}, {600, 600}, {600, 0}}, {false, false, true, false, false}}};
    kW.iAdvance = 650;
    kSpace.iAdvance = 250;
    kY.iComponent = 1;
    kY.iDX = 20;
    kY.iDY = -200;
    kY.iAdvance = 620;
    f.akGlyphs = {kMissing, kA, kW, kSpace, kY};
    f.akMap = {{0x20, 3}, {0x30, 1}, {0x31, 2}, {0x41, 1}, {0x57, 2}, {0x79, 4}};
    if (bKerning)
        f.akKerned = {{1, 2}};
    return Write(f);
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
    const FrameBytes aColour = EncodeJpeg(TestPicture(16, 16, 1), 16, 16, 3, false, 75);
    const FrameBytes aColour2 = EncodeJpeg(TestPicture(16, 16, 2), 16, 16, 3, true, 50);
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
    kOdd.aBetween = Chunk("JUNK", FrameBytes(6, 0));
    FrameBytes aMovie = FrameChunks({EncodeJpeg(TestPicture(13, 7, 3), 13, 7, 3, false, 90, true)});
    Append(aMovie, Chunk("01wb", FrameBytes(7, 0x80)));
    rkSink.Add("odd-size-audio.avi", BuildAvi(kOdd, aMovie, 1));
}

CSeedRegistrar s_kFonts("fuzz_font_freetype", WriteFonts);
CSeedRegistrar s_kWavs("fuzz_wav_sdl", WriteWavs);
CSeedRegistrar s_kWavsLoader("fuzz_wav_loader", WriteWavs);
CSeedRegistrar s_kVideos("fuzz_video_mjpeg", WriteVideos);
}  // namespace
