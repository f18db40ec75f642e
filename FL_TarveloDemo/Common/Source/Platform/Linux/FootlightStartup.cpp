/*
 * Creates the Linux platform wrappers in a fixed order: a check on the screen size, the SDL2
 * graphics environment and its configured layers, the uDrw graphics wrapper on that environment,
 * the FreeType font wrapper, SDL sound, and SDL2 input. Each stage runs in its own try block, and
 * any exception is turned by Fail into a logged message and a new CGUIException, so a later stage
 * never runs after an earlier one fails.
 */
#include "FootlightStartup.h"

#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUITrace.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"

#include "GUIInputSDL2.h"
#include "SndWrapSDL.h"

namespace NFootlight
{
namespace
{
// Never returns, so code after each call to it is never reached.
[[noreturn]] void Fail(const char* pcMessage)
{
    GUI_LOG_ERROR(uB_String(pcMessage));
    throw CGUIException();
}

const char* const cpcGraphicsFailed = "CMyGui::Init: Could not allocate graphics wrapper.\n";
}  // namespace

CFootlightStartup::CFootlightStartup() {}

CFootlightStartup::~CFootlightStartup() {}

void CFootlightStartup::ConstructWrapperClasses()
{
    GUI_LOG_DEBUG(uB_String("CFootlightStartupLinux::ConstructWrapperClasses \n"));
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    const uB_Int iWidth = GetScreenWidth();
    // Both sides must lie in 1 to MAX_SIDE; a width of 0 or one above MAX_SIDE is logged and
    // fails.
    const uB_Int iHeight = GetScreenHeight();
    // Refused before a window exists: SDL would make a window of any size it is given.
    if (iWidth < 1 || iHeight < 1 || iWidth > static_cast<uB_Int>(Configurator::MAX_SIDE) ||
        iHeight > static_cast<uB_Int>(Configurator::MAX_SIDE))
    {
        GUI_LOG_ERROR(uB_String("CFootlightStartupLinux::ConstructWrapperClasses: invalid screen size ") +
                      uB_String(iWidth) + uB_String(" x ") + uB_String(iHeight) + uB_String(".\n"));
        // Called outside the try blocks, so this throws straight to the caller.
        Fail(cpcGraphicsFailed);
    }
    try
    {
        CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, static_cast<uB_UInt>(iWidth),
                                    static_cast<uB_UInt>(iHeight), 1, IsWindowResizable());
        // The environment is checked through the component manager, since CreateInstance gives no
        // result of its own.
        if (!rkManager.HasGfxEnv() || !rkManager.GetGfxEnv().IsCreated())
            throw CGUIException();
        Configurator& rkConfig = GetRuntimeConfig();
        // Layers are added in index order, and InitLayers runs only after all of them were
        // accepted; if layer 2 is refused, layers 0 and 1 stay added.
        for (uB_UInt ui = 0; ui < rkConfig.GetLayerCount(); ++ui)
        {
            LayerConfiguration_t kLayer = rkConfig.GetLayerConfig(ui);
            if (!rkManager.GetGfxEnv().AddLayer(kLayer))
                throw CGUIException();
        }
        rkManager.GetGfxEnv().InitLayers();
        // Built on the environment registered above, so it must come after the layers are
        // initialised.
        CGfxWrapuDrw::CreateInstance(&rkManager.GetGfxEnv());
        if (!rkManager.HasGfxWrap())
            throw CGUIException();
    }
    catch (...)
    {
        // Also catches the CGUIExceptions thrown inside this try, and replaces each with the same
        // message.
        Fail(cpcGraphicsFailed);
    }
    try
    {
        CFntWrapFreeType::CreateInstance(0x100000, 10, 10);
    }
    catch (...)
    {
        Fail(cpcGraphicsFailed);
    }
    try
    {
        CSndWrapSDL::CreateInstance();
        if (!rkManager.HasSndWrap())
            throw CGUIException();
    }
    catch (...)
    {
        Fail("CMyGui::Init: Could not allocate sound wrapper. \n");
    }
    try
    {
        // The framework's own SDL2 input is used here, and HasInputMedia is checked afterwards to
        // confirm it registered.
        CGUIInputSDL2::CreateInstance();
        if (!rkManager.HasInputMedia())
            throw CGUIException();
    }
    catch (...)
    {
        Fail("CMyGUI::Init: Could not create input media.\n");
    }
}
}  // namespace NFootlight
