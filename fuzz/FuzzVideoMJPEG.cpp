// Motion-JPEG videos in AVI files: the input is opened as a video, as the video control does, and
// each frame of its table is decoded into a pixel buffer of the video's size, in turn in each kind
// of destination format.
#include "FuzzSupport.h"
#include "GUIVideoData.h"
#include "GUIVideoDecoderMJPEG.h"
#include "uB_File.h"

#include <new>

namespace
{
struct Destination_t
{
    uB_UByte ubBPP;
    CGUICommonEnums::ImageType_t eFormat;
};
const Destination_t akDestinations[] = {{4, CGUICommonEnums::ARGB_8888}, {2, CGUICommonEnums::RGB_565},
                                        {3, CGUICommonEnums::BGR_888},   {4, CGUICommonEnums::RGBA_8888},
                                        {2, CGUICommonEnums::ARGB_4444}};
const uB_UInt cuiDestinations = sizeof(akDestinations) / sizeof(akDestinations[0]);

void PlayFrames(CGUIVideoDecoderMJPEG& rkDecoder, CGUIVideoData& rkVideo)
{
    // The video control's buffer: width x height pixels of at most 4 bytes.
    const unsigned long long ullSize = 4ull * rkVideo.GetWidth() * rkVideo.GetHeight();
    if (ullSize == 0 || ullSize > 0xFFFFFFFFull)
        return;
    uB_UByte* pubPixels = new (std::nothrow) uB_UByte[static_cast<size_t>(ullSize)];
    if (pubPixels == nullptr)
        return;
    for (uB_UInt ui = 0; ui < rkVideo.GetNumberOfFrames(); ++ui)
    {
        const Destination_t& rkDest = akDestinations[ui % cuiDestinations];
        rkDecoder.SetBPP(rkDest.ubBPP);
        rkDecoder.SetDestinationFormat(rkDest.eFormat);
        rkVideo.SetCurrentFrame(ui);
        uB_UInt uiOffset = 0;
        uB_UInt uiSize = 0;
        rkVideo.GetFrameData(uiOffset, uiSize);
        // The control decodes only frames that lie inside the data.
        if (uiSize == 0 || static_cast<unsigned long long>(uiOffset) + uiSize > rkVideo.GetDataLength())
            continue;
        rkDecoder.DecodeFrame(rkVideo.GetData() + uiOffset, uiSize, pubPixels);
    }
    delete[] pubPixels;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    CFuzzMemoryFile kFile("fuzz/video.avi", pubData, tSize);
    CGUIResourceFileHandler& rkFiles = CFuzzMemoryFile::Files();
    uB_File* pkFile = rkFiles.Open(kFile.Name(), CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
        return 0;
    CGUIVideoData kVideo;
    CGUIVideoDecoderMJPEG kDecoder;
    if (kDecoder.Decode(kVideo, pkFile))
        PlayFrames(kDecoder, kVideo);
    rkFiles.Close(pkFile);
    return 0;
}
