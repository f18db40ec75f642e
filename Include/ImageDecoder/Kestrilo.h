// CKestrilo: the decoder module of uncompressed BMP files (1, 4, 8, 24 and 32 bits a pixel).
#ifndef KESTRILO_H
#define KESTRILO_H

#include "GUIImageDecoder.h"

class CKestrilo : public CGUIImageDecoder
{
public:
    // The file header, 14 bytes at offset 0, as it stands in the file.
    struct BitmapHeader_t
    {
        uB_UByte acType[2];  // "BM"
        uB_UByte acSize[4];
        uB_UByte acR1[4];
        uB_UByte acOffBits[4];  // offset of the pixel rows, little-endian
    };
    // The info header, 40 bytes at offset 14 (the first 40 of a larger one), little-endian.
    struct BitmapInfo_t
    {
        uB_UInt ulSize;
        uB_Int lWidth;
        uB_Int lHeight;  // negative: rows stored top row first
        uB_UShort usPlanes;
        uB_UShort usBitCount;
        uB_UInt ulCompression;
        uB_UInt ulSizeImage;
        uB_Int lXPPM;
        uB_Int lYPPM;
        uB_UInt ulTotalColors;
        uB_UInt ulImportantColors;
    };

    CKestrilo();
    ~CKestrilo() override;

    // IMAGE_FORMAT becomes RGB_888 for 24-bit files and RGBA_8888 for the others.
    uB_Bool LoadImg(CGUIImageData& rkImageData, uB_File* pkFile) override;

    // The palette entry of the index, opaque black past the palette.
    uB_UInt GetColorFromPalette(const uB_UByte& ubIndex) const;
    // Reverses uiCount bytes in place.
    static void RevertBytes(uB_UByte* pubData, const uB_UInt& uiCount);

private:
    // Frees the palette of the file being decoded.
    void ReleasePalette();

    uB_Bool m_bIsPalettized;
    uB_UInt* m_pkPalette;
    uB_UInt m_uiPaletteSize;
};

#endif
