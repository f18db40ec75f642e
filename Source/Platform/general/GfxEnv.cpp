// CGfxEnv: the base graphics environment with its layer table, layer setters and pixel-format sizes.
#include "GfxEnv.h"

#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GUISaturate.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{
// One message for each place that refuses or clamps a buffer count above cuiMaxLayerBuffers.
void LogTooManyBuffers(const uB_Char* pcCaller, const uB_UInt& uiBufferCount)
{
    GUI_LOG_ERROR(uB_String(pcCaller) + ": " + uB_String(uiBufferCount) + " buffers requested, but a layer holds at most " +
                  uB_String(CGfxEnv::cuiMaxLayerBuffers) + ".\n");
}
}  // namespace

// Creates the environment only if the manager has none; otherwise it returns false. Buffer counts
// above the limit are refused here, before construction.
uB_Bool CGfxEnv::CreateInstance(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eScreenFormat,
                                const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_UInt& uiBufferCount,
                                void** ppkBuffers, const uB_Bool& bResizable)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasGfxEnv())
        return false;
    if (uiBufferCount > cuiMaxLayerBuffers)
    {
        LogTooManyBuffers("CGfxEnv::CreateInstance", uiBufferCount);
        return false;
    }
    // The manager owns the new environment, and DeleteInstance has it deleted.
    rkManager.SetGfxEnv(new CGfxEnv(eSurfaceMode, eScreenFormat, uiWidth, uiHeight, uiBufferCount, ppkBuffers, bResizable));
    return true;
}

void CGfxEnv::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGfxEnv();
}

// Registers layer 0 as the main layer with the screen format, size and buffers, so the layer table
// never starts empty.
CGfxEnv::CGfxEnv(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eScreenFormat,
                 const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_UInt& uiBufferCount, void** ppkBuffers,
                 const uB_Bool& bResizable)
    : m_eSurfaceMode(eSurfaceMode),
      m_eColorFormat(eScreenFormat),
      m_uiWidth(uiWidth),
      m_uiHeight(uiHeight),
      m_ubBPP(0),
      m_uiBufferCount(uiBufferCount),
      m_ppkBuffers(ppkBuffers),
      m_bResizable(bResizable),
      m_bNeedsManualMerge(true),
      m_bSupportsCopy(false),
      m_kName("Default"),
      m_uiActiveLayerID(0),
      m_uiActiveLayerIndex(0),
      m_pkGfxWrap(nullptr),
      m_iMainLayerID(-1),
      m_ubGlobalAlpha(255),
      m_bVSyncEnabled(true)
{
    // Derived from the format value; see GetBPPFromScreenFormat.
    m_ubBPP = GetBPPFromScreenFormat();
    // The main layer copies this many buffer pointers into its two slots.
    if (m_uiBufferCount > cuiMaxLayerBuffers)
    {
        LogTooManyBuffers("CGfxEnv::CGfxEnv", m_uiBufferCount);
        // Clamped instead of refused, since a constructor cannot report failure. The main layer
        // then fills at most its slots.
        m_uiBufferCount = cuiMaxLayerBuffers;
    }
    // Through AddLayer, this also sets m_iMainLayerID to 0.
    AddMainLayer(0, false);
}

CGfxEnv::~CGfxEnv() {}

// ---------------------------------------------------------------------------------------------
// Base behaviour of the virtual operations

void CGfxEnv::SetScreenPosition(const uB_UInt&, const uB_UInt&) {}

void CGfxEnv::SetScreenSize(const uB_UInt&, const uB_UInt&) {}

void CGfxEnv::SetVSyncEnabled(const uB_Bool& bEnabled)
{
    m_bVSyncEnabled = bEnabled;
}

// The base reports itself created, at position 0,0, with no handles or merge buffer. Derived
// environments override these.
uB_Bool CGfxEnv::IsCreated() const
{
    return true;
}

CGfxEnv::SurfaceMode_t CGfxEnv::GetSurfaceMode() const
{
    return m_eSurfaceMode;
}

CGUICommonEnums::ImageType_t CGfxEnv::GetColorFormat() const
{
    return m_eColorFormat;
}

uB_UInt CGfxEnv::GetXPos() const
{
    return 0;
}

uB_UInt CGfxEnv::GetYPos() const
{
    return 0;
}

uB_UInt CGfxEnv::GetWidth() const
{
    return m_uiWidth;
}

uB_UInt CGfxEnv::GetHeight() const
{
    return m_uiHeight;
}

uB_UByte CGfxEnv::GetBPP() const
{
    return m_ubBPP;
}

uB_Bool CGfxEnv::IsResizable() const
{
    return m_bResizable;
}

uB_Bool CGfxEnv::NeedsManualMerge() const
{
    return m_bNeedsManualMerge;
}

uB_Bool CGfxEnv::SupportsCopy() const
{
    return m_bSupportsCopy;
}

uB_UInt CGfxEnv::GetBufferCount() const
{
    return m_uiBufferCount;
}

uB_String CGfxEnv::GetName() const
{
    return m_kName;
}

void** CGfxEnv::GetFrameBuffers() const
{
    return m_ppkBuffers;
}

uB_Bool CGfxEnv::IsVSyncEnabled() const
{
    return m_bVSyncEnabled;
}

// The base cannot refresh a rectangle and reports false.
uB_Bool CGfxEnv::RefreshScreen(const CGUIRect&)
{
    return false;
}

// Calls the single-rectangle overload, which a derived environment may override, for each
// rectangle. True is returned whatever those calls give.
uB_Bool CGfxEnv::RefreshScreen(const uB_TListDoubleLinked<CGUIRect>& kInvalidatedRectList)
{
    for (uB_TIterator<CGUIRect> kIter = kInvalidatedRectList.GetBegin(); kIter.IsValid(); ++kIter)
        RefreshScreen(*kIter);
    return true;
}

void CGfxEnv::SetCliprect(const CGUIRect&) {}

void CGfxEnv::SetWindowCaption(const uB_String&) {}

uB_Bool CGfxEnv::SwapBuffers()
{
    return false;
}

uB_UInt CGfxEnv::InitDisplay()
{
    return 1;
}

void CGfxEnv::DeInitDisplay() {}

// Sets the two buffer pointers of an existing layer; the base ignores width and height. An unknown
// ID returns false.
uB_Bool CGfxEnv::UpdateLayerBuffers(const uB_UInt& uiLayerID, void* pkRenderBuffer, void* pkDisplayBuffer,
                                    const uB_UInt&, const uB_UInt&)
{
    LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (pkLayer == nullptr)
        return false;
    pkLayer->m_pkRenderBuffer = pkRenderBuffer;
    pkLayer->m_pkDisplayBuffer = pkDisplayBuffer;
    return true;
}

void CGfxEnv::UpdateLayer(const LayerConfiguration_t&, const LayerUpdate_t&) {}

void CGfxEnv::StartOfRefresh() {}

void CGfxEnv::EndOfRefresh() {}

uB_Bool CGfxEnv::IsNull()
{
    return false;
}

void CGfxEnv::SetDevice(void*) {}

void* CGfxEnv::GetMergeBuffer() const
{
    return nullptr;
}

void* CGfxEnv::GetDisplayHandle() const
{
    return nullptr;
}

void* CGfxEnv::GetWindowHandle() const
{
    return nullptr;
}

void CGfxEnv::InitLayer(const LayerConfiguration_t&) {}

// ---------------------------------------------------------------------------------------------
// Layer table

LayerConfiguration_t* CGfxEnv::FindLayer(const uB_UInt& uiLayerID) const
{
    // Linear search by ID. AddLayer rejects duplicate IDs, so the first match is the only one.
    for (uB_UInt i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        if (m_akLayers[i].m_uiLayerID == uiLayerID)
            return &m_akLayers[i];
    }
    return nullptr;
}

LayerConfiguration_t* CGfxEnv::FindSettableLayer(const uB_UInt& uiLayerID) const
{
    LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    // The main layer is read-only for the setters below, checked both by its flag and by the
    // stored main ID.
    if (pkLayer == nullptr || pkLayer->m_bMainLayer || IsMainLayer(uiLayerID))
        return nullptr;
    return pkLayer;
}

uB_Bool CGfxEnv::AddLayer(const LayerConfiguration_t& kLayerConfig)
{
    if (FindLayer(kLayerConfig.m_uiLayerID) != nullptr)
    {
        GUI_LOG_WARNING(uB_String("CGfxEnv::AddLayer: Another Layer with ID (") + uB_String(kLayerConfig.m_uiLayerID) +
                        ") is already configured! Layer will not be added.\n");
        return false;
    }
    // Refused rather than clamped, since a layer's slots hold at most cuiMaxLayerBuffers pointers.
    if (kLayerConfig.m_uiNumBuffers > cuiMaxLayerBuffers)
    {
        LogTooManyBuffers("CGfxEnv::AddLayer", kLayerConfig.m_uiNumBuffers);
        return false;
    }
    // A second main layer is still added, but SetMainLayerID keeps the first ID and logs a
    // warning.
    if (kLayerConfig.m_bMainLayer)
        SetMainLayerID(kLayerConfig.m_uiLayerID);
    m_akLayers.AddElement(kLayerConfig, true);
    return true;
}

void CGfxEnv::AddMainLayer(const uB_UInt& uiLayerID, const uB_Bool& bCached)
{
    LayerConfiguration_t kConfig;
    kConfig.m_uiLayerID = uiLayerID;
    kConfig.m_bMainLayer = true;
    kConfig.m_ePixFormat = m_eColorFormat;
    kConfig.m_uiNumBuffers = m_uiBufferCount;
    // Without caller buffers, the slots keep their default values.
    if (m_ppkBuffers != nullptr)
    {
        // Bounded by cuiMaxLayerBuffers as well, so the fixed slot array is never overrun.
        for (uB_UInt i = 0; i < m_uiBufferCount && i < cuiMaxLayerBuffers; ++i)
            kConfig.m_pkBuffers[i] = m_ppkBuffers[i];
    }
    kConfig.m_bCached = bCached;
    kConfig.m_uiWidth = m_uiWidth;
    kConfig.m_uiPaddedWidth = m_uiWidth;
    kConfig.m_uiVisibleWidth = m_uiWidth;
    kConfig.m_uiHeight = m_uiHeight;
    kConfig.m_uiVisibleHeight = m_uiHeight;
    AddLayer(kConfig);
}

void CGfxEnv::InitLayers()
{
    // The count is read on every pass, so layers added by InitLayer are initialised too.
    for (uB_UInt i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        // A copy: a derived InitLayer may add layers and so move the table.
        const LayerConfiguration_t kConfig = m_akLayers[i];
        InitLayer(kConfig);
    }
}

uB_Bool CGfxEnv::GetLayerIndexForID(const uB_UInt& uiLayerID, uB_UInt& ruiLayerIndex) const
{
    for (uB_UInt i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        if (m_akLayers[i].m_uiLayerID == uiLayerID)
        {
            // The index is written only on success.
            ruiLayerIndex = i;
            return true;
        }
    }
    return false;
}

uB_Bool CGfxEnv::GetLayerConfig(const uB_UInt& uiLayerIndex, LayerConfiguration_t& rkConfig) const
{
    if (uiLayerIndex >= m_akLayers.GetQuantity())
        return false;
    // Copied by value, so later table changes do not reach rkConfig.
    rkConfig = m_akLayers[uiLayerIndex];
    return true;
}

uB_Bool CGfxEnv::GetLayerConfigForID(const uB_UInt& uiLayerID, LayerConfiguration_t& rkConfig) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (pkLayer == nullptr)
        return false;
    rkConfig = *pkLayer;
    return true;
}

uB_Bool CGfxEnv::GetLayerConfigForMainLayer(LayerConfiguration_t& rkConfig) const
{
    // Returns the first layer flagged as main, whose ID may have been changed by
    // SetMainLayerProperties.
    for (uB_UInt i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        if (m_akLayers[i].m_bMainLayer)
        {
            rkConfig = m_akLayers[i];
            return true;
        }
    }
    GUI_LOG_WARNING(uB_String("CGfxEnv::GetLayerConfigForMainLayer: no main-layer found.\n"));
    return false;
}

void CGfxEnv::SetMainLayerID(const uB_UInt& uiLayerID)
{
    // An ID whose cast gives -1 matches the marker for "no main layer" and is refused.
    const uB_Int iLayerID = static_cast<uB_Int>(uiLayerID);
    // Only the first main ID is taken; every later call logs a warning and keeps it.
    // SetMainLayerProperties is the way to change it.
    if (m_iMainLayerID == -1 && iLayerID != -1)
    {
        m_iMainLayerID = iLayerID;
        return;
    }
    GUI_LOG_WARNING(uB_String("CGfxEnv::SetMainLayer: Another Layer with ID (") + uB_String(m_iMainLayerID) +
                    ") has been defined as main-layer. ignoring change\n");
}

uB_Bool CGfxEnv::IsMainLayer(const uB_UInt& uiLayerID) const
{
    // With no main layer set, this is false for every ID.
    return m_iMainLayerID != -1 && static_cast<uB_UInt>(m_iMainLayerID) == uiLayerID;
}

// Renames every layer flagged as main and sets the main ID without the checks in SetMainLayerID.
void CGfxEnv::SetMainLayerProperties(const uB_UInt& uiLayerID, const uB_Bool& bCached)
{
    for (uB_UInt i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        if (m_akLayers[i].m_bMainLayer)
        {
            m_akLayers[i].m_bCached = bCached;
            m_akLayers[i].m_uiLayerID = uiLayerID;
        }
    }
    m_iMainLayerID = static_cast<uB_Int>(uiLayerID);
}

void CGfxEnv::UpdateMainLayer(const CGUICommonEnums::ImageType_t& eColorFormat, const uB_UInt& uiWidth,
                              const uB_UInt& uiHeight, const uB_UInt& uiBufferCount, void** ppkBuffers)
{
    // The whole update is refused when the count is too large, so the main layer stays unchanged.
    if (uiBufferCount > cuiMaxLayerBuffers)
    {
        LogTooManyBuffers("CGfxEnv::UpdateMainLayer", uiBufferCount);
        return;
    }
    for (uB_UInt i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        LayerConfiguration_t& rkLayer = m_akLayers[i];
        if (!rkLayer.m_bMainLayer)
            continue;
        rkLayer.m_ePixFormat = eColorFormat;
        rkLayer.m_uiNumBuffers = uiBufferCount;
        // Buffers are copied only if the environment was created with buffers and new ones are
        // given. Otherwise the old slots stay while the count changes.
        if (m_ppkBuffers != nullptr && ppkBuffers != nullptr)
        {
            for (uB_UInt b = 0; b < uiBufferCount; ++b)
                rkLayer.m_pkBuffers[b] = ppkBuffers[b];
        }
        rkLayer.m_uiWidth = uiWidth;
        rkLayer.m_uiPaddedWidth = uiWidth;
        rkLayer.m_uiVisibleWidth = uiWidth;
        rkLayer.m_uiHeight = uiHeight;
        rkLayer.m_uiVisibleHeight = uiHeight;
    }
}

// Needs m_pkGfxWrap to be set and uiIndex to be valid; SetActiveLayerID ensures both. The layer
// index and ID must refer to the same entry.
void CGfxEnv::MakeActive(const uB_UInt& uiLayerID, const uB_UInt& uiIndex, const uB_Bool& bMarkAsModified)
{
    m_uiActiveLayerID = uiLayerID;
    m_uiActiveLayerIndex = uiIndex;
    m_pkGfxWrap->SetTargetLayer(uiLayerID);
    if (bMarkAsModified)
        m_akLayers[uiIndex].m_bModified = true;
}

uB_Bool CGfxEnv::SetActiveLayerID(const uB_UInt& uiLayerID, const uB_Bool& bMarkAsModified)
{
    if (m_pkGfxWrap == nullptr)
        return false;
    // Choosing the active layer again does nothing and returns false, so bMarkAsModified is not
    // applied.
    if (uiLayerID == m_uiActiveLayerID)
        return false;
    uB_UInt uiIndex = 0;
    if (GetLayerIndexForID(uiLayerID, uiIndex))
    {
        MakeActive(uiLayerID, uiIndex, bMarkAsModified);
        return true;
    }
    // An unknown layer: drawing goes to the main layer rather than nowhere.
    if (m_iMainLayerID != -1 && GetLayerIndexForID(static_cast<uB_UInt>(m_iMainLayerID), uiIndex))
        MakeActive(static_cast<uB_UInt>(m_iMainLayerID), uiIndex, bMarkAsModified);
    // The fallback still returns false, so the caller learns that the requested layer was not
    // found.
    return false;
}

// ---------------------------------------------------------------------------------------------
// Layer setters and getters

uB_Bool CGfxEnv::SetLayerVisible(const uB_UInt& uiLayerID, const uB_Bool& bVisible)
{
    LayerConfiguration_t* pkLayer = FindSettableLayer(uiLayerID);
    // Unchanged visibility returns false without calling UpdateLayer. False therefore means an
    // unknown or main layer, or nothing to do.
    if (pkLayer == nullptr || pkLayer->m_bVisible == bVisible)
        return false;
    pkLayer->m_bVisible = bVisible;
    // A copy: UpdateLayer of a derived environment may change the table.
    UpdateLayer(LayerConfiguration_t(*pkLayer), LU_VISIBILITY);
    return true;
}

uB_Bool CGfxEnv::SetLayerPosition(const uB_UInt& uiLayerID, const uB_Int& iXPos, const uB_Int& iYPos)
{
    LayerConfiguration_t* pkLayer = FindSettableLayer(uiLayerID);
    if (pkLayer == nullptr)
        return false;
    // A layer tied to an object follows that object in UpdateLayerPositions, so it cannot be
    // placed by hand.
    if (pkLayer->m_pkConnectedObject != nullptr)
    {
        GUI_LOG_WARNING(uB_String("CGfxEnv::SetLayerPosition: Layer ID: ") + uB_String(uiLayerID) +
                        " is currently in use by a CGUIObject!\n");
        return false;
    }
    // An unchanged position returns true without calling UpdateLayer, unlike visibility and alpha.
    if (pkLayer->m_iXPos == iXPos && pkLayer->m_iYPos == iYPos)
        return true;
    pkLayer->m_iXPos = iXPos;
    pkLayer->m_iYPos = iYPos;
    UpdateLayer(LayerConfiguration_t(*pkLayer), LU_POSITION);
    return true;
}

uB_Bool CGfxEnv::SetLayerAlpha(const uB_UInt& uiLayerID, const uB_UByte& ubAlpha)
{
    LayerConfiguration_t* pkLayer = FindSettableLayer(uiLayerID);
    if (pkLayer == nullptr || pkLayer->m_ubAlpha == ubAlpha)
        return false;
    pkLayer->m_ubAlpha = ubAlpha;
    UpdateLayer(LayerConfiguration_t(*pkLayer), LU_ALPHA);
    return true;
}

uB_Bool CGfxEnv::SetLayerChromaKey(const uB_UInt& uiLayerID, const uB_Bool& bChromaKeyActive,
                                   const uB_UInt& uiChromaKey, const uB_UByte& ubAlpha)
{
    LayerConfiguration_t* pkLayer = FindSettableLayer(uiLayerID);
    if (pkLayer == nullptr)
        return false;
    // Nothing changed, so it returns false with no update.
    if (pkLayer->m_bChromaKeyActive == bChromaKeyActive && pkLayer->m_uiChromaKey == uiChromaKey &&
        pkLayer->m_ubChromaKeyAlpha == ubAlpha)
        return false;
    pkLayer->m_bChromaKeyActive = bChromaKeyActive;
    pkLayer->m_uiChromaKey = uiChromaKey;
    pkLayer->m_ubChromaKeyAlpha = ubAlpha;
    UpdateLayer(LayerConfiguration_t(*pkLayer), LU_CHROMAKEY);
    return true;
}

uB_Bool CGfxEnv::SetLayerVisibleSize(const uB_UInt& uiLayerID, const uB_UInt& uiWidth, const uB_UInt& uiHeight)
{
    LayerConfiguration_t* pkLayer = FindSettableLayer(uiLayerID);
    if (pkLayer == nullptr)
        return false;
    // The shown part never reaches beyond the buffer.
    if (uiWidth <= pkLayer->m_uiWidth)
        pkLayer->m_uiVisibleWidth = uiWidth;
    if (uiHeight <= pkLayer->m_uiHeight)
        pkLayer->m_uiVisibleHeight = uiHeight;
    // UpdateLayer runs and true is returned even when sizes too large for the buffer left both
    // values as they were.
    UpdateLayer(LayerConfiguration_t(*pkLayer), LU_CLIPRECT);
    return true;
}

uB_Bool CGfxEnv::SetLayerVisiblePos(const uB_UInt& uiLayerID, const uB_Int& iXPos, const uB_Int& iYPos)
{
    LayerConfiguration_t* pkLayer = FindSettableLayer(uiLayerID);
    if (pkLayer == nullptr)
        return false;
    // A negative value leaves that coordinate unchanged: (-1, 20) sets only Y.
    if (iXPos >= 0)
        pkLayer->m_iVisibleXPos = iXPos;
    if (iYPos >= 0)
        pkLayer->m_iVisibleYPos = iYPos;
    UpdateLayer(LayerConfiguration_t(*pkLayer), LU_CLIPRECT);
    return true;
}

uB_Bool CGfxEnv::GetLayerPosition(const uB_UInt& uiLayerID, uB_Int& iXPos, uB_Int& iYPos) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (pkLayer == nullptr)
        return false;
    iXPos = pkLayer->m_iXPos;
    iYPos = pkLayer->m_iYPos;
    return true;
}

uB_Bool CGfxEnv::IsLayerVisible(const uB_UInt& uiLayerID) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    return pkLayer != nullptr && pkLayer->m_bVisible;
}

uB_Bool CGfxEnv::GetLayerVisibleSize(const uB_UInt& uiLayerID, uB_UInt& uiWidth, uB_UInt& uiHeight) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (pkLayer == nullptr)
        return false;
    uiWidth = pkLayer->m_uiVisibleWidth;
    uiHeight = pkLayer->m_uiVisibleHeight;
    return true;
}

uB_UByte CGfxEnv::GetLayerAlpha(const uB_UInt& uiLayerID) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    // An unknown layer gives alpha 0, the same as a fully transparent one.
    return pkLayer != nullptr ? pkLayer->m_ubAlpha : 0;
}

uB_Bool CGfxEnv::GetLayerChromaKey(const uB_UInt& uiLayerID, uB_Bool& bChromaKeyActive, uB_UInt& uiChromaKey,
                                   uB_UByte& ubAlpha) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (pkLayer == nullptr)
        return false;
    bChromaKeyActive = pkLayer->m_bChromaKeyActive;
    uiChromaKey = pkLayer->m_uiChromaKey;
    ubAlpha = pkLayer->m_ubChromaKeyAlpha;
    return true;
}

uB_Bool CGfxEnv::IsLayerModified(const uB_UInt& uiLayerID) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    return pkLayer != nullptr && pkLayer->m_bModified;
}

void* CGfxEnv::GetRenderBuffer(const uB_UInt& uiLayerID) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    return pkLayer != nullptr ? pkLayer->m_pkRenderBuffer : nullptr;
}

void* CGfxEnv::GetDisplayBuffer(const uB_UInt& uiLayerID) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    return pkLayer != nullptr ? pkLayer->m_pkDisplayBuffer : nullptr;
}

uB_Bool CGfxEnv::GetLayerBufferSize(const uB_UInt& uiLayerID, uB_UInt& uiWidth, uB_UInt& uiHeight,
                                    uB_UByte& ubBPP) const
{
    const LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (pkLayer == nullptr)
        return false;
    // Gives the padded width, not the visible width, as this is the buffer size. Bytes per pixel
    // come from the layer's own format.
    uiWidth = pkLayer->m_uiPaddedWidth;
    uiHeight = pkLayer->m_uiHeight;
    ubBPP = GetBytesPerPixel(pkLayer->m_ePixFormat);
    return true;
}

void CGfxEnv::InvalidateLayer(const uB_UInt& uiLayerID)
{
    // Invalidates the layer's whole area from its position: a layer at (10,20) of size 100x50
    // invalidates (10,20) to (110,70).
    LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (m_pkGfxWrap == nullptr || pkLayer == nullptr)
        return;
    const uB_Value vX = static_cast<uB_Value>(pkLayer->m_iXPos);
    const uB_Value vY = static_cast<uB_Value>(pkLayer->m_iYPos);
    m_pkGfxWrap->InvalidateRect(vX, vY, vX + static_cast<uB_Value>(pkLayer->m_uiWidth),
                                vY + static_cast<uB_Value>(pkLayer->m_uiHeight));
    pkLayer->m_bModified = true;
}

void CGfxEnv::SetObjectForLayerID(const uB_UInt& uiLayerID, CGUIObject* pkObject)
{
    LayerConfiguration_t* pkLayer = FindSettableLayer(uiLayerID);
    if (pkLayer == nullptr)
        return;
    // A second object is refused while one is registered. Passing null detaches the current
    // object.
    if (pkObject != nullptr && pkLayer->m_pkConnectedObject != nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGfxEnv::SetObjectForLayerID: already registered object for layer-id: ") +
                      uB_String(uiLayerID) + "\n");
        return;
    }
    pkLayer->m_pkConnectedObject = pkObject;
}

void CGfxEnv::UpdateLayerPositions()
{
    for (uB_UInt i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        LayerConfiguration_t& rkLayer = m_akLayers[i];
        // Each object-bound layer takes its object's absolute position, truncated to int.
        if (rkLayer.m_bMainLayer || rkLayer.m_pkConnectedObject == nullptr)
            continue;
        rkLayer.m_iXPos = GUITruncToInt(rkLayer.m_pkConnectedObject->GetAbsXPos());
        rkLayer.m_iYPos = GUITruncToInt(rkLayer.m_pkConnectedObject->GetAbsYPos());
    }
}

uB_UByte CGfxEnv::ApplyGlobalAlpha(const uB_UByte& ubAlpha) const
{
    // Scales by the global alpha: 128 with a global alpha of 200 gives 25600/255 = 100.
    return static_cast<uB_UByte>(static_cast<uB_UInt>(m_ubGlobalAlpha) * ubAlpha / 255u);
}

uB_UByte CGfxEnv::GetBytesPerPixel(const CGUICommonEnums::ImageType_t& ePixFormat)
{
    // Bytes per pixel of a format. A format not listed gives 0.
    switch (ePixFormat)
    {
    case CGUICommonEnums::ALPHA_8:
    case CGUICommonEnums::ALPHA_4:
    case CGUICommonEnums::LUM_8:
    case CGUICommonEnums::LUM_4:
        return 1;
    case CGUICommonEnums::RGB_565:
    case CGUICommonEnums::BGR_565:
    case CGUICommonEnums::ABGR_4444:
    case CGUICommonEnums::BGRA_4444:
    // Every 4444 format stores a pixel in 16 bits, the A and RGBA orders as well.
    case CGUICommonEnums::ARGB_4444:
    case CGUICommonEnums::RGBA_4444:
        return 2;
    case CGUICommonEnums::RGB_565_A8:
    case CGUICommonEnums::RGB_888:
    case CGUICommonEnums::BGR_888:
        return 3;
    case CGUICommonEnums::ARGB_8888:
    case CGUICommonEnums::ABGR_8888:
    case CGUICommonEnums::RGBA_8888:
    case CGUICommonEnums::BGRA_8888:
    case CGUICommonEnums::RGB_8888:
        return 4;
    default:
        return 0;
    }
}

uB_UByte CGfxEnv::GetBPPFromScreenFormat() const
{
    // Multiplies the top byte of the format value by 8: a top byte of 4 gives 32.
    return static_cast<uB_UByte>((static_cast<uB_UInt>(m_eColorFormat) >> 24) * 8u);
}
