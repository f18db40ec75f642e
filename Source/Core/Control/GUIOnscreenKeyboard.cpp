// CGUIOnscreenKeyboard: layout loading, key delivery, pointer handling, hold timers, popup, expansion, drawing and the stream format.
#include "Control/GUIOnscreenKeyboard.h"

#include "Behaviour/GUIKeyboardBehaviour.h"
#include "Control/GUIBaseInputField.h"
#include "Control/GUIEdit.h"
#include "Control/GUIEditableText.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIEventHandler.h"
#include "GUIKeyboardLayoutFile_p.h"
#include "GUIResourceManager.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GfxWrap.h"

#include <cmath>

// Tag that Init passes to SetXMLTag, naming this control in the stream format.
const uB_Char* const CGUIOnscreenKeyboard::XMLTAG_ONSCREENKEYBOARD = "OnScreenKeyboard";

namespace
{
typedef CGUIOnscreenKeyboardLayout Layout_t;

// WriteToStream always writes this version. ReadFromStream accepts versions 1 to 3: the overlay
// fields need 2 or higher, and AllowSubChars needs 3.
const uB_UInt cuiStreamVersion = 3;
const uB_UInt cuiMinStreamVersion = 1;
const uB_Char* const cpcGroupTag = "GUIOnscreenKeyboard";
const uB_Char* const cpcGroupEndTag = "/GUIOnscreenKeyboard";
// Popups and previews keep this far from the keyboard's edges.
const uB_Value cvEdgeMargin = 5;
// Key code carried by the backspace special key. IsBackspace matches on it to drive key repeat in
// DoAnimate and the skipped final insert in DoButtonUp.
const uB_UInt cuiBackspace = 8;

// Shortcuts to the component manager's singletons, used throughout instead of cached references.
CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
CGfxWrap& Gfx() { return CGUIComponentManager::GetInstance().GetGfxWrap(); }

// Half-open, and only for a rectangle with an area.
uB_Bool Holds(const CGUIRect& kRect, const uB_Value& vX, const uB_Value& vY)
{
    // A point on the right or bottom edge belongs to the next key, not this one. For a rect from x
    // 0 to 10, x = 10 is outside, so two adjacent keys never both claim a shared border. An empty
    // rect (for example m_kSubCharsRect before any popup is drawn) holds nothing.
    return kRect.IsComprehensive() && kRect.GetX1() <= vX && vX < kRect.GetX2() && kRect.GetY1() <= vY &&
           vY < kRect.GetY2();
}

uB_Bool IsBackspace(const Layout_t::KeyboardKey_t& rkKey)
{
    // Only a special key with code 8 counts. A printable key with the same code does not repeat.
    return rkKey.eType == Layout_t::KT_SPECIAL_KEY && rkKey.uiKeyCode == cuiBackspace;
}

uB_UInt SubKeyCount(const Layout_t::KeyboardKey_t& rkKey)
{
    // Returns zero when the key has no sub-character set, so callers can compare an index against
    // it without checking pkSubChars first.
    return rkKey.pkSubChars != nullptr ? rkKey.pkSubChars->pkKeys.GetQuantity() : 0;
}

CGUIObject* FindByID(ObjectHandle_t eID)
{
    // Returns null for NO_HANDLE and before the GUI exists, so CGUI::GetInstance is never reached
    // in those cases.
    if (eID == NO_HANDLE || !CGUI::IsCreated())
        return nullptr;
    return CGUI::GetInstance().GetObjectByID(eID, false);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

CGUIOnscreenKeyboard::CGUIOnscreenKeyboard() : CGUIObject(), CGUIColorPropertyObserver() { Init(); }

CGUIOnscreenKeyboard::CGUIOnscreenKeyboard(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                           const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    Init();
}

CGUIOnscreenKeyboard::~CGUIOnscreenKeyboard()
{
    // Removes this object from the timer's animation callbacks before anything is freed, so no
    // DoAnimate call reaches a destroyed keyboard.
    StopTimer();
    DeInit();
}

// Every font and image requested here is later freed exactly once, through SetFont, ReplaceImage
// or DeInit. The five color properties start as fixed ARGB values, not bound to any global
// property.
void CGUIOnscreenKeyboard::Init()
{
    m_eLayout = DUMMY_RESOURCE;
    m_eFont = FNT_KEYBOARD;
    m_eImage = IMG_STDCTRL_KEYBOARDBTN_STANDARD;
    m_eImageSelected = IMG_STDCTRL_KEYBOARDBTN_PRESSED;
    m_eImageOverlay = IMG_STDCTRL_KEYBOARDBTN_PRESSED;
    Resources().RequestFontResource(m_eFont);
    Resources().RequestImageResource(m_eImage);
    Resources().RequestImageResource(m_eImageSelected);
    Resources().RequestImageResource(m_eImageOverlay);
    m_kNinePatch.Assign(5, 5, 5, 5);
    AddColorProperty(INDEX_FONT_COLOR, false, 0xFF000000, DUMMY_PROPERTY);
    AddColorProperty(INDEX_FONT_COLOR_SELECTED, false, 0xFF000000, DUMMY_PROPERTY);
    AddColorProperty(INDEX_BACKGROUND_COLOR, false, 0xFFCCCCCC, DUMMY_PROPERTY);
    AddColorProperty(INDEX_BACKGROUND_COLOR_SELECTED, false, 0xFF888888, DUMMY_PROPERTY);
    AddColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, false, 0xFFFFFFFF, DUMMY_PROPERTY);
    m_eTargetObject = NO_HANDLE;
    m_pkEdit = nullptr;
    m_pkLayout = nullptr;
    m_ubCurrentPageIndex = 0;
    m_bUseOverlay = false;
    m_bAllowSubChars = false;
    m_bShowSubChars = false;
    m_kSubCharsRect = CGUIRect();
    m_bButtonDown = false;
    // Clears both the main-key and the sub-key selection, with all indices back to 0.
    ResetSelection();
    m_bExpanded = false;
    m_vOriginalYPos = 0;
    m_vOriginalHeight = 0;
    m_bTimerTriggered = false;
    // With no target object, GetObject types into the focussed object, so this keyboard keeps
    // itself out of focus.
    SetFocussable(false);
    SetXMLTag(XMLTAG_ONSCREENKEYBOARD);
}

void CGUIOnscreenKeyboard::DeInit()
{
    // Fields name nothing they hold no request on, also when a stream fails later.
    const FontResource_t eFont = m_eFont;
    m_eFont = DUMMY_FONT;
    Resources().FreeFontResource(eFont);
    ReplaceImage(m_eImage, DUMMY_IMAGE);
    ReplaceImage(m_eImageSelected, DUMMY_IMAGE);
    ReplaceImage(m_eImageOverlay, DUMMY_IMAGE);
    // DeInit deletes whatever layout is held, including one that SetLayout handed in. The keyboard
    // therefore owns its layout.
    delete m_pkLayout;
    m_pkLayout = nullptr;
}

void CGUIOnscreenKeyboard::ReplaceImage(ImageResource_t& reHeld, const ImageResource_t& eImage)
{
    // Replacing an image with itself is a no-op. Without this check the single request would be
    // freed and then re-requested.
    if (reHeld == eImage)
        return;
    const ImageResource_t eOld = reHeld;
    // While the old image is freed, the field holds DUMMY_IMAGE, so it never names a resource that
    // has no request on it.
    reHeld = DUMMY_IMAGE;
    Resources().FreeImageResource(eOld);
    Resources().RequestImageResource(eImage);
    reHeld = eImage;
}

void CGUIOnscreenKeyboard::ResetSelection()
{
    m_kLastSelectedButton.bSelected = false;
    m_kLastSelectedButton.uiLineIndex = 0;
    m_kLastSelectedButton.uiKeyIndex = 0;
    m_kLastSelectedButton.bSubCharsSelected = false;
    m_kLastSelectedButton.uiSubCharLineIndex = 0;
    m_kLastSelectedButton.uiSubCharsKeyIndex = 0;
}

// ---------------------------------------------------------------------------------------------
// Layout

void CGUIOnscreenKeyboard::LoadLayout(const GeneralResource_t& reResource)
{
    // Loading goes through the layout-file helper with this keyboard as the target. The result is
    // not checked here.
    NKeyboardLayoutFile::LoadResource<OnScreenKeyboardLayoutInterpreter>(this, reResource);
}

uB_Bool CGUIOnscreenKeyboard::LoadLayout(const uB_String& rkLayoutFile)
{
    return NKeyboardLayoutFile::LoadPath(this, rkLayoutFile);
}

uB_Bool CGUIOnscreenKeyboard::LoadLayout(uB_File* pkFile, const uB_String& kFileExtension)
{
    // The callback creates the layout on first use, then fills it from the stream the helper has
    // opened.
    const uB_Bool bRead = NKeyboardLayoutFile::ReadFile(pkFile, kFileExtension, [this]() {
        try
        {
            if (m_pkLayout == nullptr)
                m_pkLayout = new CGUIOnscreenKeyboardLayout();
            m_pkLayout->ReadFromStream();
            // A layout that reads cleanly but has no pages is reported as a failure yet kept.
            // DoDraw then shows its placeholder text for it.
            return m_pkLayout->GetNumberOfPages() != 0;
        }
        catch (CGUIStreamingException& e)
        {
            GUI_LOG_ERROR(uB_String("CGUIOnscreenKeyboard::LoadLayout: Caught a streaming exception.") + e.Report());
        }
        catch (...)
        {
            GUI_LOG_ERROR("CGUIOnscreenKeyboard::LoadLayout: Could not read layout.");
        }
        // After any exception the partly read layout is discarded, so m_pkLayout is either null or
        // fully read.
        delete m_pkLayout;
        m_pkLayout = nullptr;
        return false;
    });
    // The current height becomes the unexpanded height. KeyOrigin and the row arithmetic in
    // GetKeyIndex and DoDraw divide this height, not the live height, among the lines.
    m_vOriginalHeight = GetHeight();
    if (m_pkLayout != nullptr)
        m_pkLayout->CalcKeyRects(GetWidth(), GetHeight());
    return bRead;
}

void CGUIOnscreenKeyboard::SetLayout(CGUIOnscreenKeyboardLayout* pkLayout)
{
    // The keyboard takes the pointer as its own. DeInit will delete it.
    m_pkLayout = pkLayout;
    if (m_pkLayout != nullptr)
        m_pkLayout->CalcKeyRects(GetWidth(), GetHeight());
    m_vOriginalHeight = GetHeight();
    InvalidateArea();
}

// ---------------------------------------------------------------------------------------------
// Appearance and behaviour

void CGUIOnscreenKeyboard::SetFont(const FontResource_t& eFont)
{
    // Same order as ReplaceImage: the field holds DUMMY_FONT while the old font is freed, and
    // nothing happens when the font is unchanged.
    if (eFont == m_eFont)
        return;
    const FontResource_t eOld = m_eFont;
    m_eFont = DUMMY_FONT;
    Resources().FreeFontResource(eOld);
    Resources().RequestFontResource(eFont);
    m_eFont = eFont;
}

void CGUIOnscreenKeyboard::SetFontColor(const uB_UInt& uiColor) { SetColorProperty(INDEX_FONT_COLOR, uiColor); }
void CGUIOnscreenKeyboard::SetFontColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_FONT_COLOR, eProperty);
}
void CGUIOnscreenKeyboard::SetFontColorSelected(const uB_UInt& uiColor)
{
    SetColorProperty(INDEX_FONT_COLOR_SELECTED, uiColor);
}
void CGUIOnscreenKeyboard::SetFontColorSelected(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_FONT_COLOR_SELECTED, eProperty);
}
void CGUIOnscreenKeyboard::SetBackgroundColor(const uB_UInt& uiColor)
{
    SetColorDroppingImage(INDEX_BACKGROUND_COLOR, m_eImage, uiColor);
}
void CGUIOnscreenKeyboard::SetBackgroundColor(const GlobalProperty_t& eProperty)
{
    SetColorDroppingImage(INDEX_BACKGROUND_COLOR, m_eImage, eProperty);
}
void CGUIOnscreenKeyboard::SetBackgroundColorSelected(const uB_UInt& uiColor)
{
    SetColorDroppingImage(INDEX_BACKGROUND_COLOR_SELECTED, m_eImageSelected, uiColor);
}
void CGUIOnscreenKeyboard::SetBackgroundColorSelected(const GlobalProperty_t& eProperty)
{
    SetColorDroppingImage(INDEX_BACKGROUND_COLOR_SELECTED, m_eImageSelected, eProperty);
}
void CGUIOnscreenKeyboard::SetOverlayColor(const uB_UInt& uiColor)
{
    SetColorDroppingImage(INDEX_BACKGROUND_COLOR_OVERLAY, m_eImageOverlay, uiColor);
}
void CGUIOnscreenKeyboard::SetOverlayColor(const GlobalProperty_t& eProperty)
{
    SetColorDroppingImage(INDEX_BACKGROUND_COLOR_OVERLAY, m_eImageOverlay, eProperty);
}
// A background, selected or overlay color is drawn only while the matching image is DUMMY_IMAGE,
// because DoDraw and DrawSelectedBackground prefer the image. Setting a color therefore drops the
// image so that the color shows.
template <class T>
void CGUIOnscreenKeyboard::SetColorDroppingImage(uB_UInt uiIndex, ImageResource_t& reImage, const T& tColor)
{
    ReplaceImage(reImage, DUMMY_IMAGE);
    SetColorProperty(uiIndex, tColor);
}

void CGUIOnscreenKeyboard::SetBackgroundImage(const ImageResource_t& eImage) { ReplaceImage(m_eImage, eImage); }
void CGUIOnscreenKeyboard::SetBackgroundImageSelected(const ImageResource_t& eImage)
{
    ReplaceImage(m_eImageSelected, eImage);
}
void CGUIOnscreenKeyboard::SetOverlayImage(const ImageResource_t& eImage) { ReplaceImage(m_eImageOverlay, eImage); }

void CGUIOnscreenKeyboard::SetTargetObject(const ObjectHandle_t& eObjectID)
{
    // The cached edit is cleared. GetObject resolves the edit again on each call anyway.
    m_eTargetObject = eObjectID;
    m_pkEdit = nullptr;
}

void CGUIOnscreenKeyboard::SetPageIndex(const uB_UByte& ubPageIndex)
{
    // Requests past the last page, or made while no layout is loaded, are ignored, and the current
    // page stays.
    if (m_pkLayout != nullptr && ubPageIndex < m_pkLayout->GetNumberOfPages())
        m_ubCurrentPageIndex = ubPageIndex;
}

void CGUIOnscreenKeyboard::SetWidth(const uB_Value& vWidth)
{
    CGUIObject::SetWidth(vWidth);
    // Key rects are laid out again for the new width. The unexpanded height is kept.
    if (m_pkLayout != nullptr)
        m_pkLayout->CalcKeyRects(vWidth, GetHeight());
}

void CGUIOnscreenKeyboard::SetHeight(const uB_Value& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    // An explicit height also becomes the unexpanded height. ExpandKeyboard and ResetKeyboard call
    // CGUIObject::SetHeight directly, so expansion changes neither this value nor the key layout.
    m_vOriginalHeight = vHeight;
    if (m_pkLayout != nullptr)
        m_pkLayout->CalcKeyRects(GetWidth(), vHeight);
}

// ---------------------------------------------------------------------------------------------
// Keys

Layout_t::KeyboardKey_t* CGUIOnscreenKeyboard::GetSelectedKey() const
{
    // The key is looked up from the stored line and key indices on the current page, whatever
    // bSelected says. Callers that care check bSelected first. Returns null when there is no
    // layout, no such page, or an index is out of range.
    const Layout_t::KeyboardPage_t* pkPage = m_pkLayout != nullptr ? m_pkLayout->GetPage(m_ubCurrentPageIndex) : nullptr;
    if (pkPage == nullptr || m_kLastSelectedButton.uiLineIndex >= pkPage->pkLines.GetQuantity())
        return nullptr;
    const Layout_t::KeyboardLine_t* pkLine = pkPage->pkLines[m_kLastSelectedButton.uiLineIndex];
    if (m_kLastSelectedButton.uiKeyIndex >= pkLine->pkKeys.GetQuantity())
        return nullptr;
    return pkLine->pkKeys[m_kLastSelectedButton.uiKeyIndex];
}

CGUIEdit* CGUIOnscreenKeyboard::GetObject()
{
    // An explicit target wins. Without one, the edit is whatever object currently has focus.
    CGUIObject* pkTarget = m_eTargetObject != NO_HANDLE
                               ? FindByID(m_eTargetObject)
                               : CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    m_pkEdit = dynamic_cast<CGUIEdit*>(pkTarget);
    if (m_pkEdit == nullptr)
    {
        // When the object is not an edit itself, the target handle is tried as an input field that
        // wraps an edit. This second lookup always uses m_eTargetObject, so with NO_HANDLE it
        // finds nothing.
        CGUIBaseInputField* pkField = dynamic_cast<CGUIBaseInputField*>(FindByID(m_eTargetObject));
        if (pkField != nullptr)
            m_pkEdit = pkField->GetEdit();
    }
    return m_pkEdit;
}

void CGUIOnscreenKeyboard::InsertKey()
{
    // Starts from the selected main key. Nothing happens when no key is selected or the indices no
    // longer match the page.
    Layout_t::KeyboardKey_t* pkKey = m_kLastSelectedButton.bSelected ? GetSelectedKey() : nullptr;
    if (pkKey == nullptr)
        return;
    // A sub key counts only while it names one of this key's sub keys.
    if (m_kLastSelectedButton.bSubCharsSelected && m_kLastSelectedButton.uiSubCharsKeyIndex < SubKeyCount(*pkKey))
        pkKey = pkKey->pkSubChars->pkKeys[m_kLastSelectedButton.uiSubCharsKeyIndex];
    // Built before the switch so that both the keystroke branch and the page-switch path below can
    // log it.
    const uB_String kDebugLine =
        uB_String("char: ") + pkKey->kString + " code: " + uB_String(static_cast<uB_Int>(pkKey->uiKeyCode)) + "\n";
    Layout_t::KeyboardPageType_t ePage = Layout_t::PT_UNKNOWN;
    switch (pkKey->eType)
    {
    case Layout_t::KT_PRINTABLE_KEY:
    case Layout_t::KT_SPECIAL_KEY:
    {
        // Printable and special keys both go out as key codes through the keyboard behaviour. When
        // no edit can be found, the key is dropped after the debug log.
        CGUIEdit* pkEdit = GetObject();
        // What goes into a password field stays out of the log.
        const uB_Bool bSecret =
            pkEdit != nullptr && pkEdit->GetLabel() != nullptr && pkEdit->GetLabel()->IsPasswordMode();
        if (!bSecret)
            GUI_LOG_DEBUG(kDebugLine);
        if (pkEdit != nullptr)
            CGUIKeyboardBehaviour::SendKeyCode(*pkEdit, pkKey->uiKeyCode);
        return;
    }
    case Layout_t::KT_PAGE_UPPERCASE:
        ePage = Layout_t::PT_UPPERCASE;
        break;
    case Layout_t::KT_PAGE_LOWERCASE:
        ePage = Layout_t::PT_LOWERCASE;
        break;
    case Layout_t::KT_PAGE_NUMBERS:
        ePage = Layout_t::PT_NUMBERS;
        break;
    case Layout_t::KT_PAGE_SYMBOLS:
        ePage = Layout_t::PT_SYMBOLS;
        break;
    default:
        break;
    }
    // Reached only by page keys and by key types the switch does not handle. The latter are logged
    // and do nothing else.
    GUI_LOG_DEBUG(kDebugLine);
    uB_UByte ubPage = 0;
    // A page key whose page type the layout lacks leaves the current page in place.
    if (ePage != Layout_t::PT_UNKNOWN && m_pkLayout->FindPage(ePage, ubPage))
    {
        m_ubCurrentPageIndex = ubPage;
        // The stored line and key indices belong to the old page, so they are cleared before the
        // new page is drawn.
        ResetSelection();
        InvalidateArea();
    }
}

// ---------------------------------------------------------------------------------------------
// Pointer input and timers

CGUIPoint CGUIOnscreenKeyboard::KeyOrigin() const
{
    // Key rects are laid out for the unexpanded height. While expanded, the extra height lies
    // above the keys, so the origin moves down by the difference. For example, with height 260 and
    // original height 200, the keys start 60 below the top.
    return CGUIPoint(GetAbsXPos(), GetAbsYPos() + GetHeight() - m_vOriginalHeight);
}

CGUIRect CGUIOnscreenKeyboard::PlacedKeyRect(const Layout_t::KeyboardKey_t& rkKey) const
{
    const CGUIPoint kOrigin = KeyOrigin();
    // Converts a layout-relative key rect to absolute coordinates for invalidation and drawing.
    return CGUIRect(rkKey.kRect.GetX1() + kOrigin.GetX(), rkKey.kRect.GetY1() + kOrigin.GetY(),
                    rkKey.kRect.GetX2() + kOrigin.GetX(), rkKey.kRect.GetY2() + kOrigin.GetY());
}

uB_Bool CGUIOnscreenKeyboard::GetKeyIndex(const uB_Value& vAbsX, const uB_Value& vAbsY, uB_Bool& bSubChars,
                                          uB_UInt& ruiLineIndex, uB_UInt& ruiKeyIndex) const
{
    if (m_pkLayout == nullptr)
        return false;
    // While the sub-character popup shows, a point inside it is tested only against the popup's
    // cells. A point between cells returns false instead of hitting the main key underneath.
    if (m_bShowSubChars && Holds(m_kSubCharsRect, vAbsX, vAbsY))
    {
        const Layout_t::KeyboardKey_t* pkKey = m_kLastSelectedButton.bSelected ? GetSelectedKey() : nullptr;
        for (uB_UInt ui = 0; pkKey != nullptr && ui < SubKeyCount(*pkKey); ++ui)
        {
            // Sub-key rects are absolute, since DoDraw writes them from m_kSubCharsRect. The point
            // is therefore tested without subtracting the origin, and only after a popup has been
            // drawn at least once.
            if (Holds(pkKey->pkSubChars->pkKeys[ui]->kRect, vAbsX, vAbsY))
            {
                bSubChars = true;
                ruiLineIndex = 0;
                ruiKeyIndex = ui;
                return true;
            }
        }
        return false;
    }
    // Main keys are tested in layout-relative coordinates, on a single row chosen by height.
    const Layout_t::KeyboardPage_t* pkPage = m_pkLayout->GetPage(m_ubCurrentPageIndex);
    if (pkPage == nullptr || pkPage->pkLines.GetQuantity() == 0)
        return false;
    const uB_UInt uiLines = pkPage->pkLines.GetQuantity();
    const CGUIPoint kOrigin = KeyOrigin();
    const uB_Value vX = vAbsX - kOrigin.GetX();
    const uB_Value vY = vAbsY - kOrigin.GetY();
    // Above the key area or without any height the row saturates instead of converting wildly.
    uB_UInt uiRow = GUITruncToSize(std::floor(static_cast<double>(vY) /
                                              (static_cast<double>(m_vOriginalHeight) / static_cast<double>(uiLines))));
    // A point below the last row, for example y = 260 in that case (row 5), is clamped to the last
    // row, 3. Only that row's keys are then tested.
    if (uiRow >= uiLines)
        uiRow = uiLines - 1;
    const Layout_t::KeyboardLine_t* pkLine = pkPage->pkLines[uiRow];
    for (uB_UInt ui = 0; ui < pkLine->pkKeys.GetQuantity(); ++ui)
    {
        if (Holds(pkLine->pkKeys[ui]->kRect, vX, vY))
        {
            ruiLineIndex = uiRow;
            ruiKeyIndex = ui;
            return true;
        }
    }
    return false;
}

void CGUIOnscreenKeyboard::StartTimer(const uB_UInt& uiInterval)
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Removing first keeps at most one callback per keyboard and restarts the interval from now.
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(uiInterval, this);
}

void CGUIOnscreenKeyboard::StopTimer() { CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this); }

// A press on a main key selects it and starts the hold timer. A press anywhere else, including
// inside the popup, clears the selection. Either way the press counts as handled, and
// m_bButtonDown marks it for DoDragEnd.
uB_Bool CGUIOnscreenKeyboard::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    uB_Bool bSubChars = false;
    uB_UInt uiLine = 0;
    uB_UInt uiKey = 0;
    if (GetKeyIndex(vAbsX, vAbsY, bSubChars, uiLine, uiKey) && !bSubChars)
    {
        // Pressing the key that is already selected keeps its sub-key choice. Any other key drops
        // it.
        if (!m_kLastSelectedButton.bSelected || uiLine != m_kLastSelectedButton.uiLineIndex ||
            uiKey != m_kLastSelectedButton.uiKeyIndex)
            m_kLastSelectedButton.bSubCharsSelected = false;
        m_kLastSelectedButton.bSelected = true;
        m_kLastSelectedButton.uiLineIndex = uiLine;
        m_kLastSelectedButton.uiKeyIndex = uiKey;
        const Layout_t::KeyboardKey_t* pkKey = GetSelectedKey();
        if (pkKey != nullptr)
        {
            // Marks that the hold has not fired yet for this press. DoButtonUp uses this to decide
            // whether a backspace still needs its single insert.
            m_bTimerTriggered = false;
            StartTimer(cuiHoldTime);
            Gfx().InvalidateRect(PlacedKeyRect(*pkKey));
        }
    }
    else
    {
        ResetSelection();
    }
    m_bButtonDown = true;
    return true;
}

uB_Bool CGUIOnscreenKeyboard::DoDrag(const uB_Value&, const uB_Value&, const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    uB_Bool bSubChars = false;
    uB_UInt uiLine = 0;
    uB_UInt uiKey = 0;
    SelectedButton_t& rkSel = m_kLastSelectedButton;
    // Four cases follow: the pointer left every key; it is over a popup cell; it is still on the
    // same main key; or it moved to another main key.
    if (!GetKeyIndex(vAbsX, vAbsY, bSubChars, uiLine, uiKey))
    {
        ResetSelection();
    }
    else if (bSubChars)
    {
        // Only the popup is invalidated when the highlighted sub key changes.
        if (!rkSel.bSubCharsSelected || rkSel.uiSubCharsKeyIndex != uiKey)
            Gfx().InvalidateRect(m_kSubCharsRect);
        rkSel.bSubCharsSelected = true;
        rkSel.uiSubCharLineIndex = uiLine;
        rkSel.uiSubCharsKeyIndex = uiKey;
    }
    else if (rkSel.bSelected && uiLine == rkSel.uiLineIndex && uiKey == rkSel.uiKeyIndex)
    {
        InvalidateArea();
    }
    else
    {
        // Moving onto another key restarts the hold timer for it and hides any popup. The old
        // popup area and both key rects are invalidated so that they redraw.
        StartTimer(cuiHoldTime);
        if (m_kSubCharsRect.IsComprehensive())
            Gfx().InvalidateRect(m_kSubCharsRect);
        const Layout_t::KeyboardKey_t* pkPrevious = rkSel.bSelected ? GetSelectedKey() : nullptr;
        if (pkPrevious != nullptr)
            Gfx().InvalidateRect(PlacedKeyRect(*pkPrevious));
        m_bShowSubChars = false;
        rkSel.bSelected = true;
        rkSel.uiLineIndex = uiLine;
        rkSel.uiKeyIndex = uiKey;
        // A sub key chosen in the popup of the key before is not one of this key's.
        rkSel.bSubCharsSelected = false;
        rkSel.uiSubCharLineIndex = 0;
        rkSel.uiSubCharsKeyIndex = 0;
        const Layout_t::KeyboardKey_t* pkKey = GetSelectedKey();
        if (pkKey != nullptr)
            Gfx().InvalidateRect(PlacedKeyRect(*pkKey));
    }
    InvalidateArea();
    return true;
}

// Fires once per StartTimer call, because it stops the timer first. The first firing comes after
// cuiHoldTime on a held key.
void CGUIOnscreenKeyboard::DoAnimate(const uB_Value&)
{
    m_bTimerTriggered = true;
    StopTimer();
    const Layout_t::KeyboardKey_t* pkKey = m_kLastSelectedButton.bSelected ? GetSelectedKey() : nullptr;
    if (pkKey == nullptr)
        return;
    // A held backspace types once per firing and re-arms with cuiRepeatTime until DoButtonUp stops
    // the timer.
    if (IsBackspace(*pkKey))
    {
        InsertKey();
        StartTimer(cuiRepeatTime);
        return;
    }
    if (!m_bAllowSubChars)
        return;
    // The popup flag is set even for keys with no sub characters. DoDraw then draws no popup and
    // falls through to the normal selected-key drawing.
    m_bShowSubChars = true;
    if (SubKeyCount(*pkKey) != 0)
    {
        // The popup needs one key height per row. If that is more than the space above the key's
        // top in layout coordinates, the keyboard grows by that height. For example, 2 rows of 40
        // need 80, so a key at y 30 grows the keyboard to its original height plus 80.
        const uB_Value vPopupHeight = static_cast<uB_Value>(pkKey->pkSubChars->uiNumRows) * pkKey->kRect.GetHeight();
        if (vPopupHeight > pkKey->kRect.GetY1())
            ExpandKeyboard(vPopupHeight + m_vOriginalHeight);
    }
    InvalidateArea();
}

// Grows the keyboard upward and keeps its bottom edge in place. For example, relative y 400 and
// height 200 expanded to 280 give relative y 320, so the bottom stays at 600.
void CGUIOnscreenKeyboard::ExpandKeyboard(const uB_Value& vNeededHeight)
{
    if (GetHeight() == vNeededHeight)
        return;
    // The unexpanded position and height are saved only on the first expansion, so ResetKeyboard
    // returns to the real original and not to an intermediate size.
    if (!m_bExpanded)
    {
        m_vOriginalYPos = GetRelYPos();
        m_vOriginalHeight = GetHeight();
        m_bExpanded = true;
    }
    // Invalidating before and after the move redraws both the old and the new area.
    InvalidateArea();
    SetRelYPos(GetRelYPos() - (vNeededHeight - GetHeight()));
    CGUIObject::SetHeight(vNeededHeight);
    InvalidateArea();
}

void CGUIOnscreenKeyboard::ResetKeyboard()
{
    // Does nothing unless ExpandKeyboard actually changed the size.
    if (!m_bExpanded)
        return;
    InvalidateArea();
    SetRelYPos(m_vOriginalYPos);
    CGUIObject::SetHeight(m_vOriginalHeight);
    InvalidateArea();
    m_bExpanded = false;
}

uB_Bool CGUIOnscreenKeyboard::DoButtonUp(const uB_Value&, const uB_Value&)
{
    StopTimer();
    // Hides the popup and invalidates its area before the selection is cleared.
    if (m_bShowSubChars)
    {
        InvalidateArea();
        m_bShowSubChars = false;
    }
    const Layout_t::KeyboardKey_t* pkKey = GetSelectedKey();
    if (pkKey != nullptr)
    {
        Gfx().InvalidateRect(PlacedKeyRect(*pkKey));
        // A held backspace has typed itself with every repetition.
        if (!(IsBackspace(*pkKey) && m_bTimerTriggered))
            InsertKey();
    }
    m_bButtonDown = false;
    // Every release ends with no selection and the keyboard back at its unexpanded size.
    ResetSelection();
    ResetKeyboard();
    return true;
}

uB_Bool CGUIOnscreenKeyboard::DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // Returns false when no press is active on this keyboard, so a drag end without a preceding
    // DoButtonDown does nothing.
    if (!m_bButtonDown)
        return false;
    ResetSelection();
    return DoButtonUp(vAbsX, vAbsY);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CGUIOnscreenKeyboard::DrawKey(uB_String* pkString, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                                   const uB_Value& vHeight, const uB_UInt& uiColor)
{
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetForegroundColor(uiColor);
    uB_Value vTextWidth = 0;
    uB_Value vTextHeight = 0;
    rkGfx.RequiredSpace(pkString, vTextWidth, vTextHeight);
    // Centers the text horizontally by its measured width. Vertically it places the text at half
    // of the height given. Callers pass the line or key height minus the font height. For example,
    // a line of 50 with a font of 20 puts the text 15 below the top.
    rkGfx.Text(vX + (vWidth - vTextWidth) * 0.5f, vY + 0.5f * vHeight, pkString);
}

void CGUIOnscreenKeyboard::DrawSelectedBackground(const CGUIRect& kRect)
{
    CGfxWrap& rkGfx = Gfx();
    // The selected image, when set, wins over the selected color.
    if (m_eImageSelected != DUMMY_IMAGE)
    {
        rkGfx.BlitImgNinePatch(m_eImageSelected, kRect, m_kNinePatch, 255);
        return;
    }
    rkGfx.SetForegroundColor(GetBackgroundColorSelected());
    rkGfx.FilledRect(kRect);
}

uB_Bool CGUIOnscreenKeyboard::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetFont(m_eFont);
    // Without a usable layout, the whole control is filled with the background color and the
    // placeholder text is centered in it.
    if (m_pkLayout == nullptr || m_pkLayout->GetNumberOfPages() == 0)
    {
        const CGUIRect kAbs = GetAbsRect();
        rkGfx.SetForegroundColor(GetBackgroundColor());
        rkGfx.FilledRect(kAbs);
        uB_String kText("No Layout Loaded");
        uB_Value vWidth = 0;
        uB_Value vHeight = 0;
        rkGfx.RequiredSpace(&kText, vWidth, vHeight);
        rkGfx.SetForegroundColor(GetFontColor());
        rkGfx.Text(kAbs.GetX1() + (kAbs.GetWidth() - vWidth) / 2, kAbs.GetY1() + (kAbs.GetHeight() - vHeight) / 2,
                   &kText);
        return true;
    }
    // Font height from ascender minus descender. It is subtracted from key heights before DrawKey
    // halves them.
    const uB_Value vFontHeight = static_cast<uB_Value>(rkGfx.GetAscender() - rkGfx.GetDescender());
    const CGUIRect kInvalid = rkGfx.GetInvalidatedRect();
    const CGUIPoint kOrigin = KeyOrigin();
    const uB_Bool bPlain = m_eImage == DUMMY_IMAGE;
    // With no button image, the key area is filled with the background color once, instead of
    // drawing a nine-patch per key.
    if (bPlain)
    {
        rkGfx.SetForegroundColor(GetBackgroundColor());
        // The fill starts at KeyOrigin, so while expanded the band added above the keys is not
        // filled here.
        rkGfx.FilledRect(CGUIRect(kOrigin.GetX(), kOrigin.GetY(), GetAbsXPosREdge(), GetAbsYPosBEdge()));
    }
    const Layout_t::KeyboardPage_t* pkPage = m_pkLayout->GetPage(m_ubCurrentPageIndex);
    if (pkPage != nullptr && pkPage->pkLines.GetQuantity() != 0)
    {
        // Text is placed by the even row height derived from the unexpanded height, not by each
        // key's own rect height.
        const uB_Value vLineHeight = m_vOriginalHeight / static_cast<uB_Value>(pkPage->pkLines.GetQuantity());
        for (uB_UInt uiLine = 0; uiLine < pkPage->pkLines.GetQuantity(); ++uiLine)
        {
            const Layout_t::KeyboardLine_t* pkLine = pkPage->pkLines[uiLine];
            for (uB_UInt uiKey = 0; uiKey < pkLine->pkKeys.GetQuantity(); ++uiKey)
            {
                Layout_t::KeyboardKey_t* pkKey = pkLine->pkKeys[uiKey];
                const CGUIRect kRect = PlacedKeyRect(*pkKey);
                // Keys outside the invalidated rect are skipped, so small invalidations redraw
                // only the keys they touch.
                if (!kRect.Overlaps(kInvalid))
                    continue;
                if (m_kLastSelectedButton.bSelected && m_kLastSelectedButton.uiLineIndex == uiLine &&
                    m_kLastSelectedButton.uiKeyIndex == uiKey)
                    DrawSelectedBackground(kRect);
                else if (!bPlain)
                    rkGfx.BlitImgNinePatch(m_eImage, kRect, m_kNinePatch, 255);
                DrawKey(&pkKey->kString, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), vLineHeight - vFontHeight,
                        GetFontColor());
            }
        }
    }
    Layout_t::KeyboardKey_t* pkKey = m_kLastSelectedButton.bSelected ? GetSelectedKey() : nullptr;
    if (pkKey == nullptr)
        return true;
    const CGUIRect kKey = PlacedKeyRect(*pkKey);
    const uB_Value vKeyWidth = kKey.GetWidth();
    const uB_Value vKeyHeight = kKey.GetHeight();
    // The popup is drawn last so that it lies over the keys. Its rows come from uiNumRows, with 0
    // treated as 1, and each row holds the count divided by the rows, rounded up. For example, 5
    // sub keys in 2 rows give 3 per row.
    if (pkKey->eType == Layout_t::KT_PRINTABLE_KEY && m_bShowSubChars && SubKeyCount(*pkKey) != 0)
    {
        const uB_UInt uiCount = SubKeyCount(*pkKey);
        const uB_UInt uiRows = pkKey->pkSubChars->uiNumRows != 0 ? pkKey->pkSubChars->uiNumRows : 1;
        const uB_UInt uiPerRow = (uiCount + uiRows - 1) / uiRows;
        uB_Value vCellWidth = vKeyWidth;
        const uB_Value vRoom = GetWidth() - 2 * cvEdgeMargin;
        // Cells shrink so that a row fits inside the margins. With width 300, room is 290, so 5
        // cells of a 60-wide key become 58 each.
        if (vCellWidth * static_cast<uB_Value>(uiPerRow) > vRoom)
            vCellWidth = vRoom / static_cast<uB_Value>(uiPerRow);
        const uB_Value vCellHeight = vKeyHeight;
        const uB_Value vPopupWidth = std::ceil(static_cast<uB_Value>(uiPerRow) * vCellWidth);
        const uB_Value vPopupHeight = std::ceil(static_cast<uB_Value>(uiRows) * vCellHeight);
        uB_Value vX = std::floor(pkKey->kRect.GetX1() + vKeyWidth / 2 - vPopupWidth / 2);
        // The popup sits above the key and overlaps its top by the edge margin. DoAnimate's
        // expansion makes room for it above the key.
        const uB_Value vY = std::floor(pkKey->kRect.GetY1() - vPopupHeight + cvEdgeMargin);
        if (vX < cvEdgeMargin)
            vX = cvEdgeMargin;
        // Applied after the left clamp, so a popup wider than the room ends up aligned to the
        // right margin.
        if (vX > GetWidth() - vPopupWidth - cvEdgeMargin)
            vX = GetWidth() - cvEdgeMargin - vPopupWidth;
        // Stored in absolute coordinates, because GetKeyIndex and DoDrag test the pointer against
        // this rect and invalidate it.
        m_kSubCharsRect = CGUIRect(kOrigin.GetX() + vX, kOrigin.GetY() + vY, kOrigin.GetX() + vX + vPopupWidth,
                                   kOrigin.GetY() + vY + vPopupHeight);
        rkGfx.SetForegroundColor(GetBackgroundColor());
        rkGfx.FilledRect(m_kSubCharsRect);
        rkGfx.SetForegroundColor(0xFF000000);
        rkGfx.Rect(m_kSubCharsRect);
        for (uB_UInt ui = 0; ui < uiCount; ++ui)
        {
            Layout_t::KeyboardKey_t* pkSub = pkKey->pkSubChars->pkKeys[ui];
            const uB_Value vCellX = m_kSubCharsRect.GetX1() + static_cast<uB_Value>(ui % uiPerRow) * vCellWidth;
            const uB_Value vCellY = m_kSubCharsRect.GetY1() + static_cast<uB_Value>(ui / uiPerRow) * vCellHeight;
            // Each sub key's rect is overwritten with its absolute cell on every draw. These are
            // the rects GetKeyIndex hit-tests.
            pkSub->kRect = CGUIRect(vCellX, vCellY, vCellX + vCellWidth, vCellY + vCellHeight);
            uB_UInt uiColor = GetFontColor();
            if (m_kLastSelectedButton.bSubCharsSelected && m_kLastSelectedButton.uiSubCharsKeyIndex == ui)
            {
                rkGfx.SetForegroundColor(GetBackgroundColorSelected());
                rkGfx.FilledRect(pkSub->kRect);
                uiColor = GetFontColorSelected();
            }
            DrawKey(&pkSub->kString, vCellX, vCellY, vCellWidth, vCellHeight - vFontHeight, uiColor);
        }
        return true;
    }
    if (pkKey->eType == Layout_t::KT_PRINTABLE_KEY && m_bUseOverlay)
    {
        // The preview covers the key and one key height above it, and is then shifted sideways to
        // stay inside the edge margins.
        CGUIRect kPreview(kKey.GetX1(), kKey.GetY1() - vKeyHeight, kKey.GetX2(), kKey.GetY2());
        if (kPreview.GetX1() < GetAbsXPos() + cvEdgeMargin)
            kPreview.Move(GetAbsXPos() + cvEdgeMargin - kPreview.GetX1(), 0);
        if (kPreview.GetX2() > GetAbsXPosREdge() - cvEdgeMargin)
            kPreview.Move(GetAbsXPosREdge() - cvEdgeMargin - kPreview.GetX2(), 0);
        if (m_eImageOverlay != DUMMY_IMAGE)
        {
            rkGfx.BlitImgNinePatch(m_eImageOverlay, kPreview, m_kNinePatch, 255);
        }
        else
        {
            rkGfx.SetForegroundColor(GetOverlayColor());
            rkGfx.FilledRect(kPreview);
        }
        // The label is drawn at the top of the preview with the key's height, so it appears in the
        // upper half, above the finger.
        DrawKey(&pkKey->kString, kPreview.GetX1(), kPreview.GetY1(), vKeyWidth, vKeyHeight - vFontHeight,
                GetFontColorSelected());
        return true;
    }
    // Separators get no highlight. Every other selected key gets the selected background and font
    // color.
    if (pkKey->eType != Layout_t::KT_SEPARATOR)
    {
        DrawSelectedBackground(kKey);
        DrawKey(&pkKey->kString, kKey.GetX1(), kKey.GetY1(), vKeyWidth, vKeyHeight - vFontHeight,
                GetFontColorSelected());
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Stream format

void CGUIOnscreenKeyboard::ReadFromStream()
{
    // The header is read first and yields the stream's version. Fields below must stay in the
    // order WriteToStream writes them.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiStreamVersion, cuiMinStreamVersion);
    StopTimer();
    // All held resources and the layout are released before reading, so each setter below starts
    // from dummy values and requests only what the stream names.
    DeInit();
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcGroupTag);
    m_eLayout = rkReader.ReadGeneralResourceID("Layout");
    SetFont(rkReader.ReadFontID("Font"));
    SetColorProperty(INDEX_FONT_COLOR, rkReader.ReadColor("FontColor"));
    SetColorProperty(INDEX_FONT_COLOR_SELECTED, rkReader.ReadColor("FontColorSelected"));
    SetBackgroundImage(rkReader.ReadImageID("ButtonImage"));
    SetColorProperty(INDEX_BACKGROUND_COLOR, rkReader.ReadColor("BackgroundColor"));
    SetBackgroundImageSelected(rkReader.ReadImageID("ButtonImageSelected"));
    SetColorProperty(INDEX_BACKGROUND_COLOR_SELECTED, rkReader.ReadColor("BackgroundColorSelected"));
    // Streams older than version 2 carry no overlay fields and get the overlay preview on, in
    // white, with no image.
    if (uiVersion >= 2)
    {
        SetOverlayImage(rkReader.ReadImageID("OverlayImage"));
        SetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, rkReader.ReadColor("BackgroundColorOverlay"));
        m_bUseOverlay = rkReader.ReadBool("UseOverlay");
    }
    else
    {
        SetOverlayImage(DUMMY_IMAGE);
        SetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, 0xFFFFFFFFu);
        m_bUseOverlay = true;
    }
    // Streams older than version 3 allow sub characters.
    m_bAllowSubChars = uiVersion >= 3 ? rkReader.ReadBool("AllowSubChars") : true;
    m_kNinePatch.ReadFromStream();
    m_eTargetObject = rkReader.ReadObjectID("TargetObject");
    rkReader.DeleteCommentTag(cpcGroupEndTag);
    // Runtime state is reset for the new object. The cached edit, page, selection, popup and
    // expansion all restart.
    m_pkEdit = nullptr;
    m_ubCurrentPageIndex = 0;
    ResetSelection();
    m_bShowSubChars = false;
    m_bExpanded = false;
    m_vOriginalYPos = GetRelYPos();
    m_vOriginalHeight = GetHeight();
    SetFocussable(false);
    // The layout is loaded last, once the base object's size has been read.
    LoadLayout(m_eLayout);
}

void CGUIOnscreenKeyboard::WriteToStream(uB_Bool bWriteClassID)
{
    // Always writes the current version with every field, including the overlay and sub-character
    // fields that older readers skip by version.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_ONSCREEN_KEYBOARD, cuiStreamVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcGroupTag);
    rkWriter.WriteGeneralResourceID(m_eLayout, "Layout");
    rkWriter.WriteFontID(m_eFont, "Font");
    rkWriter.WriteColor(GetColorProperty(INDEX_FONT_COLOR), "FontColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_FONT_COLOR_SELECTED), "FontColorSelected");
    rkWriter.WriteImageID(m_eImage, "ButtonImage");
    rkWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR), "BackgroundColor");
    rkWriter.WriteImageID(m_eImageSelected, "ButtonImageSelected");
    rkWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR_SELECTED), "BackgroundColorSelected");
    rkWriter.WriteImageID(m_eImageOverlay, "OverlayImage");
    rkWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY), "BackgroundColorOverlay");
    rkWriter.WriteBool(m_bUseOverlay, "UseOverlay");
    rkWriter.WriteBool(m_bAllowSubChars, "AllowSubChars");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteObjectID(m_eTargetObject, "TargetObject");
    rkWriter.WriteCommentTag(cpcGroupEndTag);
    WriteStreamingFooter(bWriteClassID);
}
