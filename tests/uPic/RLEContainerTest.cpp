// Precompiled run-length images: the header check, the attach in place or copied, and the refusal of files that are not whole images.
#include "ImageFiles.h"

#include "../uDrw/RLEImageBuilder.h"
#include "uB_Platform.h"
#include "uDrw_PrecompiledImageInfo.h"
#include "uPic_Bitmap.h"
#include "uPic_Decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
const std::vector<uB_UInt> kPal = {0xFF102030u, 0x80FF0000u, 0xFF00FF00u, 0x00FFFFFFu, 0xFF0000FFu};

std::vector<int> Indices(int W, int H)
{
    std::vector<int> k(static_cast<size_t>(W) * H);
    for (size_t i = 0; i < k.size(); ++i)
        k[i] = (i % 9 < 4) ? 2 : static_cast<int>((i * 3 + i / 4) % kPal.size());
    return k;
}

// The pixels the ARGB32 surface's alpha blit gives over opaque black: the palette entry blended
// by its alpha.
Pixels Drawn(uDrw_Screen* pkScreen, uDrw_Bitmap* pkImage)
{
    uDrw_Bitmap* pkDst =
        pkScreen->CreateBitmap(uDrw::BM_ARGB32, pkImage->GetWidth(), pkImage->GetHeight(), uDrw::BBT_UDRW, nullptr);
    pkDst->Clear(0xFF000000u);
    pkDst->BlitAlpha(pkImage, nullptr, pkImage->GetWidth(), pkImage->GetHeight(), 0, 0, 0, 0, 0, 255);
    Pixels k = ReadRaw(pkDst);
    pkDst->Release();
    return k;
}

uDrw_PrecompiledImageInfo* Hdr(Bytes& rk) { return reinterpret_cast<uDrw_PrecompiledImageInfo*>(rk.data()); }

// A memory file that claims more bytes than it can give.
class ShortFile : public uB_MemoryFile
{
public:
    ShortFile(Bytes& rk) : uB_MemoryFile(rk.data(), static_cast<uB_UInt>(rk.size()), uB_File::FS_READACCESS) {}
    uB_UInt GetFilesize() override { return uB_MemoryFile::GetFilesize() + 8; }
};

enum Where
{
    IN_PLACE,
    COPIED,
    MISALIGNED  // constant memory at an odd address: copied
};

struct Opened
{
    Bytes kStore;
    std::unique_ptr<uB_File> pkFile;
    const uint8_t* pubFileStart;
};

void Open(Opened& rk, const Bytes& kFile, Where e)
{
    const size_t tShift = e == MISALIGNED ? 1 : 0;
    rk.kStore.assign(tShift, 0);
    rk.kStore.insert(rk.kStore.end(), kFile.begin(), kFile.end());
    uint8_t* pub = rk.kStore.data() + tShift;
    rk.pubFileStart = pub;
    const uB_UInt uiSize = static_cast<uB_UInt>(kFile.size());
    if (e == COPIED)
        rk.pkFile.reset(new uB_MemoryFile(pub, uiSize, uB_File::FS_READACCESS));
    else
        rk.pkFile.reset(new uB_ROMFile(pub, uiSize, uB_File::FS_READACCESS));
}
}  // namespace

TEST(RLEContainer, AttachesInPlaceOrCopiedAndDrawsFromTheStream)
{
    LoaderScope kScope;
    const int W = 13, H = 6;
    const std::vector<int> kIdx = Indices(W, H);
    for (int iBits : {8, 16})
        for (Where e : {IN_PLACE, COPIED, MISALIGNED})
        {
            SCOPED_TRACE("RLE" + std::to_string(iBits) +
                         (e == IN_PLACE ? " in place" : e == COPIED ? " copied" : " misaligned"));
            const Bytes kFile = rleimage::MakeImage(iBits, W, H, kPal, kIdx);
            Opened kOpen;
            Open(kOpen, kFile, e);
            uPic_Bitmap kImg;
            ASSERT_TRUE(uPic::Load_Img(kOpen.pkFile.get(), kScope.Screen(), &kImg, uDrw::BM_ARGB32, uDrw::BM_ALPHA8,
                                       0, 0, 0));
            uDrw_Bitmap* pkImage = kImg.GetBitmap();
            ASSERT_NE(pkImage, nullptr);
            EXPECT_EQ(nullptr, kImg.m_pkAlpha);  // the palette carries the alpha
            EXPECT_EQ(iBits == 8 ? uDrw::BM_RGB32RLE8 : uDrw::BM_RGB32RLE16, pkImage->GetType());
            EXPECT_EQ(static_cast<uB_UInt>(W), pkImage->GetWidth());
            EXPECT_EQ(static_cast<uB_UInt>(H), pkImage->GetHeight());
            EXPECT_EQ(e == IN_PLACE ? uDrw::BBT_ROM : uDrw::BBT_UDRW, pkImage->GetBufferType());
            EXPECT_EQ(e == IN_PLACE, pkImage->m_pkData == kOpen.pubFileStart);
            EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(pkImage->m_pkData) % 4);
            EXPECT_EQ(0, std::memcmp(pkImage->Lock(), kFile.data(), kFile.size()));
            pkImage->Unlock(0, 0, 0, 0);
            EXPECT_TRUE(pkImage->HasAlpha());

            // Drawn like the same image as ARGB32 pixels with their own alpha.
            Pixels kPixels(kIdx.size());
            for (size_t i = 0; i < kIdx.size(); ++i)
                kPixels[i] = kPal[static_cast<size_t>(kIdx[i])];
            uDrw_Bitmap* pkExpanded = kScope.Screen()->CreateBitmap(uDrw::BM_ARGB32, W, H, uDrw::BBT_UDRW, nullptr);
            std::memcpy(pkExpanded->m_pkData, kPixels.data(), 4 * kPixels.size());
            uDrw_Bitmap* pkRef = kScope.Screen()->CreateBitmap(uDrw::BM_ARGB32, W, H, uDrw::BBT_UDRW, nullptr);
            pkRef->Clear(0xFF000000u);
            for (size_t i = 0; i < kPixels.size(); ++i)
            {
                const uB_UInt a = kPixels[i] >> 24;
                // Weights 0 and 255 skip and store in the run-length blit; between, both blend.
                if (a != 0 && a != 255)
                    pkRef->BlitAlpha(pkExpanded, nullptr, 1, 1, static_cast<uB_UInt>(i % W),
                                     static_cast<uB_UInt>(i / W), static_cast<uB_Int>(i % W),
                                     static_cast<uB_Int>(i / W), 0, 255);
                else if (a == 255)
                    static_cast<uB_UInt*>(pkRef->m_pkData)[i] = kPixels[i];
            }
            EXPECT_EQ(ReadRaw(pkRef), Drawn(kScope.Screen(), pkImage));
            pkExpanded->Release();
            pkRef->Release();
        }
}

TEST(RLEContainer, DecoderReadsTheHeader)
{
    LoaderScope kScope;
    Bytes kFile = rleimage::MakeImage(16, 5, 3, kPal, Indices(5, 3));
    auto pkFile = OpenMem(kFile);
    uPic_Decoder* pkDecoder = uPic::CheckDecoder(pkFile.get(), uPic::DECODERTYPE_RLE);
    ASSERT_NE(nullptr, pkDecoder);
    EXPECT_EQ(uPic::DECODERTYPE_RLE, pkDecoder->GetDecoderType());
    EXPECT_EQ(4, static_cast<int>(pkDecoder->GetDecoderType()));
    EXPECT_EQ(5u, pkDecoder->GetWidth());
    EXPECT_EQ(3u, pkDecoder->GetHeight());
    EXPECT_EQ(32u, pkDecoder->GetColorBits());  // 8 + 8 + 8 + 8
    EXPECT_TRUE(pkDecoder->Load(nullptr));
    EXPECT_EQ(pkDecoder, uPic::FindDecoder(pkFile.get()));

    // Every magic byte counts, the eighth too; a refused file goes on to the other decoders,
    // none of which takes it.
    for (size_t i : {0, 4, 7})
    {
        Bytes kBad = kFile;
        kBad[i] ^= 0x20;
        auto pkBad = OpenMem(kBad);
        EXPECT_EQ(nullptr, uPic::CheckDecoder(pkBad.get(), uPic::DECODERTYPE_RLE)) << i;
        uPic_Bitmap kImg;
        EXPECT_FALSE(uPic::Load_Img(pkBad.get(), kScope.Screen(), &kImg, uDrw::BM_ARGB32, 0, 0, 0, 0)) << i;
        EXPECT_EQ(nullptr, kImg.GetBitmap());
    }
    Bytes kShort(kFile.begin(), kFile.begin() + 43);
    auto pkShort = OpenMem(kShort);
    EXPECT_EQ(nullptr, uPic::CheckDecoder(pkShort.get(), uPic::DECODERTYPE_RLE));
}

// Files that are not whole, consistent images: refused at the attach, nothing stored, whether
// the file's memory would be used in place or copied.
TEST(RLEContainer, HostileFilesAreRefused)
{
    LoaderScope kScope;
    const int W = 6, H = 4;
    struct Case
    {
        const char* acName;
        int iBits;
        bool bEndToken;  // without one, the stream's last units are the last pixel's
        void (*pfnSpoil)(Bytes&);
    };
    const Case akCases[] = {
        {"palette past the end", 8, true, [](Bytes& rk) { Hdr(rk)->uiPaletteColorCount = 1000; }},
        {"stream offset past the end", 16, true,
         [](Bytes& rk) { Hdr(rk)->uiStartIndexOfColorIndices = static_cast<uB_UInt>(rk.size() + 1); }},
        {"an index at the palette's count", 8, true, [](Bytes& rk) { Hdr(rk)->uiPaletteColorCount = 4; }},
        {"a stream that runs out without an end token", 8, false, [](Bytes& rk) { rk.resize(rk.size() - 1); }},
        {"a width above 32767", 8, true, [](Bytes& rk) { Hdr(rk)->uiWidth = 32768; }},
        {"a height above 32767", 16, true, [](Bytes& rk) { Hdr(rk)->uiHeight = 0x80000000u; }},
        {"a cut 16-bit unit", 16, false, [](Bytes& rk) { rk.resize(rk.size() - 1); }},
        {"unit width 24", 8, true, [](Bytes& rk) { Hdr(rk)->ubRLEBits = 24; }},
    };
    for (const Case& c : akCases)
        for (Where e : {IN_PLACE, COPIED})
        {
            SCOPED_TRACE(std::string(c.acName) + (e == IN_PLACE ? " in place" : " copied"));
            Bytes kFile = rleimage::MakeImage(c.iBits, W, H, kPal, Indices(W, H), c.bEndToken);
            ASSERT_TRUE(uDrw_PrecompiledImageInfo::IsWellFormed(kFile.data(), kFile.size()));
            c.pfnSpoil(kFile);
            Opened kOpen;
            Open(kOpen, kFile, e);
            ASSERT_NE(nullptr, uPic::CheckDecoder(kOpen.pkFile.get(), uPic::DECODERTYPE_RLE));
            uPic_Bitmap kImg;
            EXPECT_FALSE(uPic::Load_ImgRLE(kOpen.pkFile.get(), kScope.Screen(), &kImg, 0, 0, 0));
            EXPECT_EQ(nullptr, kImg.GetBitmap());
            EXPECT_EQ(nullptr, kImg.m_pkAlpha);
            // Whatever came back is drawn onto every destination of run-length images: nothing.
            for (uB_UInt uiDst : {uDrw::BM_ARGB32, uDrw::BM_RGB565, uDrw::BM_RGB32})
            {
                uDrw_Bitmap* pkDst = kScope.Screen()->CreateBitmap(uiDst, W, H, uDrw::BBT_UDRW, nullptr);
                ASSERT_NE(nullptr, pkDst);
                pkDst->Clear(0);
                pkDst->Blit(kImg.GetBitmap(), W, H, 0, 0, 0, 0, 0, 255, 0);
                pkDst->BlitAlpha(kImg.GetBitmap(), nullptr, W, H, 0, 0, 0, 0, 0, 128);
                EXPECT_EQ(Pixels(static_cast<size_t>(W) * H, 0u), ReadRaw(pkDst)) << uiDst;
                pkDst->Release();
            }
        }
}

// A header-only file of 44 bytes is attached only when the header itself describes an image:
// here a 1 x 1 image with an empty palette whose stream, in the palette's place, is at once the
// end token.
TEST(RLEContainer, FortyFourByteFileNeedsAValidHeader)
{
    LoaderScope kScope;
    for (bool bValid : {true, false})
    {
        Bytes kFile = rleimage::MakeImage(8, 1, 1, {}, {}, false, 255, 0);
        kFile.resize(44, 0);  // the stream at offset 40: 0, 0 (end), then two bytes unread
        if (!bValid)
        {
            // One palette entry fills bytes 40..43, and the stream after it is empty.
            Hdr(kFile)->uiPaletteColorCount = 1;
            Hdr(kFile)->uiStartIndexOfColorIndices = 44;
        }
        auto pkFile = OpenMem(kFile);
        ASSERT_NE(nullptr, uPic::CheckDecoder(pkFile.get(), uPic::DECODERTYPE_RLE));
        uPic_Bitmap kImg;
        EXPECT_EQ(bValid, static_cast<bool>(uPic::Load_ImgRLE(pkFile.get(), kScope.Screen(), &kImg, 0, 0, 0)));
        EXPECT_EQ(bValid, kImg.GetBitmap() != nullptr);
    }
}

TEST(RLEContainer, ShortReadIsRefused)
{
    LoaderScope kScope;
    Bytes kFile = rleimage::MakeImage(8, 4, 4, kPal, Indices(4, 4));
    ShortFile kShort(kFile);
    uPic_Bitmap kImg;
    EXPECT_FALSE(uPic::Load_ImgRLE(&kShort, kScope.Screen(), &kImg, 0, 0, 0));
    EXPECT_EQ(nullptr, kImg.GetBitmap());
}
