// One decoder of the image loader, forced by FL_FUZZ_DECODER so that inputs are never taken
// by an earlier one in the probe order: the pipeline into an ARGB32 and an alpha bitmap of the
// image's size, then unscaled and dithered into a smaller bitmap. With a container type (RAW)
// both containers (RAW, BLU) are attached instead, over a file that hands out its memory and
// over one that copies it, on the loader tests' screen, which also makes the 16-bit and RGB32
// surfaces that the library's own screen has no class for yet: the attached planes are then
// walked in those formats too. The run-length container is attached the same way and then
// drawn, plain, with alpha and magnified.
#include "FuzzImageSupport.h"
#include "FuzzSupport.h"
#include "uB_MemoryFile.h"
#include "uB_ROMFile.h"
#include "uPic_Decoder.h"

#include <vector>

#if FL_FUZZ_DECODER >= 4
#include "ImageFiles.h"
#endif

namespace
{
const uPic::DecoderType ceDecoder = static_cast<uPic::DecoderType>(FL_FUZZ_DECODER);

void Decode(uB_File* pkFile, uDrw_Screen* pkScreen)
{
    uPic_Decoder* pkDecoder = uPic::CheckDecoder(pkFile, ceDecoder);
    if (pkDecoder == nullptr)
        return;
    const uB_UInt uiWidth = pkDecoder->GetWidth();
    const uB_UInt uiHeight = pkDecoder->GetHeight();
    uPic_Bitmap kImage(true);
    kImage.m_pkBitmap = pkScreen->CreateBitmap(uDrw::BM_ARGB32, uiWidth, uiHeight, uDrw::BBT_UDRW, nullptr);
    kImage.m_pkAlpha = pkScreen->CreateBitmap(uDrw::BM_ALPHA8, uiWidth, uiHeight, uDrw::BBT_UDRW, nullptr);
    if (kImage.m_pkBitmap != nullptr && kImage.m_pkAlpha != nullptr &&
        uPic::Load_ImgExt(pkFile, pkScreen, kImage.m_pkBitmap, kImage.m_pkAlpha, 0, pkDecoder))
        TouchImage(kImage);
    pkDecoder->Release();

    // The decoders write only what both the image and a smaller bitmap cover.
    pkDecoder = uPic::CheckDecoder(pkFile, ceDecoder);
    if (pkDecoder == nullptr)
        return;
    uDrw_Bitmap* pkSmall =
        pkScreen->CreateBitmap(uDrw::BM_ARGB32, (uiWidth + 1) / 2, (uiHeight + 1) / 2, uDrw::BBT_UDRW, nullptr);
    if (pkSmall != nullptr)
    {
        if (uPic::Load_ImgExt(pkFile, pkScreen, pkSmall, nullptr,
                              uPic::LOAD_UNSTRETCHED | uPic::DITHER_ORDERED15, pkDecoder))
        {
            volatile unsigned uiSink = TouchPixels(pkSmall);
            (void)uiSink;
        }
        pkSmall->Release();
    }
    pkDecoder->Release();
}

// The containers share the attach; each is asked in turn, as Load_Img does.
void Attach(uB_File* pkFile, uDrw_Screen* pkScreen)
{
    {
        uPic_Bitmap kImage(true);
        if (uPic::Load_ImgRLE(pkFile, pkScreen, &kImage, 0, 0, 0))
            TouchImage(kImage);
    }
    {
        uPic_Bitmap kImage(true);
        if (uPic::Load_ImgRAW(pkFile, pkScreen, &kImage, 0, 0, 0))
            TouchImage(kImage);
    }
    uPic_Bitmap kImage(true);
    if (uPic::Load_ImgBLU(pkFile, pkScreen, &kImage, 0, 0, 0))
        TouchImage(kImage);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    uDrw_Screen* pkScreen = FuzzScreen();
#if FL_FUZZ_DECODER >= 4
    static uDrw_Screen* s_pkSurfaces = new TestScreen(uDrw::ms_pkUDRW);
    pkScreen = s_pkSurfaces;
#endif
    // A block of exactly the input's size, so that a read past its end is caught.
    std::vector<uB_UByte> kBytes(pubData, pubData + tSize);
    const uB_UInt uiSize = static_cast<uB_UInt>(kBytes.size());
    if (ceDecoder >= uPic::DECODERTYPE_RLE)
    {
        uB_MemoryFile kCopying(kBytes.data(), uiSize, uB_File::FS_READACCESS);
        Attach(&kCopying, pkScreen);
        uB_ROMFile kInPlace(kBytes.data(), uiSize, uB_File::FS_READACCESS);
        Attach(&kInPlace, pkScreen);
        return 0;
    }
    uB_MemoryFile kFile(kBytes.data(), uiSize, uB_File::FS_READACCESS);
    Decode(&kFile, pkScreen);
    return 0;
}
