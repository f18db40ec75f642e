// CGUIRadioButton: the ten icon images of the image radio button and its stream record.
#include "Control/GUIRadioButton.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
const uB_Char* const cpcRadioButtonTag = "GUIRadioButton";
const uB_UInt cuiRadioButtonClassVersion = 3;

typedef CGUISelectionImages S;
// Entry i is the record field for slot i. ReadFromStream and WriteToStream both index this array
// by slot number, so its order must follow the Slot_t values.
const uB_Char* const apcCurrentTags[S::SLOT_COUNT] = {
    "SelectedIDNormal",    "SelectedIDHighlighted",    "SelectedIDPressed",    "SelectedIDGrayedOut",
    "SelectedIDFocussed",  "NotSelectedIDNormal",      "NotSelectedIDHighlighted", "NotSelectedIDPressed",
    "NotSelectedIDGrayedOut", "NotSelectedIDFocussed"};
// Versions 0 and 1 named each field after the standard image it held by default.
const struct
{
    // Old records hold these fields in array order, and eSlot is the slot in the current layout
    // that each one fills.
    const uB_Char* pcTag;
    S::Slot_t eSlot;
} akOldOrder[S::SLOT_COUNT] = {
    {"IMG_STDCTRL_RB_SELECTED_FOCUSSED", S::SEL_FOCUSSED},
    {"IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED", S::SEL_HIGHLIGHTED},
    {"IMG_STDCTRL_RB_SELECTED_PRESSED", S::SEL_PRESSED},
    {"IMG_STDCTRL_RB_SELECTED_NORMAL", S::SEL_NORMAL},
    {"IMG_STDCTRL_RB_SELECTED_GRAYEDOUT", S::SEL_GRAYEDOUT},
    {"IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED", S::NOTSEL_FOCUSSED},
    {"IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED", S::NOTSEL_HIGHLIGHTED},
    {"IMG_STDCTRL_RB_NOTSELECTED_PRESSED", S::NOTSEL_PRESSED},
    {"IMG_STDCTRL_RB_NOTSELECTED_NORMAL", S::NOTSEL_NORMAL},
    {"IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT", S::NOTSEL_GRAYEDOUT},
};

// Read from the global properties each time a positioned constructor runs.
uB_Bool UseStandardImages()
{
    return CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES);
}
}  // namespace

// Unlike the positioned constructors, this one never applies the standard images.
CGUIRadioButton::CGUIRadioButton() : CGUIBaseRadioButton()
{
    SetXMLTag(cpcRadioButtonTag);
}

CGUIRadioButton::CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, const uB_Value& vX, const uB_Value& vY,
                                 const uB_Value& vWidth, const uB_Value& vHeight, uB_Bool bSelected,
                                 const ObjectHandle_t& eID)
    : CGUIBaseRadioButton(pkGroup, vX, vY, vWidth, vHeight, bSelected, eID)
{
    SetXMLTag(cpcRadioButtonTag);
    // Only buttons built in code take the standard set; a streamed button gets its images from its
    // record.
    if (UseStandardImages())
        SetStandardImages();
}

CGUIRadioButton::CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect, uB_Bool bSelected,
                                 const ObjectHandle_t& eID)
    : CGUIBaseRadioButton(pkGroup, kRect, bSelected, eID)
{
    SetXMLTag(cpcRadioButtonTag);
    if (UseStandardImages())
        SetStandardImages();
}

CGUIRadioButton::CGUIRadioButton(const CGUIRadioButton& kOther) : CGUIBaseRadioButton(kOther)
{
    SetXMLTag(cpcRadioButtonTag);
    // The image set is taken from kOther through SetImages rather than left to the base copy.
    m_kImages.SetImages(kOther.m_kImages);
}

CGUIRadioButton& CGUIRadioButton::operator=(const CGUIRadioButton& kOther)
{
    if (this == &kOther)
        return *this;
    CGUIBaseRadioButton::operator=(kOther);
    m_kImages.SetImages(kOther.m_kImages);
    return *this;
}

CGUIRadioButton::~CGUIRadioButton() {}

// The arguments are forwarded to the image set in the order given, selected states first.
void CGUIRadioButton::SetImages(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                                const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                                const ImageResource_t& eSelectedGrayedOut,
                                const ImageResource_t& eNotSelectedFocussed,
                                const ImageResource_t& eNotSelectedHighlighted,
                                const ImageResource_t& eNotSelectedPressed,
                                const ImageResource_t& eNotSelectedNormal,
                                const ImageResource_t& eNotSelectedGrayedOut)
{
    m_kImages.SetImages(eSelectedFocussed, eSelectedHighlighted, eSelectedPressed, eSelectedNormal,
                        eSelectedGrayedOut, eNotSelectedFocussed, eNotSelectedHighlighted, eNotSelectedPressed,
                        eNotSelectedNormal, eNotSelectedGrayedOut);
}

void CGUIRadioButton::SetStandardImages()
{
    SetImages(IMG_STDCTRL_RB_SELECTED_FOCUSSED, IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED, IMG_STDCTRL_RB_SELECTED_PRESSED,
              IMG_STDCTRL_RB_SELECTED_NORMAL, IMG_STDCTRL_RB_SELECTED_GRAYEDOUT, IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED,
              IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED, IMG_STDCTRL_RB_NOTSELECTED_PRESSED,
              IMG_STDCTRL_RB_NOTSELECTED_NORMAL, IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT);
}

uB_Bool CGUIRadioButton::DoDraw()
{
    // The icon image follows the selection state and is drawn into the icon rectangle before the
    // label is placed.
    m_kImages.Draw(*this, IsSelected(), AbsoluteIconRect());
    PlaceAndPrintLabel();
    return true;
}

void CGUIRadioButton::ReadFromStream()
{
    // Freed first and left as DUMMY_IMAGE until the new IDs are requested (see the check box).
    m_kImages.FreeAll();
    // Versions 0 to 3 are read. From version 2 on, the base record comes first and the images are
    // named by slot; version 3 adds the nine-patch. Versions 0 and 1 hold the images before the
    // base record, under the old names.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiRadioButtonClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ImageResource_t aeImages[S::SLOT_COUNT];
    if (uiVersion >= 2)
    {
        CGUIBaseRadioButton::ReadFromStream();
        rkReader.DeleteCommentTag(cpcRadioButtonTag);
        for (uB_UInt i = 0; i < S::SLOT_COUNT; ++i)
            aeImages[i] = rkReader.ReadImageID(apcCurrentTags[i]);
        if (uiVersion == 3)
            m_kImages.GetNinePatch().ReadFromStream();
        rkReader.DeleteCommentTag(uB_String("/") + cpcRadioButtonTag);
    }
    else
    {
        // Each old field is stored at its slot, so the old order is remapped into the current one.
        for (const auto& k : akOldOrder)
            aeImages[k.eSlot] = rkReader.ReadImageID(k.pcTag);
        CGUIBaseRadioButton::ReadFromStream();
    }
    // The new IDs are requested only after the whole record has been read.
    m_kImages.TakeAndRequest(aeImages);
}

void CGUIRadioButton::WriteToStream(uB_Bool bWriteClassID)
{
    // Always writes the version 3 layout, nine-patch included, whatever version was read.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_RADIOBUTTON, cuiRadioButtonClassVersion);
    CGUIBaseRadioButton::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcRadioButtonTag);
    for (uB_UInt i = 0; i < S::SLOT_COUNT; ++i)
        rkWriter.WriteImageID(m_kImages.Get(static_cast<S::Slot_t>(i)), apcCurrentTags[i]);
    m_kImages.GetNinePatch().WriteToStream();
    rkWriter.WriteCommentTag(uB_String("/") + cpcRadioButtonTag);
    WriteStreamingFooter(bWriteClassID);
}
