// CGUIVideoData: the bytes of a video file, its frame size, count and duration, and where each frame lies.
#ifndef GUIVIDEODATA_H
#define GUIVIDEODATA_H

#include "uB_Types.h"

class CGUIVideoData
{
public:
    // One frame's compressed bytes, counted from the start of the data.
    struct Frames_t
    {
        uB_UInt Offset;
        uB_UInt Size;
    };

    CGUIVideoData();
    // Frees the data when it belongs to this object, and always the frame table.
    ~CGUIVideoData();

    void SetWidth(const uB_UInt& uiWidth) { m_uiWidth = uiWidth; }
    uB_UInt GetWidth() const { return m_uiWidth; }
    void SetHeight(const uB_UInt& uiHeight) { m_uiHeight = uiHeight; }
    uB_UInt GetHeight() const { return m_uiHeight; }
    void SetBPP(const uB_UByte& ubBPP) { m_ubBPP = ubBPP; }
    uB_UByte GetBPP() const { return m_ubBPP; }
    void SetData(uB_UByte* pubData) { m_pubData = pubData; }
    uB_UByte* GetData() const { return m_pubData; }
    void SetDataLength(const uB_UInt& uiLength) { m_uiDataLength = uiLength; }
    uB_UInt GetDataLength() const { return m_uiDataLength; }
    void SetMicroSecondsPerFrame(const uB_UInt& uiMicroSeconds) { m_uiMicroSecondsPerFrame = uiMicroSeconds; }
    uB_UInt GetMicroSecondsPerFrame() const { return m_uiMicroSecondsPerFrame; }
    void SetDeleteData(const uB_Bool& bDelete) { m_bDeleteData = bDelete; }
    uB_Bool GetDeleteData() const { return m_bDeleteData; }

    // Replaces the frame table by one of uiFrames entries, each (0, 0) until it is set.
    void SetNumberOfFrames(const uB_UInt& uiFrames);
    uB_UInt GetNumberOfFrames() const { return m_uiNumberOfFrames; }
    // Ignored unless uiFrame is below the number of frames.
    void SetFrameOffset(const uB_UInt& uiFrame, const uB_UInt& uiOffset, const uB_UInt& uiSize);
    void SetCurrentFrame(const uB_UInt& uiFrame);
    uB_UInt GetCurrentFrame() const { return m_uiCurrentFrame; }
    // Bytes per pixel x height x width.
    uB_UInt GetFrameSize() const;
    // The current frame's entry; both 0 without a frame table.
    void GetFrameData(uB_UInt& ruiOffset, uB_UInt& ruiSize) const;
    // Frees the data, whoever it belongs to, and forgets it.
    void DeleteData();

private:
    CGUIVideoData(const CGUIVideoData&);
    CGUIVideoData& operator=(const CGUIVideoData&);

    uB_UInt m_uiWidth;
    uB_UInt m_uiHeight;
    uB_UByte m_ubBPP;
    uB_UInt m_uiDataLength;
    uB_UInt m_uiNumberOfFrames;
    uB_UInt m_uiMicroSecondsPerFrame;
    uB_UInt m_uiCurrentFrame;
    Frames_t* m_pkFrameOffsets;
    uB_UByte* m_pubData;
    uB_Bool m_bDeleteData;
};

#endif
