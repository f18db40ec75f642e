// CGUIAnimatedImage: frame list, timer steps in the three modes and the animated image's stream record.
#include "Control/GUIAnimatedImage.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIImageList_p.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"

namespace
{
const uB_Char* const cpcAnimatedImageTag = "GUIAnimatedImage";
// ReadStreamingHeader is given 5 as the current version and 2 as the lowest. ReadFromStream has
// branches for 2, 3 and 4, and any other version takes the current layout, which is the one
// WriteToStream writes.
const uB_UInt cuiAnimatedImageClassVersion = 5;
const uB_UInt cuiAnimatedImageMinClassVersion = 2;

// The animation timer shared through the component manager; StartAnimation and StopAnimation add
// this object to it and remove it.
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}
}  // namespace

CGUIAnimatedImage::CGUIAnimatedImage() : CGUIImage()
{
    // A frame delay of 0 registers no timer callback, so an image made this way does not animate
    // until SetFrameDelay gives it a delay.
    InitDefaults(0);
}

CGUIAnimatedImage::CGUIAnimatedImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_Bool& bStretch,
                                     uB_UInt uiFrameDelay, const ObjectHandle_t& eID)
    : CGUIImage(pkParent, kRect, DUMMY_IMAGE, bStretch, eID)
{
    InitDefaults(uiFrameDelay);
}

CGUIAnimatedImage::CGUIAnimatedImage(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                     const uB_Value& vWidth, const uB_Value& vHeight, const uB_Bool& bStretch,
                                     uB_UInt uiFrameDelay, const ObjectHandle_t& eID)
    : CGUIImage(pkParent, vX, vY, vWidth, vHeight, DUMMY_IMAGE, bStretch, eID)
{
    InitDefaults(uiFrameDelay);
}

CGUIAnimatedImage::~CGUIAnimatedImage()
{
    // The timer holds this object as a callback target, so it is removed before the frames are
    // freed and the object goes.
    StopAnimation();
    GUIImageList::FreeAll(m_aImageIDs);
}

void CGUIAnimatedImage::InitDefaults(uB_UInt uiFrameDelay)
{
    m_bRepeat = true;
    m_bAutoStart = true;
    m_uiFrameDelay = uiFrameDelay;
    m_uiVisibleImageIndex = 0;
    m_bToggle = false;
    m_bForward = true;
    SetXMLTag(cpcAnimatedImageTag);
}

void CGUIAnimatedImage::SetImages(uB_TArray<ImageResource_t>& aImages)
{
    // The kept index is wrapped into the new frame count by SetAnimationIndex: index 5 with 3 new
    // frames gives frame 2.
    GUIImageList::Replace(m_aImageIDs, aImages);
    SetAnimationIndex(m_uiVisibleImageIndex);
}

ImageResource_t CGUIAnimatedImage::GetImage(const uB_UInt& uiIndex) const
{
    // An index past the list gives DUMMY_IMAGE, which DoDraw draws as nothing.
    return uiIndex < m_aImageIDs.GetQuantity() ? m_aImageIDs[uiIndex] : DUMMY_IMAGE;
}

void CGUIAnimatedImage::SetAnimationIndex(const uB_UInt& uiIndex)
{
    const uB_UInt uiCount = m_aImageIDs.GetQuantity();
    if (uiCount == 0)
        return;
    // Any index wraps by the frame count: 7 with 3 frames gives 1. An unchanged result neither
    // swaps the image nor redraws.
    const uB_UInt uiNew = uiIndex % uiCount;
    if (uiNew == m_uiVisibleImageIndex)
        return;
    m_uiVisibleImageIndex = uiNew;
    SetImage(m_aImageIDs[uiNew], false);
    InvalidateArea();
}

void CGUIAnimatedImage::SetFrameDelay(const uB_UInt& uiFrameDelay)
{
    // The timer restarts with the new delay whether or not it ran before; a delay of 0 leaves it
    // stopped.
    StopAnimation();
    m_uiFrameDelay = uiFrameDelay;
    StartAnimation();
}

void CGUIAnimatedImage::SetToggle(const uB_Bool& bToggle)
{
    if (bToggle == m_bToggle)
        return;
    m_bToggle = bToggle;
    // Without toggling the animation only runs forward, so the direction is reset for DoAnimate's
    // wrap to frame 0.
    if (!bToggle)
        m_bForward = true;
}

void CGUIAnimatedImage::StartAnimation()
{
    // Removing first keeps repeated starts from adding a second registration for this object.
    StopAnimation();
    if (m_uiFrameDelay > 0)
        Timer().AddAnimationCallback(m_uiFrameDelay, this);
}

void CGUIAnimatedImage::StopAnimation()
{
    Timer().RemoveAnimationCallback(this);
}

uB_Bool CGUIAnimatedImage::SetValue(const CGUIValue& rkValue)
{
    // The integer is cast to unsigned before the wrap: -1 with 4 frames becomes 4294967295 % 4 =
    // 3, the last frame.
    SetAnimationIndex(static_cast<uB_UInt>(rkValue.ToInt()));
    NotifyValueObservers(rkValue, 0, 0);
    return true;
}

void CGUIAnimatedImage::DoAnimate(const uB_Value&)
{
    const uB_UInt uiCount = m_aImageIDs.GetQuantity();
    if (uiCount == 0)
    {
        // With no frames there is nothing to step, so the timer stops until StartAnimation is
        // called again.
        StopAnimation();
        return;
    }
    const uB_UInt uiIndex = m_uiVisibleImageIndex;
    // Unsigned on purpose: one step back from 0 wraps, and the modulo below takes it from there.
    uB_UInt uiNext = m_bForward ? uiIndex + 1 : uiIndex - 1;
    // Both ends fail this test: forward from the last frame gives uiCount, and back from 0 gives
    // the wrapped maximum.
    if (uiNext >= uiCount)
    {
        if (!m_bRepeat)
        {
            StopAnimation();
        }
        else if (m_bToggle)
        {
            // Toggling bounces. With 4 frames, forward at 3 turns to 2 and goes backward. Backward
            // at 0 turns to 1 and goes forward.
            uiNext = m_bForward ? uiIndex - 1 : uiIndex + 1;
            m_bForward = !m_bForward;
        }
        else
        {
            m_bForward = true;
            // A plain repeat restarts at frame 0, going forward.
            uiNext = 0;
        }
    }
    SetAnimationIndex(uiNext);
    InvalidateArea();
}

uB_Bool CGUIAnimatedImage::DoDraw()
{
    // DUMMY_IMAGE draws nothing and still counts as drawn.
    if (m_eImage == DUMMY_IMAGE)
        return true;
    return CGUIImage::DoDraw();
}

void CGUIAnimatedImage::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiAnimatedImageClassVersion, cuiAnimatedImageMinClassVersion);
    // The timer stops and the old frames are freed before the list is read again, and the index
    // restarts at 0.
    StopAnimation();
    GUIImageList::FreeAll(m_aImageIDs);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_uiVisibleImageIndex = 0;
    switch (uiVersion)
    {
    case 2:
        // Version 2 stores the frame list and its two fields before the image part.
        GUIImageList::Read(m_aImageIDs, "CGUIAnimatedImage");
        m_uiFrameDelay = static_cast<uB_UInt>(rkReader.ReadInt("FrameDelay"));
        m_bRepeat = rkReader.ReadBool("Repeat");
        CGUIImage::ReadFromStream();
        break;
    case 3:
    case 4:
        // Versions 3 and 4 put the image part first and wrap the own fields in comment tags. They
        // differ in field order, and version 3 has no toggle flag, so toggling is switched off.
        CGUIImage::ReadFromStream();
        rkReader.DeleteCommentTag(cpcAnimatedImageTag);
        GUIImageList::Read(m_aImageIDs, "CGUIAnimatedImage");
        if (uiVersion == 3)
        {
            m_uiFrameDelay = static_cast<uB_UInt>(rkReader.ReadInt("FrameDelay"));
            m_bRepeat = rkReader.ReadBool("Repeat");
            m_bAutoStart = rkReader.ReadBool("AutoStart");
            SetToggle(false);
        }
        else
        {
            m_bAutoStart = rkReader.ReadBool("AutoStart");
            m_bRepeat = rkReader.ReadBool("Repeat");
            SetToggle(rkReader.ReadBool("Toggle"));
            m_uiFrameDelay = static_cast<uB_UInt>(rkReader.ReadInt("FrameDelay"));
        }
        rkReader.DeleteCommentTag(uB_String("/") + cpcAnimatedImageTag);
        break;
    default:
        // The current record has no image part: nothing is shown until the index first changes.
        ReleaseImage();
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag(cpcAnimatedImageTag);
        GUIImageList::Read(m_aImageIDs, "CGUIAnimatedImage");
        // Of the image part, the current record keeps only the blit type.
        SetBlitType(static_cast<BlitType_t>(rkReader.ReadInt("BlitType")));
        m_bAutoStart = rkReader.ReadBool("AutoStart");
        m_bRepeat = rkReader.ReadBool("Repeat");
        SetToggle(rkReader.ReadBool("Toggle"));
        m_uiFrameDelay = static_cast<uB_UInt>(rkReader.ReadInt("FrameDelay"));
        rkReader.DeleteCommentTag(uB_String("/") + cpcAnimatedImageTag);
        break;
    }
    // AutoStart decides whether reading also starts the timer; with a frame delay of 0,
    // StartAnimation registers nothing.
    if (m_bAutoStart)
        StartAnimation();
}

void CGUIAnimatedImage::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_ANIMATEDIMAGE, cuiAnimatedImageClassVersion);
    // The field order here is the one the default branch of ReadFromStream reads back. The image
    // part is written only as its blit type.
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcAnimatedImageTag);
    GUIImageList::Write(m_aImageIDs);
    rkWriter.WriteInt(static_cast<uB_Int>(GetBlitType()), "BlitType");
    rkWriter.WriteBool(m_bAutoStart, "AutoStart");
    rkWriter.WriteBool(m_bRepeat, "Repeat");
    rkWriter.WriteBool(m_bToggle, "Toggle");
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiFrameDelay), "FrameDelay");
    rkWriter.WriteCommentTag(uB_String("/") + cpcAnimatedImageTag);
    WriteStreamingFooter(bWriteClassID);
}
