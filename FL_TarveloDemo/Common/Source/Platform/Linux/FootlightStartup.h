// NFootlight::CFootlightStartup: the Linux start-up: SDL2 window, uDrw graphics, FreeType,
// SDL sound and SDL2 input.
#ifndef FOOTLIGHT_FOOTLIGHTSTARTUP_H
#define FOOTLIGHT_FOOTLIGHTSTARTUP_H

#include "FootlightBase.h"

namespace NFootlight
{
class CFootlightStartup : public CFootlightBase
{
public:
    CFootlightStartup();
    ~CFootlightStartup() override;
    // Throws CGUIException after logging when a wrapper cannot be built; what was built stays
    // registered for DestructWrapperClasses.
    void ConstructWrapperClasses() override;
};
}  // namespace NFootlight

#endif
