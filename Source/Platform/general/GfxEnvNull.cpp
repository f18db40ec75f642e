// CGfxEnvNull: the null graphics environment.
#include "GfxEnvNull.h"

CGfxEnvNull::CGfxEnvNull() : CGfxEnv(SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, 0, 0, 1, nullptr, false) {}

CGfxEnvNull::~CGfxEnvNull() {}

uB_Bool CGfxEnvNull::IsNull()
{
    return true;
}
