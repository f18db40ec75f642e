// CGUIButton: state images, their four placements and the image button's stream record.
#include "Control/GUIButton.h"

#include "Control/GUIText.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{
// Comment tag around the image button's own fields in stream versions 3 and up. The closing tag
// adds a "/" prefix.
const uB_Char* const cpcButtonTag = "GUIButton";
// WriteToStream always writes version 4. ReadFromStream accepts 1 to 4, each with its own field
// order.
const uB_UInt cuiButtonClassVersion = 4;
const uB_UInt cuiButtonMinClassVersion = 1;

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}
}  // namespace

// The slot is set to DUMMY_IMAGE before FreeImageResource runs, so the member no longer names the
// released ID.
void CGUIButton::ReleaseImage(ImageResource_t& reImage)
{
    const ImageResource_t eOld = reImage;
    reImage = DUMMY_IMAGE;
    CGUIComponentManager::GetInstance().GetResourceManager().FreeImageResource(eOld);
}

// An unchanged ID returns early, so it is neither freed nor requested again. Otherwise the old ID
// is released and the new one requested, which keeps one request per stored ID.
void CGUIButton::ReplaceImage(ImageResource_t& reImage, const ImageResource_t& eNew)
{
    if (reImage == eNew)
        return;
    ReleaseImage(reImage);
    reImage = eNew;
    CGUIComponentManager::GetInstance().GetResourceManager().RequestImageResource(eNew);
}

CGUIButton::CGUIButton()
    : CGUIBaseButton()
{
    // Init may install the standard images and sets stretch blitting with a blit rect sized to the
    // normal image.
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const uB_String& kText, CGUICommandPtr pkCommand,
                       const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, vX, vY, vWidth, vHeight, kText, pkCommand, eID)
{
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& kText,
                       CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, kRect, kText, pkCommand, eID)
{
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                       const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, vX, vY, vWidth, vHeight, eTextID, pkCommand, eID)
{
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                       CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, kRect, eTextID, pkCommand, eID)
{
    Init();
}

// Created with no text and a size of 0. It sets the tag itself instead of calling Init, so the
// standard-images property is not consulted. Width and height are then taken from the normal image
// through CGUIBaseButton's setters.
CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, CGUICommandPtr pkCommand,
                       const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                       const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                       const ImageResource_t& eFocused, const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, vX, vY, 0, 0, uB_String(), pkCommand, eID)
{
    SetXMLTag(cpcButtonTag);
    SetImages(eNormal, ePressed, eHighlighted, eGrayedOut, eFocused);
    CGfxWrap& rkGfx = Gfx();
    CGUIBaseButton::SetWidth(static_cast<uB_Value>(rkGfx.GetImgWidth(m_eBtnNormal)));
    CGUIBaseButton::SetHeight(static_cast<uB_Value>(rkGfx.GetImgHeight(m_eBtnNormal)));
}

CGUIButton::CGUIButton(const CGUIButton& kOther)
    : CGUIBaseButton(kOther)
{
    // Init may first install the standard images. SetImages then replaces them with the source's
    // IDs, releasing the standard ones.
    Init();
    SetImages(kOther.m_eBtnNormal, kOther.m_eBtnPressed, kOther.m_eBtnHighlighted, kOther.m_eBtnGrayedOut,
              kOther.m_eBtnFocused);
}

CGUIButton& CGUIButton::operator=(const CGUIButton& kOther)
{
    if (this == &kOther)
        return *this;
    CGUIBaseButton::operator=(kOther);
    // IDs equal to those already held are kept without a new request. The nine-patch is copied
    // after the images.
    SetImages(kOther.m_eBtnNormal, kOther.m_eBtnPressed, kOther.m_eBtnHighlighted, kOther.m_eBtnGrayedOut,
              kOther.m_eBtnFocused);
    m_kNinePatch.Assign(kOther.m_kNinePatch);
    return *this;
}

CGUIButton::~CGUIButton()
{
    // Releases all five slots, each left at DUMMY_IMAGE.
    FreeImages();
}

void CGUIButton::Init()
{
    // When the global property is set, the standard images and their nine-patch are installed.
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
        SetStandardImages();
    SetXMLTag(cpcButtonTag);
    // Stretch is the default placement, and the blit rect starts at the normal image's size.
    m_eBlitType = BBT_STRETCH;
    ResetBlitRect();
}

void CGUIButton::ResetBlitRect()
{
    // Without a normal image the blit rect is empty. Otherwise it sits at 0,0 with the normal
    // image's width and height, relative to the button.
    if (m_eBtnNormal == DUMMY_IMAGE)
    {
        m_kBlitRect = CGUIRect(0, 0, 0, 0);
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    m_kBlitRect = CGUIRect(0, 0, static_cast<uB_Value>(rkGfx.GetImgWidth(m_eBtnNormal)),
                           static_cast<uB_Value>(rkGfx.GetImgHeight(m_eBtnNormal)));
}

void CGUIButton::SetImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                           const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                           const ImageResource_t& eFocused)
{
    ReplaceImage(m_eBtnNormal, eNormal);
    ReplaceImage(m_eBtnPressed, ePressed);
    ReplaceImage(m_eBtnHighlighted, eHighlighted);
    ReplaceImage(m_eBtnGrayedOut, eGrayedOut);
    ReplaceImage(m_eBtnFocused, eFocused);
    // The rect is reset after the images change, so manual layout follows the new normal image's
    // size.
    ResetBlitRect();
}

void CGUIButton::GetImages(ImageResource_t& eNormal, ImageResource_t& ePressed, ImageResource_t& eHighlighted,
                           ImageResource_t& eGrayedOut, ImageResource_t& eFocused) const
{
    eNormal = m_eBtnNormal;
    ePressed = m_eBtnPressed;
    eHighlighted = m_eBtnHighlighted;
    eGrayedOut = m_eBtnGrayedOut;
    eFocused = m_eBtnFocused;
}

void CGUIButton::SetStandardImages()
{
    SetImages(IMG_STDCTRL_IMGBTN_STANDARD, IMG_STDCTRL_IMGBTN_PRESSED, IMG_STDCTRL_IMGBTN_HIGHLIGHTED,
              IMG_STDCTRL_IMGBTN_GRAYED_OUT, IMG_STDCTRL_IMGBTN_FOCUSED);
    // The standard images are drawn with a nine-patch of 5 in each of its four values.
    m_kNinePatch.Assign(5, 5, 5, 5);
}

void CGUIButton::FreeImages()
{
    ReleaseImage(m_eBtnNormal);
    ReleaseImage(m_eBtnHighlighted);
    ReleaseImage(m_eBtnPressed);
    ReleaseImage(m_eBtnGrayedOut);
    ReleaseImage(m_eBtnFocused);
}

// Requests the IDs currently in the members. ReadFromStream stores IDs directly and calls this
// instead of SetImages.
void CGUIButton::RequestImages()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.RequestImageResource(m_eBtnNormal);
    rkResources.RequestImageResource(m_eBtnHighlighted);
    rkResources.RequestImageResource(m_eBtnPressed);
    rkResources.RequestImageResource(m_eBtnGrayedOut);
    rkResources.RequestImageResource(m_eBtnFocused);
}

ImageResource_t CGUIButton::ChooseByState(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                                          const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                                          const ImageResource_t& eFocused) const
{
    // Priority is pressed, highlighted, grayed out, focused, normal. A pressed button that also
    // has focus shows the pressed image.
    if (IsPressed())
        return ePressed;
    if (IsHighlighted())
        return eHighlighted;
    if (IsGrayedOut())
        return eGrayedOut;
    if (IsFocussed())
        return eFocused;
    return eNormal;
}

ImageResource_t CGUIButton::GetCurrentImage() const
{
    return ChooseByState(m_eBtnNormal, m_eBtnPressed, m_eBtnHighlighted, m_eBtnGrayedOut, m_eBtnFocused);
}

void CGUIButton::CentredImagePos(uB_UInt uiWidth, uB_UInt uiHeight, uB_Value& vX, uB_Value& vY) const
{
    // Example: absolute x 10, width 100, image width 60 gives x = 10 + (100 − 60) × 0.5 = 30. An
    // image wider than the button gets a left edge before the button's own.
    vX = GetAbsXPos() + (GetWidth() - static_cast<uB_Value>(uiWidth)) * 0.5f;
    vY = GetAbsYPos() + (GetHeight() - static_cast<uB_Value>(uiHeight)) * 0.5f;
}

uB_Bool CGUIButton::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    const ImageResource_t eImage = GetCurrentImage();
    const uB_Value vX = GetAbsXPos();
    const uB_Value vY = GetAbsYPos();

    switch (m_eBlitType)
    {
    case BBT_CENTER:
    {
        uB_Value vLeft = 0;
        uB_Value vTop = 0;
        // Centre draws the image at its own size. The other placements scale it into a rectangle
        // through the nine-patch.
        CentredImagePos(rkGfx.GetImgWidth(eImage), rkGfx.GetImgHeight(eImage), vLeft, vTop);
        rkGfx.BlitImg(eImage, vLeft, vTop);
        break;
    }
    case BBT_MANUAL_LAYOUT:
    {
        CGUIRect kRect(m_kBlitRect);
        kRect.Move(vX, vY);
        rkGfx.BlitImgNinePatch(eImage, kRect, m_kNinePatch, 255);
        break;
    }
    case BBT_STRETCH:
        rkGfx.BlitImgNinePatch(eImage, GetAbsRect(), m_kNinePatch, 255);
        break;
    case BBT_TILED:
    {
        const uB_UInt uiW = rkGfx.GetImgWidth(eImage);
        const uB_UInt uiH = rkGfx.GetImgHeight(eImage);
        // A zero-sized image would never advance the loops, so tiling is skipped.
        if (uiW == 0 || uiH == 0)
            break;
        const uB_UByte ubAlpha = GetAlpha();
        const uB_Value vW = static_cast<uB_Value>(uiW);
        const uB_Value vH = static_cast<uB_Value>(uiH);
        const uB_Value vRight = vX + GetWidth();
        const uB_Value vBottom = vY + GetHeight();
        // A tile that starts before the right or bottom edge is drawn at full size.
        for (uB_Value vRow = vY; vRow < vBottom; vRow += vH)
            for (uB_Value vCol = vX; vCol < vRight; vCol += vW)
            {
                // A fully opaque button uses plain BlitImg; otherwise each tile is drawn with the
                // button's alpha.
                if (ubAlpha == 255)
                    rkGfx.BlitImg(eImage, vCol, vRow);
                else
                    rkGfx.BlitImgExt(eImage, vCol, vRow, vW, vH, false, ubAlpha);
            }
        break;
    }
    }
    PrintLabel();
    return true;
}

void CGUIButton::ReadFromStream()
{
    // Freed first and left as DUMMY_IMAGE until the new IDs are requested, so that a stream that
    // throws midway neither frees twice nor leaks a request.
    FreeImages();

    // Images are gathered in a local array and stored only after every field has been read.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiButtonClassVersion, cuiButtonMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The array follows stream order (normal, highlighted, pressed, grayed out, focused), not
    // SetImages' argument order. The members are assigned by name below.
    ImageResource_t aeImages[5] = {DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE};
    const auto ReadImages = [&](const uB_Char* pcNormalTag) {
        aeImages[0] = rkReader.ReadImageID(pcNormalTag);
        aeImages[1] = rkReader.ReadImageID("ImageIDHighlighted");
        aeImages[2] = rkReader.ReadImageID("ImageIDPressed");
        aeImages[3] = rkReader.ReadImageID("ImageIDGrayedOut");
        aeImages[4] = rkReader.ReadImageID("ImageIDFocused");
    };

    // Versions 3 and up read the base record first, then this class's tagged group. Version 4 adds
    // the blit type and manual layout. Version 3 keeps the current blit type and rect.
    if (uiVersion >= 3)
    {
        CGUIBaseButton::ReadFromStream();
        rkReader.DeleteCommentTag(cpcButtonTag);
        ReadImages("ImageIDNormal");
        m_kNinePatch.ReadFromStream();
        if (uiVersion >= 4)
        {
            const uB_Int iBlitType = rkReader.ReadInt("ButtonBlitType");
            // Only values from BBT_CENTER to BBT_TILED are accepted. A bad value throws while
            // every image slot is still DUMMY_IMAGE.
            if (iBlitType < BBT_CENTER || iBlitType > BBT_TILED)
            {
                GUI_LOG_ERROR("CGUIButton::ReadFromStream: Unknown blit type " + uB_String(iBlitType) + ".\n");
                throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String("ButtonBlitType"),
                                             uB_String());
            }
            rkReader.DeleteCommentTag("ManualLayout");
            const uB_Value vX = rkReader.ReadFloat("X");
            const uB_Value vY = rkReader.ReadFloat("Y");
            const uB_Value vW = rkReader.ReadFloat("Width");
            const uB_Value vH = rkReader.ReadFloat("Height");
            rkReader.DeleteCommentTag("/ManualLayout");
            // The members change only after all four floats are read. Example: X 4, Y 2, Width 10,
            // Height 6 gives the rect (4,2)–(14,8).
            m_eBlitType = static_cast<BlitType_t>(iBlitType);
            m_kBlitRect = CGUIRect(vX, vY, vX + vW, vY + vH);
        }
        rkReader.DeleteCommentTag(uB_String("/") + cpcButtonTag);
    }
    else
    {
        // Versions 1 and 2 stored the images first, with the normal image under "ImageIDStandard".
        // Only version 2 has a nine-patch, and version 1 keeps the current one. The base record
        // comes last.
        ReadImages("ImageIDStandard");
        if (uiVersion == 2)
            m_kNinePatch.ReadFromStream();
        CGUIBaseButton::ReadFromStream();
    }

    m_eBtnNormal = aeImages[0];
    m_eBtnHighlighted = aeImages[1];
    m_eBtnPressed = aeImages[2];
    m_eBtnGrayedOut = aeImages[3];
    m_eBtnFocused = aeImages[4];
    // The new IDs are requested only now, matching the FreeImages call at the start.
    RequestImages();
}

// Writes the version 4 layout. The manual layout rect is written even when another blit type is in
// use, as X, Y, Width and Height, from which ReadFromStream rebuilds the same corners.
void CGUIButton::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BUTTON, cuiButtonClassVersion);
    CGUIBaseButton::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcButtonTag);
    rkWriter.WriteImageID(m_eBtnNormal, "ImageIDNormal");
    rkWriter.WriteImageID(m_eBtnHighlighted, "ImageIDHighlighted");
    rkWriter.WriteImageID(m_eBtnPressed, "ImageIDPressed");
    rkWriter.WriteImageID(m_eBtnGrayedOut, "ImageIDGrayedOut");
    rkWriter.WriteImageID(m_eBtnFocused, "ImageIDFocused");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteInt(static_cast<uB_Int>(m_eBlitType), "ButtonBlitType");
    rkWriter.WriteCommentTag("ManualLayout");
    rkWriter.WriteFloat(m_kBlitRect.GetX1(), "X");
    rkWriter.WriteFloat(m_kBlitRect.GetY1(), "Y");
    rkWriter.WriteFloat(m_kBlitRect.GetWidth(), "Width");
    rkWriter.WriteFloat(m_kBlitRect.GetHeight(), "Height");
    rkWriter.WriteCommentTag("/ManualLayout");
    rkWriter.WriteCommentTag(uB_String("/") + cpcButtonTag);
    WriteStreamingFooter(bWriteClassID);
}
