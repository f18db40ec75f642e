// CGUISlider: images and their requests, the image look and the stream record.
#include "Control/GUISlider.h"

#include "GUIComponentManager.h"
#include "GUIControlHelpers_p.h"
#include "GUIControlClassID.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
// Draws a slider as a background image plus a knob image chosen from the control's state, and
// keeps five image resources requested while they are held. SetImages requests the new images,
// sizes the knob from the normal knob image and frees the old ones. The constructors, copying,
// destruction and stream reading all change images through it. DoDraw lays out the background by
// orientation, then places the knob from CalculateKnobRect, stretching it across the bar when
// images stretch. WriteToStream always writes the current record version, and ReadFromStream
// branches on the version it reads to follow older field orders.
const uB_Char* const cpcSliderTag = "GUISlider";
// Written into every record header. ReadFromStream reads the Stretch flag only when the version
// read is 4.
const uB_UInt cuiSliderClassVersion = 4;
// The oldest record version ReadFromStream accepts, passed to ReadStreamingHeader.
const uB_UInt cuiSliderMinClassVersion = 1;
}  // namespace

CGUISlider::CGUISlider() : CGUIBaseSlider() { InitSlider(); }

CGUISlider::CGUISlider(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const uB_Int& iValue, const uB_Int& iMin, const uB_Int& iMax,
                       const uB_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
                       const CGUICommonEnums::Orientation_t& eStyle, const ObjectHandle_t& eID)
    : CGUIBaseSlider(pkParent, vX, vY, vWidth, vHeight, iValue, iMin, iMax, uiStepSize, eBase, eStyle, eID)
{
    InitSlider();
}

CGUISlider::CGUISlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_Int& iValue,
                       const uB_Int& iMin, const uB_Int& iMax, const uB_UInt& uiStepSize,
                       const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eStyle,
                       const ObjectHandle_t& eID)
    : CGUIBaseSlider(pkParent, kRect, iValue, iMin, iMax, uiStepSize, eBase, eStyle, eID)
{
    InitSlider();
}

// The base copy runs first. InitSlider then resets the image members and may request the standard
// set. CopyImageAttributes requests the other slider's images and frees whatever InitSlider
// requested.
CGUISlider::CGUISlider(const CGUISlider& kOther) : CGUIBaseSlider(kOther)
{
    InitSlider();
    CopyImageAttributes(kOther);
}

CGUISlider& CGUISlider::operator=(const CGUISlider& kOther)
{
    if (this == &kOther)
        return *this;
    CGUIBaseSlider::operator=(kOther);
    CopyImageAttributes(kOther);
    return *this;
}

CGUISlider::~CGUISlider() { DeInit(); }

// The image members are set to DUMMY_IMAGE before SetStandardImages can run, because SetImages
// frees whatever these five members hold. When the global standard-image property is set, the
// standard background and knob images are requested here.
void CGUISlider::InitSlider()
{
    SetXMLTag(cpcSliderTag);
    m_vBkgndMargin = 0.0f;
    m_bStretchImages = false;
    m_eSldBG = DUMMY_IMAGE;
    m_eSldKnobNormal = DUMMY_IMAGE;
    m_eSldKnobHighlighted = DUMMY_IMAGE;
    m_eSldKnobPressed = DUMMY_IMAGE;
    m_eSldKnobGrayedOut = DUMMY_IMAGE;
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
        SetStandardImages();
    m_kNinePatch.Assign(0, 0, 0, 0);
}

// Goes through SetImages, which frees the five held images and leaves DUMMY_IMAGE held in each
// slot.
void CGUISlider::DeInit()
{
    SetImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
}

// Takes the other slider's background and three knob images through SetImages, so they are
// requested for this object as well. It then copies the margin, the stretch flag and the
// nine-patch.
void CGUISlider::CopyImageAttributes(const CGUISlider& kOther)
{
    SetImages(kOther.m_eSldBG, kOther.m_eSldKnobNormal, kOther.m_eSldKnobHighlighted, kOther.m_eSldKnobPressed,
              DUMMY_IMAGE);
    m_vBkgndMargin = kOther.m_vBkgndMargin;
    m_bStretchImages = kOther.m_bStretchImages;
    m_kNinePatch.Assign(kOther.m_kNinePatch);
}

void CGUISlider::SetStandardImages()
{
    SetImages(IMG_STDCTRL_SLD_BG, IMG_STDCTRL_SLD_KNOB_NORMAL, IMG_STDCTRL_SLD_KNOB_HIGHLIGHTED,
              IMG_STDCTRL_SLD_KNOB_PRESSED, DUMMY_IMAGE);
}

// Requests all five new images before freeing the five old ones, so an image present in both sets
// is never left without a request in between. The knob size comes from the normal knob image: its
// height for vertical and its width for horizontal.
void CGUISlider::SetImages(const ImageResource_t& eBG, const ImageResource_t& eKnobNormal,
                           const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                           const ImageResource_t& eKnobGrayedOut)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    const ImageResource_t aeNew[] = {eBG, eKnobNormal, eKnobHighlighted, eKnobPressed, eKnobGrayedOut};
    ImageResource_t* apeHeld[] = {&m_eSldBG, &m_eSldKnobNormal, &m_eSldKnobHighlighted, &m_eSldKnobPressed,
                                  &m_eSldKnobGrayedOut};
    for (const ImageResource_t eID : aeNew)
        rkResources.RequestImageResource(eID);
    SetKnobSizeVertical(static_cast<uB_Value>(GUIControlHelpers::ImageHeight(eKnobNormal)));
    SetKnobSizeHorizontal(static_cast<uB_Value>(GUIControlHelpers::ImageWidth(eKnobNormal)));
    // The bound 5 matches the two five-entry arrays above; aeNew[i] and apeHeld[i] must name the
    // same role.
    for (size_t i = 0; i < 5; ++i)
    {
        rkResources.FreeImageResource(*apeHeld[i]);
        *apeHeld[i] = aeNew[i];
    }
}

void CGUISlider::GetImages(ImageResource_t& eBG, ImageResource_t& eKnobNormal, ImageResource_t& eKnobHighlighted,
                           ImageResource_t& eKnobPressed, ImageResource_t& eKnobGrayedOut) const
{
    eBG = m_eSldBG;
    eKnobNormal = m_eSldKnobNormal;
    eKnobHighlighted = m_eSldKnobHighlighted;
    eKnobPressed = m_eSldKnobPressed;
    eKnobGrayedOut = m_eSldKnobGrayedOut;
}

void CGUISlider::SetStretchImages(const uB_Bool& bStretch)
{
    // Repaints only when the flag actually changes.
    if (bStretch == m_bStretchImages)
        return;
    m_bStretchImages = bStretch;
    InvalidateArea();
}

uB_Bool CGUISlider::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const uB_Value vX = GetCurrentAbsXPos();
    const uB_Value vY = GetCurrentAbsYPos();
    const uB_Value vW = GetWidth();
    const uB_Value vH = GetHeight();
    const uB_Value vM = m_vBkgndMargin;
    // Horizontal: the background spans the width less the margin on each side. When stretched it
    // is a nine-patch over the full height; otherwise it keeps its own height, centred vertically.
    // For example, vY 0, vH 30 and an image height of 10 put its top at 10. Vertical swaps the
    // axes, but a stretched background fills the whole absolute rectangle without the margin. Any
    // other style draws nothing and returns false.
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        if (m_bStretchImages)
            rkGfx.BlitImgNinePatch(m_eSldBG, CGUIRect(CGUIPoint(vX + vM, vY), vW - 2 * vM, vH), m_kNinePatch, 255);
        else
        {
            const uB_Value vBH = static_cast<uB_Value>(rkGfx.GetImgHeight(m_eSldBG));
            rkGfx.BlitImgExt(m_eSldBG, vX + vM, vY + 0.5f * vH - 0.5f * vBH, vW - 2 * vM, vBH, true, 255);
        }
    }
    else if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        if (m_bStretchImages)
            rkGfx.BlitImgNinePatch(m_eSldBG, GetAbsRect(), m_kNinePatch, 255);
        else
        {
            const uB_Value vBW = static_cast<uB_Value>(rkGfx.GetImgWidth(m_eSldBG));
            rkGfx.BlitImgExt(m_eSldBG, vX + 0.5f * vW - 0.5f * vBW, vY + vM, vBW, vH - 2 * vM, true, 255);
        }
    }
    else
        return false;

    // The knob rectangle is computed relative to the control, moved by the absolute position and
    // kept in m_kKnobAbsRect.
    m_kKnobAbsRect = CalculateKnobRect();
    m_kKnobAbsRect.Move(vX, vY);
    ImageResource_t eKnob = m_eSldKnobNormal;
    // State priority: pressed first, then highlighted or focused, then grayed out, otherwise
    // normal.
    if (IsPressed())
        eKnob = m_eSldKnobPressed;
    else if (IsHighlighted() || IsFocussed())
        eKnob = m_eSldKnobHighlighted;
    else if (IsGrayedOut())
        eKnob = m_eSldKnobGrayedOut;
    // When images stretch, the knob spans the control's full thickness across the bar.
    if (m_bStretchImages)
    {
        if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
        {
            m_kKnobAbsRect.SetY1(vY);
            m_kKnobAbsRect.SetY2(vY + vH);
        }
        else
        {
            m_kKnobAbsRect.SetX1(vX);
            m_kKnobAbsRect.SetX2(vX + vW);
        }
    }
    rkGfx.BlitImgNinePatch(eKnob, m_kKnobAbsRect, m_kNinePatch, 255);
    return true;
}

void CGUISlider::ReadFromStream()
{
    // What was held goes first, so that a record that breaks off leaves nothing requested twice.
    SetImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    // Version 3 and 4 records read the base slider first and enclose their fields in tags. Older
    // records put the image IDs before the base slider's data and have no grayed-out image, which
    // stays DUMMY_IMAGE.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiSliderClassVersion, cuiSliderMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ImageResource_t eBG = DUMMY_IMAGE;
    ImageResource_t eNormal = DUMMY_IMAGE;
    ImageResource_t eHighlighted = DUMMY_IMAGE;
    ImageResource_t ePressed = DUMMY_IMAGE;
    ImageResource_t eGrayedOut = DUMMY_IMAGE;
    if (uiVersion >= 3)
    {
        CGUIBaseSlider::ReadFromStream();
        rkReader.DeleteCommentTag(cpcSliderTag);
        eBG = rkReader.ReadImageID("ImageIDBackground");
        eNormal = rkReader.ReadImageID("ImageIDKnobNormal");
        eHighlighted = rkReader.ReadImageID("ImageIDKnobHighlighted");
        ePressed = rkReader.ReadImageID("ImageIDKnobPressed");
        eGrayedOut = rkReader.ReadImageID("ImageIDKnobGrayedOut");
        m_vBkgndMargin = rkReader.ReadFloat("BackgroundMargin");
        // Only version 4 stores Stretch; a version 3 record leaves m_bStretchImages as it was.
        if (uiVersion == 4)
            m_bStretchImages = rkReader.ReadBool("Stretch");
        m_kNinePatch.ReadFromStream();
        rkReader.DeleteCommentTag(uB_String("/") + cpcSliderTag);
    }
    else
    {
        eBG = rkReader.ReadImageID("ImageIDBackground");
        eNormal = rkReader.ReadImageID("ImageIDKnobNormal");
        eHighlighted = rkReader.ReadImageID("ImageIDKnobHighlighted");
        ePressed = rkReader.ReadImageID("ImageIDKnobPressed");
        m_vBkgndMargin = rkReader.ReadFloat("BackgroundMargin");
        // Among the older records only version 2 stores the nine-patch; version 1 leaves
        // m_kNinePatch unchanged.
        if (uiVersion == 2)
            m_kNinePatch.ReadFromStream();
        CGUIBaseSlider::ReadFromStream();
    }
    // The images are requested only after the whole record has been read.
    SetImages(eBG, eNormal, eHighlighted, ePressed, eGrayedOut);
}

// Always writes every field of the current version, in the order of the version 4 branch of
// ReadFromStream.
void CGUISlider::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SLIDER, cuiSliderClassVersion);
    CGUIBaseSlider::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcSliderTag);
    rkWriter.WriteImageID(m_eSldBG, "ImageIDBackground");
    rkWriter.WriteImageID(m_eSldKnobNormal, "ImageIDKnobNormal");
    rkWriter.WriteImageID(m_eSldKnobHighlighted, "ImageIDKnobHighlighted");
    rkWriter.WriteImageID(m_eSldKnobPressed, "ImageIDKnobPressed");
    rkWriter.WriteImageID(m_eSldKnobGrayedOut, "ImageIDKnobGrayedOut");
    rkWriter.WriteFloat(m_vBkgndMargin, "BackgroundMargin");
    rkWriter.WriteBool(m_bStretchImages, "Stretch");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag(uB_String("/") + cpcSliderTag);
    WriteStreamingFooter(bWriteClassID);
}
