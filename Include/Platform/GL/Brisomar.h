// CBrisomar: a bitmap plane kept in one OpenGL texture, drawn as a textured quad in perspective; drawing into it goes through the frame buffer and a copy.
#ifndef BRISOMAR_H
#define BRISOMAR_H

#include "GUIBitmapPlane.h"
#include "uB_TArray.h"

class CGfxWrapGL;

// The texture has the plane's size rounded up to powers of two; the corner texture coordinates
// cover the used part. OpenGL textures start at the bottom row, so V is stored flipped. Drawing
// into the plane: DrawToBitmap paints the current image into the frame buffer, the GUI draws
// over it, and DrawToScreen copies the lower-left area back into the texture. Needs the
// registered graphics wrapper to be a CGfxWrapGL; all operations run on its context's thread.
class CBrisomar : public CGUIBitmapPlane
{
public:
    CBrisomar(uB_UInt uiNewBitmapID, const CGUIObject& rkParentObject, uB_Value vWidth, uB_Value vHeight);
    ~CBrisomar() override;

    void SetWidth(uB_Value vWidth, uB_Bool bExpandCentered) override;
    void SetHeight(uB_Value vHeight, uB_Bool bExpandCentered) override;
    void DoDraw() override;
    // RGBA texels from the bottom row up; the caller sized the array to 4 bytes a pixel.
    void GetData(uB_TArray<unsigned char>* pkData) override;
    void Clear(uB_UByte ubRed, uB_UByte ubGreen, uB_UByte ubBlue, uB_UByte ubAlpha) override;
    // The plane's opacity is the top-left value.
    void SetAlphaValues(uB_UByte ubTopLeft, uB_UByte ubBottomLeft, uB_UByte ubBottomRight, uB_UByte ubTopRight) override;
    // V is given and returned top-down.
    void SetTopLeftV(uB_Value vV) override;
    uB_Value GetTopLeftV() const override;
    void SetBottomLeftV(uB_Value vV) override;
    uB_Value GetBottomLeftV() const override;
    void SetBottomRightV(uB_Value vV) override;
    uB_Value GetBottomRightV() const override;
    void SetTopRightV(uB_Value vV) override;
    uB_Value GetTopRightV() const override;
    uB_Value Get2DPlaneDistance() override;

    uB_UInt GetTextureID() const { return m_uiGLTextureID; }
    uB_Value GetTexUsedU() const { return m_vTexUsedU; }
    uB_Value GetTexUsedV() const { return m_vTexUsedV; }
    uB_UByte GetAlpha() const { return m_ubAlpha; }
    const uB_TArray<float>& GetVertices() const { return m_avVertices; }
    const uB_TArray<uB_UByte>& GetColors() const { return m_aubColor; }
    void CreateTexture();
    void DeleteTexture();
    void UpdateVertices();

    // The smallest power of two not below the length (converted to an integer first); 0 for 0.
    static uB_UInt RoundedLength(uB_Value vLength);

    // Allocates the texture at the rounded size: RGBA, clamped to the edges, filtered linearly.
    virtual void CreateRenderSurface();
    virtual void DeleteRenderSurface();

protected:
    uB_Bool DrawToBitmap() override;
    uB_Bool DrawToScreen() override;

    // The registered wrapper; null when it is not an OpenGL one.
    static CGfxWrapGL* Wrap();

    uB_Bool m_bComplete;
    uB_UInt m_uiGLTextureID;
    uB_TArray<float> m_avVertices;
    uB_TArray<uB_UByte> m_aubColor;
    uB_Value m_vDepthCorrection;
    uB_UByte m_ubAlpha;

private:
    CBrisomar(const CBrisomar&);
    CBrisomar& operator=(const CBrisomar&);
};

#endif
