// CGfxWrapuDrw: set-up, screens per layer, clip, refresh and layer merge, shapes, the image table and the image, memory and glyph blits.
#include "GfxWrapuDrw.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIResourceFileHandler.h"
#include "GUISaturate.h"
#include "GUITrace.h"
#include "GfxEnv.h"

#include "uB_File.h"
#include "GUIBitmapPlane_uDrw.h"
#include "uDrw.h"
#include "uDrw_Grobi.h"
#include "uDrw_PolyTypes.h"
#include "uDrw_Primitive.h"
#include "uDrw_RenderState.h"
#include "uDrw_Screen.h"
#include "uPic.h"
#include "uPic_Bitmap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#if __has_include("GUIImageData.h")
#include "GUIImageData.h"
// Defined only when the image-data header is present; the image-data blit at the end of the file
// then forwards to the glyph blit, and otherwise it ignores its arguments.
#define GFXWRAPUDRW_HAS_IMAGEDATA 1
#endif

namespace
{
// Short alias for the render-state type, whose key names (ALPHA, ALPHAENABLE, COLOR1, LINEWIDTH,
// OPTIMIZED_BLIT) are set on every screen below.
typedef uDrw_RenderState RS;

// Corners of the translucent filled rectangle; shared by all calls, as the polygon fill reads
// them only while it runs.
uDrw_Coord2D s_akFilledRectCorners[4];

// Bytes of one pixel of a library bitmap type; 0 for types without pixel memory of their own.
uB_UInt BytesPerPixel(uB_UInt uiBitmapType)
{
    // Used to size a layer before a screen is made over its buffers. For example, 800 x 480 in
    // BM_RGB565 gives 800 * 480 * 2 = 768000 bytes, and the same layer in BM_ARGB32 gives 1536000.
    switch (uiBitmapType)
    {
    case uDrw::BM_RGB32:
    case uDrw::BM_ARGB32:
        return 4;
    case uDrw::BM_RGB565:
    case uDrw::BM_RGB555:
    case uDrw::BM_ARGB4444:
        return 2;
    case uDrw::BM_ALPHA8:
    case uDrw::BM_ALPHA5_2:
    case uDrw::BM_ALPHA1:
        return 1;
    default:
        return 0;
    }
}

// The single-precision ceiling (for magnitudes below 2^23; above, every float is whole),
// then truncation into a size.
uB_UInt CeilToSize(uB_Value v)
{
    // For example, 10.2 becomes 11 and 10.0 stays 10. Stretched blits use this so that a
    // fractional destination size still gets its last, partly covered column or row.
    if (std::fabs(v) < 8388608.0f)
        v = std::ceil(v);
    return GUITruncToSize(v);
}

uB_Value ClampLow0(uB_Value v)
{
    return v >= 0.0f ? v : 0.0f;  // NaN as well
}

// For one translucent fill: the fill blends an opaque colour by the render state's ALPHA, which
// takes the foreground colour's alpha while the object lives, so that alpha is applied once
// (white at 128 over black gives 127, not 63) and no opacity a plane left there leaks in. The
// render state is put back afterwards.
class CAlphaOnce
{
public:
    // The state comes from the target's screen. A target without a screen changes nothing, and the
    // destructor then restores nothing. For example, foreground 0x80FF0000 sets ALPHA to 128 and
    // turns ALPHAENABLE on, while 0xFFFF0000 sets 255 and turns it off.
    CAlphaOnce(uDrw_Bitmap* pkTarget, uB_UInt uiForeground)
        : m_pkState(pkTarget->GetScreen() != nullptr ? &pkTarget->GetScreen()->RenderState : nullptr)
    {
        if (m_pkState == nullptr)
            return;
        const uB_UInt uiAlpha = uiForeground >> 24;
        // Both old values are saved before either is overwritten, so the destructor can put back
        // exactly what the screen held.
        m_iOldAlpha = m_pkState->GetInt(RS::ALPHA);
        m_bOldEnable = m_pkState->GetBool(RS::ALPHAENABLE);
        m_pkState->Set(RS::ALPHA, static_cast<uB_Int>(uiAlpha));
        m_pkState->Set(RS::ALPHAENABLE, uiAlpha != 255);
    }
    // Runs when the const local in FilledRect or FillPrimitiveAlphaOnce leaves scope, which is
    // after the fill call has returned.
    ~CAlphaOnce()
    {
        if (m_pkState == nullptr)
            return;
        m_pkState->Set(RS::ALPHA, m_iOldAlpha);
        m_pkState->Set(RS::ALPHAENABLE, m_bOldEnable);
    }

private:
    // Null when the target had no screen; the constructor and destructor both test it first.
    uDrw_RenderState* m_pkState;
    uB_Int m_iOldAlpha = 0;
    bool m_bOldEnable = false;
};

// Multiplies one colour channel by the factor, truncates the product and keeps its low eight bits.
// For example, channel 200 with factor 0.5 gives 100.
uB_UByte ScaleChannel(uB_UInt uiChannel, uB_Value vFactor)
{
    return static_cast<uB_UByte>(static_cast<uB_UInt>(GUITruncToInt(static_cast<uB_Value>(uiChannel) * vFactor)) & 0xFFu);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The glyph bitmap

CGfxWrapuDrw::CModifyableBitmap::CModifyableBitmap(uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT)
    : uDrw_Bitmap(uiWidth, uiHeight, ubBBT)
{
}

// The glyph bitmap is never drawn into. Its Lock, Unlock and drawing overrides below do nothing,
// so it only ever serves as a blit source over memory that SetNewBitmapData points it at.
CGfxWrapuDrw::CModifyableBitmap::~CModifyableBitmap() {}

// Repoints the bitmap at caller memory in place: type, size, buffer type, data and pitch are
// overwritten, and the clip is reset to the whole bitmap in inclusive bounds (8 x 12 gives 0..7 by
// 0..11). The memory must stay valid until the blit that reads it has returned.
void CGfxWrapuDrw::CModifyableBitmap::SetNewBitmapData(uB_UInt uiType, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                                                       void* pkData, uB_UInt uiPitch)
{
    m_uiType = uiType;
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    m_ubBBT = ubBBT;
    m_pkData = pkData;
    m_uiPitch = uiPitch;
    uDrw_Bitmap::SetCliprect(0, 0, uiWidth - 1, uiHeight - 1);
}

// Hands out no pointer: the data was set directly by SetNewBitmapData, and nothing here writes
// through a lock.
void* CGfxWrapuDrw::CModifyableBitmap::Lock()
{
    return nullptr;
}

void CGfxWrapuDrw::CModifyableBitmap::Unlock(uB_UInt, uB_UInt, uB_UInt, uB_UInt) {}

// Lines, polygons, clears and fills aimed at the glyph bitmap are all ignored, so the caller's
// coverage memory is left as it was.
void CGfxWrapuDrw::CModifyableBitmap::DrawLine(const uDrw_Vector2&, const uDrw_Vector2&, uDrw_Color, uB_Flag, uB_Value,
                                               uB_Value)
{
}

void CGfxWrapuDrw::CModifyableBitmap::DrawPolygon(const uDrw_Coord2D*, uB_UInt, uDrw_Color, uB_Flag) {}

void CGfxWrapuDrw::CModifyableBitmap::Clear(uDrw_Color) {}

void CGfxWrapuDrw::CModifyableBitmap::FillRect(uB_UInt, uB_UInt, uB_Int, uB_Int, uDrw_ColorARGB32, uB_Flag) {}

// ---------------------------------------------------------------------------------------------
// Creation and destruction

uB_Bool CGfxWrapuDrw::CreateInstance(CGfxEnv* pkGfxEnv)
{
    // Without an environment nothing is created and false is returned.
    if (pkGfxEnv == nullptr)
    {
        GUI_LOG_ERROR(uB_String("no valid GfxEnv.\n"));
        return false;
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Only one wrapper may exist: a second call returns false without constructing anything.
    if (rkManager.HasGfxWrap())
        return false;
    // The constructor registers the wrapper; should CreateScreen throw, it stays registered and
    // the component manager deletes it at shut-down.
    CGfxWrapuDrw* pkWrap = new CGfxWrapuDrw(pkGfxEnv);
    pkWrap->CreateScreen();
    // Reached only after the screens were made; the manager is handed the wrapper as the active
    // one.
    rkManager.SetGfxWrap(pkWrap);
    return true;
}

CGfxWrapuDrw::CGfxWrapuDrw(CGfxEnv* pkGfxEnv)
    : CGfxWrap(),
      m_pkUDRW(nullptr),
      m_pkRenderBitmap(nullptr),
      m_pkScreens(nullptr),
      m_uiNumberOfScreens(0),
      m_iMainLayerIndex(-1),
      m_bSubpixelEnabled(false),
      m_uiBlitFlags(uDrw_Bitmap::BLIT_BILINEAR),
      m_pkModifyableGlyphBitmap(nullptr),
      m_bClipHasArea(true),
      m_auiChanged{0, 0, 0, 0}
{
    SetGfxEnv(pkGfxEnv);
    // A 16-bit environment selects RGB_565. Any other depth, or no environment at all, selects
    // BGRA_8888.
    m_eScreenFormat = (pkGfxEnv != nullptr && pkGfxEnv->GetBPP() == 16) ? CGUICommonEnums::RGB_565
                                                                         : CGUICommonEnums::BGRA_8888;
    m_kWrapperName = uB_String("uDrw");
    // Starts at zero size with a ROM buffer type; BlitGlyph gives it real data and a real size on
    // each call.
    m_pkModifyableGlyphBitmap = new CModifyableBitmap(0, 0, uDrw::BBT_ROM);
    try
    {
        // Init throws when the library cannot start. That case is caught here so the glyph bitmap
        // is not leaked before the exception moves on.
        Init();
    }
    catch (...)
    {
        // The destructor does not run for a failed construction; the base destructor then
        // takes the registration back.
        delete m_pkModifyableGlyphBitmap;
        m_pkModifyableGlyphBitmap = nullptr;
        throw;
    }
}

CGfxWrapuDrw::~CGfxWrapuDrw()
{
    // Planes go before the library they draw with.
    CGfxWrap::DeInit();
    // Unloads every image, deletes the glyph bitmap, releases the screens, and finally ends uPic
    // and uDrw.
    DeInit();
    GUI_LOG_DEBUG(uB_String("~CGfxWrapuDrw called.\n"));
    // The image table is emptied last, after DeInit has already deleted each image it held.
    m_pImage.SetQuantity(0, false);
}

uB_Bool CGfxWrapuDrw::Init()
{
    // A second Init must not count the library twice.
    if (m_pkUDRW != nullptr)
        return true;
    // The table is emptied and then sized again to m_uiNOFImages before the library starts.
    m_pImage.SetQuantity(0, false);
    m_pImage.SetQuantity(m_uiNOFImages, false);
    // A null library object is fatal: it is logged and an exception is thrown, leaving m_pkUDRW
    // null.
    m_pkUDRW = uDrw::Init();
    if (m_pkUDRW == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrapuDrw::Init: Could not initialize uDrw library.\n"));
        throw CGUIException();
    }
    GUI_LOG_DEBUG(uB_String("CGfxWrapuDrw::Init OK!\n"));
    // With subpixel placement off, BlitBitmap compares truncated destination sizes and never takes
    // the rotated path just for a fractional position.
    m_bSubpixelEnabled = false;
    // uPic starts after uDrw; DeInit ends them in the opposite order.
    uPic::Init();
    return true;
}

uB_Bool CGfxWrapuDrw::DeInit()
{
    // Converts each table index back into an ID, which ImageIndex maps back to that index. If
    // cuiNOFFrameworkImages were 3, index 0 would be ID -3 and index 5 would be ID 2.
    for (uB_UInt i = 0; i < m_uiNOFImages; ++i)
        UnloadImg(static_cast<ImageResource_t>(static_cast<uB_Int>(i) - static_cast<uB_Int>(cuiNOFFrameworkImages)));
    delete m_pkModifyableGlyphBitmap;
    m_pkModifyableGlyphBitmap = nullptr;
    // Screens are released while the library that made them is still running.
    DestroyScreen();
    // Only what Init started is ended: a second DeInit leaves the library's count alone.
    if (m_pkUDRW != nullptr)
    {
        uPic::Exit();
        uDrw::Exit();
        m_pkUDRW = nullptr;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Screens per layer

void CGfxWrapuDrw::CreateScreen()
{
    // Repeated calls do nothing once the table exists.
    if (m_pkScreens != nullptr)
        return;
    if (m_pkGfxEnv == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrapuDrw::CreateScreen: Could not create screen.\n"));
        throw CGUIException();
    }
    m_uiScreenWidth = m_pkGfxEnv->GetWidth();
    m_uiScreenHeight = m_pkGfxEnv->GetHeight();
    // The environment is told about this wrapper before any layer is configured.
    m_pkGfxEnv->SetGfxWrap(this);

    // One entry per environment layer. The entries are value-initialised, so a skipped layer keeps
    // a null screen and a zero ID.
    m_uiNumberOfScreens = m_pkGfxEnv->GetNumberOfLayers();
    // The main layer is always the first entry; GetScreen and MainScreen therefore return the same
    // screen.
    m_iMainLayerIndex = 0;
    if (m_uiNumberOfScreens > 0)
        m_pkScreens = new ScreenConfig_t[m_uiNumberOfScreens]();

    for (uB_UInt i = 0; i < m_uiNumberOfScreens; ++i)
    {
        LayerConfiguration_t kLayer;
        // A layer whose configuration cannot be read gets no screen. For the main layer,
        // InitMainLayer then throws because no main screen exists.
        if (!m_pkGfxEnv->GetLayerConfig(i, kLayer))
            continue;
        if (i == static_cast<uB_UInt>(m_iMainLayerIndex))
        {
            // The environment's frame-buffer array holds GetBufferCount() pointers; a screen
            // must never read past them.
            uB_UInt uiBuffers = kLayer.m_uiNumBuffers;
            // For example, a main layer that asks for 3 buffers when the environment has 2 frame
            // buffers gets 2.
            if (uiBuffers > m_pkGfxEnv->GetBufferCount())
                uiBuffers = m_pkGfxEnv->GetBufferCount();
            // The main layer draws into the environment's frame buffers in its colour format;
            // every other layer uses its own pixel format and its own buffer array.
            CreateScreen(i, kLayer.m_uiLayerID, GetBitmapFormat(m_pkGfxEnv->GetColorFormat()), kLayer.m_uiPaddedWidth,
                         kLayer.m_uiHeight, uiBuffers, m_pkGfxEnv->GetFrameBuffers());
            continue;
        }
        uB_UInt uiBuffers = kLayer.m_uiNumBuffers;
        // Other layers are limited to cuiMaxLayerBuffers, the capacity of a layer's own buffer
        // array.
        if (uiBuffers > CGfxEnv::cuiMaxLayerBuffers)
            uiBuffers = CGfxEnv::cuiMaxLayerBuffers;
        CreateScreen(i, kLayer.m_uiLayerID, GetBitmapFormat(kLayer.m_ePixFormat), kLayer.m_uiPaddedWidth,
                     kLayer.m_uiHeight, uiBuffers, kLayer.m_pkBuffers);
        // A layer without a screen would be drawn into and merged later; refuse it now.
        if (m_pkScreens[i].pkScreen == nullptr)
        {
            GUI_LOG_ERROR(uB_String("CGfxWrapuDrw::CreateScreen: Could not create screen.\n"));
            throw CGUIException();
        }
    }
    // Also catches an environment that reports no layers at all: the loop is skipped and no table
    // was made.
    if (m_pkScreens == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrapuDrw::CreateScreen: Could not create screen.\n"));
        throw CGUIException();
    }
    // Views come first, then the environment's active layer is set to the main layer's ID, and
    // then InitMainLayer locks the main screen and makes it the render target.
    SetDefault2DView();
    m_pkGfxEnv->SetActiveLayerID(m_pkScreens[m_iMainLayerIndex].uiID, false);
    InitMainLayer();
}

void CGfxWrapuDrw::CreateScreen(const uB_UInt& uiIndex, const uB_UInt& uiLayerID, const uB_UInt& eBitmapFormat,
                                const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_UInt& ubBufferCount,
                                void** pkBuffers)
{
    // Throws for a null buffer array before anything is sized or created.
    if (pkBuffers == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrapuDrw::CreateScreen: Neither uDrw_DEFAULT_BITMAP_TYPE is defined nor "
                                "CreateScreen() is implemented. Screen cannot be created.\n"));
        throw CGUIException();
    }
    uDrw_Screen* pkScreen = nullptr;
    // Sizes come from the configuration and the command line: checked before any buffer is
    // made or laid over the caller's memory.
    const unsigned long long ullBytes =
        static_cast<unsigned long long>(uiWidth) * uiHeight * BytesPerPixel(eBitmapFormat);
    // For example, 1920 x 1080 in BM_ARGB32 needs 8294400 bytes. Each side must also be nonzero
    // and no larger than the library's maximum. A refused size leaves pkScreen null, and the slot
    // below is still filled with that null.
    const uB_Bool bSizeOK = uiWidth > 0 && uiHeight > 0 && uiWidth <= uDrw::cuiMaxBitmapSide &&
                            uiHeight <= uDrw::cuiMaxBitmapSide && ullBytes <= cullMaxBufferBytes;
    if (!bSizeOK)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrapuDrw::CreateScreen: Layer ") + uB_String(uiLayerID) + " of " +
                      uB_String(uiWidth) + " x " + uB_String(uiHeight) + " pixels refused.\n");
    }
    else if (ubBufferCount > 0 && m_pkUDRW != nullptr)
    {
        // Only the first pointer chooses the buffer type, and that type applies to every buffer of
        // the screen.
        const uB_UByte ubBufferType = pkBuffers[0] != nullptr ? uDrw::BBT_RAM : uDrw::BBT_UDRW;
        pkScreen = m_pkUDRW->CreateScreen(eBitmapFormat, uiWidth, uiHeight, ubBufferCount, pkBuffers, ubBufferType);
    }
    if (pkScreen != nullptr)
    {
        // The aspect ratio here comes from the physical pixel densities. SetDefault2DView later
        // replaces it with the virtual screen's width-to-height ratio.
        const uB_Value vAspect =
            static_cast<uB_Value>(GetScreenHorizontalPPI()) / static_cast<uB_Value>(GetScreenVerticalPPI());
        pkScreen->SetView(vAspect, uDrw_Vector2(1.0f, 1.0f), uDrw_Vector2(0.0f, 0.0f), 1.0f, 1000.0f, 75.0f);
        const uB_UInt uiWhite = pkScreen->ColorFromRGB(255, 255, 255);
        // Each new screen starts with white as COLOR1, the NEON optimised blit, and the wrapper's
        // current line width.
        pkScreen->RenderState.Set(RS::COLOR1, uiWhite);
        pkScreen->RenderState.Set(RS::OPTIMIZED_BLIT, static_cast<uB_Int>(RS::OB_NEON));
        pkScreen->RenderState.Set(RS::LINEWIDTH, m_vLineWidth);
    }
    // With no table, or an index past it, the new screen is released again and nothing is stored.
    if (m_pkScreens == nullptr || uiIndex >= m_uiNumberOfScreens)
    {
        if (pkScreen != nullptr)
            pkScreen->Release();
        return;
    }
    // A screen already in the slot is released before it is replaced, so calling this again for
    // the same index does not leave the old one behind.
    if (m_pkScreens[uiIndex].pkScreen != nullptr)
        m_pkScreens[uiIndex].pkScreen->Release();
    m_pkScreens[uiIndex].pkScreen = pkScreen;
    m_pkScreens[uiIndex].uiID = uiLayerID;
    // The buffer count decides how Refresh and UnlockChanged treat the screen: single-buffered
    // screens unlock only the changed area, while others unlock whole and get copied.
    m_pkScreens[uiIndex].uiScreenCount = ubBufferCount;
}

void CGfxWrapuDrw::InitMainLayer()
{
    uDrw_Screen* pkMain = MainScreen();
    if (pkMain == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrapuDrwwin::CreateScreen: Could not create uDrw screen.\n"));
        throw CGUIException();
    }
    SetDefault2DView();
    // The main screen stays locked while the frame is drawn; Refresh unlocks it, flips it and
    // locks it again for the next frame.
    pkMain->Lock();
    SetRenderBitmap(pkMain);
}

// Every screen is released and the table freed. The render target is cleared as well, because it
// may point into a released screen.
void CGfxWrapuDrw::DestroyScreen()
{
    if (m_pkScreens == nullptr)
        return;
    GUI_LOG_DEBUG(uB_String("CGfxWrapuDrw::DestroyScreen: Release screen.\n"));
    for (uB_UInt i = 0; i < m_uiNumberOfScreens; ++i)
    {
        if (m_pkScreens[i].pkScreen != nullptr)
            m_pkScreens[i].pkScreen->Release();
        m_pkScreens[i].pkScreen = nullptr;
    }
    delete[] m_pkScreens;
    m_pkScreens = nullptr;
    m_pkRenderBitmap = nullptr;
    GUI_LOG_DEBUG(uB_String("CGfxWrapuDrw::DestroyScreen: Screen released.\n"));
}

void CGfxWrapuDrw::SetDefault2DView()
{
    // Uses the virtual size, which is a render plane's size while one is active. For example, 800
    // x 480 gives an aspect ratio of about 1.667 for every screen; a zero height leaves the views
    // as they were.
    const uB_Value vHeight = static_cast<uB_Value>(GetVirtualScreenHeight());
    if (vHeight == 0.0f || m_pkScreens == nullptr)
        return;
    const uB_Value vAspect = static_cast<uB_Value>(GetVirtualScreenWidth()) / vHeight;
    for (uB_UInt i = 0; i < m_uiNumberOfScreens; ++i)
    {
        if (m_pkScreens[i].pkScreen != nullptr)
            m_pkScreens[i].pkScreen->SetView(vAspect, uDrw_Vector2(1.0f, 1.0f), uDrw_Vector2(0.0f, 0.0f), 1.0f,
                                             1000.0f, 75.0f);
    }
}

uDrw_Screen* CGfxWrapuDrw::GetScreen() const
{
    // The first entry's screen, or null before CreateScreen or after DestroyScreen.
    return m_pkScreens != nullptr && m_uiNumberOfScreens > 0 ? m_pkScreens[0].pkScreen : nullptr;
}

uDrw_Screen* CGfxWrapuDrw::MainScreen() const
{
    // Guards against a negative index before CreateScreen sets it to 0, and against any index past
    // the table.
    if (m_pkScreens == nullptr || m_iMainLayerIndex < 0 ||
        static_cast<uB_UInt>(m_iMainLayerIndex) >= m_uiNumberOfScreens)
        return nullptr;
    return m_pkScreens[m_iMainLayerIndex].pkScreen;
}

const CGfxWrapuDrw::ScreenConfig_t* CGfxWrapuDrw::GetScreenConfig(const uB_UInt& uiIndex) const
{
    // Null for an index outside the table; otherwise it points into the table and is valid only
    // until DestroyScreen.
    return m_pkScreens != nullptr && uiIndex < m_uiNumberOfScreens ? &m_pkScreens[uiIndex] : nullptr;
}

void CGfxWrapuDrw::SetRenderBitmap(uDrw_Bitmap* pkBitmap)
{
    // A null bitmap leaves the current target in place.
    if (pkBitmap == nullptr)
        return;
    m_pkRenderBitmap = pkBitmap;
    // It may be drawn into with the clip it has kept.
    NoteClip(m_pkRenderBitmap);
}

// m_auiChanged holds exclusive bounds, matching the arguments Unlock takes here. A screen defers
// its scan for translucent pixels; any other bitmap unlocks plainly.
void CGfxWrapuDrw::UnlockChanged(uDrw_Bitmap* pkBitmap, const ScreenConfig_t& rkEntry)
{
    // In a screen of several buffers the area does not describe the buffer that comes next, so
    // that one is looked at whole.
    if (rkEntry.uiScreenCount == 1)
    {
        // The shown screen is scanned for translucent pixels only when something asks, not
        // on every present.
        if (uDrw_Screen* pkScreen = dynamic_cast<uDrw_Screen*>(pkBitmap))
            pkScreen->UnlockDeferringScan(m_auiChanged[0], m_auiChanged[1], m_auiChanged[2], m_auiChanged[3]);
        else
            pkBitmap->Unlock(m_auiChanged[0], m_auiChanged[1], m_auiChanged[2], m_auiChanged[3]);
    }
    else
        pkBitmap->Unlock(0, 0, 0, 0);
}

// Grows m_auiChanged to the union of itself and the bitmap's clip. For example, changed
// (10,10,50,50) and an inclusive clip of (40,0)-(99,19) become (40,0,100,20) exclusive, and the
// union is (10,0,100,50). An empty changed area simply takes the clip.
void CGfxWrapuDrw::NoteClip(const uDrw_Bitmap* pkBitmap)
{
    if (pkBitmap == nullptr)
        return;
    // The library's clip is inclusive; adding 1 to each maximum turns it into exclusive bounds
    // like m_auiChanged.
    const uB_UInt auiClip[4] = {pkBitmap->GetClipMinX(), pkBitmap->GetClipMinY(), pkBitmap->GetClipMaxX() + 1,
                                pkBitmap->GetClipMaxY() + 1};
    if (auiClip[2] <= auiClip[0] || auiClip[3] <= auiClip[1])
        return;
    if (m_auiChanged[2] <= m_auiChanged[0] || m_auiChanged[3] <= m_auiChanged[1])
    {
        for (int i = 0; i < 4; ++i)
            m_auiChanged[i] = auiClip[i];
        return;
    }
    // Index 0 is x and index 1 is y: the minimum shrinks and the maximum (at i + 2) grows.
    for (int i = 0; i < 2; ++i)
    {
        if (auiClip[i] < m_auiChanged[i])
            m_auiChanged[i] = auiClip[i];
        if (auiClip[i + 2] > m_auiChanged[i + 2])
            m_auiChanged[i + 2] = auiClip[i + 2];
    }
}

// The first entry with a matching layer ID becomes the target. An unknown ID leaves the target
// unchanged.
void CGfxWrapuDrw::SetTargetLayer(const uB_UInt& uiLayerID)
{
    if (m_pkScreens == nullptr)
        return;
    for (uB_UInt i = 0; i < m_uiNumberOfScreens; ++i)
    {
        if (m_pkScreens[i].uiID == uiLayerID)
        {
            SetRenderBitmap(m_pkScreens[i].pkScreen);
            return;
        }
    }
}

uB_UInt CGfxWrapuDrw::GetBitmapFormat(const CGUICommonEnums::ImageType_t& eFormat)
{
    // All four 8-bit orders map to BM_ARGB32; no byte reordering is done here.
    switch (eFormat)
    {
    case CGUICommonEnums::ARGB_8888:
    case CGUICommonEnums::ABGR_8888:
    case CGUICommonEnums::RGBA_8888:
    case CGUICommonEnums::BGRA_8888:
        return uDrw::BM_ARGB32;
    case CGUICommonEnums::RGB_8888:
        return uDrw::BM_RGB32;
    case CGUICommonEnums::RGB_565:
        return uDrw::BM_RGB565;
    default:
        // RGB_888 among them: its 3-byte pixels fit no surface of the library.
        return uDrw::BM_UNKNWON;
    }
}

uB_UInt CGfxWrapuDrw::GetVirtualScreenWidth() const
{
    // m_uiUsedRenderBitmapID counts from 1 into m_apBitmaps, and 0 means the screen. A missing
    // plane, or one whose ID is 0, also falls back to the physical size.
    if (m_uiUsedRenderBitmapID != 0 && m_uiUsedRenderBitmapID <= m_apBitmaps.GetQuantity())
    {
        const CGUIBitmapPlane* pkPlane = m_apBitmaps[m_uiUsedRenderBitmapID - 1];
        if (pkPlane != nullptr && pkPlane->GetID() != 0)
            return GUITruncToSize(pkPlane->GetWidth());
    }
    return GetPhysicalScreenWidth();
}

uB_UInt CGfxWrapuDrw::GetVirtualScreenHeight() const
{
    if (m_uiUsedRenderBitmapID != 0 && m_uiUsedRenderBitmapID <= m_apBitmaps.GetQuantity())
    {
        const CGUIBitmapPlane* pkPlane = m_apBitmaps[m_uiUsedRenderBitmapID - 1];
        if (pkPlane != nullptr && pkPlane->GetID() != 0)
            return GUITruncToSize(pkPlane->GetHeight());
    }
    return GetPhysicalScreenHeight();
}

uB_Bool CGfxWrapuDrw::DrawToScreen()
{
    // Only after the base has switched back does the target become screen 0 again; its view and
    // clip are then rebuilt for the screen's size.
    const uB_Bool bResult = CGfxWrap::DrawToScreen();
    if (bResult)
    {
        SetRenderBitmap(GetScreen());
        SetDefault2DView();
        // The framework's clip was restored while the plane was still the target.
        SetCliprect(m_kClippingRect);
    }
    return bResult;
}

// ---------------------------------------------------------------------------------------------
// Settings

void CGfxWrapuDrw::SetForegroundColorImpl(const uB_UByte& ubRed, const uB_UByte& ubGreen, const uB_UByte& ubBlue,
                                          const uB_UByte& ubAlpha)
{
    // Packed as 0xAARRGGBB. For example, red 255, green 0, blue 0 at alpha 128 gives 0x80FF0000.
    // This packed value feeds FillRect, the glyph blit and the alpha-once fills.
    m_uiColor = (static_cast<uB_UInt>(ubAlpha) << 24) | (static_cast<uB_UInt>(ubRed) << 16) |
                (static_cast<uB_UInt>(ubGreen) << 8) | ubBlue;
    if (m_pkScreens == nullptr)
        return;
    for (uB_UInt i = 0; i < m_uiNumberOfScreens; ++i)
    {
        uDrw_Screen* pkScreen = m_pkScreens[i].pkScreen;
        if (pkScreen == nullptr)
            continue;
        // Each screen converts the colour into its own pixel format.
        const uB_UInt uiColor = pkScreen->ColorFromARGB(ubAlpha, ubRed, ubGreen, ubBlue);
        pkScreen->RenderState.Set(RS::COLOR1, uiColor);
        pkScreen->RenderState.Set(RS::ALPHA, static_cast<uB_Int>(ubAlpha));
        // Blending is turned on only for a partly or fully transparent colour; at 255 it is
        // switched off.
        pkScreen->RenderState.Set(RS::ALPHAENABLE, ubAlpha != 255);
    }
}

uB_Value CGfxWrapuDrw::SetLineWidth(const uB_Value& vWidth)
{
    for (uB_UInt i = 0; m_pkScreens != nullptr && i < m_uiNumberOfScreens; ++i)
    {
        if (m_pkScreens[i].pkScreen != nullptr)
            m_pkScreens[i].pkScreen->RenderState.Set(RS::LINEWIDTH, vWidth);
    }
    // The target's screen may be a plane's screen that is not in the table, so it is set
    // separately.
    if (m_pkRenderBitmap != nullptr && m_pkRenderBitmap->GetScreen() != nullptr)
        m_pkRenderBitmap->GetScreen()->RenderState.Set(RS::LINEWIDTH, vWidth);
    return CGfxWrap::SetLineWidth(vWidth);
}

void CGfxWrapuDrw::SetOptimizedBlit(const uB_Bool& bOptimizedBlit)
{
    CGfxWrap::SetOptimizedBlit(bOptimizedBlit);
    for (uB_UInt i = 0; m_pkScreens != nullptr && i < m_uiNumberOfScreens; ++i)
    {
        if (m_pkScreens[i].pkScreen != nullptr)
            m_pkScreens[i].pkScreen->RenderState.Set(
                RS::OPTIMIZED_BLIT, static_cast<uB_Int>(bOptimizedBlit ? RS::OB_NEON : RS::OB_NONE));
    }
}

void CGfxWrapuDrw::SetFilteredBlit(const uB_Bool& bFilteredBlit)
{
    CGfxWrap::SetFilteredBlit(bFilteredBlit);
    // Each image blit, layer merge and glyph blit passes these flags, so bilinear filtering
    // follows this setting everywhere.
    m_uiBlitFlags = bFilteredBlit ? static_cast<uB_Flag>(uDrw_Bitmap::BLIT_BILINEAR) : 0u;
}

// ---------------------------------------------------------------------------------------------
// Clip, refresh and layer merge

void CGfxWrapuDrw::SetCliprect(const CGUIRect& NewClipRect)
{
    // The base stores the framework rectangle in m_kClippingRect. The copy below is moved by the
    // rendering offset, clamped to the target and truncated. For example, (-5,10)-(300,250) on a
    // 200 x 200 target with no offset gives the inclusive clip (0,10)-(199,199).
    CGfxWrap::SetCliprect(NewClipRect);
    if (m_pkRenderBitmap != nullptr)
    {
        CGUIRect kClip(m_kClippingRect);
        m_bClipHasArea = false;
        // A rectangle that fails IsComprehensive leaves m_bClipHasArea false.
        if (kClip.IsComprehensive())
        {
            kClip.Move(m_vRenderingOffsetX, m_vRenderingOffsetY);
            uB_Value vX1 = ClampLow0(kClip.GetX1()), vY1 = ClampLow0(kClip.GetY1());
            uB_Value vX2 = ClampLow0(kClip.GetX2()), vY2 = ClampLow0(kClip.GetY2());
            const uB_Value vWidth = static_cast<uB_Value>(m_pkRenderBitmap->GetWidth());
            const uB_Value vHeight = static_cast<uB_Value>(m_pkRenderBitmap->GetHeight());
            if (vX2 > vWidth)
                vX2 = vWidth;
            if (vY2 > vHeight)
                vY2 = vHeight;
            const uB_Int iX1 = GUITruncToInt(vX1), iY1 = GUITruncToInt(vY1);
            const uB_Int iX2 = GUITruncToInt(vX2), iY2 = GUITruncToInt(vY2);
            // Fractions can make an area vanish after truncation: x from 3.2 to 3.9 gives 3 to 3,
            // so there is no area.
            m_bClipHasArea = iX2 - iX1 > 0 && iY2 - iY1 > 0;
            if (m_bClipHasArea)
                m_pkRenderBitmap->SetCliprect(static_cast<uB_UInt>(iX1), static_cast<uB_UInt>(iY1),
                                              static_cast<uB_UInt>(iX2 - 1), static_cast<uB_UInt>(iY2 - 1));
        }
        // Inclusive bounds cannot be empty: (0, 0, 0, 0) still holds a pixel, which the
        // drawing operations leave alone through m_bClipHasArea.
        if (!m_bClipHasArea)
            m_pkRenderBitmap->SetCliprect(0, 0, 0, 0);
        else
            NoteClip(m_pkRenderBitmap);
    }
    // The environment gets the rectangle as it was passed, not moved or clamped.
    if (m_pkGfxEnv != nullptr)
        m_pkGfxEnv->SetCliprect(NewClipRect);
}

uB_Bool CGfxWrapuDrw::Refresh(RefreshCall_t eRefreshCall)
{
    // Other refresh kinds return false without doing anything, as does a frame with nothing
    // invalidated.
    if (eRefreshCall != SINGLE_REFRESH && eRefreshCall != LAST_REFRESH_OF_FRAME)
        return false;
    if (!m_kInvalidatedRect.IsComprehensive() || m_iMainLayerIndex == -1 || m_pkScreens == nullptr)
        return false;

    // Resetting the clip to the whole virtual screen keeps the last drawing clip from cutting the
    // layer merges and buffer copies. Through NoteClip it also widens m_auiChanged to the whole
    // target.
    SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<uB_Value>(GetVirtualScreenWidth()),
                         static_cast<uB_Value>(GetVirtualScreenHeight())));
    // Only environments that cannot combine layers themselves get the manual merge. MergeLayer
    // skips the main layer on its own.
    if (m_pkGfxEnv != nullptr && m_pkGfxEnv->NeedsManualMerge())
    {
        for (uB_UInt i = 0; i < m_uiNumberOfScreens; ++i)
            MergeLayer(i);
    }
    for (uB_UInt i = 0; i < m_uiNumberOfScreens; ++i)
    {
        const ScreenConfig_t& rkEntry = m_pkScreens[i];
        uDrw_Screen* pkScreen = rkEntry.pkScreen;
        if (pkScreen == nullptr)
            continue;
        // One buffer is shown as it was drawn: the environment takes it before it is unlocked,
        // so that its changed area is scanned for translucent pixels at most once.
        uDrw_Bitmap* const pkOnly = rkEntry.uiScreenCount == 1 ? pkScreen->GetActiveBitmap() : nullptr;
        // A single-buffered screen hands the environment the same pointer as both render and
        // display buffer, while it is still locked.
        if (pkOnly != nullptr && m_pkGfxEnv != nullptr)
        {
            pkOnly->Lock();
            m_pkGfxEnv->UpdateLayerBuffers(rkEntry.uiID, pkOnly->m_pkData, pkOnly->m_pkData, pkOnly->GetWidth(),
                                           pkOnly->GetHeight());
        }
        // Unlocked before the flip; with several buffers, the flip makes a different bitmap
        // active.
        UnlockChanged(pkScreen, rkEntry);
        pkScreen->Flip(0);
        uDrw_Bitmap* pkActive = pkScreen->GetActiveBitmap();
        uDrw_Bitmap* pkDisplay = pkScreen->GetDisplayBitmap();
        if (pkActive == nullptr || pkDisplay == nullptr)
            continue;
        // After the flip, the environment is told the new render and display buffers. Both are
        // locked only for this call.
        if (m_pkGfxEnv != nullptr && rkEntry.uiScreenCount != 1)
        {
            pkDisplay->Lock();
            pkActive->Lock();
            m_pkGfxEnv->UpdateLayerBuffers(rkEntry.uiID, pkActive->m_pkData, pkDisplay->m_pkData,
                                           pkDisplay->GetWidth(), pkDisplay->GetHeight());
            pkActive->Unlock(0, 0, 0, 0);
            pkDisplay->Unlock(0, 0, 0, 0);
        }
        // The new render buffer starts from the frame just shown.
        if ((m_pkGfxEnv == nullptr || !m_pkGfxEnv->SupportsCopy()) && rkEntry.uiScreenCount > 1)
        {
            // A full-size copy from display to active, so drawing that covers only the invalidated
            // area still lands on a complete frame.
            pkActive->Lock();
            pkActive->Blit(pkDisplay, pkDisplay->GetWidth(), pkDisplay->GetHeight(), 0, 0, 0, 0, m_uiBlitFlags, 255, 0);
            pkActive->Unlock(0, 0, 0, 0);
        }
        // Locked again for the next frame's drawing, as InitMainLayer left it.
        pkScreen->Lock();
    }
    // The next frame starts from the clip the render target keeps.
    m_auiChanged[0] = m_auiChanged[1] = m_auiChanged[2] = m_auiChanged[3] = 0;
    // After the reset, the changed area holds just the target's current clip.
    NoteClip(m_pkRenderBitmap);
    if (m_pkGfxEnv != nullptr)
    {
        // EndOfRefresh comes before the environment is asked to show the invalidated rectangles.
        m_pkGfxEnv->EndOfRefresh();
        m_pkGfxEnv->RefreshScreen(m_kInvalidatedRectList);
    }
    return true;
}

void CGfxWrapuDrw::MergeLayer(const uB_UInt& uiScreenIndex)
{
    // Does nothing before the screens exist or for an index outside the table.
    if (m_iMainLayerIndex == -1 || m_pkGfxEnv == nullptr || m_pkScreens == nullptr ||
        uiScreenIndex >= m_uiNumberOfScreens)
        return;
    const ScreenConfig_t& rkEntry = m_pkScreens[uiScreenIndex];
    if (m_pkGfxEnv->IsMainLayer(rkEntry.uiID))
        return;
    LayerConfiguration_t kLayer;
    if (!m_pkGfxEnv->GetLayerConfigForID(rkEntry.uiID, kLayer))
        return;
    // Hidden, unchanged or zero-sized layers are skipped, so only a modified layer is drawn over
    // the main layer.
    if (!kLayer.m_bVisible || !kLayer.m_bModified || kLayer.m_uiVisibleWidth == 0 || kLayer.m_uiVisibleHeight == 0)
        return;
    uDrw_Screen* pkMain = MainScreen();
    if (pkMain == nullptr || rkEntry.pkScreen == nullptr)
        return;

    // The layer's position plus its visible offset, summed in 64 bits so that two extreme 32-bit
    // values cannot overflow.
    const long long llStartX = static_cast<long long>(kLayer.m_iXPos) + kLayer.m_iVisibleXPos;
    const long long llStartY = static_cast<long long>(kLayer.m_iYPos) + kLayer.m_iVisibleYPos;
    // Limited to what the library's coordinates hold; the blit clips the rest.
    const auto Clamp = [](long long ll) {
        return static_cast<uB_Int>(ll < -0x7FFFFFFFLL ? -0x7FFFFFFFLL : (ll > 0x7FFFFFFFLL ? 0x7FFFFFFFLL : ll));
    };
    // Limits clip bounds to the unsigned range 0..0xFFFFFFFF.
    const auto ClipBound = [](long long ll) {
        return static_cast<uB_UInt>(ll < 0 ? 0 : (ll > 0xFFFFFFFFLL ? 0xFFFFFFFFLL : ll));
    };
    uDrw_Bitmap* pkTarget = pkMain->GetActiveBitmap();
    uDrw_Bitmap* pkSource = rkEntry.pkScreen->GetActiveBitmap();
    if (pkTarget == nullptr || pkSource == nullptr)
        return;
    // The layer goes only over what this frame drew anew: elsewhere the main layer still holds
    // the layer merged before, and a translucent layer laid over that again would darken it.
    // The frame's rectangles do not overlap, so no pixel takes the layer twice.
    const long long llEndX = llStartX + kLayer.m_uiVisibleWidth, llEndY = llStartY + kLayer.m_uiVisibleHeight;
    // Each invalidated rectangle is intersected with the layer's visible area on screen. For
    // example, a layer at (100,50) showing 200 x 100 covers [100,300) x [50,150); a rectangle
    // (0,0)-(150,80) leaves [100,150) x [50,80), and the clip becomes (100,50)-(149,79).
    for (uB_TIterator<CGUIRect> kIter = m_kInvalidatedRectList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        const long long llX1 = std::max<long long>(llStartX, GUITruncToInt64((*kIter).GetX1()));
        const long long llY1 = std::max<long long>(llStartY, GUITruncToInt64((*kIter).GetY1()));
        const long long llX2 = std::min<long long>(llEndX, GUITruncToInt64((*kIter).GetX2()));
        const long long llY2 = std::min<long long>(llEndY, GUITruncToInt64((*kIter).GetY2()));
        // Skips empty intersections and those that lie wholly at negative coordinates.
        if (llX2 <= llX1 || llY2 <= llY1 || llX2 <= 0 || llY2 <= 0)
            continue;
        // Inclusive bounds.
        pkMain->SetCliprect(ClipBound(llX1), ClipBound(llY1), ClipBound(llX2 - 1), ClipBound(llY2 - 1));
        // The clip is noted in the changed area, so the main layer's unlock covers what this blit
        // writes.
        NoteClip(pkMain);
        pkTarget->Lock();
        // The whole visible region is blitted from the layer's visible offset to its screen
        // position; the clip set above limits the writes to the intersection. The layer's alpha
        // passes through the environment's global alpha first.
        pkTarget->Blit(pkSource, kLayer.m_uiVisibleWidth, kLayer.m_uiVisibleHeight,
                       static_cast<uB_UInt>(kLayer.m_iVisibleXPos), static_cast<uB_UInt>(kLayer.m_iVisibleYPos),
                       Clamp(llStartX), Clamp(llStartY), m_uiBlitFlags, m_pkGfxEnv->ApplyGlobalAlpha(kLayer.m_ubAlpha),
                       0);
        // Unlocked with the main layer's entry, so its buffer count decides whether only the
        // changed area is unlocked.
        UnlockChanged(pkTarget, m_pkScreens[m_iMainLayerIndex]);
    }
}

// ---------------------------------------------------------------------------------------------
// Shapes

uDrw_Color CGfxWrapuDrw::ScaledColor() const
{
    // Alpha is kept while red, green and blue are multiplied by m_vGlobalAlphaFactor. For example,
    // 0x80C86432 at factor 0.5 gives red 100, green 50 and blue 25 at alpha 128. The caller must
    // have a render target.
    return m_pkRenderBitmap->ColorFromARGB(static_cast<uB_UByte>(m_uiColor >> 24),
                                           ScaleChannel((m_uiColor >> 16) & 0xFFu, m_vGlobalAlphaFactor),
                                           ScaleChannel((m_uiColor >> 8) & 0xFFu, m_vGlobalAlphaFactor),
                                           ScaleChannel(m_uiColor & 0xFFu, m_vGlobalAlphaFactor));
}

uDrw_Color CGfxWrapuDrw::PlainColor() const
{
    // The foreground colour unscaled, in the target's pixel format.
    return m_pkRenderBitmap->ColorFromARGB(static_cast<uB_UByte>(m_uiColor >> 24), static_cast<uB_UByte>(m_uiColor >> 16),
                                           static_cast<uB_UByte>(m_uiColor >> 8), static_cast<uB_UByte>(m_uiColor));
}

void CGfxWrapuDrw::SetColor1Scaled()
{
    // COLOR1 is what the primitive pipeline fills or strokes with. A target without a screen
    // leaves it alone.
    uDrw_Screen* pkScreen = m_pkRenderBitmap != nullptr ? m_pkRenderBitmap->GetScreen() : nullptr;
    if (pkScreen == nullptr)
        return;
    const uB_UInt uiColor =
        pkScreen->ColorFromARGB(static_cast<uB_UByte>(m_uiColor >> 24),
                                ScaleChannel((m_uiColor >> 16) & 0xFFu, m_vGlobalAlphaFactor),
                                ScaleChannel((m_uiColor >> 8) & 0xFFu, m_vGlobalAlphaFactor),
                                ScaleChannel(m_uiColor & 0xFFu, m_vGlobalAlphaFactor));
    pkScreen->RenderState.Set(RS::COLOR1, uiColor);
}

void CGfxWrapuDrw::Line(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2)
{
    // Each line draws anti-aliased at the current line width in the scaled colour.
    if (!CanDraw())
        return;
    m_pkRenderBitmap->DrawLine(uDrw_Vector2(vX1, vY1), uDrw_Vector2(vX2, vY2), ScaledColor(),
                               uDrw_Bitmap::LINE_ANTIALIAS, m_vLineWidth, 0.0f);
}

void CGfxWrapuDrw::Rect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2)
{
    // The right and bottom bounds are exclusive. For example, (10,10,20,15) outlines pixels x
    // 10..19 and y 10..14.
    const uB_Value vRight = vX2 - 1.0f;
    const uB_Value vBottom = vY2 - 1.0f;
    Line(vX1, vY1, vRight, vY1);
    Line(vRight, vY1, vRight, vBottom);
    Line(vRight, vBottom, vX1, vBottom);
    Line(vX1, vBottom, vX1, vY1);
}

void CGfxWrapuDrw::FilledRect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2)
{
    if (!CanDraw())
        return;
    const uB_UInt uiAlpha = m_uiColor >> 24;
    // Opaque and fully transparent colours take an integer fill with the packed colour. Anything
    // between goes through a polygon at the float corners.
    if (uiAlpha == 0 || uiAlpha == 255)
    {
        // Fully transparent writes the transparent colour instead of blending nothing.
        m_pkRenderBitmap->FillRect(GUITruncToSize(vX2 - vX1), GUITruncToSize(vY2 - vY1), GUITruncToInt(vX1),
                                   GUITruncToInt(vY1), m_uiColor,
                                   uiAlpha == 0 ? static_cast<uB_Flag>(uDrw_Bitmap::BLIT_COPY_ONLY_ALPHA) : 0u);
        return;
    }
    s_akFilledRectCorners[0] = uDrw_Coord2D{vX1, vY1};
    s_akFilledRectCorners[1] = uDrw_Coord2D{vX2, vY1};
    s_akFilledRectCorners[2] = uDrw_Coord2D{vX2, vY2};
    s_akFilledRectCorners[3] = uDrw_Coord2D{vX1, vY2};
    // Set before the opaque colour is built, and in force until the function returns after
    // DrawPolygon.
    const CAlphaOnce kAlpha(m_pkRenderBitmap, m_uiColor);
    // Alpha 255 here, so the render state's ALPHA is the only place the foreground alpha enters.
    const uDrw_Color kOpaque =
        m_pkRenderBitmap->ColorFromARGB(255, static_cast<uB_UByte>(m_uiColor >> 16), static_cast<uB_UByte>(m_uiColor >> 8),
                                        static_cast<uB_UByte>(m_uiColor));
    m_pkRenderBitmap->DrawPolygon(s_akFilledRectCorners, 4, kOpaque, POLY_USE_RENDERSTATE);
}

void CGfxWrapuDrw::FillPrimitiveAlphaOnce(uDrw_Primitive* pkPrimitive, uB_Flag ulFlags)
{
    // Callers must have a render target; a target without a screen draws nothing.
    uDrw_Screen* pkScreen = m_pkRenderBitmap->GetScreen();
    if (pkScreen == nullptr)
        return;
    const CAlphaOnce kAlpha(m_pkRenderBitmap, m_uiColor);
    // The pipeline fills in COLOR1: its colour as the shape left it, opaque for this call alone.
    const uB_UInt uiColor1 = pkScreen->RenderState.GetUInt(RS::COLOR1);
    // COLOR1 is split into its RGB parts so the same colour can be set again with alpha 255.
    uB_UByte r = 0, g = 0, b = 0;
    pkScreen->ColorToRGB(uiColor1, r, g, b);
    pkScreen->RenderState.Set(RS::COLOR1, pkScreen->ColorFromARGB(255, r, g, b));
    m_pkRenderBitmap->DrawPrimitive(pkPrimitive, ulFlags);
    // COLOR1 is restored before kAlpha restores ALPHA and ALPHAENABLE at scope exit.
    pkScreen->RenderState.Set(RS::COLOR1, uiColor1);
}

void CGfxWrapuDrw::DrawShape(uDrw_Primitive* pkPrimitive, uB_Bool bFilled, uB_Flag ulFlags)
{
    // No primitive (no vertices could be had): nothing is drawn.
    if (pkPrimitive == nullptr)
        return;
    // The primitive is released on every path, including when the clip has no area, so callers
    // hand over ownership.
    if (m_bClipHasArea)
    {
        if (bFilled)
            FillPrimitiveAlphaOnce(pkPrimitive, ulFlags);
        else
            m_pkRenderBitmap->DrawPrimitive(pkPrimitive, ulFlags);
    }
    pkPrimitive->Release();
}

void CGfxWrapuDrw::Ellipse(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2,
                           const uB_Bool& bFilled)
{
    if (m_pkRenderBitmap == nullptr)
        return;
    // A filled ellipse whose width and height differ by less than 1 is drawn as a dot in the plain
    // colour. For example, (0,0,20,20.5) gives centre (10,10.25) and radius 10.
    if (bFilled && std::fabs((vY2 - vY1) - (vX2 - vX1)) < 1.0f)
    {
        if (m_bClipHasArea)
            m_pkRenderBitmap->DrawDot((vX1 + vX2) * 0.5f, (vY1 + vY2) * 0.5f, (vX2 - vX1) * 0.5f, PlainColor(),
                                      uDrw_Bitmap::DOT_ANTIALIAS | 1u);
        return;
    }
    // Inclusive bounds: the right and bottom edges are one less than the exclusive ones passed in.
    const uDrw_GROBI_RECT kRect = {vX1, vY1, vX2 - 1.0f, vY2 - 1.0f};
    // A full turn from 0 to 360 degrees with no rotation and 64 segments.
    uDrw_Primitive* pkPrimitive = uDrw_Grobi::CreateEllipse(m_pkRenderBitmap->GetScreen(), kRect,
                                                            uDrw_Grobi::ARC_ENDPOINT_CLOSED, 64, 0.0f, 360.0f, 0.0f,
                                                            nullptr);
    // Only a translucent outline takes the scaled colour. A filled ellipse fills with COLOR1 as
    // last set, made opaque by FillPrimitiveAlphaOnce.
    if (!bFilled && (m_uiColor >> 24) != 255)
        SetColor1Scaled();
    // The pipeline tests filled before lines before points: a filled polygon, or the closed
    // polyline through the vertices.
    DrawShape(pkPrimitive, bFilled,
              uDrw_Bitmap::PRIM_ANTIALIAS | uDrw_Bitmap::PRIM_POINTS |
                  (bFilled ? uDrw_Bitmap::PRIM_FILLED : uDrw_Bitmap::PRIM_LINES));
}

void CGfxWrapuDrw::Arc(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2,
                       const uB_Value& vStartAngle, const uB_Value& vEndAngle, const uB_Value& vRotationAngle,
                       const uB_Bool& bFilled)
{
    if (m_pkRenderBitmap == nullptr)
        return;
    const uDrw_GROBI_RECT kRect = {vX1, vY1, vX2 - 1.0f, vY2 - 1.0f};
    // Arcs use 32 segments, closed through the mid-point, with the caller's start, end and
    // rotation angles.
    uDrw_Primitive* pkPrimitive =
        uDrw_Grobi::CreateEllipse(m_pkRenderBitmap->GetScreen(), kRect, uDrw_Grobi::ARC_MIDPOINT_CLOSED, 32,
                                  vStartAngle, vEndAngle, vRotationAngle, nullptr);
    // Filled and outlined arcs alike draw in the scaled colour.
    if ((m_uiColor >> 24) != 255)
        SetColor1Scaled();
    DrawShape(pkPrimitive, bFilled,
              uDrw_Bitmap::PRIM_ANTIALIAS | (bFilled ? uDrw_Bitmap::PRIM_FILLED : uDrw_Bitmap::PRIM_LINES));
}

void CGfxWrapuDrw::Ring(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2,
                        const uB_Value& vRingWidth, const uB_Value& vStartAngle, const uB_Value& vEndAngle,
                        const uB_Value& vRotationAngle, const uB_Bool& bFilled)
{
    if (m_pkRenderBitmap == nullptr)
        return;
    const uDrw_GROBI_RECT kRect = {vX1, vY1, vX2 - 1.0f, vY2 - 1.0f};
    // Rings also use 32 segments, with the ring width passed to the library.
    uDrw_Primitive* pkPrimitive =
        uDrw_Grobi::CreateRing(m_pkRenderBitmap->GetScreen(), kRect, uDrw_Grobi::ARC_MIDPOINT_CLOSED, 32, vRingWidth,
                               vStartAngle, vEndAngle, vRotationAngle, nullptr);
    // A filled ring keeps COLOR1 as the colour setting left it.
    if (!bFilled && (m_uiColor >> 24) != 255)
        SetColor1Scaled();
    DrawShape(pkPrimitive, bFilled,
              uDrw_Bitmap::PRIM_ANTIALIAS | (bFilled ? uDrw_Bitmap::PRIM_FILLED : uDrw_Bitmap::PRIM_LINES));
}

CGUIBitmapPlane* CGfxWrapuDrw::CreateGfxDependentBitmap(GUIBitmapPlaneID_t uiNewBitmapID,
                                                        const CGUIObject& rkParentObject, const uB_Value& vWidth,
                                                        const uB_Value& vHeight)
{
    // Makes a new plane each call; this method keeps no pointer to it.
    return new CGUIBitmapPlane_uDrw(uiNewBitmapID, rkParentObject, vWidth, vHeight);
}

void CGfxWrapuDrw::Polygon(uB_Value* pvCoordinates, const uB_UInt& uiCount, const uB_Bool& bFilled)
{
    if (m_pkRenderBitmap == nullptr || pvCoordinates == nullptr)
        return;
    // uiCount counts values, not points, read as alternating x and y. For example, 6 values give 3
    // points.
    const uB_UInt uiPoints = uiCount / 2;
    // COLOR1 is updated for a translucent colour even when nothing is drawn afterwards.
    if ((m_uiColor >> 24) != 255)
        SetColor1Scaled();
    if (uiPoints == 0 || !m_bClipHasArea)
        return;
    if (!bFilled)
    {
        const uDrw_Color kColor = PlainColor();
        for (uB_UInt i = 0; i < uiPoints; ++i)
        {
            // Modulo the value count, so that the last edge returns to the first point and no
            // index reaches past the array.
            const uB_UInt a = 2 * i, b = (2 * i + 2) % uiCount, c = (2 * i + 3) % uiCount;
            // For 3 points (6 values), i = 2 gives a = 4, b = 6 % 6 = 0 and c = 7 % 6 = 1, which
            // closes the outline back to the first point.
            m_pkRenderBitmap->DrawLine(uDrw_Vector2(pvCoordinates[a], pvCoordinates[a + 1]),
                                       uDrw_Vector2(pvCoordinates[b], pvCoordinates[c]), kColor,
                                       uDrw_Bitmap::LINE_ANTIALIAS | uDrw_Bitmap::LINE_ROUND_START, m_vLineWidth,
                                       0.0f);
        }
        return;
    }
    const unsigned long long ullBytes = static_cast<unsigned long long>(uiPoints) * sizeof(uDrw_Coord2D);
    // A point array of more than 32 bits' worth of bytes is not attempted.
    if (ullBytes > 0xFFFFFFFFull)
        return;
    // Borrowed from the base's working memory and handed back right after the polygon is drawn.
    uDrw_Coord2D* pkPoints = static_cast<uDrw_Coord2D*>(GetWorkingMemory(static_cast<uB_UInt>(ullBytes)));
    if (pkPoints == nullptr)
        return;
    for (uB_UInt i = 0; i < uiPoints; ++i)
        pkPoints[i] = uDrw_Coord2D{pvCoordinates[2 * i], pvCoordinates[2 * i + 1]};
    // Filled polygons draw in the plain colour, anti-aliased.
    m_pkRenderBitmap->DrawPolygon(pkPoints, uiPoints, PlainColor(), POLY_ANTIALIAS);
    ReleaseWorkingMemory();
}

// ---------------------------------------------------------------------------------------------
// The image table

uB_Bool CGfxWrapuDrw::ImageIndex(const ImageResource_t& eID, uB_UInt& ruiIndex) const
{
    // Unsigned: IDs below the framework's first wrap around past the table.
    ruiIndex = static_cast<uB_UInt>(static_cast<uB_Int>(eID)) + cuiNOFFrameworkImages;
    // ruiIndex is written even when false is returned. True requires the index to be below both
    // the configured count and the table's real size.
    return ruiIndex < m_uiNOFImages && ruiIndex < m_pImage.GetQuantity();
}

// Like ImageIndex, but it logs the caller's name and the rejected ID.
uB_Bool CGfxWrapuDrw::CheckLoadID(const ImageResource_t& eID, const uB_Char* pcCaller, uB_UInt& ruiIndex)
{
    if (ImageIndex(eID, ruiIndex))
        return true;
    GUI_LOG_ERROR(uB_String(pcCaller) + ": Illegal image ID (" + uB_String(static_cast<uB_Int>(eID)) + ") supplied.\n");
    return false;
}

// Publishing null deletes whatever image the entry held.
void CGfxWrapuDrw::DestroyImage(uB_UInt uiIndex)
{
    PublishImage(uiIndex, nullptr);
}

uPic_Bitmap* CGfxWrapuDrw::LoadedImage(uB_UInt uiIndex) const
{
    // Acquire pairs with the release in PublishImage, so the image's pixels are seen complete.
    uPic_Bitmap* pkImage = __atomic_load_n(&m_pImage[uiIndex], __ATOMIC_ACQUIRE);
    // An entry without a colour bitmap counts as no image at all.
    return pkImage != nullptr && pkImage->m_pkBitmap != nullptr ? pkImage : nullptr;
}

// The old image is swapped out atomically, then deleted. A thread that loaded it just before the
// swap must not still use it, which is why only the main thread replaces entries.
void CGfxWrapuDrw::PublishImage(uB_UInt uiIndex, uPic_Bitmap* pkImage)
{
    // Only the main thread replaces or removes an image it may be drawing; the loader fills
    // empty entries alone (LoadImg loads nothing that exists), so the old one is free to go.
    delete __atomic_exchange_n(&m_pImage[uiIndex], pkImage, __ATOMIC_ACQ_REL);
}

uB_Bool CGfxWrapuDrw::ImageExists(ImageResource_t eID)
{
    // True only for a valid ID whose entry holds a bitmap.
    return GetImage(eID) != nullptr;
}

uPic_Bitmap* CGfxWrapuDrw::GetImage(const ImageResource_t& eID)
{
    uB_UInt uiIndex = 0;
    return ImageIndex(eID, uiIndex) ? LoadedImage(uiIndex) : nullptr;
}

uB_UInt CGfxWrapuDrw::GetImgWidthImpl(const ImageResource_t& eID)
{
    const uPic_Bitmap* pkImage = GetImage(eID);
    // Zero for an unknown or unloaded image.
    return pkImage != nullptr ? pkImage->GetWidth() : 0;
}

uB_UInt CGfxWrapuDrw::GetImgHeightImpl(const ImageResource_t& eID)
{
    const uPic_Bitmap* pkImage = GetImage(eID);
    return pkImage != nullptr ? pkImage->GetHeight() : 0;
}

uB_UInt CGfxWrapuDrw::GetImageSize(const ImageResource_t& eID)
{
    const uPic_Bitmap* pkImage = GetImage(eID);
    if (pkImage == nullptr)
        return 0;
    // Four bytes per pixel, plus one more with an alpha plane. For example, 100 x 50 with alpha
    // gives 25000 bytes. Larger sizes saturate at 0xFFFFFFFF.
    const unsigned long long ullPixels = static_cast<unsigned long long>(pkImage->GetWidth()) * pkImage->GetHeight();
    const unsigned long long ullBytes = ullPixels * (pkImage->HasAlpha() ? 5u : 4u);
    return ullBytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uB_UInt>(ullBytes);
}

uB_Bool CGfxWrapuDrw::SetNOFImagesImpl(uB_UInt uiNOFImages)
{
    // The table only grows: an equal or smaller count returns false and changes nothing.
    if (m_pImage.GetQuantity() >= uiNOFImages)
        return false;
    // The new entries start null; the old ones keep their images.
    m_pImage.SetQuantity(uiNOFImages, true);
    m_uiNOFImages = uiNOFImages;
    return true;
}

void CGfxWrapuDrw::LoadImgImpl(const uB_String& kPath, const ImageResource_t& eID)
{
    uB_UInt uiIndex = 0;
    // An invalid ID is logged and nothing is opened.
    if (!CheckLoadID(eID, "CGfxWrapuDrw::LoadImg", uiIndex))
        return;
    GUI_LOG_DEBUG(uB_String("CGfxWrapuDrw::LoadImg: Opening file '") + kPath + "'...\n");
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    uB_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile != nullptr)
    {
        // Decoded aside and put in whole: a blit on the main thread may look at this entry now.
        std::unique_ptr<uPic_Bitmap> pkImage(new uPic_Bitmap(true));
        uDrw_Screen* pkScreen = GetScreen();
        // Decoded in screen 0's pixel type with an 8-bit alpha plane. Without a screen nothing is
        // decoded, and the entry is published as empty.
        if (pkScreen != nullptr)
            uPic::Load_Img(pkFile, pkScreen, pkImage.get(), pkScreen->GetType(), uDrw::BM_ALPHA8, 0, 0, 0);
        // The file is reset before it goes back to the resource handler.
        pkFile->Reset();
        rkFiles.Close(pkFile);
        PublishImage(uiIndex, pkImage->m_pkBitmap != nullptr ? pkImage.release() : nullptr);
    }
    // Covers every failure, including a file that could not be opened: the error is logged and the
    // entry is cleared.
    if (LoadedImage(uiIndex) == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrapuDrw::LoadImg: uDrw could not load image '") + kPath + "'.\n");
        DestroyImage(uiIndex);
    }
}

void CGfxWrapuDrw::LoadImgImpl(void* pkMemory, const uB_UInt& uiWidth, const uB_UInt& uiHeight,
                               const uB_UInt& eImageType, const ImageResource_t& eID)
{
    uB_UInt uiIndex = 0;
    if (!CheckLoadID(eID, "CGfxWrapuDrw::LoadImg", uiIndex))
        return;
    GUI_LOG_DEBUG(uB_String("CGfxWrapuDrw::LoadImg: Loading memory...\n"));
    // Any old image goes first, so a failed load leaves the entry empty rather than stale.
    DestroyImage(uiIndex);
    std::unique_ptr<uPic_Bitmap> pkImage(new uPic_Bitmap(true));
    uDrw_Screen* pkScreen = MainScreen();
    const uB_UInt uiFormat = GetBitmapFormat(static_cast<CGUICommonEnums::ImageType_t>(eImageType));
    // The bitmap is made over the caller's memory with buffer type BBT_RAM. A format without a
    // library surface, or no main screen, is refused.
    if (pkScreen != nullptr && uiFormat != uDrw::BM_UNKNWON)
        pkImage->m_pkBitmap = pkScreen->CreateBitmap(uiFormat, uiWidth, uiHeight, uDrw::BBT_RAM, pkMemory);
    if (pkImage->m_pkBitmap == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrapuDrw::LoadImg: uDrw could not load memory.\n"));
        return;
    }
    PublishImage(uiIndex, pkImage.release());
}

void CGfxWrapuDrw::UnloadImg(const ImageResource_t& eID)
{
    uB_UInt uiIndex = 0;
    // Invalid IDs are ignored without a log, unlike the loads.
    if (ImageIndex(eID, uiIndex))
        DestroyImage(uiIndex);
}

// ---------------------------------------------------------------------------------------------
// Blits

void CGfxWrapuDrw::BlitImgExtImpl(const ImageResource_t& eID, const uB_UInt& uiSrcX, const uB_UInt& uiSrcY,
                                  const uB_UInt& uiSrcWidth, const uB_UInt& uiSrcHeight, const uB_Value& vDestX,
                                  const uB_Value& vDestY, const uB_Value& vDestWidth, const uB_Value& vDestHeight,
                                  const uB_UByte& ubAlpha, const uB_Value& vAngle, const uB_Value& vRotCenterX,
                                  const uB_Value& vRotCenterY)
{
    uPic_Bitmap* pkImage = GetImage(eID);
    if (pkImage == nullptr)
        return;
    // Drawn with alpha when the image has a separate alpha plane or its colour bitmap carries
    // alpha itself.
    const uB_Bool bWithAlpha = pkImage->m_pkAlpha != nullptr || pkImage->m_pkBitmap->HasAlpha();
    BlitBitmap(pkImage->m_pkBitmap, pkImage->m_pkAlpha, bWithAlpha, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, vDestX,
               vDestY, vDestWidth, vDestHeight, ubAlpha, vAngle, vRotCenterX, vRotCenterY);
}

void CGfxWrapuDrw::BlitMemoryImpl(void* pkMemory, const uB_UInt& uiSrcX, const uB_UInt& uiSrcY,
                                  const uB_UInt& uiSrcWidth, const uB_UInt& uiSrcHeight, const uB_Value& vDestX,
                                  const uB_Value& vDestY, const uB_Value& vDestWidth, const uB_Value& vDestHeight,
                                  const uB_UByte& ubAlpha, const uB_Value& vAngle, const uB_Value& vRotCenterX,
                                  const uB_Value& vRotCenterY)
{
    uDrw_Screen* pkScreen = MainScreen();
    if (pkMemory == nullptr || pkScreen == nullptr || !CanDraw())
        return;
    // The memory is read as BM_ARGB32 of exactly source width x source height. For example, source
    // x 10 with width 64 leaves 54 columns after the cut, and the destination width shrinks by
    // 54/64. The temporary bitmap is released after each blit.
    uDrw_Bitmap* pkBitmap = pkScreen->CreateBitmap(uDrw::BM_ARGB32, uiSrcWidth, uiSrcHeight, uDrw::BBT_RAM, pkMemory);
    if (pkBitmap == nullptr)
        return;
    // The bitmap covers exactly the caller's memory; BlitBitmap cuts the source rectangle to it,
    // so a source offset never reads past the memory.
    BlitBitmap(pkBitmap, nullptr, pkBitmap->HasAlpha(), uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, vDestX, vDestY,
               vDestWidth, vDestHeight, ubAlpha, vAngle, vRotCenterX, vRotCenterY);
    pkBitmap->Release();
}

void CGfxWrapuDrw::BlitBitmap(uDrw_Bitmap* pkColor, uDrw_Bitmap* pkAlpha, uB_Bool bWithAlpha, uB_UInt uiSrcX,
                              uB_UInt uiSrcY, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_Value vDestX, uB_Value vDestY,
                              uB_Value vDestWidth, uB_Value vDestHeight, uB_UByte ubAlpha, uB_Value vAngle,
                              uB_Value vRotCenterX, uB_Value vRotCenterY)
{
    // Paths are tried in order: a plain blit for an unscaled, whole-pixel, unrotated copy; a
    // stretched blit for a scaled unrotated one; and a rotated blit for everything else.
    if (!CanDraw() || pkColor == nullptr || uiSrcWidth == 0 || uiSrcHeight == 0)
        return;
    // Cut the source rectangle to the bitmap (and its alpha plane). The part that is left keeps
    // its scale, its place and its rotation centre: the destination shrinks by the same share
    // and the centre fractions grow by its inverse.
    uB_UInt uiLimitX = pkColor->GetWidth(), uiLimitY = pkColor->GetHeight();
    if (pkAlpha != nullptr)
    {
        uiLimitX = pkAlpha->GetWidth() < uiLimitX ? pkAlpha->GetWidth() : uiLimitX;
        uiLimitY = pkAlpha->GetHeight() < uiLimitY ? pkAlpha->GetHeight() : uiLimitY;
    }
    // A source origin outside the bitmap, or outside its alpha plane, draws nothing.
    if (uiSrcX >= uiLimitX || uiSrcY >= uiLimitY)
        return;
    // For example, a 100-wide bitmap with source x 80, source width 40, destination width 80 and
    // centre 0.5 gives a cut of 20. The destination width becomes 40 and the centre 0.5 * 40 / 20
    // = 1.0, so the same screen point stays the pivot.
    if (uiSrcWidth > uiLimitX - uiSrcX)
    {
        const uB_UInt uiCut = uiLimitX - uiSrcX;
        vDestWidth = static_cast<uB_Value>(static_cast<double>(vDestWidth) * uiCut / uiSrcWidth);
        vRotCenterX = static_cast<uB_Value>(static_cast<double>(vRotCenterX) * uiSrcWidth / uiCut);
        uiSrcWidth = uiCut;
    }
    if (uiSrcHeight > uiLimitY - uiSrcY)
    {
        const uB_UInt uiCut = uiLimitY - uiSrcY;
        vDestHeight = static_cast<uB_Value>(static_cast<double>(vDestHeight) * uiCut / uiSrcHeight);
        vRotCenterY = static_cast<uB_Value>(static_cast<double>(vRotCenterY) * uiSrcHeight / uiCut);
        uiSrcHeight = uiCut;
    }

    // A fractional position matters only with subpixel placement; otherwise it is truncated in the
    // integer paths.
    const uB_Bool bFractional =
        m_bSubpixelEnabled && (vDestX != std::trunc(vDestX) || vDestY != std::trunc(vDestY));
    uB_Bool bStretched;
    // With subpixel placement, sizes are compared exactly; without it, after truncation. For
    // example, a 64.7 destination for a 64 source counts as unstretched without subpixel
    // placement.
    if (m_bSubpixelEnabled)
        bStretched = vDestWidth != static_cast<uB_Value>(uiSrcWidth) || vDestHeight != static_cast<uB_Value>(uiSrcHeight);
    else
        bStretched = GUITruncToInt64(vDestWidth) != static_cast<long long>(uiSrcWidth) ||
                     GUITruncToInt64(vDestHeight) != static_cast<long long>(uiSrcHeight);
    const uB_Bool bUnrotated = vAngle == 0.0f;  // false for NaN
    const uB_Int iDestX = GUITruncToInt(vDestX), iDestY = GUITruncToInt(vDestY);

    if (!bStretched && !bFractional && bUnrotated)
    {
        if (bWithAlpha)
            m_pkRenderBitmap->BlitAlpha(pkColor, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, iDestX, iDestY,
                                        m_uiBlitFlags, ubAlpha);
        else
            m_pkRenderBitmap->Blit(pkColor, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, iDestX, iDestY, m_uiBlitFlags,
                                   ubAlpha, 0);
        return;
    }
    if (!bFractional && bUnrotated)
    {
        // Rounded up, so a 64.2 destination covers 65 columns. A size that comes out as 0 draws
        // nothing.
        const uB_UInt uiDestWidth = CeilToSize(vDestWidth), uiDestHeight = CeilToSize(vDestHeight);
        if (uiDestWidth == 0 || uiDestHeight == 0)
            return;
        if (bWithAlpha)
            m_pkRenderBitmap->StretchBlitAlpha(pkColor, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDestWidth,
                                               uiDestHeight, iDestX, iDestY, m_uiBlitFlags, ubAlpha);
        else
            m_pkRenderBitmap->StretchBlit(pkColor, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDestWidth, uiDestHeight,
                                          iDestX, iDestY, m_uiBlitFlags, ubAlpha, 0);
        return;
    }
    // The pivot in screen coordinates. For example, destination (100,40) of size 50 x 20 with
    // centre (0.5,0.5) gives (125,50).
    const uB_Value vPointX = vDestX + vRotCenterX * vDestWidth;
    const uB_Value vPointY = vDestY + vRotCenterY * vDestHeight;
    // Degrees to radians in single precision.
    const uB_Value vRadians = vAngle * 0.017453292f;
    // The scale per axis, destination over source. For example, 128 over 64 gives 2.
    const uB_Value vStretchX = vDestWidth / static_cast<uB_Value>(uiSrcWidth);
    const uB_Value vStretchY = vDestHeight / static_cast<uB_Value>(uiSrcHeight);
    if (bWithAlpha)
        m_pkRenderBitmap->RotBlitAlpha(pkColor, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, vPointX, vPointY,
                                       vRadians, m_uiBlitFlags, vStretchX, vStretchY, vRotCenterX, vRotCenterY, ubAlpha);
    else
        m_pkRenderBitmap->RotBlit(pkColor, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, vPointX, vPointY, vRadians,
                                  m_uiBlitFlags, vStretchX, vStretchY, vRotCenterX, vRotCenterY, ubAlpha, 0);
}

void CGfxWrapuDrw::BlitGlyph(const uB_UByte* pubCoverage, const uB_UInt& uiWidth, const uB_UInt& uiHeight,
                             const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // Nothing is drawn for empty, oversized or missing coverage, or when CanDraw refuses.
    if (!CanDraw() || m_pkModifyableGlyphBitmap == nullptr || pubCoverage == nullptr || uiWidth == 0 ||
        uiHeight == 0 || uiWidth > uDrw::cuiMaxBitmapSide || uiHeight > uDrw::cuiMaxBitmapSide)
        return;
    // Only ever a blit source: the library reads the coverage, it never writes it.
    m_pkModifyableGlyphBitmap->SetNewBitmapData(uDrw::BM_ALPHA8, uiWidth, uiHeight, uDrw::BBT_ROM,
                                                const_cast<uB_UByte*>(pubCoverage), uiWidth);
    // The rows are packed at one byte per pixel, so the pitch equals the width. The foreground
    // colour tints the coverage, its top byte gives the overall alpha, and the position is
    // truncated to whole pixels.
    m_pkRenderBitmap->BlitColor(m_pkModifyableGlyphBitmap, uiWidth, uiHeight, 0, 0, GUITruncToInt(vAbsX),
                                GUITruncToInt(vAbsY), m_uiColor, m_uiBlitFlags, static_cast<uB_UByte>(m_uiColor >> 24));
}

void CGfxWrapuDrw::BlitImgExtImpl(const CGUIImageData& kImageData, const uB_Value& vAbsX, const uB_Value& vAbsY)
{
#ifdef GFXWRAPUDRW_HAS_IMAGEDATA
    // The image data's pixels are read as 8-bit coverage and drawn through BlitGlyph in the
    // foreground colour.
    BlitGlyph(static_cast<const uB_UByte*>(static_cast<const void*>(kImageData.GetData())), kImageData.GetWidth(),
              kImageData.GetHeight(), vAbsX, vAbsY);
#else
    (void)kImageData;
    (void)vAbsX;
    (void)vAbsY;
#endif
}
