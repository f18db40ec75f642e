// uDrw: reference counting, start-up and tear-down, pixel memory and the renderer registry.
#include "uDrw.h"

#include "uDrw_DebugFont.h"
#include "uDrw_LineTables.h"
#include "uDrw_Matrix2.h"
#include "uDrw_Matrix3.h"
#include "uDrw_PolyScratch.h"
#include "uDrw_Primitive.h"
#include "uDrw_Screen.h"
#include "uDrw_Vector2.h"
#include "uDrw_Vector3.h"

#include "uB_Platform.h"

#include <new>

// Also set by the constructor, so any construction of a uDrw publishes itself here.
uDrw* uDrw::ms_pkUDRW = nullptr;
uB_UInt uDrw::m_uiRefCounter = 0;
uDrw::InstanceFactory uDrw::ms_pfnFactory = nullptr;

namespace
{
uDrw* CreatePlainInstance();
}

uDrw::uDrw() : m_bAbortFlag(false), m_bIsInitialized(false), m_uiLastError(0), m_pkRenderer(nullptr)
{
    ms_pkUDRW = this;
}

uDrw::~uDrw() {}

uDrw* uDrw::Init()
{
    // Counted before the check, so each later Init that returns the existing instance also needs
    // its own Exit.
    ++m_uiRefCounter;
    if (ms_pkUDRW != nullptr)
        return ms_pkUDRW;
    // Runs on every Init that finds no instance, including a retry after a refused one.
    uB_MathInitTable();
    uDrw* pkInstance = InternalInit();
    // A refused start leaves the library as it was, so the caller must not Exit for it.
    if (pkInstance == nullptr)
        --m_uiRefCounter;
    return pkInstance;
}

uDrw* uDrw::InternalInit()
{
    if (ms_pkUDRW != nullptr)
        return ms_pkUDRW;

    uDrw* pkInstance = ms_pfnFactory != nullptr ? ms_pfnFactory() : CreatePlainInstance();
    if (pkInstance == nullptr)
    {
        // On failure the global stays null, so the next Init tries again.
        ms_pkUDRW = nullptr;
        return nullptr;
    }
    ms_pkUDRW = pkInstance;
    // Set before InitInstance so an override can refuse by clearing it; the check below reads it
    // afterwards.
    pkInstance->m_bIsInitialized = true;
    pkInstance->InitInstance();
    if (!pkInstance->m_bIsInitialized)
    {
        // A refused instance is deleted without ExitInstance.
        delete pkInstance;
        ms_pkUDRW = nullptr;
        return nullptr;
    }

    pkInstance->m_pkRenderer = nullptr;
    // Global tables, in dependency order: the geometry constants come before anything that
    // draws with them.
    uDrw_Vector2::InitGlobals();
    uDrw_Matrix2::InitGlobals();
    uDrw_Vector3::InitGlobals();
    uDrw_Matrix3::InitGlobals();
    uDrw_Primitive::InitGlobals();
    uDrw_InitLineFilter();
    // The gamma ramp is built for an exponent of 2.2.
    uDrw_InitGammaRamp(2.2f);
    uDrw_InitPolyDraw();
    return pkInstance;
}

void uDrw::Exit()
{
    // An unmatched Exit must not wrap the counter and tear down a library still in use later.
    if (m_uiRefCounter == 0)
        return;
    --m_uiRefCounter;
    // Only the Exit that brings the count to zero tears down, and only if an instance exists.
    if (m_uiRefCounter != 0 || ms_pkUDRW == nullptr)
        return;

    uDrw* pkInstance = ms_pkUDRW;
    // Frees the registry entries; the factories are plain function pointers and are not freed.
    while (pkInstance->m_pkRenderer != nullptr)
    {
        RenderEntry* pkEntry = pkInstance->m_pkRenderer;
        pkInstance->m_pkRenderer = pkEntry->pkNext;
        delete pkEntry;
    }
    uDrw_ExitPolyDraw();
    // The debug font is built by the application when it wants debug text, not by Init.
    DebugFont_Shutdown();
    uDrw_Primitive::RemoveGlobalBuffer();
    // ExitInstance runs while ms_pkUDRW still points at the instance; the global is cleared only
    // after the delete.
    pkInstance->ExitInstance();
    delete pkInstance;
    ms_pkUDRW = nullptr;
}

// Only the next creation of an instance uses the factory; a running instance is left as it is.
void uDrw::SetInstanceFactory(InstanceFactory pfnFactory) { ms_pfnFactory = pfnFactory; }

// Lock and Unlock do nothing in this library object.
void uDrw::Lock(uB_Flag ulLockFlag) { (void)ulLockFlag; }

void uDrw::Unlock(uB_Flag ulLockFlag) { (void)ulLockFlag; }

bool uDrw::RegisterRenderer(uB_UInt uiID, uDrw_RenderFactory pkFactory)
{
    // Before Init there is no registry, so registration fails.
    if (ms_pkUDRW == nullptr)
        return false;
    return ms_pkUDRW->InternalRegisterRenderer(uiID, pkFactory);
}

uB_UInt uDrw::GetBitDepth(uB_Flag eFormat)
{
    switch (eFormat)
    {
    case BM_RGB32:
    case BM_ARGB32:
        return 32;
    case BM_ALPHA8:
        return 8;
    case BM_RGB565:
    case BM_RGB555:
        return 16;
    default:
        // The run-length, 1-bit, 5_2 and 4444 formats give 0, so CreateScreen with a depth of 0
        // passes 0 for them.
        return 0;
    }
}

uDrw::RenderEntry* uDrw::FindRenderer(uB_UInt uiID) const
{
    for (RenderEntry* pkEntry = m_pkRenderer; pkEntry != nullptr; pkEntry = pkEntry->pkNext)
    {
        if (pkEntry->uiRenderClassID == uiID)
            return pkEntry;
    }
    return nullptr;
}

bool uDrw::InternalRegisterRenderer(uB_UInt uiID, uDrw_RenderFactory pkFactory)
{
    // An ID can be registered once; a later registration of the same ID is refused and the first
    // factory stays.
    if (FindRenderer(uiID) != nullptr)
        return false;
    RenderEntry* pkEntry = new (std::nothrow) RenderEntry;
    if (pkEntry == nullptr)
        return false;
    pkEntry->uiRenderClassID = uiID;
    pkEntry->pkRenderFactory = pkFactory;
    // New entries go to the head, and FindRenderer walks the list from there.
    pkEntry->pkNext = m_pkRenderer;
    m_pkRenderer = pkEntry;
    return true;
}

uDrw_Renderer* uDrw::CreateRenderer(uB_UInt uiRenderClassID, uDrw_Bitmap* pkTarget)
{
    RenderEntry* pkEntry = FindRenderer(uiRenderClassID);
    if (pkEntry == nullptr || pkEntry->pkRenderFactory == nullptr)
        return nullptr;
    return pkEntry->pkRenderFactory(pkTarget);
}

uDrw_Screen* uDrw::CreateScreen(uB_Enum eType, uB_Enum eFormat, uB_UInt uiWidth, uB_UInt uiHeight,
                                uB_UInt uiBuffers, uB_UInt uiViewDepth)
{
    // For example, BM_RGB565 with a depth of 0 becomes 16.
    if (uiViewDepth == 0)
        uiViewDepth = GetBitDepth(eFormat);
    uDrw_Screen* pkScreen =
        new (std::nothrow) uDrw_Screen(this, eType, eFormat, uiViewDepth, uiWidth, uiHeight, uiBuffers);
    if (pkScreen != nullptr && !pkScreen->IsValid())
    {
        delete pkScreen;
        pkScreen = nullptr;
    }
    return pkScreen;
}

uDrw_Screen* uDrw::CreateScreen(uB_Enum eFormat, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiBuffers,
                                void** ppBitmapBuffer, uB_UByte ubBitmapBufferType)
{
    uDrw_Screen* pkScreen = new (std::nothrow) uDrw_Screen(this, SL_VIRTUAL, eFormat, uiWidth, uiHeight);
    if (pkScreen == nullptr)
        return nullptr;
    pkScreen->Init(uiBuffers, ppBitmapBuffer, ubBitmapBufferType);
    if (!pkScreen->IsValid())
    {
        delete pkScreen;
        pkScreen = nullptr;
    }
    return pkScreen;
}

void* uDrw::AllocBitmapBuffer(uB_UInt uiBitmapType, uB_UByte ubBitmapBufferType, uB_UInt uiWidth, uB_UInt uiHeight)
{
    if (ubBitmapBufferType != BBT_UDRW)
        return nullptr;
    // The 1-bit format pads its width to a whole byte, one step past the longest side.
    const uB_UInt uiMaxWidth = uiBitmapType == BM_ALPHA1 ? ((cuiMaxBitmapSide + 7) & ~7u) : cuiMaxBitmapSide;
    if (uiWidth > uiMaxWidth || uiHeight > cuiMaxBitmapSide)
        return nullptr;

    // Computed in 64 bits so neither the byte counts nor the size_t check below can wrap.
    const unsigned long long ullPixels = static_cast<unsigned long long>(uiWidth) * uiHeight;
    unsigned long long ullBytes = 0;
    switch (uiBitmapType)
    {
    case BM_RGB32:
    case BM_ARGB32:
        ullBytes = ullPixels * 4;
        break;
    case BM_RGB565:
    case BM_RGB555:
    case BM_ARGB4444:
        ullBytes = ullPixels * 2;
        break;
    case BM_ALPHA8:
    case BM_ALPHA5_2:
        ullBytes = ullPixels;
        break;
    case BM_ALPHA1:
        // Eight pixels per byte.
        ullBytes = ullPixels >> 3;
        break;
    default:
        // Unknown and run-length types have no buffer of their own.
        return nullptr;
    }
    // Refuses sizes a 32-bit size_t cannot hold instead of truncating them.
    if (ullBytes > static_cast<unsigned long long>(static_cast<size_t>(-1)))
        return nullptr;
    // FreeBitmapBuffer releases this memory with uB_Free.
    return uB_Malloc(static_cast<size_t>(ullBytes));
}

void uDrw::FreeBitmapBuffer(void* pBitmapBuffer, uB_UByte ubBitmapBufferType)
{
    // Caller-owned RAM and ROM buffers are left alone.
    if (pBitmapBuffer != nullptr && ubBitmapBufferType == BBT_UDRW)
        uB_Free(pBitmapBuffer);
}

uB_Flag uDrw::GetMouse(uB_UInt& ruiX, uB_UInt& ruiY)
{
    (void)ruiX;
    (void)ruiY;
    // Returns 0 and leaves both coordinates untouched; platform objects override it.
    return 0;
}

void uDrw::GetMousePos(uB_UInt& ruiX, uB_UInt& ruiY)
{
    (void)ruiX;
    (void)ruiY;
}

namespace
{
// The plain library object: uDrw's constructor is protected so that only the library and
// derived platform objects create instances.
class uDrwPlain : public uDrw
{
};

// Null when allocation fails, which InternalInit treats as a refused start.
uDrw* CreatePlainInstance() { return new (std::nothrow) uDrwPlain; }
}  // namespace
