// Tests of the easing curves: every curve against the textbook equations, and the guards of Ease.
#include "GUIEasing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace
{
// E keeps the long type names in the tables and calls below short.
typedef CGUIEasing E;
const double kPi = 3.14159265358979323846;

// Textbook easing equations in double precision, normalised to x in [0, 1] -> progress.
double OutBounceRef(double x)
{
    if (x < 1.0 / 2.75)
        return 7.5625 * x * x;
    if (x < 2.0 / 2.75)
    {
        x -= 1.5 / 2.75;
        return 7.5625 * x * x + 0.75;
    }
    if (x < 2.5 / 2.75)
    {
        x -= 2.25 / 2.75;
        return 7.5625 * x * x + 0.9375;
    }
    x -= 2.625 / 2.75;
    return 7.5625 * x * x + 0.984375;
}

double InRef(int iFamily, double x);
double OutRef(int iFamily, double x);

// Families in type order: sine, quad, cubic, quart, expo, quint, circ, elastic, back, bounce.
double InRef(int iFamily, double x)
{
    // The back overshoot constant; the in-out form below multiplies it by 1.525.
    const double s = 1.70158;
    switch (iFamily)
    {
    case 0: return 1.0 - std::cos(x * kPi / 2.0);
    case 1: return x * x;
    case 2: return x * x * x;
    case 3: return x * x * x * x;
    // The formula gives 2^-10 at x = 0, not 0, so 0 is returned exactly.
    case 4: return x == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (x - 1.0));
    case 5: return x * x * x * x * x;
    case 6: return 1.0 - std::sqrt(1.0 - x * x);
    case 7:
        if (x <= 0.0)
            return 0.0;
        if (x >= 1.0)
            return 1.0;
        // Period 0.3 with the phase shifted by 0.075, a quarter period; the ends are pinned above.
        return -std::pow(2.0, 10.0 * (x - 1.0)) * std::sin((x - 1.0 - 0.075) * 2.0 * kPi / 0.3);
    case 8: return x * x * ((s + 1.0) * x - s);
    // In-bounce is out-bounce mirrored in time and value.
    default: return 1.0 - OutBounceRef(1.0 - x);
    }
}

double OutRef(int iFamily, double x)
{
    const double s = 1.70158;
    switch (iFamily)
    {
    case 0: return std::sin(x * kPi / 2.0);
    case 1: return 1.0 - (1.0 - x) * (1.0 - x);
    case 2: return 1.0 + std::pow(x - 1.0, 3);
    case 3: return 1.0 - std::pow(x - 1.0, 4);
    // Pinned to exactly 1 at the end, where the formula would stop 2^-10 short.
    case 4: return x == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * x);
    case 5: return 1.0 + std::pow(x - 1.0, 5);
    case 6: return std::sqrt(1.0 - (x - 1.0) * (x - 1.0));
    case 7:
        if (x <= 0.0)
            return 0.0;
        if (x >= 1.0)
            return 1.0;
        return std::pow(2.0, -10.0 * x) * std::sin((x - 0.075) * 2.0 * kPi / 0.3) + 1.0;
    case 8: return 1.0 + (x - 1.0) * (x - 1.0) * ((s + 1.0) * (x - 1.0) + s);
    default: return OutBounceRef(x);
    }
}

double InOutRef(int iFamily, double x)
{
    // u runs over [0, 2]: below 1 the first half of the curve, from 1 on the second.
    const double u = 2.0 * x;
    switch (iFamily)
    {
    case 0: return -0.5 * (std::cos(kPi * x) - 1.0);
    case 4:
        if (x == 0.0)
            return 0.0;
        if (x == 1.0)
            return 1.0;
        return u < 1.0 ? 0.5 * std::pow(2.0, 10.0 * (u - 1.0)) : 0.5 * (2.0 - std::pow(2.0, -10.0 * (u - 1.0)));
    case 6: return u < 1.0 ? -0.5 * (std::sqrt(1.0 - u * u) - 1.0) : 0.5 * (std::sqrt(1.0 - (u - 2.0) * (u - 2.0)) + 1.0);
    case 7:
    {
        if (x <= 0.0)
            return 0.0;
        if (u >= 2.0)
            return 1.0;
        const double w = u - 1.0;
        // Period 0.45 with a quarter-period phase shift of 0.45 / 4.
        const double dArg = (w - 0.45 / 4.0) * 2.0 * kPi / 0.45;
        return w < 0.0 ? -0.5 * std::pow(2.0, 10.0 * w) * std::sin(dArg) : 0.5 * std::pow(2.0, -10.0 * w) * std::sin(dArg) + 1.0;
    }
    case 8:
    {
        const double s = 1.70158 * 1.525;
        if (u < 1.0)
            return 0.5 * u * u * ((s + 1.0) * u - s);
        const double v = u - 2.0;
        return 0.5 * (v * v * ((s + 1.0) * v + s) + 2.0);
    }
    case 9: return x < 0.5 ? 0.5 * InRef(9, 2.0 * x) : 0.5 * OutRef(9, 2.0 * x - 1.0) + 0.5;
    default:
    {
        // Power curves: quad 2, cubic 3, quart 4, quint 5.
        const int iPow = iFamily == 5 ? 5 : iFamily + 1;
        if (u < 1.0)
            return 0.5 * std::pow(u, iPow);
        const double v = u - 2.0;
        // v lies in [-1, 0], so v^p is positive for even powers and negative for odd; e.g. quad at
        // x = 0.75: v = -0.5, -0.5 * (0.25 - 2) = 0.875.
        return (iPow % 2 == 0) ? -0.5 * (std::pow(v, iPow) - 2.0) : 0.5 * (std::pow(v, iPow) + 2.0);
    }
    }
}

double OutInRef(int iFamily, double x)
{
    // The first half runs the out curve and the second the in curve, each at double speed and half
    // height.
    return x < 0.5 ? 0.5 * OutRef(iFamily, 2.0 * x) : 0.5 + 0.5 * InRef(iFamily, 2.0 * x - 1.0);
}

// Progress of a curve type at normalised time x.
double Reference(uB_UInt eType, double x)
{
    if (eType == E::EASE_LINEAR)
        return x;
    // Types from 2 come in groups of four per family in the order in, out, in-out, out-in: e.g. 7
    // gives family (7 - 2) / 4 = 1, quad, and variant 5 % 4 = 1, out.
    const int iFamily = static_cast<int>((eType - 2) / 4);
    switch ((eType - 2) % 4)
    {
    case 0: return InRef(iFamily, x);
    case 1: return OutRef(iFamily, x);
    case 2: return InOutRef(iFamily, x);
    default: return OutInRef(iFamily, x);
    }
}

// Indexed by type minus one, so linear is slot 0 and the none type has no slot; 41 slots are
// linear plus ten families of four.
uB_Value CallDirect(E& k, uB_UInt eType, uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    typedef uB_Value (E::*Curve_t)(uB_Value, uB_Value, uB_Value, uB_Value);
    static const Curve_t apfCurves[] = {
        &E::EasingLinear,     &E::EaseInSine,       &E::EaseOutSine,       &E::EaseInOutSine,     &E::EaseOutInSine,
        &E::EaseInQuad,       &E::EaseOutQuad,      &E::EaseInOutQuad,     &E::EaseOutInQuad,     &E::EaseInCubic,
        &E::EaseOutCubic,     &E::EaseInOutCubic,   &E::EaseOutInCubic,    &E::EaseInQuart,       &E::EaseOutQuart,
        &E::EaseInOutQuart,   &E::EaseOutInQuart,   &E::EaseInExpo,        &E::EaseOutExpo,       &E::EaseInOutExpo,
        &E::EaseOutInExpo,    &E::EaseInQuint,      &E::EaseOutQuint,      &E::EaseInOutQuint,    &E::EaseOutInQuint,
        &E::EaseInCircular,   &E::EaseOutCircular,  &E::EaseInOutCircular, &E::EaseOutInCircular, &E::EaseInElastic,
        &E::EaseOutElastic,   &E::EaseInOutElastic, &E::EaseOutInElastic,  &E::EaseInBack,        &E::EaseOutBack,
        &E::EaseInOutBack,    &E::EaseOutInBack,    &E::EaseInBounce,      &E::EaseOutBounce,     &E::EaseInOutBounce,
        &E::EaseOutInBounce,
    };
    static_assert(sizeof(apfCurves) / sizeof(apfCurves[0]) == 41, "one function per curve type");
    return (k.*apfCurves[eType - 1])(t, b, c, d);
}
}  // namespace

// Every curve x every sample time, through operator() and through the named function, for two
// move set-ups, against the textbook equations.
TEST(GUIEasing, AllCurvesMatchTheClosedFormEquations)
{
    struct Move
    {
        uB_Value b, c, d;
    };
    // A unit move over duration 1, and a negative start and change over a long duration of 800.
    const Move akMoves[] = {{0.5f, 1.5f, 1.0f}, {-0.25f, -2.0f, 800.0f}};
    // The samples include 0.499 and 0.5 around the in-out branch point and 0.36 near the first
    // bounce threshold at 1/2.75.
    const double adX[] = {0.0, 0.05, 0.1, 0.2, 0.25, 0.3, 0.36, 0.45, 0.499, 0.5, 0.55, 0.6, 0.7, 0.75, 0.8, 0.9, 0.95, 0.999, 1.0};
    E kEasing;
    for (const Move& m : akMoves)
    {
        for (uB_UInt eType = E::EASE_LINEAR; eType < E::EASE_NUM_OF; ++eType)
        {
            for (double x : adX)
            {
                // The reference uses the time after rounding to uB_Value, so both sides are
                // evaluated at the same instant.
                const uB_Value t = static_cast<uB_Value>(x * m.d);
                const double dExpected = m.b + m.c * Reference(eType, static_cast<double>(t) / m.d);
                const uB_Value vViaOperator = kEasing(static_cast<E::EasingType_t>(eType), t, m.b, m.c, m.d);
                const uB_Value vDirect = CallDirect(kEasing, eType, t, m.b, m.c, m.d);
                EXPECT_NEAR(vViaOperator, dExpected, 1e-5) << "type " << eType << " x " << x << " d " << m.d;
                // Calling the named function must give the same value as the operator, bit for
                // bit.
                EXPECT_EQ(vDirect, vViaOperator) << "type " << eType << " x " << x;
            }
        }
    }
}

TEST(GUIEasing, EaseClampsTheTimeIntoTheDuration)
{
    E kEasing;
    for (uB_UInt eType = E::EASE_NONE; eType < E::EASE_NUM_OF; ++eType)
    {
        const E::EasingType_t e = static_cast<E::EasingType_t>(eType);
        EXPECT_EQ(kEasing(e, -50.0f, 3.0f, 4.0f, 200.0f), kEasing(e, 0.0f, 3.0f, 4.0f, 200.0f)) << eType;
        EXPECT_EQ(kEasing(e, 900.0f, 3.0f, 4.0f, 200.0f), kEasing(e, 200.0f, 3.0f, 4.0f, 200.0f)) << eType;
    }
    // 900 is clamped to the duration 200, so linear gives 3 + 4 = 7.
    EXPECT_FLOAT_EQ(kEasing(E::EASE_LINEAR, 900.0f, 3.0f, 4.0f, 200.0f), 7.0f);
}

TEST(GUIEasing, ZeroAndNegativeDurationGiveTheStartValue)
{
    E kEasing;
    for (uB_UInt eType = E::EASE_NONE; eType < E::EASE_NUM_OF; ++eType)
    {
        const E::EasingType_t e = static_cast<E::EasingType_t>(eType);
        // The out-in elastic curve has no guard of its own: with d = 0 it lands in its second half.
        const uB_Value vExpectedZero = eType == E::EASE_OUT_IN_ELASTIC ? 3.0f + 2.0f : 3.0f;
        EXPECT_EQ(kEasing(e, 10.0f, 3.0f, 4.0f, 0.0f), vExpectedZero) << eType;
        // A negative duration gives the start value for every type, out-in elastic included.
        EXPECT_EQ(kEasing(e, 10.0f, 3.0f, 4.0f, -5.0f), 3.0f) << eType;
        if (eType != E::EASE_NONE && eType != E::EASE_OUT_IN_ELASTIC)
        {
            // Each named function is called with t = 1 and d = 0 and must give the start value.
            EXPECT_EQ(CallDirect(kEasing, eType, 1.0f, 3.0f, 4.0f, 0.0f), 3.0f) << eType;
        }
    }
}

TEST(GUIEasing, NoneAndUnknownTypes)
{
    E kEasing;
    // The none type keeps the start value whatever the time.
    EXPECT_EQ(kEasing(E::EASE_NONE, 70.0f, 3.0f, 4.0f, 100.0f), 3.0f);
    // An unknown type hands back the clamped time.
    EXPECT_EQ(kEasing(E::EASE_NUM_OF, 70.0f, 3.0f, 4.0f, 100.0f), 70.0f);
    // 170 is clamped to the duration 100; below, -3 is clamped to 0, and with d = 0 the time 5 is
    // clamped to 0.
    EXPECT_EQ(kEasing(static_cast<E::EasingType_t>(1000), 170.0f, 3.0f, 4.0f, 100.0f), 100.0f);
    EXPECT_EQ(kEasing(static_cast<E::EasingType_t>(42), -3.0f, 3.0f, 4.0f, 100.0f), 0.0f);
    EXPECT_EQ(kEasing(static_cast<E::EasingType_t>(42), 5.0f, 3.0f, 4.0f, 0.0f), 0.0f);
}

TEST(GUIEasing, BranchPointsTakeTheSecondBranch)
{
    E kEasing;
    // The first bounce touch-down: exactly at the threshold the second branch gives b + c.
    EXPECT_FLOAT_EQ(kEasing.EaseOutBounce(0.36363637f, 2.0f, 3.0f, 1.0f), 5.0f);
    // Just below the threshold the first arc gives almost exactly 1 as well.
    EXPECT_NEAR(kEasing.EaseOutBounce(0.3636363f, 2.0f, 3.0f, 1.0f), 5.0f, 1e-5);
    // In-out curves at half time: the second branch of in-out quad gives exactly the midpoint.
    EXPECT_FLOAT_EQ(kEasing.EaseInOutQuad(50.0f, 0.0f, 10.0f, 100.0f), 5.0f);
    EXPECT_FLOAT_EQ(kEasing.EaseInOutCubic(50.0f, 0.0f, 10.0f, 100.0f), 5.0f);
    // Back overshoots below the start.
    EXPECT_NEAR(kEasing.EaseInBack(0.5f, 0.0f, 1.0f, 1.0f), -0.0877, 1e-4);
    // Expo's exact end points.
    EXPECT_EQ(kEasing.EaseInExpo(0.0f, 1.0f, 2.0f, 10.0f), 1.0f);
    EXPECT_EQ(kEasing.EaseOutExpo(10.0f, 1.0f, 2.0f, 10.0f), 3.0f);
}

// A derived class that overrides Ease changes what operator() computes.
TEST(GUIEasing, OperatorGoesThroughTheVirtualEase)
{
    struct CConstantEasing : public CGUIEasing
    {
        // Returns 42 for every input, so the 42 below can only come from this override.
        uB_Value Ease(EasingType_t, uB_Value, uB_Value, uB_Value, uB_Value) override { return 42.0f; }
    };
    CConstantEasing kEasing;
    CGUIEasing& rkBase = kEasing;
    EXPECT_EQ(rkBase(E::EASE_LINEAR, 1.0f, 0.0f, 1.0f, 2.0f), 42.0f);
}
