// CGUIGestureDetector: pointer slots, recognition of pinch and scroll by thresholds, and the events they give.
#include "GUIGestureDetector.h"

#include "GUIGestureEvent.h"
#include "GUIMouseEvent.h"
#include "GUISaturate.h"

#include <cfloat>
#include <cmath>

namespace
{
// A span change of this much starts a pinch.
const uB_Value cvScaleThreshold = 20.0f;
// Accumulated focus movement of this much on either axis starts a scroll.
const uB_Value cvScrollThreshold = 10.0f;
const uB_Value cvRotationThreshold = 5.0f;
// Smaller span changes of a running pinch accumulate until they reach this.
const uB_Value cvMinScaleStep = 0.5f;
// The previous span before the first measurement of a gesture.
const uB_Value cvSpanNotMeasured = FLT_MAX;
}  // namespace

// All detector state is static, so every caller shares a single gesture in progress.
CGUIGestureDetector::PointerState_t CGUIGestureDetector::ms_akPointers[CGUIGestureDetector::cuiMaxPointers];
uB_UInt CGUIGestureDetector::ms_uiActivePointers = 0;
// This is the slot excluded from focus and span while a finger is lifted; -1 means none.
uB_Int CGUIGestureDetector::ms_iSkipIndex = -1;
CGUIPoint CGUIGestureDetector::ms_kFocusPoint;
CGUIPoint CGUIGestureDetector::ms_kLastFocus;
uB_Value CGUIGestureDetector::ms_vCurrentSpan = 0.0f;
// The sentinel lets the first UpdateScale after a Reset take its span as the baseline.
uB_Value CGUIGestureDetector::ms_vPreviousSpan = cvSpanNotMeasured;
uB_Value CGUIGestureDetector::ms_vCurrentSpanX = 0.0f;
uB_Value CGUIGestureDetector::ms_vCurrentSpanY = 0.0f;
uB_Value CGUIGestureDetector::ms_vAverageDeviationX = 0.0f;
uB_Value CGUIGestureDetector::ms_vAverageDeviationY = 0.0f;
uB_Value CGUIGestureDetector::ms_vCurrentScrollX = 0.0f;
uB_Value CGUIGestureDetector::ms_vCurrentScrollY = 0.0f;
uB_Value CGUIGestureDetector::ms_vCurrentAngle = 0.0f;
// This is the primary finger's down position, set on GET_PRIMARY_DOWN and used as the location of
// every scale event.
uB_Int CGUIGestureDetector::ms_iDownX = 0;
uB_Int CGUIGestureDetector::ms_iDownY = 0;
CGUIGestureDetector::GestureType_t CGUIGestureDetector::ms_eCurrentType = CGUIGestureDetector::GT_NONE;

void CGUIGestureDetector::ClearPointer(PointerState_t& rkPointer)
{
    rkPointer.m_bIsActive = false;
    rkPointer.m_bIsPrimary = false;
    rkPointer.m_uiPointerID = 0;
    rkPointer.m_iX = 0;
    rkPointer.m_iY = 0;
}

// This finds the slot for the pointer and returns its index through iIndex. It returns false when
// no slot is free or no slot has the ID.
uB_Bool CGUIGestureDetector::UpdatePointer(const GestureEventType_t& eType, const PointerState_t& kPointer,
                                           uB_Int& iIndex)
{
    switch (eType)
    {
    case GET_PRIMARY_DOWN:
    case GET_ADDITIONAL_DOWN:
        // A new finger takes the first inactive slot and raises the active count.
        for (uB_UInt i = 0; i < cuiMaxPointers; ++i)
        {
            if (!ms_akPointers[i].m_bIsActive)
            {
                ms_akPointers[i] = kPointer;
                ms_akPointers[i].m_bIsActive = true;
                iIndex = static_cast<uB_Int>(i);
                ++ms_uiActivePointers;
                return true;
            }
        }
        return false;  // a fourth finger is not tracked
    case GET_PRIMARY_UP:
    case GET_ADDITIONAL_UP:
        // Lifted and moving fingers are matched by ID against the first slot that has it.
        for (uB_UInt i = 0; i < cuiMaxPointers; ++i)
        {
            if (ms_akPointers[i].m_uiPointerID == kPointer.m_uiPointerID)
            {
                // A slot cleared before (ID 0) can match a lifted finger with ID 0 again; only an
                // active slot counts, so that the count never wraps below zero.
                const uB_Bool bWasActive = ms_akPointers[i].m_bIsActive;
                ClearPointer(ms_akPointers[i]);
                iIndex = static_cast<uB_Int>(i);
                if (bWasActive && ms_uiActivePointers > 0)
                    --ms_uiActivePointers;
                return true;
            }
        }
        return false;
    case GET_MOVE:
        for (uB_UInt i = 0; i < cuiMaxPointers; ++i)
        {
            if (ms_akPointers[i].m_uiPointerID == kPointer.m_uiPointerID)
            {
                ms_akPointers[i].m_iX = kPointer.m_iX;
                ms_akPointers[i].m_iY = kPointer.m_iY;
                iIndex = static_cast<uB_Int>(i);
                return true;
            }
        }
        return false;
    }
    // Any other event type matches nothing.
    return false;
}

void CGUIGestureDetector::ClearPointers()
{
    for (uB_UInt i = 0; i < cuiMaxPointers; ++i)
        ClearPointer(ms_akPointers[i]);
    ms_uiActivePointers = 0;
}

// Only recognition state is cleared. Pointer slots, ms_iSkipIndex, the down position and the
// average deviations are left as they are.
void CGUIGestureDetector::Reset()
{
    ms_eCurrentType = GT_NONE;
    ms_vCurrentScrollX = 0.0f;
    ms_vCurrentScrollY = 0.0f;
    ms_vCurrentSpan = 0.0f;
    ms_vCurrentSpanX = 0.0f;
    ms_vCurrentSpanY = 0.0f;
    ms_vCurrentAngle = 0.0f;
    ms_vPreviousSpan = cvSpanNotMeasured;
    ms_kFocusPoint = CGUIPoint(0.0f, 0.0f);
    ms_kLastFocus = CGUIPoint(0.0f, 0.0f);
}

void CGUIGestureDetector::UpdateScale()
{
    uB_Value vSumX = 0.0f;
    uB_Value vSumY = 0.0f;
    for (uB_UInt i = 0; i < cuiMaxPointers; ++i)
    {
        if (!ms_akPointers[i].m_bIsActive || static_cast<uB_Int>(i) == ms_iSkipIndex)
            continue;
        vSumX += std::fabs(static_cast<uB_Value>(ms_akPointers[i].m_iX) - ms_kFocusPoint.GetX());
        vSumY += std::fabs(static_cast<uB_Value>(ms_akPointers[i].m_iY) - ms_kFocusPoint.GetY());
    }
    const uB_Value vCount = static_cast<uB_Value>(ms_uiActivePointers);
    // The divisor is the active count, the same fingers summed above. For example, fingers at
    // (0,0) and (30,40) with focus (15,20) give deviations 15 and 20, axis spans 30 and 40, and a
    // span of 50.
    ms_vAverageDeviationX = vSumX / vCount;
    ms_vAverageDeviationY = vSumY / vCount;
    ms_vCurrentSpanX = ms_vAverageDeviationX;
    ms_vCurrentSpanY = ms_vAverageDeviationY;
    const uB_Value vSpanX = 2.0f * ms_vAverageDeviationX;
    const uB_Value vSpanY = 2.0f * ms_vAverageDeviationY;
    const uB_Value vSpan = std::sqrt(vSpanX * vSpanX + vSpanY * vSpanY);
    // Taking the first measurement as baseline makes the first change 0, so no pinch starts on its
    // own.
    if (ms_vPreviousSpan == cvSpanNotMeasured)
        ms_vPreviousSpan = vSpan;
    ms_vCurrentSpan = vSpan;
}

void CGUIGestureDetector::UpdateScroll()
{
    // This adds the focus movement since the last event; ProcessEvent sets ms_kLastFocus at its
    // end.
    ms_vCurrentScrollX += ms_kFocusPoint.GetX() - ms_kLastFocus.GetX();
    ms_vCurrentScrollY += ms_kFocusPoint.GetY() - ms_kLastFocus.GetY();
}

void CGUIGestureDetector::UpdateRotation()
{
    // Rotation is not measured: the angle stays 0 and GT_ROTATE is never reached.
}

// Returns a newly allocated event or null. The detector keeps no pointer to the event, so the
// caller must delete it.
CGUIEvent* CGUIGestureDetector::ProcessEvent(const GestureEventType_t& eType, const PointerState_t& kPointer)
{
    if (eType == GET_PRIMARY_DOWN)
    {
        // A primary down drops every tracked finger, starting a fresh gesture.
        ClearPointers();
        ms_iDownX = kPointer.m_iX;
        ms_iDownY = kPointer.m_iY;
    }

    uB_Int iIndex = -1;
    // An event with no matching slot is ignored and leaves recognition untouched.
    if (!UpdatePointer(eType, kPointer, iIndex))
        return nullptr;

    if (eType == GET_PRIMARY_UP)
    {
        // The gesture ends when the primary finger lifts.
        Reset();
        return nullptr;
    }
    if (eType == GET_ADDITIONAL_DOWN || eType == GET_ADDITIONAL_UP)
        Reset();  // a finger more or less starts recognition anew

    // A single finger never produces a gesture event.
    if (ms_uiActivePointers <= 1)
        return nullptr;

    ms_iSkipIndex = (eType == GET_ADDITIONAL_UP) ? iIndex : -1;
    uB_Value vSumX = 0.0f;
    uB_Value vSumY = 0.0f;
    for (uB_UInt i = 0; i < cuiMaxPointers; ++i)
    {
        if (!ms_akPointers[i].m_bIsActive || static_cast<uB_Int>(i) == ms_iSkipIndex)
            continue;
        vSumX += static_cast<uB_Value>(ms_akPointers[i].m_iX);
        vSumY += static_cast<uB_Value>(ms_akPointers[i].m_iY);
    }
    const uB_Value vCount = static_cast<uB_Value>(ms_uiActivePointers);
    // The focus is the mean of the active fingers. For example, (100,200) and (140,260) give
    // (120,230).
    ms_kFocusPoint = CGUIPoint(vSumX / vCount, vSumY / vCount);
    // A change of fingers does not count as movement.
    if (eType != GET_MOVE)
        ms_kLastFocus = ms_kFocusPoint;

    CGUIEvent* pkEvent = nullptr;
    // In GT_NONE the checks run in order: scale, then scroll, then rotation. A chosen type lasts
    // until Reset, and the event that crosses a threshold emits nothing itself.
    switch (ms_eCurrentType)
    {
    case GT_NONE:
        UpdateScale();
        // The baseline stays fixed until a type is chosen. For example, a baseline of 50 and a
        // span of 72 differ by 22, which is at least 20, so a pinch starts.
        if (std::fabs(ms_vCurrentSpan - ms_vPreviousSpan) >= cvScaleThreshold)
        {
            ms_eCurrentType = GT_SCALE;
        }
        else
        {
            // Scroll movement only accumulates on events that did not start a pinch.
            UpdateScroll();
            if (std::fabs(ms_vCurrentScrollX) >= cvScrollThreshold || std::fabs(ms_vCurrentScrollY) >= cvScrollThreshold)
            {
                ms_eCurrentType = GT_SCROLL;
            }
            else
            {
                UpdateRotation();
                if (std::fabs(ms_vCurrentAngle) >= cvRotationThreshold)
                    ms_eCurrentType = GT_ROTATE;
            }
        }
        break;
    case GT_SCALE:
    {
        UpdateScale();
        // The change is measured from the last emitted span. The first scale event carries the
        // whole change since the baseline, such as 22; after that, changes under 0.5 build up
        // until they reach it.
        const uB_Value vChange = ms_vCurrentSpan - ms_vPreviousSpan;
        if (std::fabs(vChange) >= cvMinScaleStep)
        {
            pkEvent = new CGUIGestureEvent(ET_SCALE, ms_iDownX, ms_iDownY, vChange, ms_vCurrentSpanX,
                                           ms_vCurrentSpanY, CGUIEvent::GKM_NONE);
            ms_vPreviousSpan = ms_vCurrentSpan;
        }
        break;
    }
    case GT_SCROLL:
    {
        // Scroll deltas cover only the movement since the previous event. For example, a focus
        // moving from (120,230) to (123,238) has dy 8 greater than dx 3, giving a plain wheel
        // event of 8.
        const uB_Value vDX = ms_kFocusPoint.GetX() - ms_kLastFocus.GetX();
        const uB_Value vDY = ms_kFocusPoint.GetY() - ms_kLastFocus.GetY();
        const uB_Int iX = GUITruncToInt(ms_kFocusPoint.GetX());
        const uB_Int iY = GUITruncToInt(ms_kFocusPoint.GetY());
        // A mainly horizontal scroll carries Shift, which the event handler reads as modifier-active.
        if (std::fabs(vDY) > std::fabs(vDX))
            pkEvent = new CGUIMouseEvent(ET_MOUSEWHEEL, iX, iY, false, false, CGUIEvent::GKM_NONE, vDY);
        else
            pkEvent = new CGUIMouseEvent(ET_MOUSEWHEEL, iX, iY, false, false, CGUIEvent::GKM_SHIFT, vDX);
        break;
    }
    case GT_ROTATE:
        break;
    }

    // Updating after every multi-finger event keeps the next scroll delta incremental.
    ms_kLastFocus = ms_kFocusPoint;
    return pkEvent;
}
