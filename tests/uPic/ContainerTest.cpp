// RAW and BLU containers: attached planes in place or in buffers of their own, layouts, sizes and refusals.
#include "ImageFiles.h"

#include "uB_Platform.h"
#include "uPic_Bitmap.h"
#include "uPic_Decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Returns tCount bytes drawn from an Rng seeded with uiSeed; the tests compare loaded planes only
// with this same buffer.
Bytes Seq(size_t tCount, uint32_t uiSeed)
{
    Rng kRng(uiSeed);
    Bytes k;
    for (size_t i = 0; i < tCount; ++i)
        k.push_back(kRng.Byte());
    return k;
}

// The plane bytes as the stored pixel values of a bitmap with tBytes per pixel.
Pixels AsPixels(const uint8_t* pubPlane, size_t tPixels, size_t tBytes)
{
    // tBytes must be at most 4; each value is filled from its lowest byte, so on a little-endian
    // host bytes 0x01, 0x02 give 0x0201, as RawPixel reads a 16-bit bitmap.
    Pixels k;
    for (size_t i = 0; i < tPixels; ++i)
    {
        uint32_t v = 0;
        std::memcpy(&v, pubPlane + i * tBytes, tBytes);
        k.push_back(v);
    }
    return k;
}

// Loads through the general entry point with ARGB32 colour and ALPHA8 alpha requested; the
// container tests then check that the bitmaps keep the types of the file's own layouts.
bool Attach(LoaderScope& rkScope, uB_File* pkFile, uPic_Bitmap& rkImg)
{
    return uPic::Load_Img(pkFile, rkScope.Screen(), &rkImg, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 0, 0, 0);
}
}  // namespace

// Each case loads from a ROM file and from a memory file, so each layout is checked both used in
// place and copied into buffers of its own.
TEST(RawContainer, LayoutsGiveTheirBitmapTypesInPlaceOrCopied)
{
    LoaderScope kScope;
    // A 3 x 2 image gives n = 6 pixels per plane.
    const uint32_t w = 3, h = 2;
    const size_t n = w * h;
    struct Case
    {
        const char* acName;
        uint32_t uiColor, uiAlpha;
        uB_UInt uiColorType, uiAlphaType;  // 0: no alpha bitmap
        size_t tColorBytes, tAlphaBytes;
    } akCases[] = {
        {"BGRA_8888 alone", uPic_Bitmap::BGRA_8888, 0, uDrw::BM_ARGB32, 0, 4, 0},
        {"BGRA_8888 with ALPHA_8", uPic_Bitmap::BGRA_8888, uPic_Bitmap::ALPHA_8, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 4,
         1},
        {"RGB_565 with ALPHA_8", uPic_Bitmap::RGB_565, uPic_Bitmap::ALPHA_8, uDrw::BM_RGB565, uDrw::BM_ALPHA8, 2, 1},
        {"ALPHA_8 with an unmapped alpha code", uPic_Bitmap::ALPHA_8, uPic_Bitmap::RGB_888, uDrw::BM_ALPHA8, 0, 1, 0},
    };
    for (const Case& rkCase : akCases)
        for (bool bRom : {false, true})
        {
            SCOPED_TRACE(std::string(rkCase.acName) + (bRom ? ", in place" : ", copied"));
            // Both planes come back to back in one buffer, n bytes per plane byte; for BGRA_8888
            // with ALPHA_8 that is 6 x (4 + 1) = 30 bytes.
            Bytes kPlanes = Seq(n * (rkCase.tColorBytes + rkCase.tAlphaBytes), 5);
            Bytes kFile = MakeRaw(w, h, rkCase.uiColor, rkCase.uiAlpha, kPlanes);
            // The ROM file is held through the memory-file pointer type, so one loop body serves
            // both kinds of file.
            std::unique_ptr<uB_MemoryFile> pkFile =
                bRom ? std::unique_ptr<uB_MemoryFile>(OpenRom(kFile)) : OpenMem(kFile);
            uPic_Bitmap kImg;
            ASSERT_TRUE(Attach(kScope, pkFile.get(), kImg));
            uDrw_Bitmap* pkColor = kImg.GetBitmap();
            ASSERT_NE(pkColor, nullptr);
            EXPECT_EQ(pkColor->GetType(), rkCase.uiColorType);
            EXPECT_EQ(pkColor->GetWidth(), w);
            EXPECT_EQ(pkColor->GetHeight(), h);
            EXPECT_EQ(ReadRaw(pkColor), AsPixels(kPlanes.data(), n, rkCase.tColorBytes));
            // MakeRaw writes five 32-bit header fields, so the colour plane starts at byte 20 of
            // the file.
            const uint8_t* pubColorInFile = kFile.data() + 20;
            // From a ROM file the bitmap is expected to point straight into the file's bytes; from
            // a memory file it gets a copy in a buffer of its own.
            EXPECT_EQ(pkColor->GetBufferType(), bRom ? uDrw::BBT_ROM : uDrw::BBT_UDRW);
            EXPECT_EQ(pkColor->m_pkData == pubColorInFile, bRom);
            // A zero alpha type in the table means no alpha bitmap is expected, including the case
            // whose alpha code maps to no bitmap type.
            if (rkCase.uiAlphaType == 0)
            {
                EXPECT_EQ(kImg.GetAlpha(), nullptr);
                continue;
            }
            uDrw_Bitmap* pkAlpha = kImg.GetAlpha();
            ASSERT_NE(pkAlpha, nullptr);
            EXPECT_EQ(pkAlpha->GetType(), rkCase.uiAlphaType);
            // The alpha plane follows the colour plane, so it starts n x tColorBytes bytes in, for
            // BGRA_8888 6 x 4 = 24.
            EXPECT_EQ(ReadRaw(pkAlpha), AsPixels(kPlanes.data() + n * rkCase.tColorBytes, n, rkCase.tAlphaBytes));
            // Copied planes each have a buffer that their own bitmap frees.
            EXPECT_EQ(pkAlpha->GetBufferType(), bRom ? uDrw::BBT_ROM : uDrw::BBT_UDRW);
            // In place, the alpha bitmap must point at byte 20 + 24 = 44 of the file for the
            // BGRA_8888 case.
            EXPECT_EQ(pkAlpha->m_pkData == pubColorInFile + n * rkCase.tColorBytes, bRom);
        }
}

TEST(RawContainer, GreyPlaneWidensToRgb565AndItsAlphaIsOwned)
{
    LoaderScope kScope;
    for (bool bRom : {false, true})
    {
        SCOPED_TRACE(bRom ? "in-place file" : "copied file");
        // Four grey bytes for the 2 x 2 colour plane, then four alpha bytes.
        Bytes kPlanes = {0xFF, 0x80, 0x00, 0x7F, 10, 20, 30, 40};
        Bytes kFile = MakeRaw(2, 2, uPic_Bitmap::LUM_8, uPic_Bitmap::ALPHA_8, kPlanes);
        std::unique_ptr<uB_MemoryFile> pkFile = bRom ? std::unique_ptr<uB_MemoryFile>(OpenRom(kFile)) : OpenMem(kFile);
        // The count is taken before the bitmap exists and checked after it is destroyed, so any
        // buffer left unfreed by the widened colour plane or the alpha plane shows as a
        // difference.
        const size_t tBlocks = uB_GetNumAllocs();
        {
            uPic_Bitmap kImg;
            ASSERT_TRUE(Attach(kScope, pkFile.get(), kImg));
            ASSERT_NE(kImg.GetBitmap(), nullptr);
            EXPECT_EQ(kImg.GetType(), static_cast<uB_UInt>(uDrw::BM_RGB565));
            // ((g >> 3) << 11) | ((g >> 2) << 5) | (g >> 3)
            EXPECT_EQ(ReadRaw(kImg.GetBitmap()), (Pixels{0xFFFF, 0x8410, 0x0000, 0x7BEF}));
            // Even from a ROM file, the widened plane cannot be used in place, because it has two
            // bytes per pixel where the file has one.
            EXPECT_EQ(kImg.GetBitmap()->GetBufferType(), uDrw::BBT_UDRW);
            ASSERT_NE(kImg.GetAlpha(), nullptr);
            EXPECT_EQ(ReadRaw(kImg.GetAlpha()), (Pixels{10, 20, 30, 40}));
            // The alpha plane is expected in a buffer of its own for both kinds of file.
            EXPECT_EQ(kImg.GetAlpha()->GetBufferType(), uDrw::BBT_UDRW);
        }
        EXPECT_EQ(uB_GetNumAllocs(), tBlocks);
    }
}

TEST(RawContainer, UnattachableFilesFailWithoutLeaking)
{
    LoaderScope kScope;
    struct Case
    {
        const char* acName;
        Bytes kFile;
    };
    // A valid 2 x 2 BGRA_8888 file with ALPHA_8 needs 16 + 4 = 20 plane bytes, so the whole file
    // is 40 bytes; the short cases below are cut from it.
    Bytes kArgb = MakeRaw(2, 2, uPic_Bitmap::BGRA_8888, uPic_Bitmap::ALPHA_8, Seq(20, 1));
    std::vector<Case> kCases = {
        // No bitmap type: attach fails, the general pipeline finds RAW again, whose Load has
        // nothing to load.
        {"RGB_888", MakeRaw(2, 2, uPic_Bitmap::RGB_888, 0, Seq(12, 1))},
        {"colour plane short", Bytes(kArgb.begin(), kArgb.begin() + 20 + 15)},
        {"alpha plane short", Bytes(kArgb.begin(), kArgb.end() - 1)},
        {"width 0", MakeRaw(0, 2, uPic_Bitmap::ALPHA_8, 0, Seq(4, 1))},
        {"width 40000", MakeRaw(40000, 1, uPic_Bitmap::ALPHA_8, 0, Seq(40000, 1))},
        {"size whose planes pass 4 GiB", MakeRaw(32767, 32767, uPic_Bitmap::BGRA_8888, uPic_Bitmap::BGRA_8888, {})},
        {"header only", Bytes(kArgb.begin(), kArgb.begin() + 19)},
    };
    // Cases: 20 + 15 bytes is one byte short of the colour plane; dropping the last byte leaves
    // the alpha plane one short; 32767 x 32767 x 4 = 4294705156 bytes is just under 4 GiB for one
    // plane, but the two planes together pass it; 19 bytes is one short of the header.
    for (Case& rkCase : kCases)
        for (bool bRom : {false, true})
        {
            SCOPED_TRACE(std::string(rkCase.acName) + (bRom ? ", in place" : ", copied"));
            std::unique_ptr<uB_MemoryFile> pkFile =
                bRom ? std::unique_ptr<uB_MemoryFile>(OpenRom(rkCase.kFile)) : OpenMem(rkCase.kFile);
            // The count is taken after the file is opened, so only allocations made by the failed
            // loads are measured.
            const size_t tBlocks = uB_GetNumAllocs();
            {
                uPic_Bitmap kImg;
                EXPECT_FALSE(Attach(kScope, pkFile.get(), kImg));
                EXPECT_EQ(kImg.GetBitmap(), nullptr);
                EXPECT_EQ(kImg.GetAlpha(), nullptr);
                // Calling the RAW loader directly must fail as well, not only the general entry
                // point.
                EXPECT_FALSE(uPic::Load_ImgRAW(pkFile.get(), kScope.Screen(), &kImg, 0, 0, 0));
            }
            EXPECT_EQ(uB_GetNumAllocs(), tBlocks);
        }
    auto pkFile = OpenMem(kArgb);
    // The file is valid here, so these two calls fail only because there is no bitmap to fill and
    // then no screen either.
    EXPECT_FALSE(uPic::Load_ImgRAW(pkFile.get(), kScope.Screen(), nullptr, 0, 0, 0));
    EXPECT_FALSE(uPic::Load_ImgRAW(pkFile.get(), nullptr, nullptr, 0, 0, 0));
}

TEST(RawContainer, ImageInfoReportsTheLayoutsBits)
{
    LoaderScope kScope;
    struct Case
    {
        uint32_t uiLayout;
        uB_UInt uiBits;
    } akCases[] = {{uPic_Bitmap::RGB_8888, 32}, {uPic_Bitmap::BGRA_8888, 32}, {uPic_Bitmap::RGB_565, 16},
                   {uPic_Bitmap::LUM_8, 8}, {uPic_Bitmap::RGB_888, 24}};
    for (const Case& rkCase : akCases)
    {
        // Four bytes are enough for one pixel of any layout in the table.
        Bytes kFile = MakeRaw(1, 1, rkCase.uiLayout, 0, Seq(4, 2));
        auto pkFile = OpenMem(kFile);
        uB_UInt uiW = 0, uiH = 0, uiBits = 0;
        // bAlpha starts true, so the check below shows that GetImageInfo writes false when there
        // is no alpha code.
        uB_Bool bAlpha = true;
        ASSERT_TRUE(uPic::GetImageInfo(pkFile.get(), uiW, uiH, uiBits, bAlpha));
        EXPECT_EQ(uiBits, rkCase.uiBits) << std::hex << rkCase.uiLayout;
        EXPECT_FALSE(bAlpha);
    }
}

TEST(BluContainer, PlanesWithAndWithoutAlpha)
{
    LoaderScope kScope;
    const uint32_t w = 3, h = 2;
    const size_t n = w * h;
    for (bool bAlpha : {false, true})
        for (bool bRom : {false, true})
            for (char cFourth : {'U', '!'})
            {
                SCOPED_TRACE(std::string(bAlpha ? "alpha" : "no alpha") + (bRom ? ", in place" : ", copied") +
                             ", fourth byte " + cFourth);
                // Two colour bytes per pixel, then one alpha byte when there is alpha: 6 x 3 = 18
                // bytes.
                Bytes kPlanes = Seq(n * (bAlpha ? 3 : 2), 9);
                Bytes kFile = MakeBlu(w, h, bAlpha, kPlanes, cFourth);
                std::unique_ptr<uB_MemoryFile> pkFile =
                    bRom ? std::unique_ptr<uB_MemoryFile>(OpenRom(kFile)) : OpenMem(kFile);
                uPic_Bitmap kImg;
                ASSERT_TRUE(Attach(kScope, pkFile.get(), kImg));
                ASSERT_NE(kImg.GetBitmap(), nullptr);
                EXPECT_EQ(kImg.GetType(), static_cast<uB_UInt>(uDrw::BM_RGB565));
                EXPECT_EQ(ReadRaw(kImg.GetBitmap()), AsPixels(kPlanes.data(), n, 2));
                // The BLU header is four magic bytes plus four 32-bit fields, 20 bytes in all, so
                // the RGB565 plane starts at byte 20.
                EXPECT_EQ(kImg.GetBitmap()->m_pkData == kFile.data() + 20, bRom);
                if (!bAlpha)
                {
                    EXPECT_EQ(kImg.GetAlpha(), nullptr);
                    continue;
                }
                ASSERT_NE(kImg.GetAlpha(), nullptr);
                EXPECT_EQ(kImg.GetAlphaType(), static_cast<uB_UInt>(uDrw::BM_ALPHA8));
                EXPECT_EQ(ReadRaw(kImg.GetAlpha()), AsPixels(kPlanes.data() + 2 * n, n, 1));
                // The alpha plane follows 2 x n = 12 colour bytes, so in place it sits at byte 32
                // of the file.
                EXPECT_EQ(kImg.GetAlpha()->m_pkData == kFile.data() + 20 + 2 * n, bRom);
                EXPECT_EQ(kImg.GetAlpha()->GetBufferType(), bRom ? uDrw::BBT_ROM : uDrw::BBT_UDRW);
            }
}

TEST(BluContainer, HeaderChecks)
{
    LoaderScope kScope;
    // A 2 x 2 file with alpha: 8 colour bytes and 4 alpha bytes.
    Bytes kGood = MakeBlu(2, 2, true, Seq(12, 3));
    auto pkGood = OpenMem(kGood);
    uB_UInt uiW = 0, uiH = 0, uiBits = 0;
    uB_Bool bAlpha = true;
    // The info call reports 16 bits and no alpha even though this file carries an alpha plane.
    ASSERT_TRUE(uPic::GetImageInfo(pkGood.get(), uiW, uiH, uiBits, bAlpha));
    EXPECT_EQ(uiBits, 16u);
    EXPECT_FALSE(bAlpha);

    Bytes kBlv = kGood;
    // The third magic byte is changed; the fourth is free, as the plane test shows.
    kBlv[2] = 'V';
    Bytes kCount = kGood;
    // The field at byte 12 holds w x h x 2 = 8; only its low byte is changed.
    kCount[12] = 9;  // colour plane length that does not match 2 x 2 x 2
    Bytes kShortAlpha(kGood.begin(), kGood.end() - 1);
    // The cut alpha plane is left out here and is only checked as a failed load in the next loop.
    for (Bytes* pk : {&kBlv, &kCount})
    {
        auto pkFile = OpenMem(*pk);
        EXPECT_EQ(uPic::CheckDecoder(pkFile.get(), uPic::DECODERTYPE_BLU), nullptr);
    }
    for (Bytes* pk : {&kBlv, &kCount, &kShortAlpha})
    {
        auto pkFile = OpenMem(*pk);
        uPic_Bitmap kImg;
        EXPECT_FALSE(Attach(kScope, pkFile.get(), kImg));
        EXPECT_FALSE(uPic::Load_ImgBLU(pkFile.get(), kScope.Screen(), &kImg, 0, 0, 0));
        EXPECT_EQ(kImg.GetBitmap(), nullptr);
    }
    // A good file still fails when there is no bitmap to fill.
    EXPECT_FALSE(uPic::Load_ImgBLU(pkGood.get(), kScope.Screen(), nullptr, 0, 0, 0));
}

TEST(BluContainer, MisalignedMemoryIsCopiedNotUsedInPlace)
{
    LoaderScope kScope;
    Bytes kFile = MakeBlu(2, 1, false, {1, 2, 3, 4});
    // One leading byte shifts the file off the start of the vector's buffer, which comes from the
    // allocator suitably aligned, so the file's planes start one byte off that alignment.
    Bytes kShifted(1, 0);
    kShifted.insert(kShifted.end(), kFile.begin(), kFile.end());
    // The ROM file covers the file bytes only, not the leading pad byte.
    uB_ROMFile kRom(kShifted.data() + 1, static_cast<uB_UInt>(kFile.size()), uB_File::FS_READACCESS);
    uPic_Bitmap kImg;
    ASSERT_TRUE(Attach(kScope, &kRom, kImg));
    EXPECT_EQ(kImg.GetBitmap()->GetBufferType(), uDrw::BBT_UDRW);
    // The copy keeps the file's byte order: bytes 1 and 2 read as 0x0201, as on a little-endian
    // host.
    EXPECT_EQ(ReadRaw(kImg.GetBitmap()), (Pixels{0x0201, 0x0403}));
}
