// CGUIBaseMessageBox: a small dialog with a text over a white panel and an "OK" button that closes it.
#ifndef GUIBASEMESSAGEBOX_H
#define GUIBASEMESSAGEBOX_H

#include "GUICompositeObject.h"
#include "GUIFontResources.h"
#include "GUITextResources.h"
#include "Utils/SafeGUIObjectPtr.h"

class CGUIBaseButton;
class CGUIBaseTextField;
class CGUIGeometryObject;

// The OK button deletes the box, and so do Return and Space (OK) and Escape while the box holds
// the focus. A modal box covers its whole parent with a dimming rectangle, takes every click over
// it and keeps the focus; closed, the box gives the focus back to the object that held it when
// the box opened. The panel can be dragged within the parent.
// After reading, the parts are found again among the streamed children; a part that is missing
// is absent, and the operations on it do nothing. Main thread only.
class CGUIBaseMessageBox : public CGUICompositeObject
{
public:
    CGUIBaseMessageBox();
    CGUIBaseMessageBox(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const uB_String& kText, const uB_Bool& bModal,
                       const ObjectHandle_t& eID);
    CGUIBaseMessageBox(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const TextResource_t& eTextID, const uB_Bool& bModal,
                       const ObjectHandle_t& eID);
    CGUIBaseMessageBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& kText,
                       const uB_Bool& bModal, const ObjectHandle_t& eID);
    CGUIBaseMessageBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                       const uB_Bool& bModal, const ObjectHandle_t& eID);

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // The OK button's click deletes the box; every click is taken.
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // Return and Space answer OK, Escape closes the box; other keys go on to the parents.
    uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool ClaimFocus() override { return true; }

    // Builds the parts; a modal box with a parent covers the parent and puts the panel at (x, y).
    void Init(uB_Value vX, uB_Value vY, uB_Value vWidth, uB_Value vHeight, const uB_Bool& bModal);

    void SetText(const uB_String& kText);
    void SetText(const TextResource_t& eTextID);
    uB_String GetText() const;
    void SetTextColor(uB_UInt uiColor);
    uB_UInt GetTextColor() const;
    void SetTextFont(FontResource_t eFont);
    FontResource_t GetTextFont() const;
    void SetButtonFont(FontResource_t eFont);
    FontResource_t GetButtonFont() const;
    void SetBackgroundColor(uB_UInt uiColor);
    uB_UInt GetBackgroundColor() const;

    uB_Bool IsModal() const { return m_bModal; }
    CGUICompositeObject* GetPanel() const { return m_pkContainer; }
    CGUIGeometryObject* GetBackground() const { return m_pkBackground; }
    CGUIBaseTextField* GetTextField() const { return m_pkMessageBoxText; }
    CGUIBaseButton* GetOKButton() const { return m_pkOKButton; }

private:
    void ClearParts();
    // Deletes the box and gives the focus back to the object that held it before.
    void Close();
    // The panel (the first composite child, else the box) and in it the first geometry object,
    // button and text field.
    void BindParts();

    CGUIGeometryObject* m_pkBackground;
    CGUICompositeObject* m_pkContainer;
    CGUIBaseTextField* m_pkMessageBoxText;
    CGUIBaseButton* m_pkOKButton;
    uB_Bool m_bModal;
    uB_Value m_vDragPosX;
    uB_Value m_vDragPosY;
    // The object that held the focus when the box opened; null once it is destroyed.
    CSafeGUIObjectPtr m_kFocusBefore;
};

#endif
