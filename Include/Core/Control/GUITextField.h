// CGUITextField: a text field whose background can be an image drawn as a nine-patch.
#ifndef GUITEXTFIELD_H
#define GUITEXTFIELD_H

#include "Control/GUIBaseTextField.h"
#include "GUIImageResources.h"
#include "GUINinePatch.h"

// While it holds an image other than DUMMY_IMAGE it holds exactly one request on it. The image,
// when there is one, replaces the background colour.
class CGUITextField : public CGUIBaseTextField
{
public:
    static const uB_Char* const XMLTAG_TEXTFIELD;
    static const uB_Char* const XMLTAG_TEXTFIELD_BACKGROUNDIMAGE;

    // The standard factory's constructor: no image, borders 0; nothing is requested.
    CGUITextField();
    CGUITextField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                  const uB_Value& vHeight, const uB_String& kText, const uB_Bool& bMultiLine,
                  const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID);
    CGUITextField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                  const uB_Value& vHeight, const TextResource_t& eTextID, const uB_Bool& bMultiLine,
                  const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID);
    CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& kText,
                  const uB_Bool& bMultiLine, const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID);
    CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                  const uB_Bool& bMultiLine, const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID);
    // The base part and the image (requested again); the borders are not taken over.
    CGUITextField(const CGUITextField& kSource);
    CGUITextField& operator=(const CGUITextField& kSource);
    ~CGUITextField() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;

    // Nothing for the image held; else the old request is freed, the new image requested and
    // the field invalidated.
    void SetBackgroundImage(const ImageResource_t& eBackgroundImg);
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImg; }
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kNinePatch.Assign(kNinePatch); }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

protected:
    // Requests the image and sets the XML tag.
    void Init();
    // Frees the request on the image, which becomes DUMMY_IMAGE.
    void DeInit();

    ImageResource_t m_eBackgroundImg;
    CGUINinePatch m_kNinePatch;
};

#endif
