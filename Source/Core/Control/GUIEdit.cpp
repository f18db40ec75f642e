// CGUIEdit: typing, keys, pointer, cursor blink, scrolling and the stream record of the edit control.
#include "Control/GUIEdit.h"

#include "Control/GUIEditableText.h"
#include "GUIComponentManager.h"
#include "GUICompositeObject.h"
#include "GUIControlClassID.h"
#include "GUIEvent.h"
#include "GUIEventHandler.h"
#include "GUIFactoryManager.h"
#include "GUILocalisationHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "GfxWrap.h"

#include <algorithm>
#include <climits>
#include <locale.h>
#include <wctype.h>

namespace
{
// Turns pointer, key and character events on an edit control into calls on the CGUIEditableText it
// owns in m_pkText. After an edit, EnsureCursorVisible shifts the text's relative x so the cursor
// stays inside the control, and NotifyTextChanged passes the whole string to the text-changed
// subject and the value observers. Focus and clicks register a timer callback whose ticks toggle
// the cursor; it is removed in the destructor, when a stream record is read, and on focus loss
// when m_bResetCursorWhenFocusLost is set. m_iMaxLength, kept non-negative, caps the length in
// SetTextString, InsertTextString, DoChar and SetMaxLength.
const uB_Char* const cpcEditTag = "GUIEdit";
// Version written by WriteToStream; ReadFromStream changes its layout at versions 3, 4 and 5.
const uB_UInt cuiEditClassVersion = 5;
// Oldest version ReadStreamingHeader is asked to accept.
const uB_UInt cuiEditMinClassVersion = 2;
// Interval handed to the timer with each AddAnimationCallback; every tick toggles the cursor once.
const uB_UInt cuiBlinkInterval = 500;

CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }

// The classification of Unicode code points, whatever locale the process runs in; null when the
// C library has no UTF-8 locale, and then only Latin-1 is classified.
locale_t UnicodeLocale()
{
    // A function-local static, so the locale is created once on first use and kept for the whole
    // process.
    static const locale_t kLocale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return kLocale;
}

uB_Bool IsLatin1Letter(uB_UInt ui)
{
    // ASCII letters, the single codes 0xAA, 0xB5 and 0xBA, and 0xC0 to 0xFF apart from 0xD7 and
    // 0xF7.
    return (ui >= 'A' && ui <= 'Z') || (ui >= 'a' && ui <= 'z') || ui == 0xAA || ui == 0xB5 || ui == 0xBA ||
           (ui >= 0xC0 && ui <= 0xFF && ui != 0xD7 && ui != 0xF7);
}

uB_Bool IsLetter(uB_UInt ui)
{
    const locale_t kLocale = UnicodeLocale();
    // Without the UTF-8 locale every code above 0xFF is refused as a letter.
    return kLocale != static_cast<locale_t>(0) ? iswalpha_l(static_cast<wint_t>(ui), kLocale) != 0
                                               : IsLatin1Letter(ui);
}

// Only ASCII digits count, so AC_DIGITS refuses the digits of other scripts.
uB_Bool IsDigit(uB_UInt ui) { return ui >= '0' && ui <= '9'; }

uB_Bool IsSpace(uB_UInt ui)
{
    const locale_t kLocale = UnicodeLocale();
    if (kLocale != static_cast<locale_t>(0))
        return iswspace_l(static_cast<wint_t>(ui), kLocale) != 0 || ui == 0xA0;
    // Fallback set: the blank, the codes 9 to 13, 0x85 and 0xA0.
    return ui == ' ' || (ui >= 9 && ui <= 13) || ui == 0x85 || ui == 0xA0;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction, copies, destruction

CGUIEdit::CGUIEdit() : CGUIObject()
{
    // Init reads m_pkText, so the empty text must exist before it runs.
    CreateDefaultText();
    Init();
}

CGUIEdit::CGUIEdit(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                   const uB_Value& vHeight, const uB_String& rkText, AcceptedChars_t eAcceptedChars,
                   const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_eAcceptedChars(eAcceptedChars)
{
    // The text starts at the control's origin with width 0 and no word wrap; Init then widens it
    // to the control.
    m_pkText = new CGUIEditableText(this, rkText, 0, 0, 0, false);
    Init();
}

CGUIEdit::CGUIEdit(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& rkText,
                   AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), m_eAcceptedChars(eAcceptedChars)
{
    m_pkText = new CGUIEditableText(this, rkText, 0, 0, 0, false);
    Init();
}

// CopyAttributes gives the copy its own deep copy of the text, rebound to the copy as its
// containing object.
CGUIEdit::CGUIEdit(const CGUIEdit& rkOther) : CGUIObject(rkOther)
{
    CopyAttributes(rkOther);
}

CGUIEdit& CGUIEdit::operator=(const CGUIEdit& rkOther)
{
    if (this == &rkOther)
        return *this;
    // Base part first, then the text and the edit's own fields.
    CGUIObject::operator=(rkOther);
    CopyAttributes(rkOther);
    return *this;
}

CGUIEdit::~CGUIEdit()
{
    // The edit owns its text, also one handed over through SetLabel.
    delete m_pkText;
    m_pkText = nullptr;
    // The callback is removed so the timer never calls a destroyed edit; the timer is only asked
    // for when the manager has one.
    if (Manager().HasTimer())
        Manager().GetTimer().RemoveAnimationCallback(this);
}

void CGUIEdit::CreateDefaultText() { m_pkText = new CGUIEditableText(this, uB_String(), 0, 0, 0, false); }

// Shared by the constructors: sizes the text to the control, lifts the length cap to INT_MAX and
// makes the control stop focus.
void CGUIEdit::Init()
{
    if (m_pkText != nullptr)
    {
        uB_Value vWidth = 0;
        uB_Value vHeight = 0;
        // Without a screen (an edit made by a factory) there is nothing to measure yet.
        if (Manager().HasGfxWrap() && Manager().HasFntWrap())
            m_pkText->GetRequiredOrgTextSpace(vWidth, vHeight);
        m_pkText->SetAligned(CGUIText::V_CENTERED, CGUIText::H_LEFT);
        m_pkText->SetTextHeight(GetHeight());
        // The text is at least as wide as the control, so a short or empty text still covers the
        // whole control for hit tests and drawing.
        m_pkText->SetTextWidth(std::max(GetWidth(), vWidth));
    }
    m_bPreviousCharacterWasIntermittent = false;
    m_iMaxLength = INT_MAX;
    SetStopFocus(true);
    SetXMLTag(cpcEditTag);
}

// Replaces this text with a deep copy of rkOther's unless both already point to the same one; a
// null source text leaves this edit without a text.
void CGUIEdit::CopyAttributes(const CGUIEdit& rkOther)
{
    if (rkOther.m_pkText != m_pkText)
    {
        delete m_pkText;
        m_pkText = nullptr;
        if (rkOther.m_pkText != nullptr)
        {
            m_pkText = new CGUIEditableText(*rkOther.m_pkText);
            m_pkText->SetContainingObject(this);
        }
    }
    // A provisional intermittent character belongs to the source's typing, so the copy starts
    // without one.
    m_bPreviousCharacterWasIntermittent = false;
    m_eAcceptedChars = rkOther.m_eAcceptedChars;
    m_iMaxLength = rkOther.m_iMaxLength;
    m_bResetCursorWhenFocusLost = rkOther.m_bResetCursorWhenFocusLost;
}

// ---------------------------------------------------------------------------------------------
// Text

uB_UInt CGUIEdit::TextLength() const
{
    // The cursor positions of the single line: one more than its characters.
    return m_pkText != nullptr ? static_cast<uB_UInt>(m_pkText->GetWidthList().size()) - 1 : 0;
}

// Sends the current string, or an empty one when there is no text, first to the text-changed
// subject together with the parent, then to the value observers.
void CGUIEdit::NotifyTextChanged()
{
    const uB_String* pkText = m_pkText != nullptr ? m_pkText->GetText() : nullptr;
    const CGUIValue kValue(pkText != nullptr ? *pkText : uB_String(), CGUIValue::UB_STRING);
    m_kTextChangedSubject.NotifyObservers(kValue, GetParent(), 0u, 0u);
    NotifyValueObservers(kValue, 0u, 0u);
}

// Takes ownership of pkText; null installs a fresh empty text instead, so m_pkText is non-null
// afterwards.
void CGUIEdit::SetLabel(CGUIEditableText* pkText)
{
    // Deleting the text in use and then taking it would leave a dangling text.
    if (pkText != nullptr && pkText == m_pkText)
        return;
    // The old area is invalidated before deletion and the new one after, so both get redrawn.
    if (m_pkText != nullptr)
        m_pkText->InvalidateArea();
    delete m_pkText;
    m_pkText = nullptr;
    if (pkText != nullptr)
    {
        m_pkText = pkText;
        m_pkText->SetContainingObject(this);
    }
    else
    {
        CreateDefaultText();
    }
    m_pkText->InvalidateArea();
    NotifyTextChanged();
}

void CGUIEdit::SetTextString(const uB_String& rkTextString)
{
    if (m_pkText == nullptr)
        return;
    // m_iMaxLength is kept non-negative, so the cast keeps its value; the INT_MAX default means no
    // practical cap.
    const uB_UInt uiMax = static_cast<uB_UInt>(m_iMaxLength);
    // Longer strings keep their first uiMax characters, e.g. "abcdef" with maximum 3 becomes
    // "abc"; the separate empty branch is needed because SubString(0, 0) would give the whole
    // string.
    m_pkText->SetTextString(rkTextString.GetLength() > uiMax
                                ? (uiMax == 0 ? uB_String() : rkTextString.SubString(0, uiMax))
                                : rkTextString);
    InvalidateArea();
    NotifyTextChanged();
}

void CGUIEdit::SetTextID(const TextResource_t& eTextID)
{
    // An unknown ID leaves the text as it was; a known one is copied in as a plain string and
    // capped like any other.
    const uB_String* pkText = Manager().GetLocalisationHandler().GetText(eTextID);
    if (pkText != nullptr)
        SetTextString(uB_String(*pkText));
}

void CGUIEdit::InsertTextString(const uB_String& rkTextString)
{
    if (m_pkText == nullptr || m_pkText->GetText() == nullptr)
        return;
    // The selection goes first, so the room is counted after its removal and the insertion lands
    // where it was.
    m_pkText->DeleteSelection();
    const uB_UInt uiLength = TextLength();
    const uB_UInt uiMax = static_cast<uB_UInt>(m_iMaxLength);
    uB_String kInsert = rkTextString;
    // Summed in unsigned long long so a huge insertion cannot wrap around; e.g. length 8, maximum
    // 10 and "abcd" leave room 2, so "ab" is inserted.
    if (static_cast<unsigned long long>(uiLength) + rkTextString.GetLength() > uiMax)
    {
        const uB_UInt uiRoom = uiMax > uiLength ? uiMax - uiLength : 0;
        kInsert = uiRoom == 0 ? uB_String() : rkTextString.SubString(0, uiRoom);
    }
    m_pkText->Insert(kInsert);
    EnsureCursorVisible();
    NotifyTextChanged();
}

uB_String CGUIEdit::GetSelectedTextString() const
{
    return m_pkText != nullptr ? m_pkText->GetSelectedText() : uB_String();
}

uB_String CGUIEdit::DeleteSelectedTextString()
{
    if (m_pkText == nullptr)
        return uB_String();
    // Taken before deleting, since DeleteSelection removes what GetSelectedText would return.
    const uB_String kTaken = m_pkText->GetSelectedText();
    m_pkText->DeleteSelection();
    EnsureCursorVisible();
    NotifyTextChanged();
    return kTaken;
}

void CGUIEdit::SetMaxLength(uB_Int iMaxLength)
{
    // Negative maxima become 0, which then refuses all typing.
    m_iMaxLength = std::max(iMaxLength, 0);
    const uB_UInt uiLength = TextLength();
    // The tail past the new maximum is cut in place, cursor positions equalling characters on a
    // single line; no text-changed notification is sent here.
    if (uiLength > static_cast<uB_UInt>(m_iMaxLength))
        m_pkText->RemoveString(static_cast<uB_UInt>(m_iMaxLength), uiLength);
}

uB_Bool CGUIEdit::IsCharAllowed(uB_UInt uiChar) const
{
    // Decided by m_eAcceptedChars alone; DoChar skips this test for intermittent characters.
    switch (m_eAcceptedChars)
    {
    case AC_ALL:
        return true;
    case AC_LETTERS:
        // The letter and alphanumeric sets also let spaces through.
        return IsLetter(uiChar) || IsSpace(uiChar);
    case AC_DIGITS:
        return IsDigit(uiChar);
    case AC_ALPHANUMERIC:
        return IsLetter(uiChar) || IsDigit(uiChar) || IsSpace(uiChar);
    default:
        // An unknown set refuses every character.
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Cursor

void CGUIEdit::EnsureCursorVisible()
{
    // Scrolls the text through its relative x so the cursor rectangle lies within the control's
    // absolute edges, then clamps the offset so no gap opens at either end.
    if (m_pkText == nullptr)
        return;
    const uB_Value x = m_pkText->GetCursorAbsRect().GetX1();
    const uB_Value vLeft = GetAbsXPos();
    const uB_Value vRight = GetAbsXPosREdge();
    const uB_Value w = m_pkText->GetCursorWidth();
    uB_Value vRel = m_pkText->GetRelXPos();
    // Cursor left of the control: shift right by the gap plus one cursor width; right of it: shift
    // left so the cursor ends one cursor width inside the right edge.
    if (vLeft > x)
        vRel += (vLeft - x) + w;
    else if (x > vRight)
        vRel = vRel - x + vRight - w;
    const uB_Value vTextWidth = m_pkText->GetTextWidth();
    const uB_Value vWidth = GetWidth();
    // A text wider than the control may not scroll past its end: width 100, text 150 and offset
    // -80 would end at 70, so the offset becomes -50 and the text's end meets the right edge. A
    // positive offset, or a text that fits, goes back to 0.
    if (vTextWidth > vWidth && vWidth >= vRel + vTextWidth)
        vRel = vWidth - vTextWidth;
    else if (vRel > 0 || vWidth >= vTextWidth)
        vRel = 0;
    m_pkText->SetRelXPos(vRel);
}

void CGUIEdit::StartCursorBlinking()
{
    // Shown at once, so the blink starts visible and the first tick hides it.
    if (m_pkText != nullptr)
        m_pkText->SetCursorVisible(true);
    CGUITimer& rkTimer = Manager().GetTimer();
    // Removing before adding keeps exactly one callback however often focus or clicks restart the
    // blink.
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(cuiBlinkInterval, this);
}

void CGUIEdit::StopCursorBlinking()
{
    // Hidden together with stopping the callback, so a stopped cursor does not stay drawn.
    if (m_pkText != nullptr)
        m_pkText->SetCursorVisible(false);
    // Only asked when a timer exists, as in the destructor.
    if (Manager().HasTimer())
        Manager().GetTimer().RemoveAnimationCallback(this);
}

void CGUIEdit::DoAnimate(const uB_Value&)
{
    if (m_pkText == nullptr)
        return;
    // Each tick flips the cursor and invalidates only its rectangle, not the whole control.
    m_pkText->ToggleCursor();
    Manager().GetGfxWrap().InvalidateRect(m_pkText->GetCursorAbsRect());
}

// ---------------------------------------------------------------------------------------------
// Events

uB_Bool CGUIEdit::DoDraw()
{
    if (m_pkText != nullptr)
        m_pkText->PrintText();
    return true;
}

uB_Bool CGUIEdit::IsHighlightable() const { return false; }

uB_Bool CGUIEdit::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    if (m_pkText == nullptr)
        return false;
    // The hit test works relative to the control, so the absolute press point is shifted by the
    // control's position.
    const CGUIEditableText::CursorPos_t kPos =
        m_pkText->GetBestCursorPosition(vAbsX - GetAbsXPos(), vAbsY - GetAbsYPos());
    EnsureCursorVisible();
    // A non-focusable edit still scrolls to its cursor but keeps cursor and selection and reports
    // the press as not handled.
    if (!IsFocussable())
        return false;
    const CGUIEvent* pkEvent = Manager().GetEventHandler().GetCurrentEvent();
    if (pkEvent != nullptr && (pkEvent->GetModifiers() & CGUIEvent::GKM_SHIFT) != 0)
    {
        m_pkText->ExtendSelection(kPos.m_uiCharIndex, 0);
    }
    else
    {
        m_pkText->SetCursorPosition(kPos.m_uiCharIndex, kPos.m_uiLineIndex);
        m_pkText->ResetSelection();
    }
    // The blink restarts visible, so the cursor shows at its new place immediately.
    StartCursorBlinking();
    InvalidateArea();
    return true;
}

uB_Bool CGUIEdit::DoDrag(const uB_Value&, const uB_Value&, const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    if (m_pkText == nullptr)
        return true;
    const CGUIEditableText::CursorPos_t kPos =
        m_pkText->GetBestCursorPosition(vAbsX - GetAbsXPos(), vAbsY - GetAbsYPos());
    // Dragging extends the selection only in a focusable edit; otherwise it just moves the cursor.
    // The drag counts as handled either way, also without a text.
    if (IsFocussable())
        m_pkText->ExtendSelection(kPos.m_uiCharIndex, kPos.m_uiLineIndex);
    else
        m_pkText->SetCursorPosition(kPos.m_uiCharIndex, kPos.m_uiLineIndex);
    EnsureCursorVisible();
    InvalidateArea();
    return true;
}

uB_Bool CGUIEdit::DoDoubleClick(const uB_Value&, const uB_Value&)
{
    if (!IsFocussable() || m_pkText == nullptr)
        return false;
    // SelectAll also puts the cursor at the end, which EnsureCursorVisible then scrolls into view.
    m_pkText->SelectAll();
    EnsureCursorVisible();
    return true;
}

void CGUIEdit::GetFocus()
{
    CGUIObject::GetFocus();
    StartCursorBlinking();
}

void CGUIEdit::LoseFocus()
{
    CGUIObject::LoseFocus();
    if (m_pkText == nullptr)
        return;
    // The selection is always dropped; resetting the cursor to the start, scrolling back and
    // stopping the blink happen only with m_bResetCursorWhenFocusLost, otherwise the blink
    // callback stays registered.
    m_pkText->ResetSelection();
    if (!m_bResetCursorWhenFocusLost)
        return;
    m_pkText->SetCursorPosition(0, 0);
    EnsureCursorVisible();
    StopCursorBlinking();
}

// Inserts one typed character at the cursor, replacing any selection; codes up to 31 or beyond
// 0xFFFF are refused, and the result is false in every case.
uB_Bool CGUIEdit::DoChar(const uB_UInt& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt&)
{
    // A code beyond one UTF-16 unit is refused rather than cut to another character.
    if (uiKey <= 31 || uiKey > 0xFFFF)
        return false;
    // Lossless after the range test above.
    const uB_UTF16 wcChar = static_cast<uB_UTF16>(uiKey);
    // An intermittent character is provisional: it skips the accepted-set test and is replaced by
    // the next typed character.
    const uB_Bool bIntermittent = eKeyIdentifier == GK_INTERMIT;
    if (!bIntermittent && !IsCharAllowed(wcChar))
        return false;
    const uB_Bool bSelection = m_pkText != nullptr && m_pkText->HasSelection();
    // At the maximum length a character is still taken when it replaces a selection; without a
    // text nothing is inserted.
    if ((m_pkText == nullptr || TextLength() >= static_cast<uB_UInt>(m_iMaxLength)) && !bSelection)
        return false;
    if (bSelection)
        m_pkText->DeleteSelection();
    uB_String kChar;
    kChar += wcChar;
    const uB_UInt c = m_pkText->GetCursorIndex();
    // The provisional character just before the cursor is removed so the new one takes its place;
    // e.g. an intermittent "a" followed by "b" leaves "b".
    if (m_bPreviousCharacterWasIntermittent && c > 0)
        m_pkText->Delete(c - 1, c, 0, 0);
    // Remembered for the next call: only an intermittent character gets replaced later.
    m_bPreviousCharacterWasIntermittent = bIntermittent;
    m_pkText->Insert(kChar);
    EnsureCursorVisible();
    NotifyTextChanged();
    InvalidateArea();
    return false;
}

// Handles editing and cursor keys on a single line and returns false; every key ends with
// scrolling the cursor into view and a redraw.
uB_Bool CGUIEdit::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers)
{
    if (m_pkText == nullptr)
        return false;
    CGUIEditableText& rkText = *m_pkText;
    const uB_Bool bShift = (uiModifiers & CGUIEvent::GKM_SHIFT) != 0;
    // Cursor, selection ends and length are read once before the switch, so each case works on the
    // state before the key.
    const uB_UInt c = rkText.GetCursorIndex();
    const uB_UInt s = rkText.GetSelStartIndex();
    const uB_UInt e = rkText.GetSelEndIndex();
    const uB_UInt L = TextLength();
    const uB_Bool bSelection = rkText.HasSelection();
    // With Shift a move stretches the selection from its anchor; without, SetCursorPosition
    // collapses it at the target.
    const auto MoveTo = [&](uB_UInt i) {
        if (bShift)
            rkText.ExtendSelection(i, 0);
        else
            rkText.SetCursorPosition(i, 0);
    };
    switch (eKeyIdentifier)
    {
    case GK_ESCAPE:
        if (bSelection)
            rkText.ResetSelection();
        break;
    case GK_ACTION:
        // Action only takes away focusability; nothing else changes here.
        SetFocussable(false);
        break;
    case GK_BACKSPACE:
        // A selection is removed whole, otherwise the character before the cursor if there is one;
        // only an actual change notifies.
        if (bSelection)
        {
            rkText.DeleteSelection();
            NotifyTextChanged();
        }
        else if (c > 0)
        {
            rkText.Delete(c - 1, c, 0, 0);
            NotifyTextChanged();
        }
        break;
    case GK_DELETE:
        // Delete removes the selection, or the character after the cursor unless the cursor is at
        // the end.
        if (bSelection)
        {
            rkText.DeleteSelection();
            NotifyTextChanged();
        }
        else if (L > c)
        {
            rkText.Delete(c, c + 1, 0, 0);
            NotifyTextChanged();
        }
        break;
    case GK_HOME:
        MoveTo(0);
        break;
    case GK_END:
        MoveTo(L);
        break;
    case GK_LEFT:
    case GK_UP:
        if (bSelection)
        {
            // With Shift the cursor end of the selection moves one left: s 2, e 5 and cursor 2
            // give 1..5, cursor at 5 gives 2..4. Without Shift the selection collapses onto its
            // start.
            if (bShift)
                rkText.ExtendSelection(c == s ? (c > 0 ? c - 1 : 0) : (e > 0 ? e - 1 : 0), 0);
            else
                rkText.SetCursorPosition(s, 0);
        }
        else
        {
            // Without a selection s equals the cursor, so this is one step left, stopping at 0;
            // the blink restarts visible.
            MoveTo(s > 0 ? s - 1 : 0);
            StartCursorBlinking();
        }
        break;
    case GK_RIGHT:
    case GK_DOWN:
        if (bSelection)
        {
            // Mirrors the left case, capped at the length: s 2, e 5 and cursor 5 give 2..6, cursor
            // at 2 gives 3..5. Without Shift the selection collapses onto its end.
            if (bShift)
                rkText.ExtendSelection(c == e ? std::min(e + 1, L) : std::min(s + 1, L), 0);
            else
                rkText.SetCursorPosition(e, 0);
        }
        else
        {
            // One step right unless already at the end.
            MoveTo(L > c ? c + 1 : L);
            StartCursorBlinking();
        }
        break;
    default:
        break;
    }
    EnsureCursorVisible();
    InvalidateArea();
    return false;
}

void CGUIEdit::SetWidth(const uB_Value& vX)
{
    CGUIObject::SetWidth(vX);
    if (m_pkText == nullptr)
        return;
    uB_Value vWidth = 0;
    uB_Value vHeight = 0;
    // Unlike Init, the current rather than the original required space is measured; the text stays
    // at least as wide as the control.
    m_pkText->GetRequiredTextSpace(vWidth, vHeight);
    m_pkText->SetTextWidth(std::max(GetWidth(), vWidth));
}

void CGUIEdit::SetHeight(const uB_Value& vY)
{
    CGUIObject::SetHeight(vY);
    // The text keeps the control's height so its vertical centring follows the new size.
    if (m_pkText != nullptr)
        m_pkText->SetTextHeight(GetHeight());
}

// ---------------------------------------------------------------------------------------------
// Stream

void CGUIEdit::ReadFromStream()
{
    // Accepts versions 2 to 5; version 4 and later put the base object first, older ones last.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiEditClassVersion, cuiEditMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The text is about to be replaced, so its blink callback and any provisional character are
    // dropped first.
    StopCursorBlinking();
    m_bPreviousCharacterWasIntermittent = false;
    // Replaces the text with one the factory builds from the stream; the edit owns it.
    const auto ReadText = [&]() {
        if (m_pkText != nullptr)
            m_pkText->InvalidateArea();
        delete m_pkText;
        m_pkText = nullptr;
        CGUIText* pkLoaded = nullptr;
        try
        {
            pkLoaded = Manager().GetFactoryManager().LoadTextFromStream();
        }
        catch (...)
        {
            // A failing load still leaves a text in place before the exception goes on, so
            // m_pkText is not left null.
            CreateDefaultText();
            throw;
        }
        // The factory may yield another text type; only an editable text is kept, anything else is
        // deleted and replaced by an empty default.
        m_pkText = dynamic_cast<CGUIEditableText*>(pkLoaded);
        if (m_pkText == nullptr)
        {
            delete pkLoaded;
            GUI_LOG_WARNING("CGUIEdit: Failed to load CGUIEditableText from Stream. Creating a default one. \n");
            CreateDefaultText();
        }
        m_pkText->SetContainingObject(this);
    };
    const auto ReadOwnFields = [&](uB_Bool bReset) {
        m_eAcceptedChars = static_cast<AcceptedChars_t>(rkReader.ReadInt("AcceptedCharSet"));
        // MaxLength from a stream is clamped to 0 as in SetMaxLength.
        m_iMaxLength = std::max(rkReader.ReadInt("MaxLength"), 0);
        // Versions before 3 carry no reset flag; it then defaults to true.
        m_bResetCursorWhenFocusLost = bReset ? rkReader.ReadBool("ResetCursorWhenFocusLost") : true;
    };
    if (uiVersion >= 4)
    {
        CGUIObject::ReadFromStream();
        ReadText();
        // Only version 5 wraps the edit's own fields in comment tags.
        if (uiVersion >= 5)
            rkReader.DeleteCommentTag(cpcEditTag);
        ReadOwnFields(true);
        if (uiVersion >= 5)
            rkReader.DeleteCommentTag(uB_String("/") + cpcEditTag);
    }
    else
    {
        // Up to version 3 the text comes first and the base object last.
        ReadText();
        ReadOwnFields(uiVersion >= 3);
        CGUIObject::ReadFromStream();
    }
    // A text narrower than the control is given the control's size at its origin.
    if (GetWidth() > m_pkText->GetTextWidth())
        m_pkText->SetRelRect(CGUIRect(0, 0, GetWidth(), GetHeight()));
}

void CGUIEdit::WriteToStream(uB_Bool bWriteClassID)
{
    // Always writes the version 5 layout: base object, text, then the three fields inside the
    // edit's comment tags, in the order ReadFromStream reads them.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_EDIT, cuiEditClassVersion);
    // The base part goes without a class ID of its own.
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteTextToFile(m_pkText);
    rkWriter.WriteCommentTag(cpcEditTag);
    rkWriter.WriteInt(static_cast<uB_Int>(m_eAcceptedChars), "AcceptedCharSet");
    rkWriter.WriteInt(m_iMaxLength, "MaxLength");
    rkWriter.WriteBool(m_bResetCursorWhenFocusLost, "ResetCursorWhenFocusLost");
    rkWriter.WriteCommentTag(uB_String("/") + cpcEditTag);
    WriteStreamingFooter(bWriteClassID);
}
