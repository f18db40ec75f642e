// uDrw_Vector2: length, normalisation and the class constants.
#include "uDrw_Vector2.h"

#include <cmath>

// Constant-initialised, so the constants hold their values even before the library starts.
const uDrw_Vector2 uDrw_Vector2::ZERO(0.0f, 0.0f);
const uDrw_Vector2 uDrw_Vector2::UNIT_X(1.0f, 0.0f);
const uDrw_Vector2 uDrw_Vector2::UNIT_Y(0.0f, 1.0f);

void uDrw_Vector2::InitGlobals()
{
    // The constants are constant-initialised; nothing is left to fill at start-up.
}

uB_Value uDrw_Vector2::Length() const { return std::sqrt(x * x + y * y); }

uDrw_Vector2 uDrw_Vector2::Unitize(uB_Value vTolerance) const
{
    const uB_Value vLength = std::sqrt(x * x + y * y);
    if (vLength > vTolerance)
    {
        const uB_Value vInv = 1.0f / vLength;
        return uDrw_Vector2(x * vInv, y * vInv);
    }
    return UNIT_X;
}
