// uPic_Bitmap: a loaded image as a colour bitmap and an optional separate alpha bitmap.
#ifndef UPIC_BITMAP_H
#define UPIC_BITMAP_H

#include "uB_Types.h"

class uDrw_Bitmap;

class uPic_Bitmap
{
public:
    // Pixel-layout codes of the RAW container; the top byte of each is its bytes per pixel.
    enum ImageType_t : uB_UInt
    {
        IMAGE_FORMAT = 0,
        ALPHA_8 = 0x1000000,
        ALPHA_4 = 0x1000001,
        LUM_8 = 0x1000002,
        LUM_4 = 0x1000003,
        RGB_565 = 0x2000000,
        BGR_565 = 0x2000001,
        ABGR_4444 = 0x2000002,
        BGRA_4444 = 0x2000003,
        RGB_888 = 0x3000000,
        BGR_888 = 0x3000001,
        ARGB_8888 = 0x4000000,
        ABGR_8888 = 0x4000001,
        RGBA_8888 = 0x4000002,
        BGRA_8888 = 0x4000003,
        RGB_8888 = 0x4000004
    };

    // With bReleaseByClass the destructor releases both bitmaps held.
    explicit uPic_Bitmap(uB_Bool bReleaseByClass = true);
    ~uPic_Bitmap();

    uDrw_Bitmap* GetBitmap() const { return m_pkBitmap; }
    uDrw_Bitmap* GetAlpha() const { return m_pkAlpha; }
    void SetBitmap(uDrw_Bitmap* pkBitmap) { m_pkBitmap = pkBitmap; }
    void SetAlpha(uDrw_Bitmap* pkAlpha) { m_pkAlpha = pkAlpha; }
    operator uDrw_Bitmap*() const { return m_pkBitmap; }

    // Of the colour bitmap; 0 without one.
    uB_UInt GetWidth() const;
    uB_UInt GetHeight() const;
    uB_UInt GetType() const;
    uB_UInt GetAlphaType() const;
    // An alpha bitmap is held, or the colour bitmap itself reports alpha.
    uB_Bool HasAlpha() const;

    uDrw_Bitmap* m_pkBitmap;
    uDrw_Bitmap* m_pkAlpha;
    uB_Bool m_bReleaseByClass;

private:
    uPic_Bitmap(const uPic_Bitmap&);
    uPic_Bitmap& operator=(const uPic_Bitmap&);
};

#endif
