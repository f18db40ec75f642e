// CGUIProgressBar: bar area, normal and activity fills, the activity timer's stepping and the stream record.
#include "Control/GUIProgressBar.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIControlHelpers_p.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
// XML tag name for this control's stream record. Init registers it with SetXMLTag, and the closing
// comment tag is the same name with a leading slash.
const uB_Char* const cpcProgressBarTag = "GUIProgressBar";
// Record version that WriteToStream always writes. ReadFromStream accepts versions from the
// minimum below up to this one and picks the field layout for each version.
const uB_UInt cuiProgressBarClassVersion = 7;
const uB_UInt cuiProgressBarMinClassVersion = 5;
// Packed colour used by default. DrawTypeNormalBar takes alpha from the top byte, then red, green
// and blue from the next three bytes down.
const uB_UInt cuiDefaultForegroundColor = 0xFF1177FF;

uB_Value RoundHalfUp(uB_Value v)
{
    return static_cast<uB_Value>(GUITruncToInt(static_cast<double>(v) + 0.5));
}

// Shortcut to the shared timer. Only StopActivity checks HasTimer before using it.
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

// Global switch that decides whether the positioned constructors ask for the standard progress
// images instead of DUMMY_IMAGE.
bool UseStandardImages()
{
    return CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES);
}
}  // namespace

// With both images left at DUMMY_IMAGE, DoDraw falls back to a filled rectangle in the foreground
// colour.
CGUIProgressBar::CGUIProgressBar()
    : CGUIAbstractBar(), m_eBackgroundImage(DUMMY_IMAGE), m_eForegroundImage(DUMMY_IMAGE)
{
    Init(DUMMY_IMAGE, DUMMY_IMAGE);
}

// The image members start at DUMMY_IMAGE before Init, so the first SetImages compares against a
// known value and frees only that value.
CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                 const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID),
      m_eBackgroundImage(DUMMY_IMAGE),
      m_eForegroundImage(DUMMY_IMAGE)
{
    if (UseStandardImages())
        Init(IMG_STDCTRL_PROGRESS_BG, IMG_STDCTRL_PROGRESS_H);
    else
        Init(DUMMY_IMAGE, DUMMY_IMAGE);
}

CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, kRect, eID), m_eBackgroundImage(DUMMY_IMAGE), m_eForegroundImage(DUMMY_IMAGE)
{
    if (UseStandardImages())
        Init(IMG_STDCTRL_PROGRESS_BG, IMG_STDCTRL_PROGRESS_H);
    else
        Init(DUMMY_IMAGE, DUMMY_IMAGE);
}

// Init takes the foreground first, so this constructor swaps the argument order when it passes the
// images on.
CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                 const uB_Value& vWidth, const uB_Value& vHeight, const ImageResource_t& eBackground,
                                 const ImageResource_t& eForeground, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID),
      m_eBackgroundImage(DUMMY_IMAGE),
      m_eForegroundImage(DUMMY_IMAGE)
{
    Init(eForeground, eBackground);
}

CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                 const ImageResource_t& eBackground, const ImageResource_t& eForeground,
                                 const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, kRect, eID), m_eBackgroundImage(DUMMY_IMAGE), m_eForegroundImage(DUMMY_IMAGE)
{
    Init(eForeground, eBackground);
}

// The member initialisers give plain defaults on top of the copied base. CopyProgressAttributes
// then overwrites them and registers images and the colour slot for this object.
CGUIProgressBar::CGUIProgressBar(const CGUIProgressBar& kOther)
    : CGUIAbstractBar(kOther),
      CGUIColorPropertyObserver(),
      m_eBackgroundImage(DUMMY_IMAGE),
      m_eForegroundImage(DUMMY_IMAGE),
      m_eStyle(CGUICommonEnums::OR_HORIZONTAL),
      m_vBarX(0.0f),
      m_vBarY(0.0f),
      m_vBarWidth(GetWidth()),
      m_vBarHeight(GetHeight()),
      m_eProgressBarType(PBT_PROGRESSBAR_TYPE_NORMAL),
      m_eLoopMode(LM_FILL_UP),
      m_bLoopDirection(true)
{
    CopyProgressAttributes(kOther);
}

CGUIProgressBar& CGUIProgressBar::operator=(const CGUIProgressBar& kOther)
{
    // Self-assignment returns early. Without this, SetTypeOfProgressBar would remove and re-add
    // the timer callback for nothing.
    if (this == &kOther)
        return *this;
    CGUIAbstractBar::operator=(kOther);
    CopyProgressAttributes(kOther);
    return *this;
}

CGUIProgressBar::~CGUIProgressBar()
{
    // Unregisters from the timer first, so no animation tick can reach the object while it is
    // being destroyed.
    StopActivity();
    // Passing DUMMY_IMAGE for both images makes SetImages free whatever resources this bar still
    // holds.
    SetImages(DUMMY_IMAGE, DUMMY_IMAGE);
}

// Resets to a horizontal, non-focusable normal bar with range 0..100, value 0, fill-up mode and
// zero nine-patch margins. The bar area takes the control's current size, so the base must already
// be sized.
void CGUIProgressBar::Init(ImageResource_t eForeground, ImageResource_t eBackground)
{
    SetFocussable(false);
    m_eStyle = CGUICommonEnums::OR_HORIZONTAL;
    SetRange(0, 100);
    SetValue(CGUIValue(0));
    m_eLoopMode = LM_FILL_UP;
    m_eProgressBarType = PBT_PROGRESSBAR_TYPE_NORMAL;
    m_vBarX = 0.0f;
    m_vBarY = 0.0f;
    m_vBarWidth = GetWidth();
    m_vBarHeight = GetHeight();
    SetImages(eForeground, eBackground);
    m_bLoopDirection = true;
    // Registers the foreground colour slot with its fixed default, not bound to any global
    // property.
    AddColorProperty(INDEX_FOREGROUNDCOLOR, false, cuiDefaultForegroundColor, DUMMY_PROPERTY);
    m_kNinePatch.Assign(0, 0, 0, 0);
    SetXMLTag(cpcProgressBarTag);
}

// Order matters here. The style is copied before SetFullRangeSize because it chooses the axis.
// SetTypeOfProgressBar forces the direction forward for activity bars, so the direction is copied
// again afterwards.
void CGUIProgressBar::CopyProgressAttributes(const CGUIProgressBar& kOther)
{
    SetImages(kOther.m_eForegroundImage, kOther.m_eBackgroundImage);
    m_eLoopMode = kOther.m_eLoopMode;
    m_eStyle = kOther.m_eStyle;
    m_bLoopDirection = kOther.m_bLoopDirection;
    SetTypeOfProgressBar(kOther.m_eProgressBarType);
    // The activity start sets the direction; the source's direction wins.
    m_bLoopDirection = kOther.m_bLoopDirection;
    SetFullRangeSize(kOther.GetFullRangeSize());
    SetBarXPos(kOther.m_vBarX);
    SetBarYPos(kOther.m_vBarY);
    SetBarWidth(kOther.m_vBarWidth);
    SetBarHeight(kOther.m_vBarHeight);
    m_kNinePatch.Assign(kOther.m_kNinePatch);
    AddColorProperty(INDEX_FOREGROUNDCOLOR, false, kOther.GetColorValue(INDEX_FOREGROUNDCOLOR), DUMMY_PROPERTY);
}

// Checks HasTimer first, so the destructor and ReadFromStream can call this when the manager has
// no timer.
void CGUIProgressBar::StopActivity()
{
    if (CGUIComponentManager::GetInstance().HasTimer())
        Timer().RemoveAnimationCallback(this);
}

// Each image is swapped only when it differs. The old resource is freed and the new one requested,
// so an unchanged image keeps its single request instead of being freed and requested again.
void CGUIProgressBar::SetImages(ImageResource_t eForeground, ImageResource_t eBackground)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    if (eForeground != m_eForegroundImage)
    {
        rkResources.FreeImageResource(m_eForegroundImage);
        m_eForegroundImage = eForeground;
        rkResources.RequestImageResource(eForeground);
    }
    if (eBackground != m_eBackgroundImage)
    {
        rkResources.FreeImageResource(m_eBackgroundImage);
        m_eBackgroundImage = eBackground;
        rkResources.RequestImageResource(eBackground);
    }
}

void CGUIProgressBar::GetImages(ImageResource_t& eForeground, ImageResource_t& eBackground) const
{
    eForeground = m_eForegroundImage;
    eBackground = m_eBackgroundImage;
}

// Clamps the size to the control's extent along the current axis and centres the bar there. With a
// width of 200, size 150 gives bar width 150 at x 25, and size 300 gives width 200 at x 0. Any
// other style changes nothing.
void CGUIProgressBar::SetFullRangeSize(const uB_Value& vSize)
{
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        m_vBarWidth = vSize < GetWidth() ? vSize : GetWidth();
        m_vBarX = 0.5f * (GetWidth() - m_vBarWidth);
    }
    else if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        m_vBarHeight = vSize < GetHeight() ? vSize : GetHeight();
        m_vBarY = 0.5f * (GetHeight() - m_vBarHeight);
    }
}

// Returns the bar's extent along the current axis, or 0 for a style that is neither horizontal nor
// vertical.
uB_Value CGUIProgressBar::GetFullRangeSize() const
{
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
        return m_vBarWidth;
    if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
        return m_vBarHeight;
    return 0.0f;
}

// The callback is always removed first, so repeated calls never register twice. Only an activity
// bar with a nonzero m_uiAnimationInterval is registered, and its direction restarts forward.
void CGUIProgressBar::SetTypeOfProgressBar(ProgressBarType_t eType)
{
    Timer().RemoveAnimationCallback(this);
    m_eProgressBarType = eType;
    if (eType != PBT_PROGRESSBAR_TYPE_ACTIVITY)
        return;
    m_bLoopDirection = true;
    if (m_uiAnimationInterval != 0)
        Timer().AddAnimationCallback(m_uiAnimationInterval, this);
}

// These setters skip invalidation when the value is exactly unchanged.
void CGUIProgressBar::SetBarXPos(const uB_Value& vX)
{
    if (vX == m_vBarX)
        return;
    m_vBarX = vX;
    InvalidateArea();
}

void CGUIProgressBar::SetBarYPos(const uB_Value& vY)
{
    if (vY == m_vBarY)
        return;
    m_vBarY = vY;
    InvalidateArea();
}

void CGUIProgressBar::SetBarWidth(const uB_Value& vWidth)
{
    if (vWidth == m_vBarWidth)
        return;
    m_vBarWidth = vWidth;
    InvalidateArea();
}

void CGUIProgressBar::SetBarHeight(const uB_Value& vHeight)
{
    if (vHeight == m_vBarHeight)
        return;
    m_vBarHeight = vHeight;
    InvalidateArea();
}

// Only switches the style. The bar position and size are not swapped between the axes, and nothing
// is invalidated.
void CGUIProgressBar::SetVertical(uB_Bool bVertical)
{
    m_eStyle = bVertical ? CGUICommonEnums::OR_VERTICAL : CGUICommonEnums::OR_HORIZONTAL;
}

// Fixed packed colour. The overload below binds the slot to a global property instead.
void CGUIProgressBar::SetForegroundColor(const uB_UInt& uiColor)
{
    SetColorProperty(INDEX_FOREGROUNDCOLOR, uiColor);
    InvalidateArea();
}

void CGUIProgressBar::SetForegroundColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_FOREGROUNDCOLOR, eProperty);
    InvalidateArea();
}

// Observer callback: a bound colour property changed, so the bar must repaint.
void CGUIProgressBar::OnColorPropertyChange()
{
    InvalidateArea();
}

// Keeps the bar's margins: the bar grows by the same amount as the control. A control of 100 with
// a bar of 80 set to 120 gives a bar of 100. GetWidth must be read before the base setter changes
// it.
void CGUIProgressBar::SetWidth(const uB_Value& vWidth)
{
    m_vBarWidth += vWidth - GetWidth();
    CGUIAbstractBar::SetWidth(vWidth);
}

void CGUIProgressBar::SetHeight(const uB_Value& vHeight)
{
    m_vBarHeight += vHeight - GetHeight();
    CGUIAbstractBar::SetHeight(vHeight);
}

// Moves the value one step in the given direction. Only activity bars wrap or bounce according to
// the loop mode. Normal bars hand the raw sum straight to SetValue.
void CGUIProgressBar::IncrementValue(uB_Bool bIncrease)
{
    const long long llMin = m_kRange.GetMinValue();
    const long long llMax = m_kRange.GetMaxValue();
    const long long llStep = m_kRange.GetStepSize();
    long long llNext = bIncrease ? m_kRange.GetValue() + llStep : m_kRange.GetValue() - llStep;
    if (m_eProgressBarType == PBT_PROGRESSBAR_TYPE_ACTIVITY)
    {
        switch (m_eLoopMode)
        {
        case LM_LOOP_MODE:
            // Range 0..100, step 10: 90 going up reaches 100, which equals the maximum, so it
            // jumps to 0. The maximum itself is never shown while stepping up.
            if (llNext == llMax)
                llNext = llMin;
            else if (llNext == llMin)
                llNext = llMax;
            break;
        case LM_REVERTLOOP_MODE:
            // The value stays on the bound, but the direction flips. So 90 goes to 100, and the
            // next Increase goes back to 90.
            if (llNext == llMax || llNext == llMin)
                m_bLoopDirection = !m_bLoopDirection;
            break;
        case LM_FILL_UP:
        case LM_FILL_UP_TILE:
            // Only an overshoot wraps: 100 + 10 = 110 > 100 gives 0, so the maximum is shown once
            // before the wrap.
            if (llNext > llMax)
                llNext = llMin;
            else if (llNext < llMin)
                llNext = llMax;
            break;
        default:
            break;
        }
    }
    SetValue(CGUIValue(GUITruncToInt(static_cast<double>(llNext))));
}

// Increase follows m_bLoopDirection and Decrease goes the opposite way. Both always report true.
uB_Bool CGUIProgressBar::Increase()
{
    IncrementValue(m_bLoopDirection);
    return true;
}

uB_Bool CGUIProgressBar::Decrease()
{
    IncrementValue(!m_bLoopDirection);
    return true;
}

// Each timer tick moves an activity bar exactly one step, whatever vTimes is. Other types use the
// base animation.
void CGUIProgressBar::DoAnimate(const uB_Value& vTimes)
{
    if (m_eProgressBarType == PBT_PROGRESSBAR_TYPE_ACTIVITY)
        Increase();
    else
        CGUIAbstractBar::DoAnimate(vTimes);
}

uB_Bool CGUIProgressBar::IsHighlightable() const
{
    return false;
}

CGUIRect CGUIProgressBar::FillRect() const
{
    const uB_Value vX = GetCurrentAbsXPos() + m_vBarX;
    const uB_Value vY = GetCurrentAbsYPos() + m_vBarY;
    const uB_Value vLevel = m_kRange.GetLevel();
    const bool bFromMaximum = m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM;
    if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        const uB_Value vFill = vLevel * m_vBarHeight;
        return CGUIRect(CGUIPoint(vX, bFromMaximum ? vY + m_vBarHeight - vFill : vY), m_vBarWidth, vFill);
    }
    const uB_Value vFill = vLevel * m_vBarWidth;
    return CGUIRect(CGUIPoint(bFromMaximum ? vX + m_vBarWidth - vFill : vX, vY), vFill, m_vBarHeight);
}

uB_Bool CGUIProgressBar::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const uB_UInt uiBackW = rkGfx.GetImgWidth(m_eBackgroundImage);
    const uB_UInt uiBackH = rkGfx.GetImgHeight(m_eBackgroundImage);
    // Nine-patch margins along the bar are half the background image's extent minus one. A
    // 40-pixel-wide image gives 19 at each end, so for even sizes the two margins never meet.
    uB_UInt uiAlong = (IsVertical() ? uiBackH : uiBackW) / 2;
    if (uiAlong > 0)
        --uiAlong;
    const CGUINinePatch kBackPatch =
        IsVertical() ? CGUINinePatch(uiAlong, uiAlong, 0, 0) : CGUINinePatch(0, 0, uiAlong, uiAlong);
    rkGfx.BlitImgNinePatch(m_eBackgroundImage, GetAbsRect(), kBackPatch, 255);

    // Saves the caller's clip, narrows it to the bar area for the fill, and restores it at the
    // end.
    CGUIRect kSavedClip;
    rkGfx.GetCliprect(kSavedClip);
    CGUIRect kBarClip(kSavedClip);
    kBarClip.InterSect(CGUIRect(CGUIPoint(GetCurrentAbsXPos() + m_vBarX, GetCurrentAbsYPos() + m_vBarY), m_vBarWidth,
                                m_vBarHeight));
    rkGfx.SetCliprect(kBarClip);
    // True for every type except normal, with one exception: activity bars in the two fill-up
    // modes are drawn as ordinary filling bars.
    const bool bActivityLoop = m_eProgressBarType != PBT_PROGRESSBAR_TYPE_NORMAL &&
                               !(m_eProgressBarType == PBT_PROGRESSBAR_TYPE_ACTIVITY &&
                                 (m_eLoopMode == LM_FILL_UP || m_eLoopMode == LM_FILL_UP_TILE));
    // With no foreground image, every type is drawn as a plain coloured fill.
    if (m_eForegroundImage == DUMMY_IMAGE || !bActivityLoop)
        DrawTypeNormalBar();
    else
        DrawTypeActivityBar();
    rkGfx.SetCliprect(kSavedClip);
    return true;
}

void CGUIProgressBar::DrawTypeNormalBar()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kFill = FillRect();
    if (m_eForegroundImage == DUMMY_IMAGE)
    {
        // Unpacks the colour: bits 16–23 are red, 8–15 green, 0–7 blue, and the top byte is alpha,
        // which is passed through the global alpha.
        const uB_UInt uiColor = GetColorValue(INDEX_FOREGROUNDCOLOR);
        rkGfx.SetForegroundColor(static_cast<uB_UByte>(uiColor >> 16), static_cast<uB_UByte>(uiColor >> 8),
                                 static_cast<uB_UByte>(uiColor), rkGfx.ApplyGlobalAlpha(static_cast<uB_UByte>(uiColor >> 24)));
        rkGfx.FilledRect(kFill);
        return;
    }
    const uB_UInt uiImgW = rkGfx.GetImgWidth(m_eForegroundImage);
    const uB_UInt uiImgH = rkGfx.GetImgHeight(m_eForegroundImage);
    if (m_eLoopMode == LM_FILL_UP)
    {
        // If the image covers the whole bar, an unscaled piece the size of the fill is cut from
        // it, taken from the image's far corner when based at the maximum. Otherwise the image is
        // stretched as a nine-patch.
        if (uiImgW >= m_vBarWidth && uiImgH >= m_vBarHeight)
        {
            const uB_UInt uiSrcW = GUITruncToSize(kFill.GetWidth());
            const uB_UInt uiSrcH = GUITruncToSize(kFill.GetHeight());
            const bool bFromMaximum = m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM;
            rkGfx.BlitImgExt(m_eForegroundImage, bFromMaximum ? uiImgW - uiSrcW : 0, bFromMaximum ? uiImgH - uiSrcH : 0,
                             uiSrcW, uiSrcH, kFill.GetX1(), kFill.GetY1(), static_cast<uB_Value>(uiSrcW),
                             static_cast<uB_Value>(uiSrcH), 255, 0.0f, 0.5f, 0.5f);
        }
        else
            rkGfx.BlitImgNinePatch(m_eForegroundImage, kFill, m_kNinePatch, 255);
    }
    else if (m_eLoopMode == LM_FILL_UP_TILE)
    {
        const bool bVertical = IsVertical();
        // Tile length is the image's size along the bar axis.
        const uB_Value vTile = static_cast<uB_Value>(bVertical ? uiImgH : uiImgW);
        // An image without extent along the bar would never advance.
        if (!(vTile > 0.0f))
            return;
        CGUIRect kSavedClip;
        rkGfx.GetCliprect(kSavedClip);
        CGUIRect kTileClip(kSavedClip);
        kTileClip.InterSect(kFill);
        rkGfx.SetCliprect(kTileClip);
        const uB_Value vLength = bVertical ? kFill.GetHeight() : kFill.GetWidth();
        const uB_Value vClipEnd = bVertical ? kTileClip.GetY2() : kTileClip.GetX2();
        // With a fill 100 wide and 30-wide tiles, tiles go at 0, 30, 60 and 90, and the clip trims
        // the last one to 10.
        for (uB_Value vOffset = 0.0f; vOffset <= vLength; vOffset += vTile)
        {
            // Tiles past the clip show nothing; a huge bar from a file must not loop for ever.
            if ((bVertical ? kFill.GetY1() : kFill.GetX1()) + vOffset >= vClipEnd)
                break;
            if (bVertical)
                rkGfx.BlitImgExt(m_eForegroundImage, kFill.GetX1(), kFill.GetY1() + vOffset, kFill.GetWidth(), vTile,
                                 true, 255);
            else
                rkGfx.BlitImgExt(m_eForegroundImage, kFill.GetX1() + vOffset, kFill.GetY1(), vTile, kFill.GetHeight(),
                                 true, 255);
        }
        // Restores the bar clip that DoDraw set.
        rkGfx.SetCliprect(kSavedClip);
    }
}

// Draws a full-length band shifted along the bar by the level, plus a second copy one bar-length
// before it. The clip from DoDraw keeps only the bar area. With width 200, level 0.3 and base at
// the minimum, the band starts at 60 and its copy covers -140..60.
void CGUIProgressBar::DrawTypeActivityBar()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const uB_Value vLevel = m_kRange.GetLevel();
    const bool bFromMaximum = m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM;
    uB_Value vX = GetCurrentAbsXPos() + m_vBarX;
    uB_Value vY = GetCurrentAbsYPos() + m_vBarY;
    const bool bVertical = IsVertical();
    if (bVertical)
        vY += (bFromMaximum ? vLevel : 1.0f - vLevel) * m_vBarHeight;
    else
        vX += (bFromMaximum ? 1.0f - vLevel : vLevel) * m_vBarWidth;
    // Positions and sizes are rounded to whole pixels before blitting.
    const uB_Value vW = RoundHalfUp(m_vBarWidth);
    const uB_Value vH = RoundHalfUp(m_vBarHeight);
    const CGUIRect kBand(CGUIPoint(RoundHalfUp(vX), RoundHalfUp(vY)), vW, vH);
    const CGUIRect kBefore(CGUIPoint(RoundHalfUp(bVertical ? vX : vX - m_vBarWidth),
                                     RoundHalfUp(bVertical ? vY - m_vBarHeight : vY)),
                           vW, vH);
    rkGfx.BlitImgNinePatch(m_eForegroundImage, kBand, m_kNinePatch, 255);
    rkGfx.BlitImgNinePatch(m_eForegroundImage, kBefore, m_kNinePatch, 255);
}

// Stops any activity and releases the images before reading, so loaded values replace them
// cleanly.
void CGUIProgressBar::ReadFromStream()
{
    StopActivity();
    SetImages(DUMMY_IMAGE, DUMMY_IMAGE);
    // Accepts record versions 5 to 7.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiProgressBarClassVersion, cuiProgressBarMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // From version 6 the base record comes first, and version 7 adds the orientation.
    if (uiVersion >= 6)
    {
        CGUIAbstractBar::ReadFromStream();
        rkReader.DeleteCommentTag(cpcProgressBarTag);
        if (uiVersion == 7)
            m_eStyle = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadUInt("Orientation"));
    }
    m_vBarX = rkReader.ReadFloat("BarX");
    m_vBarY = rkReader.ReadFloat("BarY");
    m_vBarWidth = rkReader.ReadFloat("BarWidth");
    m_vBarHeight = rkReader.ReadFloat("BarHeight");
    const ProgressBarType_t eType = static_cast<ProgressBarType_t>(rkReader.ReadInt("ProgressBarType"));
    m_eLoopMode = static_cast<LoopMode_t>(rkReader.ReadInt("LoopMode"));
    const ImageResource_t eBackground = rkReader.ReadImageID("ImageBackground");
    const ImageResource_t eForeground = rkReader.ReadImageID("ImageForeground");
    m_kNinePatch.ReadFromStream();
    // Version 7 reads the colour slot. Older records store a DrawVertical flag instead, and
    // version 5 puts the base record after the bar fields.
    if (uiVersion == 7)
    {
        GUIControlHelpers::ReadColorSlot(*this, INDEX_FOREGROUNDCOLOR, "ForegroundColor", uiVersion, 7);
        rkReader.DeleteCommentTag(uB_String("/") + cpcProgressBarTag);
    }
    else
    {
        SetVertical(rkReader.ReadBool("DrawVertical"));
        if (uiVersion == 6)
            rkReader.DeleteCommentTag(uB_String("/") + cpcProgressBarTag);
        else
            CGUIAbstractBar::ReadFromStream();
    }
    // Images and type are applied only after all fields are read. The type goes last, so any
    // activity timer starts with the loaded state complete.
    SetImages(eForeground, eBackground);
    SetTypeOfProgressBar(eType);
}

// Always writes the version 7 layout. ReadFromStream's version 7 branch reads the fields in this
// same order.
void CGUIProgressBar::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_PROGRESSBAR, cuiProgressBarClassVersion);
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcProgressBarTag);
    rkWriter.WriteUInt(static_cast<uB_UInt>(m_eStyle), "Orientation");
    rkWriter.WriteFloat(m_vBarX, "BarX");
    rkWriter.WriteFloat(m_vBarY, "BarY");
    rkWriter.WriteFloat(m_vBarWidth, "BarWidth");
    rkWriter.WriteFloat(m_vBarHeight, "BarHeight");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eProgressBarType), "ProgressBarType");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eLoopMode), "LoopMode");
    rkWriter.WriteImageID(m_eBackgroundImage, "ImageBackground");
    rkWriter.WriteImageID(m_eForegroundImage, "ImageForeground");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteColor(GetColorProperty(INDEX_FOREGROUNDCOLOR), "ForegroundColor");
    rkWriter.WriteCommentTag(uB_String("/") + cpcProgressBarTag);
    WriteStreamingFooter(bWriteClassID);
}
