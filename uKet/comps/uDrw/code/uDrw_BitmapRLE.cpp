// uDrw_BitmapRLE: attach, lock, alpha flag and colour conversion of the run-length source surfaces.
#include "uDrw_BitmapRLE.h"

#include "uDrw_PrecompiledImageInfo.h"

uDrw_BitmapRLE::uDrw_BitmapRLE(uDrw_Screen* pkScreen, uB_UInt uiType, uB_UInt uiWidth, uB_UInt uiHeight,
                               uB_UByte ubBBT, void* pBitmapBuffer)
    : uDrw_Bitmap(uiWidth, uiHeight, ubBBT)
{
    m_uiType = uiType;
    m_pkScreen = pkScreen;
    m_pkData = pBitmapBuffer;
    if (pBitmapBuffer != nullptr)
    {
        // The buffer is read as the precompiled image's header, so its sides replace uiWidth and
        // uiHeight whatever the caller passed.
        const uDrw_PrecompiledImageInfo* pkInfo = static_cast<const uDrw_PrecompiledImageInfo*>(pBitmapBuffer);
        m_uiWidth = pkInfo->uiWidth;
        m_uiHeight = pkInfo->uiHeight;
    }
    // Addresses nothing; kept for callers that size things by the pitch.
    m_uiPitch = 4 * m_uiWidth;
    // A side of 0 leaves its clip maximum at 0 instead of wrapping the unsigned subtraction
    // around.
    m_uiClipMaxX = m_uiWidth != 0 ? m_uiWidth - 1 : 0;
    m_uiClipMaxY = m_uiHeight != 0 ? m_uiHeight - 1 : 0;
}

uDrw_BitmapRLE::~uDrw_BitmapRLE()
{
    ReleaseBuffer();
}

void* uDrw_BitmapRLE::Lock()
{
    m_bLocked = true;
    // The whole image, header first, as it was attached; null when the surface was made without a
    // buffer.
    return m_pkData;
}

void uDrw_BitmapRLE::Unlock(uB_UInt, uB_UInt, uB_UInt, uB_UInt) { m_bLocked = false; }

void uDrw_BitmapRLE::DrawLine(const uDrw_Vector2&, const uDrw_Vector2&, uDrw_Color, uB_Flag, uB_Value, uB_Value) {}

void uDrw_BitmapRLE::DrawPolygon(const uDrw_Coord2D*, uB_UInt, uDrw_Color, uB_Flag) {}

void uDrw_BitmapRLE::Clear(uDrw_Color) {}

void uDrw_BitmapRLE::FillRect(uB_UInt, uB_UInt, uB_Int, uB_Int, uDrw_ColorARGB32, uB_Flag) {}

uDrw_Color uDrw_BitmapRLE::ColorFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
{
    // For example, 0x12, 0x34, 0x56 give 0x00123456.
    return (static_cast<uB_UInt>(ubR) << 16) | (static_cast<uB_UInt>(ubG) << 8) | ubB;
}

uB_Bool uDrw_BitmapRLE::ColorToRGB(uDrw_Color uiColor, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB)
{
    // Takes bits 16-23, 8-15 and 0-7 and drops the top byte, so 0xFF123456 reads 0x12, 0x34, 0x56;
    // every colour converts, hence true.
    rubR = static_cast<uB_UByte>(uiColor >> 16);
    rubG = static_cast<uB_UByte>(uiColor >> 8);
    rubB = static_cast<uB_UByte>(uiColor);
    return true;
}

uB_Bool uDrw_BitmapRLE::HasAlpha()
{
    // The null test comes first, so no header is read without an image.
    return m_pkData != nullptr && static_cast<const uDrw_PrecompiledImageInfo*>(m_pkData)->bOpaqueColorsOnly == 0;
}
