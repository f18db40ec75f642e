// CGUIVideo: plays a video general resource frame by frame into a dynamic image drawn over the control.
#ifndef GUIVIDEO_H
#define GUIVIDEO_H

#include "GUIGeneralResourceObserver.h"
#include "GUIGeneralResources.h"
#include "GUIImageResources.h"
#include "GUIObject.h"

class CGUIVideoData;
class CGUIVideoDecoder;

// The whole file is decoded into frame data once; each shown frame is decoded into a pixel
// buffer in the screen's format, registered as a dynamic image. The timer drives playback at the
// video's frame rate. A file that cannot be loaded leaves no image: the control then draws a red
// diagonal. Main thread only.
class CGUIVideo : public CGUIObject, public CGUIGeneralResourceObserver
{
public:
    CGUIVideo();
    CGUIVideo(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, const ObjectHandle_t& eID);
    ~CGUIVideo() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;
    uB_Bool IsHighlightable() const override;
    void DoAnimate(const uB_Value& vTimes) override;
    // Loads the file again from the current resource's path.
    void OnResourceChange() override;

    // Nothing for the ID set already.
    void SetMovie(const GeneralResource_t& eVideoID);
    void SetMovie(const uB_String& kPath);
    void Play();
    void Pause();
    void Resume();
    // Back to the start frame, which is shown and from which playback starts again.
    void Stop();
    // Shows the frame and moves playback there, so that playing goes on from the frame shown. A
    // frame beyond the last keeps the current frame and position; the frame is decoded again.
    void GotoFrame(const uB_UInt& uiFrame);

    GeneralResource_t GetMovie() const { return m_eVideoID; }
    void SetStartFrame(const uB_UInt& uiFrame) { m_uiStartFrame = uiFrame; }
    uB_UInt GetStartFrame() const { return m_uiStartFrame; }
    void SetLoop(const uB_Bool& bLoop) { m_bLoop = bLoop; }
    uB_Bool GetLoop() const { return m_bLoop; }
    void SetShowTimeBar(const uB_Bool& bShow) { m_bShowTimeBar = bShow; }
    uB_Bool GetShowTimeBar() const { return m_bShowTimeBar; }
    // Plays when the flag turns on.
    void SetAutoStart(const uB_Bool& bAutoStart);
    uB_Bool GetAutoStart() const { return m_bAutoStart; }

    uB_UInt GetCurrentFrame() const;
    uB_UInt GetVideoWidth() const;
    uB_UInt GetVideoHeight() const;
    uB_UInt GetVideoBytePerPixel() const;
    uB_UInt GetLengthInFrames() const;
    uB_UInt GetLengthInMS() const;
    // The timer interval of playback: one frame, at least 1 ms.
    uB_UInt GetFrameInterval() const;
    ImageResource_t GetImageID() const { return m_eImageID; }
    uB_Value GetPosition() const { return m_vCurrentTime; }

protected:
    void Init();
    void DeInit();

private:
    CGUIVideo(const CGUIVideo&);
    CGUIVideo& operator=(const CGUIVideo&);
    void ReleaseDynamicImage();
    void ObserveMovie(uB_Bool bObserve);
    // Decodes and shows a frame without touching the playback position.
    void ShowFrame(const uB_UInt& uiFrame);

    GeneralResource_t m_eVideoID = DUMMY_RESOURCE;
    uB_UInt m_uiStartFrame = 0;
    uB_Bool m_bAutoStart = false;
    uB_Bool m_bLoop = false;
    uB_Bool m_bShowTimeBar = false;
    CGUIVideoData* m_pkVideoData = nullptr;
    CGUIVideoDecoder* m_pkDecoder = nullptr;
    uB_UByte* m_pkPixelBuffer = nullptr;
    ImageResource_t m_eImageID = DUMMY_IMAGE;
    uB_Value m_vCurrentTime = 0;
};

#endif
