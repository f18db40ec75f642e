/*
 * Runs the Container screen. Init finds the dialog's carousel, page container and wheel container,
 * numbers the carousel's buttons in the plain image sets, and attaches three slider observers that
 * set the carousel's tilt, radius and item count on each slider change. HandleCallAPI toggles
 * carousel flow mode, page dragging or wheel cycling; DeInit deletes the observers, and Init calls
 * it first so a reused controller replaces them.
 */
#include "DemoContainer.h"

#include "Control/GUIButton.h"
#include "Control/GUIText.h"
#include "GUIComponentManager.h"
#include "GUIFontResources.h"
#include "GUIGlobalProperties.h"
#include "GUIResourceManager.h"
#include "GUITrace.h"
#include "GUIValue.h"

#include <cmath>

namespace
{
void SetBorders(CGUIButton* pkButton, uB_UInt uiBorder)
{
    pkButton->GetNinePatch().Assign(uiBorder, uiBorder, uiBorder, uiBorder);
}
}  // namespace

// The plain sets are recognised by the image list's file name, exactly "LightSimple" or
// "DarkSimple".
uB_Bool DemoContainer::IsPlainImageSet()
{
    const uB_String kImages = CGUIComponentManager::GetInstance().GetResourceManager().GetImagesFilename();
    return kImages == uB_String("LightSimple") || kImages == uB_String("DarkSimple");
}

// A missing slider is only logged; the observer still holds the carousel but never gets notified.
ObsvCarouselSlider::ObsvCarouselSlider(CGUICarousel* pkCarousel, CGUIBaseSlider* pkSlider, const char* pcMissing)
{
    m_pkTargetObject = pkCarousel;
    if (pkSlider != nullptr)
        AttachTo(pkSlider, this);
    else
        GUI_LOG_ERROR(uB_String(pcMissing));
}

ObsvSliderTilt::ObsvSliderTilt(CGUICarousel* pkCarousel, CGUIBaseSlider* pkSlider)
    : ObsvCarouselSlider(pkCarousel, pkSlider, "TILT_OBSERVER: Slider is missing\n")
{
}

void ObsvSliderTilt::OnNotification(const CGUIValue& kObservedValue, const CGUIObject*, uB_UInt, uB_UInt)
{
    CGUICarousel* pkCarousel = m_pkTargetObject;
    if (pkCarousel == nullptr)
        return;
    pkCarousel->SetTiltAngle(kObservedValue.ToValue());
    pkCarousel->InvalidateArea();
}

ObsvSliderRadius::ObsvSliderRadius(CGUICarousel* pkCarousel, CGUIBaseSlider* pkSlider)
    : ObsvCarouselSlider(pkCarousel, pkSlider, "RADIUS_OBSERVER: Slider is missing\n")
{
}

void ObsvSliderRadius::OnNotification(const CGUIValue& kObservedValue, const CGUIObject*, uB_UInt, uB_UInt)
{
    CGUICarousel* pkCarousel = m_pkTargetObject;
    if (pkCarousel == nullptr)
        return;
    pkCarousel->SetRadius(kObservedValue.ToValue());
    pkCarousel->InvalidateArea();
}

// The count starts at 5, one per image; the removal path pulls it down to the child count when it
// runs ahead.
ObsvSliderCount::ObsvSliderCount(CGUICarousel* pkCarousel, CGUIBaseSlider* pkSlider)
    : ObsvCarouselSlider(pkCarousel, pkSlider, "COUNT_OBSERVER: Slider is missing\n"),
      m_eImages{IMG_CAROUSELIMG, IMG_CAROUSELIMG2, IMG_CAROUSELIMG3, IMG_CAROUSELIMG4, IMG_CAROUSELIMG5}, m_uiCount(5)
{
}

void ObsvSliderCount::OnNotification(const CGUIValue& kObservedValue, const CGUIObject*, uB_UInt, uB_UInt)
{
    CGUICarousel* pkCarousel = m_pkTargetObject;
    if (pkCarousel == nullptr)
        return;
    const uB_Value vCount = kObservedValue.ToValue();
    const uB_UInt uiChildren = pkCarousel->GetNumberOfChildren();
    // More items than the value means removal from the end: 5 items and value 3 remove items 4 and
    // 3, leaving a count of 3; value 2.5 leaves 2, since removal goes on while the count exceeds
    // the value.
    if (static_cast<uB_Value>(uiChildren) > vCount)
    {
        // Ends when the carousel has no child left, whatever the value says.
        while (static_cast<uB_Value>(m_uiCount) > vCount && m_uiCount > 0)
        {
            // When the count runs past the real children, it is pulled down to them before
            // anything is removed.
            if (m_uiCount - 1 >= pkCarousel->GetNumberOfChildren())
            {
                if (pkCarousel->GetNumberOfChildren() == 0)
                    break;
                m_uiCount = pkCarousel->GetNumberOfChildren();
                continue;
            }
            CGUIObject* pkItem = pkCarousel->GetChild(m_uiCount - 1);
            pkCarousel->RemoveObject(pkItem);
            delete pkItem;
            pkCarousel->InvalidateArea();
            --m_uiCount;
        }
        return;
    }
    // Rounds the shortfall up: 3 items and value 4.2 give ceil(1.2) = 2 new items.
    const uB_Value vToAdd = std::ceil(vCount - static_cast<uB_Value>(uiChildren));
    // Also returns when the value equals the child count, or when vToAdd is NaN, since that
    // comparison is then false.
    if (!(vToAdd > 0))
        return;
    const uB_UInt uiToAdd = static_cast<uB_UInt>(vToAdd);
    // Items without a first child to copy from are opaque.
    const uB_UByte ubAlpha = uiChildren > 0 ? pkCarousel->GetChild(0)->GetAlpha() : 255;
    const uB_Bool bPlain = DemoContainer::IsPlainImageSet();
    for (uB_UInt i = 0; i < uiToAdd; ++i)
    {
        // New items copy item 0's original size; with no children they start at 0 by 0.
        uB_Value vWidth = 0, vHeight = 0;
        if (pkCarousel->GetNumberOfChildren() > 0)
            pkCarousel->GetOriginalSize(0, vWidth, vHeight);
        // Plain sets label a new item with its 1-based number, m_uiCount + 1, and give it a border
        // of 5; other sets leave it blank and borderless.
        const uB_String kLabel = bPlain ? uB_String(static_cast<uB_UInt>(m_uiCount + 1)) : uB_String();
        const uB_UInt uiBorder = bPlain ? 5 : 0;
        CGUIButton* pkButton = new CGUIButton(nullptr, 0, 0, vWidth, vHeight, kLabel, CGUICommandPtr(), NO_HANDLE);
        if (CGUIText* pkText = pkButton->GetLabel())
        {
            pkText->SetFont(HEADER_FNT);
            pkText->SetTextColor(PROP_TEXT_COLOR_DEFAULT, PROP_TEXT_COLOR_DEFAULT, PROP_TEXT_COLOR_DEFAULT,
                                 PROP_TEXT_COLOR_DEFAULT);
            SetBorders(pkButton, uiBorder);
        }
        // Images cycle through the five: with count 5 the new item is the sixth and takes index 6
        // % 5 = 1. The focused image is IMG_CAROUSELIMG_FOCUSSED plus the same index, so those IDs
        // must follow in the same order.
        const uB_UInt uiImage = (m_uiCount + 1) % NOF_IMAGES;
        // In front, the item takes the focus: its picture with the focus ring shows it.
        pkButton->SetImages(m_eImages[uiImage], m_eImages[uiImage], m_eImages[uiImage], m_eImages[uiImage],
                            static_cast<ImageResource_t>(IMG_CAROUSELIMG_FOCUSSED + uiImage));
        pkButton->SetAlpha(ubAlpha);
        pkCarousel->AddObject(pkButton);
        pkCarousel->InvalidateArea();
        ++m_uiCount;
    }
}

DemoContainer::DemoContainer()
    : m_pkObserverTilt(nullptr), m_pkObserverRadius(nullptr), m_pkObserverNumber(nullptr), m_bFlowModeActive(false)
{
}

DemoContainer::~DemoContainer() { DeInit(); }

void DemoContainer::Init()
{
    DeInit();
    m_pkDialog = FindDialog(DLG_CONTAINER);
    CGUICompositeObject* pkDialog = m_pkDialog;
    if (pkDialog == nullptr)
        return;
    // Reset with each Init, so the first ToggleFlow always enables flow mode.
    m_bFlowModeActive = false;
    m_pkCarousel = FindControl<CGUICarousel>(pkDialog, CAROUSEL_TEST);
    CGUIBaseSlider* pkTilt = FindControl<CGUIBaseSlider>(pkDialog, SLIDER_TILT);
    CGUIBaseSlider* pkRadius = FindControl<CGUIBaseSlider>(pkDialog, SLIDER_RADIUS);
    CGUIBaseSlider* pkCount = FindControl<CGUIBaseSlider>(pkDialog, NUMBER_OF_ELEMENTS);
    CGUICarousel* pkCarousel = m_pkCarousel;
    if (pkCarousel != nullptr)
    {
        if (IsPlainImageSet())
        {
            // Existing buttons get labels 1, 2, 3 and so on by position, centred over the whole
            // button, with a border of 5 on each side.
            for (uB_UInt i = 0; i < pkCarousel->GetNumberOfChildren(); ++i)
            {
                CGUIButton* pkButton = dynamic_cast<CGUIButton*>(pkCarousel->GetChild(i));
                if (pkButton == nullptr)
                    continue;
                pkButton->SetLabel(uB_String(static_cast<uB_UInt>(i + 1)));
                CGUIText* pkText = pkButton->GetLabel();
                if (pkText != nullptr)
                {
                    pkText->SetTextWidth(pkButton->GetWidth());
                    pkText->SetTextHeight(pkButton->GetHeight());
                    pkText->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
                }
                SetBorders(pkButton, 5);
            }
        }
        // Observers are created only when there is a carousel; any missing slider is logged by its
        // observer.
        m_pkObserverTilt = new ObsvSliderTilt(pkCarousel, pkTilt);
        m_pkObserverRadius = new ObsvSliderRadius(pkCarousel, pkRadius);
        m_pkObserverNumber = new ObsvSliderCount(pkCarousel, pkCount);
    }
    m_pkPageContainer = FindControl<CGUIPageContainer>(pkDialog, OBJ_PAGECONTAINER);
    m_pkWheelContainer = FindControl<CGUIWheelContainer>(pkDialog, OBJ_WHEELCONTAINER);
}

void DemoContainer::DeInit()
{
    // Only the observers are deleted; the controls belong to the object tree.
    DeleteAndNull(m_pkObserverTilt);
    DeleteAndNull(m_pkObserverRadius);
    DeleteAndNull(m_pkObserverNumber);
}

void DemoContainer::ChangeCarouselMode()
{
    CGUICarousel* pkCarousel = m_pkCarousel;
    if (pkCarousel == nullptr)
        return;
    m_bFlowModeActive = !m_bFlowModeActive;
    // The selected item is read before the switch and jumped to afterwards, so the same item stays
    // selected.
    CGUIObject* pkSelected = pkCarousel->GetSelectedObject();
    pkCarousel->EnableFlowMode(m_bFlowModeActive);
    pkCarousel->SetPerspectiveFactor(m_bFlowModeActive ? 1.2f : 0.5f);
    if (pkSelected != nullptr)
        pkCarousel->JumpToObject(pkSelected);
    pkCarousel->InvalidateArea();
}

// The parameter is unused; any other API name does nothing.
void DemoContainer::HandleCallAPI(const uB_String& kAPI, uB_String)
{
    if (kAPI == uB_String("ToggleFlow"))
        ChangeCarouselMode();
    else if (kAPI == uB_String("ToggleDrag"))
    {
        CGUIPageContainer* pkPages = m_pkPageContainer;
        if (pkPages != nullptr)
            pkPages->SetDragActive(!pkPages->GetDragActive());
    }
    else if (kAPI == uB_String("ToggleCyclic"))
    {
        CGUIWheelContainer* pkWheel = m_pkWheelContainer;
        if (pkWheel != nullptr)
            pkWheel->SetCyclic(!pkWheel->IsCyclic());
    }
}
