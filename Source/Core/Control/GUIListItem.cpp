// CGUIListItem: routing into the list box, the selected look, icons and the item's stream record.
#include "Control/GUIListItem.h"

#include "Control/GUIListBox.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIControlHelpers_p.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"
#include "Utils/GUITrace.h"

namespace
{
const uB_Char* const cpcListItemTag = "GUIListItem";
const uB_UInt cuiListItemClassVersion = 3;
const uB_UInt cuiListItemMinClassVersion = 0;
}  // namespace

// An item built this way belongs to no list box until it is added.
CGUIListItem::CGUIListItem() : CGUITextField()
{
    Init(nullptr, 0, 0);
}

// The base is built without a parent. Init then hands the item to the list box through AddItem,
// which attaches it and arranges the list.
CGUIListItem::CGUIListItem(CGUIListBox* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                           const uB_Value& vHeight, const uB_String& kText, const uB_Bool& bMultiLine,
                           const uB_Value& vRelXPosIcon, const uB_Value& vRelYPosIcon,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(nullptr, vX, vY, vWidth, vHeight, kText, bMultiLine, eBackgroundImg, eID)
{
    Init(pkParent, vRelXPosIcon, vRelYPosIcon);
}

CGUIListItem::CGUIListItem(CGUIListBox* pkParent, const CGUIRect& kRect, const uB_String& kText,
                           const uB_Bool& bMultiLine, const uB_Value& vRelXPosIcon, const uB_Value& vRelYPosIcon,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(nullptr, kRect, kText, bMultiLine, eBackgroundImg, eID)
{
    Init(pkParent, vRelXPosIcon, vRelYPosIcon);
}

CGUIListItem::CGUIListItem(CGUIListBox* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                           const uB_Value& vHeight, const TextResource_t& eTextID, const uB_Bool& bMultiLine,
                           const uB_Value& vRelXPosIcon, const uB_Value& vRelYPosIcon,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(nullptr, vX, vY, vWidth, vHeight, eTextID, bMultiLine, eBackgroundImg, eID)
{
    Init(pkParent, vRelXPosIcon, vRelYPosIcon);
}

CGUIListItem::CGUIListItem(CGUIListBox* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                           const uB_Bool& bMultiLine, const uB_Value& vRelXPosIcon, const uB_Value& vRelYPosIcon,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(nullptr, kRect, eTextID, bMultiLine, eBackgroundImg, eID)
{
    Init(pkParent, vRelXPosIcon, vRelYPosIcon);
}

// The copy has the source's attributes but is added to no list box.
CGUIListItem::CGUIListItem(const CGUIListItem& kSource) : CGUITextField(kSource)
{
    CopyAttributes(kSource);
}

CGUIListItem& CGUIListItem::operator=(const CGUIListItem& kSource)
{
    if (this == &kSource)
        return *this;
    CGUIBaseTextField::operator=(kSource);
    CopyAttributes(kSource);
    return *this;
}

// The walk goes up any number of levels and stops at the nearest list box ancestor, since items
// normally sit in the box's scrolled container.
CGUIListItem::~CGUIListItem()
{
    DeInit();
    // An item deleted by the application or with its container must not stay in the list box.
    for (CGUIObject* pk = GetParent(); pk != nullptr; pk = pk->GetParent())
    {
        if (CGUIListBox* pkBox = dynamic_cast<CGUIListBox*>(pk))
        {
            pkBox->ForgetItem(this);
            break;
        }
    }
}

// Registration with the list box happens before the icon fields, the selection state and the
// selected-colour slot are set.
void CGUIListItem::Init(CGUIListBox* pkParent, const uB_Value& vRelXPosIcon, const uB_Value& vRelYPosIcon)
{
    if (pkParent != nullptr)
        pkParent->AddItem(this, true);
    m_vRelXPosIcon = vRelXPosIcon;
    m_vRelYPosIcon = vRelYPosIcon;
    m_eIconNormal = DUMMY_IMAGE;
    m_eIconSelected = DUMMY_IMAGE;
    m_bSelected = false;
    SetFocussable(true);
    AddColorProperty(INDEX_COLOR_SELECTED, false,
                     CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR),
                     GUI_PROP_DEFAULT_COLOR);
    SetXMLTag(cpcListItemTag);
}

// Sets both icon slots back to DUMMY_IMAGE through SetIconImages.
void CGUIListItem::DeInit()
{
    SetIconImages(DUMMY_IMAGE, DUMMY_IMAGE);
}

// Icons go through SetIconImages, and the selected state through SetSelected, so the target
// repaints when its state changes.
void CGUIListItem::CopyAttributes(const CGUIListItem& kSource)
{
    SetIconImages(kSource.m_eIconNormal, kSource.m_eIconSelected);
    m_vRelXPosIcon = kSource.m_vRelXPosIcon;
    m_vRelYPosIcon = kSource.m_vRelYPosIcon;
    AddColorProperty(INDEX_COLOR_SELECTED, false, kSource.GetSelectedColor(), GUI_PROP_DEFAULT_COLOR);
    SetSelected(kSource.m_bSelected);
}

// Repaints only on a real change. The list box's selection records are not touched here.
void CGUIListItem::SetSelected(const uB_Bool& bSelected)
{
    if (bSelected == m_bSelected)
        return;
    m_bSelected = bSelected;
    InvalidateArea();
}

void CGUIListItem::SetIconPos(const uB_Value& vRelXPosIcon, const uB_Value& vRelYPosIcon)
{
    m_vRelXPosIcon = vRelXPosIcon;
    m_vRelYPosIcon = vRelYPosIcon;
}

void CGUIListItem::GetIconPos(uB_Value& vRelXPosIcon, uB_Value& vRelYPosIcon) const
{
    vRelXPosIcon = m_vRelXPosIcon;
    vRelYPosIcon = m_vRelYPosIcon;
}

// Both slots are replaced through GUIControlHelpers::ReplaceImage.
void CGUIListItem::SetIconImages(const ImageResource_t& eIconNormal, const ImageResource_t& eIconSelected)
{
    GUIControlHelpers::ReplaceImage(m_eIconNormal, eIconNormal);
    GUIControlHelpers::ReplaceImage(m_eIconSelected, eIconSelected);
}

void CGUIListItem::GetIconImages(ImageResource_t& eIconNormal, ImageResource_t& eIconSelected) const
{
    eIconNormal = m_eIconNormal;
    eIconSelected = m_eIconSelected;
}

// A list box parent, or a parent whose grandparent is a list box, hands the item to that box's
// AddItem, which attaches it. A parent two levels deep without a list box grandparent does
// nothing. Any other parent only logs a warning.
void CGUIListItem::SetParent(CGUICompositeObject* pkParent)
{
    if (CGUIListBox* pkBox = dynamic_cast<CGUIListBox*>(pkParent))
    {
        pkBox->AddItem(this, true);
        return;
    }
    if (pkParent != nullptr && pkParent->GetParent() != nullptr && pkParent->GetParent()->GetParent() != nullptr)
    {
        // The list box's scrolled container: container, clipper, list box.
        if (CGUIListBox* pkBox = dynamic_cast<CGUIListBox*>(pkParent->GetParent()->GetParent()))
            pkBox->AddItem(this, true);
        return;
    }
    GUI_LOG_WARNING("Adding ListItem into container which might not be suitable. Please check.\n");
}

// For a selected item the background slot is swapped for the selected colour only for the base
// draw, then put back. The icon is then drawn over the text field at its offset from the item's
// absolute position. DUMMY_IMAGE means no icon.
uB_Bool CGUIListItem::DoDraw()
{
    if (m_bSelected)
    {
        // The slot comes back as it was, a property binding included.
        const ColorValue_t kBackground = GetColorProperty(INDEX_BACKGROUNDCOLOR);
        SetColorProperty(INDEX_BACKGROUNDCOLOR, GetSelectedColor());
        CGUITextField::DoDraw();
        SetColorProperty(INDEX_BACKGROUNDCOLOR, kBackground);
    }
    else
    {
        CGUITextField::DoDraw();
    }
    const ImageResource_t eIcon = m_bSelected ? m_eIconSelected : m_eIconNormal;
    if (eIcon != DUMMY_IMAGE)
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImg(eIcon, GetAbsXPos() + m_vRelXPosIcon,
                                                                 GetAbsYPos() + m_vRelYPosIcon);
    return false;
}

// The field order here must match ReadOwnFields.
void CGUIListItem::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_LISTITEM, cuiListItemClassVersion);
    CGUITextField::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcListItemTag);
    rkWriter.WriteBool(m_bSelected, "Selected");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SELECTED), "SelectedColor");
    rkWriter.WriteFloat(m_vRelXPosIcon, "RelXPosIcon");
    rkWriter.WriteFloat(m_vRelYPosIcon, "RelYPosIcon");
    rkWriter.WriteImageID(m_eIconSelected, "IconSelected");
    rkWriter.WriteImageID(m_eIconNormal, "IconNormal");
    rkWriter.WriteCommentTag(uB_String("/") + cpcListItemTag);
    WriteStreamingFooter(bWriteClassID);
}

// Icons are released first and the new ones are read into locals, then applied together through
// SetIconImages at the end. From version 2 on, the base part precedes the item fields. m_bSelected
// is set directly, without a repaint.
void CGUIListItem::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiListItemClassVersion, cuiListItemMinClassVersion);
    DeInit();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ImageResource_t eSelected = DUMMY_IMAGE;
    ImageResource_t eNormal = DUMMY_IMAGE;
    const auto ReadOwnFields = [&]() {
        m_bSelected = rkReader.ReadBool("Selected");
        GUIControlHelpers::ReadColorSlot(*this, INDEX_COLOR_SELECTED, "SelectedColor", uiVersion, 3);
        m_vRelXPosIcon = rkReader.ReadFloat("RelXPosIcon");
        m_vRelYPosIcon = rkReader.ReadFloat("RelYPosIcon");
        eSelected = rkReader.ReadImageID("IconSelected");
        eNormal = rkReader.ReadImageID("IconNormal");
    };
    if (uiVersion >= 2)
    {
        CGUITextField::ReadFromStream();
        rkReader.DeleteCommentTag(cpcListItemTag);
        ReadOwnFields();
        rkReader.DeleteCommentTag(uB_String("/") + cpcListItemTag);
    }
    else
    {
        ReadOwnFields();
        CGUITextField::ReadFromStream();
    }
    SetIconImages(eNormal, eSelected);
}
