// CGUIInputField: frame images, their requests, the state choice and the image field's stream record.
#include "Control/GUIInputField.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIControlHelpers_p.h"
#include "GUIEventHandler.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
// Marks this control's own record in the stream, opening before the images and closing with a "/"
// prefix after the nine-patch; it also becomes the XML tag of every input field.
const uB_Char* const cpcInputFieldTag = "GUIInputField";
const uB_UInt cuiInputFieldClassVersion = 4;
// ReadStreamingHeader accepts versions 3 and 4 only; version 3 records use the older layout
// handled in ReadFromStream.
const uB_UInt cuiInputFieldMinClassVersion = 3;
// Frame width of the standard images, and the nine-patch borders of every new field.
const uB_UInt cuiStandardBorder = 10;
}  // namespace

// Unlike the other constructors, this one does not call Init, so no standard images or border
// width are chosen and the nine-patch borders stay all zero.
CGUIInputField::CGUIInputField() : CGUIBaseInputField(), m_kNinePatch(0, 0, 0, 0)
{
    SetXMLTag(cpcInputFieldTag);
}

CGUIInputField::CGUIInputField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                               const uB_Value& vWidth, const uB_Value& vHeight, const uB_String& rkText,
                               CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUIBaseInputField(pkParent, vX, vY, vWidth, vHeight, rkText, eAcceptedChars, eID)
{
    Init();
}

CGUIInputField::CGUIInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& rkText,
                               CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUIBaseInputField(pkParent, kRect, rkText, eAcceptedChars, eID)
{
    Init();
}

// Init runs first so the image fields hold defined values before SetImages replaces them with the
// other field's images. The nine-patch is copied last so that Init's standard borders do not stay.
CGUIInputField::CGUIInputField(const CGUIInputField& kOther) : CGUIBaseInputField(kOther)
{
    Init();
    SetImages(kOther.m_eNormal, kOther.m_eHighlighted, kOther.m_eFocussed, kOther.m_eGrayedOut);
    m_kNinePatch = kOther.m_kNinePatch;
}

CGUIInputField& CGUIInputField::operator=(const CGUIInputField& kOther)
{
    // A self-assignment would pass each image to ReplaceImage as both old and new value, so it is
    // skipped.
    if (this == &kOther)
        return *this;
    CGUIBaseInputField::operator=(kOther);
    SetImages(kOther.m_eNormal, kOther.m_eHighlighted, kOther.m_eFocussed, kOther.m_eGrayedOut);
    m_kNinePatch = kOther.m_kNinePatch;
    return *this;
}

CGUIInputField::~CGUIInputField()
{
    // Hands all four images back through ReplaceImage by replacing them with DUMMY_IMAGE.
    DeInit();
}

// The images are reset to DUMMY_IMAGE first, so they stay dummies when the global standard-images
// property is off. The nine-patch gets the standard borders in both cases, but the border width of
// 10 is set only when that property is on.
void CGUIInputField::Init()
{
    SetImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
        SetBorderWidth(static_cast<uB_Value>(cuiStandardBorder));
    }
    m_kNinePatch = CGUINinePatch(cuiStandardBorder, cuiStandardBorder, cuiStandardBorder, cuiStandardBorder);
    SetXMLTag(cpcInputFieldTag);
}

void CGUIInputField::DeInit()
{
    SetImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
}

// Takes the images in the order normal, highlighted, focussed, grayed out, which differs from the
// order used in the stream record.
void CGUIInputField::SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                               const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut)
{
    GUIControlHelpers::ReplaceImage(m_eNormal, eNormal);
    GUIControlHelpers::ReplaceImage(m_eHighlighted, eHighlighted);
    GUIControlHelpers::ReplaceImage(m_eFocussed, eFocussed);
    GUIControlHelpers::ReplaceImage(m_eGrayedOut, eGrayedOut);
}

void CGUIInputField::SetStandardImages()
{
    SetImages(IMG_STDCTRL_INPUTFIELD_STANDARD, IMG_STDCTRL_INPUTFIELD_HIGHLIGHTED, IMG_STDCTRL_INPUTFIELD_FOCUSSED,
              IMG_STDCTRL_INPUTFIELD_GRAYEDOUT);
}

// The image is chosen by priority: highlighted, then focussed, then grayed out, else normal.
uB_Bool CGUIInputField::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    ImageResource_t eImage = m_eNormal;
    // Highlighting is ignored while the inner edit holds the focus. For example, a highlighted
    // field whose edit is focussed falls through to the IsFocussed check, and if that is false, to
    // the grayed-out check.
    if (IsHighlighted() && (m_pkEdit == nullptr || pkFocussed != m_pkEdit))
        eImage = m_eHighlighted;
    else if (IsFocussed())
        eImage = m_eFocussed;
    else if (IsGrayedOut())
        eImage = m_eGrayedOut;
    // The chosen image is stretched over the whole absolute rectangle, with the nine-patch borders
    // kept unscaled.
    rkGfx.BlitImgNinePatch(eImage, GetAbsRect(), m_kNinePatch, 255);
    return true;
}

void CGUIInputField::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_INPUTFIELD, cuiInputFieldClassVersion);
    // The base record is written without a class ID, since the header above already carries this
    // class's ID.
    CGUIBaseInputField::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcInputFieldTag);
    rkWriter.WriteImageID(m_eNormal, "ImageIDNormal");
    rkWriter.WriteImageID(m_eHighlighted, "ImageIDHighlighted");
    rkWriter.WriteImageID(m_eGrayedOut, "ImageIDGrayedOut");
    rkWriter.WriteImageID(m_eFocussed, "ImageIDFocussed");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag(uB_String("/") + cpcInputFieldTag);
    WriteStreamingFooter(bWriteClassID);
}

// The images are read into locals and applied once through SetImages, so a failing read does not
// leave them half replaced.
void CGUIInputField::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiInputFieldClassVersion, cuiInputFieldMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ImageResource_t eNormal = DUMMY_IMAGE;
    ImageResource_t eHighlighted = DUMMY_IMAGE;
    ImageResource_t eGrayedOut = DUMMY_IMAGE;
    ImageResource_t eFocussed = DUMMY_IMAGE;
    // Version 4 reads the base record first and then the images between the comment tags, in the
    // same order WriteToStream writes them.
    if (uiVersion >= 4)
    {
        CGUIBaseInputField::ReadFromStream();
        rkReader.DeleteCommentTag(cpcInputFieldTag);
        eNormal = rkReader.ReadImageID("ImageIDNormal");
        eHighlighted = rkReader.ReadImageID("ImageIDHighlighted");
        eGrayedOut = rkReader.ReadImageID("ImageIDGrayedOut");
        eFocussed = rkReader.ReadImageID("ImageIDFocussed");
        m_kNinePatch.ReadFromStream();
        rkReader.DeleteCommentTag(uB_String("/") + cpcInputFieldTag);
    }
    else
    {
        // Version 3 records put the images before the base record, with no comment tags. They name
        // the normal image "ImageIDStandard" and use the order standard, focussed, grayed out,
        // highlighted.
        eNormal = rkReader.ReadImageID("ImageIDStandard");
        eFocussed = rkReader.ReadImageID("ImageIDFocussed");
        eGrayedOut = rkReader.ReadImageID("ImageIDGrayedOut");
        eHighlighted = rkReader.ReadImageID("ImageIDHighlighted");
        m_kNinePatch.ReadFromStream();
        CGUIBaseInputField::ReadFromStream();
    }
    SetImages(eNormal, eHighlighted, eFocussed, eGrayedOut);
}
