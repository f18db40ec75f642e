// CGUIBitmapPlane: the base of off-screen pictures that a GUI object renders into and that are drawn back as a textured quad.
#ifndef GUIBITMAPPLANE_H
#define GUIBITMAPPLANE_H

#include "GUICommonEnums.h"
#include "uB_TArray.h"
#include "uB_Types.h"

class CGUIObject;
class CGfxWrap;

// IDs are handed out by the graphics wrapper from 1 upwards; 0 names the dummy plane and, as a
// render target, the screen.
typedef uB_UInt GUIBitmapPlaneID_t;

// Keeps placement, corner texture coordinates, field of view and the distance at which the plane
// shows pixel for pixel. It cannot render by itself: a back end derives its own kind of plane and
// the graphics wrapper creates planes through CreateGfxDependentBitmap. The plain base is what a
// wrapper without render-to-bitmap support hands out.
class CGUIBitmapPlane
{
public:
    virtual void SetWidth(uB_Value vWidth, uB_Bool bExpandCentered);
    virtual void SetHeight(uB_Value vHeight, uB_Bool bExpandCentered);
    virtual void DoDraw();
    // A back end copies its pixels into the array, which the wrapper sized to width x height x bytes per pixel.
    virtual void GetData(uB_TArray<unsigned char>* pkData);
    virtual void Clear(uB_UByte ubRed, uB_UByte ubGreen, uB_UByte ubBlue, uB_UByte ubAlpha);
    virtual void SetAlphaValues(uB_UByte ubTopLeft, uB_UByte ubBottomLeft, uB_UByte ubBottomRight, uB_UByte ubTopRight);

    // Corner texture coordinates. Stored multiplied by the used part of the texture, so that they
    // keep their meaning when a back end pads its texture; the getters divide it out again.
    virtual void SetTopLeftU(uB_Value vU);
    virtual uB_Value GetTopLeftU() const;
    virtual void SetTopLeftV(uB_Value vV);
    virtual uB_Value GetTopLeftV() const;
    virtual void SetBottomLeftU(uB_Value vU);
    virtual uB_Value GetBottomLeftU() const;
    virtual void SetBottomLeftV(uB_Value vV);
    virtual uB_Value GetBottomLeftV() const;
    virtual void SetBottomRightU(uB_Value vU);
    virtual uB_Value GetBottomRightU() const;
    virtual void SetBottomRightV(uB_Value vV);
    virtual uB_Value GetBottomRightV() const;
    virtual void SetTopRightU(uB_Value vU);
    virtual uB_Value GetTopRightU() const;
    virtual void SetTopRightV(uB_Value vV);
    virtual uB_Value GetTopRightV() const;

    // The z at which a plane pixel covers a screen pixel; cached per virtual screen size.
    virtual uB_Value Get2DPlaneDistance();

    virtual ~CGUIBitmapPlane();

    // 2-D placement relative to the parent's top-left corner; puts the plane at the pixel-exact distance.
    void SetPos2D(uB_Value vXPos, uB_Value vYPos);
    void SetXPos2D(uB_Value vXPos);
    void SetYPos2D(uB_Value vYPos);
    uB_Value GetXPos2D() const;
    uB_Value GetYPos2D() const;

    // 3-D placement: x and y of the centre relative to the parent's centre, z the distance from the viewer.
    void SetPos3D(uB_Value vXPos, uB_Value vYPos, uB_Value vZPos);
    void SetXPos3D(uB_Value vXPos) { m_vXPos = vXPos; }
    void SetYPos3D(uB_Value vYPos) { m_vYPos = vYPos; }
    void SetZPos3D(uB_Value vZPos) { m_vZPos = vZPos; }
    uB_Value GetXPos() const { return m_vXPos; }
    uB_Value GetYPos() const { return m_vYPos; }
    uB_Value GetZPos() const { return m_vZPos; }

    // Angles in degrees.
    void RotateX(uB_Value vAngle) { m_vXAngle = vAngle; }
    void RotateY(uB_Value vAngle) { m_vYAngle = vAngle; }
    void RotateZ(uB_Value vAngle) { m_vZAngle = vAngle; }
    uB_Value GetXAngle() const { return m_vXAngle; }
    uB_Value GetYAngle() const { return m_vYAngle; }
    uB_Value GetZAngle() const { return m_vZAngle; }
    void ResetRotation();

    GUIBitmapPlaneID_t GetID() const { return m_uiID; }
    const CGUIObject& GetParentGUIObject() const { return m_rkParentObject; }
    uB_Value GetWidth() const { return m_vWidth; }
    uB_Value GetHeight() const { return m_vHeight; }
    void SetBytesPerPixel(const uB_UByte& ubBPP) { m_ubBPP = ubBPP; }
    uB_UByte GetBytesPerPixel() const { return m_ubBPP; }
    void SetFormat(const CGUICommonEnums::ImageType_t& eFormat) { m_eFormat = eFormat; }
    CGUICommonEnums::ImageType_t GetFormat() const { return m_eFormat; }
    void SetAutoScale(uB_Bool bAutoScale) { m_bAutoScale = bAutoScale; }
    uB_Bool GetAutoScale() const { return m_bAutoScale; }

    // The plane's size scaled by its parent's change of size since the size was last set.
    uB_Value GetWidthCorrected() const;
    uB_Value GetHeightCorrected() const;

    void SetAlphaValue(uB_UByte ubAlpha) { SetAlphaValues(ubAlpha, ubAlpha, ubAlpha, ubAlpha); }
    void SetTopLeftUV(uB_Value vU, uB_Value vV);
    void SetBottomLeftUV(uB_Value vU, uB_Value vV);
    void SetBottomRightUV(uB_Value vU, uB_Value vV);
    void SetTopRightUV(uB_Value vU, uB_Value vV);

    void EnableDepthTest() { m_bDepthTest = true; }
    void DisableDepthTest() { m_bDepthTest = false; }
    uB_Bool IsDepthTestEnabled() const { return m_bDepthTest; }
    uB_Value GetFOV() const { return m_vFOV; }
    // Drops the cached plane distance: it depends on the field of view as much as on the screen.
    void SetFOV(uB_Value vFOV);
    uB_Value GetNear() const { return ms_vNear; }
    uB_Value GetFar() const { return ms_vFar; }
    uB_Bool IsYFlipped() const { return m_bYFlipped; }

protected:
    // Made only by the graphics wrapper's CreateGfxDependentBitmap.
    CGUIBitmapPlane(GUIBitmapPlaneID_t uiNewBitmapID, const CGUIObject& rkParentObject, uB_Value vWidth, uB_Value vHeight);

    // Called only by the graphics wrapper when it switches the render target.
    virtual uB_Bool FinishDrawToBitmap();
    virtual uB_Bool DrawToBitmap();
    virtual uB_Bool DrawToScreen();

    // Offset of the parent's centre from the screen's centre, for the back end's projection.
    uB_Value GetCenterOfProjectionAbsX() const;
    uB_Value GetCenterOfProjectionAbsY() const;
    // The corners take the whole texture, through the virtual setters.
    void SetWholeTexture();
    // Rescales the stored corner coordinates to a new used part of the texture.
    void SetTexUsed(uB_Value vNewTexUsedU, uB_Value vNewTexUsedV);

    // Indices into m_avUVValues.
    enum UVIndex_t
    {
        UV_TOP_LEFT_U = 0,
        UV_TOP_LEFT_V = 1,
        UV_BOTTOM_LEFT_U = 2,
        UV_BOTTOM_LEFT_V = 3,
        UV_BOTTOM_RIGHT_U = 4,
        UV_BOTTOM_RIGHT_V = 5,
        UV_TOP_RIGHT_U = 6,
        UV_TOP_RIGHT_V = 7,
        UV_COUNT = 8
    };

    uB_Value m_vGUIObjectInitWidth;
    uB_Value m_vGUIObjectInitHeight;
    uB_Bool m_bAutoScale;
    uB_TArray<float> m_avUVValues;
    uB_Value m_vTexUsedU;
    uB_Value m_vTexUsedV;
    uB_UInt m_uiScreenWidth;
    uB_UInt m_uiScreenHeight;
    uB_Value m_v2DPlaneDistance;
    uB_Bool m_bYFlipped;
    GUIBitmapPlaneID_t m_uiID;
    const CGUIObject& m_rkParentObject;
    uB_Value m_vXPos;
    uB_Value m_vYPos;
    uB_Value m_vZPos;
    uB_Value m_vXAngle;
    uB_Value m_vYAngle;
    uB_Value m_vZAngle;
    uB_Value m_vWidth;
    uB_Value m_vHeight;
    uB_UByte m_ubBPP;
    CGUICommonEnums::ImageType_t m_eFormat;
    uB_Bool m_bDepthTest;
    uB_Value m_vFOV;

    static const uB_Value ms_vNear;
    static const uB_Value ms_vFar;

private:
    CGUIBitmapPlane(const CGUIBitmapPlane&);
    CGUIBitmapPlane& operator=(const CGUIBitmapPlane&);

    // The used part of the texture along a coordinate's axis: U at the even indices, V at the odd ones.
    uB_Value TexUsed(UVIndex_t eIndex) const;
    // One corner coordinate in and out of its stored, scaled form.
    void SetCoord(UVIndex_t eIndex, uB_Value vValue);
    uB_Value GetCoord(UVIndex_t eIndex) const;

    friend class CGfxWrap;
};

#endif
