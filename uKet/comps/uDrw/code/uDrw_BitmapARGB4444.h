// uDrw_BitmapARGB4444: the 16-bit surface of 0xARGB pixels, four bits a channel, with straight alpha.
#ifndef UDRW_BITMAPARGB4444_H
#define UDRW_BITMAPARGB4444_H

#include "uDrw_PixelARGB4444_Access.h"
#include "uDrw_TBitmap.h"

// Rows are packed (pitch = 2 x width). A native colour is the pixel in its low 16 bits (Clear,
// the debug font, lines, dots, polygons, colour keys of ARGB4444 sources); FillRect, BlitColor
// and Blit2Color take 0xAARRGGBB colours. Shapes blend by the colour's own alpha as on ARGB32.
class uDrw_BitmapARGB4444 : public uDrw_TBitmap<uDrw_PixelARGB4444_Access>
{
public:
    // Without pBitmapBuffer the pixel memory comes from the library object (left null when the
    // library is not started, the buffer type is the caller's, or the size is refused).
    uDrw_BitmapARGB4444(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                        void* pBitmapBuffer = nullptr);

    // Recomputes HasAlpha from every pixel; the rectangle is not used.
    void Unlock(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2) override;
    // The high nibble of each byte.
    uDrw_Color ColorFromARGB(uB_UByte ubA, uB_UByte ubR, uB_UByte ubG, uB_UByte ubB) override;
    uB_Bool HasAlpha() override { return m_bHasAlpha; }

    // Each colour channel of the 0xAARRGGBB colour replaced by channel (x) alpha; alpha kept.
    static uDrw_ColorARGB32 Premultiply(uDrw_ColorARGB32 clColorAndAlpha);

    // True while any pixel may be translucent: from construction until an Unlock finds none.
    uB_Bool m_bHasAlpha;
};

#endif
