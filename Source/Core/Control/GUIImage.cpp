// CGUIImage: the image request, the three placements and the image control's stream record.
#include "Control/GUIImage.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
// Shows a single image resource in a control that can't be focussed or highlighted. The image is
// drawn in one of three placements: stretched through a nine-patch over the whole rectangle,
// centred at natural size, or tiled from the top-left corner. Constructors given an image request
// it, SetImage releases the old image before requesting the new one, and the destructor and
// ReadFromStream release the held image. Copies take the source image through SetImage without
// resizing. Stream records of versions 1 to 4 are read, and only version 4 carries the blit type
// and nine-patch.
const uB_Char* const cpcImageTag = "GUIImage";
const uB_UInt cuiImageClassVersion = 4;
const uB_UInt cuiImageMinClassVersion = 1;

CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}
}  // namespace

CGUIImage::CGUIImage() : CGUIObject()
{
    // The default control holds DUMMY_IMAGE and requests nothing.
    Init(DUMMY_IMAGE, true);
}

CGUIImage::CGUIImage(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, const ImageResource_t& eImage, const uB_Bool& bStretch,
                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(eImage, bStretch);
    Resources().RequestImageResource(m_eImage);
}

CGUIImage::CGUIImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ImageResource_t& eImage,
                     const uB_Bool& bStretch, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID)
{
    Init(eImage, bStretch);
    Resources().RequestImageResource(m_eImage);
}

CGUIImage::CGUIImage(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                     const ImageResource_t& eImage, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, 0, 0, eID)
{
    Init(eImage, true);
    Resources().RequestImageResource(m_eImage);
    // The base is built with size 0 × 0, and the control then takes the image's natural pixel
    // size.
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    SetWidth(static_cast<uB_Value>(rkGfx.GetImgWidth(m_eImage)));
    SetHeight(static_cast<uB_Value>(rkGfx.GetImgHeight(m_eImage)));
}

CGUIImage::CGUIImage(const CGUIImage& kOther) : CGUIObject(kOther)
{
    // Init sets DUMMY_IMAGE first, so SetImage starts from a known value instead of an
    // uninitialised field.
    Init(DUMMY_IMAGE, false);
    SetImage(kOther.m_eImage, false);
    SetBlitType(kOther.m_eBlitType);
}

CGUIImage& CGUIImage::operator=(const CGUIImage& kOther)
{
    if (this == &kOther)
        return *this;
    CGUIObject::operator=(kOther);
    SetImage(kOther.m_eImage, false);
    SetBlitType(kOther.m_eBlitType);
    return *this;
}

CGUIImage::~CGUIImage()
{
    ReleaseImage();
}

void CGUIImage::Init(const ImageResource_t& eImage, const uB_Bool& bStretch)
{
    m_eImage = eImage;
    // The constructors can choose only stretch or centre; tiling comes from SetBlitType or a
    // version 4 record.
    m_eBlitType = bStretch ? IBT_STRETCH : IBT_CENTER;
    m_kNinePatch.Assign(0, 0, 0, 0);
    SetFocussable(false);
    SetXMLTag(cpcImageTag);
}

void CGUIImage::ReleaseImage()
{
    const ImageResource_t eOld = m_eImage;
    // The field is cleared before the free call, so the control never keeps an ID it has already
    // freed.
    m_eImage = DUMMY_IMAGE;
    Resources().FreeImageResource(eOld);
}

void CGUIImage::SetImage(const ImageResource_t& eImage, const uB_Bool& bResize)
{
    // An unchanged ID returns early, so the held image is not released and requested again.
    if (eImage == m_eImage)
        return;
    // The ID is copied because eImage is a reference and ReleaseImage overwrites m_eImage.
    const ImageResource_t eNew = eImage;
    ReleaseImage();
    m_eImage = eNew;
    Resources().RequestImageResource(eNew);
    if (!bResize)
        return;
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    SetWidth(static_cast<uB_Value>(rkGfx.GetImgWidth(eNew)));
    SetHeight(static_cast<uB_Value>(rkGfx.GetImgHeight(eNew)));
}

uB_Bool CGUIImage::IsHighlightable() const
{
    return false;
}

uB_Bool CGUIImage::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const uB_Value vX = GetCurrentAbsXPos();
    const uB_Value vY = GetCurrentAbsYPos();
    const uB_UByte ubAlpha = GetAlpha();
    const auto Blit = [&](uB_Value vLeft, uB_Value vTop, uB_UInt uiW, uB_UInt uiH) {
        // At full alpha the plain blit is used; otherwise the extended blit draws the image at its
        // natural size with the alpha.
        if (ubAlpha == 255)
            rkGfx.BlitImg(m_eImage, vLeft, vTop);
        else
            rkGfx.BlitImgExt(m_eImage, vLeft, vTop, static_cast<uB_Value>(uiW), static_cast<uB_Value>(uiH), false,
                             ubAlpha);
    };
    switch (m_eBlitType)
    {
    case IBT_STRETCH:
        rkGfx.BlitImgNinePatch(m_eImage, GetAbsRect(), m_kNinePatch, ubAlpha);
        break;
    case IBT_CENTER:
    {
        const uB_UInt uiW = rkGfx.GetImgWidth(m_eImage);
        const uB_UInt uiH = rkGfx.GetImgHeight(m_eImage);
        // Example: width 100 and an image 40 wide put the image at x + 30. An image larger than
        // the control gets a negative offset and overhangs both sides.
        Blit(vX + (GetWidth() - static_cast<uB_Value>(uiW)) / 2, vY + (GetHeight() - static_cast<uB_Value>(uiH)) / 2,
             uiW, uiH);
        break;
    }
    case IBT_TILED:
    {
        const uB_UInt uiW = rkGfx.GetImgWidth(m_eImage);
        const uB_UInt uiH = rkGfx.GetImgHeight(m_eImage);
        // A zero-sized image would never advance the loops below, so nothing is drawn.
        if (uiW == 0 || uiH == 0)
            break;
        const uB_Value vRight = vX + GetWidth();
        const uB_Value vBottom = vY + GetHeight();
        // Tiles start at the top-left corner and continue while their start is inside the control,
        // so the last row or column can extend past it. Width 100 and tiles 40 wide give columns
        // at x, x + 40 and x + 80.
        for (uB_Value vRow = vY; vRow < vBottom; vRow += static_cast<uB_Value>(uiH))
            for (uB_Value vCol = vX; vCol < vRight; vCol += static_cast<uB_Value>(uiW))
                Blit(vCol, vRow, uiW, uiH);
        break;
    }
    // Any other blit type draws nothing.
    default:
        break;
    }
    return true;
}

void CGUIImage::ReadFromStream()
{
    ReleaseImage();
    const uB_UInt uiVersion = ReadStreamingHeader(cuiImageClassVersion, cuiImageMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ImageResource_t eImage = DUMMY_IMAGE;
    if (uiVersion >= 3)
    {
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag(cpcImageTag);
        eImage = rkReader.ReadImageID("ImageID");
        if (uiVersion == 4)
        {
            // The blit type is read before the nine-patch but stored only after the nine-patch has
            // been read.
            const BlitType_t eBlitType = static_cast<BlitType_t>(rkReader.ReadInt("BlitType"));
            m_kNinePatch.ReadFromStream();
            m_eBlitType = eBlitType;
        }
        else
        {
            // A version 3 record has only a stretch flag, and the nine-patch is reset to zero.
            SetStretchBlit(rkReader.ReadBool("StretchBlit"));
            m_kNinePatch.Assign(0, 0, 0, 0);
        }
        rkReader.DeleteCommentTag(uB_String("/") + cpcImageTag);
    }
    else
    {
        eImage = rkReader.ReadImageID("ImageID");
        const uB_Bool bStretch = rkReader.ReadBool("StretchBlit");
        // Only version 1 carries an alpha; version 2 records get 255.
        const uB_UByte ubAlpha = uiVersion == 1 ? rkReader.ReadUByte("Alpha") : 255;
        CGUIObject::ReadFromStream();
        SetStretchBlit(bStretch);
        // The oldest record kept the alpha here; it overrides the object part's.
        if (uiVersion == 1)
            SetAlpha(ubAlpha);
    }
    // The image is stored and requested last, after ReleaseImage at the top cleared the old one.
    m_eImage = eImage;
    Resources().RequestImageResource(m_eImage);
}

void CGUIImage::WriteToStream(uB_Bool bWriteClassID)
{
    // The record is always written as version 4: the object part, then the image ID, blit type and
    // nine-patch.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_IMAGE, cuiImageClassVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcImageTag);
    rkWriter.WriteImageID(m_eImage, "ImageID");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eBlitType), "BlitType");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag(uB_String("/") + cpcImageTag);
    WriteStreamingFooter(bWriteClassID);
}
