// CGfxWrapuDrw: the graphics wrapper's back end on the software graphics library: screens per layer, refresh, drawing and the image table.
#ifndef GFXWRAPUDRW_H
#define GFXWRAPUDRW_H

#include "GfxWrap.h"
#include "uB_TArray.h"
#include "uDrw_Bitmap.h"

class uDrw;
class uDrw_Primitive;
class uDrw_Screen;
class uPic_Bitmap;

// Renders the whole GUI into one uDrw_Screen per display layer of the graphics environment and
// hands the finished buffers to the environment at the end of every frame. Everything draws into
// the render target m_pkRenderBitmap (a screen, or the bitmap of a bitmap plane). Main thread
// only; image loads come in under the base class's semaphore.
class CGfxWrapuDrw : public CGfxWrap
{
public:
    // One layer's screen.
    struct ScreenConfig_t
    {
        uB_UInt uiID;           // the environment's layer ID
        uB_UInt uiScreenCount;  // buffers of the screen
        uDrw_Screen* pkScreen;  // owned
    };

    // The reusable source bitmap of the glyph blits: re-pointed to each glyph's coverage bytes,
    // never drawn into and never owning its pixels.
    class CModifyableBitmap : public uDrw_Bitmap
    {
    public:
        CModifyableBitmap(uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT);
        void SetNewBitmapData(uB_UInt uiType, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT, void* pkData,
                              uB_UInt uiPitch);

        void* Lock() override;
        void Unlock(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2) override;
        void DrawLine(const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uDrw_Color kColor, uB_Flag ulFlags,
                      uB_Value vStartWidth, uB_Value vEndWidth) override;
        void DrawPolygon(const uDrw_Coord2D* pkVertices, uB_UInt uiCount, uDrw_Color kColor, uB_Flag ulFlags) override;
        void Clear(uDrw_Color uiColor) override;
        void FillRect(uB_UInt uiWidth, uB_UInt uiHeight, uB_Int iX1, uB_Int iY1, uDrw_ColorARGB32 clColor,
                      uB_Flag ulFlags) override;
        ~CModifyableBitmap() override;
    };

    // Largest bytes of one layer buffer: sizes come from the configuration file and the command
    // line, and a screen over a caller's buffer must never be larger than what a sane caller has.
    static const unsigned long long cullMaxBufferBytes = 1ull << 30;

    // False without an environment ("no valid GfxEnv.\n") or when a wrapper is registered already;
    // else constructs the back end, creates its screens and registers it. Throws CGUIException
    // when the library cannot start or a screen cannot be made (the wrapper then stays
    // registered when only the screens failed).
    static uB_Bool CreateInstance(CGfxEnv* pkGfxEnv);

    // Starts the library and the image loader (Init); throws CGUIException when that fails,
    // leaving no wrapper registered.
    explicit CGfxWrapuDrw(CGfxEnv* pkGfxEnv);
    ~CGfxWrapuDrw() override;

    using CGfxWrap::Arc;
    using CGfxWrap::Ellipse;
    using CGfxWrap::FilledRect;
    using CGfxWrap::Line;
    using CGfxWrap::Polygon;
    using CGfxWrap::Rect;
    using CGfxWrap::Ring;

    // ---- replaced operations of CGfxWrap ----
    // A bitmap plane's size while it is the render target, else the physical size.
    uB_UInt GetVirtualScreenWidth() const override;
    uB_UInt GetVirtualScreenHeight() const override;
    uB_UInt GetPhysicalScreenWidth() const override { return m_uiScreenWidth; }
    uB_UInt GetPhysicalScreenHeight() const override { return m_uiScreenHeight; }
    // Sets the line width of every layer screen and of the render target's screen; returns the
    // previous width.
    uB_Value SetLineWidth(const uB_Value& vWidth) override;
    // The framework's clip, moved by the rendering offset and limited to the render target, as
    // the target's inclusive library clip. Drawing stops while the clip holds no pixel.
    void SetCliprect(const CGUIRect& NewClipRect) override;
    // Back to the first screen with the 2-D view once rendering into a plane ends.
    uB_Bool DrawToScreen() override;
    // The first layer with that ID becomes the render target; an unknown ID changes nothing.
    void SetTargetLayer(const uB_UInt& uiLayerID) override;
    // An ID inside the table with a loaded colour bitmap.
    uB_Bool ImageExists(ImageResource_t eID) override;
    void SetOptimizedBlit(const uB_Bool& bOptimizedBlit) override;
    // Blit flags become exactly BLIT_BILINEAR (true) or 0 (false).
    void SetFilteredBlit(const uB_Bool& bFilteredBlit) override;

    // ---- added operations ----
    // One screen per environment layer, once; the main layer's screen becomes the locked render
    // target. Throws CGUIException when there are no layers or a layer gets no screen.
    virtual void CreateScreen();
    // The entry of a loaded image, else null.
    virtual uPic_Bitmap* GetImage(const ImageResource_t& eID);
    // Blits uiSrcWidth x uiSrcHeight 32-bit ARGB words from caller memory (rows of uiSrcWidth
    // words) as the image blit does; only the part of the source rectangle inside that memory is
    // read. The memory is neither copied nor freed.
    virtual void BlitMemoryImpl(void* pkMemory, const uB_UInt& uiSrcX, const uB_UInt& uiSrcY,
                                const uB_UInt& uiSrcWidth, const uB_UInt& uiSrcHeight, const uB_Value& vDestX,
                                const uB_Value& vDestY, const uB_Value& vDestWidth, const uB_Value& vDestHeight,
                                const uB_UByte& ubAlpha, const uB_Value& vAngle, const uB_Value& vRotCenterX,
                                const uB_Value& vRotCenterY);
    // Sets the 2-D view, locks the main screen and makes it the render target; throws
    // CGUIException when the main layer has no screen.
    virtual void InitMainLayer();

    uB_Bool Init();
    uB_Bool DeInit();
    // Every layer screen gets the view of the virtual screen's aspect.
    void SetDefault2DView();
    // The screen of the first layer entry.
    uDrw_Screen* GetScreen() const;
    uDrw_Bitmap* GetRenderBitmap() const { return m_pkRenderBitmap; }
    // A null bitmap is ignored.
    void SetRenderBitmap(uDrw_Bitmap* pkBitmap);
    // The library's bitmap type of an image format; 0 for formats without a surface of the same
    // pixel size (RGB_888 has 3 bytes a pixel, so no 32-bit surface may be laid over it).
    static uB_UInt GetBitmapFormat(const CGUICommonEnums::ImageType_t& eFormat);
    void SetBlitFlags(uB_Flag uiBlitFlags) { m_uiBlitFlags = uiBlitFlags; }
    uB_Flag GetBlitFlags() const { return m_uiBlitFlags; }
    void SetSubpixelEnabled(uB_Bool bEnabled) { m_bSubpixelEnabled = bEnabled; }
    uB_Bool GetSubpixelEnabled() const { return m_bSubpixelEnabled; }
    uB_UInt GetNumberOfScreens() const { return m_uiNumberOfScreens; }
    // The entry of a layer index; null outside the entries.
    const ScreenConfig_t* GetScreenConfig(const uB_UInt& uiIndex) const;
    // Paints the foreground colour through 8-bit coverage (rows of uiWidth bytes) at the
    // position; the glyph blit of the font wrapper.
    void BlitGlyph(const uB_UByte* pubCoverage, const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_Value& vAbsX,
                   const uB_Value& vAbsY);

protected:
    // The screen of one layer over its buffers; throws CGUIException without a buffer array.
    // The entry keeps the screen even when none could be made.
    void CreateScreen(const uB_UInt& uiIndex, const uB_UInt& uiLayerID, const uB_UInt& eBitmapFormat,
                      const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_UInt& ubBufferCount,
                      void** pkBuffers);
    void Line(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2) override;
    // Four lines through the pixels vX1 ... vX2 - 1 and vY1 ... vY2 - 1.
    void Rect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2) override;
    void FilledRect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2) override;
    void Ellipse(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2,
                 const uB_Bool& bFilled) override;
    void Arc(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2,
             const uB_Value& vStartAngle, const uB_Value& vEndAngle, const uB_Value& vRotationAngle,
             const uB_Bool& bFilled) override;
    void Ring(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2,
              const uB_Value& vRingWidth, const uB_Value& vStartAngle, const uB_Value& vEndAngle,
              const uB_Value& vRotationAngle, const uB_Bool& bFilled) override;
    void Polygon(uB_Value* pvCoordinates, const uB_UInt& uiCount, const uB_Bool& bFilled) override;
    // Planes whose pixels live in a texture of the screen's format.
    CGUIBitmapPlane* CreateGfxDependentBitmap(GUIBitmapPlaneID_t uiNewBitmapID, const CGUIObject& rkParentObject,
                                              const uB_Value& vWidth, const uB_Value& vHeight) override;
    // Presents a frame for SINGLE_REFRESH and LAST_REFRESH_OF_FRAME; false for the other kinds,
    // without an invalidated rectangle and without a main layer.
    uB_Bool Refresh(RefreshCall_t eRefreshCall) override;
    void DestroyScreen() override;
    // Grows the table (never shrinks it); false when it holds that many entries already.
    uB_Bool SetNOFImagesImpl(uB_UInt uiNOFImages) override;
    void LoadImgImpl(const uB_String& kPath, const ImageResource_t& eID) override;
    // The bitmap works on the caller's memory, which must outlive the image.
    void LoadImgImpl(void* pkMemory, const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_UInt& eImageType,
                     const ImageResource_t& eID) override;
    void UnloadImg(const ImageResource_t& eID) override;
    // Bytes the image takes: 5 a pixel with alpha, 4 without.
    uB_UInt GetImageSize(const ImageResource_t& eID) override;
    uB_UInt GetImgWidthImpl(const ImageResource_t& eID) override;
    uB_UInt GetImgHeightImpl(const ImageResource_t& eID) override;
    void BlitImgExtImpl(const ImageResource_t& eID, const uB_UInt& uiSrcX, const uB_UInt& uiSrcY,
                        const uB_UInt& uiSrcWidth, const uB_UInt& uiSrcHeight, const uB_Value& vDestX,
                        const uB_Value& vDestY, const uB_Value& vDestWidth, const uB_Value& vDestHeight,
                        const uB_UByte& ubAlpha, const uB_Value& vAngle, const uB_Value& vRotCenterX,
                        const uB_Value& vRotCenterY) override;
    void BlitImgExtImpl(const CGUIImageData& kImageData, const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    void SetForegroundColorImpl(const uB_UByte& ubRed, const uB_UByte& ubGreen, const uB_UByte& ubBlue,
                                const uB_UByte& ubAlpha) override;

    // Blends one layer's active buffer into the main layer's active buffer.
    void MergeLayer(const uB_UInt& uiScreenIndex);

    uDrw* m_pkUDRW;
    uDrw_Bitmap* m_pkRenderBitmap;
    ScreenConfig_t* m_pkScreens;
    uB_UInt m_uiNumberOfScreens;
    uB_Int m_iMainLayerIndex;
    uB_Bool m_bSubpixelEnabled;
    // Entries are read and written with atomic builtins: the background loader puts whole images
    // in while the main thread blits without the image lock.
    uB_TArray<uPic_Bitmap*> m_pImage;
    uB_Flag m_uiBlitFlags;
    CModifyableBitmap* m_pkModifyableGlyphBitmap;
    // The library clip holds at least one pixel; false when the framework's clip lies outside
    // the render target, which the library's inclusive bounds cannot express.
    uB_Bool m_bClipHasArea;

private:
    CGfxWrapuDrw(const CGfxWrapuDrw&);
    CGfxWrapuDrw& operator=(const CGfxWrapuDrw&);

    // Adds a bitmap's clip rectangle to the changed area: drawing reaches no pixel outside the
    // clip, so the screens changed nowhere else since the last refresh.
    void NoteClip(const uDrw_Bitmap* pkBitmap);
    // Unlocks a buffer of the entry's screen, naming the changed area where it describes it: the
    // screen then learns whether it holds translucent pixels from that area alone.
    void UnlockChanged(uDrw_Bitmap* pkBitmap, const ScreenConfig_t& rkEntry);

    // The changed area (minimum x, minimum y, maxima exclusive); empty while the minima are not
    // below the maxima. The refresh lets the screens look for translucent pixels in it alone.
    uB_UInt m_auiChanged[4];

    // Table index of an image ID, false outside the table.
    uB_Bool ImageIndex(const ImageResource_t& eID, uB_UInt& ruiIndex) const;
    // Logs a load into an ID outside the table; false for such an ID.
    uB_Bool CheckLoadID(const ImageResource_t& eID, const uB_Char* pcCaller, uB_UInt& ruiIndex);
    void DestroyImage(uB_UInt uiIndex);
    // The entry at a valid index once it holds a loaded colour bitmap, else null.
    uPic_Bitmap* LoadedImage(uB_UInt uiIndex) const;
    // Puts a whole image (or null) into the entry in one step and deletes the one it held.
    void PublishImage(uB_UInt uiIndex, uPic_Bitmap* pkImage);
    // The plain, stretched or rotating blit of a colour bitmap (and an optional alpha bitmap),
    // after cutting the source rectangle to the bitmap.
    void BlitBitmap(uDrw_Bitmap* pkColor, uDrw_Bitmap* pkAlpha, uB_Bool bWithAlpha, uB_UInt uiSrcX, uB_UInt uiSrcY,
                    uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_Value vDestX, uB_Value vDestY, uB_Value vDestWidth,
                    uB_Value vDestHeight, uB_UByte ubAlpha, uB_Value vAngle, uB_Value vRotCenterX,
                    uB_Value vRotCenterY);
    // The render target's colour of m_uiColor, its colour channels times the global alpha factor.
    uDrw_Color ScaledColor() const;
    uDrw_Color PlainColor() const;
    // COLOR1 of the render target's screen = the scaled colour.
    void SetColor1Scaled();
    // Fills a primitive with COLOR1 made opaque and the foreground alpha as the fill's opacity,
    // so that the alpha is applied once; COLOR1, ALPHA and ALPHAENABLE are set for this call alone.
    void FillPrimitiveAlphaOnce(uDrw_Primitive* pkPrimitive, uB_Flag ulFlags);
    // Draws an ellipse, arc or ring primitive with the pipeline's flags, filled or as its outline
    // in COLOR1, then releases it.
    void DrawShape(uDrw_Primitive* pkPrimitive, uB_Bool bFilled, uB_Flag ulFlags);
    // Drawing is possible: a render target with a clip of at least one pixel.
    uB_Bool CanDraw() const { return m_pkRenderBitmap != nullptr && m_bClipHasArea; }
    uDrw_Screen* MainScreen() const;
};

#endif
