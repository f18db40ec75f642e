// The angular value controls and a bound data-pool entry: what the user sets reaches the entry, and a value set in the pool moves the knob, handle or needle.
#include "AngularTestSupport.h"

#include "Control/GUICircularSlider.h"
#include "Control/GUIGauge.h"
#include "Control/GUIKnob.h"
#include "Control/GUIRadialSlider.h"

#include <functional>

namespace
{
class GUIAngularDataPoolTest : public CAngularFixture
{
};

TEST_F(GUIAngularDataPoolTest, TheEntryHearsThePointerAndThePoolMovesTheControl)
{
    struct Case
    {
        const char* pcName;
        std::function<CGUIAbstractBar*()> kMake;
        std::function<void()> kPoint;  // a real pointer action that sets 75 (the gauge has none)
        std::function<float(CGUIAbstractBar&)> kAngle;
        float vAngleAt20;
    };
    // Each 100 x 100 at (100, 50), centre (150, 100), range 0..100.
    const Case akCases[] = {
        {"circular slider",
         [&] { return new CGUICircularSlider(&Root(), 100, 50, 100, 100, 40, -135, 135, 0, 0, 100, 1,
                                             CGUIRange::BASE_AT_MINIMUM, ID(7)); },
         [&] { ClickAt(180, 70); },  // 45 degrees: 66.7 of the way
         [](CGUIAbstractBar& rk) { return dynamic_cast<CGUICircularSlider&>(rk).GetCurrentAngle(); }, -81},
        {"knob",
         [&] { return new CGUIKnob(&Root(), 100, 50, 100, 100, -135, 135, 0, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM,
                                   ID(7)); },
         [&] { DragThrough({{150, 70}, {180, 70}}); },
         [](CGUIAbstractBar& rk) { return dynamic_cast<CGUIKnob&>(rk).GetDrawAngle(); }, -81},
        {"radial slider",
         [&] { return new CGUIRadialSlider(&Root(), 100, 50, 100, 100, ID(7)); },
         [&] { ClickAt(120, 70); },  // 135 degrees: a quarter from the start
         [](CGUIAbstractBar& rk) {
             CGUIRadialSlider& rkSlider = dynamic_cast<CGUIRadialSlider&>(rk);
             rkSlider.DoDraw();
             return rkSlider.GetCurrentDrawAngle();
         },
         144},
        {"gauge",
         [&] { return new CGUIGauge(&Root(), 100, 50, 100, 100, 0, 100, 0, 180, DUMMY_IMAGE, DUMMY_IMAGE, ID(7)); },
         nullptr, [](CGUIAbstractBar& rk) { return dynamic_cast<CGUIGauge&>(rk).GetAngle(); }, 36},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIAbstractBar* pk = k.kMake();
        CGUIDataPool::Register(DP(1), pk);
        CGUIDataPool::ProcessNotifications();
        Refresh();
        if (k.kPoint)
        {
            k.kPoint();
            EXPECT_EQ(PoolInt(1), Value(*pk));
            EXPECT_NE(Value(*pk), 0);
        }
        CGUIDataPool::Set(DP(1), CGUIValue(20));
        CGUIDataPool::ProcessNotifications();
        EXPECT_EQ(Value(*pk), 20);
        EXPECT_NEAR(k.kAngle(*pk), k.vAngleAt20, 1e-3);
        CGUIDataPool::Unregister(DP(1), pk);
        delete pk;
    }
}
}  // namespace
