// uDrw_Texture: a power-of-two image of up to eleven full-size level bitmaps made by one screen.
#ifndef UDRW_TEXTURE_H
#define UDRW_TEXTURE_H

#include "uDrw_Bitmap.h"

class uDrw_Screen;

class uDrw_Texture
{
public:
    enum { MAX_LEVELS = 11 };

    // Valid only with 1 to MAX_LEVELS levels (uiMipMaps + 1), a width and a height that are
    // non-zero powers of two, and every level bitmap made. Use uDrw_Screen::CreateTexture.
    uDrw_Texture(uDrw_Screen* pkScreen, uB_UInt eFormat, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiMipMaps);

    // The level bitmap, locked; null while a level is locked or for a level that does not exist.
    virtual uDrw_Bitmap* Lock(uB_UInt uiMipMap, bool bExclusive);
    // Unlocks the level of the last Lock with the changed rectangle; nothing without a lock.
    virtual void Unlock(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2);
    // Null for a level that does not exist.
    virtual uDrw_Bitmap* GetBitmap(uB_UInt uiMipMap);
    // Levels keep what was drawn into them; nothing is derived from level 0.
    virtual void CreateMipMaps(uB_UInt uiMipMap);
    virtual ~uDrw_Texture();

    // Level 0 gets the rectangle, each further level the one before halved.
    void SetCliprect(uB_UInt ulMinX, uB_UInt ulMinY, uB_UInt ulMaxX, uB_UInt ulMaxY);
    // Every level gets level 0's view with the new aspect.
    void SetAspect(uB_Value vAspect);

    uB_UInt GetWidth() const { return Level0() != nullptr ? Level0()->GetWidth() : 0; }
    uB_UInt GetHeight() const { return Level0() != nullptr ? Level0()->GetHeight() : 0; }
    uB_UInt GetType() const { return Level0() != nullptr ? Level0()->GetType() : static_cast<uB_UInt>(uDrw::BM_UNKNWON); }
    uB_UInt GetWidthMask() const { return m_uiXMask; }
    uB_UInt GetHeightMask() const { return m_uiYMask; }
    uB_UInt GetPitchShift() const { return m_uiPitchShift; }
    uB_UInt GetHeightShift() const { return m_uiHeightShift; }
    bool IsLocked() const { return m_bLocked; }
    bool IsValid() const { return m_bValid; }
    uB_UInt GetClipMinX() const { return Level0() != nullptr ? Level0()->GetClipMinX() : 0; }
    uB_UInt GetClipMaxX() const { return Level0() != nullptr ? Level0()->GetClipMaxX() : 0; }
    uB_UInt GetClipMinY() const { return Level0() != nullptr ? Level0()->GetClipMinY() : 0; }
    uB_UInt GetClipMaxY() const { return Level0() != nullptr ? Level0()->GetClipMaxY() : 0; }
    // The levels are surfaces of the screen's own kind.
    bool IsNative() const { return true; }
    uB_Value GetAspect() const { return Level0() != nullptr ? Level0()->GetAspect() : 1.0f; }
    uB_UInt GetMipMapCount() const { return m_uiLevels > 0 ? m_uiLevels - 1 : 0; }
    void Release() { delete this; }

    bool m_bLocked;
    uB_UInt m_uiLockedLevel;
    bool m_bExclusiveLock;
    bool m_bValid;
    uB_UInt m_uiPitchShift;
    uB_UInt m_uiHeightShift;
    uB_UInt m_uiXMask;
    uB_UInt m_uiYMask;
    uDrw_Screen* m_pkScreen;
    // Unmade levels stay null.
    uDrw_Bitmap* m_apBitmap[12];
    uB_UInt m_uiLevels;

private:
    uDrw_Texture(const uDrw_Texture&);
    uDrw_Texture& operator=(const uDrw_Texture&);

    const uDrw_Bitmap* Level0() const { return m_uiLevels > 0 ? m_apBitmap[0] : nullptr; }
    static uB_UInt Log2(uB_UInt uiValue);
};

#endif
