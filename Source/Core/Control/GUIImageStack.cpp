// CGUIImageStack: transitions by keys and drags, the scaled cross-fade drawing and the image stack's stream record.
#include "Control/GUIImageStack.h"

#include "Control/GUIAnimatedImage.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIImageList_p.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "GfxWrap.h"

#include <cmath>

namespace
{
// Shows a cyclic list of images by drawing the current image and the one before it. Both are
// scaled, shifted vertically and cross-faded according to a transition percentage; at 0, only the
// current image shows, centred at its static scale. ShowNext and ShowPrevious start a transition
// in response to Page Up or Page Down, or to a vertical drag of more than half the height.
// DoAnimate then moves m_vAnimationPercentage toward 0 for next or 100 for previous on each timer
// tick. When it arrives, FinishTransition settles the index and the base image and notifies value
// observers. The stack requests every listed image through the GUIImageList helpers, separately
// from the base image's own request. Version 3 records are read directly; older ones go through a
// temporary animated image.
const uB_Char* const cpcImageStackTag = "GUIImageStack";
const uB_UInt cuiImageStackClassVersion = 3;
// Transitions tick at this interval whatever the frame delay.
const uB_UInt cuiTransitionInterval = 20;

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

// floor(floor(p) x 255 / 100) modulo 256, as the alpha of a fading image.
uB_UByte FadeAlpha(uB_Value vPercentage)
{
    // Example: p = 50 gives floor(50 × 255 / 100) = 127, and p = 100 gives 255.
    const double dAlpha = std::floor(std::floor(static_cast<double>(vPercentage)) * 255.0 / 100.0);
    // Non-finite or huge values become 0 before the cast, so the double-to-integer conversion
    // stays within range.
    const long long llAlpha = std::isfinite(dAlpha) && std::fabs(dAlpha) < 1e15 ? static_cast<long long>(dAlpha) : 0;
    return static_cast<uB_UByte>(static_cast<unsigned long long>(llAlpha) & 0xFFu);
}
}  // namespace

CGUIImageStack::CGUIImageStack() : CGUIImage()
{
    m_uiFrameDelay = 0;
    Init();
}

CGUIImageStack::CGUIImageStack(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                               const uB_Value& vWidth, const uB_Value& vHeight, const uB_UInt& uiFrameDelay,
                               const ObjectHandle_t& eID)
    : CGUIImage(pkParent, vX, vY, vWidth, vHeight, DUMMY_IMAGE, false, eID)
{
    m_uiFrameDelay = uiFrameDelay;
    Init();
}

CGUIImageStack::CGUIImageStack(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_UInt& uiFrameDelay,
                               const ObjectHandle_t& eID)
    : CGUIImage(pkParent, kRect, DUMMY_IMAGE, false, eID)
{
    m_uiFrameDelay = uiFrameDelay;
    Init();
}

CGUIImageStack::~CGUIImageStack()
{
    // The timer callback is removed before the image list is freed.
    StopAnimation();
    GUIImageList::FreeAll(m_aImageIDs);
}

void CGUIImageStack::Init()
{
    m_eDirection = AD_NONE;
    m_vAnimationPercentage = 0;
    m_uiVisibleImageIndex = 0;
    // The scales are fractions of the control's width and height, not of the image's size.
    m_vMaxScale = 1.0f;
    m_vMinScale = 0.15f;
    m_vStaticScale = 0.5f;
    m_vDragStartY = 0;
    GUIImageList::FreeAll(m_aImageIDs);
    SetFocussable(true);
    SetDisabled(false);
    StopAnimation();
    SetXMLTag(cpcImageStackTag);
}

void CGUIImageStack::SetImages(uB_TArray<ImageResource_t>& aImages)
{
    // Replace requests the new images before it frees the old ones, so an ID in both lists keeps a
    // hold throughout.
    GUIImageList::Replace(m_aImageIDs, aImages);
    const uB_UInt uiIndex = m_uiVisibleImageIndex;
    // The visible index is applied again, modulo the new count.
    SetAnimationIndex(uiIndex);
}

ImageResource_t CGUIImageStack::GetImage(const uB_UInt& uiIndex) const
{
    // An out-of-range index yields DUMMY_IMAGE.
    return uiIndex < m_aImageIDs.GetQuantity() ? m_aImageIDs[uiIndex] : DUMMY_IMAGE;
}

void CGUIImageStack::SetAnimationIndex(const uB_UInt& uiIndex)
{
    const uB_UInt uiCount = m_aImageIDs.GetQuantity();
    if (uiCount == 0)
        return;
    // An empty list is ignored; otherwise the index wraps. For example, index 7 with 3 images
    // becomes 1.
    const uB_UInt uiNew = uiIndex % uiCount;
    if (uiNew == m_uiVisibleImageIndex)
        return;
    m_uiVisibleImageIndex = uiNew;
    SetImage(m_aImageIDs[uiNew], false);
    InvalidateArea();
}

void CGUIImageStack::SetFrameDelay(const uB_UInt& uiFrameDelay)
{
    StopAnimation();
    m_uiFrameDelay = uiFrameDelay;
    // StartAnimation stops any callback first, and a delay of 0 leaves the timer stopped.
    StartAnimation();
}

void CGUIImageStack::StartAnimation()
{
    StopAnimation();
    if (m_uiFrameDelay > 0)
        Timer().AddAnimationCallback(m_uiFrameDelay, this);
}

void CGUIImageStack::StopAnimation()
{
    Timer().RemoveAnimationCallback(this);
}

uB_Bool CGUIImageStack::SetValue(const CGUIValue& rkValue)
{
    // Negative values wrap in the cast before SetAnimationIndex takes them modulo the count.
    // Observers are notified even when the index does not change.
    SetAnimationIndex(static_cast<uB_UInt>(rkValue.ToInt()));
    NotifyValueObservers(rkValue, 0, 0);
    return true;
}

void CGUIImageStack::ShowNext()
{
    // Nothing happens with fewer than two images or while the timer is already animating this
    // object.
    if (m_aImageIDs.GetQuantity() < 2 || Timer().IsAnimating(this))
        return;
    // The index moves forward immediately, and the percentage then falls from 100 to 0 while the
    // new image moves into place.
    m_uiVisibleImageIndex = (m_uiVisibleImageIndex + 1) % m_aImageIDs.GetQuantity();
    m_vAnimationPercentage = 100;
    m_eDirection = AD_IN;
    Timer().AddAnimationCallback(cuiTransitionInterval, this);
}

void CGUIImageStack::ShowPrevious()
{
    if (m_aImageIDs.GetQuantity() < 2 || Timer().IsAnimating(this))
        return;
    // The index stays the same here; DoAnimate steps it back once the percentage reaches 100.
    m_vAnimationPercentage = 0;
    m_eDirection = AD_OUT;
    Timer().AddAnimationCallback(cuiTransitionInterval, this);
}

void CGUIImageStack::FinishTransition()
{
    m_vAnimationPercentage = 0;
    m_eDirection = AD_NONE;
    // This removes any callback for this object, including one registered by StartAnimation.
    Timer().RemoveAnimationCallback(this);
    if (m_uiVisibleImageIndex < m_aImageIDs.GetQuantity())
        SetImage(m_aImageIDs[m_uiVisibleImageIndex], false);
    NotifyValueObservers(CGUIValue(m_uiVisibleImageIndex), 0, 0);
}

void CGUIImageStack::DoAnimate(const uB_Value& vTimes)
{
    // Without a direction (a tick registered by StartAnimation) there is no transition to advance.
    if (m_eDirection == AD_NONE)
        return;
    if (m_uiFrameDelay == 0)
    {
        // An infinite step: the transition ends on this tick.
        m_vAnimationPercentage = m_eDirection == AD_IN ? 0.0f : 100.0f;
    }
    else
    {
        // Example: with a frame delay of 200 and vTimes 1, the step is 20 × 1 × 100 / 200 = 10, so
        // a transition takes ten ticks.
        const uB_Value vDelta = 20.0f * vTimes * 100.0f / static_cast<uB_Value>(m_uiFrameDelay);
        m_vAnimationPercentage += m_eDirection == AD_IN ? -vDelta : vDelta;
    }
    if (m_eDirection == AD_IN && m_vAnimationPercentage <= 0)
    {
        FinishTransition();
    }
    else if (m_eDirection == AD_OUT && m_vAnimationPercentage >= 100)
    {
        const uB_UInt uiCount = m_aImageIDs.GetQuantity();
        // With fewer than two images the index is kept.
        if (uiCount >= 2)
            m_uiVisibleImageIndex = m_uiVisibleImageIndex == 0 ? uiCount - 1 : m_uiVisibleImageIndex - 1;
        FinishTransition();
    }
    // The area is invalidated on every tick that moves a transition, including the final one.
    InvalidateArea();
}

uB_Bool CGUIImageStack::DoButtonDown(const uB_Value&, const uB_Value& vAbsY)
{
    m_vDragStartY = vAbsY;
    return true;
}

uB_Bool CGUIImageStack::DoDrag(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value& vAbsY)
{
    // Example: height 200 gives a threshold of 100. Dragging down more than 100 shows the previous
    // image, and dragging up more than 100 shows the next. Resetting the start point lets one long
    // drag trigger again.
    const uB_Value vHalf = GetHeight() * 0.5f;
    if (vAbsY - m_vDragStartY > vHalf)
    {
        m_vDragStartY = vAbsY;
        ShowPrevious();
    }
    else if (m_vDragStartY - vAbsY > vHalf)
    {
        m_vDragStartY = vAbsY;
        ShowNext();
    }
    return true;
}

uB_Bool CGUIImageStack::DoKeyDown(const GUIKeyIdentifier_t& eKey, const uB_UInt&)
{
    // Returning false leaves the key unhandled when there is nothing to cycle.
    if (m_aImageIDs.GetQuantity() < 2)
        return false;
    if (eKey == GK_PAGEDOWN)
        ShowPrevious();
    else if (eKey == GK_PAGEUP)
        ShowNext();
    else
        return false;
    // The interval callback is registered again whether or not a transition started.
    Timer().RemoveAnimationCallback(this);
    Timer().AddAnimationCallback(cuiTransitionInterval, this);
    return true;
}

void CGUIImageStack::BlitScaledImage(const ImageResource_t& eImage, uB_Value vScale, uB_Value vYOffset,
                                     uB_UByte ubAlpha)
{
    const uB_Value vW = GetWidth() * vScale;
    const uB_Value vH = GetHeight() * vScale;
    const uB_Value vCX = GetCurrentAbsXPos() + GetWidth() * 0.5f;
    // The image is centred on the control's centre and then shifted vertically by vYOffset.
    const uB_Value vCY = GetCurrentAbsYPos() + GetHeight() * 0.5f + vYOffset;
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgExt(eImage, vCX - vW * 0.5f, vCY - vH * 0.5f, vW, vH,
                                                               true, ubAlpha);
}

uB_Bool CGUIImageStack::DoDraw()
{
    const uB_UInt uiCount = m_aImageIDs.GetQuantity();
    // An empty list draws nothing.
    if (uiCount == 0)
        return false;
    const uB_UInt uiIndex = m_uiVisibleImageIndex < uiCount ? m_uiVisibleImageIndex : 0;
    const uB_Value p = m_vAnimationPercentage;
    const uB_Value vQuarter = GetHeight() / 4;
    // Example: height 200 gives vQuarter = 50. At p = 40, q = 30, so the previous image sits 30
    // above the centre and the current one 20 below it.
    const uB_Value q = vQuarter - vQuarter * p / 100;
    const uB_UByte ubFade = FadeAlpha(p);
    // Index 0 wraps to the last image.
    const uB_UInt uiPrevious = uiIndex == 0 ? uiCount - 1 : uiIndex - 1;
    BlitScaledImage(m_aImageIDs[uiPrevious], m_vMinScale + (m_vStaticScale - m_vMinScale) * p / 100, -q, ubFade);
    BlitScaledImage(m_aImageIDs[uiIndex], m_vStaticScale + (m_vMaxScale - m_vStaticScale) * p / 100, vQuarter - q,
                    static_cast<uB_UByte>(255 - ubFade));
    return true;
}

void CGUIImageStack::ReadFromStream()
{
    StopAnimation();
    GUIImageList::FreeAll(m_aImageIDs);
    // The list holds and the base image are both released before anything is read.
    ReleaseImage();
    const uB_UInt uiVersion = ReadStreamingHeader(cuiImageStackClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eDirection = AD_NONE;
    m_vAnimationPercentage = 0;
    const auto ReadScales = [&]() {
        m_vMaxScale = rkReader.ReadFloat("MaxScale");
        m_vMinScale = rkReader.ReadFloat("MinScale");
        m_vStaticScale = rkReader.ReadFloat("StaticScale");
    };
    if (uiVersion == 3)
    {
        // Version 3 reads the object part directly, skipping the image record's fields, just as
        // WriteToStream writes it.
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag(cpcImageStackTag);
        GUIImageList::Read(m_aImageIDs, "CGUIImageStack");
        m_uiFrameDelay = static_cast<uB_UInt>(rkReader.ReadInt("FrameDelay"));
        m_uiVisibleImageIndex = 0;
        ReadScales();
        rkReader.DeleteCommentTag(uB_String("/") + cpcImageStackTag);
    }
    else if (uiVersion == 2)
    {
        // The record of that version is an animated image's with the scales after it.
        CGUIAnimatedImage kOld;
        kOld.ReadFromStream();
        rkReader.DeleteCommentTag(cpcImageStackTag);
        // The temporary animated image's object attributes are copied one by one into the stack.
        SetRelXPos(kOld.GetRelXPos());
        SetRelYPos(kOld.GetRelYPos());
        SetWidth(kOld.GetWidth());
        SetHeight(kOld.GetHeight());
        SetID(kOld.GetID());
        SetFocussable(kOld.GetFocussableFlag());
        SetInvisible(kOld.IsInvisible());
        SetGrayedOut(kOld.IsGrayedOut());
        SetDisabled(kOld.IsDisabled());
        SetClickThrough(kOld.IsClickThrough());
        SetAlpha(kOld.GetAlpha());
        SetBehaviour(kOld.GetBehaviour());
        SetLayouter(kOld.GetLayouter());
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        for (uB_UInt i = 0; i < kOld.GetNumberOfImages(); ++i)
        {
            m_aImageIDs.AddElement(kOld.GetImage(i), true);
            // Each image is requested for the stack's own list.
            rkResources.RequestImageResource(kOld.GetImage(i));
        }
        SetStretchBlit(true);
        m_uiFrameDelay = kOld.GetFrameDelay();
        m_uiVisibleImageIndex = 0;
        ReadScales();
        rkReader.DeleteCommentTag(uB_String("/") + cpcImageStackTag);
    }
    else
    {
        // In the oldest layout, the scales come before the animated-image record, which is read
        // only to move past it.
        ReadScales();
        CGUIAnimatedImage kOld;
        kOld.ReadFromStream();
        m_uiVisibleImageIndex = 0;
    }
    // The timer is left stopped after loading; the frame delay just read does not restart it.
    StopAnimation();
}

void CGUIImageStack::WriteToStream(uB_Bool bWriteClassID)
{
    // Records are always written as version 3: the object part, then the images, frame delay and
    // scales.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_IMAGE_STACK, cuiImageStackClassVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcImageStackTag);
    GUIImageList::Write(m_aImageIDs);
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiFrameDelay), "FrameDelay");
    rkWriter.WriteFloat(m_vMaxScale, "MaxScale");
    rkWriter.WriteFloat(m_vMinScale, "MinScale");
    rkWriter.WriteFloat(m_vStaticScale, "StaticScale");
    rkWriter.WriteCommentTag(uB_String("/") + cpcImageStackTag);
    WriteStreamingFooter(bWriteClassID);
}
