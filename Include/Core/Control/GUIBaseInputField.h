// CGUIBaseInputField: a framed single-line input around an edit, with start and end of editing, validation, clipboard keys and an action command.
#ifndef GUIBASEINPUTFIELD_H
#define GUIBASEINPUTFIELD_H

#include "Control/GUIEdit.h"
#include "Command/GUICommand.h"
#include "GUICompositeObject.h"
#include "GUIRect.h"
#include "GUISubject.h"
#include "uB_String.h"

class CGUIEditableText;
class CGUIObserver;

// Checks and repairs typed text; the application implements it and hands it to a field, which
// owns it from then on.
class CGUIValidator
{
public:
    virtual ~CGUIValidator() {}
    virtual uB_Bool IsValid(const uB_String& rkText) = 0;
    virtual void MakeValid(uB_String& rkText) = 0;
};

// While idle the edit is neither focussable nor hit (click-through), so the field itself takes
// clicks, keys and the focus; a click in the edit's area, the focus or a printable key starts
// editing and hands the focus to the edit. Editing ends when the focus goes anywhere but the
// edit: the text is validated and reaches the input-finished observers and the data pool. The
// border widths are not stored; they follow from the edit's geometry. Main thread only.
class CGUIBaseInputField : public CGUICompositeObject
{
public:
    CGUIBaseInputField();
    CGUIBaseInputField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const uB_String& rkText, CGUIEdit::AcceptedChars_t eAcceptedChars,
                       const ObjectHandle_t& eID);
    CGUIBaseInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& rkText,
                       CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID);
    // The copy has a copy of the edit but neither the action command nor the validator.
    CGUIBaseInputField(const CGUIBaseInputField& kOther);
    CGUIBaseInputField& operator=(const CGUIBaseInputField& kOther);
    ~CGUIBaseInputField() override;

    // ---- overrides ----
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    void GetFocus() override;
    void LoseFocus() override;
    uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    uB_Bool DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;
    uB_Bool DoDraw() override;
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    using CGUICompositeObject::SetValue;
    void RemoveObject(CGUIObject* pkObject) override;

    // ---- own virtual operations ----
    // Only a text that differs from the current one is set.
    virtual void SetText(const uB_String& rkTextString);
    virtual void StartEditing();

    CGUIEdit* GetEdit() const { return m_pkEdit; }
    CGUIEditableText* GetLabel() const;
    void SetLabel(CGUIEditableText* pkText);
    // The logical text (a right-to-left text in reading order).
    uB_String GetText() const;
    uB_String GetPassword() const;
    // An empty string switches password mode off.
    void SetPasswordMode(uB_String& kPwdStr);

    void SetBorderWidths(const uB_Value& vLeftBorder, const uB_Value& vRightBorder, const uB_Value& vTopBorder,
                         const uB_Value& vBottomBorder);
    void SetBorderWidth(const uB_Value& vBorderWidth);
    uB_Value GetBorderWidthLeft() const;
    uB_Value GetBorderWidthRight() const;
    uB_Value GetBorderWidthTop() const;
    uB_Value GetBorderWidthBottom() const;
    void GetBorderWidths(uB_Value& vLeft, uB_Value& vRight, uB_Value& vTop, uB_Value& vBottom) const;

    void SetSelectedTextColor(uB_UInt uiColor);
    uB_UInt GetSelectedTextColor() const;
    void SetMaxLength(uB_Int iMaxLength);
    uB_Int GetMaxLength() const;
    void SetAcceptedChars(CGUIEdit::AcceptedChars_t eAcceptedChars);
    CGUIEdit::AcceptedChars_t GetAcceptedChars() const;

    void AddTextChangedObserver(CGUIObserver* pkObserver);
    void RemoveTextChangedObserver(CGUIObserver* pkObserver);
    void AddInputStartedObserver(CGUIObserver* pkObserver) { m_kInputStartedSubject.AddObserver(pkObserver); }
    void RemoveInputStartedObserver(CGUIObserver* pkObserver) { m_kInputStartedSubject.RemoveObserver(pkObserver); }
    void AddInputFinishedObserver(CGUIObserver* pkObserver) { m_kInputFinishedSubject.AddObserver(pkObserver); }
    void RemoveInputFinishedObserver(CGUIObserver* pkObserver) { m_kInputFinishedSubject.RemoveObserver(pkObserver); }

    // Takes ownership; the held validator is deleted unless it is the one given.
    void SetValidator(CGUIValidator* pValidator);
    CGUIValidator* GetValidator() const { return m_pkValidator; }
    void Validate();

    void SetActionCommand(CGUICommandPtr pkCommand) { m_pkActionCmd = pkCommand; }
    CGUICommandPtr GetActionCommand() const { return m_pkActionCmd; }

    // Inserts at the cursor only what typing would let through: characters the edit's filter
    // allows, no control codes (line breaks included), up to the maximum length.
    void PasteText(const uB_String& rkText);

protected:
    void Init(const uB_String& rkString, CGUIEdit::AcceptedChars_t eAcceptedChars);
    void CopyAttributes(const CGUIBaseInputField& kSource);

    CGUIEdit* m_pkEdit = nullptr;
    CGUICommandPtr m_pkActionCmd;
    CGUISubject m_kInputStartedSubject;
    CGUISubject m_kInputFinishedSubject;
    CGUIValidator* m_pkValidator = nullptr;

private:
    // The edit idle: the field takes clicks, keys and the focus.
    void MakeEditIdle();
};

#endif
