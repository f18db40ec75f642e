// uDrw_LineTables: builds the line filter and the gamma ramp.
#include "uDrw_LineTables.h"

#include "uDrw_Math.h"

#include <cmath>

uB_UByte g_uDrw_ubFilter[65];
uB_UByte g_uDrw_ubGammaRamp[256];

void uDrw_InitLineFilter()
{
    // Single precision throughout: the anti-aliased renderers were tuned against these values.
    for (int i = 0; i <= 64; ++i)
    {
        const uB_Value x = static_cast<uB_Value>(i) * 0.03125f;
        g_uDrw_ubFilter[i] = static_cast<uB_UByte>(uDrw_TruncToInt(255.0f / std::exp(x * x)));
    }
}

void uDrw_InitGammaRamp(uB_Value vGamma)
{
    const uB_Value vExponent = 1.0f / vGamma;
    for (int i = 0; i < 256; ++i)
    {
        uB_Value v = std::pow(static_cast<uB_Value>(i) / 255.0f, vExponent) * 255.0f + 0.5f;
        // Written so that NaN (from a NaN gamma) lands on 0.
        if (!(v > 0.0f))
            v = 0.0f;
        else if (v > 255.0f)
            v = 255.0f;
        g_uDrw_ubGammaRamp[i] = static_cast<uB_UByte>(uDrw_TruncToInt(v));
    }
}
