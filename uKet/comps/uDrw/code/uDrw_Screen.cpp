// uDrw_Screen: buffers, flipping, forwarding to the active buffer, the factories and the post-divide.
#include "uDrw_Screen.h"

#include "uDrw_BitmapA5_2.h"
#include "uDrw_BitmapRGB32RLE16.h"
#include "uDrw_BitmapRGB32RLE8.h"
#include "uDrw_BitmapA1.h"
#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_BitmapARGB4444.h"
#include "uDrw_BitmapRGB32.h"
#include "uDrw_BitmapRGB555.h"
#include "uDrw_BitmapRGB565.h"
#include "uDrw_Pattern.h"
#include "uDrw_Primitive.h"
#include "uDrw_Texture.h"

#include "uB_Platform.h"

#include <new>

// Builds the screen as a bitmap of the given size but creates no buffers. m_bIsValid starts true
// and is cleared for an unknown or out-of-range format, for the 1-bit format, or when the division
// table cannot be allocated.
uDrw_Screen::uDrw_Screen(uDrw* pkInstance, uB_UInt eType, uB_UInt eFormat, uB_UInt uiWidth, uB_UInt uiHeight)
    : uDrw_Bitmap(uiWidth, uiHeight, uDrw::BBT_UDRW),
      m_ubaaDiv64kTable(nullptr),
      m_eScreenType(eType),
      m_apBuffer(),
      m_uiBufferCount(0),
      m_uiDisplayBuffer(0),
      m_uiActiveBuffer(0),
      m_bIsValid(true),
      m_pkInstance(pkInstance)
{
    // The format must be stored before BuildDivTable, which reads m_uiType to decide whether the
    // table is needed at all.
    m_uiType = eFormat;
    // The screen is its own screen, and its render state's parent is itself, so code reaching the
    // screen through either finds this object.
    m_pkScreen = this;
    RenderState.m_kParent = this;
    // Only formats with a surface class can ever hold buffers; 1-bit surfaces are masks, never
    // screens.
    if (eFormat == uDrw::BM_UNKNWON || eFormat >= uDrw::BM_QUANTITY || eFormat == uDrw::BM_ALPHA1)
        m_bIsValid = false;
    // Only an ARGB32 screen gets a table. Other formats leave m_ubaaDiv64kTable null, and
    // PostDivideARGB32 then returns without writing.
    BuildDivTable();
}

// Creates uiBuffers buffers of the screen's own format and size, backed by their own memory (null
// buffer pointer). uiViewDepth is ignored.
uDrw_Screen::uDrw_Screen(uDrw* pkInstance, uB_UInt eType, uB_UInt eFormat, uB_UInt uiViewDepth, uB_UInt uiWidth,
                         uB_UInt uiHeight, uB_UInt uiBuffers)
    : uDrw_Screen(pkInstance, eType, eFormat, uiWidth, uiHeight)
{
    (void)uiViewDepth;
    // m_apBuffer holds MAX_BUFFERS entries, so more would overrun it, and zero would leave
    // SetupBufferRoles without a buffer 0.
    if (uiBuffers == 0 || uiBuffers > MAX_BUFFERS)
    {
        m_bIsValid = false;
        return;
    }
    for (uB_UInt i = 0; i < uiBuffers; ++i)
    {
        // The qualified name calls this class's factory. A format it does not know yields null and
        // invalidates the screen.
        uDrw_Bitmap* pkBuffer = uDrw_Screen::CreateBitmap(eFormat, uiWidth, uiHeight, uDrw::BBT_UDRW, nullptr);
        if (pkBuffer == nullptr)
        {
            m_bIsValid = false;
            return;
        }
        // The count grows only after a successful creation. On an early return the buffers made so
        // far stay counted, and the destructor releases exactly those.
        m_apBuffer[m_uiBufferCount++] = pkBuffer;
    }
    // Reached only with at least one buffer, which SetupBufferRoles needs because it reads
    // m_apBuffer[0].
    SetupBufferRoles();
    SetupTextureMatrixCache();
}

// Releases every counted buffer, then frees the division table and the texture matrix cache that
// the screen allocated itself.
uDrw_Screen::~uDrw_Screen()
{
    for (uB_UInt i = 0; i < m_uiBufferCount; ++i)
    {
        if (m_apBuffer[i] != nullptr)
            m_apBuffer[i]->Release();
        m_apBuffer[i] = nullptr;
    }
    uB_Free(m_ubaaDiv64kTable);
    m_ubaaDiv64kTable = nullptr;
    uB_Free(RenderState.GetPtr(uDrw_RenderState::I_TEXMATCACHE));
    RenderState.Set(uDrw_RenderState::I_TEXMATCACHE, static_cast<void*>(nullptr));
    // m_pkData only mirrors a buffer's data pointer, copied by CopyBitmapProperties, and the owner
    // of that data was just released.
    m_pkData = nullptr;
}

// Turns the screen into a virtual screen whose buffers wrap the caller's memory, one entry of
// ppBitmapBuffer per buffer. Init refuses to run once m_bIsValid is false, and each failure clears
// it, so a screen that has failed once cannot be brought back by a later Init.
bool uDrw_Screen::Init(uB_UInt uiBuffers, void** ppBitmapBuffer, uB_UByte ubBitmapBufferType)
{
    m_eScreenType = uDrw::SL_VIRTUAL;
    m_pkScreen = this;
    RenderState.m_kParent = this;
    // Buffers from an earlier Init are the screen's own and go first.
    for (uB_UInt i = 0; i < m_uiBufferCount; ++i)
    {
        // No null check is needed: entries below m_uiBufferCount are always non-null, because the
        // count grows only for a created buffer.
        m_apBuffer[i]->Release();
        m_apBuffer[i] = nullptr;
    }
    // The indices are reset as well, so none of them can point past a count that has just fallen
    // to 0.
    m_uiBufferCount = 0;
    m_uiActiveBuffer = 0;
    m_uiDisplayBuffer = 0;
    if (uiBuffers == 0 || uiBuffers > MAX_BUFFERS || ppBitmapBuffer == nullptr || !m_bIsValid)
    {
        m_bIsValid = false;
        return false;
    }
    for (uB_UInt i = 0; i < uiBuffers; ++i)
    {
        // ubBitmapBufferType and ppBitmapBuffer[i] are handed to the bitmap unchanged. The array
        // must hold at least uiBuffers entries.
        uDrw_Bitmap* pkBuffer = CreateBitmap(m_uiType, m_uiWidth, m_uiHeight, ubBitmapBufferType, ppBitmapBuffer[i]);
        // A buffer of another size or format than the screen's would be drawn past.
        if (pkBuffer == nullptr || pkBuffer->m_uiType != m_uiType || pkBuffer->m_uiWidth != m_uiWidth ||
            pkBuffer->m_uiHeight != m_uiHeight)
        {
            // The rejected buffer is released here. Buffers accepted before it stay counted and
            // are released by the next Init or by the destructor.
            if (pkBuffer != nullptr)
                pkBuffer->Release();
            m_bIsValid = false;
            return false;
        }
        m_apBuffer[m_uiBufferCount++] = pkBuffer;
    }
    SetupBufferRoles();
    SetupTextureMatrixCache();
    // Returns m_bIsValid rather than true, because SetupTextureMatrixCache clears that flag when
    // its allocation fails.
    return m_bIsValid;
}

// Drawing goes to buffer 0 and the last buffer is shown. With 3 buffers, active is 0 and display
// is 2. With 1 buffer, both are 0. The screen then mirrors buffer 0's data, pitch and lock flag.
void uDrw_Screen::SetupBufferRoles()
{
    m_uiPitch = m_apBuffer[0]->m_uiPitch;
    m_uiActiveBuffer = 0;
    m_uiDisplayBuffer = m_uiBufferCount - 1;
    CopyBitmapProperties(m_apBuffer[0]);
}

// The nine-value zeroed block is allocated only once and kept across Init calls. Every call only
// marks its contents as not valid.
void uDrw_Screen::SetupTextureMatrixCache()
{
    if (RenderState.GetPtr(uDrw_RenderState::I_TEXMATCACHE) == nullptr)
    {
        void* pvFrame = uB_Malloc(9 * sizeof(uB_Value));
        if (pvFrame == nullptr)
        {
            m_bIsValid = false;
            return;
        }
        uB_Memset(pvFrame, 0, 9 * sizeof(uB_Value));
        RenderState.Set(uDrw_RenderState::I_TEXMATCACHE, pvFrame);
    }
    RenderState.Set(uDrw_RenderState::I_TEXMATVALID, false);
}

// Fills a 256 x 256 table, row a (the alpha) and column c (a channel), with min(255, trunc(c *
// (255 / a))). For example, a = 128 and c = 64 give 64 * 1.9921875 = 127.5, stored as 127. Row 0
// is all zeros.
void uDrw_Screen::BuildDivTable()
{
    if (m_uiType != uDrw::BM_ARGB32)
        return;
    m_ubaaDiv64kTable = static_cast<uB_UByte*>(uB_Malloc(65536));
    if (m_ubaaDiv64kTable == nullptr)
    {
        m_bIsValid = false;
        return;
    }
    for (uB_UInt a = 0; a < 256; ++a)
    {
        uB_UByte* pubRow = m_ubaaDiv64kTable + a * 256;
        // Column 0 is always 0. The loop below starts at 1, so this entry would otherwise be left
        // as uB_Malloc returned it.
        pubRow[0] = 0;
        if (a == 0)
        {
            uB_Memset(pubRow, 0, 256);
            continue;
        }
        // The quotient is rounded to single precision before the product.
        const float fScale = 255.0f / static_cast<float>(a);
        for (uB_UInt c = 1; c < 256; ++c)
        {
            const float fValue = static_cast<float>(c) * fScale;
            // A channel above its alpha would exceed 255 and is clamped. For example, a = 128 and
            // c = 200 give 398.4, stored as 255.
            pubRow[c] = fValue > 255.0f ? 255 : static_cast<uB_UByte>(fValue);
        }
    }
}

// Locks the active buffer and copies its properties afterwards, so the screen's data pointer,
// pitch and lock flag match the locked buffer. The result is null when Active() yields no buffer.
void* uDrw_Screen::Lock()
{
    uDrw_Bitmap* pkActive = Active();
    if (pkActive == nullptr)
        return nullptr;
    pkActive->Lock();
    CopyBitmapProperties(pkActive);
    return pkActive->m_pkData;
}

// The active buffer does the unlocking. The screen only takes over its lock flag, leaving the
// mirrored data pointer and pitch as they were.
void uDrw_Screen::Unlock(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2)
{
    if (uDrw_Bitmap* pkActive = Active())
    {
        pkActive->Unlock(uiX1, uiY1, uiX2, uiY2);
        // The lock flag is a copy of the active buffer's.
        m_bLocked = pkActive->m_bLocked;
    }
}

// The deferring unlock exists only on ARGB32 bitmaps. Any other active buffer gets an ordinary
// Unlock with the same rectangle.
void uDrw_Screen::UnlockDeferringScan(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2)
{
    uDrw_Bitmap* pkActive = Active();
    if (pkActive == nullptr)
        return;
    if (uDrw_BitmapARGB32* pkARGB32 = dynamic_cast<uDrw_BitmapARGB32*>(pkActive))
        pkARGB32->UnlockDeferringScan(uiX1, uiY1, uiX2, uiY2);
    else
        pkActive->Unlock(uiX1, uiY1, uiX2, uiY2);
    m_bLocked = pkActive->m_bLocked;
}

// This and every drawing call down to FillRect hands its arguments unchanged to the active buffer,
// and does nothing when there is none.
void uDrw_Screen::Blit(uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                       uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->Blit(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
}

void uDrw_Screen::BlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                            uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                            uB_UByte ubAlpha)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->BlitAlpha(pkSource, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha);
}

void uDrw_Screen::BlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                            uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol, uB_Flag ulFlags, uB_UByte ubAlpha)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->BlitColor(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, cCol, ulFlags, ubAlpha);
}

void uDrw_Screen::Blit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                             uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2,
                             uB_Flag ulFlags, uB_UByte ubAlpha)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->Blit2Color(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, cCol1, cCol2, ulFlags,
                             ubAlpha);
}

void uDrw_Screen::StretchBlit(uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                              uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY,
                              uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->StretchBlit(pkSource, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX,
                              iDstY, ulFlags, ubAlpha, cColorKey);
}

void uDrw_Screen::StretchBlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth,
                                   uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth,
                                   uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->StretchBlitAlpha(pkSource, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth,
                                   uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha);
}

void uDrw_Screen::StretchBlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                                   uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY,
                                   uDrw_ColorARGB32 cCol, uB_Flag ulFlags, uB_UByte ubAlpha)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->StretchBlitColor(pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX,
                                   iDstY, cCol, ulFlags, ubAlpha);
}

void uDrw_Screen::StretchBlit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                                    uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                                    uB_Int iDstY, uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_Flag ulFlags,
                                    uB_UByte ubAlpha)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->StretchBlit2Color(pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX,
                                    iDstY, cCol1, cCol2, ulFlags, ubAlpha);
}

void uDrw_Screen::RotBlit(uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                          uB_Value vDstX, uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX,
                          uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha,
                          uDrw_Color cColorKey)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->RotBlit(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX,
                          vStretchY, vRotPosX, vRotPosY, ubAlpha, cColorKey);
}

void uDrw_Screen::RotBlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                               uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle,
                               uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                               uB_Value vRotPosY, uB_UByte ubAlpha)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->RotBlitAlpha(pkSource, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                               vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

void uDrw_Screen::RotBlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                               uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol, uB_Value vAngle,
                               uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                               uB_Value vRotPosY, uB_UByte ubAlpha)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->RotBlitColor(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol, vAngle, ulFlags,
                               vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

void uDrw_Screen::RotBlit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                                uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol1,
                                uDrw_ColorARGB32 cCol2, uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX,
                                uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->RotBlit2Color(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol1, cCol2, vAngle,
                                ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

void uDrw_Screen::DrawLine(const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uDrw_Color kColor, uB_Flag ulFlags,
                           uB_Value vStartWidth, uB_Value vEndWidth)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->DrawLine(kStart, kEnd, kColor, ulFlags, vStartWidth, vEndWidth);
}

void uDrw_Screen::DrawPolygon(const uDrw_Coord2D* pkVertices, uB_UInt uiCount, uDrw_Color kColor, uB_Flag ulFlags)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->DrawPolygon(pkVertices, uiCount, kColor, ulFlags);
}

void uDrw_Screen::DrawPrimitive(uDrw_Primitive* pkPrimitive, uB_Flag ulFlags)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->DrawPrimitive(pkPrimitive, ulFlags);
}

void uDrw_Screen::DrawPrimitive(uDrw_Primitive* pkPrimitive, const uDrw_Matrix2& kRotation,
                                const uDrw_Vector2& kTranslation, uB_Flag ulFlags)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->DrawPrimitive(pkPrimitive, kRotation, kTranslation, ulFlags);
}

void uDrw_Screen::DrawPrimitive(uDrw_Primitive* pkPrimitive, const uDrw_Matrix3& kRotation,
                                const uDrw_Vector3& kTranslation, uB_Flag ulFlags)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->DrawPrimitive(pkPrimitive, kRotation, kTranslation, ulFlags);
}

void uDrw_Screen::DrawDot(uB_Value vCenterX, uB_Value vCenterY, uB_Value vRadius, uDrw_Color kColor, uB_Flag uiFlags)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->DrawDot(vCenterX, vCenterY, vRadius, kColor, uiFlags);
}

void uDrw_Screen::Clear(uDrw_Color uiColor)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->Clear(uiColor);
}

void uDrw_Screen::FillRect(uB_UInt uiWidth, uB_UInt uiHeight, uB_Int iX1, uB_Int iY1, uDrw_ColorARGB32 clColor,
                           uB_Flag ulFlags)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->FillRect(uiWidth, uiHeight, iX1, iY1, clColor, ulFlags);
}

// The clip rectangle goes to the screen and to every buffer. Whichever buffer Flip or
// SetActiveBuffer later makes active therefore clips the same way.
void uDrw_Screen::SetCliprect(uB_UInt ulMinX, uB_UInt ulMinY, uB_UInt ulMaxX, uB_UInt ulMaxY)
{
    uDrw_Bitmap::SetCliprect(ulMinX, ulMinY, ulMaxX, ulMaxY);
    for (uB_UInt i = 0; i < m_uiBufferCount; ++i)
        m_apBuffer[i]->SetCliprect(ulMinX, ulMinY, ulMaxX, ulMaxY);
}

// Every buffer gets the entry, so GetPalette may read it back from the active buffer alone.
void uDrw_Screen::SetPalette(uB_UInt uiIndex, uB_UInt uiColor)
{
    for (uB_UInt i = 0; i < m_uiBufferCount; ++i)
        m_apBuffer[i]->SetPalette(uiIndex, uiColor);
}

uB_UInt uDrw_Screen::GetPalette(uB_UInt uiIndex)
{
    uDrw_Bitmap* pkActive = Active();
    return pkActive != nullptr ? pkActive->GetPalette(uiIndex) : 0;
}

// Without an active buffer the result is 0, which cannot be told apart from a real colour whose
// value is 0.
uDrw_Color uDrw_Screen::ColorFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
{
    uDrw_Bitmap* pkActive = Active();
    return pkActive != nullptr ? pkActive->ColorFromRGB(ubR, ubG, ubB) : 0;
}

uDrw_Color uDrw_Screen::ColorFromARGB(uB_UByte ubA, uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
{
    uDrw_Bitmap* pkActive = Active();
    return pkActive != nullptr ? pkActive->ColorFromARGB(ubA, ubR, ubG, ubB) : 0;
}

uB_Bool uDrw_Screen::ColorToRGB(uDrw_Color uiColor, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB)
{
    uDrw_Bitmap* pkActive = Active();
    return pkActive != nullptr ? pkActive->ColorToRGB(uiColor, rubR, rubG, rubB) : false;
}

// As with the clip rectangle, the view goes to the screen's own state and to each buffer, keeping
// a later active buffer consistent.
void uDrw_Screen::SetView(uB_Value vAspect, const uDrw_Vector2& kScale, const uDrw_Vector2& kOffset, uB_Value vNear,
                          uB_Value vFar, uB_Value vFOV)
{
    uDrw_Bitmap::SetView(vAspect, kScale, kOffset, vNear, vFar, vFOV);
    for (uB_UInt i = 0; i < m_uiBufferCount; ++i)
        m_apBuffer[i]->SetView(vAspect, kScale, kOffset, vNear, vFar, vFOV);
}

void uDrw_Screen::DebugText(const char* acText, uB_UInt uiX, uB_UInt uiY, uB_UInt uiColor)
{
    if (uDrw_Bitmap* pkActive = Active())
        pkActive->DebugText(acText, uiX, uiY, uiColor);
}

void uDrw_Screen::RecalculatePrescaleMatrix(uB_UInt uiWidth, uB_UInt uiHeight, uB_Value vNear, uB_Value vFar,
                                            uB_Value vFOVx, uB_Value vFOVy)
{
    uDrw_Bitmap::RecalculatePrescaleMatrix(uiWidth, uiHeight, vNear, vFar, vFOVx, vFOVy);
    for (uB_UInt i = 0; i < m_uiBufferCount; ++i)
        m_apBuffer[i]->RecalculatePrescaleMatrix(uiWidth, uiHeight, vNear, vFar, vFOVx, vFOVy);
}

// Builds a bitmap of the requested format tied to this screen. A zero width or height, or a format
// with no case below, gives null.
uDrw_Bitmap* uDrw_Screen::CreateBitmap(uB_UInt eFormat, uB_UInt uiWidth, uB_UInt uiHeight,
                                       uB_UByte ubBitmapBufferType, void* pBitmapBuffer)
{
    if (uiWidth == 0 || uiHeight == 0)
        return nullptr;
    uDrw_Bitmap* pkBitmap = nullptr;
    switch (eFormat)
    {
    case uDrw::BM_ARGB32:
        pkBitmap = new (std::nothrow) uDrw_BitmapARGB32(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        break;
    case uDrw::BM_RGB32:
        pkBitmap = new (std::nothrow) uDrw_BitmapRGB32(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        break;
    case uDrw::BM_RGB565:
        pkBitmap = new (std::nothrow) uDrw_BitmapRGB565(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        break;
    case uDrw::BM_RGB555:
        pkBitmap = new (std::nothrow) uDrw_BitmapRGB555(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        break;
    case uDrw::BM_ALPHA8:
        pkBitmap = new (std::nothrow) uDrw_BitmapA8(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        break;
    case uDrw::BM_ALPHA1:
        pkBitmap = new (std::nothrow) uDrw_BitmapA1(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        break;
    case uDrw::BM_ALPHA5_2:
        pkBitmap = new (std::nothrow) uDrw_BitmapA5_2(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        break;
    case uDrw::BM_RGB32RLE8:
        pkBitmap =
            new (std::nothrow) uDrw_BitmapRGB32RLE8(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        break;
    case uDrw::BM_RGB32RLE16:
        pkBitmap =
            new (std::nothrow) uDrw_BitmapRGB32RLE16(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        break;
    case uDrw::BM_ARGB4444:
        pkBitmap =
            new (std::nothrow) uDrw_BitmapARGB4444(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        break;
    default:
        return nullptr;
    }
    // A bitmap whose data pointer is still null after construction cannot be drawn into. It is
    // released, and null is returned in its place.
    if (pkBitmap != nullptr && pkBitmap->m_pkData == nullptr)
    {
        pkBitmap->Release();
        pkBitmap = nullptr;
    }
    return pkBitmap;
}

// A texture that reports itself invalid after construction is released, so callers get either a
// usable texture or null.
uDrw_Texture* uDrw_Screen::CreateTexture(uB_UInt eFormat, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiMipMaps)
{
    uDrw_Texture* pkTexture = new (std::nothrow) uDrw_Texture(this, eFormat, uiWidth, uiHeight, uiMipMaps);
    if (pkTexture != nullptr && !pkTexture->IsValid())
    {
        pkTexture->Release();
        pkTexture = nullptr;
    }
    return pkTexture;
}

uDrw_Pattern* uDrw_Screen::CreatePattern(uDrw_ColorARGB32* pColors, uB_UInt uiNbOfColors, uDrw_Bitmap* pkBitmap)
{
    // The interpolation steps through the colours by their count.
    if (pColors == nullptr || uiNbOfColors == 0)
        return nullptr;
    // Without a bitmap of its own, the pattern is tied to this screen.
    return new (std::nothrow) uDrw_Pattern(pColors, uiNbOfColors, pkBitmap != nullptr ? pkBitmap : this);
}

// uiFlags is ignored. The coordinate buffer is checked only when the layout gives coordinates a
// pitch and usSize is not 0. Otherwise the primitive is returned without that check.
uDrw_Primitive* uDrw_Screen::CreatePrimitive(uB_Flag uiLayout, uB_UShort usSize, uB_Flag uiFlags)
{
    (void)uiFlags;
    uDrw_Primitive* pkPrimitive = new (std::nothrow) uDrw_Primitive(this, uiLayout, usSize);
    // A primitive whose coordinates could not be had would draw nothing: refuse it here.
    if (pkPrimitive != nullptr && pkPrimitive->GetPitch(uDrw_Primitive::BT_COORD) != 0 && usSize != 0 &&
        !pkPrimitive->CheckBuffer(uDrw_Primitive::BT_COORD, usSize, 0))
    {
        pkPrimitive->Release();
        return nullptr;
    }
    return pkPrimitive;
}

// Writes the straight-alpha form of a premultiplied ARGB32 rectangle into the active buffer, pixel
// by pixel through the division table. Both bitmaps must be locked and in ARGB32, and the screen
// must have its table. Otherwise nothing is written.
void uDrw_Screen::PostDivideARGB32(uDrw_Bitmap* pkBitmapPremul, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX,
                                   uB_Int iDstY, uB_UInt uiW, uB_UInt uiH)
{
    if (pkBitmapPremul == nullptr)
        return;
    if (!pkBitmapPremul->m_bLocked)
    {
        uB_PlatformStringOut("[---] uDrw_Screen::PostDivideARGB32: pkBitmapPremul is not locked !\n");
        return;
    }
    if (pkBitmapPremul->m_uiType != uDrw::BM_ARGB32)
        return;
    // The buffer is taken by index here rather than through Active().
    uDrw_Bitmap* pkActive = GetBuffer(m_uiActiveBuffer);
    if (pkActive == nullptr)
        return;
    if (!pkActive->m_bLocked)
    {
        uB_PlatformStringOut("[---] uDrw_Screen::PostDivideARGB32: active screen buffer is not locked !\n");
        return;
    }
    if (pkActive->m_uiType != uDrw::BM_ARGB32 || m_ubaaDiv64kTable == nullptr || pkBitmapPremul->m_pkData == nullptr ||
        pkActive->m_pkData == nullptr)
        return;
    // The rectangle is clipped against the active buffer by ClipBlitrect. A false result or a zero
    // width or height writes nothing.
    if (!pkActive->ClipBlitrect(pkBitmapPremul, uiW, uiH, uiSrcX, uiSrcY, iDstX, iDstY) || uiW == 0 || uiH == 0)
        return;

    // Row addresses are computed in size_t, so row times pitch is not limited to 32 bits.
    const uB_UByte* pubSrcRow = static_cast<const uB_UByte*>(pkBitmapPremul->m_pkData) +
                                static_cast<size_t>(uiSrcY) * pkBitmapPremul->m_uiPitch + static_cast<size_t>(uiSrcX) * 4;
    uB_UByte* pubDstRow = static_cast<uB_UByte*>(pkActive->m_pkData) + static_cast<size_t>(iDstY) * pkActive->m_uiPitch +
                          static_cast<size_t>(iDstX) * 4;
    const uB_UByte* const pubTable = m_ubaaDiv64kTable;
    for (uB_UInt y = 0; y < uiH; ++y)
    {
        const uB_UInt* puiSrc = reinterpret_cast<const uB_UInt*>(pubSrcRow);
        uB_UInt* puiDst = reinterpret_cast<uB_UInt*>(pubDstRow);
        for (uB_UInt x = 0; x < uiW; ++x)
        {
            // The top byte is the alpha and selects the table row. Each of the three lower bytes
            // is looked up in that row, and the alpha is copied unchanged. For example, 0x80404040
            // becomes 0x807F7F7F, and any pixel with alpha 0 becomes 0.
            const uB_UInt p = puiSrc[x];
            const uB_UByte* pubDiv = pubTable + ((p >> 24) << 8);
            puiDst[x] = (p & 0xFF000000u) | (static_cast<uB_UInt>(pubDiv[(p >> 16) & 0xFF]) << 16) |
                        (static_cast<uB_UInt>(pubDiv[(p >> 8) & 0xFF]) << 8) | pubDiv[p & 0xFF];
        }
        // Each bitmap advances by its own pitch, since a row may be longer than four bytes per
        // pixel of width.
        pubSrcRow += pkBitmapPremul->m_uiPitch;
        pubDstRow += pkActive->m_uiPitch;
    }
}

// Only records which buffer is shown. An index at or beyond the buffer count is ignored.
void uDrw_Screen::ShowBuffer(uB_UInt uiBuffer)
{
    if (uiBuffer < m_uiBufferCount)
        m_uiDisplayBuffer = uiBuffer;
}

// Switches the drawing target and mirrors its properties. The display index is not touched, so the
// active and shown buffer may end up the same.
void uDrw_Screen::SetActiveBuffer(uB_UInt uiBuffer)
{
    if (uiBuffer >= m_uiBufferCount)
        return;
    m_uiActiveBuffer = uiBuffer;
    CopyBitmapProperties(m_apBuffer[uiBuffer]);
}

// Both indices move one buffer on, wrapping at the count. With 3 buffers, active 0 and display 2
// become active 1 and display 0, so the buffer just drawn becomes the shown one. With one buffer,
// both stay 0. ulFlags is ignored.
void uDrw_Screen::Flip(uB_Flag ulFlags)
{
    (void)ulFlags;
    if (m_uiBufferCount == 0)
        return;
    if (++m_uiActiveBuffer >= m_uiBufferCount)
        m_uiActiveBuffer = 0;
    if (++m_uiDisplayBuffer >= m_uiBufferCount)
        m_uiDisplayBuffer = 0;
    // m_uiDisplayBuffer is already below the count, so this call only stores the same index again.
    ShowBuffer(m_uiDisplayBuffer);
    CopyBitmapProperties(m_apBuffer[m_uiActiveBuffer]);
}

// Copies a rectangle from the shown bitmap into the active one at the same position, as a plain
// blit with flags 0, alpha 255 and colour key 0. The active bitmap is locked for the copy and
// unlocked with an empty rectangle. Negative positions and non-positive sizes are refused.
void uDrw_Screen::CopyBuffer(uB_Int x, uB_Int y, uB_Int width, uB_Int height)
{
    uDrw_Bitmap* pkActive = GetActiveBitmap();
    uDrw_Bitmap* pkDisplay = GetDisplayBitmap();
    // With one buffer the shown buffer is the active one: nothing to copy.
    if (pkActive == nullptr || pkDisplay == nullptr || pkActive == pkDisplay || width <= 0 || height <= 0 || x < 0 ||
        y < 0)
        return;
    pkActive->Lock();
    pkActive->Blit(pkDisplay, static_cast<uB_UInt>(width), static_cast<uB_UInt>(height), static_cast<uB_UInt>(x),
                   static_cast<uB_UInt>(y), x, y, 0, 255, 0);
    pkActive->Unlock(0, 0, 0, 0);
}

// The screen acts as a bitmap over another bitmap's memory by copying its data pointer, pitch and
// lock flag. Lock, SetActiveBuffer, Flip and SetupBufferRoles call this again each time the active
// buffer or its lock changes.
void uDrw_Screen::CopyBitmapProperties(uDrw_Bitmap* pkSource)
{
    if (pkSource == nullptr)
        return;
    m_pkData = pkSource->m_pkData;
    m_uiPitch = pkSource->m_uiPitch;
    m_bLocked = pkSource->m_bLocked;
}
