// CGfxWrap: the abstract graphics wrapper: dirty rectangles and the redraw of a frame, drawing, images, text, bitmap planes and render targets.
#ifndef GFXWRAP_H
#define GFXWRAP_H

#include "FntWrap.h"
#include "GUIBitmapPlane.h"
#include "GUICommonEnums.h"
#include "GUIFontResources.h"
#include "GUIImageResources.h"
#include "GUIPoint.h"
#include "GUIRect.h"
#include "uB_Semaphore.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class CGfxEnv;
class CGUIImageData;
class CGUINinePatch;
class CGUIObject;
class WorkingMemory;

// The one object through which the framework draws. The wrapper decides what is redrawn, in which
// order and with which clipping, and when the back end presents; a back end (the software one on
// the uDrw library) supplies the pure operations and renders. Public drawing operations take
// absolute coordinates, add the rendering offset and hand over to the protected operations of
// the same name; a back end that overrides those should say `using CGfxWrap::Line;` and so on to
// keep the public forms visible. All drawing and invalidation run on the main thread; only
// loading images and resizing the image table take the semaphore, for the background loader.
class CGfxWrap
{
public:
    enum RefreshCall_t : uB_UInt
    {
        SINGLE_REFRESH = 0,
        FIRST_REFRESH_OF_FRAME = 1,
        INTERMEDIATE_REFRESH = 2,
        LAST_REFRESH_OF_FRAME = 3,
        FORCED_REFRESH = 4
    };

    // Has the component manager delete the registered wrapper.
    static void DeleteInstance();

    // ---- virtual operations, in slot order ----
    virtual uB_UInt GetVirtualScreenWidth() const = 0;
    virtual uB_UInt GetVirtualScreenHeight() const = 0;
    // Forwards to the environment, if one is set.
    virtual void SetScreenSize(const uB_UInt& uiWidth, const uB_UInt& uiHeight);
    virtual uB_UInt GetPhysicalScreenWidth() const = 0;
    virtual uB_UInt GetPhysicalScreenHeight() const = 0;
    virtual uB_UInt GetScreenVerticalPPI() const;
    virtual uB_UInt GetScreenHorizontalPPI() const;
    virtual void StoreWrapperState();
    virtual void RestoreWrapperState();
    // Returns the previous width.
    virtual uB_Value SetLineWidth(const uB_Value& vWidth);
    // Redraws one frame: every invalidated rectangle in turn, each followed by Refresh.
    virtual void RedrawGUI();
    // Back ends call this body first: the clipping rectangle is the new one within the
    // invalidated one. A back end then clips its drawing to m_kClippingRect.
    virtual void SetCliprect(const CGUIRect& NewClipRect) = 0;
    virtual void ResetCliprect();
    virtual void GetCliprect(CGUIRect& ClipRect) const;
    // A back end may clear the area of the invalidated rectangle before it is drawn.
    virtual void ClearInvalidRect();
    // Borders are never scaled; only the centre column and middle row stretch.
    virtual void BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kAbsRect, uB_UInt uiTopBorder,
                                  uB_UInt uiBottomBorder, uB_UInt uiLeftBorder, uB_UInt uiRightBorder,
                                  const uB_UByte& ubAlpha);
    // Makes the plane the render target (0: the screen); its rectangles replace the screen's
    // until the screen is the target again.
    virtual uB_Bool DrawToBitmap(GUIBitmapPlaneID_t uiBitmapID);
    virtual uB_Bool DrawToScreen();
    // A new zeroed array of width x height x bytes per pixel that the plane fills; the caller owns
    // it. Null when the size cannot be held.
    virtual uB_TArray<unsigned char>* GetBitmapPlaneData(const GUIBitmapPlaneID_t& eBitmapPlaneID);
    virtual void SetTargetLayer(const uB_UInt& uiLayerID);
    virtual void SetRenderingOffset(const uB_Value& vOffsetX, const uB_Value& vOffsetY);
    // IDs from 1, the lowest free one first; the plane starts at 2-D position (0, 0).
    virtual GUIBitmapPlaneID_t CreateBitmapPlane(const CGUIObject& rkParentObject, const uB_Value& vWidth,
                                                 const uB_Value& vHeight);
    virtual uB_Bool SupportCompressedFonts() const;
    // Copies width x height bytes of the glyph bitmap into a new array that the image data takes.
    virtual void LoadGlyphData(CGUIImageData* pkImageData, const uB_UInt& uiGlyphWidth, const uB_UInt& uiGlyphHeight,
                               uB_UByte* pkGlyphBitmap);
    virtual void UnloadGlyphData(CGUIImageData* pkImageData);
    virtual uB_UInt GetNOFImages();
    virtual uB_Bool ImageExists(ImageResource_t eID) = 0;
    virtual void SetOptimizedBlit(const uB_Bool& bOptimizedBlit);
    virtual void SetFilteredBlit(const uB_Bool& bFilteredBlit);
    // Forwards to the environment, if one is set.
    virtual void SetWindowCaption(const uB_String& kText);
    // Clears the component manager's slot when it still holds this wrapper. The planes are
    // deleted by DeInit, not here.
    virtual ~CGfxWrap();

    // ---- invalidation ----
    // Adds a dirty rectangle, merged with every one it overlaps so that the list stays disjoint.
    // An empty rectangle is ignored. While a frame is drawn the rectangle is kept for the next one.
    void InvalidateRect(const CGUIRect& kInvalidRect);
    void InvalidateRect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2);
    // The rectangle being redrawn now; objects draw only where they meet it.
    const CGUIRect& GetInvalidatedRect() const { return m_kInvalidatedRect; }
    const uB_TListDoubleLinked<CGUIRect>& GetInvalidatedRectList() const { return m_kInvalidatedRectList; }
    void ResetInvalidation();
    // The next RedrawGUI starts with Refresh(FORCED_REFRESH).
    void ForceRefresh() { m_bForceRefresh = true; }
    // Every frame then redraws its own rectangles and those of the frame before.
    void SetDoubleBufferingEnforcesFlipping(uB_Bool bEnforce) { m_bDoubleBufferingEnforcesFlipping = bEnforce; }
    uB_Bool GetDoubleBufferingEnforcesFlipping() const { return m_bDoubleBufferingEnforcesFlipping; }
    void EnableDebugOutput() { m_bDebugOutput = true; }
    void DisableDebugOutput() { m_bDebugOutput = false; }
    void GetRenderingOffset(uB_Value& vOffsetX, uB_Value& vOffsetY) const;
    void SetGfxEnv(CGfxEnv* pkGfxEnv) { m_pkGfxEnv = pkGfxEnv; }

    // ---- colour and alpha ----
    // 0xAARRGGBB; the alpha goes through the global alpha.
    void SetForegroundColor(const uB_UInt& uiCol);
    void SetForegroundColor(const uB_UByte& ubRed, const uB_UByte& ubGreen, const uB_UByte& ubBlue,
                            const uB_UByte& ubAlpha);
    uB_UInt GetForegroundColor() const { return m_uiColor; }
    // ubAlpha x the global alpha factor, truncated.
    uB_UByte ApplyGlobalAlpha(uB_UByte ubAlpha) const;
    // Multiplies ubAlpha into the global alpha: drawing an object inside its parent.
    void UpdateGlobalAlpha(const uB_UByte& ubAlpha);
    void SetGlobalAlpha(const uB_UByte& ubAlpha);
    uB_UByte GetGlobalAlpha() const { return m_ubAlpha; }
    uB_Value GetGlobalAlphaFactor() const { return m_vGlobalAlphaFactor; }
    uB_Value GetLineWidth() const { return m_vLineWidth; }

    // ---- primitives, in absolute coordinates ----
    void Line(const CGUIRect& kAbsRect);
    void Rect(const CGUIRect& kAbsRect);
    void FilledRect(const CGUIRect& kAbsRect);
    void Ellipse(const CGUIRect& kAbsRect, const uB_Bool& bFilled);
    void Arc(const CGUIRect& kAbsRect, const uB_Value& vStartAngle, const uB_Value& vEndAngle,
             const uB_Value& vRotationAngle, const uB_Bool& bFilled);
    void Ring(const CGUIRect& kAbsRect, const uB_Value& vRingWidth, const uB_Value& vStartAngle,
              const uB_Value& vEndAngle, const uB_Value& vRotationAngle, const uB_Bool& bFilled);
    // The back end gets x and y of each point in turn: 2 x uiCount values.
    void Polygon(CGUIPoint* pkPoints, const uB_UInt& uiCount, const uB_Bool& bFilled);

    // ---- text, forwarded to the registered font wrapper ----
    void Text(const uB_Value& vAbsX1, const uB_Value& vAbsY1, const uB_String* lpString);
    void SetFont(const FontResource_t& eFontID);
    void SetFontSpacing(const uB_Float& fSpacing);
    void RequiredSpace(const uB_String* pkText, uB_Value& vWidth, uB_Value& vHeight);
    void FittingNumChars(const uB_String* pkText, uB_Value vWidthMax, uB_UInt& uiNumChars, const uB_Bool& bStartAtEnd);
    uB_Int GetAscender();
    uB_Int GetDescender();
    uB_Int GetInternalLeading();
    uB_Value GetTextXPosAdjustment(CGUIText::HorAligned_t eAlignment);
    uB_Value GetTextYPosAdjustment(CGUIText::VerAligned_t eAlignment);
    void GetGlyphMetrics(uB_Char cChar, CFntWrap::GlyphMetrics_t& kMetrics);
    uB_Bool SetNOFFonts(uB_UInt uiNOFFonts);
    uB_UInt GetNOFFonts();
    void LoadFont(const FontResource_t& eFontID);
    void UnloadFont(const FontResource_t& eFontID);
    void ChangeFont(const FontResource_t& eFontID, const uB_Char* pcPath, const uB_UInt& uiFontSize,
                    const CFntWrap::GUIFont_t& eFontStyle);

    // ---- images by resource ID ----
    // 0 for DUMMY_IMAGE, an illegal ID (logged) and an image that is not loaded.
    uB_UInt GetImgWidth(const ImageResource_t& eID);
    uB_UInt GetImgHeight(const ImageResource_t& eID);
    // The whole image unscaled, alpha 255 (then scaled by the global alpha).
    void BlitImg(const ImageResource_t& eID, const uB_Value& vAbsDestX, const uB_Value& vAbsDestY);
    // With bStretch the whole image fills vWidth x vHeight; without it the image is cut to that
    // size from its top-left corner and drawn unscaled.
    void BlitImgExt(const ImageResource_t& eID, const uB_Value& vAbsDestX, const uB_Value& vAbsDestY,
                    const uB_Value& vWidth, const uB_Value& vHeight, const uB_Bool& bStretch, const uB_UByte& ubAlpha);
    void BlitImgExt(const ImageResource_t& eID, const CGUIRect& kAbsRect, const uB_Bool& bStretch,
                    const uB_UByte& ubAlpha);
    // The source rectangle of the image (truncated to whole pixels) into the destination rectangle.
    void BlitImgExt(const ImageResource_t& eID, const CGUIRect& kSrcAbsRect, const CGUIRect& kDstAbsRect,
                    const uB_UByte& ubAlpha);
    // The full form into which every blit leads; the rotation centre (0.5, 0.5) is the middle.
    void BlitImgExt(const ImageResource_t& eID, const uB_UInt& uiAbsSrcX, const uB_UInt& uiAbsSrcY,
                    const uB_UInt& uiSrcWidth, const uB_UInt& uiSrcHeight, const uB_Value& vAbsDestX,
                    const uB_Value& vAbsDestY, const uB_Value& vDestWidth, const uB_Value& vDestHeight,
                    const uB_UByte& ubAlpha, const uB_Value& vAngle, const uB_Value& vRotCenterX,
                    const uB_Value& vRotCenterY);
    // The patch's top, bottom, left and right borders.
    void BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kAbsRect, const CGUINinePatch& kNinePatch,
                          const uB_UByte& ubAlpha);

    // ---- bitmap planes ----
    // An ID that names no plane gives the dummy plane (ID 0), with a logged message.
    CGUIBitmapPlane& GetBitmapPlane(GUIBitmapPlaneID_t uiBitmapID);
    // An ID outside 1 ... count is ignored; the ID is handed out again.
    void DeleteBitmapPlane(GUIBitmapPlaneID_t uiBitmapID);
    // Every plane that belongs to the object.
    void DeleteBitmapPlanes(const CGUIObject* pkObject);
    GUIBitmapPlaneID_t GetUsedBitmapPlaneID() const { return m_uiUsedRenderBitmapID; }

    // ---- other accessors ----
    CGUICommonEnums::ImageType_t GetScreenFormat() const { return m_eScreenFormat; }
    void SetScreenFormat(const CGUICommonEnums::ImageType_t& eFormat) { m_eScreenFormat = eFormat; }
    uB_Bool GetOptimizedBlit() const { return m_bOptimizedBlit; }
    uB_Bool GetFilteredBlit() const { return m_bFilteredBlit; }
    uB_String GetWrapperName() const { return m_kWrapperName; }

protected:
    // Registers itself as the component manager's graphics wrapper.
    CGfxWrap();

    // ---- protected virtual operations, in slot order ----
    virtual void Line(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2) = 0;
    virtual void Rect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2) = 0;
    virtual void FilledRect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2) = 0;
    virtual void Ellipse(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2,
                         const uB_Bool& bFilled) = 0;
    virtual void Arc(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2,
                     const uB_Value& vStartAngle, const uB_Value& vEndAngle, const uB_Value& vRotationAngle,
                     const uB_Bool& bFilled) = 0;
    virtual void Ring(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2,
                      const uB_Value& vRingWidth, const uB_Value& vStartAngle, const uB_Value& vEndAngle,
                      const uB_Value& vRotationAngle, const uB_Bool& bFilled) = 0;
    // x and y of each point in turn; uiCount is the number of values.
    virtual void Polygon(uB_Value* pvCoordinates, const uB_UInt& uiCount, const uB_Bool& bFilled) = 0;
    // With SINGLE_REFRESH and LAST_REFRESH_OF_FRAME the frame is complete and is to be made visible.
    virtual uB_Bool Refresh(RefreshCall_t eRefreshCall) = 0;
    // Draws the object tree into the rectangle: the root object's HandleDraw.
    virtual void StartHandleDraw(const CGUIRect& crkClipRect);
    virtual void StartRedrawGUI();
    virtual void EndRedrawGUI();
    virtual void DestroyScreen();
    // The base cannot grow its table: two warnings and false.
    virtual uB_Bool SetNOFImagesImpl(uB_UInt uiNOFImages);
    virtual void LoadImgImpl(const uB_String& kPath, const ImageResource_t& eID) = 0;
    virtual void LoadImgImpl(void* pkMemory, const uB_UInt& uiWidth, const uB_UInt& uiHeight,
                             const uB_UInt& eImageType, const ImageResource_t& eID) = 0;
    virtual void RefreshImage(const ImageResource_t& eID, void* pkMemory);
    virtual void UnloadImg(const ImageResource_t& eID);
    virtual uB_UInt GetImageSize(const ImageResource_t& eID) = 0;
    virtual uB_UInt GetImgWidthImpl(const ImageResource_t& eID) = 0;
    virtual uB_UInt GetImgHeightImpl(const ImageResource_t& eID) = 0;
    virtual void BlitImgExtImpl(const ImageResource_t& eID, const uB_UInt& uiAbsSrcX, const uB_UInt& uiAbsSrcY,
                                const uB_UInt& uiSrcWidth, const uB_UInt& uiSrcHeight, const uB_Value& vAbsDestX,
                                const uB_Value& vAbsDestY, const uB_Value& vDestWidth, const uB_Value& vDestHeight,
                                const uB_UByte& ubAlpha, const uB_Value& vAngle, const uB_Value& vRotCenterX,
                                const uB_Value& vRotCenterY) = 0;
    virtual void BlitImgExtImpl(const CGUIImageData& kImageData, const uB_Value& vX, const uB_Value& vY) = 0;
    // Stores the colour (0xAARRGGBB) in m_uiColor.
    virtual void SetForegroundColorImpl(const uB_UByte& ubRed, const uB_UByte& ubGreen, const uB_UByte& ubBlue,
                                        const uB_UByte& ubAlpha) = 0;
    // The base makes a plain plane; back ends make planes of their own kind.
    virtual CGUIBitmapPlane* CreateGfxDependentBitmap(GUIBitmapPlaneID_t uiNewBitmapID,
                                                      const CGUIObject& rkParentObject, const uB_Value& vWidth,
                                                      const uB_Value& vHeight);
    // False while the screen is the target.
    virtual uB_Bool FinishDrawToBitmap();

    // ---- for the resource manager, the image cache and the background loader ----
    // Loads unless the image exists already, under the semaphore.
    void LoadImg(const uB_String& kPath, const ImageResource_t& eID);
    void LoadImg(void* pkMemory, const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_UInt& eImageType,
                 const ImageResource_t& eID);
    uB_Bool SetNOFImages(uB_UInt uiNOFImages);
    // The same semaphore around the test, the size query and the unload, for callers that meet
    // the background loader (the semaphore does not nest: never call these while holding it).
    uB_Bool ImageExistsLocked(const ImageResource_t& eID);
    uB_UInt GetImageSizeLocked(const ImageResource_t& eID);
    void UnloadImgLocked(const ImageResource_t& eID);

    // ---- scratch memory for back ends and the font wrapper ----
    // At least uiSize bytes, valid until ReleaseWorkingMemory; null without working memory.
    void* GetWorkingMemory(const uB_UInt& uiSize);
    void ReleaseWorkingMemory();

    void SetInvalidatedRect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2);
    void SetInvalidatedRect(const CGUIRect& NewAbsRect);
    void ResetInvalidatedRect();

    // Made on first use: a 1 x 1 plane of a plain object of the wrapper's own.
    CGUIBitmapPlane& GetDummyBitmap();
    // Deletes every plane, the dummy plane and its object; the root object's destructor calls it.
    void DeInit();

    // Invalidation and redraw.
    uB_TListDoubleLinked<CGUIRect> m_kInvalidatedRectList;
    uB_TListDoubleLinked<CGUIRect> m_kLastFrameInvalidatedRectList;
    // What objects invalidate while a frame is drawn, merged into the list when the frame ends.
    uB_TListDoubleLinked<CGUIRect> m_kDeferredInvalidatedRectList;
    uB_Bool m_bDoubleBufferingEnforcesFlipping;
    CGUIRect m_kInvalidatedRect;
    CGUIRect m_kClippingRect;
    uB_Bool m_bInvalidationInLastFrame;
    uB_Bool m_bCurrentlyRedrawing;
    uB_Bool m_bForceRefresh;
    uB_UInt m_uiRedrawGUICounter;
    uB_Value m_vRenderingOffsetX;
    uB_Value m_vRenderingOffsetY;
    uB_Bool m_bDebugOutput;
    CGfxEnv* m_pkGfxEnv;

    // Drawing, images and fonts.
    uB_UInt m_uiScreenWidth;
    uB_UInt m_uiScreenHeight;
    uB_Value m_vLineWidth;
    uB_UInt m_uiNOFImages;
    uB_UInt m_uiColor;
    uB_UByte m_ubAlpha;
    uB_Value m_vGlobalAlphaFactor;
    uB_Semaphore m_kGfxWrapSemaphore;
    uB_String m_kWrapperName;
    uB_Bool m_bOptimizedBlit;
    uB_Bool m_bFilteredBlit;
    WorkingMemory* m_pkWorkingMemory;
    CGUICommonEnums::ImageType_t m_eScreenFormat;

    // Bitmap planes and the render target; the plane with ID n lies at index n - 1.
    CGUIBitmapPlane* m_pkDummyBitmap;
    CGUIObject* m_pkDummyGUIObject;
    uB_TArray<CGUIBitmapPlane*> m_apBitmaps;
    CGUIRect m_kRealInvalidatedRect;
    CGUIRect m_kRealClipRect;
    GUIBitmapPlaneID_t m_uiUsedRenderBitmapID;

    // Table index of an image ID: the framework's 77 images lie below DUMMY_IMAGE.
    static constexpr uB_UInt cuiNOFFrameworkImages = static_cast<uB_UInt>(-(IMG_START_TAG + 1));

    // Callers of the protected loading, colour, memory and shut-down operations.
    friend class CGUI;
    friend class CGUIObject;
    friend class CFntWrap;
    friend class CFntWrapFreeType;
    friend class CGUIResourceManager;
    friend class CGUIImageCache;
    friend class CGUIImageCacheImpl;

private:
    CGfxWrap(const CGfxWrap&);
    CGfxWrap& operator=(const CGfxWrap&);

    GUIBitmapPlaneID_t GetFreeBitmapID();
    // The merge rule into one list.
    static void MergeInvalidRect(uB_TListDoubleLinked<CGUIRect>& rkList, const CGUIRect& kInvalidRect);
    // Index check and image-cache access of the blits and size queries; false: nothing to do.
    uB_Bool CheckImageID(const ImageResource_t& eID, const uB_Char* pcCaller);
    // Ends a frame on every exit of the rectangle walk; see RedrawGUI.
    void FinishRedraw();

    class CRedrawGuard;
};

#endif
