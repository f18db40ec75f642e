// CGUIIconButton: an image button that draws a per-state icon over its image and label.
#ifndef GUIICONBUTTON_H
#define GUIICONBUTTON_H

#include "Control/GUIButton.h"

// The icons are requested while they are held, like the button's images. Main thread only.
class CGUIIconButton : public CGUIButton
{
public:
    CGUIIconButton();
    CGUIIconButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                   const uB_Value& vHeight, const uB_Value& vIconX, const uB_Value& vIconY, const uB_String& kText,
                   CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    // Takes the same arguments as the previous constructor, with a rectangle in place of the four
    // coordinates.
    CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_Value& vIconX,
                   const uB_Value& vIconY, const uB_String& kText, CGUICommandPtr pkCommand,
                   const ObjectHandle_t& eID);
    // Takes the label as a text resource ID rather than as a string.
    CGUIIconButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                   const uB_Value& vHeight, const uB_Value& vIconX, const uB_Value& vIconY,
                   const TextResource_t& eTextID, CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_Value& vIconX,
                   const uB_Value& vIconY, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                   const ObjectHandle_t& eID);
    CGUIIconButton(const CGUIIconButton& kOther);
    CGUIIconButton& operator=(const CGUIIconButton& kOther);
    ~CGUIIconButton() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;

    // The parameters run normal, pressed, highlighted, grayed-out, focussed, which is not the
    // order the fields are declared in, so match them to fields by name rather than by position.
    void SetIconImages(ImageResource_t eNormal, ImageResource_t ePressed, ImageResource_t eHighlighted,
                       ImageResource_t eGrayedOut, ImageResource_t eFocussed);
    void GetIconImages(ImageResource_t& eNormal, ImageResource_t& ePressed, ImageResource_t& eHighlighted,
                       ImageResource_t& eGrayedOut, ImageResource_t& eFocussed) const;
    void SetIconPos(const uB_Value& vX, const uB_Value& vY);
    void GetIconPos(uB_Value& vX, uB_Value& vY) const;
    // The alpha is stored as given, with no invalidation; the uB_UByte type limits it to 0 to 255.
    void SetIconAlpha(uB_UByte ubAlpha) { m_ubIconAlpha = ubAlpha; }
    uB_UByte GetIconAlpha() const { return m_ubIconAlpha; }

protected:
    // Takes the same icon position that each full constructor receives as vIconX and vIconY.
    void InitIcons(const uB_Value& vIconX, const uB_Value& vIconY);
    void CopyIconAttributes(const CGUIIconButton& kOther);
    void FreeIcons();

    // There is one image resource per button state, and each is requested while it is held.
    ImageResource_t m_eIconNormal;
    ImageResource_t m_eIconHighlighted;
    ImageResource_t m_eIconPressed;
    ImageResource_t m_eIconGrayedOut;
    ImageResource_t m_eIconFocussed;
    // The icon position is kept apart from the button's own rectangle, so moving the icon does not
    // resize the button.
    uB_Value m_vIconPosX;
    uB_Value m_vIconPosY;
    uB_UByte m_ubIconAlpha;
};

#endif
