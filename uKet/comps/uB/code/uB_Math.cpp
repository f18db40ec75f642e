// Table lookup of fixed-point sine and cosine.
#include "uB_Platform.h"

namespace
{
// One table turn spans 411480 in 16.16 units: 411480 / 8192 = 50.2294921875 per step.
inline unsigned RadToId(uB_Fixed fixRad)
{
    const float fStep = static_cast<float>(fixRad) / 50.2294921875f;
    return static_cast<unsigned>(static_cast<int>(fStep)) & 0x1FFFu;
}
}  // namespace

void uB_MathInitTable() {}

uB_Fixed uB_FixSin_Table(uB_Fixed fixRad) { return s_STable[RadToId(fixRad)]; }
uB_Fixed uB_FixCos_Table(uB_Fixed fixRad) { return s_CTable[RadToId(fixRad)]; }
