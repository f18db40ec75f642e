// CGUITabContainer with its parts: pages (tab items) in a client area and one generated tab button per page.
#ifndef GUITABCONTAINER_H
#define GUITABCONTAINER_H

#include "GUIBehaviourDecorator.h"
#include "GUICommonEnums.h"
#include "GUICompositeObject.h"
#include "GUIFontResources.h"
#include "GUIImageResources.h"
#include "GUINinePatch.h"
#include "GUITextResources.h"
#include "GUITypes.h"
#include "Utils/SafeGUIObjectPtr.h"

class CGUIRadioButton;
class CGUIRadioButtonGroup;
class CGUITabContainer;

// One page: its children are the page's content; its tab text is a localised text ID or a string.
class CGUITabItem : public CGUICompositeObject
{
public:
    // Text "Headline".
    CGUITabItem();
    CGUITabItem(const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth, const uB_Value& vHeight,
                const uB_String& kText, const ObjectHandle_t& eID);
    CGUITabItem(const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth, const uB_Value& vHeight,
                const TextResource_t& eTextID, const ObjectHandle_t& eID);
    CGUITabItem(const CGUIRect& kRect, const uB_String& kText, const ObjectHandle_t& eID);
    CGUITabItem(const CGUIRect& kRect, const TextResource_t& eTextID, const ObjectHandle_t& eID);

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    void SetText(const uB_String& kText);
    void SetText(const TextResource_t& eTextID);
    // The localised text of the ID when one is set, else the string.
    uB_String GetText() const;

private:
    uB_Bool m_bUseTextID;
    uB_String m_kText;
    TextResource_t m_eTextID;
};

// Holds the pages in page order and takes nothing else: any other child is refused with
// CGUIIllegalChildException. A change of pages refreshes the container's buttons.
class CGUITabClientArea : public CGUICompositeObject
{
public:
    CGUITabClientArea();
    // Takes a tab container parent as its container.
    CGUITabClientArea(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                      const uB_Value& vHeight, const ObjectHandle_t& eID);

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool AddObject(CGUIObject* pkObject) override;
    void RemoveObject(CGUIObject* pkObject) override;
    virtual uB_Bool AddObject(CGUITabItem* pkTabItem);

    void SetContainer(CGUITabContainer* pkContainer);
    // Null once the container is gone.
    CGUITabContainer* GetContainer() const;
    // The container's buttons follow the pages, while this is still its client area.
    void Refresh();

private:
    CSafeGUIObjectPtr m_kTabContainer;
};

// Attached to tab button i: a click shows page i of the client area and hides the others, notes i
// as the container's active page, and goes on to the button (the group then selects it).
class CGUITabItemBehaviour : public CGUIBehaviourDecorator
{
public:
    explicit CGUITabItemBehaviour(const uB_UInt& uiTabItemIndex = 0);
    CGUIBehaviourDecorator* Clone() const override;
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    void SetContainer(CGUICompositeObject* pkContainer) { m_pkContainer = pkContainer; }
    CGUICompositeObject* GetContainer() const { return m_pkContainer; }
    uB_UInt GetTabItemIndex() const { return m_uiTabItemIndex; }

private:
    CGUICompositeObject* m_pkContainer;
    uB_UInt m_uiTabItemIndex;
};

// Child 0 is the button box (a radio button group), child 1 the client area; objects added to a
// finished container go into the client area. The buttons are generated: one per page, laid
// out, labelled and styled from the container's settings. Main thread only.
class CGUITabContainer : public CGUICompositeObject
{
public:
    CGUITabContainer();
    CGUITabContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUITabContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    ~CGUITabContainer() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    void SetWidth(const uB_Value& vX) override;
    void SetHeight(const uB_Value& vY) override;
    uB_Bool AddObject(CGUIObject* pkObject) override;
    // A page removed here loses its button (deleted); the page stays in the client area.
    void RemoveObject(CGUIObject* pkObject) override;
    // False without a client area or for null.
    virtual uB_Bool AddObject(CGUITabItem* pkTabItem);

    // Only an index below the number of pages: that page is shown, the others hidden.
    void SetCurrentTabIndex(const uB_UInt& uiIndex);
    uB_UInt GetCurrentTabIndex() const { return m_uiActiveTabIndex; }
    // A tab button's click: the page shown is noted, so that a later relayout keeps it.
    void NoteActiveTab(const uB_UInt& uiIndex) { m_uiActiveTabIndex = uiIndex; }
    uB_UInt GetNumberOfTabs() const { return m_uiNumberOfTabs; }
    CGUITabClientArea* GetClientArea() const { return m_pkClientArea; }
    CGUIRadioButtonGroup* GetButtonBox() const { return m_pkButtonBox; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }

    void SetButtonPosition(const CGUICommonEnums::Alignment_t& eAlignment);
    CGUICommonEnums::Alignment_t GetButtonPosition() const { return m_eTabButtonAlignment; }
    void SetButtonSize(const uB_Value& vWidth, const uB_Value& vHeight);
    void GetButtonSize(uB_Value& vWidth, uB_Value& vHeight) const;
    void SetButtonMaxSize(const uB_Value& vWidth, const uB_Value& vHeight);
    void GetButtonMaxSize(uB_Value& vWidth, uB_Value& vHeight) const;
    void SetButtonAutoSize(const uB_Bool& bAutoSize);
    uB_Bool GetButtonAutoSize() const { return m_bAutoSizeButtons; }
    void SetCenterButtons(const uB_Bool& bCenter);
    uB_Bool GetCenterButtons() const { return m_bCenterButtons; }
    // The five states not selected (standard, highlighted, pressed, focussed, grayed out), then selected.
    void SetButtonImages(const ImageResource_t& eNotSelectedStandard, const ImageResource_t& eNotSelectedHighlighted,
                         const ImageResource_t& eNotSelectedPressed, const ImageResource_t& eNotSelectedFocussed,
                         const ImageResource_t& eNotSelectedGrayedOut, const ImageResource_t& eSelectedStandard,
                         const ImageResource_t& eSelectedHighlighted, const ImageResource_t& eSelectedPressed,
                         const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedGrayedOut);
    void GetButtonImages(ImageResource_t& eNotSelectedStandard, ImageResource_t& eNotSelectedHighlighted,
                         ImageResource_t& eNotSelectedPressed, ImageResource_t& eNotSelectedFocussed,
                         ImageResource_t& eNotSelectedGrayedOut, ImageResource_t& eSelectedStandard,
                         ImageResource_t& eSelectedHighlighted, ImageResource_t& eSelectedPressed,
                         ImageResource_t& eSelectedFocussed, ImageResource_t& eSelectedGrayedOut) const;
    void SetFontID(const FontResource_t& eFontID);
    FontResource_t GetFontID() const { return m_eFontID; }
    void SetButtonTextColor(const ColorValue_t& kStandard, const ColorValue_t& kHighlighted,
                            const ColorValue_t& kPressed, const ColorValue_t& kGrayedOut);
    void GetButtonTextColor(ColorValue_t& kStandard, ColorValue_t& kHighlighted, ColorValue_t& kPressed,
                            ColorValue_t& kGrayedOut) const;

    // As many buttons as pages, then each rebuilt from its page.
    void RefreshButtons();

private:
    void SetDefaults();
    void Init();
    void GetOrCreateSubObjects();
    void AdjustContainers();
    void AdjustTabButtonCount();
    void UpdateTabButtons();
    // Replaces the button's behaviour by the one that shows page uiIndex.
    void AttachTabBehaviour(CGUIObject* pkButton, uB_UInt uiIndex);
    void DetachTabBehaviours();
    void AttachTabBehaviours();
    CGUIRadioButton* NewButton(CGUIRadioButtonGroup* pkBox) const;

    CGUICommonEnums::Alignment_t m_eTabButtonAlignment;
    uB_UInt m_uiActiveTabIndex;
    uB_Value m_vButtonWidth;
    uB_Value m_vButtonHeight;
    uB_Value m_vMaxButtonWidth;
    uB_Value m_vMaxButtonHeight;
    uB_Bool m_bAutoSizeButtons;
    uB_Bool m_bCenterButtons;
    ImageResource_t m_eImageNotSelectedStandard;
    ImageResource_t m_eImageNotSelectedHighlighted;
    ImageResource_t m_eImageNotSelectedPressed;
    ImageResource_t m_eImageNotSelectedFocussed;
    ImageResource_t m_eImageNotSelectedGrayedOut;
    ImageResource_t m_eImageSelectedStandard;
    ImageResource_t m_eImageSelectedHighlighted;
    ImageResource_t m_eImageSelectedPressed;
    ImageResource_t m_eImageSelectedFocussed;
    ImageResource_t m_eImageSelectedGrayedOut;
    CGUINinePatch m_kNinePatch;
    FontResource_t m_eFontID;
    ColorValue_t m_kTextColorStandard;
    ColorValue_t m_kTextColorHighlighted;
    ColorValue_t m_kTextColorPressed;
    ColorValue_t m_kTextColorGrayedOut;
    CGUIRadioButtonGroup* m_pkButtonBox;
    CGUITabClientArea* m_pkClientArea;
    uB_UInt m_uiNumberOfTabs;
    uB_Bool m_bInCreateSubObjects;
};

#endif
