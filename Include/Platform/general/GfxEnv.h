// CGfxEnv: the display that the graphics wrapper renders for: surface mode, colour format, size, frame buffers and the table of display layers.
#ifndef GFXENV_H
#define GFXENV_H

#include "GUICommonEnums.h"
#include "GUIRect.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class CGfxWrap;
class CGUIObject;

// One display layer, held by value in the environment's table.
struct LayerConfiguration_t
{
    uB_UInt m_uiLayerID = 0;
    uB_Bool m_bMainLayer = false;
    CGUICommonEnums::ImageType_t m_ePixFormat = CGUICommonEnums::IMAGE_FORMAT;
    // At most 2 (see m_pkBuffers).
    uB_UInt m_uiNumBuffers = 0;
    void* m_pkBuffers[2] = {nullptr, nullptr};
    void* m_pkRenderBuffer = nullptr;
    void* m_pkDisplayBuffer = nullptr;
    // The layer keeps its content between frames.
    uB_Bool m_bCached = false;
    uB_Int m_iXPos = 0;
    uB_Int m_iYPos = 0;
    uB_UInt m_uiWidth = 0;
    uB_UInt m_uiHeight = 0;
    // Width of a buffer line in pixels.
    uB_UInt m_uiPaddedWidth = 0;
    uB_UByte m_ubAlpha = 255;
    uB_Bool m_bVisible = true;
    // The shown part of the buffer.
    uB_Int m_iVisibleXPos = 0;
    uB_Int m_iVisibleYPos = 0;
    uB_UInt m_uiVisibleWidth = 0;
    uB_UInt m_uiVisibleHeight = 0;
    uB_Bool m_bChromaKeyActive = false;
    uB_UInt m_uiChromaKey = 0;
    // Alpha given to pixels of the key colour.
    uB_UByte m_ubChromaKeyAlpha = 0;
    // The GUI object whose position the layer follows; not owned.
    CGUIObject* m_pkConnectedObject = nullptr;
    // The layer changed and must be merged again.
    uB_Bool m_bModified = false;
};

// Why UpdateLayer is called.
enum LayerUpdate_t
{
    LU_UNUSED = 0,
    LU_VISIBILITY = 1,
    LU_POSITION = 2,
    LU_SIZE = 3,
    LU_ALPHA = 4,
    LU_CHROMAKEY = 5,
    LU_CLIPRECT = 6,
    LU_NUM = 7
};

// Complete by itself (the component manager's null environment derives from it); a platform
// environment such as the SDL2 window derives from it. Exactly one layer is the main layer that
// holds the GUI; further layers may follow a GUI object. Main thread only, no locks.
class CGfxEnv
{
public:
    enum SurfaceMode_t : uB_UInt
    {
        SM_OPENGL = 0,
        SM_FRAMEBUFFER = 1,
        SM_VULKAN = 2
    };

    // A layer holds at most this many buffers.
    static constexpr uB_UInt cuiMaxLayerBuffers = 2;

    // False when an environment is registered already, or when more buffers are asked for than a
    // layer holds (logged); else builds a CGfxEnv and registers it with the component manager.
    static uB_Bool CreateInstance(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eScreenFormat,
                                  const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_UInt& uiBufferCount,
                                  void** ppkBuffers, const uB_Bool& bResizable);
    static void DeleteInstance();

    // Builds the main layer (ID 0) over the whole screen. ppkBuffers, the caller's frame buffers,
    // is not owned; a buffer count above two is logged as an error and only two are taken.
    CGfxEnv(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eScreenFormat,
            const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_UInt& uiBufferCount, void** ppkBuffers,
            const uB_Bool& bResizable);

    virtual void SetScreenPosition(const uB_UInt& uiX, const uB_UInt& uiY);
    virtual void SetScreenSize(const uB_UInt& uiWidth, const uB_UInt& uiHeight);
    virtual void SetVSyncEnabled(const uB_Bool& bEnabled);
    virtual uB_Bool IsCreated() const;
    virtual SurfaceMode_t GetSurfaceMode() const;
    virtual CGUICommonEnums::ImageType_t GetColorFormat() const;
    virtual uB_UInt GetXPos() const;
    virtual uB_UInt GetYPos() const;
    virtual uB_UInt GetWidth() const;
    virtual uB_UInt GetHeight() const;
    // Bits per pixel of the screen format.
    virtual uB_UByte GetBPP() const;
    virtual uB_Bool IsResizable() const;
    virtual uB_Bool NeedsManualMerge() const;
    virtual uB_Bool SupportsCopy() const;
    virtual uB_UInt GetBufferCount() const;
    virtual uB_String GetName() const;
    virtual void** GetFrameBuffers() const;
    virtual uB_Bool IsVSyncEnabled() const;
    virtual uB_Bool RefreshScreen(const CGUIRect& rkInvalidatedArea);
    // RefreshScreen of every rectangle in list order; true.
    virtual uB_Bool RefreshScreen(const uB_TListDoubleLinked<CGUIRect>& kInvalidatedRectList);
    virtual void SetCliprect(const CGUIRect& rkNewClipRect);
    virtual void SetWindowCaption(const uB_String& kCaption);
    virtual uB_Bool SwapBuffers();
    virtual uB_UInt InitDisplay();
    virtual void DeInitDisplay();
    // Stores the render and display buffer of the layer; false for an unknown ID.
    virtual uB_Bool UpdateLayerBuffers(const uB_UInt& uiLayerID, void* pkRenderBuffer, void* pkDisplayBuffer,
                                       const uB_UInt& uiWidth, const uB_UInt& uiHeight);
    // A setter changed the layer; a platform environment applies the change.
    virtual void UpdateLayer(const LayerConfiguration_t& kLayerConfig, const LayerUpdate_t& eUpdateReason);
    virtual void StartOfRefresh();
    virtual void EndOfRefresh();
    virtual uB_Bool IsNull();
    virtual void SetDevice(void* pkDevice);
    virtual void* GetMergeBuffer() const;
    virtual void* GetDisplayHandle() const;
    virtual void* GetWindowHandle() const;
    virtual ~CGfxEnv();

    // The layer table. Layers are found by ID with a linear search; an unknown ID gives false, 0
    // or null.
    // Refuses a duplicate ID and more than two buffers; a main layer first claims the main-layer ID.
    uB_Bool AddLayer(const LayerConfiguration_t& kLayerConfig);
    void AddMainLayer(const uB_UInt& uiLayerID, const uB_Bool& bCached);
    void InitLayers();
    uB_UInt GetNumberOfLayers() const { return m_akLayers.GetQuantity(); }
    uB_Bool GetLayerIndexForID(const uB_UInt& uiLayerID, uB_UInt& ruiLayerIndex) const;
    uB_Bool GetLayerConfig(const uB_UInt& uiLayerIndex, LayerConfiguration_t& rkConfig) const;
    uB_Bool GetLayerConfigForID(const uB_UInt& uiLayerID, LayerConfiguration_t& rkConfig) const;
    uB_Bool GetLayerConfigForMainLayer(LayerConfiguration_t& rkConfig) const;
    // Taken only while no main layer is set.
    void SetMainLayerID(const uB_UInt& uiLayerID);
    uB_Int GetMainLayerID() const { return m_iMainLayerID; }
    uB_Bool IsMainLayer(const uB_UInt& uiLayerID) const;
    void SetMainLayerProperties(const uB_UInt& uiLayerID, const uB_Bool& bCached);

    // Makes the layer the render target of the wrapper; an unknown ID falls back to the main
    // layer and gives false.
    uB_Bool SetActiveLayerID(const uB_UInt& uiLayerID, const uB_Bool& bMarkAsModified);
    uB_UInt GetActiveLayerID() const { return m_uiActiveLayerID; }

    // Setters of layers other than the main layer; each change is reported to UpdateLayer.
    uB_Bool SetLayerVisible(const uB_UInt& uiLayerID, const uB_Bool& bVisible);
    // Refused while a GUI object decides the layer's position.
    uB_Bool SetLayerPosition(const uB_UInt& uiLayerID, const uB_Int& iXPos, const uB_Int& iYPos);
    uB_Bool SetLayerAlpha(const uB_UInt& uiLayerID, const uB_UByte& ubAlpha);
    uB_Bool SetLayerChromaKey(const uB_UInt& uiLayerID, const uB_Bool& bChromaKeyActive, const uB_UInt& uiChromaKey,
                              const uB_UByte& ubAlpha);
    // A value beyond the buffer is ignored by itself; always reported.
    uB_Bool SetLayerVisibleSize(const uB_UInt& uiLayerID, const uB_UInt& uiWidth, const uB_UInt& uiHeight);
    // A negative value is ignored by itself; always reported.
    uB_Bool SetLayerVisiblePos(const uB_UInt& uiLayerID, const uB_Int& iXPos, const uB_Int& iYPos);

    uB_Bool GetLayerPosition(const uB_UInt& uiLayerID, uB_Int& iXPos, uB_Int& iYPos) const;
    uB_Bool IsLayerVisible(const uB_UInt& uiLayerID) const;
    uB_Bool GetLayerVisibleSize(const uB_UInt& uiLayerID, uB_UInt& uiWidth, uB_UInt& uiHeight) const;
    uB_UByte GetLayerAlpha(const uB_UInt& uiLayerID) const;
    uB_Bool GetLayerChromaKey(const uB_UInt& uiLayerID, uB_Bool& bChromaKeyActive, uB_UInt& uiChromaKey,
                              uB_UByte& ubAlpha) const;
    uB_Bool IsLayerModified(const uB_UInt& uiLayerID) const;
    void* GetRenderBuffer(const uB_UInt& uiLayerID) const;
    void* GetDisplayBuffer(const uB_UInt& uiLayerID) const;
    // The padded width, the height and the bytes per pixel of the layer's format.
    uB_Bool GetLayerBufferSize(const uB_UInt& uiLayerID, uB_UInt& uiWidth, uB_UInt& uiHeight, uB_UByte& ubBPP) const;

    // Invalidates the layer's screen rectangle through the wrapper and marks the layer modified.
    void InvalidateLayer(const uB_UInt& uiLayerID);
    // Connects a GUI object (null disconnects) to a layer other than the main layer.
    void SetObjectForLayerID(const uB_UInt& uiLayerID, CGUIObject* pkObject);
    // Moves every connected layer to its object's absolute position; called before each frame.
    void UpdateLayerPositions();

    void SetGlobalAlpha(const uB_UByte& ubGlobalAlpha) { m_ubGlobalAlpha = ubGlobalAlpha; }
    uB_UByte GetGlobalAlpha() const { return m_ubGlobalAlpha; }
    // ubAlpha x global alpha / 255, truncated.
    uB_UByte ApplyGlobalAlpha(const uB_UByte& ubAlpha) const;

    void SetGfxWrap(CGfxWrap* pkGfxWrap) { m_pkGfxWrap = pkGfxWrap; }

    // 1 for the 8- and 4-bit formats, 2 for the 565 and 4444 formats, 3 for RGB_565_A8 and the
    // 888 formats, 4 for the 8888 formats, 0 for anything else.
    static uB_UByte GetBytesPerPixel(const CGUICommonEnums::ImageType_t& ePixFormat);

protected:
    virtual void InitLayer(const LayerConfiguration_t& kLayerConfig);

    // Bits per pixel: the top byte of the colour format x 8.
    uB_UByte GetBPPFromScreenFormat() const;
    // Gives every layer flagged main the new format, size and buffers; more than two buffers are refused.
    void UpdateMainLayer(const CGUICommonEnums::ImageType_t& eColorFormat, const uB_UInt& uiWidth,
                         const uB_UInt& uiHeight, const uB_UInt& uiBufferCount, void** ppkBuffers);

    SurfaceMode_t m_eSurfaceMode;
    CGUICommonEnums::ImageType_t m_eColorFormat;
    uB_UInt m_uiWidth;
    uB_UInt m_uiHeight;
    uB_UByte m_ubBPP;
    uB_UInt m_uiBufferCount;
    void** m_ppkBuffers;
    uB_Bool m_bResizable;
    uB_Bool m_bNeedsManualMerge;
    uB_Bool m_bSupportsCopy;
    uB_String m_kName;
    uB_TArray<LayerConfiguration_t> m_akLayers;
    uB_UInt m_uiActiveLayerID;
    uB_UInt m_uiActiveLayerIndex;
    CGfxWrap* m_pkGfxWrap;
    uB_Int m_iMainLayerID;
    uB_UByte m_ubGlobalAlpha;
    uB_Bool m_bVSyncEnabled;

private:
    CGfxEnv(const CGfxEnv&);
    CGfxEnv& operator=(const CGfxEnv&);

    LayerConfiguration_t* FindLayer(const uB_UInt& uiLayerID) const;
    // The layer a setter may change: known and not the main layer.
    LayerConfiguration_t* FindSettableLayer(const uB_UInt& uiLayerID) const;
    void MakeActive(const uB_UInt& uiLayerID, const uB_UInt& uiIndex, const uB_Bool& bMarkAsModified);
};

#endif
