// uDrw_BitmapA5_2: buffer, lock, clear and colour conversion of the two-colour source format.
#include "uDrw_BitmapA5_2.h"

#include "uDrw_PixelA5_2_Access.h"

#include "uB_Platform.h"

uDrw_BitmapA5_2::uDrw_BitmapA5_2(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                                 void* pBitmapBuffer)
    : uDrw_Bitmap(uiWidth, uiHeight, ubBBT)
{
    // The base constructor has already stored width, height and buffer type; AttachBuffer then
    // takes the caller's buffer or obtains one, tagged with this format, so the buffer depends on
    // those fields being set first.
    AttachBuffer(pkScreen, uDrw::BM_ALPHA5_2, 1, pBitmapBuffer);
}

uDrw_BitmapA5_2::~uDrw_BitmapA5_2()
{
    // The buffer is given back according to its buffer type, so a caller-owned buffer outlives the
    // surface, while a BBT_UDRW one does not.
    ReleaseBuffer();
}

void* uDrw_BitmapA5_2::Lock()
{
    // Nothing is copied or mapped: the caller writes straight into the stored pixels, and gets
    // null when the surface has none.
    m_bLocked = true;
    return m_pkData;
}

// The changed area is ignored, since this format keeps no state derived from its pixels.
void uDrw_BitmapA5_2::Unlock(uB_UInt, uB_UInt, uB_UInt, uB_UInt) { m_bLocked = false; }

void uDrw_BitmapA5_2::DrawLine(const uDrw_Vector2&, const uDrw_Vector2&, uDrw_Color, uB_Flag, uB_Value, uB_Value) {}

void uDrw_BitmapA5_2::DrawPolygon(const uDrw_Coord2D*, uB_UInt, uDrw_Color, uB_Flag) {}

void uDrw_BitmapA5_2::FillRect(uB_UInt, uB_UInt, uB_Int, uB_Int, uDrw_ColorARGB32, uB_Flag) {}

void uDrw_BitmapA5_2::Clear(uDrw_Color uiColor)
{
    // A surface without pixels, or with constant data, is left as it is.
    if (m_pkData == nullptr || m_ubBBT == uDrw::BBT_ROM)
        return;
    uB_UByte* pubRow = static_cast<uB_UByte*>(m_pkData);
    // Each row is filled through its own start, stepping by pitch, and only the first m_uiWidth
    // bytes of a row are written.
    for (uB_UInt y = 0; y < m_uiHeight; ++y, pubRow += m_uiPitch)
        uB_Memset(pubRow, static_cast<uB_UByte>(uiColor), m_uiWidth);
}

uDrw_Color uDrw_BitmapA5_2::ColorFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
{
    return uDrw_PixelA5_2_Access::PixelFromRGB(ubR, ubG, ubB);
}

uB_Bool uDrw_BitmapA5_2::ColorToRGB(uDrw_Color uiColor, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB)
{
    // Only the low byte counts: colour 0x1F3 gives 0xF3 in red, green and blue alike.
    const uB_UByte ubValue = static_cast<uB_UByte>(uiColor);
    rubR = ubValue;
    rubG = ubValue;
    rubB = ubValue;
    return true;
}
