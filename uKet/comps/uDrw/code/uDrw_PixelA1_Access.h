// uDrw_PixelA1_Access: static pixel access of 1-bit surfaces, a pixel a bit, most significant bit first.
#ifndef UDRW_PIXELA1_ACCESS_H
#define UDRW_PIXELA1_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelTypes.h"

#include "uB_Platform.h"

#include <cstddef>

// Pixel x of a row lies in byte x / 8 under the mask 0x80 >> (x % 8); rows are (width + 7) / 8
// bytes. A pixel has no intermediate values: any colour other than 0 sets it (alpha byte
// included), an RGB value when r + 2g + b is at least 512. Every write weighted by a coverage
// or an alpha below full strength leaves the pixel as it is, so the shared loops draw only
// what they store at full strength.
class uDrw_PixelA1_Access
{
public:
    typedef uDrw_PixelA1 Pixel;
    typedef uDrw_OffsetA1 Offset;

    // A negative column or row addresses the first byte with an empty mask: nothing is
    // written through such an offset.
    static void GetOffset(const uDrw_Bitmap* pBitmap, uB_Int iX, uB_Int iY, Offset& res)
    {
        uB_UByte* pubData = static_cast<uB_UByte*>(pBitmap->m_pkData);
        if (iX < 0 || iY < 0)
        {
            res.pixelbyte = pubData;
            res.pixelmask = 0;
            return;
        }
        res.pixelbyte = pubData + static_cast<size_t>(iY) * pBitmap->m_uiPitch + (static_cast<size_t>(iX) >> 3);
        res.pixelmask = static_cast<uB_UByte>(0x80u >> (iX & 7));
    }
    // iX and iY may be negative; the mask carries into the neighbouring bytes.
    static void AddOffset(const uDrw_Bitmap* pBitmap, Offset kOffset, uB_Int iX, uB_Int iY, Offset& res)
    {
        // The pixel's column within its byte, moved, split into whole bytes and a bit.
        const ptrdiff_t iBit = static_cast<ptrdiff_t>(BitIndex(kOffset.pixelmask)) + iX;
        const ptrdiff_t iByte = iBit >= 0 ? iBit >> 3 : -((7 - iBit) >> 3);
        res.pixelbyte = kOffset.pixelbyte + static_cast<ptrdiff_t>(iY) * pBitmap->m_uiPitch + iByte;
        res.pixelmask = static_cast<uB_UByte>(0x80u >> (iBit - iByte * 8));
    }
    static void IncX(const uDrw_Bitmap*, Offset& kOffset)
    {
        kOffset.pixelmask = static_cast<uB_UByte>(kOffset.pixelmask >> 1);
        if (kOffset.pixelmask == 0)
        {
            kOffset.pixelmask = 0x80;
            ++kOffset.pixelbyte;
        }
    }
    static void IncY(const uDrw_Bitmap* pBitmap, Offset& kOffset) { kOffset.pixelbyte += pBitmap->m_uiPitch; }
    // Texel (uiX, uiY) of a texture 2^uiN pixels wide, whose rows are (2^uiN + 7) / 8 bytes; kBase
    // is its first texel and the caller has wrapped both coordinates.
    static void TextureOffset(Offset kBase, uB_UInt uiX, uB_UInt uiY, uB_UInt uiN, Offset& res)
    {
        const size_t tPitch = ((static_cast<size_t>(1) << uiN) + 7) >> 3;
        res.pixelbyte = kBase.pixelbyte + static_cast<size_t>(uiY) * tPitch + (uiX >> 3);
        res.pixelmask = static_cast<uB_UByte>(0x80u >> (uiX & 7));
    }

    static Pixel GetPixel(Offset kOffset) { return (*kOffset.pixelbyte & kOffset.pixelmask) != 0 ? 1 : 0; }
    static Pixel GetRawPixel(Offset kOffset) { return GetPixel(kOffset); }
    static void PutPixel(Offset kOffset, Pixel pxPixel)
    {
        if (pxPixel != 0)
            *kOffset.pixelbyte = static_cast<uB_UByte>(*kOffset.pixelbyte | kOffset.pixelmask);
        else
            *kOffset.pixelbyte = static_cast<uB_UByte>(*kOffset.pixelbyte & ~kOffset.pixelmask);
    }
    // iCount pixels from kOffset on := pxPixel, and kOffset after the last one; the same bits as
    // iCount PutPixel and IncX steps, with the bytes inside the run written whole.
    static void PutSpan(Offset& kOffset, Pixel pxPixel, uB_Int iCount)
    {
        if (iCount < 1 || kOffset.pixelmask == 0)
            return;
        uB_UByte* p = kOffset.pixelbyte;
        const uB_UInt uiFirst = BitIndex(kOffset.pixelmask);
        const uB_UInt uiEnd = uiFirst + static_cast<uB_UInt>(iCount);
        if (uiEnd < 8)
        {
            SetBits(p, static_cast<uB_UByte>((0xFFu >> uiFirst) & ~(0xFFu >> uiEnd)), pxPixel);
            kOffset.pixelmask = static_cast<uB_UByte>(0x80u >> uiEnd);
            return;
        }
        SetBits(p++, static_cast<uB_UByte>(0xFFu >> uiFirst), pxPixel);
        const uB_UInt uiRest = uiEnd - 8;
        const size_t tBytes = uiRest >> 3;
        uB_Memset(p, pxPixel != 0 ? 0xFF : 0x00, tBytes);
        p += tBytes;
        const uB_UInt uiTail = uiRest & 7;
        if (uiTail != 0)
            SetBits(p, static_cast<uB_UByte>(~(0xFFu >> uiTail)), pxPixel);
        kOffset.pixelbyte = p;
        kOffset.pixelmask = static_cast<uB_UByte>(0x80u >> uiTail);
    }
    // uiCount bits from kSrc on onto the bits from kDst on, as if each row were read whole before
    // it is written (the two may share bytes). Works a destination byte at a time.
    static void CopyRow(Offset kSrc, Offset kDst, uB_UInt uiCount)
    {
        if (uiCount == 0)
            return;
        uB_UInt sb = BitIndex(kSrc.pixelmask), db = BitIndex(kDst.pixelmask);
        const uB_UByte* s = kSrc.pixelbyte;
        // A source whose bytes the destination reaches is read from a copy; a row holds at most
        // 32768 bits.
        uB_UByte aubRow[4097];
        const size_t tSrcBytes = (sb + static_cast<size_t>(uiCount) + 7) >> 3;
        const size_t tDstBytes = (db + static_cast<size_t>(uiCount) + 7) >> 3;
        if (tSrcBytes <= sizeof(aubRow) && s < kDst.pixelbyte + tDstBytes && kDst.pixelbyte < s + tSrcBytes)
        {
            uB_Memcpy(aubRow, s, tSrcBytes);
            s = aubRow;
        }
        uB_UByte* d = kDst.pixelbyte;
        while (uiCount > 0)
        {
            const uB_UInt k = 8 - db < uiCount ? 8 - db : uiCount;
            // The next k source bits, most significant first, from the byte pair under them.
            const uB_UInt w = (static_cast<uB_UInt>(s[0]) << 8) | (sb + k > 8 ? s[1] : 0u);
            const uB_UInt uiBits = ((w << sb) & 0xFFFFu) >> (16 - k);
            const uB_UInt uiMask = (0xFFu >> db) & ~(0xFFu >> (db + k));
            *d = static_cast<uB_UByte>((*d & ~uiMask) | ((uiBits << (8 - db - k)) & uiMask));
            db += k;
            d += db >> 3;
            db &= 7;
            sb += k;
            s += sb >> 3;
            sb &= 7;
            uiCount -= k;
        }
    }

    // Weighted writes leave the pixel.
    static void BlendPixel(Offset, Pixel, uB_UByte) {}
    static void BlendPixelSrcAlpha(Offset, Pixel, uB_UByte) {}
    static Pixel MixAdditive(Pixel pxColor1, Pixel pxColor2) { return (pxColor1 | pxColor2) != 0 ? 1 : 0; }
    static void AddPixel(Offset kOffset, Pixel pxPixel) { PutPixel(kOffset, MixAdditive(GetPixel(kOffset), pxPixel)); }
    // A mix is a weighted write: the first pixel stays.
    static Pixel MixLinear(Pixel pxColor1, Pixel, uB_UByte) { return pxColor1; }

    static Pixel ColorToPixel(uDrw_Color kColor) { return kColor != 0 ? 1 : 0; }
    static Pixel PixelFromColorARGB32(uDrw_ColorARGB32 colARGB32) { return colARGB32 != 0 ? 1 : 0; }
    static Pixel PixelFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
    {
        return static_cast<uB_UInt>(ubR) + 2u * ubG + ubB > 511u ? 1 : 0;
    }
    // The shared loops hand a destination pixel made by PixelFromRGB; the alpha adds nothing.
    static Pixel ColorAndAlphaToPixel(uDrw_Color kPixel, uB_UByte) { return ColorToPixel(kPixel); }
    static uDrw_Color PixelToColor(Pixel pxPixel) { return pxPixel != 0 ? 0xFFFFFFu : 0u; }
    static uDrw_Color PixelToColorAndAlpha(Pixel pxPixel, uB_UByte& rubAlpha)
    {
        rubAlpha = AlphaFromPixel(pxPixel);
        return PixelToColor(pxPixel);
    }
    static uDrw_ColorARGB32 ColorARGB32FromPixel(Pixel pxPixel) { return pxPixel != 0 ? 0xFFFFFFFFu : 0xFF000000u; }
    static uB_UByte RedFromPixel(Pixel pxPixel) { return pxPixel != 0 ? 255 : 0; }
    static uB_UByte GreenFromPixel(Pixel pxPixel) { return RedFromPixel(pxPixel); }
    static uB_UByte BlueFromPixel(Pixel pxPixel) { return RedFromPixel(pxPixel); }
    static uB_UByte AlphaFromPixel(Pixel pxPixel) { return RedFromPixel(pxPixel); }

private:
    // 0 for the mask 0x80, 7 for 0x01 (and 0 for the empty mask).
    static uB_UInt BitIndex(uB_UByte ubMask)
    {
        return ubMask == 0 ? 0u : 7u - static_cast<uB_UInt>(__builtin_ctz(ubMask));
    }
    static void SetBits(uB_UByte* p, uB_UByte ubBits, Pixel pxPixel)
    {
        *p = static_cast<uB_UByte>(pxPixel != 0 ? (*p | ubBits) : (*p & ~ubBits));
    }
};

#endif
