// uDrw_BitmapARGB32: the 32-bit surface of 0xAARRGGBB pixels with straight alpha.
#ifndef UDRW_BITMAPARGB32_H
#define UDRW_BITMAPARGB32_H

#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_TBitmap.h"

class uDrw_BitmapARGB32 : public uDrw_TBitmap<uDrw_PixelARGB32_Access>
{
public:
    // Without pBitmapBuffer the pixel memory comes from the library object (left null when the
    // library is not started, the buffer type is the caller's, or the size is refused).
    // Either side beyond uDrw::cuiMaxBitmapSide is refused: the surface then has no pixels.
    uDrw_BitmapARGB32(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                      void* pBitmapBuffer = nullptr);

    // Recomputes HasAlpha. A rectangle with uiX2 > uiX1 and uiY2 > uiY1 (maxima exclusive) names
    // the only pixels that changed since the last Unlock; any other, such as (0, 0, 0, 0), means
    // the whole surface. Either way the result is that of scanning every pixel.
    void Unlock(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2) override;
    // As Unlock, but the scan waits until HasAlpha is asked: a screen that is shown and drawn
    // again without being read as a source never pays for it. The areas of unlocks not yet
    // scanned add up, so the answer is the one the unlocks would have given one by one.
    void UnlockDeferringScan(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2);
    uDrw_Color ColorFromARGB(uB_UByte ubA, uB_UByte ubR, uB_UByte ubG, uB_UByte ubB) override;
    uB_Bool HasAlpha() override
    {
        if (m_bScanPending)
            ScanPending();
        return m_bHasAlpha;
    }

    // Each colour channel replaced by channel (x) alpha; alpha kept.
    static uDrw_Color Premultiply(uDrw_Color c);

    // True while any pixel may be translucent: from construction until an Unlock finds none.
    // Unlock trusts a false value for the pixels outside its rectangle.
    uB_Bool m_bHasAlpha;

private:
    // The area an Unlock must look at: the changed rectangle and what waits to be scanned, or
    // the whole surface when its content was translucent or the rectangle names no area.
    void AreaToScan(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2);
    void ScanPending();

    uB_Bool m_bScanPending;
    uB_UInt m_auiPending[4];  // x, y, width, height
};

#endif
