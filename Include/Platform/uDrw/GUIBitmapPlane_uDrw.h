// CGUIBitmapPlane_uDrw: a bitmap plane whose pixels live in a graphics-library texture, drawn by a blit or as a textured quad in perspective.
#ifndef GUIBITMAPPLANE_UDRW_H
#define GUIBITMAPPLANE_UDRW_H

#include "GUIBitmapPlane.h"
#include "uDrw_Vector2.h"
#include "uDrw_Vector3.h"

class uDrw_Bitmap;
class uDrw_Texture;
class uDrw_Primitive;
class CGfxWrapuDrw;

// The texture has the screen's pixel format and the plane's size rounded up to powers of two;
// it keeps that size when the plane is resized. Unscaled and unturned, the plane is one blit of
// the whole texture at its parent's place; otherwise a four-vertex primitive around the plane's
// centre, turned, moved and projected, filled with the texture. Needs the registered graphics
// wrapper to be a CGfxWrapuDrw with a screen.
class CGUIBitmapPlane_uDrw : public CGUIBitmapPlane
{
public:
    CGUIBitmapPlane_uDrw(GUIBitmapPlaneID_t uiNewBitmapID, const CGUIObject& rkParentObject, uB_Value vWidth,
                         uB_Value vHeight);
    ~CGUIBitmapPlane_uDrw() override;

    void SetWidth(uB_Value vWidth, uB_Bool bExpandCentered) override;
    void SetHeight(uB_Value vHeight, uB_Bool bExpandCentered) override;
    void DoDraw() override;
    // Rows of width x bytes per pixel, packed; the part of a grown plane that its texture does
    // not hold reads as zeros. Never writes beyond the array.
    void GetData(uB_TArray<unsigned char>* pkData) override;
    void Clear(uB_UByte ubRed, uB_UByte ubGreen, uB_UByte ubBlue, uB_UByte ubAlpha) override;
    // The plane has one opacity: the top-left value.
    void SetAlphaValues(uB_UByte ubTopLeft, uB_UByte ubBottomLeft, uB_UByte ubBottomRight,
                        uB_UByte ubTopRight) override;
    void SetTopLeftU(uB_Value vU) override;
    void SetTopLeftV(uB_Value vV) override;
    void SetBottomLeftU(uB_Value vU) override;
    void SetBottomLeftV(uB_Value vV) override;
    void SetBottomRightU(uB_Value vU) override;
    void SetBottomRightV(uB_Value vV) override;
    void SetTopRightU(uB_Value vU) override;
    void SetTopRightV(uB_Value vV) override;

    // The texture's level 0; null without a texture.
    const uDrw_Bitmap* GetInternalBitmap() const;
    uDrw_Texture* GetTexture() const { return m_pkTexture; }
    uB_UByte GetAlpha() const { return m_ubAlpha; }
    uB_Value GetTexUsedU() const { return m_vTexUsedU; }
    uB_Value GetTexUsedV() const { return m_vTexUsedV; }
    const uDrw_Vector3& GetTexStart() const { return m_v3TexStart; }
    const uDrw_Vector3& GetTexU() const { return m_v3U; }
    const uDrw_Vector3& GetTexV() const { return m_v3V; }

    // The smallest power of two not below n, in 32 bits: P(0) = 0.
    static uB_UInt NextPowerOfTwo(uB_UInt n);

protected:
    uB_Bool FinishDrawToBitmap() override;
    uB_Bool DrawToBitmap() override;

    void CreateTexture();
    void UpdateVertices();
    void UpdateUVValues();
    void SetTexture(uDrw_Texture* pNewTexture);

    uDrw_Texture* m_pkTexture;
    uDrw_Primitive* m_pkPrimitive;
    uDrw_Vector3 m_v3TexStart;
    uDrw_Vector3 m_v3U;
    uDrw_Vector3 m_v3V;
    uB_UByte m_ubAlpha;

private:
    CGUIBitmapPlane_uDrw(const CGUIBitmapPlane_uDrw&);
    CGUIBitmapPlane_uDrw& operator=(const CGUIBitmapPlane_uDrw&);

    // The registered back end; null when the registered wrapper is another kind.
    static CGfxWrapuDrw* Wrap();
    void DrawFlat(uDrw_Bitmap* pkTarget);
    void Draw3D(uDrw_Bitmap* pkTarget, uB_Value vAspect, const uDrw_Vector2& kScale, const uDrw_Vector2& kOffset);
};

#endif
