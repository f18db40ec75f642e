// CGfxEnvNull: the stand-in graphics environment that the component manager registers when none was set up.
#ifndef GFXENVNULL_H
#define GFXENVNULL_H

#include "GfxEnv.h"

// A frame-buffer environment of size 0 x 0 in RGB_565 with one buffer and no buffer memory; it
// differs from the base only in answering IsNull with true.
class CGfxEnvNull : public CGfxEnv
{
public:
    CGfxEnvNull();
    ~CGfxEnvNull() override;

    uB_Bool IsNull() override;
};

#endif
