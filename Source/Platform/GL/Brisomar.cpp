// CBrisomar: the OpenGL bitmap plane: texture, quad, perspective drawing and drawing into the plane through the frame buffer.
#include "Brisomar.h"
#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GUISaturate.h"
#include "GUITrace.h"
#include "GfxWrapGL.h"

namespace
{
// A plane is one quad: two floats per corner in the vertex array, four colour bytes per corner in
// m_aubColor.
const uB_UInt cuiCorners = 4;
}  // namespace

CBrisomar::CBrisomar(uB_UInt uiNewBitmapID, const CGUIObject& rkParentObject, uB_Value vWidth, uB_Value vHeight)
    : CGUIBitmapPlane(uiNewBitmapID, rkParentObject, vWidth, vHeight),
      m_bComplete(false),
      m_uiGLTextureID(0),
      m_vDepthCorrection(0.0f),
      m_ubAlpha(255)
{
    // The texture is created only while an OpenGL wrapper is registered; otherwise its ID stays 0.
    CreateTexture();
    const uB_UInt uiRoundedWidth = RoundedLength(vWidth), uiRoundedHeight = RoundedLength(vHeight);
    // The fraction of the power-of-two texture that the plane uses. For example, a width of 300
    // rounds to 512, giving U = 300 / 512 ≈ 0.586. A zero length gives 0 instead of a division by
    // zero.
    m_vTexUsedU = uiRoundedWidth == 0 ? 0.0f : vWidth / static_cast<uB_Value>(uiRoundedWidth);
    m_vTexUsedV = uiRoundedHeight == 0 ? 0.0f : vHeight / static_cast<uB_Value>(uiRoundedHeight);
    SetWholeTexture();
    // Eight floats: x and y for each of the four corners.
    m_avVertices.SetQuantity(2 * cuiCorners, false);
    UpdateVertices();
    m_bYFlipped = true;
}

CBrisomar::~CBrisomar()
{
    // Does nothing when the wrapper is already gone or no texture was created.
    DeleteTexture();
}

CGfxWrapGL* CBrisomar::Wrap()
{
    // Null when no wrapper is registered or it is not the OpenGL one; every caller of Wrap in this
    // file checks for that.
    return CGfxWrapGL::Registered();
}

// Returns the smallest power of two that is at least the truncated length, and 0 for a length
// under 1. For example, 300 gives 512, 256 stays 256 and 1 stays 1. The loop uses 64 bits so that
// the shift past 2^31 cannot overflow.
uB_UInt CBrisomar::RoundedLength(uB_Value vLength)
{
    const uB_UInt uiLength = GUITruncToSize(vLength);
    if (uiLength == 0)
        return 0;
    unsigned long long ull = 1;
    while (ull < uiLength)
        ull <<= 1;
    // Lengths beyond 2^31 have no power of two in 32 bits; no texture is that large anyway.
    return ull > 0x80000000ull ? 0x80000000u : static_cast<uB_UInt>(ull);
}

void CBrisomar::CreateTexture()
{
    CGfxWrapGL* pkWrap = Wrap();
    // A second call keeps the existing texture instead of leaking it for a new one.
    if (pkWrap == nullptr || m_uiGLTextureID != 0)
        return;
    m_uiGLTextureID = pkWrap->CreateTexture();
    m_eFormat = pkWrap->GetScreenFormat();
    // Four bytes per texel, matching the RGBA storage of CreateRenderSurface and the 4 × width ×
    // height bytes that GetData reads.
    m_ubBPP = 4;
}

void CBrisomar::DeleteTexture()
{
    CGfxWrapGL* pkWrap = Wrap();
    if (pkWrap == nullptr || m_uiGLTextureID == 0)
        return;
    pkWrap->DeleteTexture(m_uiGLTextureID);
    // Reset to 0 so that a second call, from the destructor for instance, does not delete the
    // texture again.
    m_uiGLTextureID = 0;
}

void CBrisomar::UpdateVertices()
{
    // The quad is centred on the origin with y upwards. Corners run top-left, bottom-left,
    // bottom-right, top-right, the order SetAlphaValues uses and the triangle fan in DoDraw draws.
    // For example, 200 × 100 gives (−100, 50), (−100, −50), (100, −50), (100, 50).
    const float fW = m_vWidth / 2.0f, fH = m_vHeight / 2.0f;
    const float afCorners[2 * cuiCorners] = {-fW, fH, -fW, -fH, fW, -fH, fW, fH};
    for (uB_UInt i = 0; i < 2 * cuiCorners; ++i)
        m_avVertices[i] = afCorners[i];
}

void CBrisomar::SetWidth(uB_Value vWidth, uB_Bool bExpandCentered)
{
    // The base class changes m_vWidth; the vertices follow, but the texture is not reallocated
    // here.
    CGUIBitmapPlane::SetWidth(vWidth, bExpandCentered);
    UpdateVertices();
}

void CBrisomar::SetHeight(uB_Value vHeight, uB_Bool bExpandCentered)
{
    CGUIBitmapPlane::SetHeight(vHeight, bExpandCentered);
    UpdateVertices();
}

void CBrisomar::SetAlphaValues(uB_UByte ubTopLeft, uB_UByte ubBottomLeft, uB_UByte ubBottomRight, uB_UByte ubTopRight)
{
    // DoDraw reads only m_ubAlpha, the top-left value, for the whole quad.
    m_ubAlpha = ubTopLeft;
    // On first use, every RGBA byte of the four corners is set to 255. Bytes 3, 7, 11 and 15 are
    // then the alpha bytes of the corners, in vertex order.
    if (m_aubColor.GetQuantity() == 0)
    {
        m_aubColor.SetQuantity(4 * cuiCorners, false);
        for (uB_UInt i = 0; i < 4 * cuiCorners; ++i)
            m_aubColor[i] = 255;
    }
    m_aubColor[3] = ubTopLeft;
    m_aubColor[7] = ubBottomLeft;
    m_aubColor[11] = ubBottomRight;
    m_aubColor[15] = ubTopRight;
}

void CBrisomar::SetTopLeftV(uB_Value vV)
{
    // All eight V accessors mirror the coordinate: the base class stores 1 − v. A caller's 0.25 is
    // stored as 0.75, and the getter turns it back into 0.25.
    CGUIBitmapPlane::SetTopLeftV(1.0f - vV);
}
uB_Value CBrisomar::GetTopLeftV() const
{
    return 1.0f - CGUIBitmapPlane::GetTopLeftV();
}
void CBrisomar::SetBottomLeftV(uB_Value vV)
{
    CGUIBitmapPlane::SetBottomLeftV(1.0f - vV);
}
uB_Value CBrisomar::GetBottomLeftV() const
{
    return 1.0f - CGUIBitmapPlane::GetBottomLeftV();
}
void CBrisomar::SetBottomRightV(uB_Value vV)
{
    CGUIBitmapPlane::SetBottomRightV(1.0f - vV);
}
uB_Value CBrisomar::GetBottomRightV() const
{
    return 1.0f - CGUIBitmapPlane::GetBottomRightV();
}
void CBrisomar::SetTopRightV(uB_Value vV)
{
    CGUIBitmapPlane::SetTopRightV(1.0f - vV);
}
uB_Value CBrisomar::GetTopRightV() const
{
    return 1.0f - CGUIBitmapPlane::GetTopRightV();
}

void CBrisomar::CreateRenderSurface()
{
    CGfxWrapGL* pkWrap = Wrap();
    if (pkWrap == nullptr)
        return;
    // Leaves the texture bound. The storage takes the rounded power-of-two size with no data, so
    // its contents are undefined until something is drawn or copied in. Clamping stops the linear
    // filter from sampling across the edges.
    pkWrap->BindTexture(GL_TEXTURE_2D, m_uiGLTextureID);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(RoundedLength(m_vWidth)),
                 static_cast<GLsizei>(RoundedLength(m_vHeight)), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// Nothing to release here: the texture goes in the destructor.
void CBrisomar::DeleteRenderSurface() {}

// Returns the cached distance while the virtual screen size equals m_uiScreenWidth ×
// m_uiScreenHeight. Otherwise the base distance is divided by the aspect ratio. For example, at
// 800 × 600 a base distance of 10 gives 10 / 1.333 = 7.5. A zero-sized screen returns the base
// value without caching it.
uB_Value CBrisomar::Get2DPlaneDistance()
{
    CGfxWrapGL* pkWrap = Wrap();
    if (pkWrap == nullptr)
        return m_v2DPlaneDistance;
    const uB_UInt uiWidth = pkWrap->GetVirtualScreenWidth(), uiHeight = pkWrap->GetVirtualScreenHeight();
    if (uiWidth == m_uiScreenWidth && uiHeight == m_uiScreenHeight)
        return m_v2DPlaneDistance;
    const uB_Value vDistance = CGUIBitmapPlane::Get2DPlaneDistance();
    if (uiWidth == 0 || uiHeight == 0)
        return vDistance;
    // The projection's field of view is vertical.
    m_v2DPlaneDistance = vDistance / (static_cast<uB_Value>(uiWidth) / static_cast<uB_Value>(uiHeight));
    return m_v2DPlaneDistance;
}

// Both matrices are pushed first and popped at the end, so the wrapper's pixel projection and
// model-view survive the draw.
void CBrisomar::DoDraw()
{
    CGfxWrapGL* pkWrap = Wrap();
    if (pkWrap == nullptr)
        return;
    CGfxWrapGL& rk = *pkWrap;
    rk.SetMatrixMode(CGfxWrapGL::MT_PROJECTION);
    rk.PushMatrix();
    rk.LoadIdentity();

    const uB_Value vScreenWidth = static_cast<uB_Value>(rk.GetVirtualScreenWidth());
    const uB_Value vScreenHeight = static_cast<uB_Value>(rk.GetVirtualScreenHeight());
    uB_Int iX = GUITruncToInt(GetCenterOfProjectionAbsX());
    // Negated like the other y values here: GUI y grows downwards, while the matrices' y grows
    // upwards.
    uB_Int iY = GUITruncToInt(-GetCenterOfProjectionAbsY());
    float fScaleX = 1.0f, fScaleY = 1.0f;
    // A plane larger than the screen is shrunk to fit, centred.
    if (m_vWidth > vScreenWidth)
    {
        // For example, on a screen 800 wide, a plane 1000 wide has an excess of 200. The centre
        // moves left by 100, and fScaleX = 800 / 1000 = 0.8.
        const uB_Int iExcess = GUITruncToInt(m_vWidth - vScreenWidth);
        iX -= iExcess / 2;
        // Guards the division when the screen width and the excess add up to zero.
        if (vScreenWidth + static_cast<uB_Value>(iExcess) != 0.0f)
            fScaleX = vScreenWidth / (vScreenWidth + static_cast<uB_Value>(iExcess));
    }
    if (m_vHeight > vScreenHeight)
    {
        const uB_Int iExcess = GUITruncToInt(m_vHeight - vScreenHeight);
        iY -= iExcess / 2;
        if (vScreenHeight + static_cast<uB_Value>(iExcess) != 0.0f)
            fScaleY = vScreenHeight / (vScreenHeight + static_cast<uB_Value>(iExcess));
    }
    const float fAspect = vScreenHeight == 0.0f ? 1.0f : vScreenWidth / vScreenHeight;
    // Multiplied onto the identity loaded above; an FOV or aspect that gives a degenerate matrix
    // leaves the identity in place.
    rk.SetPerspectiveProjection(m_vFOV, fAspect, ms_vNear, ms_vFar);
    if (m_bAutoScale)
    {
        const uB_Value vParentWidth = m_rkParentObject.GetWidth(), vParentHeight = m_rkParentObject.GetHeight();
        // Scales by how much the parent has grown since it was created. If the initial width was
        // 0, the parent's width itself becomes the factor.
        fScaleX *= m_vGUIObjectInitWidth == 0.0f ? vParentWidth : vParentWidth / m_vGUIObjectInitWidth;
        fScaleY *= m_vGUIObjectInitHeight == 0.0f ? vParentHeight : vParentHeight / m_vGUIObjectInitHeight;
    }

    rk.SetMatrixMode(CGfxWrapGL::MT_MODELVIEW);
    rk.PushMatrix();
    rk.LoadIdentity();
    float fZ = -m_vZPos;
    // Each depth-tested plane takes the wrapper's current z correction and then changes it, so
    // planes drawn later in the same frame can get a different depth offset. Refresh sets the
    // correction back to 0.
    if (m_bDepthTest)
    {
        glEnable(GL_DEPTH_TEST);
        fZ += rk.GetZCorrection();
        rk.IncreaseZCorrection();
    }
    // Each call multiplies onto the right, so a vertex sees these in reverse order. It is first
    // translated by the projection centre, then scaled, then rotated about z, y and x, and only
    // then moved to its position.
    rk.SetTranslation(m_vXPos, -m_vYPos, fZ);
    rk.SetRotation(m_vXAngle, 1.0f, 0.0f, 0.0f);
    rk.SetRotation(m_vYAngle, 0.0f, -1.0f, 0.0f);
    rk.SetRotation(m_vZAngle, 0.0f, 0.0f, -1.0f);
    rk.SetScaling(fScaleX, fScaleY, 1.0f);

    // With no buffer bound, the attribute pointers below point at client memory, here the plane's
    // own arrays.
    rk.BindBuffer(GL_ARRAY_BUFFER, 0);
    rk.SetClientStates(true, true);
    const GLint iColor = CGfxWrapGL::glGetUniformLocation_Tarvelo(rk.GetShaderID(), "Color");
    CGfxWrapGL::glUniform4f_Tarvelo(iColor, 1.0f, 1.0f, 1.0f, 1.0f);
    rk.SetTexturingActive(true);
    rk.EnableBlending();
    // An opaque plane draws its texels unchanged. Otherwise the texel is multiplied by white with
    // the plane's alpha; for example, 128 gives 0.502.
    if (m_ubAlpha == 255)
        rk.SetMixTextureWithColor(false);
    else
    {
        rk.SetMixTextureWithColor(true);
        CGfxWrapGL::glUniform4f_Tarvelo(iColor, 1.0f, 1.0f, 1.0f, static_cast<float>(m_ubAlpha) / 255.0f);
    }
    CGfxWrapGL::glVertexAttribPointer_Tarvelo(0, 2, GL_FLOAT, GL_FALSE, 0, m_avVertices.GetArray());
    CGfxWrapGL::glVertexAttribPointer_Tarvelo(1, 2, GL_FLOAT, GL_FALSE, 0, m_avUVValues.GetArray());
    rk.BindTexture(GL_TEXTURE_2D, m_uiGLTextureID);
    rk.SetTranslation(static_cast<float>(iX), static_cast<float>(iY), 0.0f);
    // Four vertices in the corner order of UpdateVertices make one quad as a triangle fan.
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);

    rk.SetMatrixMode(CGfxWrapGL::MT_PROJECTION);
    // PopMatrix uploads the restored matrices, so the next draw uses the wrapper's own projection
    // again.
    rk.PopMatrix();
    rk.SetMatrixMode(CGfxWrapGL::MT_MODELVIEW);
    rk.PopMatrix();
}

uB_Bool CBrisomar::DrawToBitmap()
{
    m_vDepthCorrection = 0.0f;
    // A throw-away parent and painter plane of the same size. The painter's constructor creates a
    // texture of its own.
    CGUIObject kObject(nullptr, 0.0f, 0.0f, m_vWidth, m_vHeight, NO_HANDLE);
    CBrisomar kPainter(0, kObject, m_vWidth, m_vHeight);
    // The painter draws this plane's texture; its own goes back before it is destroyed.
    const uB_UInt uiOwnTexture = kPainter.m_uiGLTextureID;
    kPainter.m_uiGLTextureID = m_uiGLTextureID;
    kPainter.SetPos2D(0.0f, 0.0f);
    // The scissor is turned off so the clip rectangle cannot cut the painter's draw.
    glDisable(GL_SCISSOR_TEST);
    kPainter.DoDraw();
    glEnable(GL_SCISSOR_TEST);
    // The painter's depth values are cleared so they cannot hide what is drawn next.
    glClear(GL_DEPTH_BUFFER_BIT);
    glFlush();
    // Without this, the painter's destructor would delete this plane's texture instead of its own.
    kPainter.m_uiGLTextureID = uiOwnTexture;
    return true;
}

uB_Bool CBrisomar::DrawToScreen()
{
    CGfxWrapGL* pkWrap = Wrap();
    if (pkWrap == nullptr)
        return true;
    // The flush comes first so that the drawing is in the frame buffer before the copy reads it.
    glFlush();
    pkWrap->BindTexture(GL_TEXTURE_2D, m_uiGLTextureID);
    pkWrap->EnableBlending();
    glDisable(GL_SCISSOR_TEST);
    const uB_UInt uiRoundedWidth = RoundedLength(m_vWidth), uiRoundedHeight = RoundedLength(m_vHeight);
    // Copies the rounded-size area at the frame buffer's lower-left corner into the texture;
    // DrawToScreen in the wrapper turns the scissor test back on.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, static_cast<GLsizei>(uiRoundedWidth),
                     static_cast<GLsizei>(uiRoundedHeight), 0);
    if (uiRoundedWidth != 0 && uiRoundedHeight != 0)
        SetTexUsed(m_vWidth / static_cast<uB_Value>(uiRoundedWidth), m_vHeight / static_cast<uB_Value>(uiRoundedHeight));
    pkWrap->FinishTextureCopy(m_vWidth, m_vHeight);
    return true;
}

void CBrisomar::Clear(uB_UByte ubRed, uB_UByte ubGreen, uB_UByte ubBlue, uB_UByte ubAlpha)
{
    CGfxWrapGL* pkWrap = Wrap();
    if (pkWrap == nullptr)
        return;
    // The previous target is remembered so that clearing this plane does not change where the
    // caller draws. The bytes map to 0…1, so 128 becomes 0.502.
    const GUIBitmapPlaneID_t uiPrevious = pkWrap->GetUsedBitmapPlaneID();
    pkWrap->DrawToBitmap(m_uiID);
    glClearColor(ubRed / 255.0f, ubGreen / 255.0f, ubBlue / 255.0f, ubAlpha / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    pkWrap->DrawToBitmap(uiPrevious);
}

void CBrisomar::GetData(uB_TArray<unsigned char>* pkData)
{
    CGfxWrapGL* pkWrap = Wrap();
    if (pkWrap == nullptr || pkData == nullptr)
        return;
    const uB_UInt uiWidth = GUITruncToSize(m_vWidth), uiHeight = GUITruncToSize(m_vHeight);
    // Four bytes per texel, counted in 64 bits; for example, 300 × 200 needs 240 000 bytes. The
    // array must already be at least that large, since it is never resized here.
    const unsigned long long ullBytes = 4ull * uiWidth * uiHeight;
    if (ullBytes > pkData->GetQuantity())
    {
        GUI_LOG_ERROR(uB_String("CBrisomar::GetData: The array does not hold the plane's ") + uB_String(uiWidth) +
                      " x " + uB_String(uiHeight) + " texels.\n");
        return;
    }
    if (ullBytes == 0)
        return;
    // Reads the plane's truncated size from the texture's origin, not the whole rounded texture.
    pkWrap->ReadTextureData(m_uiGLTextureID, 0, 0, uiWidth, uiHeight, pkData->GetArray());
}
