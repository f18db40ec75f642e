// CGUICheckBox: the ten icon images, their drawing and the image check box's stream record.
#include "Control/GUICheckBox.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// The tag that opens this class's part of the record and, with a leading slash, closes it. The
// constructors also set it as the object's XML tag.
const uB_Char* const cpcCheckBoxTag = "GUICheckBox";
// The version WriteToStream always writes. ReadFromStream takes 0 up to this: version 3 adds the
// nine-patch, version 2 and up read the base record first with the current tag order, and versions
// below 2 read the images first in the old order.
const uB_UInt cuiCheckBoxClassVersion = 3;

typedef CGUISelectionImages S;
// The tags of the written versions, in slot order.
const uB_Char* const apcCurrentTags[S::SLOT_COUNT] = {
    "SelectedImageIDNormal",    "SelectedImageIDHighlighted",    "SelectedImageIDPressed",
    "SelectedImageIDGrayedOut", "SelectedImageIDFocussed",       "NotSelectedImageIDNormal",
    "NotSelectedImageIDHighlighted", "NotSelectedImageIDPressed", "NotSelectedImageIDGrayedOut",
    "NotSelectedImageIDFocussed"};
// Versions 0 and 1: their order of the same tags, with the slot each fills.
const struct
{
    const uB_Char* pcTag;
    // The index in the read buffer that this tag's ID lands in, so reading in the old stream order
    // still fills the right slot.
    S::Slot_t eSlot;
} akOldOrder[S::SLOT_COUNT] = {
    {"SelectedImageIDFocussed", S::SEL_FOCUSSED},
    {"SelectedImageIDHighlighted", S::SEL_HIGHLIGHTED},
    {"SelectedImageIDPressed", S::SEL_PRESSED},
    {"SelectedImageIDNormal", S::SEL_NORMAL},
    {"SelectedImageIDGrayedOut", S::SEL_GRAYEDOUT},
    {"NotSelectedImageIDFocussed", S::NOTSEL_FOCUSSED},
    {"NotSelectedImageIDHighlighted", S::NOTSEL_HIGHLIGHTED},
    {"NotSelectedImageIDPressed", S::NOTSEL_PRESSED},
    {"NotSelectedImageIDNormal", S::NOTSEL_NORMAL},
    {"NotSelectedImageIDGrayedOut", S::NOTSEL_GRAYEDOUT},
};
}  // namespace

CGUICheckBox::CGUICheckBox() : CGUIBaseCheckBox()
{
    Init();
}

CGUICheckBox::CGUICheckBox(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                           const uB_Value& vWidth, const uB_Value& vHeight, uB_Bool bSelected,
                           const ObjectHandle_t& eID)
    : CGUIBaseCheckBox(pkParent, vX, vY, vWidth, vHeight, bSelected, eID)
{
    Init();
}

CGUICheckBox::CGUICheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, uB_Bool bSelected,
                           const ObjectHandle_t& eID)
    : CGUIBaseCheckBox(pkParent, kRect, bSelected, eID)
{
    Init();
}

// Sets the tag itself instead of calling Init, so neither the standard images nor a zeroed
// nine-patch replace the images taken from kOther.
CGUICheckBox::CGUICheckBox(const CGUICheckBox& kOther) : CGUIBaseCheckBox(kOther)
{
    SetXMLTag(cpcCheckBoxTag);
    m_kImages.SetImages(kOther.m_kImages);
}

CGUICheckBox& CGUICheckBox::operator=(const CGUICheckBox& kOther)
{
    // Self-assignment returns early, before the base class and the images are touched.
    if (this == &kOther)
        return *this;
    CGUIBaseCheckBox::operator=(kOther);
    m_kImages.SetImages(kOther.m_kImages);
    return *this;
}

CGUICheckBox::~CGUICheckBox() {}

// Standard images are set only while the global property is on; otherwise Init does not call
// SetImages. The nine-patch is zeroed in either case.
void CGUICheckBox::Init()
{
    SetXMLTag(cpcCheckBoxTag);
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
        SetStandardImages();
    m_kImages.GetNinePatch().Assign(0, 0, 0, 0);
}

// The parameters come selected first (focussed, highlighted, pressed, normal, grayed out), then
// the same five for not selected. That is the old stream order, not the slot order of
// apcCurrentTags, and they are passed on unchanged.
void CGUICheckBox::SetImages(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                             const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                             const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
                             const ImageResource_t& eNotSelectedHighlighted,
                             const ImageResource_t& eNotSelectedPressed, const ImageResource_t& eNotSelectedNormal,
                             const ImageResource_t& eNotSelectedGrayedOut)
{
    m_kImages.SetImages(eSelectedFocussed, eSelectedHighlighted, eSelectedPressed, eSelectedNormal,
                        eSelectedGrayedOut, eNotSelectedFocussed, eNotSelectedHighlighted, eNotSelectedPressed,
                        eNotSelectedNormal, eNotSelectedGrayedOut);
}

void CGUICheckBox::SetStandardImages()
{
    SetImages(IMG_STDCTRL_CHECKBOX_SELECTED_FOCUSSED, IMG_STDCTRL_CHECKBOX_SELECTED_HIGHLIGHTED,
              IMG_STDCTRL_CHECKBOX_SELECTED_PRESSED, IMG_STDCTRL_CHECKBOX_SELECTED_NORMAL,
              IMG_STDCTRL_CHECKBOX_SELECTED_GRAYEDOUT, IMG_STDCTRL_CHECKBOX_NOTSELECTED_FOCUSSED,
              IMG_STDCTRL_CHECKBOX_NOTSELECTED_HIGHLIGHTED, IMG_STDCTRL_CHECKBOX_NOTSELECTED_PRESSED,
              IMG_STDCTRL_CHECKBOX_NOTSELECTED_NORMAL, IMG_STDCTRL_CHECKBOX_NOTSELECTED_GRAYEDOUT);
}

// Shows the image for the current selection state in the icon rectangle, then places the label; it
// always reports success.
uB_Bool CGUICheckBox::DoDraw()
{
    m_kImages.Draw(*this, IsSelected(), AbsoluteIconRect());
    PlaceAndPrintLabel();
    return true;
}

void CGUICheckBox::ReadFromStream()
{
    // Freed first and left as DUMMY_IMAGE until the new IDs are requested, so that a stream that
    // throws midway neither frees twice nor leaks a request.
    m_kImages.FreeAll();
    // A minimum of 0 passed here, so every version from 0 to 3 takes one of the two branches
    // below.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiCheckBoxClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // IDs are gathered here and handed over only after the whole record has been read.
    ImageResource_t aeImages[S::SLOT_COUNT];
    if (uiVersion >= 2)
    {
        CGUIBaseCheckBox::ReadFromStream();
        rkReader.DeleteCommentTag(cpcCheckBoxTag);
        for (uB_UInt i = 0; i < S::SLOT_COUNT; ++i)
            aeImages[i] = rkReader.ReadImageID(apcCurrentTags[i]);
        // Only version 3 carries a nine-patch, so it is not read for version 2.
        if (uiVersion == 3)
            m_kImages.GetNinePatch().ReadFromStream();
        rkReader.DeleteCommentTag(uB_String("/") + cpcCheckBoxTag);
    }
    else
    {
        // Old records hold the ten IDs before the base record and have no comment tags of their
        // own.
        for (const auto& k : akOldOrder)
            aeImages[k.eSlot] = rkReader.ReadImageID(k.pcTag);
        CGUIBaseCheckBox::ReadFromStream();
    }
    // Reached only if nothing above threw, so all ten IDs are taken at once or none are.
    m_kImages.TakeAndRequest(aeImages);
}

void CGUICheckBox::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CHECKBOX, cuiCheckBoxClassVersion);
    CGUIBaseCheckBox::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcCheckBoxTag);
    // Slot order, which is the order the version 2 and 3 branch reads back.
    for (uB_UInt i = 0; i < S::SLOT_COUNT; ++i)
        rkWriter.WriteImageID(m_kImages.Get(static_cast<S::Slot_t>(i)), apcCurrentTags[i]);
    m_kImages.GetNinePatch().WriteToStream();
    rkWriter.WriteCommentTag(uB_String("/") + cpcCheckBoxTag);
    WriteStreamingFooter(bWriteClassID);
}
