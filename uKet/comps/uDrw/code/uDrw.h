// uDrw: the library object of the software graphics library and the library-wide bitmap vocabulary.
#ifndef UDRW_H
#define UDRW_H

#include "uB_Types.h"

class uDrw_Bitmap;
class uDrw_Screen;
// Renderers are known only to the factories that make them.
class uDrw_Renderer;
typedef uDrw_Renderer* (*uDrw_RenderFactory)(uDrw_Bitmap* pkTarget);

class uDrw
{
public:
    // Pixel formats, as every bitmap's m_uiType holds them.
    enum BitmapType
    {
        BM_UNKNWON = 0,
        BM_RGB32 = 1,
        BM_RGB32RLE8 = 2,
        BM_RGB32RLE16 = 3,
        BM_ARGB32 = 4,
        BM_ALPHA8 = 5,
        BM_RGB565 = 6,
        BM_RGB555 = 7,
        BM_ALPHA5_2 = 8,
        BM_ALPHA1 = 9,
        BM_ARGB4444 = 10,
        BM_QUANTITY = 11
    };

    // Who owns a bitmap's pixel memory.
    enum BitmapBufferType
    {
        BBT_UDRW = 0,  // allocated and freed by the library
        BBT_RAM = 1,   // the caller's, writable
        BBT_ROM = 2,   // the caller's, constant
        BBT_QUANTITY = 3
    };

    enum ScreenLayer
    {
        SL_DEFAULT = 0,
        SL_VIRTUAL = 1,
        SL_QUANTITY = 2
    };

    // Longest side of any image; keeps buffer sizes and 16.16 fixed-point coordinates in range.
    static const uB_UInt cuiMaxBitmapSide = 32767;

    struct RenderEntry
    {
        uB_UInt uiRenderClassID;
        uDrw_RenderFactory pkRenderFactory;
        RenderEntry* pkNext;
    };

    // Reference-counted start: the first call creates the instance, later calls only count.
    // Null when initialisation is refused; a refused call is not counted.
    static uDrw* Init();
    static uDrw* InternalInit();
    // Counts one Init down; the last one tears the library down. Without an Init it does nothing.
    static void Exit();

    // Platform-specific library objects derive from uDrw; with a factory set, InternalInit
    // builds the instance through it (null restores the plain library object).
    typedef uDrw* (*InstanceFactory)();
    static void SetInstanceFactory(InstanceFactory pfnFactory);

    static void Lock(uB_Flag ulLockFlag);
    static void Unlock(uB_Flag ulLockFlag);
    static bool RegisterRenderer(uB_UInt uiID, uDrw_RenderFactory pkFactory);
    static uB_UInt GetBitDepth(uB_Flag eFormat);
    static uB_UInt GetRefCount() { return m_uiRefCounter; }

    uB_UInt GetErrorCode() const { return m_uiLastError; }
    void RequestTermination() { m_bAbortFlag = true; }
    RenderEntry* FindRenderer(uB_UInt uiID) const;

    // A screen with uiBuffers buffers of library memory (a depth of 0 means the format's own);
    // null when the screen is not valid: unknown format, a format without a surface class, no
    // buffers or more than eight, or a buffer that could not be made.
    virtual uDrw_Screen* CreateScreen(uB_Enum eType, uB_Enum eFormat, uB_UInt uiWidth, uB_UInt uiHeight,
                                      uB_UInt uiBuffers, uB_UInt uiViewDepth);
    // A virtual screen over the uiBuffers buffers of ppBitmapBuffer (a null entry: library
    // memory); null when the screen is not valid, also for a null buffer array.
    virtual uDrw_Screen* CreateScreen(uB_Enum eFormat, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiBuffers,
                                      void** ppBitmapBuffer, uB_UByte ubBitmapBufferType);
    virtual bool CheckAbortFlag() { return m_bAbortFlag; }
    virtual uDrw_Renderer* CreateRenderer(uB_UInt uiRenderClassID, uDrw_Bitmap* pkTarget);
    // Uninitialised memory for a bitmap the library owns; null for caller-owned buffer types,
    // for formats without a buffer of their own and for sizes beyond cuiMaxBitmapSide.
    virtual void* AllocBitmapBuffer(uB_UInt uiBitmapType, uB_UByte ubBitmapBufferType, uB_UInt uiWidth,
                                    uB_UInt uiHeight);
    virtual void FreeBitmapBuffer(void* pBitmapBuffer, uB_UByte ubBitmapBufferType);
    // Input hooks of platform-specific library objects.
    virtual uB_UInt GetKey() { return 0; }
    virtual uB_Flag GetMouse(uB_UInt& ruiX, uB_UInt& ruiY);
    virtual void GetMousePos(uB_UInt& ruiX, uB_UInt& ruiY);
    virtual ~uDrw();

    // The one instance, or null.
    static uDrw* ms_pkUDRW;

protected:
    uDrw();
    virtual bool InternalRegisterRenderer(uB_UInt uiID, uDrw_RenderFactory pkFactory);
    // A derived library object refuses initialisation by clearing m_bIsInitialized here.
    virtual void InitInstance() { m_uiLastError = 0; }
    virtual void ExitInstance() {}

    uB_Bool m_bAbortFlag;
    uB_Bool m_bIsInitialized;
    uB_UInt m_uiLastError;
    RenderEntry* m_pkRenderer;

    static uB_UInt m_uiRefCounter;

private:
    uDrw(const uDrw&);
    uDrw& operator=(const uDrw&);

    static InstanceFactory ms_pfnFactory;
};

#endif
