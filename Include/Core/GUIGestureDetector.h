// CGUIGestureDetector: turns the touch points of a multi-touch screen into pinch and two-finger scroll events.
#ifndef GUIGESTUREDETECTOR_H
#define GUIGESTUREDETECTOR_H

#include "GUIPoint.h"
#include "uB_Types.h"

class CGUIEvent;

// One detector for the whole program: all state is static. Called by the touch input on the
// main thread only; no lock.
class CGUIGestureDetector
{
public:
    enum GestureEventType_t
    {
        GET_PRIMARY_DOWN = 0,
        GET_PRIMARY_UP = 1,
        GET_ADDITIONAL_DOWN = 2,
        GET_ADDITIONAL_UP = 3,
        GET_MOVE = 4
    };

    enum GestureType_t
    {
        GT_NONE = 0,
        GT_SCALE = 1,
        GT_SCROLL = 2,
        GT_ROTATE = 3
    };

    struct PointerState_t
    {
        PointerState_t() : m_bIsActive(false), m_bIsPrimary(false), m_uiPointerID(0), m_iX(0), m_iY(0) {}
        PointerState_t(uB_UInt uiPointerID, uB_Int iX, uB_Int iY, uB_Bool bIsPrimary = false)
            : m_bIsActive(false), m_bIsPrimary(bIsPrimary), m_uiPointerID(uiPointerID), m_iX(iX), m_iY(iY)
        {
        }

        uB_Bool m_bIsActive;
        uB_Bool m_bIsPrimary;
        uB_UInt m_uiPointerID;  // the platform's finger ID
        uB_Int m_iX;
        uB_Int m_iY;
    };

    // A new ET_SCALE gesture event or ET_MOUSEWHEEL mouse event that the caller owns, or null.
    // One finger never gives an event: the input media sends mouse events for it.
    static CGUIEvent* ProcessEvent(const GestureEventType_t& eType, const PointerState_t& kPointer);

    // The gesture recognised since the last reset.
    static GestureType_t GetCurrentGestureType() { return ms_eCurrentType; }
    static uB_UInt GetNumberOfActivePointers() { return ms_uiActivePointers; }

private:
    CGUIGestureDetector();

    static const uB_UInt cuiMaxPointers = 3;

    static uB_Bool UpdatePointer(const GestureEventType_t& eType, const PointerState_t& kPointer, uB_Int& iIndex);
    static void ClearPointers();
    static void ClearPointer(PointerState_t& rkPointer);
    static void Reset();
    static void UpdateScale();
    static void UpdateScroll();
    static void UpdateRotation();

    static PointerState_t ms_akPointers[cuiMaxPointers];
    static uB_UInt ms_uiActivePointers;
    static uB_Int ms_iSkipIndex;
    static CGUIPoint ms_kFocusPoint;
    static CGUIPoint ms_kLastFocus;
    static uB_Value ms_vCurrentSpan;
    static uB_Value ms_vPreviousSpan;
    static uB_Value ms_vCurrentSpanX;
    static uB_Value ms_vCurrentSpanY;
    static uB_Value ms_vAverageDeviationX;
    static uB_Value ms_vAverageDeviationY;
    static uB_Value ms_vCurrentScrollX;
    static uB_Value ms_vCurrentScrollY;
    static uB_Value ms_vCurrentAngle;
    static uB_Int ms_iDownX;
    static uB_Int ms_iDownY;
    static GestureType_t ms_eCurrentType;
};

#endif
