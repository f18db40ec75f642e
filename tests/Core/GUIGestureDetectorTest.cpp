// Tests of the gesture detector: scripted finger sequences and the events (or none) that each step gives.
#include "GUIGestureDetector.h"
#include "GUIGestureEvent.h"
#include "GUIMouseEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
typedef CGUIGestureDetector D;

enum Expect_t
{
    NONE,
    SCALE,
    WHEEL
};

struct Step
{
    D::GestureEventType_t eType;
    uB_UInt uiID;
    uB_Int iX, iY;
    Expect_t eExpect;
    uB_Value vValue;  // span change or wheel delta
    uB_UInt uiModifiers;
    uB_Int iEventX, iEventY;  // anchor of a scale event, position of a wheel event
    uB_Value vSpanX, vSpanY;  // span components of a scale event
};

void RunScript(const Step* pkSteps, size_t tCount)
{
    for (size_t i = 0; i < tCount; ++i)
    {
        const Step& k = pkSteps[i];
        SCOPED_TRACE(testing::Message() << "step " << i);
        std::unique_ptr<CGUIEvent> pkEvent(D::ProcessEvent(k.eType, D::PointerState_t(k.uiID, k.iX, k.iY)));
        switch (k.eExpect)
        {
        case NONE:
            EXPECT_EQ(pkEvent, nullptr);
            break;
        case SCALE:
        {
            ASSERT_NE(pkEvent, nullptr);
            const CGUIGestureEvent* pkG = dynamic_cast<const CGUIGestureEvent*>(pkEvent.get());
            ASSERT_NE(pkG, nullptr);
            EXPECT_EQ(pkG->GetType(), ET_SCALE);
            EXPECT_NEAR(pkG->GetSpan(), k.vValue, 1e-3);
            EXPECT_EQ(pkG->GetX(), k.iEventX);
            EXPECT_EQ(pkG->GetY(), k.iEventY);
            EXPECT_FLOAT_EQ(pkG->GetSpanX(), k.vSpanX);
            EXPECT_FLOAT_EQ(pkG->GetSpanY(), k.vSpanY);
            EXPECT_EQ(pkG->GetModifiers(), 0u);
            break;
        }
        case WHEEL:
        {
            ASSERT_NE(pkEvent, nullptr);
            const CGUIMouseEvent* pkM = dynamic_cast<const CGUIMouseEvent*>(pkEvent.get());
            ASSERT_NE(pkM, nullptr);
            EXPECT_EQ(pkM->GetType(), ET_MOUSEWHEEL);
            EXPECT_FLOAT_EQ(pkM->GetWheelDelta(), k.vValue);
            EXPECT_EQ(pkM->GetModifiers(), k.uiModifiers);
            EXPECT_EQ(pkM->GetX(), k.iEventX);
            EXPECT_EQ(pkM->GetY(), k.iEventY);
            EXPECT_FALSE(pkM->IsLeftButtonPressed());
            EXPECT_FALSE(pkM->IsRightButtonPressed());
            break;
        }
        }
    }
}

const uB_UInt SHIFT = CGUIEvent::GKM_SHIFT;
}  // namespace

// Two fingers on one horizontal line: the span is their distance. The pinch starts once the span
// has changed by 20 since recognition began; then every change of at least 0.5 is one event.
TEST(GUIGestureDetector, PinchStartsAtTwentyAndReportsEachHalfPixelOfSpan)
{
    const Step akSteps[] = {
        {D::GET_PRIMARY_DOWN, 1, 100, 100, NONE, 0, 0, 0, 0, 0, 0},
        {D::GET_ADDITIONAL_DOWN, 2, 110, 100, NONE, 0, 0, 0, 0, 0, 0},  // span 10 measured
        {D::GET_MOVE, 1, 90, 100, NONE, 0, 0, 0, 0, 0, 0},              // span 20: 10 short; focus moved 5
        {D::GET_MOVE, 2, 120, 100, NONE, 0, 0, 0, 0, 0, 0},             // span 30: the pinch is recognised
        // Recognition does not re-measure: the first event carries the change since the start
        // (span 10). Vertical spreads of 4, 5, 6 and 7 follow: sqrt(30^2 + 4^2) and so on.
        {D::GET_MOVE, 2, 120, 104, SCALE, std::sqrt(916.0f) - 10.0f, 0, 100, 100, 15.0f, 2.0f},
        {D::GET_MOVE, 2, 120, 105, NONE, 0, 0, 0, 0, 0, 0},  // +0.15
        {D::GET_MOVE, 2, 120, 106, NONE, 0, 0, 0, 0, 0, 0},  // +0.33 in all: still below 0.5
        {D::GET_MOVE, 2, 120, 107, SCALE, std::sqrt(949.0f) - std::sqrt(916.0f), 0, 100, 100, 15.0f, 3.5f},
        {D::GET_MOVE, 1, 80, 100, SCALE, std::sqrt(1649.0f) - std::sqrt(949.0f), 0, 100, 100, 20.0f, 3.5f},
        {D::GET_MOVE, 1, 100, 100, SCALE, std::sqrt(449.0f) - std::sqrt(1649.0f), 0, 100, 100, 10.0f, 3.5f},
        // A third finger resets recognition: moves below both thresholds give nothing again.
        {D::GET_ADDITIONAL_DOWN, 3, 200, 100, NONE, 0, 0, 0, 0, 0, 0},
        {D::GET_MOVE, 3, 203, 100, NONE, 0, 0, 0, 0, 0, 0},
        {D::GET_MOVE, 3, 206, 100, NONE, 0, 0, 0, 0, 0, 0},
        // A fourth finger finds no slot; lifting it finds none either.
        {D::GET_ADDITIONAL_DOWN, 4, 0, 0, NONE, 0, 0, 0, 0, 0, 0},
        {D::GET_ADDITIONAL_UP, 4, 0, 0, NONE, 0, 0, 0, 0, 0, 0},
        {D::GET_PRIMARY_UP, 1, 100, 100, NONE, 0, 0, 0, 0, 0, 0},
    };
    RunScript(akSteps, sizeof(akSteps) / sizeof(akSteps[0]));
    EXPECT_EQ(D::GetCurrentGestureType(), D::GT_NONE);
}

TEST(GUIGestureDetector, PinchRecognitionIsResetByTheThirdFinger)
{
    const Step akSteps[] = {
        {D::GET_PRIMARY_DOWN, 1, 100, 100, NONE, 0, 0, 0, 0, 0, 0},
        {D::GET_ADDITIONAL_DOWN, 2, 110, 100, NONE, 0, 0, 0, 0, 0, 0},
        {D::GET_MOVE, 2, 135, 100, NONE, 0, 0, 0, 0, 0, 0},  // span 35: pinch
    };
    RunScript(akSteps, 3);
    EXPECT_EQ(D::GetCurrentGestureType(), D::GT_SCALE);
    EXPECT_EQ(D::GetNumberOfActivePointers(), 2u);
    std::unique_ptr<CGUIEvent> pk(D::ProcessEvent(D::GET_ADDITIONAL_DOWN, D::PointerState_t(3, 300, 300)));
    EXPECT_EQ(pk, nullptr);
    EXPECT_EQ(D::GetCurrentGestureType(), D::GT_NONE);
    EXPECT_EQ(D::GetNumberOfActivePointers(), 3u);
    // Lifting the primary finger ends the gesture.
    pk.reset(D::ProcessEvent(D::GET_PRIMARY_UP, D::PointerState_t(1, 100, 100)));
    EXPECT_EQ(pk, nullptr);
    EXPECT_EQ(D::GetCurrentGestureType(), D::GT_NONE);
}

// Both fingers moving down together: the focus point moves, the span stays. After 10 pixels the
// scroll is recognised; then every move is one wheel event with the movement of the focus point.
TEST(GUIGestureDetector, TwoFingerScrollGivesWheelEventsWithShiftWhenMainlyHorizontal)
{
    const Step akSteps[] = {
        {D::GET_PRIMARY_DOWN, 1, 100, 100, NONE, 0, 0, 0, 0, 0, 0},
        {D::GET_ADDITIONAL_DOWN, 2, 140, 100, NONE, 0, 0, 0, 0, 0, 0},
        {D::GET_MOVE, 1, 100, 105, NONE, 0, 0, 0, 0, 0, 0},  // focus y 102.5
        {D::GET_MOVE, 2, 140, 105, NONE, 0, 0, 0, 0, 0, 0},  // 105
        {D::GET_MOVE, 1, 100, 110, NONE, 0, 0, 0, 0, 0, 0},  // 107.5
        {D::GET_MOVE, 2, 140, 110, NONE, 0, 0, 0, 0, 0, 0},  // 110: scrolled 10, recognised
        {D::GET_MOVE, 1, 100, 114, WHEEL, 2.0f, 0, 120, 112, 0, 0},
        {D::GET_MOVE, 1, 110, 114, WHEEL, 5.0f, SHIFT, 125, 112, 0, 0},
        // Focus (126.5, 112.5): the position is truncated.
        {D::GET_MOVE, 2, 143, 111, WHEEL, 1.5f, SHIFT, 126, 112, 0, 0},
        // Equal movement on both axes counts as horizontal.
        {D::GET_MOVE, 2, 145, 113, WHEEL, 1.0f, SHIFT, 127, 113, 0, 0},
        {D::GET_MOVE, 2, 145, 93, WHEEL, -10.0f, 0, 127, 103, 0, 0},
        // A scroll stays a scroll: spreading the fingers gives wheel events, never a pinch.
        {D::GET_MOVE, 2, 245, 93, WHEEL, 50.0f, SHIFT, 177, 103, 0, 0},
        // Lifting the second finger resets; one finger alone gives nothing.
        {D::GET_ADDITIONAL_UP, 2, 0, 0, NONE, 0, 0, 0, 0, 0, 0},
        {D::GET_MOVE, 1, 150, 150, NONE, 0, 0, 0, 0, 0, 0},
        {D::GET_PRIMARY_UP, 1, 0, 0, NONE, 0, 0, 0, 0, 0, 0},
    };
    RunScript(akSteps, sizeof(akSteps) / sizeof(akSteps[0]));
}

TEST(GUIGestureDetector, OneFingerNeverGivesAnEvent)
{
    const Step akSteps[] = {
        {D::GET_PRIMARY_DOWN, 7, 0, 0, NONE, 0, 0, 0, 0, 0, 0},
        {D::GET_MOVE, 7, 500, 0, NONE, 0, 0, 0, 0, 0, 0},
        {D::GET_MOVE, 7, 500, 500, NONE, 0, 0, 0, 0, 0, 0},
        {D::GET_MOVE, 8, 1, 1, NONE, 0, 0, 0, 0, 0, 0},  // an unknown finger
        {D::GET_PRIMARY_UP, 7, 0, 0, NONE, 0, 0, 0, 0, 0, 0},
    };
    RunScript(akSteps, sizeof(akSteps) / sizeof(akSteps[0]));
}

// A lifted finger's slot keeps ID 0. Lifting a finger with ID 0 twice must not count the empty
// slot again: the active count would wrap below zero.
TEST(GUIGestureDetector, LiftingAnEmptySlotDoesNotUnderflowTheCount)
{
    std::unique_ptr<CGUIEvent> pk(D::ProcessEvent(D::GET_PRIMARY_DOWN, D::PointerState_t(0, 10, 10)));
    pk.reset(D::ProcessEvent(D::GET_ADDITIONAL_DOWN, D::PointerState_t(5, 50, 10)));
    EXPECT_EQ(D::GetNumberOfActivePointers(), 2u);
    pk.reset(D::ProcessEvent(D::GET_ADDITIONAL_UP, D::PointerState_t(0, 10, 10)));
    EXPECT_EQ(D::GetNumberOfActivePointers(), 1u);
    pk.reset(D::ProcessEvent(D::GET_ADDITIONAL_UP, D::PointerState_t(0, 10, 10)));
    EXPECT_EQ(pk, nullptr);
    EXPECT_EQ(D::GetNumberOfActivePointers(), 1u);
    pk.reset(D::ProcessEvent(D::GET_PRIMARY_UP, D::PointerState_t(5, 50, 10)));
    EXPECT_EQ(D::GetNumberOfActivePointers(), 0u);
}
