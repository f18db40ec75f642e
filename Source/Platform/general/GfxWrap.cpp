// CGfxWrap: dirty-rectangle merge, redraw of a frame, drawing and image operations, text forwarding, bitmap planes and render targets.
#include "GfxWrap.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GUISaturate.h"
#include "GUITrace.h"
#include "GfxEnv.h"
#include "WorkingMemory.h"

#include <cstring>

// Services of other layers that are not part of the framework yet: each call is made once its
// class is there, and is skipped until then.
#if __has_include("GUIProfiler.h")
#include "GUIProfiler.h"
// Set only when the profiler header is found. GFXWRAP_PROFILE then expands to real profiler calls;
// without it, every profiling call in this file compiles to nothing.
#define GFXWRAP_HAS_PROFILER 1
#endif
#if __has_include("GUIImageCache.h")
#include "GUIImageCache.h"
// Controls whether NotifyImageAccess forwards to the image cache or just discards the ID.
#define GFXWRAP_HAS_IMAGECACHE 1
#endif
#if __has_include("GUINinePatch.h")
#include "GUINinePatch.h"
// The BlitImgNinePatch overload that takes a CGUINinePatch is compiled only when this is defined.
#define GFXWRAP_HAS_NINEPATCH 1
#endif
#if __has_include("GUIImageData.h")
#include "GUIImageData.h"
// LoadGlyphData has a body only when this is defined; otherwise it ignores all of its arguments.
#define GFXWRAP_HAS_IMAGEDATA 1
#endif

namespace
{
// Size given to the WorkingMemory block that the constructor allocates. GetWorkingMemory hands out
// memory from that one block.
const uB_UInt cuiWorkingMemorySize = 2000;
// Glyphs are images from outside input: the same bound per side as every image.
const uB_UInt cuiMaxGlyphSide = 32767;

#ifdef GFXWRAP_HAS_PROFILER
// Profiling is measured only while a profiler is registered; drawing never creates one.
#define GFXWRAP_PROFILE(kCall)                                                    \
    do                                                                            \
    {                                                                             \
        CGUIComponentManager& rkProfiled = CGUIComponentManager::GetInstance();   \
        if (rkProfiled.HasProfiler())                                             \
            rkProfiled.GetProfiler().kCall;                                       \
    } while (false)
#else
// Without a profiler the macro argument is never evaluated. A call such as
// DisplayInvalidation(m_kInvalidatedRect) costs nothing and cannot fail.
#define GFXWRAP_PROFILE(kCall) ((void)0)
#endif

// Without a root object there is no tree to refresh or draw.
void UpdateRootInvalidation()
{
    // RedrawGUI calls this before it reads the invalidation list. StartHandleDraw checks IsCreated
    // in the same way before it draws the tree.
    if (CGUI::IsCreated())
        CGUI::GetInstance().UpdateInvalidation();
}

// CheckImageID calls this only for IDs that passed the range check and are not DUMMY_IMAGE. The
// cache is told before ImageExists is asked.
void NotifyImageAccess(const ImageResource_t& eID)
{
#ifdef GFXWRAP_HAS_IMAGECACHE
    CGUIImageCache::NotifyImageAccess(eID);
#else
    (void)eID;
#endif
}


// A coordinate used as an unsigned pixel position or size: truncated, never below 0.
uB_UInt TruncToUInt(uB_Value v)
{
    // Any negative result is clamped. For example, -2.5 gives 0, so a rectangle reaching left of
    // the origin never becomes a huge unsigned position.
    const uB_Int i = GUITruncToInt(v);
    return i < 0 ? 0u : static_cast<uB_UInt>(i);
}

// Used only to build debug log lines; the fractional part is dropped.
uB_String IntText(uB_Value v)
{
    return uB_String(GUITruncToInt(v));
}
}  // namespace

// Ends a frame on every way out of the rectangle walk, an exception from drawing included: the
// redraw flag must not stay set, or every later invalidation would be held back for good.
class CGfxWrap::CRedrawGuard
{
public:
    // RedrawGUI builds the guard only after its early return. A frame that skips drawing therefore
    // never runs FinishRedraw, which is fine because it never set m_bCurrentlyRedrawing.
    explicit CRedrawGuard(CGfxWrap& rkWrap) : m_rkWrap(rkWrap) {}
    // Runs on normal exit and during stack unwinding alike.
    ~CRedrawGuard() { m_rkWrap.FinishRedraw(); }

private:
    // Declared but not defined, so a guard cannot be copied. A copy would run FinishRedraw a
    // second time.
    CRedrawGuard(const CRedrawGuard&);
    CRedrawGuard& operator=(const CRedrawGuard&);
    CGfxWrap& m_rkWrap;
};

// m_bInvalidationInLastFrame starts true. The first RedrawGUI therefore passes the early-return
// check even with an empty list and runs once through the guarded path.
CGfxWrap::CGfxWrap()
    : m_bDoubleBufferingEnforcesFlipping(false),
      m_bInvalidationInLastFrame(true),
      m_bCurrentlyRedrawing(false),
      m_bForceRefresh(false),
      m_uiRedrawGUICounter(0),
      m_vRenderingOffsetX(0.0f),
      m_vRenderingOffsetY(0.0f),
      m_bDebugOutput(false),
      m_pkGfxEnv(nullptr),
      m_uiScreenWidth(0),
      m_uiScreenHeight(0),
      m_vLineWidth(1.0f),
      m_uiNOFImages(cuiNOFImageResources),
      m_uiColor(0),
      m_ubAlpha(255),
      m_vGlobalAlphaFactor(1.0f),
      m_kWrapperName("UNDEF"),
      m_bOptimizedBlit(true),
      m_bFilteredBlit(true),
      m_pkWorkingMemory(nullptr),
      m_eScreenFormat(CGUICommonEnums::IMAGE_FORMAT),
      m_pkDummyBitmap(nullptr),
      m_pkDummyGUIObject(nullptr),
      m_uiUsedRenderBitmapID(0)
{
    // The current dirty rectangle starts as zero and non-comprehensive, the same state every frame
    // ends in.
    ResetInvalidatedRect();
    // The clip rectangle and the two saved screen rectangles also start non-comprehensive, so
    // nothing counts as set before the first frame or the first switch to a bitmap plane.
    m_kClippingRect.SetComprehensive(false);
    m_kRealInvalidatedRect.SetComprehensive(false);
    m_kRealClipRect.SetComprehensive(false);
    // This semaphore serialises image loading and the *Locked queries below.
    m_kGfxWrapSemaphore.Create("GfxWrapSemaphore");
    // Allocated before registering, so that a failure leaves no half-built wrapper registered.
    m_pkWorkingMemory = new WorkingMemory(cuiWorkingMemorySize);
    // Registration comes last. Until this point no other component can reach the wrapper through
    // the manager.
    CGUIComponentManager::GetInstance().SetGfxWrap(this);
}

CGfxWrap::~CGfxWrap()
{
    // The pointer is nulled so that GetWorkingMemory and ReleaseWorkingMemory, if called later,
    // return nullptr or do nothing.
    delete m_pkWorkingMemory;
    m_pkWorkingMemory = nullptr;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The wrapper unregisters only if the manager still points at this object. Destroying an older
    // wrapper after a newer one has registered leaves the newer one in place.
    if (rkManager.HasGfxWrap() && &rkManager.GetGfxWrap() == this)
        rkManager.SetGfxWrap(nullptr);
}

void CGfxWrap::DeleteInstance()
{
    // Deletion goes through the component manager rather than through this object directly.
    CGUIComponentManager::GetInstance().DeleteGfxWrap();
}

// ---------------------------------------------------------------------------------------------
// Invalidation and redraw

void CGfxWrap::MergeInvalidRect(uB_TListDoubleLinked<CGUIRect>& rkList, const CGUIRect& kInvalidRect)
{
    // Works on a copy that grows as it absorbs entries. Example: the list holds (0,0,10,10) and
    // (20,0,30,10), and (8,0,22,5) arrives. It absorbs the first entry to give (0,0,22,10), then
    // the second to give (0,0,30,10). One entry remains, and no two entries in the list overlap.
    CGUIRect kRect(kInvalidRect);
    // A grown rectangle may now overlap entries already passed, so the scan starts again from
    // the front after every merge.
    uB_Bool bMerged = true;
    while (bMerged)
    {
        bMerged = false;
        for (uB_TSafeIterator<CGUIRect> kIter = rkList.GetBeginSafe(); kIter.IsValid(); ++kIter)
        {
            if ((*kIter).Overlaps(kRect))
            {
                kRect.Union(*kIter);
                // After the removal the loop breaks at once, so the iterator is never advanced
                // past the removed entry.
                rkList.Remove(kIter);
                bMerged = true;
                break;
            }
        }
    }
    // The merged rectangle always goes to the end. RedrawGUI labels entries FIRST, INTERMEDIATE or
    // LAST by this list order.
    rkList.AddAtEnd(kRect);
}

void CGfxWrap::InvalidateRect(const CGUIRect& kInvalidRect)
{
    // A non-comprehensive rectangle is how this code marks "no area" (see ResetInvalidatedRect),
    // so it is dropped.
    if (!kInvalidRect.IsComprehensive())
        return;
    // The list is being walked: what is drawn now is already decided, the area belongs to the next frame.
    if (m_bCurrentlyRedrawing)
        MergeInvalidRect(m_kDeferredInvalidatedRectList, kInvalidRect);
    else
        MergeInvalidRect(m_kInvalidatedRectList, kInvalidRect);
}

// Convenience form: builds a rectangle from two corners and applies the same deferral rule.
void CGfxWrap::InvalidateRect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2)
{
    InvalidateRect(CGUIRect(vX1, vY1, vX2, vY2));
}

// Only the current list is cleared. The deferred list survives, and FinishRedraw relies on that
// when it calls this first.
void CGfxWrap::ResetInvalidation()
{
    m_kInvalidatedRectList.RemoveAll();
    ResetInvalidatedRect();
}

void CGfxWrap::SetInvalidatedRect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2)
{
    if (m_bDebugOutput)
    {
        // Coordinates are logged truncated to integers.
        GUI_LOG_DEBUG(uB_String("CGfxWrap::SetInvalidatedRect: vX1: ") + IntText(vX1) + ", vY1: " + IntText(vY1) +
                      ", vX2: " + IntText(vX2) + ", vY2: " + IntText(vY2) + ".\n");
    }
    m_kInvalidatedRect.Assign(vX1, vY1, vX2, vY2);
}

// DrawToBitmap, DrawToScreen and DeInit use this form to swap between a plane's full area and the
// saved screen rectangle.
void CGfxWrap::SetInvalidatedRect(const CGUIRect& NewAbsRect)
{
    m_kInvalidatedRect = NewAbsRect;
}

// The zero rectangle is also marked non-comprehensive, so SetCliprect's intersection against it
// has no valid area until a frame sets a real one.
void CGfxWrap::ResetInvalidatedRect()
{
    m_kInvalidatedRect.Assign(0.0f, 0.0f, 0.0f, 0.0f);
    m_kInvalidatedRect.SetComprehensive(false);
}

// The order matters. The drawn list is cleared first, the redraw flag is dropped next, then the
// deferred rectangles are merged in, so the next frame starts with exactly the areas invalidated
// during this one. The deferred list is emptied before the merge so it also starts the next frame
// empty.
void CGfxWrap::FinishRedraw()
{
    ResetInvalidation();
    m_bCurrentlyRedrawing = false;
    uB_TListDoubleLinked<CGUIRect> kDeferred(m_kDeferredInvalidatedRectList);
    m_kDeferredInvalidatedRectList.RemoveAll();
    for (uB_TIterator<CGUIRect> kIter = kDeferred.GetBegin(); kIter.IsValid(); ++kIter)
        MergeInvalidRect(m_kInvalidatedRectList, *kIter);
}

void CGfxWrap::RedrawGUI()
{
    // Each frame starts at full opacity. A global alpha factor left from the previous frame would
    // otherwise scale every colour and blit through ApplyGlobalAlpha.
    m_ubAlpha = 255;
    m_vGlobalAlphaFactor = 1.0f;
    // The flag is cleared before the call, so a forced refresh happens once. It runs outside the
    // guard while m_bCurrentlyRedrawing is false, so anything it invalidates joins this frame's
    // list.
    if (m_bForceRefresh)
    {
        m_bForceRefresh = false;
        Refresh(FORCED_REFRESH);
    }
    UpdateRootInvalidation();

    // With flipping enforced, each rectangle is drawn in two consecutive frames. Frame 1 draws A
    // and remembers A. Frame 2 draws its own B plus A, then remembers only B. The InvalidateRect
    // calls here go to the main list because the redraw flag is still false.
    if (m_bDoubleBufferingEnforcesFlipping)
    {
        // The next frame repeats this frame's own rectangles, not the ones it inherits now.
        uB_TListDoubleLinked<CGUIRect> kOwn(m_kInvalidatedRectList);
        for (uB_TIterator<CGUIRect> kIter = m_kLastFrameInvalidatedRectList.GetBegin(); kIter.IsValid(); ++kIter)
            InvalidateRect(*kIter);
        m_kLastFrameInvalidatedRectList = kOwn;
    }

    // StartRedrawGUI and EndRedrawGUI are paired on both exits, including frames that draw
    // nothing.
    StartRedrawGUI();
    // A frame is skipped only when nothing is dirty and nothing was drawn last frame. The first
    // empty frame after a drawing frame still passes: it clears m_bInvalidationInLastFrame,
    // reports StartRedraw, skips the loop and ends. The frame after that returns here.
    if (m_kInvalidatedRectList.IsEmpty() && !m_bInvalidationInLastFrame)
    {
        EndRedrawGUI();
        return;
    }
    GFXWRAP_PROFILE(StartRedraw());
    m_bInvalidationInLastFrame = false;

    // From here on, both the normal end and an exception leave through FinishRedraw.
    CRedrawGuard kGuard(*this);
    if (!m_kInvalidatedRectList.IsEmpty())
    {
        m_bInvalidationInLastFrame = true;
        // Set before any drawing. InvalidateRect calls made from HandleDraw or Refresh then go to
        // the deferred list and cannot change the list being walked.
        m_bCurrentlyRedrawing = true;
        // The counter cycles through 0 to 999; after 999 the next frame gives 0.
        m_uiRedrawGUICounter = (m_uiRedrawGUICounter + 1) % 1000;
        GFXWRAP_PROFILE(StartMeasurementFPS());
        // Drawing still goes ahead without an environment; only the layer update is skipped.
        if (m_pkGfxEnv != nullptr)
            m_pkGfxEnv->UpdateLayerPositions();

        // The count is read once. While m_bCurrentlyRedrawing is set, InvalidateRect adds nothing
        // to this list, so the first/last labels below stay in step with the walk.
        const uB_UInt uiCount = m_kInvalidatedRectList.GetQuantity();
        uB_UInt uiIndex = 0;
        for (uB_TSafeIterator<CGUIRect> kIter = m_kInvalidatedRectList.GetBeginSafe(); kIter.IsValid();
             ++kIter, ++uiIndex)
        {
            const CGUIRect kRect = *kIter;
            // A skipped entry still advances uiIndex, because the increment is in the loop header.
            if (!kRect.IsComprehensive())
                continue;
            // m_kInvalidatedRect is what SetCliprect intersects with, so everything drawn for this
            // entry is confined to it.
            SetInvalidatedRect(kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2());
            ClearInvalidRect();
            StartHandleDraw(m_kInvalidatedRect);
            GFXWRAP_PROFILE(DisplayInvalidation(m_kInvalidatedRect));

            const uB_Bool bLast = uiIndex + 1 == uiCount;
            // The profiler draws with the whole screen as the dirty area. The entry's own
            // rectangle is restored before Refresh so the refresh covers only that area.
            if (bLast)
            {
                // The profiler's display may draw anywhere on the screen.
                SetInvalidatedRect(0.0f, 0.0f, static_cast<uB_Value>(GetPhysicalScreenWidth()),
                                   static_cast<uB_Value>(GetPhysicalScreenHeight()));
                GFXWRAP_PROFILE(Draw());
                SetInvalidatedRect(kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2());
                GFXWRAP_PROFILE(EndMeasurementFPS());
            }

            // Worked example: a list of 1 gives SINGLE_REFRESH; a list of 3 gives
            // FIRST_REFRESH_OF_FRAME, INTERMEDIATE_REFRESH, LAST_REFRESH_OF_FRAME, in that order.
            RefreshCall_t eCall = INTERMEDIATE_REFRESH;
            if (uiCount < 2)
                eCall = SINGLE_REFRESH;
            else if (uiIndex == 0)
                eCall = FIRST_REFRESH_OF_FRAME;
            else if (bLast)
                eCall = LAST_REFRESH_OF_FRAME;

            // The profiler's redraw phase ends and its refresh phase begins at the frame's first
            // Refresh. The refresh phase ends after the last one.
            if (eCall == SINGLE_REFRESH || eCall == FIRST_REFRESH_OF_FRAME)
            {
                GFXWRAP_PROFILE(EndRedraw());
                GFXWRAP_PROFILE(StartRefresh());
            }
            Refresh(eCall);
            if (eCall == SINGLE_REFRESH || eCall == LAST_REFRESH_OF_FRAME)
                GFXWRAP_PROFILE(EndRefresh());
        }
    }
    EndRedrawGUI();
    // The guard resets the list, clears the redraw flag and brings in what was invalidated meanwhile.
}

// The clip rectangle passed on is the entry's dirty rectangle. Without a root object nothing is
// drawn.
void CGfxWrap::StartHandleDraw(const CGUIRect& crkClipRect)
{
    if (CGUI::IsCreated())
        CGUI::GetInstance().HandleDraw(crkClipRect);
}

// StartRedrawGUI does nothing here. RedrawGUI calls it and EndRedrawGUI around every frame, and
// ClearInvalidRect once per rectangle before it is drawn.
void CGfxWrap::StartRedrawGUI() {}

void CGfxWrap::EndRedrawGUI() {}

void CGfxWrap::ClearInvalidRect() {}

// The clip is always cut down to the current dirty rectangle. Example: a request of (0,0,100,100)
// with dirty area (50,50,200,200) gives (50,50,100,100).
void CGfxWrap::SetCliprect(const CGUIRect& NewClipRect)
{
    m_kClippingRect = NewClipRect;
    m_kClippingRect.InterSect(m_kInvalidatedRect);
    if (m_bDebugOutput)
    {
        GUI_LOG_DEBUG(uB_String("CGfxWrap::SetCliprect: Clp ") + IntText(m_kClippingRect.GetX1()) + " " +
                      IntText(m_kClippingRect.GetY1()) + " " + IntText(m_kClippingRect.GetX2()) + " " +
                      IntText(m_kClippingRect.GetY2()) +
                      (m_kClippingRect.IsComprehensive() ? " comprehensive.\n" : " non-comprehensive.\n"));
    }
}

// Only the flag is cleared; the old coordinates remain but no longer count as a clip.
void CGfxWrap::ResetCliprect()
{
    m_kClippingRect.SetComprehensive(false);
}

void CGfxWrap::GetCliprect(CGUIRect& ClipRect) const
{
    ClipRect = m_kClippingRect;
}

// The primitives, Text, the Polygon point form and the full BlitImgExt add this offset to their
// destination coordinates.
void CGfxWrap::SetRenderingOffset(const uB_Value& vOffsetX, const uB_Value& vOffsetY)
{
    m_vRenderingOffsetX = vOffsetX;
    m_vRenderingOffsetY = vOffsetY;
}

void CGfxWrap::GetRenderingOffset(uB_Value& vOffsetX, uB_Value& vOffsetY) const
{
    vOffsetX = m_vRenderingOffsetX;
    vOffsetY = m_vRenderingOffsetY;
}

// ---------------------------------------------------------------------------------------------
// Screen, state and hooks

void CGfxWrap::SetScreenSize(const uB_UInt& uiWidth, const uB_UInt& uiHeight)
{
    // Without an environment the request is ignored.
    if (m_pkGfxEnv != nullptr)
        m_pkGfxEnv->SetScreenSize(uiWidth, uiHeight);
}

uB_UInt CGfxWrap::GetScreenVerticalPPI() const
{
    // A fixed value, returned the same whatever the screen or environment.
    return 72;
}

uB_UInt CGfxWrap::GetScreenHorizontalPPI() const
{
    return 72;
}

void CGfxWrap::StoreWrapperState() {}

void CGfxWrap::RestoreWrapperState() {}

// Returns the previous width so a caller can restore it. For example, with a width of 1,
// SetLineWidth(3) returns 1.
uB_Value CGfxWrap::SetLineWidth(const uB_Value& vWidth)
{
    const uB_Value vOld = m_vLineWidth;
    m_vLineWidth = vWidth;
    return vOld;
}

void CGfxWrap::SetTargetLayer(const uB_UInt&) {}

uB_Bool CGfxWrap::SupportCompressedFonts() const
{
    return false;
}

void CGfxWrap::LoadGlyphData(CGUIImageData* pkImageData, const uB_UInt& uiGlyphWidth, const uB_UInt& uiGlyphHeight,
                             uB_UByte* pkGlyphBitmap)
{
#ifdef GFXWRAP_HAS_IMAGEDATA
    if (pkImageData == nullptr)
        return;
    // Both sides are checked before multiplying. At the bound the product is 32767 × 32767 =
    // 1,073,676,289, which the 64-bit multiply holds without overflow.
    if (uiGlyphWidth > cuiMaxGlyphSide || uiGlyphHeight > cuiMaxGlyphSide)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrap::LoadGlyphData: Glyph of ") + uB_String(uiGlyphWidth) + " x " +
                      uB_String(uiGlyphHeight) + " pixels refused.\n");
        return;
    }
    const unsigned long long ullSize = static_cast<unsigned long long>(uiGlyphWidth) * uiGlyphHeight;
    // The trailing () zero-fills the buffer. At least one byte is allocated, so a 0-pixel glyph or
    // a null source still gives SetData a valid, blank buffer of one byte per pixel.
    uB_UByte* pubData = new uB_UByte[ullSize > 0 ? ullSize : 1]();
    if (pkGlyphBitmap != nullptr && ullSize > 0)
        std::memcpy(pubData, pkGlyphBitmap, static_cast<size_t>(ullSize));
    pkImageData->SetData(pubData);
#else
    (void)pkImageData;
    (void)uiGlyphWidth;
    (void)uiGlyphHeight;
    (void)pkGlyphBitmap;
    (void)cuiMaxGlyphSide;
#endif
}

void CGfxWrap::UnloadGlyphData(CGUIImageData*) {}

uB_UInt CGfxWrap::GetNOFImages()
{
    return m_uiNOFImages;
}

// These flags are only stored in the code shown here.
void CGfxWrap::SetOptimizedBlit(const uB_Bool& bOptimizedBlit)
{
    m_bOptimizedBlit = bOptimizedBlit;
}

void CGfxWrap::SetFilteredBlit(const uB_Bool& bFilteredBlit)
{
    m_bFilteredBlit = bFilteredBlit;
}

void CGfxWrap::SetWindowCaption(const uB_String& kText)
{
    if (m_pkGfxEnv != nullptr)
        m_pkGfxEnv->SetWindowCaption(kText);
}

void CGfxWrap::DestroyScreen() {}

// ---------------------------------------------------------------------------------------------
// Colour and alpha

void CGfxWrap::SetForegroundColor(const uB_UInt& uiCol)
{
    // The packed colour is read as alpha, red, green, blue from the high byte down. For example,
    // 0x80FF0000 gives red 255, green 0, blue 0 and alpha 128 before the global factor is applied.
    SetForegroundColorImpl(static_cast<uB_UByte>((uiCol >> 16) & 0xFFu), static_cast<uB_UByte>((uiCol >> 8) & 0xFFu),
                           static_cast<uB_UByte>(uiCol & 0xFFu),
                           ApplyGlobalAlpha(static_cast<uB_UByte>((uiCol >> 24) & 0xFFu)));
}

void CGfxWrap::SetForegroundColor(const uB_UByte& ubRed, const uB_UByte& ubGreen, const uB_UByte& ubBlue,
                                  const uB_UByte& ubAlpha)
{
    SetForegroundColorImpl(ubRed, ubGreen, ubBlue, ApplyGlobalAlpha(ubAlpha));
}

// The result is truncated. For example, alpha 255 with factor 0.5 gives 127.5, which becomes 127.
uB_UByte CGfxWrap::ApplyGlobalAlpha(uB_UByte ubAlpha) const
{
    // The factor lies in [0, 1], so the product stays within a byte.
    return static_cast<uB_UByte>(static_cast<uB_Value>(ubAlpha) * m_vGlobalAlphaFactor);
}

// Nests with the current level instead of replacing it. From SetGlobalAlpha(128), a call of
// UpdateGlobalAlpha(128) gives 128 × 128/255 = 64.25, which becomes 64, and the factor becomes
// 64/255.
void CGfxWrap::UpdateGlobalAlpha(const uB_UByte& ubAlpha)
{
    m_ubAlpha = ApplyGlobalAlpha(ubAlpha);
    m_vGlobalAlphaFactor = static_cast<uB_Value>(m_ubAlpha) / 255.0f;
}

// Replaces the level outright. RedrawGUI resets it to 255 at the start of each frame.
void CGfxWrap::SetGlobalAlpha(const uB_UByte& ubAlpha)
{
    m_ubAlpha = ubAlpha;
    m_vGlobalAlphaFactor = static_cast<uB_Value>(ubAlpha) / 255.0f;
}

// ---------------------------------------------------------------------------------------------
// Primitives: absolute coordinates plus the rendering offset

void CGfxWrap::Line(const CGUIRect& kAbsRect)
{
    // Each rectangle form adds the rendering offset to both corners and then calls the coordinate
    // overload, so the offset is applied exactly once.
    Line(kAbsRect.GetX1() + m_vRenderingOffsetX, kAbsRect.GetY1() + m_vRenderingOffsetY,
         kAbsRect.GetX2() + m_vRenderingOffsetX, kAbsRect.GetY2() + m_vRenderingOffsetY);
}

void CGfxWrap::Rect(const CGUIRect& kAbsRect)
{
    Rect(kAbsRect.GetX1() + m_vRenderingOffsetX, kAbsRect.GetY1() + m_vRenderingOffsetY,
         kAbsRect.GetX2() + m_vRenderingOffsetX, kAbsRect.GetY2() + m_vRenderingOffsetY);
}

void CGfxWrap::FilledRect(const CGUIRect& kAbsRect)
{
    FilledRect(kAbsRect.GetX1() + m_vRenderingOffsetX, kAbsRect.GetY1() + m_vRenderingOffsetY,
               kAbsRect.GetX2() + m_vRenderingOffsetX, kAbsRect.GetY2() + m_vRenderingOffsetY);
}

void CGfxWrap::Ellipse(const CGUIRect& kAbsRect, const uB_Bool& bFilled)
{
    Ellipse(kAbsRect.GetX1() + m_vRenderingOffsetX, kAbsRect.GetY1() + m_vRenderingOffsetY,
            kAbsRect.GetX2() + m_vRenderingOffsetX, kAbsRect.GetY2() + m_vRenderingOffsetY, bFilled);
}

void CGfxWrap::Arc(const CGUIRect& kAbsRect, const uB_Value& vStartAngle, const uB_Value& vEndAngle,
                   const uB_Value& vRotationAngle, const uB_Bool& bFilled)
{
    Arc(kAbsRect.GetX1() + m_vRenderingOffsetX, kAbsRect.GetY1() + m_vRenderingOffsetY,
        kAbsRect.GetX2() + m_vRenderingOffsetX, kAbsRect.GetY2() + m_vRenderingOffsetY, vStartAngle, vEndAngle,
        vRotationAngle, bFilled);
}

void CGfxWrap::Ring(const CGUIRect& kAbsRect, const uB_Value& vRingWidth, const uB_Value& vStartAngle,
                    const uB_Value& vEndAngle, const uB_Value& vRotationAngle, const uB_Bool& bFilled)
{
    Ring(kAbsRect.GetX1() + m_vRenderingOffsetX, kAbsRect.GetY1() + m_vRenderingOffsetY,
         kAbsRect.GetX2() + m_vRenderingOffsetX, kAbsRect.GetY2() + m_vRenderingOffsetY, vRingWidth, vStartAngle,
         vEndAngle, vRotationAngle, bFilled);
}

// A null array or a count of 0 draws nothing.
void CGfxWrap::Polygon(CGUIPoint* pkPoints, const uB_UInt& uiCount, const uB_Bool& bFilled)
{
    if (pkPoints == nullptr || uiCount == 0)
        return;
    // Two values per point must still be countable by the back end's unsigned count.
    const unsigned long long ullValues = 2ull * uiCount;
    // The limit is on values, not points. For example, 3 points give 6 values, laid out as x0, y0,
    // x1, y1, x2, y2.
    if (ullValues > 0xFFFFFFFFull)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrap::Polygon: Too many points (") + uB_String(uiCount) + ").\n");
        return;
    }
    // Owned by the array, so that a throwing back end does not leak it.
    uB_TArray<uB_Value> kCoordinates;
    kCoordinates.SetQuantity(static_cast<uB_UInt>(ullValues), false);
    for (uB_UInt i = 0; i < uiCount; ++i)
    {
        kCoordinates[2 * i] = pkPoints[i].GetX() + m_vRenderingOffsetX;
        kCoordinates[2 * i + 1] = pkPoints[i].GetY() + m_vRenderingOffsetY;
    }
    // The count passed on is the number of values, twice the number of points.
    Polygon(kCoordinates.GetArray(), static_cast<uB_UInt>(ullValues), bFilled);
}

// ---------------------------------------------------------------------------------------------
// Text: forwarded unchanged to the registered font wrapper

void CGfxWrap::Text(const uB_Value& vAbsX1, const uB_Value& vAbsY1, const uB_String* lpString)
{
    // Of the font calls, only Text adds the rendering offset; the others are forwarded unchanged.
    CGUIComponentManager::GetInstance().GetFntWrap().Text(vAbsX1 + m_vRenderingOffsetX, vAbsY1 + m_vRenderingOffsetY,
                                                          lpString);
}

void CGfxWrap::SetFont(const FontResource_t& eFontID)
{
    CGUIComponentManager::GetInstance().GetFntWrap().SetFont(eFontID);
}

void CGfxWrap::SetFontSpacing(const uB_Float& fSpacing)
{
    CGUIComponentManager::GetInstance().GetFntWrap().SetFontSpacing(fSpacing);
}

void CGfxWrap::RequiredSpace(const uB_String* pkText, uB_Value& vWidth, uB_Value& vHeight)
{
    CGUIComponentManager::GetInstance().GetFntWrap().RequiredSpace(pkText, vWidth, vHeight);
}

void CGfxWrap::FittingNumChars(const uB_String* pkText, uB_Value vWidthMax, uB_UInt& uiNumChars,
                               const uB_Bool& bStartAtEnd)
{
    CGUIComponentManager::GetInstance().GetFntWrap().FittingNumChars(pkText, vWidthMax, uiNumChars, bStartAtEnd);
}

uB_Int CGfxWrap::GetAscender()
{
    return CGUIComponentManager::GetInstance().GetFntWrap().GetAscender();
}

uB_Int CGfxWrap::GetDescender()
{
    return CGUIComponentManager::GetInstance().GetFntWrap().GetDescender();
}

uB_Int CGfxWrap::GetInternalLeading()
{
    return CGUIComponentManager::GetInstance().GetFntWrap().GetInternalLeading();
}

uB_Value CGfxWrap::GetTextXPosAdjustment(CGUIText::HorAligned_t eAlignment)
{
    return CGUIComponentManager::GetInstance().GetFntWrap().GetTextXPosAdjustment(eAlignment);
}

uB_Value CGfxWrap::GetTextYPosAdjustment(CGUIText::VerAligned_t eAlignment)
{
    return CGUIComponentManager::GetInstance().GetFntWrap().GetTextYPosAdjustment(eAlignment);
}

void CGfxWrap::GetGlyphMetrics(uB_Char cChar, CFntWrap::GlyphMetrics_t& kMetrics)
{
    CGUIComponentManager::GetInstance().GetFntWrap().GetGlyphMetrics(cChar, kMetrics);
}

uB_Bool CGfxWrap::SetNOFFonts(uB_UInt uiNOFFonts)
{
    return CGUIComponentManager::GetInstance().GetFntWrap().SetNOFFonts(uiNOFFonts);
}

uB_UInt CGfxWrap::GetNOFFonts()
{
    return CGUIComponentManager::GetInstance().GetFntWrap().GetNOFFonts();
}

void CGfxWrap::LoadFont(const FontResource_t& eFontID)
{
    CGUIComponentManager::GetInstance().GetFntWrap().LoadFont(eFontID);
}

void CGfxWrap::UnloadFont(const FontResource_t& eFontID)
{
    CGUIComponentManager::GetInstance().GetFntWrap().UnloadFont(eFontID);
}

void CGfxWrap::ChangeFont(const FontResource_t& eFontID, const uB_Char* pcPath, const uB_UInt& uiFontSize,
                          const CFntWrap::GUIFont_t& eFontStyle)
{
    // The C string path is converted to uB_String for the font wrapper.
    CGUIComponentManager::GetInstance().GetFntWrap().ChangeFont(eFontID, uB_String(pcPath), uiFontSize, eFontStyle);
}

// ---------------------------------------------------------------------------------------------
// Images

uB_Bool CGfxWrap::CheckImageID(const ImageResource_t& eID, const uB_Char* pcCaller)
{
    // Unsigned, so that an ID below the framework's lowest wraps to a huge index and fails too.
    const uB_UInt uiIndex = static_cast<uB_UInt>(eID) + cuiNOFFrameworkImages;
    // Framework images are counted first, so an ID is valid only when eID + cuiNOFFrameworkImages
    // < m_uiNOFImages. The log shows the ID as a signed value.
    if (uiIndex >= m_uiNOFImages)
    {
        GUI_LOG_ERROR(uB_String(pcCaller) + ": Illegal image ID (" + uB_String(static_cast<uB_Int>(eID)) +
                      ") supplied.\n");
        return false;
    }
    // DUMMY_IMAGE is rejected without a log line.
    if (eID == DUMMY_IMAGE)
        return false;
    // On a miss the cache loads the image before the check below.
    NotifyImageAccess(eID);
    // Returns false for a valid ID whose image is not loaded.
    return ImageExists(eID);
}

uB_UInt CGfxWrap::GetImgWidth(const ImageResource_t& eID)
{
    // Any rejected ID reports a size of 0.
    if (!CheckImageID(eID, "CGfxWrap::GetImgWidth"))
        return 0;
    return GetImgWidthImpl(eID);
}

uB_UInt CGfxWrap::GetImgHeight(const ImageResource_t& eID)
{
    if (!CheckImageID(eID, "CGfxWrap::GetImgHeight"))
        return 0;
    return GetImgHeightImpl(eID);
}

// Draws the whole image unscaled at the destination, with no rotation and full alpha before the
// global factor.
void CGfxWrap::BlitImg(const ImageResource_t& eID, const uB_Value& vAbsDestX, const uB_Value& vAbsDestY)
{
    if (!CheckImageID(eID, "CGfxWrap::BlitImgExt"))
        return;
    const uB_UInt uiWidth = GetImgWidthImpl(eID);
    const uB_UInt uiHeight = GetImgHeightImpl(eID);
    BlitImgExt(eID, 0, 0, uiWidth, uiHeight, vAbsDestX, vAbsDestY, static_cast<uB_Value>(uiWidth),
               static_cast<uB_Value>(uiHeight), 255, 0.0f, 0.5f, 0.5f);
}

void CGfxWrap::BlitImgExt(const ImageResource_t& eID, const uB_Value& vAbsDestX, const uB_Value& vAbsDestY,
                          const uB_Value& vWidth, const uB_Value& vHeight, const uB_Bool& bStretch,
                          const uB_UByte& ubAlpha)
{
    if (!CheckImageID(eID, "CGfxWrap::BlitImgExt"))
        return;
    const uB_UInt uiImgWidth = GetImgWidthImpl(eID);
    const uB_UInt uiImgHeight = GetImgHeightImpl(eID);
    // Stretch maps the whole image onto the area, scaling as needed.
    if (bStretch)
    {
        BlitImgExt(eID, 0, 0, uiImgWidth, uiImgHeight, vAbsDestX, vAbsDestY, vWidth, vHeight, ubAlpha, 0.0f, 0.5f,
                   0.5f);
        return;
    }
    // Cut from the top-left corner to the area, never larger than the image; an area without
    // size draws nothing.
    const uB_Value vImgWidth = static_cast<uB_Value>(uiImgWidth);
    const uB_Value vImgHeight = static_cast<uB_Value>(uiImgHeight);
    // Without stretch nothing is scaled. For example, an image of 100×50 and an area of 80×80 give
    // a cut of 80×50, taken from the image's top-left corner.
    const uB_Value vCutWidth = vWidth < vImgWidth ? vWidth : vImgWidth;
    const uB_Value vCutHeight = vHeight < vImgHeight ? vHeight : vImgHeight;
    // The comparisons are negated so that a NaN size is rejected along with zero and negative
    // sizes.
    if (!(vCutWidth > 0.0f) || !(vCutHeight > 0.0f))
        return;
    BlitImgExt(eID, 0, 0, TruncToUInt(vCutWidth), TruncToUInt(vCutHeight), vAbsDestX, vAbsDestY, vCutWidth,
               vCutHeight, ubAlpha, 0.0f, 0.5f, 0.5f);
}

void CGfxWrap::BlitImgExt(const ImageResource_t& eID, const CGUIRect& kAbsRect, const uB_Bool& bStretch,
                          const uB_UByte& ubAlpha)
{
    BlitImgExt(eID, kAbsRect.GetX1(), kAbsRect.GetY1(), kAbsRect.GetWidth(), kAbsRect.GetHeight(), bStretch, ubAlpha);
}

// The source rectangle is truncated to unsigned values, so negative source coordinates become 0;
// the destination keeps its fractional values.
void CGfxWrap::BlitImgExt(const ImageResource_t& eID, const CGUIRect& kSrcAbsRect, const CGUIRect& kDstAbsRect,
                          const uB_UByte& ubAlpha)
{
    BlitImgExt(eID, TruncToUInt(kSrcAbsRect.GetX1()), TruncToUInt(kSrcAbsRect.GetY1()),
               TruncToUInt(kSrcAbsRect.GetWidth()), TruncToUInt(kSrcAbsRect.GetHeight()), kDstAbsRect.GetX1(),
               kDstAbsRect.GetY1(), kDstAbsRect.GetWidth(), kDstAbsRect.GetHeight(), ubAlpha, 0.0f, 0.5f, 0.5f);
}

void CGfxWrap::BlitImgExt(const ImageResource_t& eID, const uB_UInt& uiAbsSrcX, const uB_UInt& uiAbsSrcY,
                          const uB_UInt& uiSrcWidth, const uB_UInt& uiSrcHeight, const uB_Value& vAbsDestX,
                          const uB_Value& vAbsDestY, const uB_Value& vDestWidth, const uB_Value& vDestHeight,
                          const uB_UByte& ubAlpha, const uB_Value& vAngle, const uB_Value& vRotCenterX,
                          const uB_Value& vRotCenterY)
{
    // Every image blit in this file ends here. This is the only place that adds the rendering
    // offset and applies the global alpha, so both are applied exactly once per blit.
    if (!CheckImageID(eID, "CGfxWrap::BlitImgExt"))
        return;
    BlitImgExtImpl(eID, uiAbsSrcX, uiAbsSrcY, uiSrcWidth, uiSrcHeight, vAbsDestX + m_vRenderingOffsetX,
                   vAbsDestY + m_vRenderingOffsetY, vDestWidth, vDestHeight, ApplyGlobalAlpha(ubAlpha), vAngle,
                   vRotCenterX, vRotCenterY);
}

#ifdef GFXWRAP_HAS_NINEPATCH
// Unpacks the border sizes and forwards them in top, bottom, left, right order.
void CGfxWrap::BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kAbsRect, const CGUINinePatch& kNinePatch,
                                const uB_UByte& ubAlpha)
{
    BlitImgNinePatch(eID, kAbsRect, kNinePatch.GetTop(), kNinePatch.GetBottom(), kNinePatch.GetLeft(),
                     kNinePatch.GetRight(), ubAlpha);
}
#endif

void CGfxWrap::BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kAbsRect, uB_UInt uiTopBorder,
                                uB_UInt uiBottomBorder, uB_UInt uiLeftBorder, uB_UInt uiRightBorder,
                                const uB_UByte& ubAlpha)
{
    if (!CheckImageID(eID, "CGfxWrap::BlitImgExt"))
        return;
    const uB_UInt uiImgW = GetImgWidthImpl(eID);
    const uB_UInt uiImgH = GetImgHeightImpl(eID);
    const uB_Value vRectW = kAbsRect.GetWidth();
    const uB_Value vRectH = kAbsRect.GetHeight();
    const uB_Value vImgW = static_cast<uB_Value>(uiImgW);
    const uB_Value vImgH = static_cast<uB_Value>(uiImgH);

    // If the image already covers the rectangle in both directions, one scaled blit of the whole
    // image is enough.
    if (vImgW >= vRectW && vImgH >= vRectH)
    {
        BlitImgExt(eID, 0, 0, uiImgW, uiImgH, kAbsRect.GetX1(), kAbsRect.GetY1(), vRectW, vRectH, ubAlpha, 0.0f, 0.5f,
                   0.5f);
        return;
    }

    // A dimension that is not larger than the image is not split at all.
    uB_UInt uiL = 0;
    uB_UInt uiR = 0;
    if (vRectW > vImgW)
    {
        // The left border is clamped to the image and the right border to what remains, so uiImgW
        // - uiL - uiR can never wrap below zero.
        uiL = uiLeftBorder < uiImgW ? uiLeftBorder : uiImgW;
        uiR = uiRightBorder < uiImgW - uiL ? uiRightBorder : uiImgW - uiL;
    }
    uB_UInt uiT = 0;
    uB_UInt uiB = 0;
    if (vRectH > vImgH)
    {
        uiT = uiTopBorder < uiImgH ? uiTopBorder : uiImgH;
        uiB = uiBottomBorder < uiImgH - uiT ? uiBottomBorder : uiImgH - uiT;
    }

    // Columns: source start and width, destination start and width; rows likewise.
    struct Span_t
    {
        uB_UInt uiSrc;
        uB_UInt uiSrcSize;
        uB_Value vDst;
        uB_Value vDstSize;
    };
    const uB_Value vX1 = kAbsRect.GetX1();
    const uB_Value vX2 = kAbsRect.GetX2();
    const uB_Value vY1 = kAbsRect.GetY1();
    const uB_Value vY2 = kAbsRect.GetY2();
    const uB_Value vL = static_cast<uB_Value>(uiL);
    const uB_Value vR = static_cast<uB_Value>(uiR);
    const uB_Value vT = static_cast<uB_Value>(uiT);
    const uB_Value vB = static_cast<uB_Value>(uiB);

    Span_t akCols[3];
    uB_UInt uiCols = 0;
    if (uiL != 0)
        akCols[uiCols++] = Span_t{0, uiL, vX1, vL};
    if (uiR != 0)
        akCols[uiCols++] = Span_t{uiImgW - uiR, uiR, vX2 - vR, vR};
    // The centre column exists only if the borders leave source pixels. Its destination width is
    // positive, because vRectW > vImgW ≥ vL + vR.
    if (uiImgW - uiL - uiR != 0)
        akCols[uiCols++] = Span_t{uiL, uiImgW - uiL - uiR, vX1 + vL, vRectW - vL - vR};

    Span_t akRows[3];
    uB_UInt uiRows = 0;
    if (uiT != 0)
        akRows[uiRows++] = Span_t{0, uiT, vY1, vT};
    // Example: image 30×30, rectangle 100×20, borders L=10, R=10, T=5, B=5. The width splits into
    // 10|10|10 with a destination centre of 80. The height is not split (T=B=0), so there is one
    // row of source height 30 drawn at height 20, giving 3 blits.
    if (vRectH - vT - vB > 0.0f && uiImgH - uiT - uiB != 0)
        akRows[uiRows++] = Span_t{uiT, uiImgH - uiT - uiB, vY1 + vT, vRectH - vT - vB};
    if (uiB != 0)
        akRows[uiRows++] = Span_t{uiImgH - uiB, uiB, vY2 - vB, vB};

    // At most 3 rows × 3 columns gives 9 blits, each through the full BlitImgExt with the same
    // alpha.
    for (uB_UInt r = 0; r < uiRows; ++r)
    {
        for (uB_UInt c = 0; c < uiCols; ++c)
        {
            BlitImgExt(eID, akCols[c].uiSrc, akRows[r].uiSrc, akCols[c].uiSrcSize, akRows[r].uiSrcSize,
                       akCols[c].vDst, akRows[r].vDst, akCols[c].vDstSize, akRows[r].vDstSize, ubAlpha, 0.0f, 0.5f,
                       0.5f);
        }
    }
}

void CGfxWrap::LoadImg(const uB_String& kPath, const ImageResource_t& eID)
{
    // The existence check and the load happen under one lock, so two threads cannot both load the
    // same ID. An ID that is already loaded keeps its first image.
    uB_SemaphoreLock kLock(m_kGfxWrapSemaphore);
    if (!ImageExists(eID))
        LoadImgImpl(kPath, eID);
}

void CGfxWrap::LoadImg(void* pkMemory, const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_UInt& eImageType,
                       const ImageResource_t& eID)
{
    uB_SemaphoreLock kLock(m_kGfxWrapSemaphore);
    if (!ImageExists(eID))
        LoadImgImpl(pkMemory, uiWidth, uiHeight, eImageType, eID);
}

// The *Locked variants wrap the plain call in the wrapper semaphore.
uB_Bool CGfxWrap::ImageExistsLocked(const ImageResource_t& eID)
{
    uB_SemaphoreLock kLock(m_kGfxWrapSemaphore);
    return ImageExists(eID);
}

uB_UInt CGfxWrap::GetImageSizeLocked(const ImageResource_t& eID)
{
    uB_SemaphoreLock kLock(m_kGfxWrapSemaphore);
    return GetImageSize(eID);
}

void CGfxWrap::UnloadImgLocked(const ImageResource_t& eID)
{
    uB_SemaphoreLock kLock(m_kGfxWrapSemaphore);
    UnloadImg(eID);
}

uB_Bool CGfxWrap::SetNOFImages(uB_UInt uiNOFImages)
{
    uB_SemaphoreLock kLock(m_kGfxWrapSemaphore);
    return SetNOFImagesImpl(uiNOFImages);
}

// This implementation refuses every request, logs the ignored count and returns false;
// m_uiNOFImages is unchanged.
uB_Bool CGfxWrap::SetNOFImagesImpl(uB_UInt uiNOFImages)
{
    GUI_LOG_WARNING(uB_String("CGfxWrap::SetNOFImagesImpl: Total number of images is fix for this GfxWrapper. "
                              "Dynamic images are not supported\n"));
    GUI_LOG_WARNING(uB_String(" Request for a total of ") + uB_String(uiNOFImages) + " images has been ignored. \n");
    return false;
}

void CGfxWrap::RefreshImage(const ImageResource_t&, void*) {}

void CGfxWrap::UnloadImg(const ImageResource_t&) {}

// ---------------------------------------------------------------------------------------------
// Working memory

void* CGfxWrap::GetWorkingMemory(const uB_UInt& uiSize)
{
    // After destruction there is no block, so callers get nullptr.
    if (m_pkWorkingMemory == nullptr)
        return nullptr;
    return m_pkWorkingMemory->Acquire(uiSize);
}

void CGfxWrap::ReleaseWorkingMemory()
{
    if (m_pkWorkingMemory != nullptr)
        m_pkWorkingMemory->Release();
}

// ---------------------------------------------------------------------------------------------
// Bitmap planes and render targets

GUIBitmapPlaneID_t CGfxWrap::GetFreeBitmapID()
{
    // Plane IDs are slot index + 1, keeping 0 for the dummy plane and the screen. For example,
    // slots [P, null, Q] give ID 2; if every slot is full, a null slot is appended and its new
    // count becomes the ID.
    const uB_UInt uiCount = m_apBitmaps.GetQuantity();
    for (uB_UInt i = 0; i < uiCount; ++i)
    {
        if (m_apBitmaps[i] == nullptr)
            return i + 1;
    }
    m_apBitmaps.AddElement(nullptr, true);
    return m_apBitmaps.GetQuantity();
}

GUIBitmapPlaneID_t CGfxWrap::CreateBitmapPlane(const CGUIObject& rkParentObject, const uB_Value& vWidth,
                                               const uB_Value& vHeight)
{
    const GUIBitmapPlaneID_t uiID = GetFreeBitmapID();
    CGUIBitmapPlane* pkPlane = CreateGfxDependentBitmap(uiID, rkParentObject, vWidth, vHeight);
    // The slot is filled even when creation returned nullptr; such a slot counts as free again on
    // the next GetFreeBitmapID.
    m_apBitmaps[uiID - 1] = pkPlane;
    if (pkPlane != nullptr)
        pkPlane->SetPos2D(0.0f, 0.0f);
    return uiID;
}

CGUIBitmapPlane* CGfxWrap::CreateGfxDependentBitmap(GUIBitmapPlaneID_t uiNewBitmapID,
                                                    const CGUIObject& rkParentObject, const uB_Value& vWidth,
                                                    const uB_Value& vHeight)
{
    return new CGUIBitmapPlane(uiNewBitmapID, rkParentObject, vWidth, vHeight);
}

CGUIBitmapPlane& CGfxWrap::GetDummyBitmap()
{
    if (m_pkDummyBitmap == nullptr)
    {
        // The dummy plane and its parent object are created once, on first use, with ID 0 and a
        // 1×1 size. DeInit frees both.
        if (m_pkDummyGUIObject == nullptr)
            m_pkDummyGUIObject = new CGUIObject();
        m_pkDummyBitmap = CreateGfxDependentBitmap(0, *m_pkDummyGUIObject, 1.0f, 1.0f);
    }
    return *m_pkDummyBitmap;
}

CGUIBitmapPlane& CGfxWrap::GetBitmapPlane(GUIBitmapPlaneID_t uiBitmapID)
{
    // ID 0 gives a warning, and an unknown or emptied ID logs an error. Both return the dummy
    // plane, so callers always receive a reference; DrawToBitmap detects the dummy by its ID of 0.
    if (uiBitmapID == 0)
    {
        GUI_LOG_WARNING(uB_String("CGfxWrap::GetBitmapPlane: You accessed the dummy bitmap-plane, was this really "
                                  "intended?\n"));
        return GetDummyBitmap();
    }
    if (uiBitmapID <= m_apBitmaps.GetQuantity() && m_apBitmaps[uiBitmapID - 1] != nullptr)
        return *m_apBitmaps[uiBitmapID - 1];
    GUI_LOG_ERROR(uB_String("CGfxWrap::GetBitmapPlane: You tried to access a bitmap-plane that does not exist\n"));
    return GetDummyBitmap();
}

void CGfxWrap::DeleteBitmapPlane(GUIBitmapPlaneID_t uiBitmapID)
{
    // ID 0 and out-of-range IDs are ignored. Deleting an already empty slot deletes nullptr, which
    // does nothing.
    if (uiBitmapID == 0 || uiBitmapID > m_apBitmaps.GetQuantity())
        return;
    delete m_apBitmaps[uiBitmapID - 1];
    m_apBitmaps[uiBitmapID - 1] = nullptr;
}

void CGfxWrap::DeleteBitmapPlanes(const CGUIObject* pkObject)
{
    for (uB_UInt i = 0; i < m_apBitmaps.GetQuantity(); ++i)
    {
        // Planes are matched by the address of their parent object, and every match is removed.
        if (m_apBitmaps[i] != nullptr && &m_apBitmaps[i]->GetParentGUIObject() == pkObject)
        {
            delete m_apBitmaps[i];
            m_apBitmaps[i] = nullptr;
        }
    }
}

uB_Bool CGfxWrap::DrawToBitmap(GUIBitmapPlaneID_t uiBitmapID)
{
    // Asking for the current target succeeds without doing anything, and ID 0 means the screen.
    if (uiBitmapID == m_uiUsedRenderBitmapID)
        return true;
    if (uiBitmapID == 0)
        return DrawToScreen();
    const uB_Bool bFromScreen = m_uiUsedRenderBitmapID == 0;
    // When switching from one plane to another, the old plane is finished first.
    if (!bFromScreen)
        FinishDrawToBitmap();
    CGUIBitmapPlane& rkPlane = GetBitmapPlane(uiBitmapID);
    if (rkPlane.GetID() == 0)
    {
        GUI_LOG_WARNING(uB_String("CGfxWrap::Draw2Bitmap: You tried to draw to the dummy bitmap! RenderTarget NOT "
                                  "changed.\n"));
        return false;
    }
    m_uiUsedRenderBitmapID = uiBitmapID;
    // Only the screen's rectangles are kept: going from one plane to another must not make the
    // first plane's rectangles come back when drawing returns to the screen.
    if (bFromScreen)
    {
        // The screen's dirty and clip rectangles are saved only when leaving the screen, so
        // DrawToScreen always restores the screen's own values.
        m_kRealInvalidatedRect = m_kInvalidatedRect;
        GetCliprect(m_kRealClipRect);
    }
    const uB_Bool bResult = rkPlane.DrawToBitmap();
    // The plane's whole area becomes both the dirty area and the clip, so drawing into the plane
    // is limited only by its own size.
    const CGUIRect kPlaneRect(0.0f, 0.0f, rkPlane.GetWidth(), rkPlane.GetHeight());
    SetInvalidatedRect(kPlaneRect);
    SetCliprect(kPlaneRect);
    return bResult;
}

uB_Bool CGfxWrap::DrawToScreen()
{
    if (m_uiUsedRenderBitmapID == 0)
    {
        GUI_LOG_WARNING(uB_String("CGfxWrap::DrawToScreen: You are already drawing to the screen!\n"));
        return false;
    }
    FinishDrawToBitmap();
    CGUIBitmapPlane& rkPlane = GetBitmapPlane(m_uiUsedRenderBitmapID);
    // The screen's rectangles are restored before the plane is drawn back, so that output is
    // clipped to the saved screen area.
    SetInvalidatedRect(m_kRealInvalidatedRect);
    SetCliprect(m_kRealClipRect);
    m_uiUsedRenderBitmapID = 0;
    return rkPlane.DrawToScreen();
}

uB_Bool CGfxWrap::FinishDrawToBitmap()
{
    // Returns false when the screen is the target, since there is no plane to finish.
    if (m_uiUsedRenderBitmapID == 0)
        return false;
    return GetBitmapPlane(m_uiUsedRenderBitmapID).FinishDrawToBitmap();
}

uB_TArray<unsigned char>* CGfxWrap::GetBitmapPlaneData(const GUIBitmapPlaneID_t& eBitmapPlaneID)
{
    CGUIBitmapPlane& rkPlane = GetBitmapPlane(eBitmapPlaneID);
    // Example: 1920 × 1080 × 4 bytes = 8,294,400. The product is formed in 64 bits and must fit
    // the unsigned count that SetQuantity takes.
    const unsigned long long ullSize = static_cast<unsigned long long>(TruncToUInt(rkPlane.GetWidth())) *
                                       TruncToUInt(rkPlane.GetHeight()) * rkPlane.GetBytesPerPixel();
    if (ullSize > 0xFFFFFFFFull)
    {
        GUI_LOG_ERROR(uB_String("CGfxWrap::GetBitmapPlaneData: Bitmap-plane ") + uB_String(eBitmapPlaneID) +
                      " is too large to be copied.\n");
        return nullptr;
    }
    uB_TArray<unsigned char>* pkData = new uB_TArray<unsigned char>();
    try
    {
        // Value-initialised: the array starts filled with zeros.
        pkData->SetQuantity(static_cast<uB_UInt>(ullSize), false);
        // The plane is made the target only to read it, and the previous target is restored
        // afterwards. If the previous target was the screen, DrawToBitmap(0) goes through
        // DrawToScreen.
        const GUIBitmapPlaneID_t uiPrevious = m_uiUsedRenderBitmapID;
        DrawToBitmap(eBitmapPlaneID);
        rkPlane.GetData(pkData);
        DrawToBitmap(uiPrevious);
    }
    catch (...)
    {
        // On any exception the array is freed and the exception passes on. On success the caller
        // owns the returned array.
        delete pkData;
        throw;
    }
    return pkData;
}

void CGfxWrap::DeInit()
{
    // Slots are emptied but not removed, so new planes get IDs starting again from 1.
    for (uB_UInt i = 0; i < m_apBitmaps.GetQuantity(); ++i)
    {
        delete m_apBitmaps[i];
        m_apBitmaps[i] = nullptr;
    }
    // No plane is left to draw into: the screen is the target again, with its own rectangles.
    if (m_uiUsedRenderBitmapID != 0)
    {
        SetInvalidatedRect(m_kRealInvalidatedRect);
        // The clip is assigned directly rather than through SetCliprect, so the saved screen clip
        // comes back without a new intersection.
        m_kClippingRect = m_kRealClipRect;
        m_uiUsedRenderBitmapID = 0;
    }
    // The next GetDummyBitmap call creates the dummy plane and its parent again.
    delete m_pkDummyBitmap;
    m_pkDummyBitmap = nullptr;
    delete m_pkDummyGUIObject;
    m_pkDummyGUIObject = nullptr;
}
