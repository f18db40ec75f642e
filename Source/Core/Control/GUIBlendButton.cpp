// CGUIBlendButton: the blend between state images, its timer step and the stream record.
#include "Control/GUIBlendButton.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIEasing.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GfxWrap.h"

namespace
{
// Comment tag around this class's own fields from stream version 2. The closing tag is this name
// prefixed with "/".
const uB_Char* const cpcBlendButtonTag = "GUIBlendButton";
// Version written by WriteToStream. ReadFromStream is given minimum 0 and handles 2 and up in one
// branch and anything lower in the other.
const uB_UInt cuiBlendButtonClassVersion = 2;
// Default blend length, in the same units as cuiBlendTimerInterval, which DoAnimate adds to the
// blend factor on each tick.
const uB_UInt cuiDefaultBlendDuration = 250;
}  // namespace

// Each constructor ends with InitBlend, which resets the blend state and replaces the tag that
// CGUIButton set with this class's tag.
CGUIBlendButton::CGUIBlendButton() : CGUIButton()
{
    InitBlend();
}

CGUIBlendButton::CGUIBlendButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                 const uB_Value& vWidth, const uB_Value& vHeight, const uB_String& kText,
                                 CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIButton(pkParent, vX, vY, vWidth, vHeight, kText, pkCommand, eID)
{
    InitBlend();
}

CGUIBlendButton::CGUIBlendButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                 const uB_Value& vWidth, const uB_Value& vHeight, const TextResource_t& eTextID,
                                 CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIButton(pkParent, vX, vY, vWidth, vHeight, eTextID, pkCommand, eID)
{
    InitBlend();
}

// InitBlend starts the copy with no blend in progress. Only the duration is taken from kOther, and
// m_bCrossFade is set to false rather than copied.
CGUIBlendButton::CGUIBlendButton(const CGUIBlendButton& kOther) : CGUIButton(kOther)
{
    InitBlend();
    m_uiBlendDuration = kOther.m_uiBlendDuration;
    m_bCrossFade = false;
}

// Assignment copies the base and the duration only. This object's blend state and cross-fade flag
// keep their current values.
CGUIBlendButton& CGUIBlendButton::operator=(const CGUIBlendButton& kOther)
{
    if (this == &kOther)
        return *this;
    CGUIButton::operator=(kOther);
    m_uiBlendDuration = kOther.m_uiBlendDuration;
    return *this;
}

void CGUIBlendButton::InitBlend()
{
    // With both images at DUMMY_IMAGE, the first DoDraw sees a change and starts a blend whose
    // previous image is DUMMY_IMAGE. GetNewImageAlpha returns 255 for that case, so the first
    // image appears fully at once.
    m_ePreviousImage = DUMMY_IMAGE;
    m_eLastFrameImage = DUMMY_IMAGE;
    m_vBlendFactor = 0;
    m_uiBlendDuration = cuiDefaultBlendDuration;
    m_bCrossFade = true;
    SetXMLTag(cpcBlendButtonTag);
}

uB_UByte CGUIBlendButton::GetNewImageAlpha() const
{
    // A duration of 0 lies outside the easing (it would divide by zero): the new image at once.
    if (m_ePreviousImage == DUMMY_IMAGE || m_uiBlendDuration == 0)
        return 255;
    // The easing gets the blend factor, start 0, range 255 and the duration. The result is
    // truncated to an int before clamping to a byte.
    CGUIEasing kEasing;
    // Clamped: a duration shortened mid-blend must not wrap the byte.
    return GUIClampToUByte(GUITruncToInt(kEasing(CGUIEasing::EASE_LINEAR, m_vBlendFactor, 0.0f, 255.0f,
                                                 static_cast<uB_Value>(m_uiBlendDuration))));
}

uB_Bool CGUIBlendButton::DoDraw()
{
    const ImageResource_t eImage = GetCurrentImage();
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // A state change (for example normal to pressed) makes the last frame's image the one faded
    // out and restarts the factor at 0. The callback is removed before it is added again, so a
    // change during a running blend leaves only one registration.
    if (eImage != m_eLastFrameImage)
    {
        m_ePreviousImage = m_eLastFrameImage;
        rkTimer.RemoveAnimationCallback(this);
        m_vBlendFactor = 0;
        rkTimer.AddAnimationCallback(cuiBlendTimerInterval, this);
    }
    m_eLastFrameImage = eImage;

    const uB_UByte ubNewAlpha = GetNewImageAlpha();
    // With cross-fade, the old alpha is the complement of the new one (new 100 gives old 155).
    // Without it, the old image stays opaque under the new one.
    const uB_UByte ubOldAlpha = m_bCrossFade ? static_cast<uB_UByte>(255 - ubNewAlpha) : 255;
    // The old image is drawn only while the new one is not yet opaque. Once the blend ends, each
    // frame costs one blit.
    const uB_Bool bDrawOld = ubNewAlpha < 255;
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();

    // Each case draws the old image first, so the new one lies on top.
    switch (m_eBlitType)
    {
    case BBT_MANUAL_LAYOUT:
    case BBT_STRETCH:
    {
        // Manual layout moves the stored blit rectangle by the button's absolute position; stretch
        // uses the whole absolute rectangle.
        CGUIRect kRect(m_kBlitRect);
        if (m_eBlitType == BBT_STRETCH)
            kRect = GetAbsRect();
        else
            kRect.Move(GetAbsXPos(), GetAbsYPos());
        if (bDrawOld)
            rkGfx.BlitImgNinePatch(m_ePreviousImage, kRect, m_kNinePatch, ubOldAlpha);
        rkGfx.BlitImgNinePatch(eImage, kRect, m_kNinePatch, ubNewAlpha);
        break;
    }
    case BBT_CENTER:
    {
        // Only the new image's size is measured, so the old image is drawn in the new image's
        // centred rectangle.
        const uB_UInt uiW = rkGfx.GetImgWidth(eImage);
        const uB_UInt uiH = rkGfx.GetImgHeight(eImage);
        uB_Value vLeft = 0;
        uB_Value vTop = 0;
        CentredImagePos(uiW, uiH, vLeft, vTop);
        const CGUIRect kRect(vLeft, vTop, vLeft + static_cast<uB_Value>(uiW), vTop + static_cast<uB_Value>(uiH));
        if (bDrawOld)
            rkGfx.BlitImgExt(m_ePreviousImage, kRect, false, ubOldAlpha);
        rkGfx.BlitImgExt(eImage, kRect, false, ubNewAlpha);
        break;
    }
    case BBT_TILED:
    {
        const uB_UInt uiW = rkGfx.GetImgWidth(eImage);
        const uB_UInt uiH = rkGfx.GetImgHeight(eImage);
        // A zero-sized image would never advance vRow or vCol, so tiling is skipped.
        if (uiW == 0 || uiH == 0)
            break;
        const uB_Value vW = static_cast<uB_Value>(uiW);
        const uB_Value vH = static_cast<uB_Value>(uiH);
        const uB_Value vRight = GetAbsXPosREdge();
        const uB_Value vBottom = GetAbsYPosBEdge();
        for (uB_Value vRow = GetAbsYPos(); vRow < vBottom; vRow += vH)
            for (uB_Value vCol = GetAbsXPos(); vCol < vRight; vCol += vW)
            {
                if (bDrawOld)
                    rkGfx.BlitImgExt(m_ePreviousImage, vCol, vRow, vW, vH, false, ubOldAlpha);
                rkGfx.BlitImgExt(eImage, vCol, vRow, vW, vH, false, ubNewAlpha);
            }
        break;
    }
    }
    // The label is printed after the images, so it stays above both.
    PrintLabel();
    return true;
}

void CGUIBlendButton::DoAnimate(const uB_Value& vTimes)
{
    // vTimes scales the step, so a call covering two timer intervals advances the blend twice as
    // far as one.
    m_vBlendFactor += static_cast<uB_Value>(cuiBlendTimerInterval) * vTimes;
    const uB_Value vDuration = static_cast<uB_Value>(m_uiBlendDuration);
    // The factor is capped at the duration and the callback removed. Alpha then stays at 255 until
    // DoDraw sees the next image change.
    if (m_vBlendFactor >= vDuration)
    {
        m_vBlendFactor = vDuration;
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    }
    // The button is invalidated on every tick, including the last, so the fully blended frame is
    // drawn.
    InvalidateArea();
}

void CGUIBlendButton::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiBlendButtonClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const auto ReadOwnFields = [&]() {
        const uB_Int iDuration = rkReader.ReadInt("BlendDuration");
        // A negative stored duration becomes 0, which GetNewImageAlpha treats as an immediate
        // switch.
        m_uiBlendDuration = iDuration < 0 ? 0 : static_cast<uB_UInt>(iDuration);
        m_bCrossFade = rkReader.ReadBool("CrossFade");
    };
    // Version 2 and up: the base record first, then own fields inside the tags. Lower versions
    // stored the own fields untagged before the base record.
    if (uiVersion >= 2)
    {
        CGUIButton::ReadFromStream();
        rkReader.DeleteCommentTag(cpcBlendButtonTag);
        ReadOwnFields();
        rkReader.DeleteCommentTag(uB_String("/") + cpcBlendButtonTag);
    }
    else
    {
        ReadOwnFields();
        CGUIButton::ReadFromStream();
    }
}

// Writes the version 2 layout, matching the first branch of ReadFromStream.
void CGUIBlendButton::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BLENDBUTTON, cuiBlendButtonClassVersion);
    CGUIButton::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcBlendButtonTag);
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiBlendDuration), "BlendDuration");
    rkWriter.WriteBool(m_bCrossFade, "CrossFade");
    rkWriter.WriteCommentTag(uB_String("/") + cpcBlendButtonTag);
    WriteStreamingFooter(bWriteClassID);
}
