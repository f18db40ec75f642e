// Tests of the input events: the event source of each type, the fixed key codes, modifiers and the type-tested downcast.
#include "GUIEvent.h"
#include "GUIGestureEvent.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"

#include <gtest/gtest.h>

#include <memory>

// Each case builds a plain CGUIEvent from its type alone and expects the source derived from it.
// Key and hotkey types give the keyboard and pointer types give the mouse. The deprecated types,
// ET_SCALE and the undefined value 99 give ES_NONE.
TEST(GUIEvent, EventSourceFollowsTheType)
{
    const struct
    {
        EventType_t eType;
        CGUIEvent::EventSource_t eSource;
    } akCases[] = {
        {ET_KEYDOWN, CGUIEvent::ES_KEYBOARD},
        {ET_KEYUP, CGUIEvent::ES_KEYBOARD},
        {ET_CHAR, CGUIEvent::ES_KEYBOARD},
        {ET_HOTKEYDOWN, CGUIEvent::ES_KEYBOARD},
        {ET_HOTKEYUP, CGUIEvent::ES_KEYBOARD},
        {ET_MOUSEMOVE, CGUIEvent::ES_MOUSE},
        {ET_MOUSEWHEEL, CGUIEvent::ES_MOUSE},
        {ET_LBUTTONUP, CGUIEvent::ES_MOUSE},
        {ET_LBUTTONDOWN, CGUIEvent::ES_MOUSE},
        {ET_RBUTTONUP, CGUIEvent::ES_MOUSE},
        {ET_RBUTTONDOWN, CGUIEvent::ES_MOUSE},
        {DEPRECATED_ET_MOUSEDRAG, CGUIEvent::ES_NONE},
        {DEPRECATED_ET_LBUTTONDBLCLK, CGUIEvent::ES_NONE},
        {DEPRECATED_ET_LBUTTONLONGCLICK, CGUIEvent::ES_NONE},
        {ET_SCALE, CGUIEvent::ES_NONE},
        {static_cast<EventType_t>(99), CGUIEvent::ES_NONE},
    };
    for (const auto& k : akCases)
    {
        // The second constructor argument is 0 throughout, so only the type can decide the source.
        CGUIEvent kEvent(k.eType, 0);
        EXPECT_EQ(kEvent.GetEventSource(), k.eSource) << "type " << k.eType;
    }
}

// Recordings and key tables store these numbers, so they must not move.
TEST(GUIEvent, TypeAndKeyNumbersAreFixed)
{
    // ET_RBUTTONDOWN at 10 and ET_SCALE at 14 fix the numbering of the event types; the internal
    // sentinels equal the largest signed 32-bit value.
    EXPECT_EQ(ET_RBUTTONDOWN, 10u);
    EXPECT_EQ(ET_SCALE, 14u);
    EXPECT_EQ(TARVELO_INTERNAL_ET, 2147483647u);
    // The table takes the ends of each run of key codes, such as GK_A 20 to GK_Z 45 for 26
    // letters, GK_0 46 to GK_9 55 and GK_NUMPAD0 72 to GK_NUMPAD9 81, so an entry added or removed
    // inside a run moves an end and fails.
    const struct
    {
        GUIKeyIdentifier_t eKey;
        uB_UInt uiValue;
    } akKeys[] = {{GK_ACTION, 1},   {GK_RIGHT, 5},     {GK_PAGEUP, 7},   {GK_ESCAPE, 8},   {GK_INTERMIT, 19},
                  {GK_A, 20},        {GK_Z, 45},        {GK_0, 46},       {GK_9, 55},       {GK_SPACE, 56},
                  {GK_SLASH, 71},    {GK_NUMPAD0, 72},  {GK_NUMPAD9, 81}, {GK_MULTIPLY, 82}, {GK_DIVIDE, 87},
                  {GK_F1, 88},       {GK_F10, 97},      {TARVELO_INTERNAL_GK, 2147483647u}};
    for (const auto& k : akKeys)
        EXPECT_EQ(static_cast<uB_UInt>(k.eKey), k.uiValue);
    // Both enums must stay four bytes wide so that stored values keep their size.
    EXPECT_EQ(sizeof(EventType_t), 4u);
    EXPECT_EQ(sizeof(GUIKeyIdentifier_t), 4u);
}

TEST(GUIEvent, ModifiersCombineAsBits)
{
    // The OR of shift and control is handed to the constructor and must read back as 3 from
    // GetModifiers.
    CGUIKeyboardEvent kEvent(ET_KEYDOWN, 0, GK_A, CGUIEvent::GKM_SHIFT | CGUIEvent::GKM_CONTROL);
    EXPECT_EQ(kEvent.GetModifiers(), 3u);
    EXPECT_EQ(CGUIEvent::GKM_ALT | CGUIEvent::GKM_META, 12);
}

TEST(GUIEvent, DerivedEventsKeepTheirFieldsAndAreFoundByDowncast)
{
    // Each event is held through a CGUIEvent pointer, so the downcasts below test its runtime type
    // rather than the declared one.
    std::unique_ptr<CGUIEvent> pkKey(new CGUIKeyboardEvent(ET_CHAR, 0x20AC, GK_NONE, CGUIEvent::GKM_NONE));
    // A negative x and a negative fractional wheel delta check that signs and fractions arrive
    // unchanged.
    std::unique_ptr<CGUIEvent> pkMouse(
        new CGUIMouseEvent(ET_MOUSEWHEEL, -3, 700, true, false, CGUIEvent::GKM_SHIFT, -2.5f));
    std::unique_ptr<CGUIEvent> pkGesture(new CGUIGestureEvent(ET_SCALE, 10, 20, 1.5f, 7.0f, 8.0f, 0));

    const CGUIKeyboardEvent* pkK = dynamic_cast<const CGUIKeyboardEvent*>(pkKey.get());
    ASSERT_NE(pkK, nullptr);
    EXPECT_EQ(pkK->GetType(), ET_CHAR);
    EXPECT_EQ(pkK->GetKeyContent(), 0x20ACu);
    EXPECT_EQ(pkK->GetKeyIdentifier(), GK_NONE);

    const CGUIMouseEvent* pkM = dynamic_cast<const CGUIMouseEvent*>(pkMouse.get());
    ASSERT_NE(pkM, nullptr);
    EXPECT_EQ(pkM->GetX(), -3);
    EXPECT_EQ(pkM->GetY(), 700);
    EXPECT_TRUE(pkM->IsLeftButtonPressed());
    EXPECT_FALSE(pkM->IsRightButtonPressed());
    // -2.5f is exact in binary floating point, so exact float equality holds.
    EXPECT_EQ(pkM->GetWheelDelta(), -2.5f);
    EXPECT_EQ(pkM->GetModifiers(), static_cast<uB_UInt>(CGUIEvent::GKM_SHIFT));
    EXPECT_EQ(pkM->GetEventSource(), CGUIEvent::ES_MOUSE);

    const CGUIGestureEvent* pkG = dynamic_cast<const CGUIGestureEvent*>(pkGesture.get());
    ASSERT_NE(pkG, nullptr);
    EXPECT_EQ(pkG->GetX(), 10);
    EXPECT_EQ(pkG->GetY(), 20);
    EXPECT_EQ(pkG->GetSpan(), 1.5f);
    EXPECT_EQ(pkG->GetSpanX(), 7.0f);
    EXPECT_EQ(pkG->GetSpanY(), 8.0f);

    // A failed downcast means another kind of event.
    EXPECT_EQ(dynamic_cast<const CGUIGestureEvent*>(pkMouse.get()), nullptr);
    EXPECT_EQ(dynamic_cast<const CGUIMouseEvent*>(pkKey.get()), nullptr);
    // An ET_SCALE event that is not a gesture event is told apart by the same test.
    std::unique_ptr<CGUIEvent> pkPlainScale(new CGUIEvent(ET_SCALE, 0));
    // The type field alone does not make a gesture event: the dynamic_cast tests the object's
    // class.
    EXPECT_EQ(dynamic_cast<const CGUIGestureEvent*>(pkPlainScale.get()), nullptr);
}
