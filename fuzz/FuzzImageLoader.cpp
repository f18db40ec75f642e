// The image loader as the graphics back end drives it: the input opened through the resource
// file handler and loaded with the decoder that the probe picks, then the size query and a
// scaled load into one bitmap.
#include "FuzzImageSupport.h"
#include "FuzzSupport.h"
#include "uB_File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    uDrw_Screen* pkScreen = FuzzScreen();
    CFuzzMemoryFile kInput("fuzz.img", pubData, tSize);
    CGUIResourceFileHandler& rkFiles = CFuzzMemoryFile::Files();
    uB_File* pkFile = rkFiles.Open(kInput.Name(), CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
        return 0;
    {
        uPic_Bitmap kImage(true);
        if (uPic::Load_Img(pkFile, pkScreen, &kImage, pkScreen->GetType(), uDrw::BM_ALPHA8, 0, 0, 0))
            TouchImage(kImage);
    }
    pkFile->Reset();
    uB_UInt uiWidth = 0, uiHeight = 0, uiBits = 0;
    uB_Bool bAlpha = false;
    uPic::GetImageInfo(pkFile, uiWidth, uiHeight, uiBits, bAlpha);
    uDrw_Bitmap* pkScaled = uPic::Load_Img(pkFile, pkScreen, uDrw::BM_ARGB32, 7, 5, 0);
    if (pkScaled != nullptr)
    {
        volatile unsigned uiSink = TouchPixels(pkScaled);
        (void)uiSink;
        pkScaled->Release();
    }
    rkFiles.Close(pkFile);
    return 0;
}
