// uDrw_BitmapARGB32: what is particular to the ARGB32 format: the lock scan, its colours and the dispatch table.
#include "uDrw_BitmapARGB32.h"

#include "uDrw_AlphaBlit.h"
#include "uDrw_Blit.h"
#include "uDrw_DrawDispatch.h"
#include "uDrw_Linedraw.h"
#include "uDrw_PixelA5_2_Access.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_PixelRGB565_Access.h"
#include "uDrw_Polydraw.h"
#include "uDrw_PixelRows.h"
#include "uDrw_RLECompressedBlits.h"
#include "uDrw_RotBlitAlpha.h"
#include "uDrw_StretchBlitAlpha.h"

namespace
{
// Every entry below writes through this access, so whatever the source format is, the destination
// is always ARGB32.
typedef uDrw_PixelARGB32_Access Acc;

// The template instances this format draws with, by source format. Entries stay null until
// their algorithm is part of the library; a null entry draws nothing.
constexpr uDrw_DrawDispatch BuildDispatch()
{
    typedef uDrw_PixelRGB32_Access RGB32;
    typedef uDrw_PixelA8_Access A8;
    typedef uDrw_PixelRGB565_Access RGB565;
    typedef uDrw_PixelA5_2_Access A5_2;
    uDrw_DrawDispatch kTable{};

    // Plain blits. ARGB4444, RGB555 and ALPHA1 sources draw nothing.
    kTable.apfnBlit[uDrw::BM_RGB32] = &uDrw_BlitEntry<RGB32, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_ARGB32] = &uDrw_BlitEntry<Acc, Acc>::BlitOwnFormat;
    kTable.apfnBlit[uDrw::BM_ALPHA8] = &uDrw_BlitEntry<A8, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_RGB565] = &uDrw_BlitEntry<RGB565, Acc>::BlitOtherFormat;
    kTable.apfnBlit[uDrw::BM_ALPHA5_2] = &uDrw_BlitEntry<A5_2, Acc>::BlitOtherFormat;

    // Coverage blits in one and two colours; run-length sources.
    uDrw_SetColorBlits<Acc>(kTable);
    // These helpers fill their slots first, so an explicit assignment below to the same slot
    // replaces what they set.
    uDrw_RLECompressedBlits::SetEntries<Acc>(kTable);

    // Alpha-mask blits by [source][mask]; mask BM_UNKNWON: the source is its own mask, which
    // RGB32 and RGB565 cannot be.
    const uB_UInt uiNone = uDrw::BM_UNKNWON, uiARGB32 = uDrw::BM_ARGB32, uiA8 = uDrw::BM_ALPHA8,
                  uiA5_2 = uDrw::BM_ALPHA5_2;
    // Run-length sources carry their alpha in the palette: any mask is ignored.
    uDrw_RLECompressedBlits::SetStretchEntries<Acc>(kTable);
    // The [RGB32][uiNone] slot stays null: an RGB32 source with no mask draws nothing in an alpha
    // blit.
    kTable.aapfnBlitAlpha[uDrw::BM_RGB32][uiARGB32] = &uDrw_AlphaBlitEntry<RGB32, Acc, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_RGB32][uiA8] = &uDrw_AlphaBlitEntry<RGB32, A8, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_RGB32][uiA5_2] = &uDrw_AlphaBlitEntry<RGB32, A5_2, Acc, uDrw_ABM_INT>::BlitAlpha;
    // Without a mask, an ARGB32 source uses the same instance as with an ARGB32 mask, so the
    // source itself is read as the mask.
    kTable.aapfnBlitAlpha[uDrw::BM_ARGB32][uiNone] = &uDrw_AlphaBlitEntry<Acc, Acc, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ARGB32][uiARGB32] = &uDrw_AlphaBlitEntry<Acc, Acc, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ARGB32][uiA8] = &uDrw_AlphaBlitEntry<Acc, A8, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ARGB32][uiA5_2] = &uDrw_AlphaBlitEntry<Acc, A5_2, Acc, uDrw_ABM_INT>::BlitAlpha;
    // An A8 source with no mask and one with an A8 mask share an instance, so each source byte
    // gives both the colour and the weight.
    kTable.aapfnBlitAlpha[uDrw::BM_ALPHA8][uiNone] = &uDrw_AlphaBlitEntry<A8, A8, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ALPHA8][uiARGB32] = &uDrw_AlphaBlitEntry<A8, Acc, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ALPHA8][uiA8] = &uDrw_AlphaBlitEntry<A8, A8, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ALPHA8][uiA5_2] = &uDrw_AlphaBlitEntry<A8, A5_2, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_RGB565][uiARGB32] = &uDrw_AlphaBlitEntry<RGB565, Acc, Acc, uDrw_ABM_INT>::BlitAlpha;
    // Only this pair uses the INT_OR_CPY_ALPHA mode; an RGB565 source with an ARGB32 mask uses
    // INT, and with an A5_2 mask uses RGB.
    kTable.aapfnBlitAlpha[uDrw::BM_RGB565][uiA8] =
        &uDrw_AlphaBlitEntry<RGB565, A8, Acc, uDrw_ABM_INT_OR_CPY_ALPHA>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_RGB565][uiA5_2] = &uDrw_AlphaBlitEntry<RGB565, A5_2, Acc, uDrw_ABM_RGB>::BlitAlpha;
    // An A5_2 source with no mask shares its instance with the [A5_2][A5_2] pair, so the source is
    // read as its own mask.
    kTable.aapfnBlitAlpha[uDrw::BM_ALPHA5_2][uiNone] = &uDrw_AlphaBlitEntry<A5_2, A5_2, Acc, uDrw_ABM_RGB>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ALPHA5_2][uiARGB32] = &uDrw_AlphaBlitEntry<A5_2, Acc, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ALPHA5_2][uiA8] = &uDrw_AlphaBlitEntry<A5_2, A8, Acc, uDrw_ABM_INT>::BlitAlpha;
    kTable.aapfnBlitAlpha[uDrw::BM_ALPHA5_2][uiA5_2] = &uDrw_AlphaBlitEntry<A5_2, A5_2, Acc, uDrw_ABM_RGB>::BlitAlpha;

    // Stretched blits. Run-length sources are drawn magnified by whole factors.
    kTable.apfnStretchBlit[uDrw::BM_RGB32] = &uDrw_StretchBlitEntry<RGB32, Acc>::StretchBlitOtherFormat;
    // Stretched plain blits exist for the same five sources as unstretched ones.
    kTable.apfnStretchBlit[uDrw::BM_ARGB32] = &uDrw_StretchBlitEntry<Acc, Acc>::StretchBlitOwnFormat;
    kTable.apfnStretchBlit[uDrw::BM_ALPHA8] = &uDrw_StretchBlitEntry<A8, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_RGB565] = &uDrw_StretchBlitEntry<RGB565, Acc>::StretchBlitOtherFormat;
    kTable.apfnStretchBlit[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlitOtherFormat;
    // Stretched colour blits take only ARGB32, A8 and A5_2 sources as coverage; RGB32 and RGB565
    // sources draw nothing here.
    kTable.apfnStretchBlitColor[uDrw::BM_ARGB32] = &uDrw_StretchBlitEntry<Acc, Acc>::StretchBlitColor;
    kTable.apfnStretchBlitColor[uDrw::BM_ALPHA8] = &uDrw_StretchBlitEntry<A8, Acc>::StretchBlitColor;
    kTable.apfnStretchBlitColor[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlitColor;
    // Masked stretched blits by [source][mask]. An RGB32 source with a run-length mask draws
    // nothing: the run-length blit would need an image the RGB32 bitmap is not.
    kTable.aapfnStretchBlitAlpha[uDrw::BM_RGB32][uiARGB32] = &uDrw_StretchBlitAlphaEntry<RGB32, Acc, Acc>::RGBAlpha;
    // As with the plain alpha blit, the [RGB32][uiNone] slot stays null.
    kTable.aapfnStretchBlitAlpha[uDrw::BM_RGB32][uiA8] = &uDrw_StretchBlitAlphaEntry<RGB32, A8, Acc>::RGBAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_RGB32][uiA5_2] = &uDrw_StretchBlitAlphaEntry<RGB32, A5_2, Acc>::RGBAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB32][uiNone] = &uDrw_StretchBlitAlphaEntry<Acc, Acc, Acc>::IntAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB32][uiARGB32] = &uDrw_StretchBlitAlphaEntry<Acc, Acc, Acc>::IntAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB32][uiA8] = &uDrw_StretchBlitAlphaEntry<Acc, A8, Acc>::IntAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ARGB32][uiA5_2] = &uDrw_StretchBlitAlphaEntry<Acc, A5_2, Acc>::IntAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA8][uiNone] = &uDrw_StretchBlitAlphaEntry<A8, A8, Acc>::RGBAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA8][uiARGB32] = &uDrw_StretchBlitAlphaEntry<A8, Acc, Acc>::RGBAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA8][uiA8] = &uDrw_StretchBlitAlphaEntry<A8, A8, Acc>::RGBAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA8][uiA5_2] = &uDrw_StretchBlitAlphaEntry<A8, A5_2, Acc>::RGBAlpha;
    // No stretched entry is set for [ALPHA5_2][ARGB32], although the unstretched table has one,
    // and no stretched alpha entry is set for RGB565 sources; those pairs draw nothing stretched.
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA5_2][uiNone] = &uDrw_StretchBlitAlphaEntry<A5_2, A5_2, Acc>::RGBAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA5_2][uiA8] = &uDrw_StretchBlitAlphaEntry<A5_2, A8, Acc>::RGBAlpha;
    kTable.aapfnStretchBlitAlpha[uDrw::BM_ALPHA5_2][uiA5_2] = &uDrw_StretchBlitAlphaEntry<A5_2, A5_2, Acc>::RGBAlpha;

    // Rotated blits. Only RGB32 sources honour the colour key.
    kTable.apfnRotBlit[uDrw::BM_RGB32] = &uDrw_RotBlitEntry<RGB32, Acc>::RotBlitOwnLayout;
    kTable.apfnRotBlit[uDrw::BM_ARGB32] = &uDrw_RotBlitEntry<Acc, Acc>::RotBlitConverted;
    kTable.apfnRotBlit[uDrw::BM_ALPHA8] = &uDrw_RotBlitEntry<A8, Acc>::RotBlitConverted;
    // RGB565 gets no rotated plain blit, so rotating an RGB565 source draws nothing.
    kTable.apfnRotBlit[uDrw::BM_ALPHA5_2] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlitConverted;
    // Rotated colour blits read coverage from the same three formats as the stretched ones.
    kTable.apfnRotBlitColor[uDrw::BM_ARGB32] = &uDrw_RotBlitEntry<Acc, Acc>::RotBlitColor;
    kTable.apfnRotBlitColor[uDrw::BM_ALPHA8] = &uDrw_RotBlitEntry<A8, Acc>::RotBlitColor;
    kTable.apfnRotBlitColor[uDrw::BM_ALPHA5_2] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlitColor;
    // Rotated alpha blits by [colour source][alpha source]; ARGB32 colours go through the RGB32
    // access. Without an alpha source the colour source is its own, which RGB32 and RGB565
    // cannot be.
    kTable.aapfnRotBlitAlpha[uDrw::BM_ARGB32][uiNone] = &uDrw_RotBlitAlphaEntry<RGB32, Acc, Acc>::IntAlpha;
    // The A8 and A5_2 colour sources use themselves as the alpha source when none is given.
    kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA8][uiNone] = &uDrw_RotBlitAlphaEntry<A8, A8, Acc>::RGBAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA5_2][uiNone] = &uDrw_RotBlitAlphaEntry<A5_2, A5_2, Acc>::RGBAlpha;
    // RGB32 colour sources use IntAlpha with every mask.
    kTable.aapfnRotBlitAlpha[uDrw::BM_RGB32][uiARGB32] = &uDrw_RotBlitAlphaEntry<RGB32, Acc, Acc>::IntAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_RGB32][uiA8] = &uDrw_RotBlitAlphaEntry<RGB32, A8, Acc>::IntAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_RGB32][uiA5_2] = &uDrw_RotBlitAlphaEntry<RGB32, A5_2, Acc>::IntAlpha;
    // These use the same instances as the RGB32 rows above, so for a given alpha source an ARGB32
    // and an RGB32 colour source go through one code path.
    kTable.aapfnRotBlitAlpha[uDrw::BM_ARGB32][uiARGB32] = &uDrw_RotBlitAlphaEntry<RGB32, Acc, Acc>::IntAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_ARGB32][uiA8] = &uDrw_RotBlitAlphaEntry<RGB32, A8, Acc>::IntAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_ARGB32][uiA5_2] = &uDrw_RotBlitAlphaEntry<RGB32, A5_2, Acc>::IntAlpha;
    // A8, RGB565 and A5_2 colour sources use RGBAlpha with every alpha source.
    kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA8][uiARGB32] = &uDrw_RotBlitAlphaEntry<A8, Acc, Acc>::RGBAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA8][uiA8] = &uDrw_RotBlitAlphaEntry<A8, A8, Acc>::RGBAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA8][uiA5_2] = &uDrw_RotBlitAlphaEntry<A8, A5_2, Acc>::RGBAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_RGB565][uiARGB32] = &uDrw_RotBlitAlphaEntry<RGB565, Acc, Acc>::RGBAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_RGB565][uiA8] = &uDrw_RotBlitAlphaEntry<RGB565, A8, Acc>::RGBAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_RGB565][uiA5_2] = &uDrw_RotBlitAlphaEntry<RGB565, A5_2, Acc>::RGBAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA5_2][uiARGB32] = &uDrw_RotBlitAlphaEntry<A5_2, Acc, Acc>::RGBAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA5_2][uiA8] = &uDrw_RotBlitAlphaEntry<A5_2, A8, Acc>::RGBAlpha;
    kTable.aapfnRotBlitAlpha[uDrw::BM_ALPHA5_2][uiA5_2] = &uDrw_RotBlitAlphaEntry<A5_2, A5_2, Acc>::RGBAlpha;

    // Scaled and rotated two-colour blits, like the plain one, only from A5_2 images: other
    // formats' bytes are no two-colour codes.
    kTable.apfnStretchBlit2Color[uDrw::BM_ALPHA5_2] = &uDrw_StretchBlitEntry<A5_2, Acc>::StretchBlit2Color;
    // Only A5_2 holds two-colour codes, so this is the only rotated two-colour entry.
    kTable.apfnRotBlit2Color[uDrw::BM_ALPHA5_2] = &uDrw_RotBlitEntry<A5_2, Acc>::RotBlit2Color;

    // Lines, dots and polygons.
    kTable.pfnDrawLine = &uDrw_Linedraw<uDrw_PixelARGB32, uDrw_OffsetARGB32, Acc, true>::DrawLine;
    // Dots use the same Linedraw instance as lines.
    kTable.pfnDrawDot = &uDrw_Linedraw<uDrw_PixelARGB32, uDrw_OffsetARGB32, Acc, true>::DrawDot;
    kTable.pfnRenderPrimitivePoly = &uDrw_Polydraw<uDrw_PixelARGB32, uDrw_OffsetARGB32, Acc, true>::DrawPolygon;
    return kTable;
}

// The table is built once, at compile time, and each ARGB32 surface is constructed with it.
constexpr uDrw_DrawDispatch ms_kDispatch = BuildDispatch();
}  // namespace

// m_bHasAlpha starts true, so content counts as translucent until a scan finds otherwise; the
// pending rectangle starts empty and no scan is pending.
uDrw_BitmapARGB32::uDrw_BitmapARGB32(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                                     void* pBitmapBuffer)
    : uDrw_TBitmap(pkScreen, uiWidth, uiHeight, ubBBT, pBitmapBuffer, uDrw::BM_ARGB32, ms_kDispatch),
      m_bHasAlpha(true),
      m_bScanPending(false),
      m_auiPending{0, 0, 0, 0}
{
}

// The area is recorded and scanned at once; UnlockDeferringScan lets a caller add several areas
// and call ScanPending once for all of them.
void uDrw_BitmapARGB32::Unlock(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2)
{
    UnlockDeferringScan(uiX1, uiY1, uiX2, uiY2);
    ScanPending();
}

void uDrw_BitmapARGB32::UnlockDeferringScan(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2)
{
    m_bLocked = false;
    AreaToScan(uiX1, uiY1, uiX2, uiY2);
}

// Merges the given area, with exclusive right and bottom ends, into the pending rectangle, which
// stays pending until ScanPending runs.
void uDrw_BitmapARGB32::AreaToScan(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2)
{
    // A surface without pixels has nothing translucent and nothing to scan.
    if (m_pkData == nullptr)
    {
        m_bScanPending = false;
        m_bHasAlpha = false;
        return;
    }
    // Content that was opaque at the last scan stays so outside the changed pixels: they alone
    // decide. Translucent content is scanned whole, as a pixel that made it so may have been
    // painted over.
    uB_UInt uiX = 0, uiY = 0, uiW = m_uiWidth, uiH = m_uiHeight;
    // With a scan pending, the rescan stays whole only if the pending rectangle already spans the
    // full surface; with no scan pending, a rescan is whole exactly when the last scan found
    // translucency.
    const uB_Bool bWhole = m_bScanPending ? m_auiPending[2] == m_uiWidth && m_auiPending[3] == m_uiHeight
                                          : m_bHasAlpha;
    // An empty or inverted area, such as Unlock(0, 0, 0, 0), also leaves the whole surface to
    // scan.
    if (!bWhole && uiX2 > uiX1 && uiY2 > uiY1)
    {
        // The corners are clamped to the surface, e.g. on a width of 100 the area 90..120 becomes
        // x 90, right 100, width 10.
        uiX = uiX1 < m_uiWidth ? uiX1 : m_uiWidth;
        uiY = uiY1 < m_uiHeight ? uiY1 : m_uiHeight;
        uB_UInt uiRight = uiX2 < m_uiWidth ? uiX2 : m_uiWidth;
        uB_UInt uiBottom = uiY2 < m_uiHeight ? uiY2 : m_uiHeight;
        // The area is merged only with a non-empty pending rectangle.
        if (m_bScanPending && m_auiPending[2] != 0 && m_auiPending[3] != 0)
        {
            // A clamped area with nothing in it, such as x1 = 150 on a width of 100 (x = right =
            // 100), adds nothing, so the pending rectangle is kept.
            if (uiRight <= uiX || uiBottom <= uiY)
            {
                uiX = m_auiPending[0];
                uiY = m_auiPending[1];
                uiRight = uiX + m_auiPending[2];
                uiBottom = uiY + m_auiPending[3];
            }
            else
            {
                // The result is the bounding box: a pending (10, 10, 20 by 20) merged with 40..50
                // by 5..15 gives x 10, y 5, right 50, bottom 30, which is 40 by 25.
                uiRight = uiRight > m_auiPending[0] + m_auiPending[2] ? uiRight : m_auiPending[0] + m_auiPending[2];
                uiBottom = uiBottom > m_auiPending[1] + m_auiPending[3] ? uiBottom : m_auiPending[1] + m_auiPending[3];
                uiX = uiX < m_auiPending[0] ? uiX : m_auiPending[0];
                uiY = uiY < m_auiPending[1] ? uiY : m_auiPending[1];
            }
        }
        // The size can be zero here; ScanPending then counts the surface as opaque, which matches
        // its state before, as only an opaque surface reaches a partial scan.
        uiW = uiRight > uiX ? uiRight - uiX : 0;
        uiH = uiBottom > uiY ? uiBottom - uiY : 0;
    }
    m_auiPending[0] = uiX;
    m_auiPending[1] = uiY;
    m_auiPending[2] = uiW;
    m_auiPending[3] = uiH;
    m_bScanPending = true;
}

void uDrw_BitmapARGB32::ScanPending()
{
    if (!m_bScanPending)
        return;
    // The flag is cleared first, so a second call with no new area does nothing.
    m_bScanPending = false;
    if (m_pkData == nullptr || m_auiPending[2] == 0 || m_auiPending[3] == 0)
    {
        m_bHasAlpha = false;
        return;
    }
    // Wide row functions are used when they are available, and the reference ones otherwise.
    const uDrw_PixelRowFns* pkWide = uDrw_PixelRows::Wide();
    const uDrw_PixelRowFns& rkRows = pkWide != nullptr ? *pkWide : uDrw_PixelRows::Reference();
    uDrw_OffsetARGB32 kStart;
    Acc::GetOffset(this, static_cast<uB_Int>(m_auiPending[0]), static_cast<uB_Int>(m_auiPending[1]), kStart);
    // Only the pending rectangle is checked, and its result replaces the flag; the whole-scan rule
    // above makes that valid for the full surface.
    m_bHasAlpha = rkRows.pfnAnyTranslucent(kStart, m_uiPitch, static_cast<uB_Int>(m_auiPending[2]),
                                           static_cast<uB_Int>(m_auiPending[3]));
}

uDrw_Color uDrw_BitmapARGB32::ColorFromARGB(uB_UByte ubA, uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
{
    // For example, A 0x80, R 0x10, G 0x20 and B 0x30 pack to 0x80102030.
    return (static_cast<uB_UInt>(ubA) << 24) | (static_cast<uB_UInt>(ubR) << 16) | (static_cast<uB_UInt>(ubG) << 8) |
           ubB;
}

uDrw_Color uDrw_BitmapARGB32::Premultiply(uDrw_Color c)
{
    const uB_UInt a = c >> 24;
    // Alpha is kept and each colour channel is scaled by it, e.g. 0x80FF00FF gives 0x80800080;
    // alpha 0 clears all three colour channels.
    return (c & 0xFF000000u) | (uDrw_MulDiv255((c >> 16) & 0xFF, a) << 16) | (uDrw_MulDiv255((c >> 8) & 0xFF, a) << 8) |
           uDrw_MulDiv255(c & 0xFF, a);
}
