// CGUIInputField: the input field whose frame is a nine-patch image chosen by the field's state.
#ifndef GUIINPUTFIELD_H
#define GUIINPUTFIELD_H

#include "Control/GUIBaseInputField.h"
#include "GUIImageResources.h"
#include "GUINinePatch.h"

// Holds one request on each of its four frame images while it holds them. While the user edits,
// a highlighted field shows the normal image. Main thread only.
class CGUIInputField : public CGUIBaseInputField
{
public:
    // Requests no image and builds no edit; the stream brings them.
    CGUIInputField();
    CGUIInputField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                   const uB_Value& vHeight, const uB_String& rkText, CGUIEdit::AcceptedChars_t eAcceptedChars,
                   const ObjectHandle_t& eID);
    CGUIInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& rkText,
                   CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID);
    CGUIInputField(const CGUIInputField& kOther);
    CGUIInputField& operator=(const CGUIInputField& kOther);
    ~CGUIInputField() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;

    // Does not invalidate.
    void SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                   const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut);
    void SetStandardImages();
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }
    ImageResource_t GetNormalImage() const { return m_eNormal; }
    ImageResource_t GetHighlightedImage() const { return m_eHighlighted; }
    ImageResource_t GetGrayedOutImage() const { return m_eGrayedOut; }
    ImageResource_t GetFocussedImage() const { return m_eFocussed; }

protected:
    void Init();
    void DeInit();

    CGUINinePatch m_kNinePatch;
    ImageResource_t m_eNormal = DUMMY_IMAGE;
    ImageResource_t m_eHighlighted = DUMMY_IMAGE;
    ImageResource_t m_eGrayedOut = DUMMY_IMAGE;
    ImageResource_t m_eFocussed = DUMMY_IMAGE;
};

#endif
