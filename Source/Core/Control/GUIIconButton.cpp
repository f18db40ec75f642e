// CGUIIconButton: the icon per state, its drawing and the icon button's stream record.
#include "Control/GUIIconButton.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIResourceManager.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
// Extends a button with up to five icon images, one per visual state, drawn over the button at an
// offset from its top-left corner with their own alpha. SetIconImages replaces each held icon
// through ReplaceImage, FreeIcons releases all five, and ReadFromStream requests the five it
// loads. Copy construction and assignment go through SetIconImages rather than copying the fields
// directly. Reading accepts record versions 2 and 3. Version 3 puts the button part first and the
// icon fields inside class tags; version 2 puts differently named icon fields, in another order,
// ahead of the button part. Writing always produces version 3.
const uB_Char* const cpcIconButtonTag = "GUIIconButton";
const uB_UInt cuiIconButtonClassVersion = 3;
// Records older than this version are rejected by ReadStreamingHeader's minimum check.
const uB_UInt cuiIconButtonMinClassVersion = 2;
}  // namespace

CGUIIconButton::CGUIIconButton() : CGUIButton()
{
    InitIcons(0, 0);
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                               const uB_Value& vWidth, const uB_Value& vHeight, const uB_Value& vIconX,
                               const uB_Value& vIconY, const uB_String& kText, CGUICommandPtr pkCommand,
                               const ObjectHandle_t& eID)
    : CGUIButton(pkParent, vX, vY, vWidth, vHeight, kText, pkCommand, eID)
{
    InitIcons(vIconX, vIconY);
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_Value& vIconX,
                               const uB_Value& vIconY, const uB_String& kText, CGUICommandPtr pkCommand,
                               const ObjectHandle_t& eID)
    : CGUIButton(pkParent, kRect, kText, pkCommand, eID)
{
    InitIcons(vIconX, vIconY);
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                               const uB_Value& vWidth, const uB_Value& vHeight, const uB_Value& vIconX,
                               const uB_Value& vIconY, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                               const ObjectHandle_t& eID)
    : CGUIButton(pkParent, vX, vY, vWidth, vHeight, eTextID, pkCommand, eID)
{
    InitIcons(vIconX, vIconY);
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_Value& vIconX,
                               const uB_Value& vIconY, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                               const ObjectHandle_t& eID)
    : CGUIButton(pkParent, kRect, eTextID, pkCommand, eID)
{
    InitIcons(vIconX, vIconY);
}

CGUIIconButton::CGUIIconButton(const CGUIIconButton& kOther) : CGUIButton(kOther)
{
    // InitIcons puts DUMMY_IMAGE in every icon field first, so ReplaceImage starts from a known
    // value rather than from uninitialised fields.
    InitIcons(0, 0);
    CopyIconAttributes(kOther);
}

CGUIIconButton& CGUIIconButton::operator=(const CGUIIconButton& kOther)
{
    if (this == &kOther)
        return *this;
    CGUIButton::operator=(kOther);
    // Assignment skips InitIcons, so the current icons are passed to ReplaceImage and replaced.
    CopyIconAttributes(kOther);
    return *this;
}

CGUIIconButton::~CGUIIconButton()
{
    FreeIcons();
}

void CGUIIconButton::InitIcons(const uB_Value& vIconX, const uB_Value& vIconY)
{
    m_eIconNormal = DUMMY_IMAGE;
    m_eIconHighlighted = DUMMY_IMAGE;
    m_eIconPressed = DUMMY_IMAGE;
    m_eIconGrayedOut = DUMMY_IMAGE;
    m_eIconFocussed = DUMMY_IMAGE;
    m_vIconPosX = vIconX;
    m_vIconPosY = vIconY;
    // 255 is full opacity for the icon blit.
    m_ubIconAlpha = 255;
    SetXMLTag(cpcIconButtonTag);
}

void CGUIIconButton::CopyIconAttributes(const CGUIIconButton& kOther)
{
    // SetIconImages takes normal, pressed, highlighted, grayed-out and focussed, in that order,
    // which differs from the order of the fields elsewhere; callers must follow it.
    SetIconImages(kOther.m_eIconNormal, kOther.m_eIconPressed, kOther.m_eIconHighlighted, kOther.m_eIconGrayedOut,
                  kOther.m_eIconFocussed);
    SetIconPos(kOther.m_vIconPosX, kOther.m_vIconPosY);
    m_ubIconAlpha = kOther.m_ubIconAlpha;
}

void CGUIIconButton::FreeIcons()
{
    ReleaseImage(m_eIconNormal);
    ReleaseImage(m_eIconHighlighted);
    ReleaseImage(m_eIconPressed);
    ReleaseImage(m_eIconGrayedOut);
    ReleaseImage(m_eIconFocussed);
}

void CGUIIconButton::SetIconImages(ImageResource_t eNormal, ImageResource_t ePressed, ImageResource_t eHighlighted,
                                   ImageResource_t eGrayedOut, ImageResource_t eFocussed)
{
    ReplaceImage(m_eIconNormal, eNormal);
    ReplaceImage(m_eIconPressed, ePressed);
    ReplaceImage(m_eIconHighlighted, eHighlighted);
    ReplaceImage(m_eIconGrayedOut, eGrayedOut);
    ReplaceImage(m_eIconFocussed, eFocussed);
}

void CGUIIconButton::GetIconImages(ImageResource_t& eNormal, ImageResource_t& ePressed,
                                   ImageResource_t& eHighlighted, ImageResource_t& eGrayedOut,
                                   ImageResource_t& eFocussed) const
{
    eNormal = m_eIconNormal;
    ePressed = m_eIconPressed;
    eHighlighted = m_eIconHighlighted;
    eGrayedOut = m_eIconGrayedOut;
    eFocussed = m_eIconFocussed;
}

void CGUIIconButton::SetIconPos(const uB_Value& vX, const uB_Value& vY)
{
    m_vIconPosX = vX;
    m_vIconPosY = vY;
}

void CGUIIconButton::GetIconPos(uB_Value& vX, uB_Value& vY) const
{
    vX = m_vIconPosX;
    vY = m_vIconPosY;
}

uB_Bool CGUIIconButton::DoDraw()
{
    // The button is drawn first and the icon on top of it.
    CGUIButton::DoDraw();
    const ImageResource_t eIcon =
        ChooseByState(m_eIconNormal, m_eIconPressed, m_eIconHighlighted, m_eIconGrayedOut, m_eIconFocussed);
    // DUMMY_IMAGE for the current state means that state has no icon.
    if (eIcon == DUMMY_IMAGE)
        return true;
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The icon is drawn at its natural pixel size. Example: a button at absolute (10, 20) with
    // icon offset (4, 3) draws the icon at (14, 23).
    rkGfx.BlitImgExt(eIcon, GetAbsXPos() + m_vIconPosX, GetAbsYPos() + m_vIconPosY,
                     static_cast<uB_Value>(rkGfx.GetImgWidth(eIcon)), static_cast<uB_Value>(rkGfx.GetImgHeight(eIcon)),
                     false, m_ubIconAlpha);
    return true;
}

void CGUIIconButton::ReadFromStream()
{
    // As the button's images: DUMMY_IMAGE in the fields until the new icons are requested.
    FreeIcons();

    // This returns the record's version, checked against the current version 3 and the minimum 2.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiIconButtonClassVersion, cuiIconButtonMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Values are collected in locals and moved into the fields only after every read has
    // succeeded.
    ImageResource_t eNormal = DUMMY_IMAGE;
    ImageResource_t eHighlighted = DUMMY_IMAGE;
    ImageResource_t ePressed = DUMMY_IMAGE;
    ImageResource_t eGrayedOut = DUMMY_IMAGE;
    ImageResource_t eFocussed = DUMMY_IMAGE;
    uB_Value vX = 0;
    uB_Value vY = 0;
    uB_Int iAlpha = 255;
    if (uiVersion >= 3)
    {
        CGUIButton::ReadFromStream();
        rkReader.DeleteCommentTag(cpcIconButtonTag);
        vX = rkReader.ReadFloat("IconPosX");
        vY = rkReader.ReadFloat("IconPosY");
        eNormal = rkReader.ReadImageID("IconIDNormal");
        eHighlighted = rkReader.ReadImageID("IconIDHighlighted");
        ePressed = rkReader.ReadImageID("IconIDPressed");
        eGrayedOut = rkReader.ReadImageID("IconIDGrayedOut");
        eFocussed = rkReader.ReadImageID("IconIDFocussed");
        iAlpha = rkReader.ReadInt("IconAlpha");
        rkReader.DeleteCommentTag(uB_String("/") + cpcIconButtonTag);
    }
    else
    {
        // The version 2 layout has no class tags and uses other names, such as "IconGreyedOut" and
        // "IconPressed". Its icon fields come before the button part.
        vX = rkReader.ReadFloat("IconPosX");
        vY = rkReader.ReadFloat("IconPosY");
        ePressed = rkReader.ReadImageID("IconPressed");
        eNormal = rkReader.ReadImageID("IconNormal");
        eFocussed = rkReader.ReadImageID("IconFocussed");
        eGrayedOut = rkReader.ReadImageID("IconGreyedOut");
        eHighlighted = rkReader.ReadImageID("IconHighlighted");
        iAlpha = rkReader.ReadInt("IconAlpha");
        CGUIButton::ReadFromStream();
    }
    m_vIconPosX = vX;
    m_vIconPosY = vY;
    // Clamped rather than wrapped, as the object's alpha of old files.
    m_ubIconAlpha = GUIClampToUByte(iAlpha);
    m_eIconNormal = eNormal;
    m_eIconHighlighted = eHighlighted;
    m_eIconPressed = ePressed;
    m_eIconGrayedOut = eGrayedOut;
    m_eIconFocussed = eFocussed;
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // Each of the five icons loaded is requested, including any left as DUMMY_IMAGE.
    rkResources.RequestImageResource(m_eIconNormal);
    rkResources.RequestImageResource(m_eIconHighlighted);
    rkResources.RequestImageResource(m_eIconPressed);
    rkResources.RequestImageResource(m_eIconGrayedOut);
    rkResources.RequestImageResource(m_eIconFocussed);
}

void CGUIIconButton::WriteToStream(uB_Bool bWriteClassID)
{
    // The record is always written as version 3, with the button part first as the version 3
    // branch of ReadFromStream expects.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_ICONBUTTON, cuiIconButtonClassVersion);
    CGUIButton::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcIconButtonTag);
    rkWriter.WriteFloat(m_vIconPosX, "IconPosX");
    rkWriter.WriteFloat(m_vIconPosY, "IconPosY");
    rkWriter.WriteImageID(m_eIconNormal, "IconIDNormal");
    rkWriter.WriteImageID(m_eIconHighlighted, "IconIDHighlighted");
    rkWriter.WriteImageID(m_eIconPressed, "IconIDPressed");
    rkWriter.WriteImageID(m_eIconGrayedOut, "IconIDGrayedOut");
    rkWriter.WriteImageID(m_eIconFocussed, "IconIDFocussed");
    // The byte alpha is widened to an int to match the ReadInt on the reading side.
    rkWriter.WriteInt(m_ubIconAlpha, "IconAlpha");
    rkWriter.WriteCommentTag(uB_String("/") + cpcIconButtonTag);
    WriteStreamingFooter(bWriteClassID);
}
