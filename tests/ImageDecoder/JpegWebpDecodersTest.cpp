// The JPEG and WebP decoder modules on files written by libjpeg's and libwebp's encoders, against
// plain decodes of the same files by the libraries; all six modules in one loader.
#include "DecoderTestSupport.h"
#include "FileTestSupport.h"
#include "GUIComponentManager.h"
#include "GUIImageLoader.h"
#include "GUIResourceFileHandler.h"
#include "Kestrilo.h"
#include "Lindqual.h"
#include "Morvandel.h"
#include "Pandrome.h"
#include "Ostrafen.h"
#include "PackedResourceSupport.h"
#include "TraceCapture.h"
#include "Vellicor.h"

#include <gtest/gtest.h>

#include <webp/decode.h>
#include <webp/encode.h>

#include <memory>

namespace
{
// Overwrites the top byte of every 0xAARRGGBB word with the filler and keeps the colour, so
// 0xFF112233 with filler 0x40 becomes 0x40112233. The result is compared against a decode that was
// given this filler and whose files carry no alpha. The vector is taken by value, so the caller's
// pixels stay as they were.
Pixels WithFiller(Pixels k, uint8_t ubFiller)
{
    for (uint32_t& c : k)
        c = (c & 0xFFFFFFu) | (static_cast<uint32_t>(ubFiller) << 24);
    return k;
}

// ---- JPEG ----

struct JpegVariant
{
    // Appears in the trace of a failing case.
    const char* pcName;
    // Components given to WriteJpeg and Picture: 3 for colour, 1 for grey. It also decides the
    // type that IMAGE_FORMAT resolves to.
    int iComponents;
    // Encoder settings passed to WriteJpeg.
    JpegOptions kOptions;
};

// Seven variants. Each colour variant sets one field on its own default-built JpegOptions, so it
// differs from the plain baseline in that field only. The two grey variants reuse the default and
// the progressive options with one component.
std::vector<JpegVariant> JpegVariants()
{
    JpegOptions kProgressive, kRestarts, kFull, kArithmetic;
    kProgressive.bProgressive = true;
    kRestarts.iRestartRows = 1;
    kFull.bFullChroma = true;
    kArithmetic.bArithmetic = true;
    return {{"baseline 4:2:0", 3, JpegOptions()}, {"progressive", 3, kProgressive}, {"restarts", 3, kRestarts},
            {"4:4:4", 3, kFull},                  {"arithmetic", 3, kArithmetic},  {"grey", 1, JpegOptions()},
            {"grey progressive", 1, kProgressive}};
}

// libjpeg's plain decode of each file is the reference. Every variant is decoded into the 13
// writable formats plus IMAGE_FORMAT, each with an opaque and a translucent filler, which gives 7
// × 14 × 2 = 196 decodes. The filler is the only source of alpha here, because HasSourceAlpha must
// stay false.
TEST(Vellicor, PixelsEqualAPlainLibjpegDecodeInEveryFormat)
{
    // Odd sizes, so that partial blocks and subsampled chroma edges come in.
    const int W = 37, H = 21;
    for (const JpegVariant& rk : JpegVariants())
    {
        const Bytes kFile = WriteJpeg(W, H, rk.iComponents, Picture(W, H, rk.iComponents, 11), rk.kOptions);
        ASSERT_FALSE(kFile.empty());
        int iW = 0, iH = 0;
        Pixels kPlain;
        // iW and iH from the plain decode are not used; the decoder's sides are checked against W
        // and H instead.
        ASSERT_TRUE(DecodeJpegPlain(kFile, iW, iH, kPlain));
        // The 13 writable formats, then IMAGE_FORMAT, which lets the decoder choose the type.
        std::vector<E::ImageType_t> aeFormats(std::begin(caeWritable), std::end(caeWritable));
        aeFormats.push_back(E::IMAGE_FORMAT);
        for (E::ImageType_t eFormat : aeFormats)
            for (uint8_t ubFiller : {uint8_t(255), uint8_t(0x40)})
            {
                SCOPED_TRACE(std::string(rk.pcName) + " " + FormatName(eFormat) + " filler " + std::to_string(ubFiller));
                CVellicor kDecoder;
                CGUIImageData kData;
                kData.SetImageType(eFormat);
                kData.SetFiller(ubFiller);
                ASSERT_TRUE(Decode(kDecoder, kFile, kData));
                EXPECT_EQ(kData.GetWidth(), static_cast<uB_UInt>(W));
                EXPECT_EQ(kData.GetHeight(), static_cast<uB_UInt>(H));
                EXPECT_FALSE(kData.HasSourceAlpha());
                // With IMAGE_FORMAT the decoder picks the type: LUM_8 for grey and RGB_888 for
                // colour. kWant is built below from the type it reports.
                if (eFormat == E::IMAGE_FORMAT)
                {
                    EXPECT_EQ(kData.GetImageType(), rk.iComponents == 1 ? E::LUM_8 : E::RGB_888);
                }
                // The reference with the filler as alpha, passed through the same per-pixel
                // converter that the decoder's formats are defined by.
                Bytes kWant = Expected(WithFiller(kPlain, ubFiller), kData.GetImageType());
                // Grey into LUM_8: the samples themselves.
                if (rk.iComponents == 1 && kData.GetImageType() == E::LUM_8)
                    for (size_t i = 0; i < kPlain.size(); ++i)
                        kWant[i] = static_cast<uint8_t>(kPlain[i]);
                // The buffer must equal the reference byte for byte, with no tolerance.
                EXPECT_EQ(Buffer(kData), kWant);
            }
    }
}

// Keeps half, three quarters, and all but the last two bytes of the file; the last cut drops the
// end-of-image marker. Each cut must still load and give the same bytes as a plain libjpeg decode
// of the same cut.
TEST(Vellicor, CutFilesDecodeLikeAPlainDecodeOfWhatIsThere)
{
    const int W = 64, H = 48;
    const Bytes kFile = WriteJpeg(W, H, 3, Picture(W, H, 3, 3));
    for (size_t tKeep : {kFile.size() / 2, kFile.size() - 2, kFile.size() * 3 / 4})
    {
        SCOPED_TRACE(tKeep);
        // The keep length is cast to the signed type that iterator arithmetic takes.
        const Bytes kCut(kFile.begin(), kFile.begin() + static_cast<long>(tKeep));
        int iW = 0, iH = 0;
        Pixels kPlain;
        ASSERT_TRUE(DecodeJpegPlain(kCut, iW, iH, kPlain));
        CVellicor kDecoder;
        CGUIImageData kData;
        kData.SetImageType(E::ARGB_8888);
        ASSERT_TRUE(Decode(kDecoder, kCut, kData));
        EXPECT_EQ(Buffer(kData), Expected(kPlain, E::ARGB_8888));
    }
}

TEST(Vellicor, RefusalsAndTheirLines)
{
    const Bytes kGood = WriteJpeg(16, 16, 3, Picture(16, 16, 3, 5));
    // The SOF0 marker: precision, height, width and components follow its length.
    size_t tSof = 0;
    for (size_t i = 2; i + 1 < kGood.size(); ++i)
        if (kGood[i] == 0xFF && kGood[i + 1] == 0xC0)
        {
            tSof = i;
            break;
        }
    ASSERT_NE(tSof, 0u);
    // Patches the frame header in a copy of kGood. After the marker come the length (+2, +3) and
    // the precision (+4), then height (+5, +6) and width (+7, +8) big-endian, then the component
    // count (+9). For example, 65500 is written as 0xFF 0xDC. A negative iComponents leaves the
    // count unchanged.
    auto WithSof = [&](int iHeight, int iWidth, int iComponents) {
        Bytes k = kGood;
        k[tSof + 5] = static_cast<uint8_t>(iHeight >> 8), k[tSof + 6] = static_cast<uint8_t>(iHeight);
        k[tSof + 7] = static_cast<uint8_t>(iWidth >> 8), k[tSof + 8] = static_cast<uint8_t>(iWidth);
        if (iComponents >= 0)
            k[tSof + 9] = static_cast<uint8_t>(iComponents);
        return k;
    };
    struct Case
    {
        const char* pcName;
        Bytes kFile;
        const char* pcLine;  // null: refused silently
    };
    // Each case must be refused with no buffer. It gives either no trace line or exactly one line
    // that holds "ERROR: " plus the listed text. libjpeg's own message follows its prefix, so only
    // the prefix is matched. The 4000 × 4000 header sits in a file encoded for 16 × 16 and draws
    // the same size line as 65500 × 65500.
    const Case akCases[] = {
        {"FF D8 00", Bytes{0xFF, 0xD8, 0x00, 0xFF, 0xE0}, nullptr},
        {"two bytes", Bytes{0xFF, 0xD8}, nullptr},
        {"not a JPEG", Bytes{'B', 'M', 0, 0}, nullptr},
        {"nothing after the marker", Bytes{0xFF, 0xD8, 0xFF}, "Vellicor_ErrorExit::libjpeg error occured: "},
        {"corrupt header: no components", WithSof(16, 16, 0), "Vellicor_ErrorExit::libjpeg error occured: "},
        {"65500 x 65500", WithSof(65500, 65500, -1), "CVellicor::LoadImg: image size not supported.\n"},
        {"more pixels than the file's bits", WithSof(4000, 4000, -1), "CVellicor::LoadImg: image size not supported.\n"},
        {"CMYK", WriteJpeg(8, 8, 4, Picture(8, 8, 4, 2)), "CVellicor::LoadImg: CMYK and YCCK images are not supported.\n"},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        // A new capture for each case, so the lines counted belong to this case only.
        CTraceCapture kTrace;
        CVellicor kDecoder;
        CGUIImageData kData;
        EXPECT_FALSE(Decode(kDecoder, rk.kFile, kData));
        EXPECT_EQ(kData.GetData(), nullptr);
        const std::vector<std::string> akLines = kTrace.Lines();
        if (rk.pcLine == nullptr)
        {
            EXPECT_TRUE(akLines.empty());
            continue;
        }
        ASSERT_EQ(akLines.size(), 1u);
        EXPECT_NE(akLines[0].find(std::string("ERROR: ") + rk.pcLine), std::string::npos) << akLines[0];
        // Every refusal line ends in ".\n", including libjpeg's, whose wording after the prefix is
        // not fixed here.
        EXPECT_EQ(akLines[0].substr(akLines[0].size() - 2), ".\n");
    }

    // A wanted format the converter cannot write: one line, nothing allocated.
    CTraceCapture kTrace;
    CVellicor kDecoder;
    CGUIImageData kData;
    // ARGB_4444 is one of the unwritable formats. The file is valid, so the format alone causes
    // the refusal.
    kData.SetImageType(E::ARGB_4444);
    EXPECT_FALSE(Decode(kDecoder, kGood, kData));
    EXPECT_EQ(kData.GetData(), nullptr);
    EXPECT_EQ(kTrace.Count("CVellicor::LoadImg: unsupported destination-format.\n"), 1u);
    // The format line is the only line: nothing else is reported once the format is refused.
    EXPECT_EQ(kTrace.Lines().size(), 1u);
}

TEST(Vellicor, ProgressiveScansMustBringWhatTheImageLacks)
{
    // Scans that add nothing would make libjpeg walk the whole image once each.
    JpegOptions kProgressive;
    kProgressive.bProgressive = true;
    const Bytes kFile = WriteJpeg(32, 24, 1, Picture(32, 24, 1, 99), kProgressive);
    // Asks for at least three scans, so that scan index 2, which is emptied below, exists.
    ASSERT_GE(JpegScans(kFile).size(), 3u);
    const struct
    {
        const char* pcName;
        Bytes kFile;
        bool bLoads;
    } akCases[] = {
        {"whole file", kFile, true},
        {"cut in its last scan", CutInLastScan(kFile), true},
        {"last scan sent twice", WithLastScanRepeated(kFile, 1), false},
        {"last scan sent 300 more times", WithLastScanRepeated(kFile, 300), false},
        {"first scan without its data", WithScanDataRemoved(kFile, 0), false},
        {"a middle scan without its data", WithScanDataRemoved(kFile, 2), false},
    };
    for (const auto& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        CTraceCapture kTrace;
        CVellicor kDecoder;
        CGUIImageData kData;
        // A cut last scan still loads. A repeated scan, or a scan emptied of its data, must be
        // refused.
        EXPECT_EQ(Decode(kDecoder, rk.kFile, kData), rk.bLoads);
        // Exactly one libjpeg error line on a refusal, and none on a load.
        EXPECT_EQ(kTrace.Count("ERROR: Vellicor_ErrorExit::libjpeg error occured: "), rk.bLoads ? 0u : 1u);
    }
}

TEST(Vellicor, InstancesKeepTheirOwnInputState)
{
    // Destroying one decoder leaves another's input buffer alone, and after a refusal an
    // instance decodes the next file as well as a fresh one.
    const Bytes kFile = WriteJpeg(20, 10, 3, Picture(20, 10, 3, 8));
    int iW = 0, iH = 0;
    Pixels kPlain;
    ASSERT_TRUE(DecodeJpegPlain(kFile, iW, iH, kPlain));
    // The first instance is created and then destroyed before the second decodes anything. If it
    // freed input state shared with kSecond, the decodes below would show it.
    std::unique_ptr<CVellicor> pkFirst(new CVellicor);
    CVellicor kSecond;
    pkFirst.reset();
    // good, bad, good on the same instance. The middle file is a start-of-image marker followed by
    // a cut frame header. Its size, 5, is what the `< 10` test below picks out.
    for (const Bytes& rkFile : {kFile, Bytes{0xFF, 0xD8, 0xFF, 0xC0, 0x00}, kFile})
    {
        CGUIImageData kData;
        kData.SetImageType(E::ARGB_8888);
        if (rkFile.size() < 10)
        {
            EXPECT_FALSE(Decode(kSecond, rkFile, kData));
            continue;
        }
        // The decode after the refusal must match the plain decode, just as a fresh instance
        // would.
        ASSERT_TRUE(Decode(kSecond, rkFile, kData));
        EXPECT_EQ(Buffer(kData), Expected(kPlain, E::ARGB_8888));
    }
}

// ---- WebP ----

struct WebpVariant
{
    const char* pcName;
    bool bLossless;
    bool bAlpha;
};

// Builds an RGBA picture and forces every alpha to 255 when the variant has none. It then encodes
// losslessly or lossily at quality 80. The encoder's buffer is copied into a Bytes and released
// with WebPFree. If the encoder returns size 0, the file is empty, and callers ASSERT against
// that.
Bytes WriteWebp(const WebpVariant& rk, int W, int H, uint32_t uiSeed)
{
    Bytes kRgba = Picture(W, H, 4, uiSeed);
    if (!rk.bAlpha)
        for (size_t i = 3; i < kRgba.size(); i += 4)
            kRgba[i] = 255;
    uint8_t* pubOut = nullptr;
    const size_t tSize = rk.bLossless ? WebPEncodeLosslessRGBA(kRgba.data(), W, H, W * 4, &pubOut)
                                      : WebPEncodeRGBA(kRgba.data(), W, H, W * 4, 80.0f, &pubOut);
    Bytes kFile(pubOut, pubOut + tSize);
    WebPFree(pubOut);
    return kFile;
}

// libwebp's own decode into 0xAARRGGBB words.
Pixels DecodeWebpPlain(const Bytes& rkFile)
{
    int iW = 0, iH = 0;
    // WebPDecodeRGBA gives R, G, B, A bytes per pixel. They are repacked as A<<24 | R<<16 | G<<8 |
    // B. If decoding fails, pub is null and the loop adds nothing, so the result is empty.
    uint8_t* pub = WebPDecodeRGBA(rkFile.data(), rkFile.size(), &iW, &iH);
    Pixels k;
    for (int i = 0; pub != nullptr && i < iW * iH; ++i)
        k.push_back((static_cast<uint32_t>(pub[4 * i + 3]) << 24) | (static_cast<uint32_t>(pub[4 * i]) << 16) |
                    (static_cast<uint32_t>(pub[4 * i + 1]) << 8) | pub[4 * i + 2]);
    WebPFree(pub);
    return k;
}

// Lossy and lossless, each with and without alpha.
const WebpVariant cakWebp[] = {
    {"lossy", false, false}, {"lossy alpha", false, true}, {"lossless", true, false}, {"lossless alpha", true, true}};

// LUM_8 is missing from the list because the WebP decoder refuses it (see the next test). Each
// decode runs twice: once from a copying memory file and once from a file that lends its memory.
// IMAGE_FORMAT must resolve to ARGB_8888.
TEST(Ostrafen, EveryFormatOfTheModeTableEqualsAPlainDecodeConverted)
{
    const int W = 23, H = 17;
    const E::ImageType_t aeFormats[] = {E::RGB_888,   E::BGR_888,   E::RGB_565,   E::ARGB_8888, E::RGBA_8888,
                                        E::RGB_8888,  E::BGRA_8888, E::ALPHA_8,   E::BGR_565,   E::ABGR_4444,
                                        E::BGRA_4444, E::ABGR_8888, E::IMAGE_FORMAT};
    for (const WebpVariant& rk : cakWebp)
    {
        const Bytes kFile = WriteWebp(rk, W, H, 21);
        ASSERT_FALSE(kFile.empty());
        const Pixels kPlain = DecodeWebpPlain(kFile);
        ASSERT_EQ(kPlain.size(), static_cast<size_t>(W * H));
        for (E::ImageType_t eFormat : aeFormats)
            for (bool bInPlace : {false, true})
            {
                SCOPED_TRACE(std::string(rk.pcName) + " " + FormatName(eFormat) + (bInPlace ? " in place" : ""));
                COstrafen kDecoder;
                CGUIImageData kData;
                kData.SetImageType(eFormat);
                ASSERT_TRUE(Decode(kDecoder, kFile, kData, bInPlace));
                EXPECT_EQ(kData.GetWidth(), static_cast<uB_UInt>(W));
                // Source alpha is reported exactly when the variant kept its alpha channel.
                EXPECT_EQ(kData.HasSourceAlpha(), rk.bAlpha);
                EXPECT_EQ(kData.GetImageType(), eFormat == E::IMAGE_FORMAT ? E::ARGB_8888 : eFormat);
                EXPECT_EQ(Buffer(kData), Expected(kPlain, kData.GetImageType()));
            }
    }
}

TEST(Ostrafen, RefusedFormatsAndFiles)
{
    const Bytes kFile = WriteWebp(cakWebp[0], 8, 8, 4);
    // LUM_8 and the five unwritable formats. Each is refused with one format line and no buffer.
    for (E::ImageType_t eFormat : {E::LUM_8, E::ALPHA_4, E::LUM_4, E::RGB_565_A8, E::ARGB_4444, E::RGBA_4444})
    {
        SCOPED_TRACE(FormatName(eFormat));
        CTraceCapture kTrace;
        COstrafen kDecoder;
        CGUIImageData kData;
        kData.SetImageType(eFormat);
        EXPECT_FALSE(Decode(kDecoder, kFile, kData));
        EXPECT_EQ(kData.GetData(), nullptr);
        EXPECT_EQ(kTrace.Count("ERROR: COstrafen::LoadImg: unsupported destination-format.\n"), 1u);
        EXPECT_EQ(kTrace.Lines().size(), 1u);
    }
    Bytes kCorrupt = kFile;
    // From byte 40 on, each byte becomes i × 7 truncated to a byte; for example, index 40 gives
    // 280, stored as 24.
    for (size_t i = 40; i < kCorrupt.size(); ++i)
        kCorrupt[i] = static_cast<uint8_t>(i * 7);
    // An empty file, a bare "RIFF", the first 20 bytes, and the overwritten file. All are refused
    // silently, with no trace line at all.
    for (const Bytes& rk : {Bytes{}, Bytes{'R', 'I', 'F', 'F'}, Bytes(kFile.begin(), kFile.begin() + 20), kCorrupt})
    {
        CTraceCapture kTrace;
        COstrafen kDecoder;
        CGUIImageData kData;
        EXPECT_FALSE(Decode(kDecoder, rk, kData));
        EXPECT_EQ(kData.GetData(), nullptr);
        EXPECT_TRUE(kTrace.Lines().empty());
    }
}

// A file that lends its memory but refuses to be read, or one that claims more bytes than it holds.
class CNoReadFile : public uB_ROMFile
{
public:
    // A ROM file whose Read8 always returns 0. A decode can only succeed by using the lent memory
    // directly.
    CNoReadFile(Bytes& rk) : uB_ROMFile(rk.data(), static_cast<uB_UInt>(rk.size()), uB_File::FS_READACCESS) {}
    uB_UInt Read8(uB_UByte*, uB_UInt) override { return 0; }
};
class CLongFile : public uB_MemoryFile
{
public:
    CLongFile(Bytes& rk) : uB_MemoryFile(rk.data(), static_cast<uB_UInt>(rk.size()), uB_File::FS_READACCESS) {}
    // Reports 100 bytes more than the memory holds. A read of the claimed size therefore comes
    // back short.
    uB_UInt GetFilesize() override { return uB_MemoryFile::GetFilesize() + 100; }
};

// Both cases must still give the plain decode's pixels. The first shows that the lent memory is
// used instead of Read8. The second shows that a short read decodes the bytes it did get.
TEST(Ostrafen, MemoryFilesAreDecodedInPlaceAndShortReadsDecodeWhatWasRead)
{
    Bytes kFile = WriteWebp(cakWebp[3], 12, 9, 6);
    const Pixels kPlain = DecodeWebpPlain(kFile);
    for (int iCase = 0; iCase < 2; ++iCase)
    {
        SCOPED_TRACE(iCase == 0 ? "in place" : "short read");
        COstrafen kDecoder;
        CGUIImageData kData;
        kData.SetImageType(E::RGBA_8888);
        std::unique_ptr<uB_File> pkFile(iCase == 0 ? static_cast<uB_File*>(new CNoReadFile(kFile))
                                                   : static_cast<uB_File*>(new CLongFile(kFile)));
        // LoadImg is called on the file directly, because Decode would open its own memory file.
        ASSERT_TRUE(kDecoder.LoadImg(kData, pkFile.get()));
        EXPECT_EQ(Buffer(kData), Expected(kPlain, E::RGBA_8888));
    }
}

// ---- All six modules in one loader ----

TEST(DecoderModulesLoader, EachFileFindsItsDecoderAmongAllSixFromDiskAndFromAPackedFile)
{
    // Every file is offered to the decoders before its own in turn, on the same open file.
    CGUIImageLoader::DeleteInstance();
    // The instance is deleted before and after, so decoders added by other tests do not reach this
    // loader and these six do not outlast the test.
    CGUIImageLoader& rkLoader = CGUIComponentManager::GetInstance().GetImageLoader();
    rkLoader.AddDecoder(new CMorvandel);
    rkLoader.AddDecoder(new COstrafen);
    rkLoader.AddDecoder(new CVellicor);
    rkLoader.AddDecoder(new CPandrome);
    rkLoader.AddDecoder(new CLindqual);
    rkLoader.AddDecoder(new CKestrilo);
    const Bytes kJpeg = WriteJpeg(10, 6, 3, Picture(10, 6, 3, 1));
    // The lossy alpha variant.
    const Bytes kWebp = WriteWebp(cakWebp[1], 10, 6, 2);
    BmpSpec kBmpSpec;
    // A 3 × 2, 24-bit BMP. Its expected pixels are the six colours made opaque; for example,
    // 0x102030 becomes 0xFF102030.
    kBmpSpec.iWidth = 3, kBmpSpec.iHeight = 2, kBmpSpec.iBits = 24;
    kBmpSpec.kColors = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203};
    // A 4 × 3 image covered by one rect, so all 12 pixels are expected to be 0xFF336699.
    const std::string kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='3'>"
                             "<rect width='4' height='3' fill='#336699'/></svg>";
    int iW = 0, iH = 0;
    Pixels kJpegPixels;
    ASSERT_TRUE(DecodeJpegPlain(kJpeg, iW, iH, kJpegPixels));
    Pixels kBmpPixels;
    for (uint32_t c : kBmpSpec.kColors)
        kBmpPixels.push_back(0xFF000000u | c);
    const struct
    {
        const char* pcName;
        std::string kContent;
        Pixels kWant;
    } akFiles[] = {
        {"p.jpg", std::string(kJpeg.begin(), kJpeg.end()), kJpegPixels},
        {"p.webp", std::string(kWebp.begin(), kWebp.end()), DecodeWebpPlain(kWebp)},
        {"p.bmp", [&] { const Bytes k = MakeBmp(kBmpSpec); return std::string(k.begin(), k.end()); }(), kBmpPixels},
        {"p.svg", kSvg, Pixels(12, 0xFF336699u)},
    };
    CTempDir kDir;
    std::vector<PackEntry> akEntries;
    for (const auto& rk : akFiles)
    {
        // Each file goes both into the temporary directory and into the pack under "img/".
        WriteFile(kDir.Path() + "/" + rk.pcName, rk.kContent);
        akEntries.push_back({std::string("img/") + rk.pcName, rk.kContent});
    }
    const Pack kPack = BuildPack(2, 4, akEntries);
    // The handler is given a pointer into this heap copy and is later released with the same
    // pointer, so the copy has to live until RemoveResourceData.
    std::unique_ptr<uint8_t[]> pubPack = HeapCopy(kPack.aubData);
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    ASSERT_TRUE(rkFiles.SetResourceData(pubPack.get(), static_cast<uB_UInt>(kPack.aubData.size())));
    // Two rounds × four files × two paths = 16 loads. The second round checks that earlier loads
    // do not change which decoder takes a file.
    for (int iRound = 0; iRound < 2; ++iRound)
        for (const auto& rk : akFiles)
            for (const std::string& kPath : {kDir.Path() + "/" + rk.pcName, std::string("img/") + rk.pcName})
            {
                SCOPED_TRACE(kPath);
                CGUIImageData kData;
                kData.SetImageType(E::ARGB_8888);
                ASSERT_TRUE(rkLoader.LoadImg(kData, Str(kPath)));
                EXPECT_EQ(Buffer(kData), Expected(rk.kWant, E::ARGB_8888));
            }
    EXPECT_TRUE(rkFiles.RemoveResourceData(pubPack.get()));
    CGUIImageLoader::DeleteInstance();
}
}  // namespace
