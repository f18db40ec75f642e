// uDrw_TBitmap: what every surface format with pixels of its own does the same way, over its pixel access.
#ifndef UDRW_TBITMAP_H
#define UDRW_TBITMAP_H

#include "uDrw_Blit.h"
#include "uDrw_DebugFont.h"
#include "uDrw_TableBitmap.h"
#include "uDrw_WideFill.h"

// Buffer, lock, Clear, FillRect, the debug font and the colour conversions of a format whose
// pixels TAccess reads and writes; the drawing slots come from the format's dispatch table. A
// format states only what differs by overriding it. Without pixel memory nothing is drawn.
template <class TAccess>
class uDrw_TBitmap : public uDrw_TableBitmap
{
public:
    typedef TAccess Access;
    using uDrw_TableBitmap::ColorFromRGB;

    void* Lock() override
    {
        m_bLocked = true;
        return m_pkData;
    }
    // The rectangle is not used.
    void Unlock(uB_UInt, uB_UInt, uB_UInt, uB_UInt) override { m_bLocked = false; }

    // Every pixel becomes ColorToPixel(uiColor); no clipping, no blending.
    void Clear(uDrw_Color uiColor) override
    {
        if (m_pkData == nullptr)
            return;
        typename TAccess::Offset kRow;
        TAccess::GetOffset(this, 0, 0, kRow);
        uDrw_FillOpaque<TAccess>(this, kRow, static_cast<uB_Int>(m_uiWidth), m_uiHeight, TAccess::ColorToPixel(uiColor));
    }
    // Clipped unless BLIT_NOCLIP. Alpha 255 (or 0 with BLIT_COPY_ONLY_ALPHA) stores
    // PixelFromColorARGB32 of the colour; any other alpha mixes each pixel toward it through
    // ARGB32 space by alpha / 256 (uDrw_Blit::Fill_Color).
    void FillRect(uB_UInt uiWidth, uB_UInt uiHeight, uB_Int iX1, uB_Int iY1, uDrw_ColorARGB32 clColor,
                  uB_Flag ulFlags) override
    {
        if (m_pkData == nullptr)
            return;
        if ((ulFlags & BLIT_NOCLIP) == 0 && !ClipFillrect(uiWidth, uiHeight, iX1, iY1))
            return;
        OwnBlit::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor, ulFlags);
    }
    uDrw_Color ColorFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB) override
    {
        return TAccess::PixelFromRGB(ubR, ubG, ubB);
    }
    // The channels as the access reads them.
    uB_Bool ColorToRGB(uDrw_Color uiColor, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB) override
    {
        const typename TAccess::Pixel px = TAccess::ColorToPixel(uiColor);
        rubR = TAccess::RedFromPixel(px);
        rubG = TAccess::GreenFromPixel(px);
        rubB = TAccess::BlueFromPixel(px);
        return true;
    }
    // Draws a debug-font glyph only when it fits the clip rectangle whole (its right and bottom
    // edge strictly inside the maxima), each inked pixel := ColorToPixel(kColor); returns its
    // width either way, 0 without a glyph.
    uB_Int DebugFontChar(uB_UByte ubChar, uB_UInt uiX, uB_UInt uiY, uDrw_Color kColor) override
    {
        void* pvGlyph = nullptr;
        long lWidth = 0, lHeight = 0;
        if (!DebugFont_GetChar(ubChar, &pvGlyph, lWidth, lHeight))
            return 0;
        const unsigned long long ullRight = static_cast<unsigned long long>(uiX) + static_cast<unsigned long>(lWidth);
        const unsigned long long ullBottom = static_cast<unsigned long long>(uiY) + static_cast<unsigned long>(lHeight);
        if (m_pkData == nullptr || uiX < m_uiClipMinX || uiY < m_uiClipMinY || ullRight > m_uiClipMaxX ||
            ullBottom > m_uiClipMaxY)
            return static_cast<uB_Int>(lWidth);
        const typename TAccess::Pixel px = TAccess::ColorToPixel(kColor);
        const uB_UByte* pubGlyph = static_cast<const uB_UByte*>(pvGlyph);
        typename TAccess::Offset kRow;
        TAccess::GetOffset(this, static_cast<uB_Int>(uiX), static_cast<uB_Int>(uiY), kRow);
        for (long y = 0; y < lHeight; ++y)
        {
            typename TAccess::Offset kPos = kRow;
            for (long x = 0; x < lWidth; ++x, TAccess::IncX(this, kPos))
            {
                if (pubGlyph[x] != 0)
                    TAccess::PutPixel(kPos, px);
            }
            pubGlyph += lWidth;
            TAccess::IncY(this, kRow);
        }
        return static_cast<uB_Int>(lWidth);
    }
    ~uDrw_TBitmap() override { ReleaseBuffer(); }

protected:
    typedef uDrw_Blit<typename TAccess::Pixel, typename TAccess::Offset, TAccess, typename TAccess::Pixel,
                      typename TAccess::Offset, TAccess>
        OwnBlit;

    // Without pBitmapBuffer the pixel memory comes from the library object (left null when the
    // library is not started, the buffer type is the caller's, or the size is refused). A
    // BBT_UDRW buffer is the library's to free, also one the caller handed in; BBT_RAM and
    // BBT_ROM buffers stay the caller's. Either side beyond uDrw::cuiMaxBitmapSide is refused:
    // the surface then has no pixels. Rows are packed.
    uDrw_TBitmap(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT, void* pBitmapBuffer,
                 uB_UInt uiType, const uDrw_DrawDispatch& rkDispatch)
        : uDrw_TableBitmap(uiWidth, uiHeight, ubBBT, rkDispatch)
    {
        AttachBuffer(pkScreen, uiType, sizeof(typename TAccess::Pixel), pBitmapBuffer);
    }
};

#endif
