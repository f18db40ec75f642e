// CGUIOnscreenKeyboard: a self-drawn virtual keyboard that shows one page of a layout model and types into an edit field.
#ifndef GUIONSCREENKEYBOARD_H
#define GUIONSCREENKEYBOARD_H

#include "Control/GUIOnscreenKeyboardLayout.h"
#include "GUIColorPropertyObserver.h"
#include "GUIFontResources.h"
#include "Control/GUIKeyboardLayoutInterpreter.h"
#include "GUIGeneralResources.h"
#include "GUIGlobalProperties.h"
#include "GUIImageResources.h"
#include "GUINinePatch.h"
#include "GUIObject.h"

class CGUIEdit;
class CGUIOnscreenKeyboard;
class uB_File;

// The keyboard's interpreter for layouts registered as general resources.
class OnScreenKeyboardLayoutInterpreter : public TKeyboardLayoutInterpreter<CGUIOnscreenKeyboard>
{
public:
    using TKeyboardLayoutInterpreter<CGUIOnscreenKeyboard>::TKeyboardLayoutInterpreter;
};

// Keys are typed on release. Holding a key 500 ms opens the popup of its sub keys (the keyboard
// grows upward when the popup would not fit above the key) or, for backspace, repeats it every
// 250 ms. The keyboard owns its layout and holds one request on its font and on each image other
// than DUMMY_IMAGE. It never takes the focus, so the edit field keeps it.
class CGUIOnscreenKeyboard : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    using CGUIColorPropertyObserver::OnNotification;

    static const uB_Char* const XMLTAG_ONSCREENKEYBOARD;

    static constexpr uB_UInt INDEX_FONT_COLOR = 0;
    static constexpr uB_UInt INDEX_FONT_COLOR_SELECTED = 1;
    static constexpr uB_UInt INDEX_BACKGROUND_COLOR = 2;
    static constexpr uB_UInt INDEX_BACKGROUND_COLOR_SELECTED = 3;
    static constexpr uB_UInt INDEX_BACKGROUND_COLOR_OVERLAY = 4;

    // The milliseconds a key is held before it opens its sub keys, and between backspace repeats.
    static constexpr uB_UInt cuiHoldTime = 500;
    static constexpr uB_UInt cuiRepeatTime = 250;

    CGUIOnscreenKeyboard();
    CGUIOnscreenKeyboard(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                         const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID);
    ~CGUIOnscreenKeyboard() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    // ---- layout ----
    // Nothing for DUMMY_RESOURCE; "layout file not found!" for a resource without a path.
    void LoadLayout(const GeneralResource_t& reResource);
    // Whether a layout with pages was read; a layout that fails to read is dropped.
    uB_Bool LoadLayout(const uB_String& rkLayoutFile);
    uB_Bool LoadLayout(uB_File* pkFile, const uB_String& kFileExtension);
    // Takes ownership of pkLayout; the layout held before is not deleted.
    void SetLayout(CGUIOnscreenKeyboardLayout* pkLayout);
    CGUIOnscreenKeyboardLayout* GetLayout() const { return m_pkLayout; }
    GeneralResource_t GetLayoutResource() const { return m_eLayout; }

    // ---- appearance; no setter invalidates ----
    void SetFont(const FontResource_t& eFont);
    FontResource_t GetFont() const { return m_eFont; }
    void SetFontColor(const uB_UInt& uiColor);
    void SetFontColor(const GlobalProperty_t& eProperty);
    uB_UInt GetFontColor() const { return GetColorValue(INDEX_FONT_COLOR); }
    void SetFontColorSelected(const uB_UInt& uiColor);
    void SetFontColorSelected(const GlobalProperty_t& eProperty);
    uB_UInt GetFontColorSelected() const { return GetColorValue(INDEX_FONT_COLOR_SELECTED); }
    // The three background colours drop the matching image, so that the colour shows.
    void SetBackgroundColor(const uB_UInt& uiColor);
    void SetBackgroundColor(const GlobalProperty_t& eProperty);
    uB_UInt GetBackgroundColor() const { return GetColorValue(INDEX_BACKGROUND_COLOR); }
    void SetBackgroundColorSelected(const uB_UInt& uiColor);
    void SetBackgroundColorSelected(const GlobalProperty_t& eProperty);
    uB_UInt GetBackgroundColorSelected() const { return GetColorValue(INDEX_BACKGROUND_COLOR_SELECTED); }
    void SetOverlayColor(const uB_UInt& uiColor);
    void SetOverlayColor(const GlobalProperty_t& eProperty);
    uB_UInt GetOverlayColor() const { return GetColorValue(INDEX_BACKGROUND_COLOR_OVERLAY); }
    void SetBackgroundImage(const ImageResource_t& eImage);
    ImageResource_t GetBackgroundImage() const { return m_eImage; }
    void SetBackgroundImageSelected(const ImageResource_t& eImage);
    ImageResource_t GetBackgroundImageSelected() const { return m_eImageSelected; }
    void SetOverlayImage(const ImageResource_t& eImage);
    ImageResource_t GetOverlayImage() const { return m_eImageOverlay; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }

    // ---- behaviour ----
    // NO_HANDLE: the focussed object.
    void SetTargetObject(const ObjectHandle_t& eObjectID);
    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }
    void SetUseOverlay(const uB_Bool& bUseOverlay) { m_bUseOverlay = bUseOverlay; }
    uB_Bool GetUseOverlay() const { return m_bUseOverlay; }
    void SetAllowSubChars(const uB_Bool& bAllowSubChars) { m_bAllowSubChars = bAllowSubChars; }
    uB_Bool GetAllowSubChars() const { return m_bAllowSubChars; }
    // Only an index below the layout's number of pages is taken; nothing is invalidated.
    void SetPageIndex(const uB_UByte& ubPageIndex);
    uB_UByte GetPageIndex() const { return m_ubCurrentPageIndex; }

    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;

    // ---- input and drawing; every pointer event counts as handled ----
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoButtonUp(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // A release outside the keyboard reaches it only as the end of the drag: it types nothing,
    // but stops the timers and closes what the press opened.
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    void DoAnimate(const uB_Value& vTimes) override;
    uB_Bool DoDraw() override;

protected:
    struct SelectedButton_t
    {
        uB_Bool bSelected;
        uB_UInt uiLineIndex;
        uB_UInt uiKeyIndex;
        uB_Bool bSubCharsSelected;
        uB_UInt uiSubCharLineIndex;
        uB_UInt uiSubCharsKeyIndex;
    };

    void Init();
    void DeInit();

    // The key of the selection's indices on the current page; bSelected is not looked at.
    CGUIOnscreenKeyboardLayout::KeyboardKey_t* GetSelectedKey() const;
    // Finds the edit field to type into (m_pkEdit, null when none fits).
    CGUIEdit* GetObject();
    void InsertKey();
    uB_Bool GetKeyIndex(const uB_Value& vAbsX, const uB_Value& vAbsY, uB_Bool& bSubChars, uB_UInt& ruiLineIndex,
                        uB_UInt& ruiKeyIndex) const;
    void StartTimer(const uB_UInt& uiInterval);
    void StopTimer();
    void ExpandKeyboard(const uB_Value& vNeededHeight);
    void ResetKeyboard();
    void DrawSelectedBackground(const CGUIRect& kRect);
    void DrawKey(uB_String* pkString, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                 const uB_Value& vHeight, const uB_UInt& uiColor);

    GeneralResource_t m_eLayout;
    FontResource_t m_eFont;
    ImageResource_t m_eImage;
    ImageResource_t m_eImageSelected;
    ImageResource_t m_eImageOverlay;
    CGUINinePatch m_kNinePatch;
    ObjectHandle_t m_eTargetObject;
    CGUIEdit* m_pkEdit;
    CGUIOnscreenKeyboardLayout* m_pkLayout;
    uB_UByte m_ubCurrentPageIndex;
    uB_Bool m_bUseOverlay;
    uB_Bool m_bAllowSubChars;

    uB_Bool m_bShowSubChars;
    CGUIRect m_kSubCharsRect;
    uB_Bool m_bButtonDown;
    SelectedButton_t m_kLastSelectedButton;
    uB_Bool m_bExpanded;
    uB_Value m_vOriginalYPos;
    uB_Value m_vOriginalHeight;
    uB_Bool m_bTimerTriggered;

private:
    CGUIOnscreenKeyboard(const CGUIOnscreenKeyboard&);
    CGUIOnscreenKeyboard& operator=(const CGUIOnscreenKeyboard&);

    void ResetSelection();
    // The top-left corner of the key area: the keys stay at the bottom while the keyboard grows.
    CGUIPoint KeyOrigin() const;
    CGUIRect PlacedKeyRect(const CGUIOnscreenKeyboardLayout::KeyboardKey_t& rkKey) const;
    // A background colour shows only without the matching image.
    template <class T>
    void SetColorDroppingImage(uB_UInt uiIndex, ImageResource_t& reImage, const T& tColor);
    // Frees the old image's request and requests the new one; nothing when unchanged.
    static void ReplaceImage(ImageResource_t& reHeld, const ImageResource_t& eImage);
};

#endif
