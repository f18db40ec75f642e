// CGUIEasing: the classic easing equations in single precision.
#include "GUIEasing.h"

#include <cmath>

namespace
{
// Single-precision constants, written as the float values the curves are defined with.
const uB_Value cvHalfPi = 1.5707964f;
const uB_Value cvPi = 3.1415927f;
const uB_Value cvTwoPi = 6.2831855f;
const uB_Value cvElasticPeriod = 0.3f;
const uB_Value cvElasticPeriodInOut = 0.45000002f;  // 0.3 * 1.5
const uB_Value cvBack = 1.70158f;
const uB_Value cvBackPlusOne = 2.70158f;
const uB_Value cvBackInOut = 2.5949094f;  // 1.70158 * 1.525
const uB_Value cvBackInOutPlusOne = 3.5949094f;
// 7.5625 is 2.75 squared, so the first bounce arc 7.5625·x² reaches exactly 1 at x = 1/2.75.
const uB_Value cvBounce = 7.5625f;
const uB_Value cvBounceStep1 = 0.36363637f;  // 1 / 2.75
const uB_Value cvBounceStep2 = 0.72727275f;  // 2 / 2.75
const uB_Value cvBounceStep3 = 0.90909094f;  // 2.5 / 2.75
const uB_Value cvBounceOffset1 = 0.54545456f;  // 1.5 / 2.75
const uB_Value cvBounceOffset2 = 0.8181818f;  // 2.25 / 2.75
const uB_Value cvBounceOffset3 = 0.95454544f;  // 2.625 / 2.75

// 2 raised to a float power; the Expo and Elastic curves build their growth and decay envelopes
// from it, for example Pow2(-10) ≈ 1/1024.
inline uB_Value Pow2(uB_Value vExp) { return std::pow(2.0f, vExp); }
}

CGUIEasing::~CGUIEasing() {}

// Lets an instance be called like a function; it only forwards to Ease.
uB_Value CGUIEasing::operator()(EasingType_t eEasingType, uB_Value vTime, uB_Value vBegin, uB_Value vChange,
                                uB_Value vDuration)
{
    return Ease(eEasingType, vTime, vBegin, vChange, vDuration);
}

// t is the elapsed time, b the start value, c the change and d the duration. t is first clamped
// into [0, d], then the type picks a curve. With d > 0 most curves run from b at t = 0 to b + c at
// t = d.
uB_Value CGUIEasing::Ease(EasingType_t eEasingType, uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    // Negative times count as the start of the curve.
    if (t < 0.0f)
        t = 0.0f;
    // Written as !(d > t) rather than t > d so a NaN time also compares false here and becomes d.
    // When d <= 0, t becomes d as well, and every curve's own guard then returns b.
    if (!(d > t))
        t = d;

    switch (eEasingType)
    {
    // No easing: the value stays at its start for the whole duration.
    case EASE_NONE: return b;
    case EASE_LINEAR: return EasingLinear(t, b, c, d);
    case EASE_IN_SINE: return EaseInSine(t, b, c, d);
    case EASE_OUT_SINE: return EaseOutSine(t, b, c, d);
    case EASE_IN_OUT_SINE: return EaseInOutSine(t, b, c, d);
    case EASE_OUT_IN_SINE: return EaseOutInSine(t, b, c, d);
    case EASE_IN_QUAD: return EaseInQuad(t, b, c, d);
    case EASE_OUT_QUAD: return EaseOutQuad(t, b, c, d);
    case EASE_IN_OUT_QUAD: return EaseInOutQuad(t, b, c, d);
    case EASE_OUT_IN_QUAD: return EaseOutInQuad(t, b, c, d);
    case EASE_IN_CUBIC: return EaseInCubic(t, b, c, d);
    case EASE_OUT_CUBIC: return EaseOutCubic(t, b, c, d);
    case EASE_IN_OUT_CUBIC: return EaseInOutCubic(t, b, c, d);
    case EASE_OUT_IN_CUBIC: return EaseOutInCubic(t, b, c, d);
    case EASE_IN_QUART: return EaseInQuart(t, b, c, d);
    case EASE_OUT_QUART: return EaseOutQuart(t, b, c, d);
    case EASE_IN_OUT_QUART: return EaseInOutQuart(t, b, c, d);
    case EASE_OUT_IN_QUART: return EaseOutInQuart(t, b, c, d);
    case EASE_IN_EXPO: return EaseInExpo(t, b, c, d);
    case EASE_OUT_EXPO: return EaseOutExpo(t, b, c, d);
    case EASE_IN_OUT_EXPO: return EaseInOutExpo(t, b, c, d);
    case EASE_OUT_IN_EXPO: return EaseOutInExpo(t, b, c, d);
    case EASE_IN_QUINT: return EaseInQuint(t, b, c, d);
    case EASE_OUT_QUINT: return EaseOutQuint(t, b, c, d);
    case EASE_IN_OUT_QUINT: return EaseInOutQuint(t, b, c, d);
    case EASE_OUT_IN_QUINT: return EaseOutInQuint(t, b, c, d);
    case EASE_IN_CIRC: return EaseInCircular(t, b, c, d);
    case EASE_OUT_CIRC: return EaseOutCircular(t, b, c, d);
    case EASE_IN_OUT_CIRC: return EaseInOutCircular(t, b, c, d);
    case EASE_OUT_IN_CIRC: return EaseOutInCircular(t, b, c, d);
    case EASE_IN_ELASTIC: return EaseInElastic(t, b, c, d);
    case EASE_OUT_ELASTIC: return EaseOutElastic(t, b, c, d);
    case EASE_IN_OUT_ELASTIC: return EaseInOutElastic(t, b, c, d);
    case EASE_OUT_IN_ELASTIC: return EaseOutInElastic(t, b, c, d);
    case EASE_IN_BACK: return EaseInBack(t, b, c, d);
    case EASE_OUT_BACK: return EaseOutBack(t, b, c, d);
    case EASE_IN_OUT_BACK: return EaseInOutBack(t, b, c, d);
    case EASE_OUT_IN_BACK: return EaseOutInBack(t, b, c, d);
    case EASE_IN_BOUNCE: return EaseInBounce(t, b, c, d);
    case EASE_OUT_BOUNCE: return EaseOutBounce(t, b, c, d);
    case EASE_IN_OUT_BOUNCE: return EaseInOutBounce(t, b, c, d);
    case EASE_OUT_IN_BOUNCE: return EaseOutInBounce(t, b, c, d);
    default:
        // Unknown types hand back the clamped time, which tells the caller something went wrong.
        return t;
    }
}

// Each curve first returns b for d <= 0, so no curve ever divides by a zero duration. Example: t =
// 5, b = 10, c = 20, d = 10 gives 20.
uB_Value CGUIEasing::EasingLinear(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    return c * (t / d) + b;
}

uB_Value CGUIEasing::EaseInSine(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    // The cosine falls from 1 to 0 over a quarter turn, so the value rises from b to b + c, slowly
    // at first. At t = d/2, cos(π/4) ≈ 0.707, giving b + 0.293·c.
    return -c * std::cos((t / d) * cvHalfPi) + c + b;
}

uB_Value CGUIEasing::EaseOutSine(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    // Mirror of the in-curve: the sine rises fast at first, so t = d/2 already gives b + 0.707·c.
    return c * std::sin((t / d) * cvHalfPi) + b;
}

uB_Value CGUIEasing::EaseInOutSine(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    // Half a cosine turn: (1 − cos)/2 runs from 0 to 1, and the midpoint t = d/2 lands exactly on
    // b + c/2.
    return -c / 2.0f * (std::cos(cvPi * t / d) - 1.0f) + b;
}

// Each OutIn curve runs the out-curve over the first half with half the change, then the in-curve
// over the second half starting from b + c/2. Doubling t (and subtracting d in the second half)
// maps each half onto the full duration d; e.g. t = 0.75·d becomes inner time 0.5·d.
uB_Value CGUIEasing::EaseOutInSine(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    if (t < d / 2.0f)
        return EaseOutSine(t * 2.0f, b, c / 2.0f, d);
    return EaseInSine(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

uB_Value CGUIEasing::EaseInQuad(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    // x is the fraction of the duration elapsed, in [0, 1] after Ease's clamp.
    const uB_Value x = t / d;
    return c * x * x + b;
}

uB_Value CGUIEasing::EaseOutQuad(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value x = t / d;
    // Equals c·(2x − x²): at x = 0.5 the value is already b + 0.75·c.
    return -c * x * (x - 2.0f) + b;
}

uB_Value CGUIEasing::EaseInOutQuad(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    // u counts half-durations, 0 to 2. The first half is a quadratic up to c/2 at u = 1; in the
    // second, (u−1)(u−3) − 1 goes from −1 at u = 1 to −2 at u = 2, giving c/2 and then c.
    const uB_Value u = t / (d / 2.0f);
    if (u < 1.0f)
        return c / 2.0f * u * u + b;
    return -c / 2.0f * ((u - 1.0f) * (u - 3.0f) - 1.0f) + b;
}

uB_Value CGUIEasing::EaseOutInQuad(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    if (t < d / 2.0f)
        return EaseOutQuad(t * 2.0f, b, c / 2.0f, d);
    return EaseInQuad(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

uB_Value CGUIEasing::EaseInCubic(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value x = t / d;
    return c * x * x * x + b;
}

uB_Value CGUIEasing::EaseOutCubic(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    // y runs from −1 to 0, so y³ + 1 runs from 0 to 1.
    const uB_Value y = t / d - 1.0f;
    return c * (y * y * y + 1.0f) + b;
}

uB_Value CGUIEasing::EaseInOutCubic(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value u = t / (d / 2.0f);
    if (u < 1.0f)
        return c / 2.0f * u * u * u + b;
    // v runs from −1 to 0 over the second half: u = 1 gives c/2 and u = 2 gives c, so both halves
    // meet at the midpoint.
    const uB_Value v = u - 2.0f;
    return c / 2.0f * (v * v * v + 2.0f) + b;
}

uB_Value CGUIEasing::EaseOutInCubic(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    if (t < d / 2.0f)
        return EaseOutCubic(t * 2.0f, b, c / 2.0f, d);
    return EaseInCubic(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

uB_Value CGUIEasing::EaseInQuart(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value x = t / d;
    return c * x * x * x * x + b;
}

uB_Value CGUIEasing::EaseOutQuart(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value y = t / d - 1.0f;
    // y⁴ − 1 runs from 0 to −1, and the leading minus turns that into a rise from b to b + c.
    return -c * (y * y * y * y - 1.0f) + b;
}

uB_Value CGUIEasing::EaseInOutQuart(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value u = t / (d / 2.0f);
    if (u < 1.0f)
        return c / 2.0f * u * u * u * u + b;
    const uB_Value v = u - 2.0f;
    // At v = −1 the bracket is −1, giving c/2; at v = 0 it is −2, giving c.
    return -c / 2.0f * (v * v * v * v - 2.0f) + b;
}

uB_Value CGUIEasing::EaseOutInQuart(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    if (t < d / 2.0f)
        return EaseOutQuart(t * 2.0f, b, c / 2.0f, d);
    return EaseInQuart(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

uB_Value CGUIEasing::EaseInExpo(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    // The formula at t = 0 would give about c/1024 (2 to the −10), not 0, so the exact start is
    // returned instead.
    if (t == 0.0f)
        return b;
    return c * Pow2(10.0f * (t / d - 1.0f)) + b;
}

uB_Value CGUIEasing::EaseOutExpo(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    // Likewise the formula at t = d would stop short at c·(1 − 1/1024), so the exact end is
    // returned.
    if (t == d)
        return b + c;
    return c * (1.0f - Pow2(-10.0f * t / d)) + b;
}

uB_Value CGUIEasing::EaseInOutExpo(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    if (t == 0.0f)
        return b;
    if (t == d)
        return b + c;
    // Both halves give exactly c/2 at u = 1: the first half yields c/2·2⁰ and the second c/2·(2 −
    // 1).
    const uB_Value u = t / (d / 2.0f);
    if (u < 1.0f)
        return c / 2.0f * Pow2(10.0f * (u - 1.0f)) + b;
    return c / 2.0f * (2.0f - Pow2(-10.0f * (u - 1.0f))) + b;
}

uB_Value CGUIEasing::EaseOutInExpo(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    if (t < d / 2.0f)
        return EaseOutExpo(t * 2.0f, b, c / 2.0f, d);
    return EaseInExpo(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

uB_Value CGUIEasing::EaseInQuint(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value x = t / d;
    return c * x * x * x * x * x + b;
}

uB_Value CGUIEasing::EaseOutQuint(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value y = t / d - 1.0f;
    return c * (y * y * y * y * y + 1.0f) + b;
}

uB_Value CGUIEasing::EaseInOutQuint(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value u = t / (d / 2.0f);
    if (u < 1.0f)
        return c / 2.0f * u * u * u * u * u + b;
    const uB_Value v = u - 2.0f;
    return c / 2.0f * (v * v * v * v * v + 2.0f) + b;
}

uB_Value CGUIEasing::EaseOutInQuint(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    if (t < d / 2.0f)
        return EaseOutQuint(t * 2.0f, b, c / 2.0f, d);
    return EaseInQuint(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

uB_Value CGUIEasing::EaseInCircular(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value x = t / d;
    // Quarter circle: x = 0 gives b and x = 1 gives b + c. Inputs clamped by Ease keep x in [0,
    // 1], so the square root's argument is not negative.
    return -c * (std::sqrt(1.0f - x * x) - 1.0f) + b;
}

uB_Value CGUIEasing::EaseOutCircular(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value y = t / d - 1.0f;
    return c * std::sqrt(1.0f - y * y) + b;
}

uB_Value CGUIEasing::EaseInOutCircular(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value u = t / (d / 2.0f);
    // The first half climbs a quarter circle to c/2 at u = 1; the second, with v from −1 to 0,
    // climbs from c/2 to c.
    if (u < 1.0f)
        return -c / 2.0f * (std::sqrt(1.0f - u * u) - 1.0f) + b;
    const uB_Value v = u - 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - v * v) + 1.0f) + b;
}

uB_Value CGUIEasing::EaseOutInCircular(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    if (t < d / 2.0f)
        return EaseOutCircular(t * 2.0f, b, c / 2.0f, d);
    return EaseInCircular(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

uB_Value CGUIEasing::EaseInElastic(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    // The ends are returned exactly, so the oscillating formula is evaluated only strictly inside
    // (0, d).
    if (d <= 0.0f || t <= 0.0f)
        return b;
    const uB_Value x = t / d;
    if (x >= 1.0f)
        return b + c;
    // The period is 0.3 of the duration, and the phase shift s = p/4 makes the sine equal
    // sin(−π/2) = −1 at w = 0. The value then approaches b + c as x nears 1.
    const uB_Value p = d * cvElasticPeriod;
    const uB_Value s = p * 0.25f;
    const uB_Value w = x - 1.0f;
    // The amplitude 2^(10w) grows from about 1/1024 at the start to 1 at the end, so the swings
    // get larger toward the end.
    return b - c * Pow2(10.0f * w) * std::sin((w * d - s) * cvTwoPi / p);
}

uB_Value CGUIEasing::EaseOutElastic(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f || t <= 0.0f)
        return b;
    const uB_Value x = t / d;
    if (x >= 1.0f)
        return b + c;
    const uB_Value p = d * cvElasticPeriod;
    const uB_Value s = p * 0.25f;
    // Near x = 0 the term is c·1·sin(−π/2) = −c, giving b. The decaying factor 2^(−10x) then
    // shrinks the overshoot around b + c.
    return c * Pow2(-10.0f * x) * std::sin((x * d - s) * cvTwoPi / p) + c + b;
}

uB_Value CGUIEasing::EaseInOutElastic(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f || t <= 0.0f)
        return b;
    const uB_Value u = t / (d / 2.0f);
    if (u >= 2.0f)
        return b + c;
    // Uses the longer period 0.45·d. w = u − 1 runs from −1 to 1: growing swings before the
    // midpoint, decaying ones after. At w = 0 the second branch gives c/2·sin(−π/2) + c + b = b +
    // c/2.
    const uB_Value p = d * cvElasticPeriodInOut;
    const uB_Value s = p * 0.25f;
    const uB_Value w = u - 1.0f;
    if (w < 0.0f)
        return -c / 2.0f * Pow2(10.0f * w) * std::sin((w * d - s) * cvTwoPi / p) + b;
    return c / 2.0f * Pow2(-10.0f * w) * std::sin((w * d - s) * cvTwoPi / p) + c + b;
}

uB_Value CGUIEasing::EaseOutInElastic(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    // No guard of its own: the inner curves decide for d <= 0.
    if (t < d / 2.0f)
        return EaseOutElastic(t * 2.0f, b, c / 2.0f, d);
    return EaseInElastic(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

uB_Value CGUIEasing::EaseInBack(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value x = t / d;
    // x²·(2.70158·x − 1.70158) is negative for x below about 0.63, so the value first dips below b
    // before rising to b + c at x = 1.
    return c * x * x * (cvBackPlusOne * x - cvBack) + b;
}

uB_Value CGUIEasing::EaseOutBack(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value y = t / d - 1.0f;
    // The mirror: the value overshoots above b + c before settling onto it at x = 1.
    return c * (y * y * (cvBackPlusOne * y + cvBack) + 1.0f) + b;
}

uB_Value CGUIEasing::EaseInOutBack(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value u = t / (d / 2.0f);
    if (u < 1.0f)
        return c / 2.0f * (u * u * (cvBackInOutPlusOne * u - cvBackInOut)) + b;
    const uB_Value v = u - 2.0f;
    return c / 2.0f * (v * v * (cvBackInOutPlusOne * v + cvBackInOut) + 2.0f) + b;
}

uB_Value CGUIEasing::EaseOutInBack(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    if (t < d / 2.0f)
        return EaseOutBack(t * 2.0f, b, c / 2.0f, d);
    return EaseInBack(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

uB_Value CGUIEasing::EaseOutBounce(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    const uB_Value x = t / d;
    // Four parabolic arcs. The first rises to 1 at x = 1/2.75; each later arc starts and ends at 1
    // and dips to 0.75, 0.9375 and 0.984375. Example: x = 0.5 lies in the second arc, y ≈
    // −0.04545, giving 0.015625 + 0.75 = 0.765625 of c.
    if (x < cvBounceStep1)
        return c * (cvBounce * x * x) + b;
    if (x < cvBounceStep2)
    {
        const uB_Value y = x - cvBounceOffset1;
        return c * (cvBounce * y * y + 0.75f) + b;
    }
    if (x < cvBounceStep3)
    {
        const uB_Value y = x - cvBounceOffset2;
        return c * (cvBounce * y * y + 0.9375f) + b;
    }
    const uB_Value y = x - cvBounceOffset3;
    return c * (cvBounce * y * y + 0.984375f) + b;
}

uB_Value CGUIEasing::EaseInBounce(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    // Mirrors time and value: out-bounce run backward from d − t, taken from c. At t = 0, the
    // out-curve at d gives c, so the result is b.
    return c - EaseOutBounce(d - t, 0.0f, c, d) + b;
}

uB_Value CGUIEasing::EaseInOutBounce(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    // Each half is the full bounce scaled by 0.5. The begin value 0 is passed in and b is added
    // afterward, so b is not halved with the change.
    if (t < d / 2.0f)
        return EaseInBounce(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return EaseOutBounce(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

uB_Value CGUIEasing::EaseOutInBounce(uB_Value t, uB_Value b, uB_Value c, uB_Value d)
{
    if (d <= 0.0f)
        return b;
    // Same halving scheme as the other OutIn curves: out-bounce to b + c/2, then in-bounce from
    // there.
    if (t < d / 2.0f)
        return EaseOutBounce(t * 2.0f, b, c / 2.0f, d);
    return EaseInBounce(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}
