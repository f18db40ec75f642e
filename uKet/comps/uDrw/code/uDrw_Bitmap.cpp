// uDrw_Bitmap: defaults of the drawing interface, clipping, colour helpers and the view.
#include "uDrw_Bitmap.h"

#include "uDrw_Clipping.h"
#include "uDrw_DebugFont.h"
#include "uDrw_Lineflags.h"
#include "uDrw_PolyTypes.h"
#include "uDrw_Polytool.h"
#include "uDrw_Primitive.h"
#include "uDrw_Screen.h"

#include "uB_Platform.h"

#include <cmath>
#include <cstring>

namespace
{
// pi / 180 in single precision.
const uB_Value cfDegToRad = 0.017453292f;

// There is one library object per process; it owns the pixel memory of every surface.
uDrw* Owner() { return uDrw::ms_pkUDRW; }

// The layout of debug text from column uiX on: a tab moves to the next multiple of 64, a space
// 4 pixels, a carriage return nothing; a line feed calls fnNewLine with the column the line
// ended at and returns to uiX; any other byte is a glyph that fnGlyph(byte, column) places and
// whose advance it returns. Returns the column after the text.
template <class TGlyph, class TNewLine>
uB_UInt LayOutDebugText(const char* acText, uB_UInt uiX, TGlyph fnGlyph, TNewLine fnNewLine)
{
    // The column is an unsigned pixel position counted from uiX; only tabs, spaces and glyph
    // advances move it right, and a line feed returns it to uiX.
    uB_UInt x = uiX;
    for (const char* pc = acText; *pc != '\0'; ++pc)
    {
        const uB_UByte c = static_cast<uB_UByte>(*pc);
        // The byte is compared as unsigned, so bytes of 128 and up never match a control case and
        // always go to the glyph callback.
        switch (c)
        {
        case 9:
            // Clearing the low six bits gives the tab stop at or left of x, and adding 64 always
            // moves right. From 70 this is 64 + 64 = 128; from exactly 64 it is also 128, so a tab
            // that starts on a stop still advances a whole stop.
            x = (x & ~63u) + 64;
            break;
        case 10:
            // The callback gets the column before the reset. This is how the measurer learns where
            // each line ended.
            fnNewLine(x);
            x = uiX;
            break;
        case 13:
            break;
        case 32:
            x += 4;
            break;
        default:
            // The callback both places or measures the glyph and returns its advance. That lets
            // DebugText and DebugTextMeasure share the same layout rules.
            x += fnGlyph(c, x);
            break;
        }
    }
    return x;
}
}  // namespace

// The clip rectangle starts as the whole bitmap, inclusive at both ends. No pixel memory exists
// until AttachBuffer runs.
uDrw_Bitmap::uDrw_Bitmap(uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT)
    : m_uiType(uDrw::BM_UNKNWON),
      m_uiWidth(uiWidth),
      m_uiHeight(uiHeight),
      m_pkScreen(nullptr),
      m_pkData(nullptr),
      m_uiPitch(0),
      m_bLocked(false),
      m_ubBBT(ubBBT),
      m_kPerspective(uDrw_Matrix3::ZERO),
      m_uiClipMinX(0),
      m_uiClipMinY(0),
      m_uiClipMaxX(uiWidth - 1),
      m_uiClipMaxY(uiHeight - 1),
      m_vAspect(1.0f),
      m_vNear(2.0f),
      m_vFar(5000.0f),
      m_vFOV(90.0f),
      m_vOffsetX(0.0f),
      m_vOffsetY(0.0f),
      m_vScaleX(1.0f),
      m_vScaleY(1.0f),
      m_vCenterX(0.0f),
      m_vCenterY(0.0f)
{
    // The default view; also for an empty bitmap, so that no view field stays undefined.
    uDrw_Bitmap::SetView(1.0f, uDrw_Vector2(1.0f, 1.0f), uDrw_Vector2(0.0f, 0.0f), 1.0f, 5000.0f, 90.0f);
}

// The destructor frees no pixel memory itself; that is the task of ReleaseBuffer.
uDrw_Bitmap::~uDrw_Bitmap() {}

void uDrw_Bitmap::AttachBuffer(uDrw_Screen* pkScreen, uB_UInt uiType, uB_UInt uiBytesPerPixel, void* pBitmapBuffer)
{
    // The type and screen are stored before the size check, so even a refused bitmap keeps its
    // type and can still reach the screen's render state.
    m_uiType = uiType;
    m_pkScreen = pkScreen;
    // If either side is above cuiMaxBitmapSide, the bitmap is left with a null m_pkData and a zero
    // pitch.
    if (m_uiWidth > uDrw::cuiMaxBitmapSide || m_uiHeight > uDrw::cuiMaxBitmapSide)
    {
        // A handed-over library buffer is still ours to free.
        if (pBitmapBuffer != nullptr && m_ubBBT == uDrw::BBT_UDRW && Owner() != nullptr)
            Owner()->FreeBitmapBuffer(pBitmapBuffer, m_ubBBT);
        m_pkData = nullptr;
        m_uiPitch = 0;
        return;
    }
    // 1-bit rows are whole bytes: the width rounded up to a multiple of 8 pixels.
    const bool bBits = uiType == uDrw::BM_ALPHA1;
    // Example for BM_ALPHA1 with width 13: (13 + 7) & ~7 = 16 pixels, so a row is 16 >> 3 = 2
    // bytes. Other types keep the plain width.
    const uB_UInt uiRowWidth = bBits ? (m_uiWidth + 7) & ~7u : m_uiWidth;
    // A buffer from the caller is used as given. Only when none is passed does the library owner
    // allocate one, using the rounded row width.
    if (pBitmapBuffer != nullptr)
        m_pkData = pBitmapBuffer;
    else if (Owner() != nullptr)
        m_pkData = Owner()->AllocBitmapBuffer(uiType, m_ubBBT, uiRowWidth, m_uiHeight);
    // The pitch is computed the same way whether the buffer was passed in or allocated. With
    // uiBytesPerPixel 4 and width 13 it is 52 bytes per row.
    m_uiPitch = bBits ? uiRowWidth >> 3 : uiBytesPerPixel * m_uiWidth;
}

void uDrw_Bitmap::ReleaseBuffer()
{
    // While the owner exists, it frees the buffer according to its buffer type. Without the owner,
    // only library-type buffers are freed here; other types are not freed.
    if (Owner() != nullptr)
        Owner()->FreeBitmapBuffer(m_pkData, m_ubBBT);
    else if (m_ubBBT == uDrw::BBT_UDRW)
        uB_Free(m_pkData);  // the library has gone; its buffers still come from uB_Malloc
    // Clearing the pointer means a second call passes null instead of the freed address.
    m_pkData = nullptr;
}

// The object deletes itself, so it must have been created with new and must not be used after this
// returns.
void uDrw_Bitmap::Release() { delete this; }

// In this class every blit, stretch blit and rotated blit does nothing; a plain uDrw_Bitmap leaves
// its pixels unchanged.
void uDrw_Bitmap::Blit(uDrw_Bitmap*, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_Int, uB_Int, uB_Flag, uB_UByte, uDrw_Color) {}

void uDrw_Bitmap::BlitAlpha(uDrw_Bitmap*, uDrw_Bitmap*, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_Int, uB_Int, uB_Flag,
                            uB_UByte)
{
}

void uDrw_Bitmap::BlitColor(uDrw_Bitmap*, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_Int, uB_Int, uDrw_ColorARGB32,
                            uB_Flag, uB_UByte)
{
}

void uDrw_Bitmap::Blit2Color(uDrw_Bitmap*, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_Int, uB_Int, uDrw_ColorARGB32,
                             uDrw_ColorARGB32, uB_Flag, uB_UByte)
{
}

void uDrw_Bitmap::StretchBlit(uDrw_Bitmap*, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_Int, uB_Int,
                              uB_Flag, uB_UByte, uDrw_Color)
{
}

void uDrw_Bitmap::StretchBlitAlpha(uDrw_Bitmap*, uDrw_Bitmap*, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_UInt,
                                   uB_Int, uB_Int, uB_Flag, uB_UByte)
{
}

void uDrw_Bitmap::StretchBlitColor(uDrw_Bitmap*, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_Int, uB_Int,
                                   uDrw_ColorARGB32, uB_Flag, uB_UByte)
{
}

void uDrw_Bitmap::StretchBlit2Color(uDrw_Bitmap*, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_Int,
                                    uB_Int, uDrw_ColorARGB32, uDrw_ColorARGB32, uB_Flag, uB_UByte)
{
}

void uDrw_Bitmap::RotBlit(uDrw_Bitmap*, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_Value, uB_Value, uB_Value, uB_Flag,
                          uB_Value, uB_Value, uB_Value, uB_Value, uB_UByte, uDrw_Color)
{
}

void uDrw_Bitmap::RotBlitAlpha(uDrw_Bitmap*, uDrw_Bitmap*, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_Value, uB_Value,
                               uB_Value, uB_Flag, uB_Value, uB_Value, uB_Value, uB_Value, uB_UByte)
{
}

void uDrw_Bitmap::RotBlitColor(uDrw_Bitmap*, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_Value, uB_Value, uDrw_ColorARGB32,
                               uB_Value, uB_Flag, uB_Value, uB_Value, uB_Value, uB_Value, uB_UByte)
{
}

void uDrw_Bitmap::RotBlit2Color(uDrw_Bitmap*, uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_Value, uB_Value,
                                uDrw_ColorARGB32, uDrw_ColorARGB32, uB_Value, uB_Flag, uB_Value, uB_Value, uB_Value,
                                uB_Value, uB_UByte)
{
}

// DrawDot draws nothing here. The vector overload and the point mode of DrawPrimitive both end in
// this call.
void uDrw_Bitmap::DrawDot(uB_Value, uB_Value, uB_Value, uDrw_Color, uB_Flag) {}

void uDrw_Bitmap::SetCliprect(uB_UInt ulMinX, uB_UInt ulMinY, uB_UInt ulMaxX, uB_UInt ulMaxY)
{
    // A requested maximum at or past the bitmap edge is limited to the last pixel; for example,
    // width 100 with ulMaxX 200 gives 99.
    const uB_UInt uiMaxX = m_uiWidth > ulMaxX ? ulMaxX : m_uiWidth - 1;
    const uB_UInt uiMaxY = m_uiHeight > ulMaxY ? ulMaxY : m_uiHeight - 1;
    // A minimum above the limited maximum is lowered to it, so the minimum never exceeds the
    // maximum. With maximum 99 and ulMinX 150, the clip column is the single pixel 99.
    m_uiClipMinX = uiMaxX > ulMinX ? ulMinX : uiMaxX;
    m_uiClipMinY = uiMaxY > ulMinY ? ulMinY : uiMaxY;
    m_uiClipMaxX = uiMaxX;
    m_uiClipMaxY = uiMaxY;
}

// The base palette stores nothing, and GetPalette returns 0, so the byte overloads below read back
// all channels as zero.
void uDrw_Bitmap::SetPalette(uB_UInt, uB_UInt) {}

uB_UInt uDrw_Bitmap::GetPalette(uB_UInt) { return 0; }

// The base class maps every colour to 0. Its ColorToRGB returns false and writes nothing to the
// output bytes.
uDrw_Color uDrw_Bitmap::ColorFromRGB(uB_UByte, uB_UByte, uB_UByte) { return 0; }

uDrw_Color uDrw_Bitmap::ColorFromARGB(uB_UByte ubA, uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
{
    (void)ubA;
    // Alpha is dropped here; the colour is built by ColorFromRGB from the three remaining
    // channels.
    return ColorFromRGB(ubR, ubG, ubB);
}

uDrw_Color uDrw_Bitmap::PremulColorFromARGB(uB_UByte ubA, uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
{
    // Each colour channel is first combined with alpha through uDrw_MulDiv255. The results then go
    // through ColorFromARGB with alpha passed unchanged.
    return ColorFromARGB(ubA, static_cast<uB_UByte>(uDrw_MulDiv255(ubR, ubA)),
                         static_cast<uB_UByte>(uDrw_MulDiv255(ubG, ubA)), static_cast<uB_UByte>(uDrw_MulDiv255(ubB, ubA)));
}

uB_Bool uDrw_Bitmap::ColorToRGB(uDrw_Color, uB_UByte&, uB_UByte&, uB_UByte&) { return false; }

uB_Bool uDrw_Bitmap::HasAlpha() { return false; }

void uDrw_Bitmap::DebugText(const char* acText, uB_UInt uiX, uB_UInt uiY, uB_UInt uiColor)
{
    // A null text draws nothing.
    if (acText == nullptr)
        return;
    // uiColor carries red in bits 16 to 23, green in bits 8 to 15 and blue in bits 0 to 7; each
    // cast keeps the low byte of its shift. For example, 66051 gives red 1, green 2 and blue 3.
    const uDrw_Color kColor = ColorFromRGB(static_cast<uB_UByte>(uiColor >> 16), static_cast<uB_UByte>(uiColor >> 8),
                                           static_cast<uB_UByte>(uiColor));
    uB_UInt y = uiY;
    // y is captured by reference, so the line-feed callback moves later glyphs down. Each glyph
    // advances by DebugFontChar's result plus one pixel, and each line by the font height plus
    // two.
    LayOutDebugText(
        acText, uiX,
        [this, &y, kColor](uB_UByte c, uB_UInt x) { return static_cast<uB_UInt>(DebugFontChar(c, x, y, kColor)) + 1; },
        [&y](uB_UInt) { y += static_cast<uB_UInt>(DebugFont_GetHeight()) + 2; });
}

void uDrw_Bitmap::DebugTextMeasure(const char* acText, uB_UInt uiX, uB_UInt uiY, uB_UInt& ruiWidth,
                                   uB_UInt& ruiHeight)
{
    (void)uiY;
    // The height starts as one line (font height plus one), so a null or empty text measures zero
    // wide and one line high.
    ruiWidth = 0;
    ruiHeight = static_cast<uB_UInt>(DebugFont_GetHeight()) + 1;
    if (acText == nullptr)
        return;
    // The widest line, measured from uiX; signed, as a tab can land left of a far-right start.
    auto Widen = [&](uB_UInt x) {
        const uB_Int iLine = static_cast<uB_Int>(x - uiX);
        if (iLine > static_cast<uB_Int>(ruiWidth))
            ruiWidth = static_cast<uB_UInt>(iLine);
    };
    // Measuring draws nothing: the glyph callback only asks DebugFont_GetChar for the width, and a
    // byte the font lacks advances 0. Example with 5-pixel glyphs: the text ab, a line feed, then
    // cd gives two lines of 12 pixels each, and a height of (H + 1) + (H + 2).
    const uB_UInt x = LayOutDebugText(
        acText, uiX,
        [](uB_UByte c, uB_UInt) {
            void* pvGlyph = nullptr;
            long lWidth = 0, lHeight = 0;
            return DebugFont_GetChar(c, &pvGlyph, lWidth, lHeight) ? static_cast<uB_UInt>(lWidth) + 1 : 0u;
        },
        [&](uB_UInt xLineEnd) {
            Widen(xLineEnd);
            ruiHeight += static_cast<uB_UInt>(DebugFont_GetHeight()) + 2;
        });
    // The last line has no line feed after it, so its end column is measured here.
    Widen(x);
}

// The base renderer draws nothing and returns width 0, so each glyph in DebugText advances only
// the single spacing pixel.
uB_Int uDrw_Bitmap::DebugFontChar(uB_UByte, uB_UInt, uB_UInt, uDrw_Color) { return 0; }

void uDrw_Bitmap::RenderPrimitivePoly(void*, uB_UInt, uB_UInt, uB_Flag, uDrw_Color) {}

void uDrw_Bitmap::SetPalette(uB_UInt uiIndex, uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
{
    // Packs the channels in the layout used by the single-value SetPalette and GetPalette. For
    // example, red 1, green 2 and blue 3 give 65536 + 512 + 3 = 66051.
    SetPalette(uiIndex, (static_cast<uB_UInt>(ubR) << 16) | (static_cast<uB_UInt>(ubG) << 8) | ubB);
}

void uDrw_Bitmap::GetPalette(uB_UInt uiIndex, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB)
{
    // Unpacks with the same layout as the packing overload. Because the base GetPalette returns 0,
    // all three bytes come back 0 here.
    const uB_UInt uiColor = GetPalette(uiIndex);
    rubR = static_cast<uB_UByte>(uiColor >> 16);
    rubG = static_cast<uB_UByte>(uiColor >> 8);
    rubB = static_cast<uB_UByte>(uiColor);
}

uDrw_Color uDrw_Bitmap::ColorFromRGB(uB_UInt uiColor)
{
    return ColorFromRGB(static_cast<uB_UByte>(uiColor >> 16), static_cast<uB_UByte>(uiColor >> 8),
                        static_cast<uB_UByte>(uiColor));
}

void uDrw_Bitmap::DrawDot(const uDrw_Vector2& kCenter, uB_Value vRadius, uDrw_Color kColor, uB_Flag uiFlags)
{
    // Forwards to the scalar overload, which is where any drawing happens.
    DrawDot(kCenter.x, kCenter.y, vRadius, kColor, uiFlags);
}

void uDrw_Bitmap::DrawLine(uB_Value vX1, uB_Value vY1, uB_Value vX2, uB_Value vY2, uDrw_Color kColor, uB_Flag ulFlags,
                           uB_Value vStartWidth, uB_Value vEndWidth)
{
    // The scalar coordinates are wrapped as vectors; both widths pass through unchanged.
    DrawLine(uDrw_Vector2(vX1, vY1), uDrw_Vector2(vX2, vY2), kColor, ulFlags, vStartWidth, vEndWidth);
}

void uDrw_Bitmap::DrawPolygon(const uDrw_Vector2* pkVertices, uB_UInt uiCount, uDrw_Color kColor, uB_Flag ulFlags)
{
    // A vector is laid out as a vertex record: x, then y.
    DrawPolygon(reinterpret_cast<const uDrw_Coord2D*>(pkVertices), uiCount, kColor, ulFlags);
}

// Clips a fill rectangle to the inclusive clip rectangle and returns false when nothing is left;
// on false, the arguments are unchanged. The sums run in 64 bits, so a far-out position plus a
// large width cannot overflow.
bool uDrw_Bitmap::ClipFillrect(uB_UInt& uiWidth, uB_UInt& uiHeight, uB_Int& iDstX, uB_Int& iDstY) const
{
    typedef long long ll;
    const ll llMinX = static_cast<uB_Int>(m_uiClipMinX), llMinY = static_cast<uB_Int>(m_uiClipMinY);
    const ll llMaxX = static_cast<uB_Int>(m_uiClipMaxX), llMaxY = static_cast<uB_Int>(m_uiClipMaxY);
    ll llX = iDstX, llY = iDstY;
    if (llX > llMaxX || llY > llMaxY)
        return false;
    // These are inclusive right and bottom edges. With clip 0..99, iDstX -10 and width 30 give a
    // right edge of 19.
    const ll llRight = llX + uiWidth - 1;
    const ll llBottom = llY + uiHeight - 1;
    if (llMinX > llRight || llMinY > llBottom)
        return false;
    ll llWidth = uiWidth, llHeight = uiHeight;
    // Trims the overhang past the maximum: x 90 with width 30 gives right edge 119, so the width
    // becomes 30 - 20 = 10.
    if (llRight - llMaxX > 0)
        llWidth -= llRight - llMaxX;
    if (llBottom - llMaxY > 0)
        llHeight -= llBottom - llMaxY;
    // Trims the part left of the minimum and moves the start onto it: x -10 with width 30 becomes
    // x 0 with width 20.
    if (llMinX - llX > 0)
    {
        llWidth -= llMinX - llX;
        llX = llMinX;
    }
    if (llMinY - llY > 0)
    {
        llHeight -= llMinY - llY;
        llY = llMinY;
    }
    uiWidth = static_cast<uB_UInt>(llWidth);
    uiHeight = static_cast<uB_UInt>(llHeight);
    iDstX = static_cast<uB_Int>(llX);
    iDstY = static_cast<uB_Int>(llY);
    return true;
}

// The source bitmap's bounds are applied first. If they leave nothing, && skips the clip-rectangle
// step.
bool uDrw_Bitmap::ClipBlitrect(const uDrw_Bitmap* pkSource, uB_UInt& uiWidth, uB_UInt& uiHeight, uB_UInt& uiSrcX,
                               uB_UInt& uiSrcY, uB_Int& iDstX, uB_Int& iDstY) const
{
    return ClipToBitmap(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY) &&
           ClipToClipRect(uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
}

// Unlike ClipFillrect, this moves the source origin along with every cut on the left or top, so
// the same source pixels land at the same screen spots. On failure, the width and height are set
// to 0.
bool uDrw_Bitmap::ClipToClipRect(uB_UInt& uiWidth, uB_UInt& uiHeight, uB_UInt& uiSrcX, uB_UInt& uiSrcY, uB_Int& iDstX,
                                 uB_Int& iDstY) const
{
    typedef long long ll;
    const ll llMinX = static_cast<uB_Int>(m_uiClipMinX), llMinY = static_cast<uB_Int>(m_uiClipMinY);
    // Exclusive bounds.
    const ll llMaxX = static_cast<ll>(static_cast<uB_Int>(m_uiClipMaxX)) + 1;
    const ll llMaxY = static_cast<ll>(static_cast<uB_Int>(m_uiClipMaxY)) + 1;
    ll llSrcX = uiSrcX, llSrcY = uiSrcY;
    ll llWidth = uiWidth, llHeight = uiHeight;

    const ll llX = iDstX, llY = iDstY;
    // The rectangle is refused when it starts past the far bound or ends before the near one.
    if (llX > llMaxX || llY > llMaxY || llX + llWidth < llMinX || llY + llHeight < llMinY)
    {
        uiWidth = 0;
        uiHeight = 0;
        return false;
    }
    ll llDstX = llX, llDstY = llY;
    // Example with clip 0..99 (exclusive bound 100): iDstX -10, width 30 and uiSrcX 5 become iDstX
    // 0, width 20 and uiSrcX 15. iDstX and iDstY are written back only when they change.
    if (llDstX < llMinX)
    {
        const ll d = llMinX - llDstX;
        llWidth -= d;
        llSrcX += d;
        llDstX = llMinX;
        iDstX = static_cast<uB_Int>(llDstX);
    }
    if (llDstY < llMinY)
    {
        const ll d = llMinY - llDstY;
        llHeight -= d;
        llSrcY += d;
        llDstY = llMinY;
        iDstY = static_cast<uB_Int>(llDstY);
    }
    // A run past the far edge is cut at it; iDstX 90 with width 30 gives 100 - 90 = 10.
    if (llDstX + llWidth > llMaxX)
        llWidth = llMaxX - llDstX;
    if (llDstY + llHeight > llMaxY)
        llHeight = llMaxY - llDstY;
    uiWidth = static_cast<uB_UInt>(llWidth);
    uiHeight = static_cast<uB_UInt>(llHeight);
    uiSrcX = static_cast<uB_UInt>(llSrcX);
    uiSrcY = static_cast<uB_UInt>(llSrcY);
    return true;
}

// Only the diagonal is set: the x and y scales, plus the reciprocal of the near distance in
// [2][2], which ProjectPoint multiplies by depth. For example, near 2 gives 0.5.
void uDrw_Bitmap::SetPerspective(uB_Value vP00, uB_Value vP11, uB_Value vNear)
{
    m_kPerspective = uDrw_Matrix3::ZERO;
    m_kPerspective.m_aafEntry[0][0] = vP00;
    m_kPerspective.m_aafEntry[1][1] = vP11;
    m_kPerspective.m_aafEntry[2][2] = 1.0f / vNear;
    // A screen's render state follows the view (base depth, texture-matrix cache); a bitmap
    // without a screen has no render state to update.
    if (m_pkScreen != nullptr)
    {
        // BASEDEPTH receives the x scale. DrawPrimitive reads it back to size depth-scaled lines
        // and points.
        m_pkScreen->RenderState.Set(uDrw_RenderState::BASEDEPTH, vP00);
        m_pkScreen->RenderState.Set(uDrw_RenderState::I_TEXMATVALID, false);
    }
}

const uB_MixedType& uDrw_Bitmap::GetState(uB_UInt uiState) const
{
    // Without a screen, every state reads from one value-initialized default shared by all calls,
    // so DrawPrimitive sees zero fields through it.
    static const uB_MixedType s_kNone = {};
    return m_pkScreen != nullptr ? m_pkScreen->RenderState.Get(uiState) : s_kNone;
}

void uDrw_Bitmap::SetView(uB_Value vAspect, const uDrw_Vector2& kScale, const uDrw_Vector2& kOffset, uB_Value vNear,
                          uB_Value vFar, uB_Value vFOV)
{
    // The near distance is never below 2, so the near of 1 passed by the constructor becomes 2
    // here.
    const uB_Value vN = vNear < 2.0f ? 2.0f : vNear;
    // vH is the half extent of the view at the near distance; FOV 90 with near 2 gives tan(45°) *
    // 2 = 2.
    const uB_Value vH = std::tan(vFOV * 0.5f * cfDegToRad) * vN;
    const uB_Value vWidth = static_cast<uB_Value>(m_uiWidth);
    const uB_Value vHeight = static_cast<uB_Value>(m_uiHeight);
    m_vAspect = vAspect;
    m_vScaleX = kScale.x;
    m_vScaleY = kScale.y;
    m_vOffsetX = kOffset.x;
    m_vOffsetY = kOffset.y;
    // The projection centre is the middle of the bitmap shifted by the offset; width 640 with
    // offset 0 gives 320.
    m_vCenterX = vWidth * 0.5f + kOffset.x;
    m_vCenterY = vHeight * 0.5f + kOffset.y;
    m_vNear = vN;
    m_vFar = vFar;
    m_vFOV = vFOV;
    // Each scale is half the size divided by vH, times the user scale, with aspect applied to y
    // only. Width 640, vH 2 and scale 1 give P00 160, and near 2 gives P22 0.5.
    SetPerspective(vWidth * 0.5f * (1.0f / vH) * kScale.x, vHeight * 0.5f * (1.0f / vH) * (kScale.y * vAspect), vN);
}

void uDrw_Bitmap::SetView(uB_Value vMinX, uB_Value vMinY, uB_Value vMaxX, uB_Value vMaxY)
{
    // Maps the range from vMin to vMax onto the bitmap. With width 640, vMinX -160 and vMaxX 160
    // give scale 2 and offset 320.
    const uDrw_Vector2 kScale(static_cast<uB_Value>(m_uiWidth) / (vMaxX - vMinX),
                              static_cast<uB_Value>(m_uiHeight) / (vMaxY - vMinY));
    const uDrw_Vector2 kOffset(kScale.x * -vMinX, kScale.y * -vMinY);
    // The current aspect is kept. Near, far and FOV are reset to 1 (which becomes 2), 1000 and 90.
    SetView(m_vAspect, kScale, kOffset, 1.0f, 1000.0f, 90.0f);
}

void uDrw_Bitmap::RecalculatePrescaleMatrix(uB_UInt uiWidth, uB_UInt uiHeight, uB_Value vNear, uB_Value vFar,
                                            uB_Value vFOVx, uB_Value vFOVy)
{
    // Resizes the view: the clip rectangle is reset to the whole new size and the centre is
    // recomputed, while scale, offset and aspect keep their values.
    const uB_Value vN = vNear < 2.0f ? 2.0f : vNear;
    const uB_Value vHx = std::tan(0.5f * vFOVx * cfDegToRad) * vN;
    // Unlike vHx, vHy is not multiplied by the near distance here; the y scale below multiplies it
    // in, so both axes end up using the same near distance.
    const uB_Value vHy = std::tan(0.5f * vFOVy * cfDegToRad);
    m_uiClipMinX = 0;
    m_uiClipMinY = 0;
    m_uiClipMaxX = uiWidth - 1;
    m_uiClipMaxY = uiHeight - 1;
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    const uB_Value vWidth = static_cast<uB_Value>(uiWidth);
    const uB_Value vHeight = static_cast<uB_Value>(uiHeight);
    m_vCenterX = vWidth * 0.5f + m_vOffsetX;
    m_vCenterY = vHeight * 0.5f + m_vOffsetY;
    m_vNear = vN;
    m_vFar = vFar;
    // Only the horizontal FOV is stored.
    m_vFOV = vFOVx;
    SetPerspective(vWidth * 0.5f * (1.0f / vHx) * m_vScaleX, vHeight * 0.5f * (1.0f / (vHy * vN)) * (m_vAspect * m_vScaleY),
                   vN);
}

uB_Bool uDrw_Bitmap::ProjectPoint(const uDrw_Vector3& kPos3d, uDrw_Vector2& rkPos2d, uB_Value* pvRHW) const
{
    // A point before the near plane or past the far plane is rejected with RHW 1 or 0
    // respectively, and rkPos2d is left as it was.
    if (kPos3d.z < m_vNear)
    {
        if (pvRHW != nullptr)
            *pvRHW = 1.0f;
        return false;
    }
    if (kPos3d.z > m_vFar)
    {
        if (pvRHW != nullptr)
            *pvRHW = 0.0f;
        return false;
    }
    const uB_Value(&p)[3][3] = m_kPerspective.m_aafEntry;
    // w grows with depth. Example with P00 160, P22 0.5 and centre 320: z 4 gives w 2, and x 4
    // lands at 160 / 2 * 4 + 320 = 640.
    const uB_Value vW = kPos3d.z * p[2][2];
    if (pvRHW != nullptr)
        *pvRHW = 1.0f / vW;
    rkPos2d.x = (p[0][0] / vW) * kPos3d.x + m_vCenterX;
    rkPos2d.y = (p[1][1] / vW) * kPos3d.y + m_vCenterY;
    return true;
}

void uDrw_Bitmap::BackprojectPoint(const uDrw_Vector2& kPos2d, uDrw_Vector3& rkStart3d, uDrw_Vector3& rkEnd3d) const
{
    // Inverts ProjectPoint at the near and far depths: each coordinate is the screen offset times
    // w divided by the scale. With P00 160, P22 0.5, centre 320 and near 2, screen x 640 gives w 1
    // and x 2 at z 2; at far 5000, w is 2500 and x is 5000.
    const uB_Value(&p)[3][3] = m_kPerspective.m_aafEntry;
    const uB_Value vIx = 1.0f / p[0][0];
    const uB_Value vIy = 1.0f / p[1][1];
    const uB_Value vDx = kPos2d.x - m_vCenterX;
    const uB_Value vDy = kPos2d.y - m_vCenterY;
    const uB_Value vW1 = p[2][2] * m_vNear;
    const uB_Value vW2 = p[2][2] * m_vFar;
    rkStart3d = uDrw_Vector3(vIx * vW1 * vDx, vW1 * vIy * vDy, m_vNear);
    rkEnd3d = uDrw_Vector3(vIx * vW2 * vDx, vIy * vW2 * vDy, m_vFar);
}

void uDrw_Bitmap::GetViewFrustum(uDrw_Vector3* akVertices, uB_Value vTolerance) const
{
    // The corners come from the clip rectangle widened by the tolerance. akVertices must hold
    // eight entries: the near corners go in 0 to 3 and the far corners of the same screen points
    // in 4 to 7, each in the order min-min, max-min, max-max, min-max.
    const uB_Value vX1 = static_cast<uB_Value>(m_uiClipMinX) - vTolerance;
    const uB_Value vY1 = static_cast<uB_Value>(m_uiClipMinY) - vTolerance;
    const uB_Value vX2 = static_cast<uB_Value>(m_uiClipMaxX) + vTolerance;
    const uB_Value vY2 = static_cast<uB_Value>(m_uiClipMaxY) + vTolerance;
    BackprojectPoint(uDrw_Vector2(vX1, vY1), akVertices[0], akVertices[4]);
    BackprojectPoint(uDrw_Vector2(vX2, vY1), akVertices[1], akVertices[5]);
    BackprojectPoint(uDrw_Vector2(vX2, vY2), akVertices[2], akVertices[6]);
    BackprojectPoint(uDrw_Vector2(vX1, vY2), akVertices[3], akVertices[7]);
}

namespace
{
typedef uDrw_Primitive Prim;
typedef uDrw_RenderState RS;

// memcpy reads the two floats without assuming the buffer is aligned for them. i * pitch is formed
// in size_t, so a large index cannot wrap in 32 bits.
inline uDrw_Vector2 Read2(const uB_UByte* pubCoords, uB_UInt i, uB_UInt uiPitch)
{
    uB_Value av[2];
    std::memcpy(av, pubCoords + static_cast<size_t>(i) * uiPitch, sizeof(av));
    return uDrw_Vector2(av[0], av[1]);
}

// Reads three-float records at the fixed stride of uDrw_Coord3D; DrawPrimitive checks the
// coordinate pitch before taking this path.
inline uDrw_Vector3 Read3(const uB_UByte* pubCoords, uB_UInt i)
{
    uB_Value av[3];
    std::memcpy(av, pubCoords + static_cast<size_t>(i) * sizeof(uDrw_Coord3D), sizeof(av));
    return uDrw_Vector3(av[0], av[1], av[2]);
}

// A per-element value of an attribute column; elements at or past what the buffer holds take
// the fallback.
template <class T>
inline T ReadColumn(const uB_UByte* pubColumn, uB_UInt uiPitch, uB_UInt uiCount, uB_UInt i, T tFallback)
{
    // Example: a colour column with 4 readable entries returns the fallback for i 4 and beyond,
    // and for every i when the column is absent.
    if (pubColumn == nullptr || i >= uiCount)
        return tFallback;
    T t;
    std::memcpy(&t, pubColumn + static_cast<size_t>(i) * uiPitch, sizeof(T));
    return t;
}

inline uB_UInt Smaller(uB_UInt a, uB_UInt b) { return a < b ? a : b; }
}  // namespace

void uDrw_Bitmap::DrawPrimitive(uDrw_Primitive* pkPrimitive, uB_Flag ulFlags)
{
    if (pkPrimitive == nullptr)
        return;
    // A primitive that already holds transformed coordinates is drawn from them; otherwise its raw
    // coordinates are used.
    const bool bTransformed = pkPrimitive->CheckBuffer(Prim::BT_TRANSFORMED, 0, 0);
    uB_Flag ulHow;
    // 2-D primitives are drawn orthographically, with no depth clip and no projection.
    if (pkPrimitive->IsCoord3d())
        ulHow = bTransformed ? PFI_USE_3D_TRANS : PFI_USE_3D_COORD;
    else
        ulHow = PFI_ORTHO | (bTransformed ? PFI_USE_2D_TRANS : PFI_USE_2D_COORD);
    DrawPrimitive(pkPrimitive, nullptr, nullptr, ulFlags, ulHow);
}

void uDrw_Bitmap::DrawPrimitive(uDrw_Primitive* pkPrimitive, const uDrw_Matrix2& kRotation,
                                const uDrw_Vector2& kTranslation, uB_Flag ulFlags)
{
    // A 2x2 matrix cannot place a 3-D primitive.
    if (pkPrimitive == nullptr || pkPrimitive->IsCoord3d())
        return;
    // The 2-D transform keeps the primitive orthographic.
    DrawPrimitive(pkPrimitive, &kRotation, &kTranslation, ulFlags, PFI_TRANSFORM_2D | PFI_ORTHO | PFI_USE_2D_COORD);
}

void uDrw_Bitmap::DrawPrimitive(uDrw_Primitive* pkPrimitive, const uDrw_Matrix3& kRotation,
                                const uDrw_Vector3& kTranslation, uB_Flag ulFlags)
{
    if (pkPrimitive == nullptr)
        return;
    // Without PFI_ORTHO, even a 2-D primitive placed by a 3x3 matrix is clipped and projected in
    // perspective.
    const uB_Flag ulHow = PFI_TRANSFORM_3D | (pkPrimitive->IsCoord3d() ? PFI_USE_3D_COORD : PFI_USE_2D_COORD);
    DrawPrimitive(pkPrimitive, &kRotation, &kTranslation, ulFlags, ulHow);
}

void uDrw_Bitmap::DrawPrimitive(uDrw_Primitive* pkPrim, const void* pkRot, const void* pkTrans, uB_Flag ulFlags,
                                uB_Flag ulHow)
{
    // pkRot and pkTrans are read as a 2x2 matrix and 2-vector or a 3x3 matrix and 3-vector
    // according to ulHow. The coordinate cases transform only when both are non-null.
    if (pkPrim == nullptr)
        return;
    const uDrw_Color kColor1 = GetState(RS::COLOR1).kValue;
    const bool bOrtho = (ulHow & PFI_ORTHO) != 0;
    const bool bWidth3d = (ulFlags & PRIM_3DWIDTH) != 0;
    uB_Value vBaseDepth = GetState(RS::BASEDEPTH).vValue;

    // Colours and reference lengths, limited to what their buffers really hold.
    const uB_UByte* pubColors = nullptr;
    uB_UInt uiColorPitch = 0, uiColors = 0;
    const uB_UByte* pubRefLen = nullptr;
    uB_UInt uiRefLenPitch = 0, uiRefLens = 0;
    // The per-vertex colour and reference-length columns share the attribute pitch. Their count is
    // the smaller of the stated and readable counts, so ReadColumn never reads past the buffer.
    if (pkPrim->CheckBuffer(Prim::BT_ATTRIB, 0, 0))
    {
        pubColors = static_cast<const uB_UByte*>(pkPrim->GetBuffer(Prim::BT_ATTRIB, Prim::ALF_COLOR));
        pubRefLen = static_cast<const uB_UByte*>(pkPrim->GetBuffer(Prim::BT_ATTRIB, Prim::ALF_RL));
        uiColorPitch = uiRefLenPitch = pkPrim->GetPitch(Prim::BT_ATTRIB);
        uiColors = uiRefLens =
            Smaller(pkPrim->GetCount(Prim::BT_ATTRIB), pkPrim->GetReadableCount(Prim::BT_ATTRIB));
    }
    const bool bHasIndex = pkPrim->CheckBuffer(Prim::BT_INDEX, 0, 0);
    // With an index buffer, per-element colours replace the per-vertex ones; they are packed at
    // the stride of uDrw_Color.
    if (bHasIndex && pkPrim->CheckBuffer(Prim::BT_INDEXATTRIB, 0, Prim::IALF_COLOR))
    {
        pubColors = static_cast<const uB_UByte*>(pkPrim->GetBuffer(Prim::BT_INDEXATTRIB, 0));
        uiColorPitch = sizeof(uDrw_Color);
        uiColors = Smaller(pkPrim->GetCount(Prim::BT_INDEXATTRIB), pkPrim->GetReadableCount(Prim::BT_INDEXATTRIB));
    }

    // Index buffer and drawing mode.
    const uB_UShort* pusIndex = nullptr;
    uB_UInt uiMode = 0, uiLoops = pkPrim->GetBasesize();
    // Points ignore any index buffer and draw each vertex.
    if (!(ulFlags & PRIM_POINTS) && bHasIndex)
    {
        pusIndex = static_cast<const uB_UShort*>(pkPrim->GetBuffer(Prim::BT_INDEX, 0));
        const uB_Flag uiState = pkPrim->GetState();
        // The first matching bit wins, in the order triangle list, line list, fan, strip.
        if (uiState & Prim::IBLT_TRILIST)
            uiMode = TRILIST;
        else if (uiState & Prim::IBLT_LINELIST)
            uiMode = LINELIST;
        else if (uiState & Prim::IBLT_FAN)
            uiMode = FAN;
        else if (uiState & Prim::IBLT_STRIPE)
            uiMode = STRIPE;
        // Elements whose indices lie beyond the buffer are not read.
        uB_UInt uiElements = pkPrim->GetReadableCount(Prim::BT_INDEX);
        // A fan or strip of n indices forms n - 2 triangles, so 10 readable indices give 8
        // elements.
        if (uiMode == FAN || uiMode == STRIPE)
            uiElements = uiElements > 2 ? uiElements - 2 : 0;
        uiLoops = Smaller(pkPrim->GetCount(Prim::BT_INDEX), uiElements);
    }

    uB_Flag flags = ulFlags & 0x30380;
    uB_Value vWidth = 0.0f;
    RS::Culling_Modes eCulling = RS::CULL_NONE;
    const uB_Value vP22 = m_kPerspective.m_aafEntry[2][2];
    // Fill wins over lines, and lines over points; with none of the three flags, nothing is drawn.
    if (ulFlags & PRIM_FILLED)
    {
        uiMode |= POLY;
        eCulling = static_cast<RS::Culling_Modes>(GetState(RS::CULLING).iValue);
    }
    else if (ulFlags & PRIM_LINES)
    {
        uiMode |= LINE;
        flags = ulFlags & 0x7F030380;
        if (GetState(RS::LINEPATTERNENABLE).bValue)
        {
            // An active line pattern turns off round caps for every segment.
            ulFlags &= ~static_cast<uB_Flag>(PRIM_ROUND);
            flags |= uDrw_LF_PATTERN;
        }
        // Closing applies only to an unindexed polyline; it adds a segment from the last vertex
        // back to the first.
        if ((ulFlags & PRIM_CLOSED) && pusIndex == nullptr)
            uiMode = LINE_CLOSED;
        vWidth = GetState(RS::LINEWIDTH).vValue;
        if (bWidth3d && !bOrtho)
            vBaseDepth = vBaseDepth * vP22 * vWidth;
    }
    else if (ulFlags & PRIM_POINTS)
    {
        uiMode = POINTS;
        // Points use the point size in the same way.
        vWidth = GetState(RS::POINTSIZE).vValue;
        if (bWidth3d && !bOrtho)
            vBaseDepth = vBaseDepth * vP22 * vWidth;
    }
    else
        return;

    // The vertex source. The scratch buffer for projected vertices holds two per vertex (what the
    // depth clipper may write); its size is formed in 32 bits and refused beyond 16 bits.
    const uB_UInt uiBase = pkPrim->GetBasesize();
    const uB_UByte* pubCoords = nullptr;
    uB_UInt uiCoordPitch = 0, uiVertices = 0;
    uDrw_Coord3D* pkProjected = nullptr;
    uB_UInt uiScratchPitch = 0;
    // Orthographic drawing needs no scratch memory; perspective resizes the global projected
    // buffer of uDrw_Primitive, not a buffer of this primitive. For example, 40000 base vertices
    // need 80000 entries and are refused.
    auto PrepareProjected = [&]() -> bool {
        if (bOrtho)
            return true;
        const uB_UInt uiNeeded = 2u * uiBase;
        if (uiNeeded > 0xFFFF || !Prim::ResizeGlobalProjectedBuffer(static_cast<uB_UShort>(uiNeeded)))
            return false;
        pkProjected = Prim::GetSharedProjected(uiScratchPitch);
        return true;
    };
    // Writes a transformed copy into the global coordinate buffer of uDrw_Primitive and then reads
    // the vertices from there at the 3-D record stride. The vertex count is still limited by the
    // readable coordinate count.
    auto TransformIntoScratch = [&](bool b2d) -> bool {
        if (!Prim::ResizeGlobalCoordBuffer(static_cast<uB_UShort>(uiBase)))
            return false;
        uDrw_Coord3D* pkCoords = Prim::GetSharedCoords(uiScratchPitch);
        if (pkCoords == nullptr && uiBase != 0)
            return false;
        if (b2d)
            pkPrim->Transform2d(*static_cast<const uDrw_Matrix2*>(pkRot), *static_cast<const uDrw_Vector2*>(pkTrans),
                                pkCoords, 0);
        else
            pkPrim->Transform3d(*static_cast<const uDrw_Matrix3*>(pkRot), *static_cast<const uDrw_Vector3*>(pkTrans),
                                pkCoords, 0);
        pubCoords = reinterpret_cast<const uB_UByte*>(pkCoords);
        uiCoordPitch = sizeof(uDrw_Coord3D);
        uiVertices = Smaller(uiBase, pkPrim->GetReadableCount(Prim::BT_COORD));
        return true;
    };
    // The low byte of ulHow names the coordinate source; the higher bits carry the transform and
    // orthographic flags.
    switch (ulHow & 0xFF)
    {
    case PFI_USE_3D_COORD:
    case PFI_USE_2D_COORD:
        if (pkRot != nullptr && pkTrans != nullptr)
        {
            // Only a 2-D primitive with the 2-D transform flag uses Transform2d. A 3-D matrix uses
            // Transform3d for either kind of primitive and then needs the projected buffer.
            const bool b2d = (ulHow & 0xFF) == PFI_USE_2D_COORD && (ulHow & PFI_TRANSFORM_2D);
            if (!TransformIntoScratch(b2d) || (!b2d && !PrepareProjected()))
                return;
        }
        else
        {
            // Without a transform, the primitive's own coordinate buffer is read in place with its
            // own pitch.
            pubCoords = static_cast<const uB_UByte*>(pkPrim->GetBuffer(Prim::BT_COORD, 0));
            uiCoordPitch = pkPrim->GetPitch(Prim::BT_COORD);
            uiVertices = pkPrim->GetReadableCount(Prim::BT_COORD);
            // 3-D vertices are 12-byte records; a 2-D coordinate buffer cannot be read as such.
            if ((ulHow & 0xFF) == PFI_USE_3D_COORD && uiCoordPitch != sizeof(uDrw_Coord3D))
                return;
            if ((ulHow & 0xFF) == PFI_USE_3D_COORD && !PrepareProjected())
                return;
        }
        break;
    case PFI_USE_2D_TRANS:
    case PFI_USE_3D_TRANS:
        // Transformed coordinates are always laid out as 3-D records; a 2-D primitive then reads
        // only x and y at that stride.
        pubCoords = static_cast<const uB_UByte*>(pkPrim->GetBuffer(Prim::BT_TRANSFORMED, 0));
        uiCoordPitch = sizeof(uDrw_Coord3D);
        uiVertices = pkPrim->GetReadableCount(Prim::BT_TRANSFORMED);
        if (!PrepareProjected())
            return;
        break;
    default:
        return;
    }
    if (pubCoords == nullptr)
        return;
    if (!bOrtho)
    {
        // Perspective needs 3-D records and the projection buffer.
        if (uiCoordPitch != sizeof(uDrw_Coord3D) || pkProjected == nullptr)
            return;
        // The clipper's depth range is set once here, before any ZClip call below uses it.
        uDrw_Clipper::InitRangeV(m_vNear, m_vFar, 0.0001f);
    }

    const uDrw_Vector2 kCenter(m_vCenterX, m_vCenterY);
    // Projects a clipped 3-D point; its width or size follows its depth with PRIM_3DWIDTH.
    auto Project = [&](const uDrw_Vector3& kPoint, uDrw_Vector2& rkOut, uB_Value& rvSize) -> bool {
        uB_Value vRHW = 0.0f;
        const bool bIn = ProjectPoint(kPoint, rkOut, &vRHW);
        rvSize = bWidth3d ? vBaseDepth * vRHW : vWidth;
        return bIn;
    };
    // Used by indexed outlines: a segment wholly outside near..far is skipped; otherwise its
    // clipped ends are projected and drawn with a width per end.
    auto DrawLine3d = [&](uDrw_Vector3 kA, uDrw_Vector3 kB, uDrw_Color kColor, uB_Flag f) {
        if (uDrw_Clipper::ZClipLine(kA, kB) == uDrw_Clipper::CF_NOTVIS)
            return;
        uDrw_Vector2 p0, p1;
        uB_Value w0, w1;
        Project(kA, p0, w0);
        Project(kB, p1, w1);
        DrawLine(p0, p1, kColor, f, w0, w1);
    };
    const uB_Flag ulPolyFlags = flags | POLY_USE_RENDERSTATE;

    switch (uiMode)
    {
    case LINE:
    case LINE_CLOSED:
    {
        // The polyline is limited to the vertices that can actually be read, whatever the base
        // size claims.
        const uB_UInt uiCount = Smaller(uiLoops, uiVertices);
        // A polyline needs two vertices; with fewer, the second would be read past the buffer.
        if (uiCount < 2)
            return;
        const uB_UInt uiLast = uiCount - 1;
        const bool bClosed = uiMode == LINE_CLOSED;
        const bool bRound = (ulFlags & PRIM_ROUND) != 0;
        const bool bPattern = (flags & uDrw_LF_PATTERN) != 0 && m_pkScreen != nullptr;
        const uB_Flag ulBase = bOrtho ? flags : (flags | uDrw_LF_RESCALEPATTERN);
        bool bFirst = true;
        // For round caps in a closed loop with ROUND_CONNECT, each segment rounds its end, and in
        // perspective also its start where the depth clip cut it. Otherwise, the first drawn
        // segment may round its start, inner joints round with ROUND_CONNECT, and the last end
        // rounds with ROUND_END.
        auto SegmentFlags = [&](uB_UInt i, uB_Flag uiClip) -> uB_Flag {
            uB_Flag f = ulBase;
            if (!bRound)
                return f;
            if (bClosed && (ulFlags & PRIM_ROUND_CONNECT))
            {
                f |= uDrw_LF_ROUND_END;
                if (!bOrtho && (uiClip & uDrw_Clipper::CF_CLIPPED))
                    f |= uDrw_LF_ROUND_START;
                return f;
            }
            if (bFirst && (ulFlags & PRIM_ROUND_START))
                f |= uDrw_LF_ROUND_START;
            if ((i != uiLast && (ulFlags & PRIM_ROUND_CONNECT)) || (i == uiLast && (ulFlags & PRIM_ROUND_END)))
                f |= uDrw_LF_ROUND_END;
            return f;
        };
        RS* pkStates = m_pkScreen != nullptr ? &m_pkScreen->RenderState : nullptr;
        const uB_Value vSavedRefLen = GetState(RS::I_LINPATREFLEN).vValue;
        // k trails i by one vertex. A closed loop of 4 vertices draws 3-0, 0-1, 1-2, 2-3; an open
        // one draws 0-1, 1-2, 2-3.
        uB_UInt k = bClosed ? uiLast : 0;
        for (uB_UInt i = bClosed ? 0 : 1; i <= uiLast; k = i++)
        {
            if (bOrtho)
            {
                DrawLine(Read2(pubCoords, k, uiCoordPitch), Read2(pubCoords, i, uiCoordPitch), kColor1,
                         SegmentFlags(i, 0), vWidth, vWidth);
                bFirst = false;
                continue;
            }
            uDrw_Vector3 kA = Read3(pubCoords, k), kB = Read3(pubCoords, i);
            uB_Value vStart = 0.0f, vEnd = 0.0f;
            // vStart and vEnd are the fractions the depth clip cut from the start and the end of
            // the segment.
            const uB_Flag uiClip = uDrw_Clipper::ZClipLinePara(kA, kB, vStart, vEnd);
            // The reference length is taken per start vertex, with the render-state value as the
            // fallback.
            const uB_Value vRefLen =
                ReadColumn<uB_Value>(pubRefLen, uiRefLenPitch, uiRefLens, k, GetState(RS::I_LINPATREFLEN).vValue);
            const uB_Value vFactor = GetState(RS::I_LINPATFACTOR).vValue;
            if (uiClip == uDrw_Clipper::CF_NOTVIS)
            {
                // The pattern runs on over the hidden segment.
                if (bPattern)
                    pkStates->Set(RS::LINEPATTERNOFFSET,
                                  static_cast<uB_Value>(vRefLen * vFactor + GetState(RS::LINEPATTERNOFFSET).vValue));
                continue;
            }
            // The pattern offset skips the cut-off head, the visible part gets the remaining
            // length, and the cut-off tail is added after drawing. Example: length 10, factor 1,
            // vStart 0.2 and vEnd 0.3 give offset +2, length 5, then offset +3.
            if (bPattern)
            {
                const uB_Value s = vFactor * vRefLen;
                pkStates->Set(RS::LINEPATTERNOFFSET,
                              static_cast<uB_Value>(s * vStart + GetState(RS::LINEPATTERNOFFSET).vValue));
                pkStates->Set(RS::I_LINPATREFLEN, static_cast<uB_Value>((1.0f - (vStart + vEnd)) * vRefLen));
                if (vEnd != 0.0f)
                    vEnd = vEnd * s;
            }
            const uB_Flag f = SegmentFlags(i, uiClip);
            uDrw_Vector2 p0, p1;
            uB_Value w0, w1;
            Project(kA, p0, w0);
            Project(kB, p1, w1);
            DrawLine(p0, p1, kColor1, f, w0, w1);
            bFirst = false;
            if (bPattern && vEnd != 0.0f)
                pkStates->Set(RS::LINEPATTERNOFFSET, static_cast<uB_Value>(GetState(RS::LINEPATTERNOFFSET).vValue + vEnd));
        }
        // The reference length that each segment overwrote is restored once the loop ends.
        if (bPattern)
            pkStates->Set(RS::I_LINPATREFLEN, vSavedRefLen);
        break;
    }
    case LINE_LINELIST:
    case LINE_TRILIST:
    case LINE_STRIPE:
    case LINE_FAN:
    {
        // Indexed outlines apply the start and end caps to every edge alike.
        if (ulFlags & PRIM_ROUND_START)
            flags |= uDrw_LF_ROUND_START;
        if (ulFlags & PRIM_ROUND_END)
            flags |= uDrw_LF_ROUND_END;
        uDrw_Color kColor = kColor1;
        // An edge with an index past the readable vertices is skipped on its own, so the rest of
        // the element still draws.
        auto Line = [&](uB_UInt a, uB_UInt b) {
            if (a >= uiVertices || b >= uiVertices)
                return;
            if (bOrtho)
                DrawLine(Read2(pubCoords, a, uiCoordPitch), Read2(pubCoords, b, uiCoordPitch), kColor, flags, vWidth,
                         vWidth);
            else
                DrawLine3d(Read3(pubCoords, a), Read3(pubCoords, b), kColor, flags);
        };
        const uB_UShort* p = pusIndex;
        // A fan shares its first index among all its triangles; reading it needs at least one
        // element.
        const uB_UInt uiFanFirst = uiLoops > 0 ? pusIndex[0] : 0;
        for (uB_UInt i = 0; i < uiLoops; ++i)
        {
            if (pubColors != nullptr)
                kColor = ReadColumn<uDrw_Color>(pubColors, uiColorPitch, uiColors, i, kColor1);
            // A line list draws one segment per element and moves on by 2 indices.
            if (uiMode == LINE_LINELIST)
            {
                Line(p[0], p[1]);
                p += 2;
                continue;
            }
            // Each triangle draws three edges: third corner to first, first to second, and second
            // to third. A list then advances by 3 indices, a strip or fan by 1.
            const uB_UInt a = uiMode == LINE_FAN ? uiFanFirst : p[0];
            Line(p[2], a);
            Line(a, p[1]);
            Line(p[1], p[2]);
            p += uiMode == LINE_TRILIST ? 3 : 1;
        }
        break;
    }
    case POLY:
    {
        // An unindexed fill draws the readable vertices, up to the base size, as one polygon.
        const uB_UInt uiCount = Smaller(uiLoops, uiVertices);
        if (uiCount == 0)
            return;
        if (bOrtho)
        {
            // Orthographic coordinates are handed over in place with their own pitch;
            // RenderPrimitivePoly draws nothing in this class.
            RenderPrimitivePoly(const_cast<uB_UByte*>(pubCoords), uiCount, uiCoordPitch, ulPolyFlags, kColor1);
            break;
        }
        // The depth clip writes its result into the projected buffer and sets usCount to the new
        // corner count; a fully hidden polygon returns early.
        uB_UShort usCount = static_cast<uB_UShort>(uiCount);
        if (uDrw_Clipper::ZClipPolyline(reinterpret_cast<const uDrw_Vector3*>(pubCoords),
                                        reinterpret_cast<uDrw_Vector3*>(pkProjected), usCount,
                                        true) == uDrw_Clipper::CF_NOTVIS ||
            usCount == 0)
            return;
        // Projection then runs in place on that same buffer.
        pkPrim->Project3d(m_kPerspective, kCenter, m_vNear, m_vFar, pkProjected, pkProjected, usCount, 0);
        // With culling on, CULL_CW keeps polygons whose orientation test is true, and CULL_CCW
        // keeps those whose test is false.
        if (eCulling != RS::CULL_NONE &&
            (eCulling == RS::CULL_CW) !=
                uDrw_Orientation2D_Polygon(usCount, reinterpret_cast<const uDrw_Vector3*>(pkProjected)))
            return;
        RenderPrimitivePoly(pkProjected, usCount, sizeof(uDrw_Coord3D), ulPolyFlags, kColor1);
        break;
    }
    case POLY_TRILIST:
    case POLY_STRIPE:
    case POLY_FAN:
    {
        uDrw_Color kColor = kColor1;
        const uB_UShort* p = pusIndex;
        const uB_UInt uiFanFirst = uiLoops > 0 ? pusIndex[0] : 0;
        // The index pointer moves by 3 for a list and by 1 for a strip or fan after every
        // triangle, including skipped ones.
        for (uB_UInt i = 0; i < uiLoops; ++i, p += uiMode == POLY_TRILIST ? 3 : 1)
        {
            if (pubColors != nullptr)
                kColor = ReadColumn<uDrw_Color>(pubColors, uiColorPitch, uiColors, i, kColor1);
            const uB_UInt a[3] = {uiMode == POLY_FAN ? uiFanFirst : p[0], p[1], p[2]};
            // A triangle with any corner past the readable vertices is skipped.
            if (a[0] >= uiVertices || a[1] >= uiVertices || a[2] >= uiVertices)
                continue;
            if (bOrtho)
            {
                uDrw_Coord2D akTri[3];
                for (int j = 0; j < 3; ++j)
                {
                    const uDrw_Vector2 v = Read2(pubCoords, a[j], uiCoordPitch);
                    akTri[j] = {v.x, v.y};
                }
                RenderPrimitivePoly(akTri, 3, sizeof(uDrw_Coord2D), ulPolyFlags, kColor);
                continue;
            }
            // A triangle clipped in depth has at most six corners; one spare.
            uDrw_Vector3 akTri[3] = {Read3(pubCoords, a[0]), Read3(pubCoords, a[1]), Read3(pubCoords, a[2])};
            uDrw_Vector3 akClipped[7];
            uDrw_Coord3D akProj[7];
            uB_UShort n = 3;
            if (uDrw_Clipper::ZClipPolyline(akTri, akClipped, n, true) == uDrw_Clipper::CF_NOTVIS || n == 0)
                continue;
            pkPrim->Project3d(m_kPerspective, kCenter, m_vNear, m_vFar, reinterpret_cast<const uDrw_Coord3D*>(akClipped),
                              akProj, n, 0);
            if (eCulling != RS::CULL_NONE)
            {
                // The differences are scaled by 1/256 before multiplying, and only the sign of c
                // is used. Corners (0,0), (256,0) and (0,256) give c = 1 * 1 - 0 * 0 = 1, which
                // CULL_CW keeps.
                const uB_Value f = 0.00390625f;
                uB_Value c = ((akProj[1].x - akProj[0].x) * f * ((akProj[2].y - akProj[0].y) * f)) -
                             ((akProj[1].y - akProj[0].y) * f * ((akProj[2].x - akProj[0].x) * f));
                // Odd strip triangles have reversed corner order, so their sign is flipped.
                if (uiMode == POLY_STRIPE && (i & 1))
                    c = -c;
                // A zero area counts as the CULL_CCW side.
                if (!((c > 0.0f && eCulling == RS::CULL_CW) || (c <= 0.0f && eCulling == RS::CULL_CCW)))
                    continue;
            }
            RenderPrimitivePoly(akProj, n, sizeof(uDrw_Coord3D), ulPolyFlags, kColor);
        }
        break;
    }
    case POINTS:
    {
        // Points draw the readable vertices, up to the base size.
        const uB_UInt uiCount = Smaller(uiLoops, uiVertices);
        for (uB_UInt i = 0; i < uiCount; ++i)
        {
            if (bOrtho)
            {
                // Orthographic points all use the render-state colour and the fixed point size.
                const uDrw_Vector2 v = Read2(pubCoords, i, uiCoordPitch);
                DrawDot(v.x, v.y, vWidth, kColor1, flags);
                continue;
            }
            // In perspective, each point takes its own colour when the column has one, and a point
            // outside near..far is skipped.
            const uDrw_Color kColor = ReadColumn<uDrw_Color>(pubColors, uiColorPitch, uiColors, i, kColor1);
            uDrw_Vector2 kPoint;
            uB_Value vSize;
            if (Project(Read3(pubCoords, i), kPoint, vSize))
                DrawDot(kPoint.x, kPoint.y, vSize, kColor, flags);
        }
        break;
    }
    default:
        break;
    }
}
