/*
 * Runs the Animation screen. Init finds the dialog, the falling image and the video, and works out
 * a straight vertical path for the image. HandleCallAPI either starts a self-deleting
 * CGUIAnimationMove along that path with the easing named by the parameter, or steps the video.
 * The AnimationObserver made in Init is given to every move; DeInit deletes it, and Init calls
 * DeInit first.
 */
#include "DemoAnimation.h"

#include "Animation/GUIAnimationMove.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIResourceManager.h"

#include <cstdlib>

const GeneralResource_t DemoAnimation::ResourceIDs[DemoAnimation::NOF_VIDEOS] = {RES_VIDEO1, RES_VIDEO2};

namespace
{
// Maps a StartAnimation parameter to an easing; EasingForName scans it in order, so an unknown
// name falls through to EASE_NONE.
const struct
{
    const char* m_pcName;
    CGUIEasing::EasingType_t m_eEasing;
} s_akEasings[] = {{"back", CGUIEasing::EASE_IN_BACK},       {"bounce", CGUIEasing::EASE_OUT_BOUNCE},
                   {"circ", CGUIEasing::EASE_IN_CIRC},       {"cube", CGUIEasing::EASE_IN_OUT_CUBIC},
                   {"elastic", CGUIEasing::EASE_OUT_ELASTIC}, {"expo", CGUIEasing::EASE_IN_EXPO},
                   {"quad", CGUIEasing::EASE_IN_QUAD},       {"quart", CGUIEasing::EASE_OUT_QUART},
                   {"sine", CGUIEasing::EASE_IN_OUT_SINE},   {"linear", CGUIEasing::EASE_LINEAR}};

const uB_UInt cuiVideoStep = 10;
}  // namespace

void AnimationObserver::OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation*)
{
    GreyOutButtons(eStatus == CGUIAnimation::ANIMATION_RUNNING);
}

void AnimationObserver::GreyOutButtons(const uB_Bool& bGreyOut)
{
    CGUICompositeObject* pkButtons = m_pkButtonParent;
    // Returning when the state already matches keeps repeated notifications from overwriting the
    // saved focus.
    if (pkButtons == nullptr || bGreyOut == pkButtons->IsGrayedOut())
        return;
    CGUIEventHandler& rkEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    CGUIObject* pkFocussed = rkEvents.GetFocussedObject();
    if (bGreyOut)
    {
        // Only a focus inside the button parent is remembered, since only such a focus is lost by
        // greying.
        m_pkFocusBefore = pkFocussed != nullptr && pkFocussed->IsDescendantOf(pkButtons) ? pkFocussed : nullptr;
        pkButtons->SetGrayedOut(true, true);
        // A greyed button cannot keep the focus: it waits on a control that the user can see.
        if (rkEvents.GetFocussedObject() == nullptr && CGUI::IsCreated())
            CGUI::GetInstance().FocusAny();
        m_pkFocusWhileGrey = rkEvents.GetFocussedObject();
        return;
    }
    pkButtons->SetGrayedOut(false, false);
    // Unless the user moved the focus meanwhile, it goes back to the button that started the fall.
    CGUIObject* pkBefore = m_pkFocusBefore;
    // The focus returns only if nothing has it or it still sits where greying put it; a user who
    // picked another control keeps that control.
    if (pkBefore != nullptr && (pkFocussed == nullptr || pkFocussed == m_pkFocusWhileGrey.get()))
        pkBefore->RequestFocus();
    m_pkFocusBefore = nullptr;
    m_pkFocusWhileGrey = nullptr;
}

CGUIEasing::EasingType_t DemoAnimation::EasingForName(const uB_String& kName)
{
    for (const auto& rkRow : s_akEasings)
        if (kName == uB_String(rkRow.m_pcName))
            return rkRow.m_eEasing;
    return CGUIEasing::EASE_NONE;
}

DemoAnimation::DemoAnimation()
    : m_pkAnimObserver(nullptr), m_vStartX(-1), m_vStartY(-1), m_vEndX(-1), m_vEndY(-1), m_uiDuration(0)
{
}

DemoAnimation::~DemoAnimation() { DeInit(); }

void DemoAnimation::Init()
{
    DeInit();
    m_pkDialog = FindDialog(DLG_ANIMATION);
    CGUICompositeObject* pkDialog = m_pkDialog;
    if (pkDialog == nullptr)
        return;
    // Built even when the container is missing; GreyOutButtons then returns at once on the null
    // parent.
    m_pkAnimObserver = new AnimationObserver(FindControl<CGUICompositeObject>(pkDialog, ANIMATION_CONTAINER));
    m_vEndX = 0;
    m_pkAnimatedImage = FindControl<CGUIImage>(pkDialog, ANIMATION_IMG);
    CGUIImage* pkImage = m_pkAnimatedImage;
    if (pkImage != nullptr)
    {
        m_vEndX = pkImage->GetRelXPos();
        // End Y puts the image's bottom on its parent's bottom: a parent 480 high and an image 80
        // high give 400.
        if (pkImage->GetParent() != nullptr)
            m_vEndY = pkImage->GetParent()->GetHeight() - pkImage->GetHeight();
    }
    m_vStartX = m_vEndX;
    m_vStartY = 0;
    m_uiDuration = 1000;

    m_pkVideo = FindControl<CGUIVideo>(pkDialog, OBJ_VIDEO);
    CGUIVideo* pkVideo = m_pkVideo;
    if (pkVideo != nullptr)
    {
        const uB_Bool bOneVideo =
            CGUIComponentManager::GetInstance().GetResourceManager().GetGeneralResourcesFilename() ==
            uB_String("OneVideo");
        // With the "OneVideo" general resources only index 0 is used; otherwise rand() & 1 picks 0
        // or 1.
        pkVideo->SetMovie(ResourceIDs[bOneVideo ? 0 : (rand() & 1)]);
        pkVideo->GotoFrame(0);
    }
}

void DemoAnimation::DeInit() { DeleteAndNull(m_pkAnimObserver); }

void DemoAnimation::HandleCallAPI(const uB_String& kAPI, uB_String kParam)
{
    CGUIImage* pkImage = m_pkAnimatedImage;
    if (pkImage == nullptr)
        return;
    // Filled on first use so the image's bottom meets the bottom bar's top: parent at 400, bar at
    // 42 within it, image 60 high give 382; without the bar, a fixed 38 above the dialog's bottom
    // is used.
    if (m_vEndY == -1)
    {
        CGUIImage* pkBar = FindControl<CGUIImage>(m_pkDialog, IMG_BOTTOMBAR);
        if (pkBar != nullptr && pkBar->GetParent() != nullptr)
            m_vEndY = pkBar->GetParent()->GetAbsYPos() + pkBar->GetRelYPos() - pkImage->GetHeight();
        else if (m_pkDialog.get() != nullptr)
            m_vEndY = m_pkDialog->GetHeight() - 38 - pkImage->GetHeight();
    }
    if (kAPI == uB_String("StartAnimation"))
    {
        CGUIAnimationMove* pkMove =
            new CGUIAnimationMove(pkImage, CGUIEasing::EASE_NONE, EasingForName(kParam), m_vStartX, m_vStartY, m_vEndX,
                                  m_vEndY, m_uiDuration, false, 10);
        pkMove->SetAnimationObserver(m_pkAnimObserver);
        // The move frees itself when done, so each StartAnimation builds a new one and the
        // controller holds none.
        pkMove->SetDeletedAfterFinish(true);
        pkMove->StartAnimation();
        return;
    }
    CGUIVideo* pkVideo = m_pkVideo;
    if (kAPI != uB_String("Video") || pkVideo == nullptr)
        return;
    if (kParam == uB_String("Start"))
        pkVideo->GotoFrame(0);
    else if (kParam == uB_String("Play"))
        pkVideo->Play();
    else if (kParam == uB_String("Rewind"))
    {
        const uB_UInt uiFrame = pkVideo->GetCurrentFrame();
        // Stays at 0 instead of wrapping the unsigned frame: frame 25 goes to 15, frame 7 to 0.
        pkVideo->GotoFrame(uiFrame > cuiVideoStep - 1 ? uiFrame - cuiVideoStep : 0);
    }
    else if (kParam == uB_String("Forward"))
    {
        const uB_UInt uiLength = pkVideo->GetLengthInFrames();
        // Clamped to the last frame: length 100 and frame 95 ask for 105 and get 99; an empty
        // video gives 0.
        const uB_UInt uiLast = uiLength > 0 ? uiLength - 1 : 0;
        const uB_UInt uiFrame = pkVideo->GetCurrentFrame() + cuiVideoStep;
        pkVideo->GotoFrame(uiFrame > uiLast ? uiLast : uiFrame);
    }
    else if (kParam == uB_String("Pause"))
        pkVideo->Pause();
    else if (kParam == uB_String("Stop"))
    {
        pkVideo->Stop();
        pkVideo->GotoFrame(0);
    }
}
