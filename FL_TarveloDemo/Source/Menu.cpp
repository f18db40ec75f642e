/*
 * Builds the demo's sliding icon menu. The constructor sizes itself from a root-height table, adds
 * a toggle button and a box parked above the menu (y = -menu height) with a backdrop rectangle and
 * up to ten icon buttons laid out in rows. MenuBehaviour on the toggle calls ExpandCollapse, which
 * animates the box's y position and resizes the menu to match. DialogSwitch on each icon finds the
 * root's current screen and runs one command chain: Clean, SetTransition, a blend transition, then
 * the destination's own call. The root's DoCallAPI acts on those calls in that order.
 */
#include "Menu.h"

#include "GUI.h"
#include "Command/GUICallAPICmd.h"
#include "Command/GUITransitionCmd.h"
#include "GUIAnimationAttribute.h"
#include "GUIAnimationHandler.h"
#include "Control/GUIButton.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIEasing.h"
#include "Control/GUIGeometryObject.h"
#include "GUIInputMedia.h"
#include "GUITextResources.h"
#include "GfxEnv.h"

#include <cmath>

// The four tables share one index: entry i of each describes the same menu entry. Index 8 is Layer
// and index 9 is Extras.
const uB_String MenuNames[10] = {uB_String("Animation"), uB_String("Controls"), uB_String("Advanced"),
                                 uB_String("Data"),      uB_String("Container"), uB_String("Keyboard"),
                                 uB_String("Settings"),  uB_String("Playground"), uB_String("Layer"),
                                 uB_String("Extras")};
const ObjectHandle_t MenuObjects[10] = {DLG_ANIMATION, DLG_CONTROLS, DLG_ADVANCED,   DLG_DATA,  DLG_CONTAINER,
                                        DLG_KEYBOARD,  DLG_SETTINGS, DLG_PLAYGROUND, DLG_LAYER, DLG_EXTRAS};
const ImageResource_t MenuIcons[10] = {IMG_ICON_DYNAMICS, IMG_ICON_CONTROLS,   IMG_ICON_ADVANCED, IMG_ICON_DATA,
                                       IMG_ICON_CONTAINER, IMG_ICON_TEXT,      IMG_ICON_SETTINGS, IMG_ICON_PLAYGROUND,
                                       IMG_ICON_LAYER,     IMG_ICON_EXTRAS};
const ImageResource_t MenuIconsFocussed[10] = {
    IMG_ICON_DYNAMICS_FOCUSSED, IMG_ICON_CONTROLS_FOCUSSED,   IMG_ICON_ADVANCED_FOCUSSED, IMG_ICON_DATA_FOCUSSED,
    IMG_ICON_CONTAINER_FOCUSSED, IMG_ICON_TEXT_FOCUSSED,      IMG_ICON_SETTINGS_FOCUSSED, IMG_ICON_PLAYGROUND_FOCUSSED,
    IMG_ICON_LAYER_FOCUSSED,     IMG_ICON_EXTRAS_FOCUSSED};

namespace
{
// Space above the first icon row and between rows.
const uB_Value cvRowGap = 5;

// One picture for every state but the focus, which a user of the keys must see: the picture with
// the focus ring.
void SetImages(CGUIButton* pkButton, ImageResource_t eImage, ImageResource_t eFocussed)
{
    pkButton->SetImages(eImage, eImage, eImage, eImage, eFocussed);
}

// Without a graphics environment this counts as one layer, so the Layer icon is left out.
uB_UInt LayerCount()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    return rkManager.HasGfxEnv() ? rkManager.GetGfxEnv().GetNumberOfLayers() : 1;
}

// False without input media, so the Extras icon is left out.
uB_Bool HasMultipleTouches()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    return rkManager.HasInputMedia() && rkManager.GetInputMedia().GetMulitpleTouches();
}
}  // namespace

// Only exact heights match: a root 600 high returns false, and the root then creates no menu.
// Sizes_t order is menu width, menu height, button width, button height, icon size.
uB_Bool Menu::GetSizesForHeight(uB_Value vRootHeight, Sizes_t& rkSizes)
{
    static const struct
    {
        uB_Value m_vRootHeight;
        Sizes_t m_kSizes;
    } s_akTable[] = {
        {480, {734, 74, 66, 64, 66}},
        {320, {240, 200, 40, 40, 60}},
        {272, {442, 48, 39, 38, 38}},
        {720, {1174, 116, 106, 106, 106}},
    };
    for (const auto& rkRow : s_akTable)
    {
        if (rkRow.m_vRootHeight == vRootHeight)
        {
            rkSizes = rkRow.m_kSizes;
            return true;
        }
    }
    return false;
}

Menu::Menu(CGUICompositeObject* pkParent, const uB_Value& vMenuWidth, const uB_Value& vMenuHeight,
           const uB_Value& vButtonWidth, const uB_Value& vButtonHeight, const uB_Value& vIconSize)
    : CGUICompositeObject(pkParent, 0, 0, vMenuWidth, vButtonHeight, NO_HANDLE), m_pkButton(nullptr),
      m_pkButtonBox(nullptr), m_bExpanded(false), m_vIconSize(vIconSize)
{
    // Only the menu object itself: clicks beside its children fall through, the children stay usable.
    CGUIObject::SetDisabled(true);

    const uB_Bool bLayers = LayerCount() > 1;
    const uB_Bool bTouches = HasMultipleTouches();
    // Eight fixed icons plus Layer and Extras when present, so the count is 8, 9 or 10.
    const uB_UInt uiIconCount = 8 + (bLayers ? 1 : 0) + (bTouches ? 1 : 0);

    m_pkButton = new CGUIButton(this, 0, 0, vButtonWidth, vButtonHeight, DUMMY_TEXT, CGUICommandPtr(), NO_HANDLE);
    SetImages(m_pkButton, IMG_MENU_DOWN, IMG_MENU_DOWN_FOCUSSED);
    m_pkButton->SetBehaviour(new MenuBehaviour(this));

    // The box starts right of the toggle button and one box height above the menu, out of sight
    // until ExpandCollapse slides it to y 0.
    m_pkButtonBox = new CGUICompositeObject(this, vButtonWidth, -vMenuHeight, vMenuWidth, vMenuHeight, NO_HANDLE);
    new CGUIGeometryObject(m_pkButtonBox, 0, 0, vMenuWidth, vMenuHeight, 0xCCCCCCCC, CGUIGeometryObject::PS_RECTANGLE,
                           0, true, NO_HANDLE);

    // Example for the 480 row with ten icons: available is 734 - 66 = 668 and needed is 660, so
    // everything fits on one line starting at floor(8 / 2) = 4. For the 320 row, 600 is needed
    // against 200 available, so the icons per line become ceil(200 / 60) = 4.
    const uB_Value vAvailable = vMenuWidth - vButtonWidth;
    const uB_Value vNeeded = static_cast<uB_Value>(uiIconCount) * vIconSize;
    uB_UInt uiPerLine = uiIconCount;
    uB_Value vStartX = 0;
    if (vNeeded <= vAvailable)
        vStartX = std::floor((vAvailable - vNeeded) / 2);
    else
        uiPerLine = static_cast<uB_UInt>(std::ceil(vAvailable / vIconSize));

    // uiPosition counts only the icons created, so a skipped Layer icon leaves no gap before
    // Extras.
    uB_UInt uiPosition = 0;
    for (uB_UInt ui = 0; ui < 8; ++ui)
        CreateMenuButton(uiPosition++, ui, uiPerLine, vStartX, 0);
    if (bLayers)
        CreateMenuButton(uiPosition++, 8, uiPerLine, vStartX, 0);
    if (bTouches)
        CreateMenuButton(uiPosition++, 9, uiPerLine, vStartX, 0);
}

void Menu::CreateMenuButton(const uB_UInt& uiIndex, const uB_UInt& uiIconIndex, const uB_UInt& uiIconCountPerLine,
                            const uB_Value& vIconX, const uB_Value& vIconY)
{
    // A zero per-line count would divide by zero below. An icon index of 10 or more has no table
    // entry.
    if (uiIconIndex >= 10 || uiIconCountPerLine == 0 || m_pkButtonBox == nullptr)
        return;
    // Example with 4 per line and a row gap of 5: position 5 gives column 1 and row 1, so x =
    // start + 60 and y = 5 + 1 * (60 + 5) = 70.
    const uB_UInt uiColumn = uiIndex % uiIconCountPerLine;
    const uB_UInt uiRow = (uiIndex - uiColumn) / uiIconCountPerLine;
    const uB_Value vX = vIconX + static_cast<uB_Value>(uiColumn) * m_vIconSize;
    const uB_Value vY = vIconY + cvRowGap + static_cast<uB_Value>(uiRow) * (m_vIconSize + cvRowGap);
    CGUIButton* pkIcon =
        new CGUIButton(m_pkButtonBox, vX, vY, m_vIconSize, m_vIconSize, DUMMY_TEXT, CGUICommandPtr(), NO_HANDLE);
    SetImages(pkIcon, MenuIcons[uiIconIndex], MenuIconsFocussed[uiIconIndex]);
    pkIcon->SetBehaviour(new DialogSwitch(this, MenuObjects[uiIconIndex], MenuNames[uiIconIndex]));
    // Out of sight while the menu is closed: the arrow keys must not reach it there.
    pkIcon->SetFocussable(m_bExpanded);
}

// The dynamic_cast skips the box's backdrop rectangle and any other child that is not a button.
void Menu::SetIconsFocussable(const uB_Bool& bFocussable)
{
    if (m_pkButtonBox == nullptr)
        return;
    for (uB_UInt ui = 0; ui < m_pkButtonBox->GetNumberOfChildren(); ++ui)
        if (CGUIButton* pkIcon = dynamic_cast<CGUIButton*>(m_pkButtonBox->GetChild(ui)))
            pkIcon->SetFocussable(bFocussable);
}

void Menu::ExpandCollapse()
{
    if (GetParent() == nullptr)
        return;
    // The box height doubles as the slide distance and as the menu height while open.
    const uB_Value vBoxHeight = m_pkButtonBox->GetHeight();
    const uB_Bool bOpening = !m_bExpanded;
    // Opening slides y from -height to 0 with a bounce; closing slides from 0 back to -height with
    // an exponential ease.
    CGUIAnimationAttribute* pkSlide = new CGUIAnimationAttribute(
        m_pkButtonBox, 500, CGUIAnimatedAttribute::ATTR_YPOS,
        bOpening ? CGUIEasing::EASE_OUT_BOUNCE : CGUIEasing::EASE_OUT_EXPO, bOpening ? -vBoxHeight : 0,
        bOpening ? 0 : -vBoxHeight);
    // The animation handler deletes the slide when it finishes, so no pointer to it is kept.
    pkSlide->SetDeletedAfterFinish(true);
    CGUIComponentManager::GetInstance().GetAnimationHandler().AddAnimation(pkSlide);
    pkSlide->StartAnimation();

    m_bExpanded = bOpening;
    // A closing menu also takes the focus from its icon (the event handler loses it).
    SetIconsFocussable(m_bExpanded);
    // Invalidating before and after the resize marks both the old and the new area, so nothing
    // stale is left behind.
    InvalidateArea();
    if (m_bExpanded)
    {
        SetImages(m_pkButton, IMG_MENU_UP, IMG_MENU_UP_FOCUSSED);
        SetHeight(vBoxHeight);
    }
    else
    {
        SetImages(m_pkButton, IMG_MENU_DOWN, IMG_MENU_DOWN_FOCUSSED);
        SetHeight(m_pkButton->GetHeight());
    }
    InvalidateArea();
}

// Clicks on the toggle button only open or close the menu, and the click always reports as
// handled.
MenuBehaviour::MenuBehaviour(Menu* pkMenu) : CGUIBehaviourDecorator(nullptr), m_pkMenu(pkMenu) {}

uB_Bool MenuBehaviour::DoClick(const uB_Value&, const uB_Value&)
{
    if (m_pkMenu != nullptr)
        m_pkMenu->ExpandCollapse();
    return true;
}

DialogSwitch::DialogSwitch(Menu* pkMenu, const ObjectHandle_t& eID, const uB_String& kDestName)
    : CGUIBehaviourDecorator(nullptr), m_pkMenu(pkMenu), m_eID(eID), m_kDestName(kDestName)
{
}

// Returns true on every path, so the click always counts as handled.
uB_Bool DialogSwitch::DoClick(const uB_Value&, const uB_Value&)
{
    if (!CGUI::IsCreated())
        return true;
    // The current screen is the root's first child that has a handle. If none has one, or it is
    // already the destination, nothing happens.
    ObjectHandle_t eCurrent = NO_HANDLE;
    for (uB_UInt ui = 0; ui < CGUI::GetInstance().GetNumberOfChildren(); ++ui)
    {
        CGUIObject* pkChild = CGUI::GetInstance().GetChild(ui);
        if (pkChild != nullptr && pkChild->GetID() != NO_HANDLE)
        {
            eCurrent = pkChild->GetID();
            break;
        }
    }
    if (eCurrent == NO_HANDLE || eCurrent == m_eID)
        return true;
    // The menu closes before the switch, so it is not left open over the new screen.
    if (m_pkMenu != nullptr && m_pkMenu->IsExpanded())
        m_pkMenu->ExpandCollapse();

    // Clean must run first, while the root still has the old screen selected: it reads back and
    // deletes that screen's controller. SetTransition then selects the destination, the transition
    // blends from the current handle to the destination, and the destination's name call sets up
    // the new screen.
    CGUICommandPtr pkClean(new CGUICallAPICmd(uB_String("Clean"), uB_String()));
    pkClean->AddAdditionalCmd(CGUICommandPtr(new CGUICallAPICmd(uB_String("SetTransition"), m_kDestName)), false);
    pkClean->AddAdditionalCmd(
        CGUICommandPtr(new CGUITransitionCmd(CGUITransitionCmd::BLEND_ONLY_SIMPLE, eCurrent, m_kDestName, 10)), false);
    pkClean->AddAdditionalCmd(CGUICommandPtr(new CGUICallAPICmd(m_kDestName, uB_String())), false);
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkClean);
    return true;
}
