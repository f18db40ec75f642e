// The demo's icon menu: a button that slides a box of dialog icons in and out, and the icons'
// behaviour that switches the dialog.
#ifndef DEMOMENU_H
#define DEMOMENU_H

#include "GUIBehaviourDecorator.h"
#include "GUICompositeObject.h"
#include "GUIImageResources.h"
#include "GUIObjectHandles.h"
#include "uB_String.h"

class CGUIButton;

// The ten menu entries, indexed alike.
extern const uB_String MenuNames[10];
extern const ObjectHandle_t MenuObjects[10];
extern const ImageResource_t MenuIcons[10];

class Menu : public CGUICompositeObject
{
public:
    // Sizes per root height; false for heights that have no menu.
    struct Sizes_t
    {
        uB_Value m_vMenuWidth;
        uB_Value m_vMenuHeight;
        uB_Value m_vButtonWidth;
        uB_Value m_vButtonHeight;
        uB_Value m_vIconSize;
    };
    static uB_Bool GetSizesForHeight(uB_Value vRootHeight, Sizes_t& rkSizes);

    Menu(CGUICompositeObject* pkParent, const uB_Value& vMenuWidth, const uB_Value& vMenuHeight,
         const uB_Value& vButtonWidth, const uB_Value& vButtonHeight, const uB_Value& vIconSize);

    void CreateMenuButton(const uB_UInt& uiIndex, const uB_UInt& uiIconIndex, const uB_UInt& uiIconCountPerLine,
                          const uB_Value& vIconX, const uB_Value& vIconY);
    // Opens a closed menu and closes an open one, animated; nothing without a parent.
    void ExpandCollapse();

    uB_Bool IsExpanded() const { return m_bExpanded; }
    CGUIButton* GetButton() const { return m_pkButton; }
    CGUICompositeObject* GetButtonBox() const { return m_pkButtonBox; }
    uB_Value GetIconSize() const { return m_vIconSize; }

private:
    Menu(const Menu&);
    Menu& operator=(const Menu&);
    void SetIconsFocussable(const uB_Bool& bFocussable);

    CGUIButton* m_pkButton;                // child of the menu
    CGUICompositeObject* m_pkButtonBox;    // child of the menu
    uB_Bool m_bExpanded;
    uB_Value m_vIconSize;
};

class MenuBehaviour : public CGUIBehaviourDecorator
{
public:
    explicit MenuBehaviour(Menu* pkMenu);
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;

private:
    Menu* m_pkMenu;  // not owned
};

class DialogSwitch : public CGUIBehaviourDecorator
{
public:
    DialogSwitch(Menu* pkMenu, const ObjectHandle_t& eID, const uB_String& kDestName);
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;

private:
    Menu* m_pkMenu;  // not owned; may be null
    ObjectHandle_t m_eID;
    uB_String m_kDestName;
};

#endif
