// One decoder module, chosen by FL_FUZZ_MODULE, in an image loader of its own: the input is loaded
// through the loader as a memory resource (read in place) and handed to the decoder in a memory
// file that copies it, into its own format and into a few wanted ones picked by the input's size.
// Every byte of the result is read, so that a buffer smaller than the image data claims shows.
#include "FuzzSupport.h"
#include "GUIImageData.h"
#include "GUIImageLoader.h"
#include "uB_MemoryFile.h"

#if FL_FUZZ_MODULE == 0
#include "Kestrilo.h"
typedef CKestrilo Decoder_t;
#elif FL_FUZZ_MODULE == 1
#include "Lindqual.h"
typedef CLindqual Decoder_t;
#elif FL_FUZZ_MODULE == 2
#include "Pandrome.h"
typedef CPandrome Decoder_t;
#elif FL_FUZZ_MODULE == 3
#include "Vellicor.h"
typedef CVellicor Decoder_t;
#elif FL_FUZZ_MODULE == 4
#include "Ostrafen.h"
typedef COstrafen Decoder_t;
#else
#include "Morvandel.h"
typedef CMorvandel Decoder_t;
#endif

#include <vector>

namespace
{
typedef CGUICommonEnums E;

void Touch(const CGUIImageData& rkData)
{
    volatile unsigned uiSum = 0;
    const uB_UByte* pub = rkData.GetData();
    for (uB_UInt i = 0; pub != nullptr && i < rkData.GetImageSize(); ++i)
        uiSum = uiSum + pub[i];
}

CGUIImageLoader& Loader()
{
    static CGUIImageLoader* s_pkLoader = []() {
        CGUIImageLoader* pk = new CGUIImageLoader();
        pk->AddDecoder(new Decoder_t());
        return pk;
    }();
    return *s_pkLoader;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    static const E::ImageType_t caeFormats[] = {E::RGB_565, E::RGB_888, E::BGRA_8888, E::LUM_8, E::ABGR_8888,
                                                E::ARGB_4444};
    {
        CFuzzMemoryFile kFile("fuzz/image", pubData, tSize);
        CGUIImageData kData;
        kData.SetImageType(E::IMAGE_FORMAT);
        if (Loader().LoadImg(kData, kFile.Name()))
            Touch(kData);
    }
    std::vector<uB_UByte> kBytes(pubData, pubData + tSize);
    uB_MemoryFile kCopying(kBytes.data(), static_cast<uB_UInt>(kBytes.size()), uB_File::FS_READACCESS);
    CGUIImageData kData;
    kData.SetImageType(caeFormats[tSize % (sizeof(caeFormats) / sizeof(caeFormats[0]))]);
    static Decoder_t* s_pkDecoder = new Decoder_t();
    if (s_pkDecoder->LoadImg(kData, &kCopying))
        Touch(kData);
    return 0;
}
