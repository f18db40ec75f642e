// CGUIVideoDecoder: the interface of the video control's decoders.
#ifndef GUIVIDEODECODER_H
#define GUIVIDEODECODER_H

#include "GUICommonEnums.h"
#include "uB_Types.h"

class CGUIVideoData;
class uB_File;

class CGUIVideoDecoder
{
public:
    virtual ~CGUIVideoDecoder();
    // Reads the open file into rkVideoData and finds its frames; the caller closes the file.
    virtual uB_Bool Decode(CGUIVideoData& rkVideoData, uB_File* pkFile) = 0;
    // One frame's bytes into width x height destination pixels, rows without padding.
    virtual uB_Bool DecodeFrame(const uB_UByte* pubFrame, const uB_UInt& uiSize, uB_UByte* pubDestination) = 0;
    virtual void SetBPP(const uB_UByte& ubBPP) = 0;
    virtual void SetDestinationFormat(const CGUICommonEnums::ImageType_t& eFormat) = 0;

protected:
    CGUIVideoDecoder();
    static uB_UShort SwapBytes16(uB_UShort us) { return static_cast<uB_UShort>((us >> 8) | (us << 8)); }
    static uB_UInt SwapBytes32(uB_UInt ui)
    {
        return (ui >> 24) | ((ui >> 8) & 0xFF00u) | ((ui << 8) & 0xFF0000u) | (ui << 24);
    }

private:
    CGUIVideoDecoder(const CGUIVideoDecoder&);
    CGUIVideoDecoder& operator=(const CGUIVideoDecoder&);
};

#endif
