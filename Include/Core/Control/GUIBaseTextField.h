// CGUIBaseTextField: the plain label control: an optional background colour with one text over it.
#ifndef GUIBASETEXTFIELD_H
#define GUIBASETEXTFIELD_H

#include "GUIColorPropertyObserver.h"
#include "GUIGlobalProperties.h"
#include "GUIObject.h"
#include "GUITextResources.h"
#include "GUITypes.h"
#include "uB_String.h"
#include "uB_Types.h"

class CGUICompositeObject;
class CGUIText;
class CGUIValue;

// Owns its label (may be null) and keeps the background colour in colour slot 0, plain or bound
// to a global colour property. A colour whose alpha byte is 0 draws nothing. Takes no input:
// built with geometry it is not focussable, so clicks and keys go on to its parents.
class CGUIBaseTextField : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    using CGUIColorPropertyObserver::OnNotification;

    static const uB_Char* const XMLTAG_BASETEXTFIELD;
    static const uB_Char* const XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR;
    // The colour slot of the background.
    static constexpr uB_UInt INDEX_BACKGROUNDCOLOR = 0;

    // The standard factory's constructor: no label, background 0; the stream sets the rest.
    CGUIBaseTextField();
    CGUIBaseTextField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                      const uB_Value& vHeight, const uB_String& kText, const uB_Bool& bMultiLine,
                      const uB_UInt& uiBackgroundColor, const ObjectHandle_t& eID);
    CGUIBaseTextField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                      const uB_Value& vHeight, const TextResource_t& eTextID, const uB_Bool& bMultiLine,
                      const uB_UInt& uiBackgroundColor, const ObjectHandle_t& eID);
    CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& kText,
                      const uB_Bool& bMultiLine, const uB_UInt& uiBackgroundColor, const ObjectHandle_t& eID);
    CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                      const uB_Bool& bMultiLine, const uB_UInt& uiBackgroundColor, const ObjectHandle_t& eID);
    // The label is cloned; a colour bound to a property becomes a plain colour of its value.
    // A clone that fails is logged and thrown as CGUIException.
    CGUIBaseTextField(const CGUIBaseTextField& kSource);
    CGUIBaseTextField& operator=(const CGUIBaseTextField& kSource);
    ~CGUIBaseTextField() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // The label's box grows and shrinks by as much as the field.
    void SetWidth(const uB_Value& vNewWidth) override;
    void SetHeight(const uB_Value& vNewHeight) override;
    uB_Bool DoDraw() override;
    // The label shows the value as text; the value observers are told. Always true.
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    using CGUIObject::SetValue;

    CGUIText* GetLabel() { return m_pkText; }
    const CGUIText* GetLabel() const { return m_pkText; }

    uB_UInt GetBackgroundColor() const;
    // Neither setter invalidates.
    void SetBackgroundColor(const uB_UInt& uiColor);
    void SetBackgroundColor(const GlobalProperty_t& eProperty);

    // An ID outside the text table is logged and applied all the same. Without a label a
    // single-line one is created at 0, 0.
    void SetLabel(const TextResource_t& eTextID);
    void SetLabel(const uB_String& kText);
    // Takes ownership of pkText (null: no label). The label already held is left as it is.
    void SetText(CGUIText* pkText);

protected:
    // Not focussable, a new label (single-line unless bMultiLine) at 0, 0, the XML tag.
    void Init(const uB_String& kText, const uB_Bool& bMultiLine);
    void Init(const TextResource_t& eTextID, const uB_Bool& bMultiLine);
    // Deletes the label.
    void DeInit();
    void CopyAttributes(const CGUIBaseTextField& kSource);

    CGUIText* m_pkText;

private:
    // Deletes a held label and takes pkText (owned) with this field as its containing object.
    void AdoptLabel(CGUIText* pkText);
    // True with the held label's area invalidated; false (logged) when a label is to be created.
    uB_Bool BeginLabelChange();
};

#endif
