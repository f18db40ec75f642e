// CGUITabContainer, CGUITabClientArea, CGUITabItem and CGUITabItemBehaviour: the parts, the generated tab buttons, switching pages, and the stream records.
#include "Control/GUITabContainer.h"

#include "Control/GUIRadioButton.h"
#include "Control/GUIRadioButtonGroup.h"
#include "Control/GUIText.h"
#include "Exception/GUIException.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUILocalisationHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"

namespace
{
// Builds a tab control from two children: a radio-button group holding one generated button per
// page, and a client area holding the pages. Adding or removing a page in the client area calls
// back into the container. The container then matches the number of buttons to the number of
// pages, and lays out, labels and styles the buttons. It also gives each button a behaviour bound
// to its page index. A click runs that behaviour, which shows only the matching page and reports
// the index to the container. Streaming stores the children, then the button settings, and
// rebuilds the part pointers from the first two children.
const uB_Char* const cpcTabContainerTag = "GUITabContainer";
const uB_Char* const cpcTabItemTag = "GUITabItem";
const uB_Char* const cpcClientAreaTag = "GUITabClientArea";
const uB_Char* const cpcButtonBoxTag = "GUITabButtonBox";
// Version 2 added CenterButtons and FontID; ReadFromStream falls back to off and FNT_DEFAULT for
// those when it reads a version 1 record.
const uB_UInt cuiTabContainerClassVersion = 2;
const uB_UInt cuiTabItemClassVersion = 1;
const uB_UInt cuiClientAreaClassVersion = 1;

// Wraps a plain colour value, not a property binding, in a ColorValue_t, as the container's text
// colour defaults need.
ColorValue_t Colour(uB_UInt uiColor)
{
    ColorValue_t k;
    k.eType = CT_COLOR;
    k.uiColor = uiColor;
    return k;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Tab item

CGUITabItem::CGUITabItem() : CGUICompositeObject(), m_bUseTextID(false), m_kText("Headline"), m_eTextID(DUMMY_TEXT)
{
}

// A page labelled by its own string; the ID stays DUMMY_TEXT, which is what ReadFromStream takes
// as own-string mode when the record is read back.
CGUITabItem::CGUITabItem(const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth, const uB_Value& vHeight,
                         const uB_String& kText, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, vX, vY, vWidth, vHeight, eID), m_bUseTextID(false), m_kText(kText),
      m_eTextID(DUMMY_TEXT)
{
    SetXMLTag(cpcTabItemTag);
}

// A page labelled through the localisation handler, which GetText asks on every call.
CGUITabItem::CGUITabItem(const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth, const uB_Value& vHeight,
                         const TextResource_t& eTextID, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, vX, vY, vWidth, vHeight, eID), m_bUseTextID(true), m_eTextID(eTextID)
{
    SetXMLTag(cpcTabItemTag);
}

CGUITabItem::CGUITabItem(const CGUIRect& kRect, const uB_String& kText, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, kRect, eID), m_bUseTextID(false), m_kText(kText), m_eTextID(DUMMY_TEXT)
{
    SetXMLTag(cpcTabItemTag);
}

CGUITabItem::CGUITabItem(const CGUIRect& kRect, const TextResource_t& eTextID, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, kRect, eID), m_bUseTextID(true), m_eTextID(eTextID)
{
    SetXMLTag(cpcTabItemTag);
}

// Switching to an own string resets the ID to DUMMY_TEXT, keeping the written pair in step with
// the flag ReadFromStream derives from it. The button label is not touched here; it takes the new
// text at the next UpdateTabButtons.
void CGUITabItem::SetText(const uB_String& kText)
{
    m_bUseTextID = false;
    m_eTextID = DUMMY_TEXT;
    m_kText = kText;
}

// Clears the own string so that the written record carries only the ID. An ID of DUMMY_TEXT reads
// back as an empty own string, because the reader decides the mode from the ID alone.
void CGUITabItem::SetText(const TextResource_t& eTextID)
{
    m_bUseTextID = true;
    m_kText = uB_String();
    m_eTextID = eTextID;
}

// The localised text is fetched anew on each call; a null answer from the handler gives an empty
// label.
uB_String CGUITabItem::GetText() const
{
    if (!m_bUseTextID)
        return m_kText;
    const uB_String* pkText = CGUIComponentManager::GetInstance().GetLocalisationHandler().GetText(m_eTextID);
    return pkText != nullptr ? *pkText : uB_String();
}

// Field order must match WriteToStream: base object, then Text and TextID between the item's
// comment tags.
void CGUITabItem::ReadFromStream()
{
    ReadStreamingHeader(cuiTabItemClassVersion, 0);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcTabItemTag);
    m_kText = rkReader.ReadString("Text");
    m_eTextID = rkReader.ReadTextID("TextID");
    // The mode is not stored. Any ID other than DUMMY_TEXT means the label comes from
    // localisation, and the Text just read is kept but not returned by GetText.
    m_bUseTextID = m_eTextID != DUMMY_TEXT;
    rkReader.DeleteCommentTag(uB_String("/") + cpcTabItemTag);
    // A page read inside a client area asks that area to refresh the container's buttons, so the
    // new label and page count show without a separate call.
    if (CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(GetParent()))
        pkArea->Refresh();
}

void CGUITabItem::WriteToStream(uB_Bool bWriteClassID)
{
    // Both Text and TextID are written, whichever mode is in use.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_TABITEM, cuiTabItemClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcTabItemTag);
    rkWriter.WriteString(m_kText, "Text");
    rkWriter.WriteTextID(m_eTextID, "TextID");
    rkWriter.WriteCommentTag(uB_String("/") + cpcTabItemTag);
    WriteStreamingFooter(bWriteClassID);
}

// ---------------------------------------------------------------------------------------------
// Client area

CGUITabClientArea::CGUITabClientArea() : CGUICompositeObject()
{
    SetXMLTag(cpcClientAreaTag);
}

CGUITabClientArea::CGUITabClientArea(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                     const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    // The cast gives null when the parent is not a tab container; the area then has no container,
    // and Refresh does nothing until SetContainer is called.
    SetContainer(dynamic_cast<CGUITabContainer*>(pkParent));
    SetXMLTag(cpcClientAreaTag);
}

// Only CGUITabItem pages may live in the client area. Anything else is logged and rejected with
// CGUIIllegalChildException, which also leaves the container's AddObject when it forwards an
// object here.
uB_Bool CGUITabClientArea::AddObject(CGUIObject* pkObject)
{
    CGUITabItem* pkItem = dynamic_cast<CGUITabItem*>(pkObject);
    if (pkItem == nullptr)
    {
        GUI_LOG_WARNING("CGUITabClientArea::AddObject: only tab items can be added.\n");
        throw CGUIIllegalChildException();
    }
    return AddObject(pkItem);
}

uB_Bool CGUITabClientArea::AddObject(CGUITabItem* pkTabItem)
{
    // The refresh runs whether or not the base add succeeded, so the button count is rechecked
    // against the children actually present.
    const uB_Bool bAdded = CGUICompositeObject::AddObject(pkTabItem);
    Refresh();
    return bAdded;
}

void CGUITabClientArea::RemoveObject(CGUIObject* pkObject)
{
    // Removal comes before the refresh. AdjustTabButtonCount then counts the remaining pages and
    // deletes the surplus buttons from the end, and UpdateTabButtons relabels the rest by index.
    CGUICompositeObject::RemoveObject(pkObject);
    Refresh();
}

void CGUITabClientArea::Refresh()
{
    CGUITabContainer* pkContainer = GetContainer();
    // Only the area that the container currently uses drives its buttons. An area that was removed
    // or replaced keeps its pages but leaves the container's buttons alone.
    if (pkContainer != nullptr && pkContainer->GetClientArea() == this)
        pkContainer->RefreshButtons();
}

void CGUITabClientArea::SetContainer(CGUITabContainer* pkContainer)
{
    // Null is allowed and is what the container's destructor sets; Refresh and the page behaviours
    // then stop reaching the container.
    m_kTabContainer = pkContainer;
}

CGUITabContainer* CGUITabClientArea::GetContainer() const
{
    return static_cast<CGUITabContainer*>(m_kTabContainer.get());
}

void CGUITabClientArea::ReadFromStream()
{
    // Only the base object and its children are stored. The container link is set again by the
    // container once it has read its own record.
    ReadStreamingHeader(cuiClientAreaClassVersion, 0);
    CGUICompositeObject::ReadFromStream();
}

void CGUITabClientArea::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_TABCLIENTAREA, cuiClientAreaClassVersion);
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

// ---------------------------------------------------------------------------------------------
// Tab button behaviour

CGUITabItemBehaviour::CGUITabItemBehaviour(const uB_UInt& uiTabItemIndex)
    : CGUIBehaviourDecorator(nullptr), m_pkContainer(nullptr), m_uiTabItemIndex(uiTabItemIndex)
{
    SetXMLTag("GUITabItemBehaviour");
}

// The copy keeps the same client area pointer and page index, so a cloned behaviour switches the
// same page.
CGUIBehaviourDecorator* CGUITabItemBehaviour::Clone() const
{
    CGUITabItemBehaviour* pk = new CGUITabItemBehaviour(m_uiTabItemIndex);
    pk->m_pkContainer = m_pkContainer;
    return pk;
}

uB_Bool CGUITabItemBehaviour::DoClick(const uB_Value&, const uB_Value&)
{
    // Without a client area the click is left to the button alone.
    if (m_pkContainer == nullptr)
        return false;
    // Visibility is set on every child of the client area: the page at the stored index is shown
    // and all others are hidden, so an index past the last page leaves none shown.
    for (uB_UInt i = 0; i < m_pkContainer->GetNumberOfChildren(); ++i)
        m_pkContainer->GetChild(i)->SetInvisible(i != m_uiTabItemIndex);
    m_pkContainer->InvalidateArea();
    // m_pkContainer holds the client area, as AttachTabBehaviour sets it; that area's tab
    // container, if it still has one, is told the new index.
    if (CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(m_pkContainer))
        if (pkArea->GetContainer() != nullptr)
            pkArea->GetContainer()->NoteActiveTab(m_uiTabItemIndex);
    // The button handles the click too: its group selects it.
    return false;
}

// ---------------------------------------------------------------------------------------------
// Tab container

CGUITabContainer::CGUITabContainer() : CGUICompositeObject()
{
    // SetDefaults must run first: Init builds the parts with the default button height and relies
    // on the part pointers being null.
    SetDefaults();
    Init();
}

CGUITabContainer::CGUITabContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                   const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    SetDefaults();
    Init();
}

CGUITabContainer::CGUITabContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    SetDefaults();
    Init();
}

CGUITabContainer::~CGUITabContainer()
{
    // The client area must not call back into a container that is going.
    if (m_pkClientArea != nullptr)
        m_pkClientArea->SetContainer(nullptr);
}

// Defaults: top buttons of 100 by 20 within a 200 by 50 limit, and one image per selection state
// shared by all five visual states. The nine-patch has a border of 5 on each side, and one colour
// serves all four text states. The part pointers, the tab count and the build flag are reset here,
// so this must precede any use of the parts.
void CGUITabContainer::SetDefaults()
{
    m_eTabButtonAlignment = CGUICommonEnums::ALIGN_TOP;
    m_uiActiveTabIndex = 0;
    m_vButtonWidth = 100.0f;
    m_vButtonHeight = 20.0f;
    m_vMaxButtonWidth = 200.0f;
    m_vMaxButtonHeight = 50.0f;
    m_bAutoSizeButtons = false;
    m_bCenterButtons = false;
    m_eImageNotSelectedStandard = m_eImageNotSelectedHighlighted = m_eImageNotSelectedPressed =
        m_eImageNotSelectedFocussed = m_eImageNotSelectedGrayedOut = IMG_STDCTRL_KEYBOARDBTN_STANDARD;
    m_eImageSelectedStandard = m_eImageSelectedHighlighted = m_eImageSelectedPressed = m_eImageSelectedFocussed =
        m_eImageSelectedGrayedOut = IMG_STDCTRL_KEYBOARDBTN_PRESSED;
    m_kNinePatch.Assign(5, 5, 5, 5);
    m_eFontID = FNT_DEFAULT;
    m_kTextColorStandard = m_kTextColorHighlighted = m_kTextColorPressed = m_kTextColorGrayedOut =
        Colour(0xFF000000);
    m_pkButtonBox = nullptr;
    m_pkClientArea = nullptr;
    m_uiNumberOfTabs = 0;
    m_bInCreateSubObjects = false;
}

// Finds or creates the parts, then places them for the current alignment; buttons appear only once
// pages are added.
void CGUITabContainer::Init()
{
    SetXMLTag(cpcTabContainerTag);
    GetOrCreateSubObjects();
    AdjustContainers();
}

void CGUITabContainer::GetOrCreateSubObjects()
{
    // Returns at once when both parts are known or a build is in progress; while the flag is set,
    // AddObject cannot re-enter this method.
    if ((m_pkButtonBox != nullptr && m_pkClientArea != nullptr) || m_bInCreateSubObjects)
        return;
    m_bInCreateSubObjects = true;
    // With two or more children the parts are looked for by XML tag and type, so existing parts
    // are found instead of duplicated. A later match replaces an earlier one.
    if (GetNumberOfChildren() > 1)
        for (uB_UInt i = 0; i < GetNumberOfChildren(); ++i)
        {
            CGUIObject* pkChild = GetChild(i);
            if (pkChild->GetXMLTag() == uB_String(cpcClientAreaTag))
                if (CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(pkChild))
                    m_pkClientArea = pkArea;
            if (pkChild->GetXMLTag() == uB_String(cpcButtonBoxTag))
                if (CGUIRadioButtonGroup* pkBox = dynamic_cast<CGUIRadioButtonGroup*>(pkChild))
                    m_pkButtonBox = pkBox;
        }
    if (m_pkButtonBox == nullptr)
    {
        // A new button box spans the full width at the default button height; AdjustContainers
        // gives it its final place afterwards.
        m_pkButtonBox = new CGUIRadioButtonGroup(this, 0.0f, 0.0f, GetWidth(), m_vButtonHeight, NO_HANDLE);
        m_pkButtonBox->SetXMLTag(cpcButtonBoxTag);
    }
    if (m_pkClientArea == nullptr)
    {
        m_pkClientArea = new CGUITabClientArea(this, 0.0f, 0.0f, GetWidth(), GetHeight(), NO_HANDLE);
        m_pkClientArea->SetXMLTag(cpcClientAreaTag);
    }
    // The link is set even for an area that was found, whose stored container may be stale or
    // null.
    m_pkClientArea->SetContainer(this);
    m_bInCreateSubObjects = false;
}

// Routes an added object. A client area offered while there is none becomes the area; any other
// non-area object first makes sure both parts exist.
uB_Bool CGUITabContainer::AddObject(CGUIObject* pkObject)
{
    CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(pkObject);
    if (m_pkClientArea == nullptr && !m_bInCreateSubObjects && pkArea != nullptr)
    {
        m_pkClientArea = pkArea;
        pkArea->SetContainer(this);
    }
    else if (pkArea == nullptr)
        GetOrCreateSubObjects();
    // Once the container holds exactly its two parts and no build runs, objects go to the client
    // area, which accepts only tab items, and the buttons are regenerated. While the parts are
    // built, or fewer than two children exist, the object becomes a direct child; the parts
    // themselves are attached that way.
    if (!m_bInCreateSubObjects && m_pkClientArea != nullptr && GetNumberOfChildren() == 2)
    {
        // The current area offered again is refused rather than being put inside itself.
        if (pkObject == m_pkClientArea)
            return false;
        const uB_Bool bAdded = m_pkClientArea->AddObject(pkObject);
        UpdateTabButtons();
        return bAdded;
    }
    return CGUICompositeObject::AddObject(pkObject);
}

uB_Bool CGUITabContainer::AddObject(CGUITabItem* pkTabItem)
{
    // Returns true once the page is handed on; the client area's own AddObject refreshes the
    // buttons.
    if (pkTabItem == nullptr || m_pkClientArea == nullptr)
        return false;
    m_pkClientArea->AddObject(pkTabItem);
    return true;
}

void CGUITabContainer::RemoveObject(CGUIObject* pkObject)
{
    if (pkObject != nullptr && pkObject == m_pkButtonBox)
        m_pkButtonBox = nullptr;
    // The client area may be on its way out here (it leaves its parent as it is destroyed): only
    // the pointer goes. A removed area that lives on sees that it is no longer this one's.
    if (pkObject != nullptr && pkObject == m_pkClientArea)
        m_pkClientArea = nullptr;
    // A page's button sits at the page's index in the box, the pairing UpdateTabButtons makes. It
    // is deleted here while the page can still be found; a negative index means the object is not
    // a page of the area.
    if (pkObject != nullptr && m_pkClientArea != nullptr && m_pkButtonBox != nullptr)
    {
        const uB_Int iPage = m_pkClientArea->GetIndexOfChild(pkObject);
        if (iPage >= 0)
            delete m_pkButtonBox->GetChild(static_cast<uB_UInt>(iPage));
    }
    CGUICompositeObject::RemoveObject(pkObject);
}

void CGUITabContainer::SetCurrentTabIndex(const uB_UInt& uiIndex)
{
    // An index outside the pages is ignored, leaving the page visibility and the stored index
    // unchanged.
    if (m_pkClientArea == nullptr || uiIndex >= m_pkClientArea->GetNumberOfChildren())
        return;
    for (uB_UInt i = 0; i < m_pkClientArea->GetNumberOfChildren(); ++i)
        m_pkClientArea->GetChild(i)->SetInvisible(i != uiIndex);
    // The button selection is not touched here; UpdateTabButtons selects the button matching this
    // index.
    m_uiActiveTabIndex = uiIndex;
    m_pkClientArea->InvalidateArea();
}

void CGUITabContainer::AdjustContainers()
{
    if (m_pkButtonBox == nullptr || m_pkClientArea == nullptr)
        return;
    // Rects are given by corners (x1, y1, x2, y2), relative to the container. For a 300 by 200
    // container with 100 by 20 buttons, ALIGN_TOP gives the box (0,0,300,20) and the area
    // (0,20,300,200). ALIGN_LEFT gives the box (0,0,100,200) and the area (100,0,300,200).
    const uB_Value vW = GetWidth();
    const uB_Value vH = GetHeight();
    const uB_Value bw = m_vButtonWidth;
    const uB_Value bh = m_vButtonHeight;
    CGUIRect kBox, kArea;
    switch (m_eTabButtonAlignment)
    {
    case CGUICommonEnums::ALIGN_TOP:
        kBox = CGUIRect(0.0f, 0.0f, vW, bh);
        kArea = CGUIRect(0.0f, bh, vW, vH);
        break;
    case CGUICommonEnums::ALIGN_BOTTOM:
        kBox = CGUIRect(0.0f, vH - bh, vW, vH);
        kArea = CGUIRect(0.0f, 0.0f, vW, vH - bh);
        break;
    case CGUICommonEnums::ALIGN_LEFT:
        kBox = CGUIRect(0.0f, 0.0f, bw, vH);
        kArea = CGUIRect(bw, 0.0f, vW, vH);
        break;
    case CGUICommonEnums::ALIGN_RIGHT:
        kBox = CGUIRect(vW - bw, 0.0f, vW, vH);
        kArea = CGUIRect(0.0f, 0.0f, vW - bw, vH);
        break;
    // Any other alignment, such as a stream value matching none of the four, leaves both parts
    // where they are.
    default:
        return;
    }
    m_pkButtonBox->SetRelRect(kBox);
    m_pkClientArea->SetRelRect(kArea);
}

CGUIRadioButton* CGUITabContainer::NewButton(CGUIRadioButtonGroup* pkBox) const
{
    // The zero-size button is placed and styled later by UpdateTabButtons. The count loops in
    // AdjustTabButtonCount rely on the new button joining the box's children through its parent
    // argument.
    return new CGUIRadioButton(pkBox, 0.0f, 0.0f, 0.0f, 0.0f, false, NO_HANDLE);
}

void CGUITabContainer::AdjustTabButtonCount()
{
    // Brings the number of buttons to the number of pages, adding or deleting at the end: 3 pages
    // and 5 buttons lose the last two buttons. The second loop ends only because a deleted button
    // leaves the box.
    GetOrCreateSubObjects();
    if (m_pkButtonBox == nullptr || m_pkClientArea == nullptr)
        return;
    m_uiNumberOfTabs = m_pkClientArea->GetNumberOfChildren();
    while (m_pkButtonBox->GetNumberOfChildren() < m_uiNumberOfTabs)
        NewButton(m_pkButtonBox);
    while (m_pkButtonBox->GetNumberOfChildren() > m_uiNumberOfTabs)
        delete m_pkButtonBox->GetChild(m_pkButtonBox->GetNumberOfChildren() - 1);
}

void CGUITabContainer::AttachTabBehaviour(CGUIObject* pkButton, uB_UInt uiIndex)
{
    // The behaviour is bound to the client area, not to the container, because it switches the
    // area's children directly. Each call makes a new behaviour and hands it to the button.
    CGUITabItemBehaviour* pkBehaviour = new CGUITabItemBehaviour(uiIndex);
    pkBehaviour->SetContainer(m_pkClientArea);
    pkButton->SetBehaviour(pkBehaviour);
}

// Takes the behaviours off the buttons, so that WriteToStream stores the buttons without them.
void CGUITabContainer::DetachTabBehaviours()
{
    if (m_pkButtonBox == nullptr)
        return;
    for (uB_UInt i = 0; i < m_pkButtonBox->GetNumberOfChildren(); ++i)
        m_pkButtonBox->GetChild(i)->SetBehaviour(nullptr);
}

// Buttons are bound by position, button i to page i, the same pairing UpdateTabButtons uses.
void CGUITabContainer::AttachTabBehaviours()
{
    if (m_pkButtonBox == nullptr || m_pkClientArea == nullptr)
        return;
    for (uB_UInt i = 0; i < m_pkButtonBox->GetNumberOfChildren(); ++i)
        AttachTabBehaviour(m_pkButtonBox->GetChild(i), i);
}

// Lays out and styles the buttons from the container's settings. It adds missing buttons but
// removes none; RefreshButtons runs AdjustTabButtonCount first for that.
void CGUITabContainer::UpdateTabButtons()
{
    if (m_pkButtonBox == nullptr || m_pkClientArea == nullptr)
        return;
    const uB_UInt n = m_pkClientArea->GetNumberOfChildren();
    m_uiNumberOfTabs = n;
    const uB_UInt b = m_pkButtonBox->GetNumberOfChildren();
    // With no pages only the count is stored; button rects and page visibility stay as they were.
    if (n == 0)
        return;
    const uB_Bool bRow =
        m_eTabButtonAlignment == CGUICommonEnums::ALIGN_TOP || m_eTabButtonAlignment == CGUICommonEnums::ALIGN_BOTTOM;
    const uB_Bool bColumn =
        m_eTabButtonAlignment == CGUICommonEnums::ALIGN_LEFT || m_eTabButtonAlignment == CGUICommonEnums::ALIGN_RIGHT;
    uB_Value w = m_vButtonWidth;
    uB_Value h = m_vButtonHeight;
    const uB_Value vN = static_cast<uB_Value>(n);
    // Auto size divides the container's length along the row by the page count and rounds: 300
    // wide with 7 pages gives 300/7 + 0.5 = 43.36, cut to 43. One page would give 300, capped to
    // the 200 maximum. Only button rects and labels change; the box keeps the size
    // AdjustContainers gave it.
    if (m_bAutoSizeButtons && bRow)
    {
        w = static_cast<uB_Value>(static_cast<uB_Int>(GetWidth() / vN + 0.5f));
        if (w > m_vMaxButtonWidth)
            w = m_vMaxButtonWidth;
    }
    else if (m_bAutoSizeButtons && bColumn)
    {
        h = static_cast<uB_Value>(static_cast<uB_Int>(GetHeight() / vN + 0.5f));
        if (h > m_vMaxButtonHeight)
            h = m_vMaxButtonHeight;
    }
    for (uB_UInt i = 0; i < n; ++i)
    {
        const uB_Value vI = static_cast<uB_Value>(i);
        // Stays an empty rect when the alignment is none of the four.
        CGUIRect kRect(0.0f, 0.0f, 0.0f, 0.0f);
        if (bRow)
        {
            // Centring shifts the row by half the unused length: 300 wide with 2 buttons of 100
            // gives an offset of 50, so the buttons span 50 to 150 and 150 to 250. Buttons longer
            // than the container give a negative offset.
            const uB_Value vOffset = m_bCenterButtons ? (GetWidth() - vN * w) * 0.5f : 0.0f;
            kRect = CGUIRect(vI * w + vOffset, 0.0f, (vI + 1.0f) * w + vOffset, h);
        }
        else if (bColumn)
        {
            const uB_Value vOffset = m_bCenterButtons ? (GetHeight() - vN * h) * 0.5f : 0.0f;
            kRect = CGUIRect(0.0f, vI * h + vOffset, w, (vI + 1.0f) * h + vOffset);
        }
        CGUITabItem* pkPage = dynamic_cast<CGUITabItem*>(m_pkClientArea->GetChild(i));
        // A child that is not a tab item gets no button setup, and its button keeps its earlier
        // state.
        if (pkPage == nullptr)
            continue;
        // Each page handled here fills the whole client area; only visibility tells the pages
        // apart.
        pkPage->SetRelRect(CGUIRect(0.0f, 0.0f, m_pkClientArea->GetWidth(), m_pkClientArea->GetHeight()));
        CGUIRadioButton* pkButton = nullptr;
        if (i < b)
        {
            // An existing child of the box that is not a radio button is left alone.
            pkButton = dynamic_cast<CGUIRadioButton*>(m_pkButtonBox->GetChild(i));
            if (pkButton == nullptr)
                continue;
        }
        else
            pkButton = NewButton(m_pkButtonBox);
        pkButton->SetRelRect(kRect);
        pkButton->SetCheckBoxLayout(CGUIBaseCheckBox::ICON_FILL_OBJECT);
        // Arguments in SetImages' order: the selected states first, focussed to grayed out, then
        // the not-selected ones in the same order.
        pkButton->SetImages(m_eImageSelectedFocussed, m_eImageSelectedHighlighted, m_eImageSelectedPressed,
                            m_eImageSelectedStandard, m_eImageSelectedGrayedOut, m_eImageNotSelectedFocussed,
                            m_eImageNotSelectedHighlighted, m_eImageNotSelectedPressed, m_eImageNotSelectedStandard,
                            m_eImageNotSelectedGrayedOut);
        pkButton->GetNinePatch().Assign(m_kNinePatch);
        // The label is copied from the page now; a later change of the page text shows only after
        // the next update.
        pkButton->SetLabel(pkPage->GetText());
        if (CGUIText* pkLabel = pkButton->GetLabel())
        {
            pkLabel->SetTextWidth(w);
            pkLabel->SetTextHeight(h);
            pkLabel->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
            pkLabel->SetFont(m_eFontID);
            // The two arrays pair each stored colour with its label slot by position, so each
            // colour reaches the slot of the same name whatever the slots' numbering.
            const ColorValue_t* apkColours[] = {&m_kTextColorStandard, &m_kTextColorHighlighted, &m_kTextColorPressed,
                                                &m_kTextColorGrayedOut};
            const uB_UInt auiSlots[] = {CGUIText::INDEX_COLOR_STANDARD, CGUIText::INDEX_COLOR_HIGHLIGHTED,
                                        CGUIText::INDEX_COLOR_PRESSED, CGUIText::INDEX_COLOR_GRAYEDOUT};
            for (uB_UInt c = 0; c < 4; ++c)
                pkLabel->SetColorProperty(auiSlots[c], *apkColours[c]);
        }
        pkButton->SetIconRect(CGUIRect(0.0f, 0.0f, w, h));
        pkButton->SetGrayedOut(pkPage->IsGrayedOut());
        // Selection follows m_uiActiveTabIndex, and every update replaces the button's behaviour
        // with a new one.
        pkButton->SetSelected(i == m_uiActiveTabIndex);
        AttachTabBehaviour(pkButton, i);
    }
    // Shows the active page; an index out of range leaves the pages' visibility as it is.
    SetCurrentTabIndex(m_uiActiveTabIndex);
    InvalidateArea();
}

void CGUITabContainer::RefreshButtons()
{
    // Count first, so that UpdateTabButtons finds one button per page.
    AdjustTabButtonCount();
    UpdateTabButtons();
}

void CGUITabContainer::SetWidth(const uB_Value& vX)
{
    // An unchanged width does nothing; a new one moves both parts, then resizes the buttons and
    // pages to the new lengths.
    if (vX == GetWidth())
        return;
    CGUICompositeObject::SetWidth(vX);
    AdjustContainers();
    UpdateTabButtons();
}

void CGUITabContainer::SetHeight(const uB_Value& vY)
{
    if (vY == GetHeight())
        return;
    CGUICompositeObject::SetHeight(vY);
    AdjustContainers();
    UpdateTabButtons();
}

void CGUITabContainer::SetButtonPosition(const CGUICommonEnums::Alignment_t& eAlignment)
{
    // Same value: nothing to do. Otherwise the parts swap sides or ends, and the buttons turn
    // between row and column.
    if (eAlignment == m_eTabButtonAlignment)
        return;
    m_eTabButtonAlignment = eAlignment;
    AdjustContainers();
    UpdateTabButtons();
}

void CGUITabContainer::SetButtonSize(const uB_Value& vWidth, const uB_Value& vHeight)
{
    // For top or bottom buttons the height sets the box depth and the area offset; for left or
    // right buttons the width does. Without auto size, the other value is each button's length
    // along the row.
    m_vButtonWidth = vWidth;
    m_vButtonHeight = vHeight;
    AdjustContainers();
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonSize(uB_Value& vWidth, uB_Value& vHeight) const
{
    vWidth = m_vButtonWidth;
    vHeight = m_vButtonHeight;
}

void CGUITabContainer::SetButtonMaxSize(const uB_Value& vWidth, const uB_Value& vHeight)
{
    // The limits act only on auto-sized buttons, so the parts are not moved.
    m_vMaxButtonWidth = vWidth;
    m_vMaxButtonHeight = vHeight;
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonMaxSize(uB_Value& vWidth, uB_Value& vHeight) const
{
    vWidth = m_vMaxButtonWidth;
    vHeight = m_vMaxButtonHeight;
}

void CGUITabContainer::SetButtonAutoSize(const uB_Bool& bAutoSize)
{
    m_bAutoSizeButtons = bAutoSize;
    UpdateTabButtons();
}

void CGUITabContainer::SetCenterButtons(const uB_Bool& bCenter)
{
    m_bCenterButtons = bCenter;
    UpdateTabButtons();
}

void CGUITabContainer::SetButtonImages(
    const ImageResource_t& eNotSelectedStandard, const ImageResource_t& eNotSelectedHighlighted,
    const ImageResource_t& eNotSelectedPressed, const ImageResource_t& eNotSelectedFocussed,
    const ImageResource_t& eNotSelectedGrayedOut, const ImageResource_t& eSelectedStandard,
    const ImageResource_t& eSelectedHighlighted, const ImageResource_t& eSelectedPressed,
    const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedGrayedOut)
{
    // This setter takes the not-selected states first, the reverse of the grouping
    // UpdateTabButtons passes to SetImages.
    m_eImageNotSelectedStandard = eNotSelectedStandard;
    m_eImageNotSelectedHighlighted = eNotSelectedHighlighted;
    m_eImageNotSelectedPressed = eNotSelectedPressed;
    m_eImageNotSelectedFocussed = eNotSelectedFocussed;
    m_eImageNotSelectedGrayedOut = eNotSelectedGrayedOut;
    m_eImageSelectedStandard = eSelectedStandard;
    m_eImageSelectedHighlighted = eSelectedHighlighted;
    m_eImageSelectedPressed = eSelectedPressed;
    m_eImageSelectedFocussed = eSelectedFocussed;
    m_eImageSelectedGrayedOut = eSelectedGrayedOut;
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonImages(ImageResource_t& eNotSelectedStandard, ImageResource_t& eNotSelectedHighlighted,
                                       ImageResource_t& eNotSelectedPressed, ImageResource_t& eNotSelectedFocussed,
                                       ImageResource_t& eNotSelectedGrayedOut, ImageResource_t& eSelectedStandard,
                                       ImageResource_t& eSelectedHighlighted, ImageResource_t& eSelectedPressed,
                                       ImageResource_t& eSelectedFocussed, ImageResource_t& eSelectedGrayedOut) const
{
    eNotSelectedStandard = m_eImageNotSelectedStandard;
    eNotSelectedHighlighted = m_eImageNotSelectedHighlighted;
    eNotSelectedPressed = m_eImageNotSelectedPressed;
    eNotSelectedFocussed = m_eImageNotSelectedFocussed;
    eNotSelectedGrayedOut = m_eImageNotSelectedGrayedOut;
    eSelectedStandard = m_eImageSelectedStandard;
    eSelectedHighlighted = m_eImageSelectedHighlighted;
    eSelectedPressed = m_eImageSelectedPressed;
    eSelectedFocussed = m_eImageSelectedFocussed;
    eSelectedGrayedOut = m_eImageSelectedGrayedOut;
}

void CGUITabContainer::SetFontID(const FontResource_t& eFontID)
{
    // The same font returns early; a new one restyles the button labels.
    if (eFontID == m_eFontID)
        return;
    m_eFontID = eFontID;
    UpdateTabButtons();
}

void CGUITabContainer::SetButtonTextColor(const ColorValue_t& kStandard, const ColorValue_t& kHighlighted,
                                          const ColorValue_t& kPressed, const ColorValue_t& kGrayedOut)
{
    m_kTextColorStandard = kStandard;
    m_kTextColorHighlighted = kHighlighted;
    m_kTextColorPressed = kPressed;
    m_kTextColorGrayedOut = kGrayedOut;
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonTextColor(ColorValue_t& kStandard, ColorValue_t& kHighlighted, ColorValue_t& kPressed,
                                          ColorValue_t& kGrayedOut) const
{
    kStandard = m_kTextColorStandard;
    kHighlighted = m_kTextColorHighlighted;
    kPressed = m_kTextColorPressed;
    kGrayedOut = m_kTextColorGrayedOut;
}

void CGUITabContainer::ReadFromStream()
{
    // The version is kept to decide whether the fields added in version 2 are present.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiTabContainerClassVersion, 0);
    // The flag keeps AddObject from redirecting streamed children into the client area, and stops
    // GetOrCreateSubObjects from building parts while the base reads the children back.
    m_bInCreateSubObjects = true;
    // Each part leaves the container as it goes, which clears its pointer.
    delete m_pkButtonBox;
    delete m_pkClientArea;
    m_pkButtonBox = nullptr;
    m_pkClientArea = nullptr;
    try
    {
        CGUICompositeObject::ReadFromStream();
    }
    catch (...)
    {
        // The flag is cleared before the error leaves, so the container does not keep refusing to
        // build its parts.
        m_bInCreateSubObjects = false;
        throw;
    }
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcTabContainerTag);
    const uB_Int iAlignment = rkReader.ReadInt("Alignment");
    // No range check here: AdjustContainers ignores a value outside the four alignments, and
    // UpdateTabButtons gives the buttons empty rects for it.
    m_eTabButtonAlignment = static_cast<CGUICommonEnums::Alignment_t>(iAlignment);
    // A stored index past the pages is ignored by SetCurrentTabIndex and selects no button.
    m_uiActiveTabIndex = static_cast<uB_UInt>(rkReader.ReadInt("ActiveTabIndex"));
    rkReader.DeleteCommentTag("ButtonBox");
    m_vButtonWidth = rkReader.ReadFloat("ButtonWidth");
    m_vButtonHeight = rkReader.ReadFloat("ButtonHeight");
    m_vMaxButtonWidth = rkReader.ReadFloat("MaxButtonWidth");
    m_vMaxButtonHeight = rkReader.ReadFloat("MaxButtonHeight");
    m_bAutoSizeButtons = rkReader.ReadBool("AutoSizeButtons");
    m_bCenterButtons = uiVersion >= 2 ? rkReader.ReadBool("CenterButtons") : false;
    rkReader.DeleteCommentTag("/ButtonBox");
    rkReader.DeleteCommentTag("Images");
    m_eImageNotSelectedStandard = rkReader.ReadImageID("NotSelectedStandard");
    m_eImageNotSelectedHighlighted = rkReader.ReadImageID("NotSelectedHighlighted");
    m_eImageNotSelectedPressed = rkReader.ReadImageID("NotSelectedPressed");
    m_eImageNotSelectedFocussed = rkReader.ReadImageID("NotSelectedFocussed");
    m_eImageNotSelectedGrayedOut = rkReader.ReadImageID("NotSelectedGrayedOut");
    m_eImageSelectedStandard = rkReader.ReadImageID("SelectedStandard");
    m_eImageSelectedHighlighted = rkReader.ReadImageID("SelectedHighlighted");
    m_eImageSelectedPressed = rkReader.ReadImageID("SelectedPressed");
    m_eImageSelectedFocussed = rkReader.ReadImageID("SelectedFocussed");
    m_eImageSelectedGrayedOut = rkReader.ReadImageID("SelectedGrayedOut");
    // The nine-patch reads its own fields here, between the image IDs and the closing tag, as
    // WriteToStream writes them.
    m_kNinePatch.ReadFromStream();
    rkReader.DeleteCommentTag("/Images");
    m_eFontID = uiVersion >= 2 ? rkReader.ReadFontID("FontID") : FNT_DEFAULT;
    m_kTextColorStandard = rkReader.ReadColor("TextColorStandard");
    m_kTextColorHighlighted = rkReader.ReadColor("TextColorHighlighted");
    m_kTextColorPressed = rkReader.ReadColor("TextColorPressed");
    m_kTextColorGrayedOut = rkReader.ReadColor("TextColorGrayedOut");
    rkReader.DeleteCommentTag(uB_String("/") + cpcTabContainerTag);

    // The parts are taken by position, the box as the first child and the area as the second, the
    // order in which GetOrCreateSubObjects creates them. A child of another type is not taken, and
    // a fresh part is built below.
    if (CGUIRadioButtonGroup* pkBox = dynamic_cast<CGUIRadioButtonGroup*>(GetChild(0)))
    {
        m_pkButtonBox = pkBox;
        pkBox->SetXMLTag(cpcButtonBoxTag);
    }
    if (CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(GetChild(1)))
    {
        m_pkClientArea = pkArea;
        pkArea->SetContainer(this);
        pkArea->SetXMLTag(cpcClientAreaTag);
    }
    m_bInCreateSubObjects = false;
    // Builds any missing part, brings the buttons to the page count, places the parts, and
    // regenerates the buttons with their behaviours.
    GetOrCreateSubObjects();
    AdjustTabButtonCount();
    AdjustContainers();
    UpdateTabButtons();
}

void CGUITabContainer::WriteToStream(uB_Bool bWriteClassID)
{
    // The record always carries version 2, so CenterButtons and FontID are always written. The
    // field order below must stay in step with ReadFromStream.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_TABCONTAINER, cuiTabContainerClassVersion);
    // The generated behaviours belong to the container's layout, not to the stored buttons.
    DetachTabBehaviours();
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcTabContainerTag);
    rkWriter.WriteInt(static_cast<uB_Int>(m_eTabButtonAlignment), "Alignment");
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiActiveTabIndex), "ActiveTabIndex");
    rkWriter.WriteCommentTag("ButtonBox");
    rkWriter.WriteFloat(m_vButtonWidth, "ButtonWidth");
    rkWriter.WriteFloat(m_vButtonHeight, "ButtonHeight");
    rkWriter.WriteFloat(m_vMaxButtonWidth, "MaxButtonWidth");
    rkWriter.WriteFloat(m_vMaxButtonHeight, "MaxButtonHeight");
    rkWriter.WriteBool(m_bAutoSizeButtons, "AutoSizeButtons");
    rkWriter.WriteBool(m_bCenterButtons, "CenterButtons");
    rkWriter.WriteCommentTag("/ButtonBox");
    rkWriter.WriteCommentTag("Images");
    rkWriter.WriteImageID(m_eImageNotSelectedStandard, "NotSelectedStandard");
    rkWriter.WriteImageID(m_eImageNotSelectedHighlighted, "NotSelectedHighlighted");
    rkWriter.WriteImageID(m_eImageNotSelectedPressed, "NotSelectedPressed");
    rkWriter.WriteImageID(m_eImageNotSelectedFocussed, "NotSelectedFocussed");
    rkWriter.WriteImageID(m_eImageNotSelectedGrayedOut, "NotSelectedGrayedOut");
    rkWriter.WriteImageID(m_eImageSelectedStandard, "SelectedStandard");
    rkWriter.WriteImageID(m_eImageSelectedHighlighted, "SelectedHighlighted");
    rkWriter.WriteImageID(m_eImageSelectedPressed, "SelectedPressed");
    rkWriter.WriteImageID(m_eImageSelectedFocussed, "SelectedFocussed");
    rkWriter.WriteImageID(m_eImageSelectedGrayedOut, "SelectedGrayedOut");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag("/Images");
    rkWriter.WriteFontID(m_eFontID, "FontID");
    rkWriter.WriteColor(m_kTextColorStandard, "TextColorStandard");
    rkWriter.WriteColor(m_kTextColorHighlighted, "TextColorHighlighted");
    rkWriter.WriteColor(m_kTextColorPressed, "TextColorPressed");
    rkWriter.WriteColor(m_kTextColorGrayedOut, "TextColorGrayedOut");
    rkWriter.WriteCommentTag(uB_String("/") + cpcTabContainerTag);
    WriteStreamingFooter(bWriteClassID);
    // Writing leaves the container working: an export must not stop the tabs from switching.
    AttachTabBehaviours();
}
