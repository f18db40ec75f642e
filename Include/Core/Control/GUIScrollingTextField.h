// CGUIScrollingTextField: a text field whose label is a scrolling text.
#ifndef GUISCROLLINGTEXTFIELD_H
#define GUISCROLLINGTEXTFIELD_H

#include "Control/GUITextField.h"

// Draws as its base; the label built with the field becomes a scrolling text in manual mode, even
// when it fits. A label read from a stream is of the kind the stream names: only a scrolling text
// scrolls and answers the forwarding operations.
class CGUIScrollingTextField : public CGUITextField
{
public:
    static const uB_Char* const XMLTAG_SCROLLINGTEXTFIELD;

    // The standard factory's constructor: no label yet.
    CGUIScrollingTextField();
    // The animation arguments go to the new label: active (in manual mode), direction, interval
    // in milliseconds (a negative one counts as 0) and step in pixels.
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                           const uB_Value& vWidth, const uB_Value& vHeight, const uB_String& kText,
                           const uB_Bool& bMultiLine, uB_Bool bAnimationActive, uB_Bool bScrollVertical,
                           uB_Int iAnimationTime, uB_Int iAnimationStepSize, const ImageResource_t& eBackgroundImg,
                           const ObjectHandle_t& eID);
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                           const uB_Value& vWidth, const uB_Value& vHeight, const TextResource_t& eTextID,
                           const uB_Bool& bMultiLine, uB_Bool bAnimationActive, uB_Bool bScrollVertical,
                           uB_Int iAnimationTime, uB_Int iAnimationStepSize, const ImageResource_t& eBackgroundImg,
                           const ObjectHandle_t& eID);
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& kText,
                           const uB_Bool& bMultiLine, uB_Bool bAnimationActive, uB_Bool bScrollVertical,
                           uB_Int iAnimationTime, uB_Int iAnimationStepSize, const ImageResource_t& eBackgroundImg,
                           const ObjectHandle_t& eID);
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                           const uB_Bool& bMultiLine, uB_Bool bAnimationActive, uB_Bool bScrollVertical,
                           uB_Int iAnimationTime, uB_Int iAnimationStepSize, const ImageResource_t& eBackgroundImg,
                           const ObjectHandle_t& eID);
    // The label is cloned or assigned: a scrolling label stays one.
    CGUIScrollingTextField(const CGUIScrollingTextField& kSource) = default;
    CGUIScrollingTextField& operator=(const CGUIScrollingTextField& kSource) = default;
    ~CGUIScrollingTextField() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    // These do nothing for a label that is no scrolling text.
    void SetAnimationActive(uB_Bool bAnimationActive);
    uB_Bool GetAnimationActive() const;
    void SetScrollVertical(uB_Bool bScrollVertical);

protected:
    void Init(uB_Bool bAnimationActive, uB_Bool bScrollVertical, uB_Int iAnimationTime, uB_Int iAnimationStepSize);
};

#endif
