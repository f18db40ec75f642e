// Tests of the image decoder chain, the colour converter, image data and nine-patch borders.
#include "FileTestSupport.h"
#include "GUIComponentManager.h"
#include "GUIImageData.h"
#include "GUIImageDecoder.h"
#include "GUIImageLoader.h"
#include "GUINinePatch.h"
#include "GUIResourceFileHandler.h"
#include "PackedResourceSupport.h"
#include "SVGShape.h"
#include "Streaming/StreamRoundTrip.h"
#include "TraceCapture.h"
#include "uB_File.h"
#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
typedef CGUICommonEnums E;

// Accepts files that start with its four-byte magic; records each offer and its own deletion.
class CMagicDecoder : public CGUIImageDecoder
{
public:
    // Only RGBA_8888 is marked supported, so a load asking for any other image type is refused.
    // The pattern "*.<magic>" is what AddSupportedFileExtensions later reports for this decoder.
    CMagicDecoder(std::string kMagic, std::vector<std::string>& rkLog) : m_kMagic(std::move(kMagic)), m_rkLog(rkLog)
    {
        SetSupported(E::RGBA_8888);
        m_kSupportedFileExtensions.Add(uB_String(("*." + m_kMagic).c_str()));
    }
    // Logging the deletion into the shared log lets the tests see when the loader destroys its
    // decoders. The log is held by reference, so the vector must outlive the decoder.
    ~CMagicDecoder() override { m_rkLog.push_back("delete " + m_kMagic); }

    // "offer" is logged before any check, so a refused offer still shows in the log. The log
    // therefore records the exact order in which the loader tried the decoders.
    uB_Bool LoadImg(CGUIImageData& kImageData, uB_File* pkFile) override
    {
        m_rkLog.push_back("offer " + m_kMagic);
        // Rewinding makes the magic be read from the file's start even when an earlier decoder in
        // the chain already read from it. Without this, "BBBB" after a refusing "AAAA" would see
        // the wrong bytes.
        pkFile->Reset();
        char ac[4] = {};
        // Refuses a file shorter than four bytes, a wrong magic, or a wanted image type this
        // decoder lacks. The wanted type is whatever the caller set on kImageData before loading.
        if (pkFile->Read8(reinterpret_cast<uB_UByte*>(ac), 4) != 4 || std::string(ac, 4) != m_kMagic ||
            !IsSupported(kImageData.GetImageType()))
            return false;
        // Frees any pixels the image already held before they are replaced.
        kImageData.DeleteData();
        kImageData.SetWidth(1);
        kImageData.SetHeight(1);
        uB_UByte* pub = new uB_UByte[4];
        uB_UInt uiIndex = 0;
        // Writes one 4-byte pixel of ARGB 0xFF102030 in the wanted format. For RGBA_8888 that
        // gives the bytes 10 20 30 FF checked in the packed-resource test.
        WriteConvertedColor(0xFF102030u, E::ARGB_8888, kImageData.GetImageType(), pub, uiIndex, 4, 1);
        kImageData.SetData(pub);
        // MT_MANAGED_INTERNAL makes the image data responsible for the new[] buffer, as the
        // ownership test shows.
        kImageData.SetMemoryType(CGUIImageData::MT_MANAGED_INTERNAL);
        kImageData.SetSourceAlpha(false);
        m_rkLog.push_back("loaded " + m_kMagic);
        return true;
    }

private:
    std::string m_kMagic;
    std::vector<std::string>& m_rkLog;
};

class GUIImageLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Deleting the loader singleton gives each test an empty decoder chain. Deleting it again
        // in TearDown keeps one test's decoders out of the next.
        CGUIImageLoader::DeleteInstance();
        // The open-file count is taken as a baseline, so TearDown can check that every load closed
        // its file, including the failing ones.
        m_uiOpenFiles = Files().GetNumberOfOpenFiles();
    }
    void TearDown() override
    {
        CGUIImageLoader::DeleteInstance();
        EXPECT_EQ(Files().GetNumberOfOpenFiles(), m_uiOpenFiles) << "every opened file was closed";
    }

    static CGUIResourceFileHandler& Files() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }
    static CGUIImageLoader& Loader() { return CGUIComponentManager::GetInstance().GetImageLoader(); }

    // Writes the content into the test's temporary directory and returns the full path for
    // LoadImg.
    std::string File(const std::string& kName, const std::string& kContent)
    {
        const std::string kPath = m_kDir.Path() + "/" + kName;
        WriteFile(kPath, kContent);
        return kPath;
    }

    // Loads the path and gives back the log of this load alone.
    std::vector<std::string> Load(const std::string& kPath, uB_Bool bExpected)
    {
        // Clearing first means the returned log holds only this load's offers. kData keeps its
        // default type RGBA_8888, which is the type CMagicDecoder supports.
        m_akLog.clear();
        CGUIImageData kData;
        EXPECT_EQ(Loader().LoadImg(kData, Str(kPath)), bExpected) << kPath;
        return m_akLog;
    }

    CTempDir m_kDir;
    uB_UInt m_uiOpenFiles = 0;
    std::vector<std::string> m_akLog;
};

typedef std::vector<std::string> Log;

// Trace of the counts: loads one and two give A and B one success each, and load three raises B to
// two. So the fourth load offers B before A, although A was added first.
TEST_F(GUIImageLoaderTest, DecodersAreTriedInAddingOrderThenByTheirSuccesses)
{
    CTraceCapture kTrace;
    Loader().AddDecoder(new CMagicDecoder("AAAA", m_akLog));
    Loader().AddDecoder(new CMagicDecoder("BBBB", m_akLog));
    // Each AddDecoder call emits this debug line once, so two decoders give a count of 2.
    EXPECT_EQ(kTrace.Count("DEBUG: CGUIImageLoader::AddDecoder: Decoder added.\n"), 2u);

    // A decoder accepts by content: both magic files have the wrong extension for it.
    const std::string kA = File("a.png", "AAAA....");
    const std::string kB = File("b.png", "BBBB....");
    EXPECT_EQ(Load(kA, true), (Log{"offer AAAA", "loaded AAAA"}));
    // A is still first, so it is offered and refuses before B loads.
    EXPECT_EQ(Load(kB, true), (Log{"offer AAAA", "offer BBBB", "loaded BBBB"}));
    // One load each: equal counts may take either place.
    EXPECT_EQ(Load(kB, true).back(), "loaded BBBB");
    // B has two loads and A one: B goes first now.
    EXPECT_EQ(Load(kA, true), (Log{"offer BBBB", "offer AAAA", "loaded AAAA"}));
}

TEST_F(GUIImageLoaderTest, TheFirstDecoderAddedWinsAFileBothAccept)
{
    // Both decoders claim the same magic: the one added first loads it.
    std::vector<std::string> akSecond;
    // The second decoder logs into its own vector, so any offer reaching it would show in
    // akSecond.
    Loader().AddDecoder(new CMagicDecoder("SAME", m_akLog));
    Loader().AddDecoder(new CMagicDecoder("SAME", akSecond));
    EXPECT_EQ(Load(File("x.img", "SAME"), true), (Log{"offer SAME", "loaded SAME"}));
    EXPECT_TRUE(akSecond.empty());
    Loader().DeInit();  // the second decoder writes to akSecond when it goes
}

TEST_F(GUIImageLoaderTest, FailuresAreReportedAndTheFileClosed)
{
    CTraceCapture kTrace;
    const std::string kFile = File("c.img", "CCCC");
    // With no decoders the load fails without writing any trace line. TearDown still checks that
    // the opened file was closed.
    EXPECT_EQ(Load(kFile, false), Log{}) << "an empty chain";
    EXPECT_EQ(kTrace.Lines().size(), 0u) << "an empty chain says nothing";

    Loader().AddDecoder(new CMagicDecoder("AAAA", m_akLog));
    // Clearing drops the AddDecoder debug line, so only the load's own trace is counted.
    kTrace.Clear();
    EXPECT_EQ(Load(kFile, false), (Log{"offer AAAA"}));
    EXPECT_EQ(kTrace.Count("CGUIImageLoader::LoadImg: Image could not be loaded with any of the decoders in list!\n"),
              1u);

    kTrace.Clear();
    // A missing file fails before any decoder is offered, hence the empty log and the separate
    // "could not open" message.
    EXPECT_EQ(Load(m_kDir.Path() + "/missing.img", false), Log{});
    EXPECT_EQ(kTrace.Count("CGUIImageLoader::LoadImg: Could not open image file!\n"), 1u);
}

TEST_F(GUIImageLoaderTest, LoadsFromAPackedResourceFileAndFillsTheImage)
{
    const Pack kPack = BuildPack(2, 8, {{"img/one.bin", "BBBB"}, {"img/two.bin", "ZZZZ"}});
    // The pack bytes are copied to the heap and registered. LoadImg then resolves "img/one.bin" as
    // a resource name rather than a disk path.
    std::unique_ptr<uint8_t[]> pubData = HeapCopy(kPack.aubData);
    ASSERT_TRUE(Files().SetResourceData(pubData.get(), static_cast<uB_UInt>(kPack.aubData.size())));
    Loader().AddDecoder(new CMagicDecoder("BBBB", m_akLog));

    CGUIImageData kData;
    kData.SetImageType(E::RGBA_8888);
    ASSERT_TRUE(Loader().LoadImg(kData, Str("img/one.bin")));
    EXPECT_EQ(kData.GetWidth(), 1u);
    ASSERT_NE(kData.GetData(), nullptr);
    const uB_UByte aubExpected[] = {0x10, 0x20, 0x30, 0xFF};
    EXPECT_EQ(std::memcmp(kData.GetData(), aubExpected, 4), 0);

    CGUIImageData kRefused;
    kRefused.SetImageType(E::BGR_888);
    // The magic matches but BGR_888 is not supported by the decoder, so the load fails. The next
    // load fails on the wrong magic "ZZZZ" instead.
    EXPECT_FALSE(Loader().LoadImg(kRefused, Str("img/one.bin"))) << "a wanted type the decoder lacks";
    EXPECT_FALSE(Loader().LoadImg(kRefused, Str("img/two.bin")));
    // The registration is removed before pubData frees the buffer at the end of the scope.
    EXPECT_TRUE(Files().RemoveResourceData(pubData.get()));
}

TEST_F(GUIImageLoaderTest, PatternsOfEveryDecoderAndDeInitDeletesThem)
{
    uB_TListDoubleLinked<uB_String> kPatterns;
    kPatterns.Add(uB_String("*.keep"));
    Loader().AddDecoder(new CMagicDecoder("AAAA", m_akLog));
    Loader().AddDecoder(new CMagicDecoder("BBBB", m_akLog));
    // A null decoder is accepted into the chain. Both the pattern gathering and the load below
    // pass over it.
    Loader().AddDecoder(nullptr);
    Loader().AddSupportedFileExtensions(kPatterns);
    std::vector<std::string> akPatterns;
    for (uB_TIterator<uB_String> k = kPatterns.GetBegin(); k.IsValid(); ++k)
        akPatterns.push_back(Utf8(*k));
    // Entries from the front (the last added first), each pattern put at the caller's front.
    EXPECT_EQ(akPatterns, (Log{"*.AAAA", "*.BBBB", "*.keep"}));

    // A null entry is passed over when loading too.
    EXPECT_EQ(Load(File("b.img", "BBBB"), true), (Log{"offer AAAA", "offer BBBB", "loaded BBBB"}));

    m_akLog.clear();
    Loader().DeInit();
    // Sorting makes the check independent of the order in which DeInit deletes the decoders.
    std::sort(m_akLog.begin(), m_akLog.end());
    EXPECT_EQ(m_akLog, (Log{"delete AAAA", "delete BBBB"}));
    EXPECT_EQ(Loader().GetNofDecoders(), 0u);
}

struct ConvertCase
{
    const char* pcName;
    uB_UInt uiColor;
    E::ImageType_t eIn;
    E::ImageType_t eOut;
    // Number of pixels written. The per-pixel advance is derived as the expected byte count
    // divided by this, e.g. 8 / 2 = 4 for "RGBA_8888 twice".
    uB_UInt uiCount;
    std::vector<uB_UByte> aubExpected;  // the bytes written, in memory order
};

// Copies the word in host byte order. The "equal formats" case therefore holds on either
// endianness.
std::vector<uB_UByte> WordBytes(uint32_t uiWord, int iTimes)
{
    std::vector<uB_UByte> aub;
    for (int i = 0; i < iTimes; ++i)
    {
        uB_UByte aubWord[4];
        std::memcpy(aubWord, &uiWord, 4);
        aub.insert(aub.end(), aubWord, aubWord + 4);
    }
    return aub;
}

// The LUM_8 values fit the 0.299/0.587/0.114 weights truncated. For example, red 255 gives 76.2,
// so 76, and (100, 150, 200) gives 140.75, so 140.
TEST(GUIImageDecoder, WriteConvertedColorByFormat)
{
    const uB_UInt uiColor = 0x80FF8040u;  // A 128, R 255, G 128, B 64
    const std::vector<ConvertCase> akCases = {
        {"RGBA_8888 twice", uiColor, E::ARGB_8888, E::RGBA_8888, 2, {255, 128, 64, 128, 255, 128, 64, 128}},
        {"RGB_8888", uiColor, E::ARGB_8888, E::RGB_8888, 1, {255, 128, 64, 128}},
        {"BGR_888", uiColor, E::ARGB_8888, E::BGR_888, 1, {64, 128, 255}},
        {"RGB_888", uiColor, E::ARGB_8888, E::RGB_888, 1, {255, 128, 64}},
        {"ABGR_8888", uiColor, E::ARGB_8888, E::ABGR_8888, 1, {128, 64, 128, 255}},
        {"BGRA_8888", uiColor, E::ARGB_8888, E::BGRA_8888, 1, {64, 128, 255, 128}},
        {"ALPHA_8", uiColor, E::ARGB_8888, E::ALPHA_8, 2, {128, 128}},
        {"equal formats write the native word", uiColor, E::ARGB_8888, E::ARGB_8888, 2, WordBytes(uiColor, 2)},
        {"LUM_8 white", 0xFFFFFFFFu, E::ARGB_8888, E::LUM_8, 1, {255}},
        {"LUM_8 red", 0xFFFF0000u, E::ARGB_8888, E::LUM_8, 1, {76}},
        {"LUM_8 one byte per pixel", 0xFF6496C8u, E::ARGB_8888, E::LUM_8, 3, {140, 140, 140}},
        {"LUM_8 input", 0x5Au, E::LUM_8, E::RGBA_8888, 1, {0x5A, 0x5A, 0x5A, 255}},
        // Low byte: red 11111 and green's top 101; high byte: green's low 011, blue 10001.
        {"RGB_565 input", 0x71FDu, E::RGB_565, E::RGBA_8888, 1, {0xFF, 0xAC, 0x88, 255}},
        {"unknown input is zero", uiColor, E::RGB_888, E::RGBA_8888, 1, {0, 0, 0, 0}},
        // 565 of (255, 128, 64): 11111 100000 01000 = 0xFC08, low byte first.
        {"RGB_565", uiColor, E::ARGB_8888, E::RGB_565, 1, {0x08, 0xFC}},
        {"BGR_565", uiColor, E::ARGB_8888, E::BGR_565, 1, {0x1F, 0x44}},
        // Nibbles A 8, R F, G 8, B 4.
        {"ABGR_4444", uiColor, E::ARGB_8888, E::ABGR_4444, 2, {0x8F, 0x84, 0x8F, 0x84}},
        {"BGRA_4444", uiColor, E::ARGB_8888, E::BGRA_4444, 1, {0xF8, 0x48}},
    };
    for (const ConvertCase& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        // The 0xEE sentinel and a start index of 2 catch writes both before the start and past the
        // last pixel.
        std::vector<uB_UByte> aubBuffer(16, 0xEE);
        uB_UInt uiIndex = 2;
        const uB_UByte ubAdvance = static_cast<uB_UByte>(rk.aubExpected.size() / rk.uiCount);
        CGUIImageDecoder::WriteConvertedColor(rk.uiColor, rk.eIn, rk.eOut, aubBuffer.data(), uiIndex, ubAdvance,
                                              rk.uiCount);
        // The index must advance by advance times count, e.g. 2 + 3 * 1 for BGR_888.
        EXPECT_EQ(uiIndex, 2 + rk.aubExpected.size());
        const std::vector<uB_UByte> aubWritten(aubBuffer.begin() + 2, aubBuffer.begin() + uiIndex);
        EXPECT_EQ(aubWritten, rk.aubExpected);
        EXPECT_EQ(aubBuffer[0], 0xEE);
        EXPECT_TRUE(std::all_of(aubBuffer.begin() + uiIndex, aubBuffer.end(), [](uB_UByte ub) { return ub == 0xEE; }))
            << "nothing written past the pixels";
    }
}

// The index still advances by advance times count (2 * 2 = 4), but no byte is written. Exactly one
// trace line is expected per call, not one per pixel.
TEST(GUIImageDecoder, UnsupportedOutputsAreLoggedAndSkipped)
{
    for (E::ImageType_t eOut : {E::ARGB_4444, E::IMAGE_FORMAT, E::ALPHA_4, E::LUM_4, E::RGB_565_A8, E::RGBA_4444})
    {
        SCOPED_TRACE(static_cast<unsigned>(eOut));
        CTraceCapture kTrace;
        std::vector<uB_UByte> aubBuffer(8, 0xEE);
        uB_UInt uiIndex = 0;
        CGUIImageDecoder::WriteConvertedColor(0xFFFFFFFFu, E::ARGB_8888, eOut, aubBuffer.data(), uiIndex, 2, 2);
        EXPECT_EQ(uiIndex, 4u);
        EXPECT_EQ(aubBuffer, std::vector<uB_UByte>(8, 0xEE));
        EXPECT_EQ(kTrace.Count("CGUIImageLoader::WriteConvertedColor: not supported source format.\n"), 1u);
    }
}

TEST(GUIImageDecoder, EveryTypeStartsUnsupported)
{
    std::vector<std::string> akLog;
    CMagicDecoder kDecoder("AAAA", akLog);
    // Only the type set in the constructor is supported; every other listed type stays
    // unsupported.
    EXPECT_TRUE(kDecoder.IsSupported(E::RGBA_8888));
    for (E::ImageType_t e : {E::IMAGE_FORMAT, E::ALPHA_8, E::RGB_565, E::ARGB_8888, E::RGB_8888})
        EXPECT_FALSE(kDecoder.IsSupported(e)) << static_cast<unsigned>(e);
}

TEST(GUIImageData, SizesAndAlphaByFormat)
{
    CGUIImageData kData;
    // Defaults: image type RGBA_8888 and filler 255.
    EXPECT_EQ(kData.GetImageType(), E::RGBA_8888);
    EXPECT_EQ(kData.GetFiller(), 255);
    kData.SetWidth(10);
    kData.SetHeight(20);
    kData.SetImageType(E::RGB_888);
    EXPECT_EQ(kData.GetBytePerPixel(), 3);
    // 10 * 20 pixels * 3 bytes = 600.
    EXPECT_EQ(kData.GetImageSize(), 600u);

    const std::vector<E::ImageType_t> aeWithAlpha = {E::ABGR_4444, E::BGRA_4444, E::RGB_565_A8, E::ARGB_8888,
                                                      E::ABGR_8888, E::RGBA_8888, E::BGRA_8888};
    const std::vector<E::ImageType_t> aeWithout = {E::IMAGE_FORMAT, E::ALPHA_8, E::ALPHA_4, E::LUM_8,   E::LUM_4,
                                                   E::RGB_565,      E::BGR_565, E::ARGB_4444, E::RGBA_4444, E::RGB_888,
                                                   E::BGR_888,      E::RGB_8888};
    for (E::ImageType_t e : aeWithAlpha)
    {
        kData.SetImageType(e);
        EXPECT_TRUE(kData.HasAlpha()) << static_cast<unsigned>(e);
    }
    for (E::ImageType_t e : aeWithout)
    {
        kData.SetImageType(e);
        EXPECT_FALSE(kData.HasAlpha()) << static_cast<unsigned>(e);
    }
}

// The sanitizer build turns a double free or a leak here into a failure.
TEST(GUIImageData, OwnershipOfTheData)
{
    uB_UByte* pubRom = new uB_UByte[4];
    {
        CGUIImageData kRom;
        kRom.SetData(pubRom);
        kRom.SetMemoryType(CGUIImageData::MT_ROM);
    }
    // Writing after the destructor shows that MT_ROM data was left alive.
    pubRom[0] = 1;  // still alive after the destructor
    CGUIImageData kRom;
    kRom.SetData(pubRom);
    kRom.SetMemoryType(CGUIImageData::MT_ROM);
    // DeleteData on ROM data still clears the pointer.
    kRom.DeleteData();
    EXPECT_EQ(kRom.GetData(), nullptr);

    CGUIImageData kOwner;
    // The memory type is never set on kOwner, yet it is expected to be MT_MANAGED_INTERNAL below.
    // So a fresh image data counts as owning what it is given.
    kOwner.SetData(new uB_UByte[8]);
    kOwner.SetWidth(2);
    {
        CGUIImageData kCopy;
        // Assignment shares the pointer and marks the copy MT_MANAGED_EXTERNAL. The copy's
        // destructor then leaves kOwner's buffer alone.
        kCopy = kOwner;
        EXPECT_EQ(kCopy.GetData(), kOwner.GetData());
        EXPECT_EQ(kCopy.GetWidth(), 2u);
        EXPECT_EQ(kCopy.GetMemoryType(), CGUIImageData::MT_MANAGED_EXTERNAL) << "the copy shares, never owns";
    }
    EXPECT_EQ(kOwner.GetMemoryType(), CGUIImageData::MT_MANAGED_INTERNAL);
    kOwner.GetData()[7] = 1;  // the copy's end left it alone

    // Assigning into an owner frees what it owned first.
    CGUIImageData kOther;
    kOther.SetData(new uB_UByte[2]);
    // kOwner frees its 8 bytes and then shares kOther's 2-byte buffer.
    kOwner = kOther;
    EXPECT_EQ(kOwner.GetData(), kOther.GetData());
    // An owner assigned its own data keeps owning it.
    kOther = kOwner;
    EXPECT_EQ(kOther.GetMemoryType(), CGUIImageData::MT_MANAGED_INTERNAL);
    kOther = kOther;
    EXPECT_EQ(kOther.GetMemoryType(), CGUIImageData::MT_MANAGED_INTERNAL);
}

TEST(GUINinePatch, StreamsItsBordersAsAGroup)
{
    CGUINinePatch kPatch(1, 2, 3, 4);
    // Streams the patch as XML text so the tag names and values can be searched for directly.
    const std::string kXML = StreamOut({FILE_TYPE_XML, FILE_ENDIANESS_INVALID, FILE_ALIGNMENT_INVALID},
                                       [&](CGUIStreamWriter&) { kPatch.WriteToStream(); });
    const std::vector<std::string> akInOrder = {"NinePatchBorders", "Top", "1", "Bottom", "2", "Left",
                                                "3",                "Right", "4", "/NinePatchBorders"};
    size_t tAt = 0;
    for (const std::string& k : akInOrder)
    {
        // Searching from the last hit checks both presence and order. A value like "1" must
        // therefore follow its "Top" tag.
        tAt = kXML.find(k, tAt);
        ASSERT_NE(tAt, std::string::npos) << k << " in order in:\n" << kXML;
    }
    // The borders are written as a plain group, without the class identification fields.
    EXPECT_EQ(kXML.find("ClassID"), std::string::npos);
    EXPECT_EQ(kXML.find("ClassVersion"), std::string::npos);

    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        CGUINinePatch kRead;
        // The round trip is run in every stream format, so each reader must restore all four
        // borders.
        RoundTrip(kFormat, kPatch, kRead);
        EXPECT_EQ(kRead.GetTop(), 1u);
        EXPECT_EQ(kRead.GetBottom(), 2u);
        EXPECT_EQ(kRead.GetLeft(), 3u);
        EXPECT_EQ(kRead.GetRight(), 4u);
    }
    CGUINinePatch kCopy;
    // Assign copies the borders; Right is checked as one sample of them.
    kCopy.Assign(kPatch);
    EXPECT_EQ(kCopy.GetRight(), 4u);
}
}  // namespace

TEST(GUIImageDecoder, RowWritersWriteWhatTheConverterWritesPerPixel)
{
    const E::ImageType_t aeWritable[] = {E::RGB_888, E::BGR_888,   E::ARGB_8888, E::ABGR_8888, E::RGBA_8888,
                                         E::RGB_8888, E::BGRA_8888, E::ALPHA_8,  E::LUM_8,     E::RGB_565,
                                         E::BGR_565, E::ABGR_4444, E::BGRA_4444};
    // Edge colours first, then 200 pseudo-random words from a linear congruential update. The
    // update wraps modulo 2^32 because the arithmetic is unsigned.
    std::vector<uB_UInt> auiColors = {0, 0xFFFFFFFFu, 0x80FF8040u, 0x01020304u};
    uB_UInt uiSeed = 12345;
    for (int i = 0; i < 200; ++i)
        auiColors.push_back(uiSeed = uiSeed * 1103515245u + 12345u);
    for (E::ImageType_t eFormat : aeWritable)
    {
        SCOPED_TRACE(static_cast<uB_UInt>(eFormat));
        const CGUIImageDecoder::RowWriter_t pfnWrite = CGUIImageDecoder::GetRowWriter(eFormat);
        ASSERT_NE(pfnWrite, nullptr);
        // Bytes per pixel are taken from the top byte of the enum value, so the test relies on
        // that encoding of ImageType_t.
        const uB_UByte ubSize = static_cast<uB_UByte>(static_cast<uB_UInt>(eFormat) >> 24);
        // Four slack bytes of sentinel catch a row writer that writes past the last pixel.
        std::vector<uB_UByte> aubRow(auiColors.size() * ubSize + 4, 0xEE);
        std::vector<uB_UByte> aubReference(aubRow.size(), 0xEE);
        pfnWrite(auiColors.data(), static_cast<uB_UInt>(auiColors.size()), aubRow.data());
        uB_UInt uiIndex = 0;
        for (uB_UInt c : auiColors)
            CGUIImageDecoder::WriteConvertedColor(c, E::ARGB_8888, eFormat, aubReference.data(), uiIndex, ubSize, 1);
        EXPECT_EQ(aubRow, aubReference) << "same bytes, nothing past the row";
    }
    // No row writer exists for the formats that WriteConvertedColor also skips as unsupported
    // outputs.
    for (E::ImageType_t eFormat : {E::IMAGE_FORMAT, E::ALPHA_4, E::LUM_4, E::RGB_565_A8, E::ARGB_4444, E::RGBA_4444})
        EXPECT_EQ(CGUIImageDecoder::GetRowWriter(eFormat), nullptr) << static_cast<uB_UInt>(eFormat);
}

TEST(GUIImageData, FreesItsShapesWithTheirPathsGradientsAndDashes)
{
    // Uses the tracked allocation total, so any shape vector left unfreed shows as a difference.
    const size_t tBefore = uB_GetUsedMemory();
    {
        CGUIImageData kData;
        CSVGShape* pkShapes = new CSVGShape[3];
        // Each shape gets a different kind of nested vector: path points, gradient stops or a dash
        // array. This way every one of them must be freed.
        pkShapes[1].m_akPaths.push_back({true, std::vector<float>(800, 1.0f)});
        pkShapes[2].m_akGradients.resize(2);
        pkShapes[2].m_akGradients[1].m_akGradientStops.resize(50);
        pkShapes[0].m_avStrokeDashArray.assign(16, 2.0f);
        kData.SetDataSVG(pkShapes);
        kData.SetShapeCount(3);
        kData.SetData(new uB_UByte[64]);
        // Checks that these allocations are counted at all; otherwise the equality at the end
        // would pass trivially.
        EXPECT_GT(uB_GetUsedMemory(), tBefore + 800 * sizeof(float));
    }
    EXPECT_EQ(uB_GetUsedMemory(), tBefore) << "shapes, their vectors and the pixels are freed";
}
