// CGUIEdit: the one-line edit control that key buttons and the keyboard type into.
#ifndef GUIEDIT_H
#define GUIEDIT_H

#include "GUIObject.h"
#include "GUIRect.h"
#include "GUISubject.h"
#include "uB_String.h"

class CGUIEditableText;
class CGUIObserver;

// Owns one single-line CGUIEditableText; turns characters, keys and pointer events into edits of
// it, filters what may be typed, keeps a maximum length, blinks the cursor while focussed and
// scrolls the text so that the cursor stays visible. Every character and key is reported as not
// taken, so the controls around the edit see them too. Text changes reach the text-changed
// observers first, then the data pool. Main thread only.
class CGUIEdit : public CGUIObject
{
public:
    enum AcceptedChars_t : uB_Int
    {
        AC_ALL = 0,
        AC_LETTERS = 1,
        AC_DIGITS = 2,
        AC_ALPHANUMERIC = 3,
        AC_NONE = 4
    };

    CGUIEdit();
    CGUIEdit(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
             const uB_Value& vHeight, const uB_String& rkText, AcceptedChars_t eAcceptedChars,
             const ObjectHandle_t& eID);
    CGUIEdit(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& rkText,
             AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID);
    // The copy has no text-changed observers.
    CGUIEdit(const CGUIEdit& rkOther);
    CGUIEdit& operator=(const CGUIEdit& rkOther);
    ~CGUIEdit() override;

    // ---- overrides, in slot order ----
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDoubleClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    void GetFocus() override;
    void LoseFocus() override;
    uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    uB_Bool DoChar(const uB_UInt& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    void SetWidth(const uB_Value& vX) override;
    void SetHeight(const uB_Value& vY) override;
    uB_Bool DoDraw() override;
    uB_Bool IsHighlightable() const override;
    // The cursor blink.
    void DoAnimate(const uB_Value& vTimes) override;

    // ---- own virtual operations ----
    // Cut to the maximum length.
    virtual void SetTextString(const uB_String& rkTextString);
    // The localised text of the ID as a string; the edit keeps no text ID.
    virtual void SetTextID(const TextResource_t& eTextID);

    CGUIEditableText* GetLabel() const { return m_pkText; }
    // Takes ownership; null gives an empty text. The text the edit already holds changes nothing.
    void SetLabel(CGUIEditableText* pkText);
    // Replaces the selection, cut to what the maximum length leaves.
    void InsertTextString(const uB_String& rkTextString);
    uB_String GetSelectedTextString() const;
    uB_String DeleteSelectedTextString();
    // A negative length counts as 0.
    void SetMaxLength(uB_Int iMaxLength);
    uB_Int GetMaxLength() const { return m_iMaxLength; }
    void SetAcceptedChars(AcceptedChars_t eAcceptedChars) { m_eAcceptedChars = eAcceptedChars; }
    AcceptedChars_t GetAcceptedChars() const { return m_eAcceptedChars; }
    void SetResetCursorWhenFocusLost(uB_Bool bReset) { m_bResetCursorWhenFocusLost = bReset; }
    uB_Bool GetResetCursorWhenFocusLost() const { return m_bResetCursorWhenFocusLost; }
    void AddTextChangedObserver(CGUIObserver* pkObserver) { m_kTextChangedSubject.AddObserver(pkObserver); }
    void RemoveTextChangedObserver(CGUIObserver* pkObserver) { m_kTextChangedSubject.RemoveObserver(pkObserver); }
    // Scrolls the text sideways so that the cursor is inside the control.
    void EnsureCursorVisible();
    void StartCursorBlinking();
    void StopCursorBlinking();
    // Whether the filter lets the UTF-16 unit through; independent of the process locale.
    uB_Bool IsCharAllowed(uB_UInt uiChar) const;

private:
    void Init();
    void CopyAttributes(const CGUIEdit& rkOther);
    void CreateDefaultText();
    void NotifyTextChanged();
    uB_UInt TextLength() const;

    CGUIEditableText* m_pkText = nullptr;
    uB_Bool m_bPreviousCharacterWasIntermittent = false;
    AcceptedChars_t m_eAcceptedChars = AC_ALL;
    CGUISubject m_kTextChangedSubject;
    uB_Int m_iMaxLength = 2147483647;
    uB_Bool m_bResetCursorWhenFocusLost = true;
};

#endif
