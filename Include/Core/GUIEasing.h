// CGUIEasing: maps elapsed time to a value along one of the 41 easing curves.
#ifndef GUIEASING_H
#define GUIEASING_H

#include "uB_Types.h"

// Holds no fields, so one instance can serve any number of running animations, with the curve
// picked per call by EasingType_t. The curve methods are not virtual, so a derived class that
// wants to replace a single curve has to do it by overriding Ease.
class CGUIEasing
{
public:
    // The values are stored in stream files, so they never change.
    enum EasingType_t : uB_UInt
    {
        // Kept apart from the curves: the 41 curves of the class description run from EASE_LINEAR
        // (1) to EASE_OUT_IN_BOUNCE (41).
        EASE_NONE = 0,
        EASE_LINEAR,
        // From here each family takes four consecutive values in the order In, Out, InOut, OutIn.
        // A family's first value is therefore 2 + 4 × its position: sine at 2, quad at 6, cubic at
        // 10, and so on up to bounce at 38.
        EASE_IN_SINE,
        EASE_OUT_SINE,
        EASE_IN_OUT_SINE,
        EASE_OUT_IN_SINE,
        EASE_IN_QUAD,
        EASE_OUT_QUAD,
        EASE_IN_OUT_QUAD,
        EASE_OUT_IN_QUAD,
        EASE_IN_CUBIC,
        EASE_OUT_CUBIC,
        EASE_IN_OUT_CUBIC,
        EASE_OUT_IN_CUBIC,
        EASE_IN_QUART,
        EASE_OUT_QUART,
        EASE_IN_OUT_QUART,
        EASE_OUT_IN_QUART,
        // Expo sits between quart and quint rather than after quint. Because the numbers are
        // stored, sorting the families by power would change what saved files mean.
        EASE_IN_EXPO,
        EASE_OUT_EXPO,
        EASE_IN_OUT_EXPO,
        EASE_OUT_IN_EXPO,
        EASE_IN_QUINT,
        EASE_OUT_QUINT,
        EASE_IN_OUT_QUINT,
        EASE_OUT_IN_QUINT,
        EASE_IN_CIRC,
        EASE_OUT_CIRC,
        EASE_IN_OUT_CIRC,
        EASE_OUT_IN_CIRC,
        EASE_IN_ELASTIC,
        EASE_OUT_ELASTIC,
        EASE_IN_OUT_ELASTIC,
        EASE_OUT_IN_ELASTIC,
        EASE_IN_BACK,
        EASE_OUT_BACK,
        EASE_IN_OUT_BACK,
        EASE_OUT_IN_BACK,
        EASE_IN_BOUNCE,
        EASE_OUT_BOUNCE,
        EASE_IN_OUT_BOUNCE,
        EASE_OUT_IN_BOUNCE,
        // Equals 42, one past the last curve, and is not a curve itself. A new curve must be added
        // directly before it, so every stored value keeps its meaning and bounds checks against it
        // grow automatically.
        EASE_NUM_OF
    };

    // Nothing to initialise, since the class has no fields.
    CGUIEasing() {}
    // Virtual, so a derived easing can be deleted through a CGUIEasing pointer.
    virtual ~CGUIEasing();

    // Value at vTime of a move from vBegin by vChange that lasts vDuration.
    virtual uB_Value operator()(EasingType_t eEasingType, uB_Value vTime, uB_Value vBegin, uB_Value vChange,
                                uB_Value vDuration);
    // Clamps the time to [0, vDuration] and dispatches; a derived class overrides this to change every curve.
    virtual uB_Value Ease(EasingType_t eEasingType, uB_Value vTime, uB_Value vBegin, uB_Value vChange,
                          uB_Value vDuration);

    // The curves, all (t, b, c, d). Each returns b for d <= 0, except EaseOutInElastic.
    uB_Value EasingLinear(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    // Each family's four methods follow the same In, Out, InOut, OutIn order as the enum.
    uB_Value EaseInSine(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutSine(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInOutSine(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutInSine(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInQuad(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutQuad(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInOutQuad(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutInQuad(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInCubic(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutCubic(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInOutCubic(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutInCubic(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInQuart(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutQuart(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInOutQuart(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutInQuart(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInExpo(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutExpo(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInOutExpo(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutInExpo(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInQuint(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutQuint(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInOutQuint(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutInQuint(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    // The enum names this family CIRC, while its methods are spelled Circular.
    uB_Value EaseInCircular(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutCircular(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInOutCircular(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutInCircular(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInElastic(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutElastic(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInOutElastic(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    // Unlike the other curves, it gives no promise of returning b for a zero or negative d.
    // Callers that may pass such a duration should not expect the begin value from this type.
    uB_Value EaseOutInElastic(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInBack(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutBack(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInOutBack(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutInBack(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInBounce(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutBounce(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseInOutBounce(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    uB_Value EaseOutInBounce(uB_Value t, uB_Value b, uB_Value c, uB_Value d);
};

#endif
