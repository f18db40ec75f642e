// uDrw_Texture: construction of the levels, the single lock and the per-level clip and view.
#include "uDrw_Texture.h"

#include "uDrw_Screen.h"

// Every field starts as an empty, invalid texture, so that any early return leaves IsValid false
// and gives the destructor no level to release.
uDrw_Texture::uDrw_Texture(uDrw_Screen* pkScreen, uB_UInt eFormat, uB_UInt uiWidth, uB_UInt uiHeight,
                           uB_UInt uiMipMaps)
    : m_bLocked(false),
      m_uiLockedLevel(0),
      m_bExclusiveLock(false),
      m_bValid(false),
      m_uiPitchShift(0),
      m_uiHeightShift(0),
      m_uiXMask(0),
      m_uiYMask(0),
      m_pkScreen(pkScreen),
      m_apBitmap(),
      m_uiLevels(0)
{
    const uB_UInt uiLevels = uiMipMaps + 1;
    // No level (uiMipMaps wrapped to 0) or an empty side would leave masks that address
    // nothing; neither is a texture.
    if (pkScreen == nullptr || uiLevels == 0 || uiLevels > MAX_LEVELS || uiWidth == 0 || uiHeight == 0 ||
        (uiWidth & (uiWidth - 1)) != 0 || (uiHeight & (uiHeight - 1)) != 0)
        return;
    // Each level is made at the full width and height, not halved. m_uiLevels counts only the
    // levels made so far, so a failed CreateBitmap leaves the destructor releasing exactly those.
    // For example, a failure at i = 2 leaves m_uiLevels at 2.
    for (uB_UInt i = 0; i < uiLevels; ++i)
    {
        m_apBitmap[i] = pkScreen->CreateBitmap(eFormat, uiWidth, uiHeight, uDrw::BBT_UDRW, nullptr);
        if (m_apBitmap[i] == nullptr)
            return;
        m_uiLevels = i + 1;
    }
    // The masks and shifts are set only once every level exists. For a 256 x 64 texture they are
    // 255, 63, 8 and 6.
    m_uiXMask = uiWidth - 1;
    m_uiYMask = uiHeight - 1;
    m_uiPitchShift = Log2(uiWidth);
    m_uiHeightShift = Log2(uiHeight);
    m_bValid = true;
}

uDrw_Texture::~uDrw_Texture()
{
    for (uB_UInt i = 0; i < m_uiLevels; ++i)
    {
        if (m_apBitmap[i] != nullptr)
            m_apBitmap[i]->Release();
        m_apBitmap[i] = nullptr;
    }
}

// Floor of the base-2 logarithm, found by counting halvings until the value is below 2: 256 gives
// 8, while 1 and 0 both give 0.
uB_UInt uDrw_Texture::Log2(uB_UInt uiValue)
{
    uB_UInt uiShift = 0;
    while (uiValue >= 2)
    {
        uiValue >>= 1;
        ++uiShift;
    }
    return uiShift;
}

uDrw_Bitmap* uDrw_Texture::Lock(uB_UInt uiMipMap, bool bExclusive)
{
    // Only one level of the whole texture can be locked at a time, so a second Lock returns null
    // even for a different level.
    if (m_bLocked || uiMipMap >= m_uiLevels || m_apBitmap[uiMipMap] == nullptr)
        return nullptr;
    m_bLocked = true;
    m_uiLockedLevel = uiMipMap;
    m_bExclusiveLock = bExclusive;
    m_apBitmap[uiMipMap]->Lock();
    return m_apBitmap[uiMipMap];
}

void uDrw_Texture::Unlock(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2)
{
    if (!m_bLocked)
        return;
    m_apBitmap[m_uiLockedLevel]->Unlock(uiX1, uiY1, uiX2, uiY2);
    // Unless the lock was exclusive, the level after the locked one is passed to CreateMipMaps.
    // Unlocking the last level passes nothing.
    if (!m_bExclusiveLock && m_uiLockedLevel + 1 < m_uiLevels)
        CreateMipMaps(m_uiLockedLevel + 1);
    m_bLocked = false;
    m_bExclusiveLock = false;
}

uDrw_Bitmap* uDrw_Texture::GetBitmap(uB_UInt uiMipMap)
{
    return uiMipMap < m_uiLevels ? m_apBitmap[uiMipMap] : nullptr;
}

void uDrw_Texture::CreateMipMaps(uB_UInt uiMipMap) { (void)uiMipMap; }

void uDrw_Texture::SetCliprect(uB_UInt ulMinX, uB_UInt ulMinY, uB_UInt ulMaxX, uB_UInt ulMaxY)
{
    for (uB_UInt i = 0; i < m_uiLevels; ++i)
    {
        // Only made levels are visited. Each step halves the rectangle, so (0, 0, 255, 127)
        // becomes (0, 0, 127, 63) on level 1.
        m_apBitmap[i]->SetCliprect(ulMinX, ulMinY, ulMaxX, ulMaxY);
        ulMinX >>= 1;
        ulMinY >>= 1;
        ulMaxX >>= 1;
        ulMaxY >>= 1;
    }
}

void uDrw_Texture::SetAspect(uB_Value vAspect)
{
    if (m_uiLevels == 0)
        return;
    // The view values are read from level 0 before the loop, so every level, level 0 included,
    // gets the same scale, offset, near, far and FOV.
    const uDrw_Bitmap* pkLevel0 = m_apBitmap[0];
    const uDrw_Vector2 kScale(pkLevel0->m_vScaleX, pkLevel0->m_vScaleY);
    const uDrw_Vector2 kOffset(pkLevel0->m_vOffsetX, pkLevel0->m_vOffsetY);
    const uB_Value vNear = pkLevel0->m_vNear, vFar = pkLevel0->m_vFar, vFOV = pkLevel0->m_vFOV;
    for (uB_UInt i = 0; i < m_uiLevels; ++i)
        m_apBitmap[i]->SetView(vAspect, kScale, kOffset, vNear, vFar, vFOV);
}
