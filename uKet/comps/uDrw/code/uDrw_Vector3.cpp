// uDrw_Vector3: length, normalisation and the class constants.
#include "uDrw_Vector3.h"

#include <cmath>

// Constant-initialised, so the constants hold their values even before the library starts.
const uDrw_Vector3 uDrw_Vector3::ZERO(0.0f, 0.0f, 0.0f);
const uDrw_Vector3 uDrw_Vector3::UNIT_X(1.0f, 0.0f, 0.0f);
const uDrw_Vector3 uDrw_Vector3::UNIT_Y(0.0f, 1.0f, 0.0f);
const uDrw_Vector3 uDrw_Vector3::UNIT_Z(0.0f, 0.0f, 1.0f);

void uDrw_Vector3::InitGlobals()
{
    // The constants are constant-initialised; nothing is left to fill at start-up.
}

uB_Value uDrw_Vector3::Length() const { return std::sqrt(x * x + y * y + z * z); }

uDrw_Vector3 uDrw_Vector3::Unitize(uB_Value vTolerance) const
{
    const uB_Value vLength = std::sqrt(x * x + y * y + z * z);
    if (vLength > vTolerance)
    {
        const uB_Value vInv = 1.0f / vLength;
        return uDrw_Vector3(x * vInv, y * vInv, z * vInv);
    }
    return UNIT_X;
}
