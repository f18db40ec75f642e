// CGUIListItem: one entry of a list box, a text field with a selected state, a selected colour and two icons.
#ifndef GUILISTITEM_H
#define GUILISTITEM_H

#include "Control/GUITextField.h"

class CGUIListBox;

// The list box decides the selection; the item only shows it. Whatever parent it is given, the
// item hands itself to the list box, which places it in its scrolled container. Holds one request
// on each icon while it holds it. Main thread only.
class CGUIListItem : public CGUITextField
{
public:
    static constexpr uB_UInt INDEX_COLOR_SELECTED = 1;

    CGUIListItem();
    CGUIListItem(CGUIListBox* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                 const uB_Value& vHeight, const uB_String& kText, const uB_Bool& bMultiLine,
                 const uB_Value& vRelXPosIcon, const uB_Value& vRelYPosIcon, const ImageResource_t& eBackgroundImg,
                 const ObjectHandle_t& eID);
    CGUIListItem(CGUIListBox* pkParent, const CGUIRect& kRect, const uB_String& kText, const uB_Bool& bMultiLine,
                 const uB_Value& vRelXPosIcon, const uB_Value& vRelYPosIcon, const ImageResource_t& eBackgroundImg,
                 const ObjectHandle_t& eID);
    CGUIListItem(CGUIListBox* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                 const uB_Value& vHeight, const TextResource_t& eTextID, const uB_Bool& bMultiLine,
                 const uB_Value& vRelXPosIcon, const uB_Value& vRelYPosIcon, const ImageResource_t& eBackgroundImg,
                 const ObjectHandle_t& eID);
    CGUIListItem(CGUIListBox* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                 const uB_Bool& bMultiLine, const uB_Value& vRelXPosIcon, const uB_Value& vRelYPosIcon,
                 const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID);
    CGUIListItem(const CGUIListItem& kSource);
    CGUIListItem& operator=(const CGUIListItem& kSource);
    ~CGUIListItem() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // A list box, or an object two levels below one (its scrolled container); anything else,
    // null included, is refused with a warning and changes nothing.
    void SetParent(CGUICompositeObject* pkParent) override;
    // Shows the selected colour as background while selected; false, as a text field's drawing.
    uB_Bool DoDraw() override;

    void SetSelected(const uB_Bool& bSelected);
    uB_Bool IsSelected() const { return m_bSelected; }
    void SetSelectedColor(const uB_UInt& uiSelectedColor) { SetColorProperty(INDEX_COLOR_SELECTED, uiSelectedColor); }
    void SetSelectedColor(const GlobalProperty_t& eSelectedColor)
    {
        SetColorProperty(INDEX_COLOR_SELECTED, eSelectedColor);
    }
    uB_UInt GetSelectedColor() const { return GetColorValue(INDEX_COLOR_SELECTED); }
    void SetIconPos(const uB_Value& vRelXPosIcon, const uB_Value& vRelYPosIcon);
    void GetIconPos(uB_Value& vRelXPosIcon, uB_Value& vRelYPosIcon) const;
    void SetIconImages(const ImageResource_t& eIconNormal, const ImageResource_t& eIconSelected);
    void GetIconImages(ImageResource_t& eIconNormal, ImageResource_t& eIconSelected) const;

protected:
    void Init(CGUIListBox* pkParent, const uB_Value& vRelXPosIcon, const uB_Value& vRelYPosIcon);
    void DeInit();
    void CopyAttributes(const CGUIListItem& kSource);

    uB_Bool m_bSelected = false;
    ImageResource_t m_eIconNormal = DUMMY_IMAGE;
    ImageResource_t m_eIconSelected = DUMMY_IMAGE;
    uB_Value m_vRelXPosIcon = 0;
    uB_Value m_vRelYPosIcon = 0;
};

#endif
