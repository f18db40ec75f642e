// CGUIComboBoxHeader: the top line of a combo box, an input field with the drop button at its right end.
#ifndef GUICOMBOBOXHEADER_H
#define GUICOMBOBOXHEADER_H

#include "Control/GUIButton.h"
#include "Control/GUIInputField.h"
#include "GUICompositeObject.h"

// Lays out its two children and passes settings through to them; no behaviour of its own. The
// children belong to the tree; the header keeps pointers and forgets a child the tree removes.
// Main thread only.
class CGUIComboBoxHeader : public CGUICompositeObject
{
public:
    // No children; the stream brings them.
    CGUIComboBoxHeader();
    CGUIComboBoxHeader(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const uB_String& rkText, const uB_Value& vButtonWidth,
                       const ObjectHandle_t& eID);
    CGUIComboBoxHeader(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& rkText,
                       const uB_Value& vButtonWidth, const ObjectHandle_t& eID);
    CGUIComboBoxHeader(const CGUIComboBoxHeader& kSource);
    CGUIComboBoxHeader& operator=(const CGUIComboBoxHeader& kSource);
    ~CGUIComboBoxHeader() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;
    void RemoveObject(CGUIObject* pkObject) override;

    virtual void SetText(const uB_String& rkTextString);
    // The label's string as it stands, without bidirectional conversion.
    uB_String GetText() const;

    CGUIInputField* GetInputField() const { return m_pEdit; }
    CGUIButton* GetButton() const { return m_pButton; }
    void SetButtonWidth(const uB_Value& vWidth);
    // A header that is not editable takes neither the focus nor typing.
    void SetEditable(const uB_Bool& bEditable);
    void SetInputFieldImages(const ImageResource_t& eStandard, const ImageResource_t& eHighlighted,
                             const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut);
    void SetButtonImages(const ImageResource_t& eBtnStandard, const ImageResource_t& eBtnPressed,
                         const ImageResource_t& eBtnHighlighted, const ImageResource_t& eBtnGrayedOut,
                         const ImageResource_t& eBtnFocused);
    void SetInputFieldBorderWidths(const uB_Value& vLeftBorder, const uB_Value& vRightBorder,
                                   const uB_Value& vTopBorder, const uB_Value& vBottomBorder);
    void SetLabel(CGUIEditableText* pkText);
    CGUIEditableText* GetLabel() const;
    void SetSelectedTextColor(uB_UInt uiCol);
    uB_UInt GetSelectedTextColor() const;
    void AddInputStartedObserver(CGUIObserver* pObserver);
    void RemoveInputStartedObserver(CGUIObserver* pObserver);
    void AddInputFinishedObserver(CGUIObserver* pObserver);
    void RemoveInputFinishedObserver(CGUIObserver* pObserver);
    void SetValidator(CGUIValidator* pValidator);

protected:
    void Init(const uB_Value& vButtonWidth, const uB_String& rkText);
    void DeInit() {}
    void CopyAttributes(const CGUIComboBoxHeader& kSource);

    CGUIInputField* m_pEdit = nullptr;
    CGUIButton* m_pButton = nullptr;
};

#endif
