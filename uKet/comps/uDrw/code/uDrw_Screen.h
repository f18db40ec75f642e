// uDrw_Screen: one display with up to eight buffer bitmaps, its render state and the factory of surfaces.
#ifndef UDRW_SCREEN_H
#define UDRW_SCREEN_H

#include "uDrw_Bitmap.h"
#include "uDrw_RenderState.h"

class uDrw_Texture;
class uDrw_Pattern;
class uDrw_Primitive;

// A screen is a bitmap whose drawing is done by its active buffer; its own data pointer,
// pitch and lock flag are copies of the active buffer's. A screen that could not get a
// known format or its buffers reports itself invalid and draws nothing.
class uDrw_Screen : public uDrw_Bitmap
{
public:
    enum { MAX_BUFFERS = 8 };

    // Without buffers; Init supplies them.
    uDrw_Screen(uDrw* pkInstance, uB_UInt eType, uB_UInt eFormat, uB_UInt uiWidth, uB_UInt uiHeight);
    // With uiBuffers buffers of its own (library memory); uiViewDepth is not stored.
    uDrw_Screen(uDrw* pkInstance, uB_UInt eType, uB_UInt eFormat, uB_UInt uiViewDepth, uB_UInt uiWidth,
                uB_UInt uiHeight, uB_UInt uiBuffers);

    // One buffer per entry of ppBitmapBuffer (a null entry: library memory). The screen becomes
    // invalid for no buffers, more than MAX_BUFFERS, no array, or a buffer that cannot be made.
    // Returns IsValid().
    bool Init(uB_UInt uiBuffers, void** ppBitmapBuffer, uB_UByte ubBitmapBufferType);
    bool IsValid() const { return m_bIsValid; }
    uDrw* GetOwner() const { return m_pkInstance; }
    uB_UInt GetBufferCount() const { return m_uiBufferCount; }
    uB_UInt GetActiveBufferIndex() const { return m_uiActiveBuffer; }
    uB_UInt GetDisplayBufferIndex() const { return m_uiDisplayBuffer; }

    using uDrw_Bitmap::ColorFromRGB;
    using uDrw_Bitmap::DrawDot;
    using uDrw_Bitmap::DrawLine;
    using uDrw_Bitmap::DrawPolygon;
    using uDrw_Bitmap::GetPalette;
    using uDrw_Bitmap::SetPalette;
    using uDrw_Bitmap::SetView;

    // Locks the active buffer and takes over its data pointer.
    void* Lock() override;
    void Unlock(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2) override;
    // As Unlock; an ARGB32 buffer scans for translucent pixels only when HasAlpha is asked.
    void UnlockDeferringScan(uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2);
    void Blit(uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX,
              uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey) override;
    void BlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                   uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    void BlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                   uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    void Blit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                    uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_Flag ulFlags,
                    uB_UByte ubAlpha) override;
    void StretchBlit(uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                     uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                     uB_UByte ubAlpha, uDrw_Color cColorKey) override;
    void StretchBlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                          uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                          uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    void StretchBlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                          uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY,
                          uDrw_ColorARGB32 cCol, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    void StretchBlit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                           uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY,
                           uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_Flag ulFlags, uB_UByte ubAlpha) override;
    void RotBlit(uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                 uB_Value vDstX, uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX,
                 uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha,
                 uDrw_Color cColorKey) override;
    void RotBlitAlpha(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                      uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags,
                      uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                      uB_UByte ubAlpha) override;
    void RotBlitColor(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                      uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol, uB_Value vAngle, uB_Flag ulFlags,
                      uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                      uB_UByte ubAlpha) override;
    void RotBlit2Color(uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                       uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_Value vAngle,
                       uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                       uB_Value vRotPosY, uB_UByte ubAlpha) override;
    void DrawLine(const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uDrw_Color kColor, uB_Flag ulFlags,
                  uB_Value vStartWidth, uB_Value vEndWidth) override;
    void DrawPolygon(const uDrw_Coord2D* pkVertices, uB_UInt uiCount, uDrw_Color kColor, uB_Flag ulFlags) override;
    void DrawPrimitive(uDrw_Primitive* pkPrimitive, uB_Flag ulFlags) override;
    void DrawPrimitive(uDrw_Primitive* pkPrimitive, const uDrw_Matrix2& kRotation, const uDrw_Vector2& kTranslation,
                       uB_Flag ulFlags) override;
    void DrawPrimitive(uDrw_Primitive* pkPrimitive, const uDrw_Matrix3& kRotation, const uDrw_Vector3& kTranslation,
                       uB_Flag ulFlags) override;
    void DrawDot(uB_Value vCenterX, uB_Value vCenterY, uB_Value vRadius, uDrw_Color kColor, uB_Flag uiFlags) override;
    void Clear(uDrw_Color uiColor) override;
    void FillRect(uB_UInt uiWidth, uB_UInt uiHeight, uB_Int iX1, uB_Int iY1, uDrw_ColorARGB32 clColor,
                  uB_Flag ulFlags) override;
    // The screen's own rectangle, then every buffer's.
    void SetCliprect(uB_UInt ulMinX, uB_UInt ulMinY, uB_UInt ulMaxX, uB_UInt ulMaxY) override;
    void SetPalette(uB_UInt uiIndex, uB_UInt uiColor) override;
    uB_UInt GetPalette(uB_UInt uiIndex) override;
    uDrw_Color ColorFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB) override;
    uDrw_Color ColorFromARGB(uB_UByte ubA, uB_UByte ubR, uB_UByte ubG, uB_UByte ubB) override;
    uB_Bool ColorToRGB(uDrw_Color uiColor, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB) override;
    void SetView(uB_Value vAspect, const uDrw_Vector2& kScale, const uDrw_Vector2& kOffset, uB_Value vNear,
                 uB_Value vFar, uB_Value vFOV) override;
    void DebugText(const char* acText, uB_UInt uiX, uB_UInt uiY, uB_UInt uiColor) override;
    uDrw_Screen* GetScreen() override { return this; }
    void RecalculatePrescaleMatrix(uB_UInt uiWidth, uB_UInt uiHeight, uB_Value vNear, uB_Value vFar, uB_Value vFOVx,
                                   uB_Value vFOVy) override;
    ~uDrw_Screen() override;

    // Formats 1 to 10 as their surface classes; null for any other format, for a format whose
    // class is not part of the library, for an empty size and for a surface without pixel memory.
    virtual uDrw_Bitmap* CreateBitmap(uB_UInt eFormat, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBitmapBufferType,
                                      void* pBitmapBuffer);
    // Null for a texture that is not valid.
    virtual uDrw_Texture* CreateTexture(uB_UInt eFormat, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiMipMaps);
    // Null for no colours; a null pkBitmap converts the colours with the screen itself.
    virtual uDrw_Pattern* CreatePattern(uDrw_ColorARGB32* pColors, uB_UInt uiNbOfColors, uDrw_Bitmap* pkBitmap);
    // A primitive of this screen; uiFlags is not used. Null when its coordinates cannot be had.
    virtual uDrw_Primitive* CreatePrimitive(uB_Flag uiLayout, uB_UShort usSize, uB_Flag uiFlags);
    virtual uDrw_Bitmap* GetActiveBitmap() { return GetBuffer(m_uiActiveBuffer); }
    virtual uDrw_Bitmap* GetDisplayBitmap() { return GetBuffer(m_uiDisplayBuffer); }
    // Null for an index at or beyond the buffer count.
    virtual uDrw_Bitmap* GetBuffer(uB_UInt uiBuffer)
    {
        return uiBuffer < m_uiBufferCount && uiBuffer < MAX_BUFFERS ? m_apBuffer[uiBuffer] : nullptr;
    }
    // Copies a rectangle of a locked, premultiplied ARGB32 bitmap into the locked active buffer
    // as straight alpha.
    virtual void PostDivideARGB32(uDrw_Bitmap* pkBitmapPremul, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX,
                                  uB_Int iDstY, uB_UInt uiW, uB_UInt uiH);
    // The index setters ignore an index at or beyond the buffer count.
    virtual void ShowBuffer(uB_UInt uiBuffer);
    virtual void SetActiveBuffer(uB_UInt uiBuffer);
    // Advances the active and the shown buffer by one; the flags are not used.
    virtual void Flip(uB_Flag ulFlags);
    // Copies a rectangle of the shown buffer into the active one at the same place.
    virtual void CopyBuffer(uB_Int x, uB_Int y, uB_Int width, uB_Int height);
    virtual void CopyBitmapProperties(uDrw_Bitmap* pkSource);

    uDrw_RenderState RenderState;
    // Straight channel by alpha * 256 + premultiplied channel; ARGB32 screens only.
    uB_UByte* m_ubaaDiv64kTable;
    uB_Enum m_eScreenType;
    uDrw_Bitmap* m_apBuffer[MAX_BUFFERS];
    uB_UInt m_uiBufferCount;
    uB_UInt m_uiDisplayBuffer;
    uB_UInt m_uiActiveBuffer;
    uB_Bool m_bIsValid;
    uDrw* m_pkInstance;

private:
    void BuildDivTable();
    // The texture frame block that the render state points to.
    void SetupTextureMatrixCache();
    // Buffer 0 active, the last one shown.
    void SetupBufferRoles();
    uDrw_Bitmap* Active() const
    {
        return m_uiActiveBuffer < m_uiBufferCount ? m_apBuffer[m_uiActiveBuffer] : nullptr;
    }
};

#endif
