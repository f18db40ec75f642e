// CGUITextField: the background image's request, nine-patch drawing and the stream format.
#include "Control/GUITextField.h"

#include "Control/GUIText.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

// Wraps the base text field with an optional background image, drawn as a nine-patch in place of
// the base background, and streams that image together with the nine-patch settings. Each id held
// in m_eBackgroundImg is paired with a request to the resource manager on the way in and a free on
// the way out: Init and SetBackgroundImage request, DeInit frees, and ReadFromStream frees the old
// id before it requests the one it read. DUMMY_IMAGE marks a field without an image, and drawing
// then falls back to the base class.
const uB_Char* const CGUITextField::XMLTAG_TEXTFIELD = "GUITextField";
const uB_Char* const CGUITextField::XMLTAG_TEXTFIELD_BACKGROUNDIMAGE = "BackgroundImage";

namespace
{
// Streams below version 2 hold the image id before the base data and carry neither comment tags
// nor a nine-patch record.
const uB_UInt cuiStreamVersion = 2;
// Every version from 0 on is read.
const uB_UInt cuiMinStreamVersion = 0;
const uB_Char* const cpcGroupEndTag = "/GUITextField";

CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
}  // namespace

// Starts without an image and, unlike the other constructors, skips Init, so no request is made
// here.
CGUITextField::CGUITextField() : CGUIBaseTextField(), m_eBackgroundImg(DUMMY_IMAGE)
{
    SetXMLTag(XMLTAG_TEXTFIELD);
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                             const uB_Value& vWidth, const uB_Value& vHeight, const uB_String& kText,
                             const uB_Bool& bMultiLine, const ImageResource_t& eBackgroundImg,
                             const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, vX, vY, vWidth, vHeight, kText, bMultiLine, 0, eID), m_eBackgroundImg(eBackgroundImg)
{
    // Requests the stored id even when it is DUMMY_IMAGE, so the free in the destructor always has
    // a matching request.
    Init();
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                             const uB_Value& vWidth, const uB_Value& vHeight, const TextResource_t& eTextID,
                             const uB_Bool& bMultiLine, const ImageResource_t& eBackgroundImg,
                             const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, vX, vY, vWidth, vHeight, eTextID, bMultiLine, 0, eID),
      m_eBackgroundImg(eBackgroundImg)
{
    Init();
}

// Rectangle form: forwards the rectangle's top-left corner and size, so Init runs through the
// delegated constructor.
CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& kText,
                             const uB_Bool& bMultiLine, const ImageResource_t& eBackgroundImg,
                             const ObjectHandle_t& eID)
    : CGUITextField(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), kText, bMultiLine,
                    eBackgroundImg, eID)
{
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                             const uB_Bool& bMultiLine, const ImageResource_t& eBackgroundImg,
                             const ObjectHandle_t& eID)
    : CGUITextField(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eTextID, bMultiLine,
                    eBackgroundImg, eID)
{
}

// Starting at DUMMY_IMAGE lets SetBackgroundImage see a change and make the copy's own request; a
// source without an image leaves the copy with none.
CGUITextField::CGUITextField(const CGUITextField& kSource) : CGUIBaseTextField(kSource), m_eBackgroundImg(DUMMY_IMAGE)
{
    SetBackgroundImage(kSource.m_eBackgroundImg);
}

CGUITextField& CGUITextField::operator=(const CGUITextField& kSource)
{
    // Self-assignment returns at once and leaves the request untouched.
    if (this == &kSource)
        return *this;
    CGUIBaseTextField::operator=(kSource);
    // Frees this field's old image and requests the source's, unless both already name the same
    // id.
    SetBackgroundImage(kSource.m_eBackgroundImg);
    return *this;
}

CGUITextField::~CGUITextField() { DeInit(); }

void CGUITextField::Init()
{
    Resources().RequestImageResource(m_eBackgroundImg);
    SetXMLTag(XMLTAG_TEXTFIELD);
}

void CGUITextField::DeInit()
{
    // The field names no image it holds no request on, also when a stream fails later.
    const ImageResource_t eOld = m_eBackgroundImg;
    m_eBackgroundImg = DUMMY_IMAGE;
    Resources().FreeImageResource(eOld);
}

void CGUITextField::SetBackgroundImage(const ImageResource_t& eBackgroundImg)
{
    // The same id frees and requests nothing, so repeated calls do not stack requests.
    if (eBackgroundImg == m_eBackgroundImg)
        return;
    DeInit();
    m_eBackgroundImg = eBackgroundImg;
    Resources().RequestImageResource(m_eBackgroundImg);
    // Marks the field for redraw with the new image.
    InvalidateArea();
}

uB_Bool CGUITextField::DoDraw()
{
    // Without an image the base class draws its own background and the text.
    if (m_eBackgroundImg == DUMMY_IMAGE)
        return CGUIBaseTextField::DoDraw();
    // The image stands in for the background colour; the object's alpha is applied by the
    // global alpha, not here.
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(m_eBackgroundImg, GetAbsRect(), m_kNinePatch,
                                                                      255);
    // Text is printed after the blit so it lies on top of the image; a field without a text object
    // shows only the image.
    if (m_pkText != nullptr)
        m_pkText->PrintText();
    return true;
}

void CGUITextField::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiStreamVersion, cuiMinStreamVersion);
    DeInit();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Held in a local until it is requested, so that a failing stream frees nothing twice.
    ImageResource_t eImage = DUMMY_IMAGE;
    // Old layout: the image id precedes the base data, and m_kNinePatch keeps whatever value it
    // had before.
    if (uiVersion < 2)
    {
        eImage = rkReader.ReadImageID(XMLTAG_TEXTFIELD_BACKGROUNDIMAGE);
        CGUIBaseTextField::ReadFromStream();
    }
    else
    {
        // Version 2 reads in exactly the order WriteToStream writes.
        CGUIBaseTextField::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_TEXTFIELD);
        eImage = rkReader.ReadImageID(XMLTAG_TEXTFIELD_BACKGROUNDIMAGE);
        m_kNinePatch.ReadFromStream();
        rkReader.DeleteCommentTag(cpcGroupEndTag);
    }
    m_eBackgroundImg = eImage;
    // This request pairs with the free in the next DeInit.
    Resources().RequestImageResource(m_eBackgroundImg);
}

void CGUITextField::WriteToStream(uB_Bool bWriteClassID)
{
    // Always writes version 2; false keeps the base class from writing a second class id.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_TEXTFIELD, cuiStreamVersion);
    CGUIBaseTextField::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_TEXTFIELD);
    rkWriter.WriteImageID(m_eBackgroundImg, XMLTAG_TEXTFIELD_BACKGROUNDIMAGE);
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag(cpcGroupEndTag);
    WriteStreamingFooter(bWriteClassID);
}
