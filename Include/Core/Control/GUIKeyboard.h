// CGUIKeyboard: a virtual keyboard of plain buttons in four groups, built from a keyboard layout file.
#ifndef GUIKEYBOARD_H
#define GUIKEYBOARD_H

#include "GUIColorPropertyObserver.h"
#include "GUICompositeObject.h"
#include "GUIFontResources.h"
#include "Control/GUIKeyboardLayoutInterpreter.h"
#include "GUIGeneralResources.h"
#include "GUIGlobalProperties.h"
#include "GUIImageResources.h"

class CGUIButton;
class CGUIKeyboard;
class uB_File;

// The keyboard's interpreter for layouts registered as general resources.
class KeyboardLayoutInterpreter : public TKeyboardLayoutInterpreter<CGUIKeyboard>
{
public:
    using TKeyboardLayoutInterpreter<CGUIKeyboard>::TKeyboardLayoutInterpreter;
};

// The groups are children with the IDs OBJ_KEYBOARD_LAYOUT_ABC_CAPITAL to OBJ_KEYBOARD_LAYOUT_SYM,
// each filling the keyboard; a key button carries a key behaviour that types into the focussed
// object, the four set-switch keys show their group and hide their own. The keyboard holds no
// resource requests; its buttons request their images.
class CGUIKeyboard : public CGUICompositeObject, public CGUIColorPropertyObserver
{
public:
    using CGUIColorPropertyObserver::OnNotification;

    static const uB_Char* const XMLTAG_KEYBOARD;
    static const uB_String ms_kSpace;
    static const uB_String ms_kEnter;
    static const uB_String ms_kBackspace;
    static const uB_String ms_kABCCapitalLayout;
    static const uB_String ms_kAbcLayout;
    static const uB_String ms_k123Layout;
    static const uB_String ms_kSymLayout;

    static constexpr uB_UInt INDEX_COLOR_STANDARD = 0;
    static constexpr uB_UInt INDEX_COLOR_HIGHLIGHTED = 1;
    static constexpr uB_UInt INDEX_COLOR_GRAYEDOUT = 2;
    static constexpr uB_UInt INDEX_COLOR_PRESSED = 3;

    CGUIKeyboard();
    CGUIKeyboard(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                 const uB_Value& vHeight, ObjectHandle_t eTargetObject, const ObjectHandle_t& eID);
    ~CGUIKeyboard() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    // NO_HANDLE: the focussed object.
    void SetTargetObject(ObjectHandle_t eTargetObject) { m_eTargetObject = eTargetObject; }
    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }
    // A keyboard that came with buttons from a stream keeps them for its first layout ID.
    void SetLayout(const GeneralResource_t& eLayout);
    GeneralResource_t GetLayout() const { return m_eLayout; }

    // The resource form leaves the layout ID alone.
    void LoadLayout(const GeneralResource_t& reResource);
    // Whether the layout was read completely.
    uB_Bool LoadLayout(const uB_String& rkLayoutFile);
    uB_Bool LoadLayout(uB_File* pkFile, const uB_String& kFileExtension);

    void SetFont(const FontResource_t& eFont);
    FontResource_t GetFont() const { return m_eFont; }
    void SetColors(const uB_UInt& uiColorStandard, const uB_UInt& uiColorHighlighted, const uB_UInt& uiColorGrayedOut,
                   const uB_UInt& uiColorPressed);
    void SetColors(const GlobalProperty_t& eColorStandard, const GlobalProperty_t& eColorHighlighted,
                   const GlobalProperty_t& eColorGrayedOut, const GlobalProperty_t& eColorPressed);
    void GetColors(uB_UInt& uiColorStandard, uB_UInt& uiColorHighlighted, uB_UInt& uiColorGrayedOut,
                   uB_UInt& uiColorPressed) const;
    // Existing buttons take the images at the next refresh of the buttons (SetFont, SetColors).
    void SetImages(const ImageResource_t& eImageNormal, const ImageResource_t& eImageHighlighted,
                   const ImageResource_t& eImagePressed, const ImageResource_t& eImageGrayedOut,
                   const ImageResource_t& eImageFocused);
    void GetImages(ImageResource_t& eImageNormal, ImageResource_t& eImageHighlighted, ImageResource_t& eImagePressed,
                   ImageResource_t& eImageGrayedOut, ImageResource_t& eImageFocused) const;

    // Delivers the key to the target as the key behaviour does; only warns when it cannot.
    void HandleKey(uB_UInt uiKeyCode);

protected:
    void Init();
    // The index of the first new child; 0 when nothing is built.
    uB_UInt CreateKeyboardRow(CGUICompositeObject* pkParent, uB_UInt uiTotalNOFRowsInKeyboard, uB_UInt uiRowIndex,
                              uB_Value vXOffset, uB_UInt uiNOFButtons, const uB_Value* pWidths,
                              const uB_String* pLabels);
    virtual CGUIButton* CreateKeyboardButton(const uB_String& rkLabel, CGUICompositeObject* pkParent);
    virtual CGUIButton* CreateKeyboardButton(const uB_String& kLabel, uB_UInt uiKeyCode,
                                             CGUICompositeObject* pkParent);
    void UpdateButtons();

    ObjectHandle_t m_eTargetObject;
    GeneralResource_t m_eLayout;
    FontResource_t m_eFont;
    ImageResource_t m_eImageNormal;
    ImageResource_t m_eImageHighlighted;
    ImageResource_t m_eImagePressed;
    ImageResource_t m_eImageGrayedOut;
    ImageResource_t m_eImageFocused;

private:
    CGUIKeyboard(const CGUIKeyboard&);
    CGUIKeyboard& operator=(const CGUIKeyboard&);

    template <class T>
    void SetFourColors(const T& tStandard, const T& tHighlighted, const T& tGrayedOut, const T& tPressed);
    // The keyboard's font, colours and images on one button.
    void Dress(CGUIButton& rkButton) const;
};

#endif
