// CGUIVideo: loading a video through its decoder, playback on the timer, the frame image, the time bar and the video's stream record.
#include "Control/GUIVideo.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIGeneralResourceManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GUIVideoData.h"
#include "GUIVideoDecoderMJPEG.h"
#include "GfxWrap.h"

#include <cmath>
#include <new>

namespace
{
// The tag brackets the record in streams; records of version 1 and 2 are read, and only version 2
// carries ShowTimeBar.
const uB_Char* const cpcVideoTag = "GUIVideo";
const uB_UInt cuiVideoClassVersion = 2;
const uB_UInt cuiVideoMinClassVersion = 1;
// Image sides are bounded so that sizes and 16.16 fixed-point maths stay valid.
const uB_UInt cuiMaxVideoSide = 32767;

// Shortcut to the component manager singleton, through which every resource, timer, file and
// graphics call in this file goes.
CGUIComponentManager& Manager()
{
    return CGUIComponentManager::GetInstance();
}
}  // namespace

CGUIVideo::CGUIVideo() : CGUIObject()
{
    Init();
}

CGUIVideo::CGUIVideo(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

// DeInit releases video, image, timer entry and buffers but not the decoder: ReadFromStream calls
// DeInit and then loads again with the same decoder, so the decoder is deleted only here.
CGUIVideo::~CGUIVideo()
{
    DeInit();
    delete m_pkDecoder;
    m_pkDecoder = nullptr;
}

void CGUIVideo::Init()
{
    // One decoder per control, reused for every video loaded into it.
    m_pkDecoder = new CGUIVideoDecoderMJPEG();
    SetXMLTag(cpcVideoTag);
}

void CGUIVideo::ObserveMovie(uB_Bool bObserve)
{
    // With no video set there is no registration to add or remove.
    if (m_eVideoID == DUMMY_RESOURCE)
        return;
    CGUIGeneralResourceManager& rkGeneral = Manager().GetGeneralResourceManager();
    // IDs come from streams: one outside the table is never observed (the manager would throw).
    const uB_UInt uiIndex = static_cast<uB_UInt>(static_cast<uB_Int>(m_eVideoID)) + 4u;
    if (uiIndex >= rkGeneral.GetNOFResources())
        return;
    // Adding and removing are paired by SetMovie and DeInit around each change of m_eVideoID.
    if (bObserve)
        rkGeneral.AddObserver(m_eVideoID, this);
    else
        rkGeneral.RemoveObserver(m_eVideoID, this);
}

void CGUIVideo::ReleaseDynamicImage()
{
    // From here on m_eImageID is DUMMY_IMAGE, which DoDraw takes as nothing loaded; a second call
    // passes DUMMY_IMAGE to FreeImageResource.
    const ImageResource_t eOld = m_eImageID;
    m_eImageID = DUMMY_IMAGE;
    Manager().GetResourceManager().FreeImageResource(eOld);
}

void CGUIVideo::DeInit()
{
    // Observation is dropped while m_eVideoID still names the video, since ObserveMovie works on
    // that member.
    ObserveMovie(false);
    const GeneralResource_t eOld = m_eVideoID;
    m_eVideoID = DUMMY_RESOURCE;
    Manager().GetResourceManager().FreeGeneralResource(eOld);
    ReleaseDynamicImage();
    // The timer entry goes before the buffers are deleted; DoAnimate also returns at once while
    // m_pkPixelBuffer is null.
    Manager().GetTimer().RemoveAnimationCallback(this);
    delete[] m_pkPixelBuffer;
    m_pkPixelBuffer = nullptr;
    delete m_pkVideoData;
    m_pkVideoData = nullptr;
}

void CGUIVideo::SetMovie(const GeneralResource_t& eVideoID)
{
    // The same ID again reloads nothing; a changed file under the same ID arrives through
    // OnResourceChange instead.
    if (eVideoID == m_eVideoID)
        return;
    // Order: stop observing and free the old ID, then load the new path, request the new ID and
    // observe it, so the old registration is gone before the new one starts.
    ObserveMovie(false);
    CGUIResourceManager& rkResources = Manager().GetResourceManager();
    rkResources.FreeGeneralResource(m_eVideoID);
    m_eVideoID = eVideoID;
    SetMovie(rkResources.GetGeneralResourcePath(eVideoID));
    rkResources.RequestGeneralResource(eVideoID);
    ObserveMovie(true);
}

void CGUIVideo::OnResourceChange()
{
    // Observer callback for m_eVideoID: reloads from the current path and shows m_uiStartFrame
    // again; a timer registration for playback is left as it is.
    SetMovie(Manager().GetResourceManager().GetGeneralResourcePath(m_eVideoID));
}

void CGUIVideo::SetMovie(const uB_String& kPath)
{
    // An empty path keeps whatever video is loaded.
    if (kPath.IsEmpty())
        return;
    delete m_pkVideoData;
    m_pkVideoData = nullptr;
    m_pkVideoData = new CGUIVideoData();
    // Image and buffer go before the file is opened: a load that fails then leaves neither, and
    // the control shows that nothing is loaded instead of a stale frame.
    ReleaseDynamicImage();
    delete[] m_pkPixelBuffer;
    m_pkPixelBuffer = nullptr;
    InvalidateArea();

    CGUIResourceFileHandler& rkFiles = Manager().GetResourceFileHandler();
    uB_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr || m_pkDecoder == nullptr)
    {
        rkFiles.Close(pkFile);
        return;
    }

    // Decode fills m_pkVideoData from the file (size, frame table, data); when it fails no image
    // is made and the file is only closed.
    if (m_pkDecoder->Decode(*m_pkVideoData, pkFile))
    {
        CGfxWrap& rkGfx = Manager().GetGfxWrap();
        const CGUICommonEnums::ImageType_t eFormat = rkGfx.GetScreenFormat();
        const uB_UInt uiWidth = m_pkVideoData->GetWidth();
        const uB_UInt uiHeight = m_pkVideoData->GetHeight();
        // The top byte of the screen format value is taken as bytes per pixel; a format whose top
        // byte is 0 is refused below.
        const unsigned long long ullBytesPerPixel = static_cast<uB_UInt>(eFormat) >> 24;
        const unsigned long long ullSize =
            static_cast<unsigned long long>(uiWidth) * uiHeight * ullBytesPerPixel;
        // Example: 640 x 480 at 4 bytes gives 1 228 800 bytes; with sides of at most 32767, even
        // 32767 x 32767 x 4 stays under the 32-bit limit checked here.
        if (uiWidth < 1 || uiWidth > cuiMaxVideoSide || uiHeight < 1 || uiHeight > cuiMaxVideoSide ||
            ullBytesPerPixel == 0 || ullSize > 0xFFFFFFFFull)
        {
            GUI_LOG_ERROR(uB_String("CGUIVideo::SetMovie: Refused a video of ") + uB_String(uiWidth) + " x " +
                          uB_String(uiHeight) + " pixels.\n");
        }
        else
        {
            GUI_LOG_DEBUG(uB_String("CGUIVideo::SetMovie: allocating ") + uB_String(static_cast<uB_UInt>(ullSize)) +
                          " bytes for memory image\n");
            // nothrow: a failed allocation is logged and leaves the control empty instead of
            // throwing out of the load.
            m_pkPixelBuffer = new (std::nothrow) uB_UByte[static_cast<size_t>(ullSize)];
            if (m_pkPixelBuffer == nullptr)
            {
                GUI_LOG_ERROR("CGUIVideo::SetMovie: Could not allocate the memory image.\n");
            }
            else
            {
                // The buffer stays owned by this control; it is deleted in DeInit or at the next
                // SetMovie.
                m_eImageID = Manager().GetResourceManager().RegisterDynamicImage(m_pkPixelBuffer, uiWidth, uiHeight,
                                                                                static_cast<uB_UInt>(eFormat), false);
                // The decoder needs byte size and format before GotoFrame decodes the first frame
                // into the buffer.
                m_pkDecoder->SetBPP(static_cast<uB_UByte>(ullBytesPerPixel));
                m_pkDecoder->SetDestinationFormat(eFormat);
                GotoFrame(m_uiStartFrame);
            }
        }
    }
    // Reached on every path after a successful open, including refused sizes and failed
    // allocations.
    rkFiles.Close(pkFile);
}

void CGUIVideo::GotoFrame(const uB_UInt& uiFrame)
{
    // Without data, buffer or decoder the call does nothing, position included.
    if (m_pkVideoData == nullptr || m_pkPixelBuffer == nullptr || m_pkDecoder == nullptr)
        return;
    // A transport moves playback with the picture: Play after a jump goes on from there.
    if (uiFrame < m_pkVideoData->GetNumberOfFrames())
        m_vCurrentTime = static_cast<uB_Value>(uiFrame);
    // An index past the last frame still reaches ShowFrame but leaves the playback position alone.
    ShowFrame(uiFrame);
}

void CGUIVideo::ShowFrame(const uB_UInt& uiFrame)
{
    if (m_pkVideoData == nullptr || m_pkPixelBuffer == nullptr || m_pkDecoder == nullptr)
        return;
    // The position in m_vCurrentTime is not touched here, so DoAnimate keeps its fractional part
    // across frames.
    m_pkVideoData->SetCurrentFrame(uiFrame);
    uB_UInt uiOffset = 0;
    uB_UInt uiSize = 0;
    m_pkVideoData->GetFrameData(uiOffset, uiSize);
    // The frame table comes from the file: a frame must lie wholly inside the data.
    const unsigned long long ullEnd = static_cast<unsigned long long>(uiOffset) + uiSize;
    if (m_pkVideoData->GetData() == nullptr || uiSize == 0 || ullEnd > m_pkVideoData->GetDataLength())
    {
        GUI_LOG_ERROR(uB_String("CGUIVideo::GotoFrame: Frame ") + uB_String(m_pkVideoData->GetCurrentFrame()) +
                      " lies outside the video data.\n");
        return;
    }
    m_pkDecoder->DecodeFrame(m_pkVideoData->GetData() + uiOffset, uiSize, m_pkPixelBuffer);
    // The resource manager is told the buffer holds new pixels, then the area is redrawn.
    Manager().GetResourceManager().RefreshImageResource(m_eImageID, m_pkPixelBuffer);
    InvalidateArea();
}

uB_UInt CGUIVideo::GetFrameInterval() const
{
    if (m_pkVideoData == nullptr)
        return 0;
    // An interval of 0 would make the timer pass a negative factor; such videos run at 1 ms.
    const uB_UInt uiInterval = m_pkVideoData->GetMicroSecondsPerFrame() / 1000;
    return uiInterval == 0 ? 1 : uiInterval;
}

void CGUIVideo::Play()
{
    CGUITimer& rkTimer = Manager().GetTimer();
    // Removing first means a repeated Play leaves one registration with the current interval; the
    // position is kept, so Play after Pause continues.
    rkTimer.RemoveAnimationCallback(this);
    if (m_pkVideoData != nullptr)
        rkTimer.AddAnimationCallback(GetFrameInterval(), this);
}

void CGUIVideo::Pause()
{
    Manager().GetTimer().RemoveAnimationCallback(this);
}

void CGUIVideo::Resume()
{
    // No removal first and no change of position: playback goes on from where Pause left it.
    if (m_pkVideoData != nullptr)
        Manager().GetTimer().AddAnimationCallback(GetFrameInterval(), this);
}

void CGUIVideo::Stop()
{
    Manager().GetTimer().RemoveAnimationCallback(this);
    // After Stop the position is m_uiStartFrame when that frame exists, since GotoFrame sets it,
    // and otherwise 0.
    m_vCurrentTime = 0;
    GotoFrame(m_uiStartFrame);
}

void CGUIVideo::SetAutoStart(const uB_Bool& bAutoStart)
{
    if (bAutoStart == m_bAutoStart)
        return;
    m_bAutoStart = bAutoStart;
    // Switching auto start off does not stop a running video.
    if (bAutoStart)
        Play();
}

uB_UInt CGUIVideo::GetCurrentFrame() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetCurrentFrame() : 0;
}

uB_UInt CGUIVideo::GetVideoWidth() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetWidth() : 0;
}

uB_UInt CGUIVideo::GetVideoHeight() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetHeight() : 0;
}

uB_UInt CGUIVideo::GetVideoBytePerPixel() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetBPP() : 0;
}

uB_UInt CGUIVideo::GetLengthInFrames() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetNumberOfFrames() : 0;
}

uB_UInt CGUIVideo::GetLengthInMS() const
{
    if (m_pkVideoData == nullptr)
        return 0;
    // Example: 250 frames at 40000 microseconds each gives 10 000 ms.
    return m_pkVideoData->GetNumberOfFrames() * m_pkVideoData->GetMicroSecondsPerFrame() / 1000;
}

uB_Bool CGUIVideo::IsHighlightable() const
{
    return false;
}

void CGUIVideo::DoAnimate(const uB_Value& vTimes)
{
    // Nothing plays while no video is loaded or its size was refused.
    if (m_pkPixelBuffer == nullptr || m_pkDecoder == nullptr || m_pkVideoData == nullptr)
        return;
    // A late or early timer never moves playback backwards.
    const uB_Value vStep = vTimes > 0 ? vTimes : 0;
    // Example: 10 frames, position 9.4, step 0.8: 10.2 is not below 10, so the end branch runs.
    if (m_vCurrentTime + vStep < static_cast<uB_Value>(m_pkVideoData->GetNumberOfFrames()))
        m_vCurrentTime += vStep;
    else
    {
        // The end: without loop playback stops, and either way it rests on frame 0.
        if (!m_bLoop)
            Stop();
        m_vCurrentTime = 0;
    }
    // The fraction of the position is kept: only the picture follows the whole frame.
    ShowFrame(static_cast<uB_UInt>(std::floor(m_vCurrentTime)));
}

uB_Bool CGUIVideo::DoDraw()
{
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    const uB_Value vX = GetCurrentAbsXPos();
    const uB_Value vY = GetCurrentAbsYPos();
    const uB_Value vVisibleW = GetAbsXPosREdge() - GetAbsXPos();
    const uB_Value vVisibleH = GetAbsYPosBEdge() - GetAbsYPos();
    // Without an image (nothing loaded, or load refused) a red diagonal across the visible area
    // marks the control.
    if (m_eImageID == DUMMY_IMAGE)
    {
        rkGfx.SetForegroundColor(255, 0, 0, 255);
        rkGfx.Line(CGUIRect(vX, vY, vX + vVisibleW, vY + vVisibleH));
        return true;
    }
    rkGfx.BlitImgExt(m_eImageID, vX, vY, GetWidth(), GetHeight(), true, 255);
    if (m_bShowTimeBar && m_pkVideoData != nullptr)
    {
        // The time bar is a 10-pixel strip on the bottom edge of the visible area: grey behind,
        // blue for the part played.
        const uB_Value vBottom = vY + vVisibleH;
        rkGfx.SetForegroundColor(136, 136, 136, 255);
        rkGfx.FilledRect(CGUIRect(vX, vBottom - 10, vX + vVisibleW, vBottom));
        const uB_UInt uiFrame = m_pkVideoData->GetCurrentFrame();
        const uB_UInt uiFrames = m_pkVideoData->GetNumberOfFrames();
        if (uiFrame != 0 && uiFrames > 1)
        {
            rkGfx.SetForegroundColor(0, 0, 255, 255);
            // Example: frame 5 of 11 gives 5 / 10, half of GetWidth(); frame 0 or a one-frame
            // video draws no blue.
            const uB_Value vDone =
                static_cast<uB_Value>(uiFrame) / static_cast<uB_Value>(uiFrames - 1) * GetWidth();
            rkGfx.FilledRect(CGUIRect(vX, vBottom - 10, vX + vDone, vBottom));
        }
    }
    return true;
}

void CGUIVideo::ReadFromStream()
{
    // DeInit first releases the previous video, image and timer entry and sets m_eVideoID to
    // DUMMY_RESOURCE, so SetMovie below loads even an ID equal to the old one.
    DeInit();
    const uB_UInt uiVersion = ReadStreamingHeader(cuiVideoClassVersion, cuiVideoMinClassVersion);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcVideoTag);
    const GeneralResource_t eVideoID = rkReader.ReadGeneralResourceID("VideoID");
    m_uiStartFrame = rkReader.ReadUInt("StartFrame");
    m_bAutoStart = rkReader.ReadBool("AutoStart");
    m_bLoop = rkReader.ReadBool("Loop");
    // Version 1 records lack the flag; it keeps its current value.
    if (uiVersion >= 2)
        m_bShowTimeBar = rkReader.ReadBool("ShowTimeBar");
    SetMovie(eVideoID);
    // Play registers with the timer only when video data exists.
    if (m_bAutoStart)
        Play();
    rkReader.DeleteCommentTag(uB_String("/") + cpcVideoTag);
    InvalidateArea();
}

void CGUIVideo::WriteToStream(uB_Bool bWriteClassID)
{
    // Always writes the version 2 layout, in the same field order ReadFromStream reads.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_VIDEO, cuiVideoClassVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcVideoTag);
    rkWriter.WriteGeneralResourceID(m_eVideoID, "VideoID");
    rkWriter.WriteUInt(m_uiStartFrame, "StartFrame");
    rkWriter.WriteBool(m_bAutoStart, "AutoStart");
    rkWriter.WriteBool(m_bLoop, "Loop");
    rkWriter.WriteBool(m_bShowTimeBar, "ShowTimeBar");
    rkWriter.WriteCommentTag(uB_String("/") + cpcVideoTag);
    WriteStreamingFooter(bWriteClassID);
}
