// CGUIBitmapPlane_uDrw: texture sizing, render-target switching, pixel read-out and drawing of a bitmap plane on the graphics library.
#include "GUIBitmapPlane_uDrw.h"

#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GUISaturate.h"
#include "GfxWrapuDrw.h"

#include "uDrw_Primitive.h"
#include "uDrw_RenderState.h"
#include "uDrw_Screen.h"
#include "uDrw_Texture.h"

#include <algorithm>
#include <cstring>

namespace
{
// Short name for the render-state type whose members Draw3D sets.
typedef uDrw_RenderState RS;
// The value of pi / 180, which turns the plane's angles in degrees into radians for
// FromEulerAnglesXYZ.
const uB_Value cvDegToRad = 0.017453292f;

// The bitmap types DrawFlat treats as carrying alpha: a texture of one of these types drawn to a
// target of none of them goes through BlitAlpha.
bool CarriesAlpha(uB_UInt uiType)
{
    return uiType == uDrw::BM_RGB32RLE8 || uiType == uDrw::BM_RGB32RLE16 || uiType == uDrw::BM_ARGB32;
}
}  // namespace

// Smallest power of two not below n. Subtracting 1 keeps exact powers, and the shifts copy the top
// set bit into every lower bit. Example: 100 becomes 99 (0b1100011), then 127, then 128; 64 stays
// 64. For 0, both the subtraction and the final addition wrap, giving 0.
uB_UInt CGUIBitmapPlane_uDrw::NextPowerOfTwo(uB_UInt n)
{
    n -= 1;
    n |= n >> 16;
    n |= n >> 8;
    n |= n >> 4;
    n |= n >> 2;
    n |= n >> 1;
    return n + 1;
}

// Null when no graphics wrapper is registered or the registered one is not a CGfxWrapuDrw; every
// caller in this class checks for that.
CGfxWrapuDrw* CGUIBitmapPlane_uDrw::Wrap()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasGfxWrap())
        return nullptr;
    return dynamic_cast<CGfxWrapuDrw*>(&rkManager.GetGfxWrap());
}

CGUIBitmapPlane_uDrw::CGUIBitmapPlane_uDrw(GUIBitmapPlaneID_t uiNewBitmapID, const CGUIObject& rkParentObject,
                                           uB_Value vWidth, uB_Value vHeight)
    : CGUIBitmapPlane(uiNewBitmapID, rkParentObject, vWidth, vHeight),
      m_pkTexture(nullptr),
      m_pkPrimitive(nullptr),
      m_ubAlpha(255)
{
    // The order matters: CreateTexture sets m_vTexUsedU and m_vTexUsedV, which UpdateUVValues
    // divides by, and UpdateVertices writes nothing until the primitive exists.
    CreateTexture();
    SetWholeTexture();
    CGfxWrapuDrw* pkWrap = Wrap();
    uDrw_Screen* pkScreen = pkWrap != nullptr ? pkWrap->GetScreen() : nullptr;
    if (pkScreen != nullptr)
        m_pkPrimitive = pkScreen->CreatePrimitive(uDrw_Primitive::CLF_XYZ, 4, 0);
    UpdateVertices();
    UpdateUVValues();
}

CGUIBitmapPlane_uDrw::~CGUIBitmapPlane_uDrw()
{
    // Both objects are released, not deleted, and their pointers are cleared afterwards.
    if (m_pkTexture != nullptr)
        m_pkTexture->Release();
    m_pkTexture = nullptr;
    if (m_pkPrimitive != nullptr)
        m_pkPrimitive->Release();
    m_pkPrimitive = nullptr;
}

void CGUIBitmapPlane_uDrw::CreateTexture()
{
    CGfxWrapuDrw* pkWrap = Wrap();
    uDrw_Screen* pkScreen = pkWrap != nullptr ? pkWrap->GetScreen() : nullptr;
    if (pkScreen == nullptr)
        return;
    // The texture takes the screen's bitmap type. m_ubBPP follows it for the listed types and
    // keeps its old value for any other type.
    const uB_UInt uiType = pkScreen->GetType();
    m_eFormat = pkWrap->GetScreenFormat();
    switch (uiType)
    {
    case uDrw::BM_RGB32:
    case uDrw::BM_ARGB32:
        m_ubBPP = 4;
        break;
    case uDrw::BM_ALPHA8:
    case uDrw::BM_ALPHA5_2:
        m_ubBPP = 1;
        break;
    case uDrw::BM_RGB565:
    case uDrw::BM_RGB555:
        m_ubBPP = 2;
        break;
    default:
        break;
    }
    // Texture sides are rounded up to powers of two: a plane of 100 x 30 gets a 128 x 32 texture.
    uDrw_Texture* pkTexture = pkScreen->CreateTexture(uiType, NextPowerOfTwo(GUITruncToSize(m_vWidth)),
                                                      NextPowerOfTwo(GUITruncToSize(m_vHeight)), 0);
    if (pkTexture == nullptr)
        return;
    // Locked once and unlocked right away to check that the texture can be written.
    if (pkTexture->Lock(0, true) == nullptr)
    {
        // A texture that cannot be locked cannot be drawn into: the plane does without.
        pkTexture->Release();
        return;
    }
    pkTexture->Unlock(0, 0, 0, 0);
    SetTexture(pkTexture);
    const uB_UInt uiW = pkTexture->GetWidth(), uiH = pkTexture->GetHeight();
    // The share of the texture the plane uses, for example 100 / 128 = 0.78125 across; a zero
    // texture side leaves the previous share.
    if (uiW != 0)
        m_vTexUsedU = m_vWidth / static_cast<uB_Value>(uiW);
    if (uiH != 0)
        m_vTexUsedV = m_vHeight / static_cast<uB_Value>(uiH);
}

void CGUIBitmapPlane_uDrw::SetTexture(uDrw_Texture* pNewTexture)
{
    // Stores the pointer without releasing any texture held before.
    m_pkTexture = pNewTexture;
    UpdateUVValues();
}

const uDrw_Bitmap* CGUIBitmapPlane_uDrw::GetInternalBitmap() const
{
    // Level 0 of the texture, or null when there is none.
    return m_pkTexture != nullptr ? m_pkTexture->GetBitmap(0) : nullptr;
}

void CGUIBitmapPlane_uDrw::UpdateVertices()
{
    if (m_pkPrimitive == nullptr)
        return;
    uDrw_Coord3D* pkVertex =
        static_cast<uDrw_Coord3D*>(m_pkPrimitive->Lock(uDrw_Primitive::BT_COORD, uDrw_Primitive::LF_READWRITE));
    if (pkVertex != nullptr)
    {
        // Corners around the plane's centre, in the order (-w, -h), (-w, h), (w, h), (w, -h); a
        // plane of 100 x 30 gets ±50 and ±15.
        const uB_Value w = m_vWidth / 2.0f, h = m_vHeight / 2.0f;
        pkVertex[0] = uDrw_Coord3D{-w, -h, 0.0f};
        pkVertex[1] = uDrw_Coord3D{-w, h, 0.0f};
        pkVertex[2] = uDrw_Coord3D{w, h, 0.0f};
        pkVertex[3] = uDrw_Coord3D{w, -h, 0.0f};
    }
    // Unlock runs even when the lock gave no pointer.
    m_pkPrimitive->Unlock(uDrw_Primitive::BT_COORD);
}

void CGUIBitmapPlane_uDrw::UpdateUVValues()
{
    // Reads only the top-left U and V, the top-right U and the bottom-left V. A zero span or a
    // zero used share returns early and keeps the previous frame, since the steps below divide by
    // them.
    const uB_Value uLeft = GetTopLeftU(), uRight = GetTopRightU();
    const uB_Value vTop = GetTopLeftV(), vBottom = GetBottomLeftV();
    const uB_Value du = uRight - uLeft, dv = vBottom - vTop;
    if (m_vTexUsedU == 0.0f || m_vTexUsedV == 0.0f || du == 0.0f || dv == 0.0f)
        return;
    const uB_Value w = m_vWidth, h = m_vHeight;
    // Length of the texture's U axis in plane units: the whole texture width spread over the shown
    // span. Example: w 100, a used share of 0.78125 and du 1 give 128; du 0.5 gives 256; a
    // mirrored span of -1 gives -128.
    m_v3U = uDrw_Vector3(w / m_vTexUsedU / du, 0.0f, 0.0f);
    m_v3V = uDrw_Vector3(0.0f, h / m_vTexUsedV / dv, 0.0f);
    const uB_Value sx = w / du, sy = h / dv;
    // Where U 0 lands relative to the plane's centre. Examples with w 100: uLeft 0 and uRight 1
    // give -50, the left edge. uLeft 0.25 and uRight 0.75 give sx 200 and -100. Mirrored, uLeft 1
    // and uRight 0 give sx -100 and 100 - 0 - 50 = 50, the right edge.
    const uB_Value x = uRight >= uLeft ? -w / 2.0f - uLeft * sx : w - uRight * sx - w / 2.0f;
    // The same for V along y, with the top as the start.
    const uB_Value y = vBottom >= vTop ? -h / 2.0f - vTop * sy : h - vBottom * sy - h / 2.0f;
    m_v3TexStart = uDrw_Vector3(x, y, 0.0f);
}

void CGUIBitmapPlane_uDrw::SetWidth(uB_Value vWidth, uB_Bool bExpandCentered)
{
    // The texture keeps the size it was made with; only the quad and the texture frame follow the
    // new width, and GetData zero-fills where the plane outgrew the texture.
    CGUIBitmapPlane::SetWidth(vWidth, bExpandCentered);
    UpdateVertices();
    UpdateUVValues();
}

void CGUIBitmapPlane_uDrw::SetHeight(uB_Value vHeight, uB_Bool bExpandCentered)
{
    CGUIBitmapPlane::SetHeight(vHeight, bExpandCentered);
    UpdateVertices();
    UpdateUVValues();
}

void CGUIBitmapPlane_uDrw::SetAlphaValues(uB_UByte ubTopLeft, uB_UByte, uB_UByte, uB_UByte)
{
    // One alpha for the whole plane: the top-left value is used and the other three are ignored.
    m_ubAlpha = ubTopLeft;
}

void CGUIBitmapPlane_uDrw::SetTopLeftU(uB_Value vU)
{
    // Each corner setter stores the value through the base class and then rebuilds the texture
    // frame.
    CGUIBitmapPlane::SetTopLeftU(vU);
    UpdateUVValues();
}

void CGUIBitmapPlane_uDrw::SetTopLeftV(uB_Value vV)
{
    CGUIBitmapPlane::SetTopLeftV(vV);
    UpdateUVValues();
}

void CGUIBitmapPlane_uDrw::SetBottomLeftU(uB_Value vU)
{
    CGUIBitmapPlane::SetBottomLeftU(vU);
    UpdateUVValues();
}

void CGUIBitmapPlane_uDrw::SetBottomLeftV(uB_Value vV)
{
    CGUIBitmapPlane::SetBottomLeftV(vV);
    UpdateUVValues();
}

void CGUIBitmapPlane_uDrw::SetBottomRightU(uB_Value vU)
{
    CGUIBitmapPlane::SetBottomRightU(vU);
    UpdateUVValues();
}

void CGUIBitmapPlane_uDrw::SetBottomRightV(uB_Value vV)
{
    CGUIBitmapPlane::SetBottomRightV(vV);
    UpdateUVValues();
}

void CGUIBitmapPlane_uDrw::SetTopRightU(uB_Value vU)
{
    CGUIBitmapPlane::SetTopRightU(vU);
    UpdateUVValues();
}

void CGUIBitmapPlane_uDrw::SetTopRightV(uB_Value vV)
{
    CGUIBitmapPlane::SetTopRightV(vV);
    UpdateUVValues();
}

uB_Bool CGUIBitmapPlane_uDrw::DrawToBitmap()
{
    // Without a texture there is nothing to draw into; returning true lets the caller go on.
    if (m_pkTexture == nullptr)
        return true;
    // Locks the texture and makes its bitmap the wrapper's render target. FinishDrawToBitmap must
    // follow to unlock it, also after the early return on a zero parent height.
    uDrw_Bitmap* pkBitmap = m_pkTexture->Lock(0, true);
    if (pkBitmap == nullptr)
        return false;
    CGfxWrapuDrw* pkWrap = Wrap();
    if (pkWrap != nullptr)
        pkWrap->SetRenderBitmap(pkBitmap);
    const uB_Value vParentHeight = m_rkParentObject.GetHeight();
    if (vParentHeight == 0.0f)
        return true;
    // Uses the parent's aspect ratio (200 x 100 gives 2), with unit scaling and no offset.
    pkBitmap->SetView(m_rkParentObject.GetWidth() / vParentHeight, uDrw_Vector2(1.0f, 1.0f), uDrw_Vector2(0.0f, 0.0f),
                      ms_vNear, ms_vFar, m_vFOV);
    return true;
}

uB_Bool CGUIBitmapPlane_uDrw::FinishDrawToBitmap()
{
    if (m_pkTexture == nullptr)
        return false;
    // Unlocks what DrawToBitmap locked.
    m_pkTexture->Unlock(0, 0, 0, 0);
    return true;
}

void CGUIBitmapPlane_uDrw::GetData(uB_TArray<unsigned char>* pkData)
{
    // Copies the plane's w x h pixels row by row into pkData, packed without padding.
    uDrw_Bitmap* pkBitmap = m_pkTexture != nullptr ? m_pkTexture->GetBitmap(0) : nullptr;
    if (pkBitmap == nullptr || pkData == nullptr)
        return;
    const uB_UByte* pubPixels = static_cast<const uB_UByte*>(pkBitmap->Lock());
    unsigned char* pubOut = pkData->GetArray();
    const unsigned long long ullBPP = m_ubBPP;
    const unsigned long long ullW = GUITruncToSize(m_vWidth), ullH = GUITruncToSize(m_vHeight);
    // Example: a plane of 100 x 30 at 4 bytes per pixel gives 400-byte rows and 12000 bytes in
    // all; source rows are read at the texture's pitch.
    const unsigned long long ullRow = ullW * ullBPP;
    // A plane grown since the texture was made is larger than it: rows and columns the
    // texture does not hold read as zeros instead of pixels from beyond a texture row.
    const unsigned long long ullCopyRow = std::min(ullW, static_cast<unsigned long long>(pkBitmap->GetWidth())) * ullBPP;
    // Example: a plane grown to 140 wide over a 128-wide texture copies 512 bytes per row and
    // zeroes the last 48.
    const unsigned long long ullCopyRows = std::min(ullH, static_cast<unsigned long long>(pkBitmap->GetHeight()));
    const unsigned long long ullSize = pkData->GetQuantity();
    // pkData must hold all rows. If it is smaller, or a pointer is null, nothing is written, but
    // the bitmap is still unlocked.
    if (pubPixels != nullptr && pubOut != nullptr && ullRow * ullH <= ullSize)
    {
        for (unsigned long long y = 0; y < ullH; ++y)
        {
            unsigned char* pubDst = pubOut + y * ullRow;
            unsigned long long ullCopied = 0;
            if (y < ullCopyRows)
            {
                std::memcpy(pubDst, pubPixels + y * pkBitmap->GetPitch(), static_cast<size_t>(ullCopyRow));
                ullCopied = ullCopyRow;
            }
            std::memset(pubDst + ullCopied, 0, static_cast<size_t>(ullRow - ullCopied));
        }
    }
    pkBitmap->Unlock(0, 0, 0, 0);
}

void CGUIBitmapPlane_uDrw::Clear(uB_UByte ubRed, uB_UByte ubGreen, uB_UByte ubBlue, uB_UByte ubAlpha)
{
    if (m_pkTexture == nullptr)
        return;
    uDrw_Bitmap* pkBitmap = m_pkTexture->Lock(0, true);
    // ColorFromARGB takes alpha first. The whole texture is filled, the power-of-two margin
    // included.
    if (pkBitmap != nullptr)
        pkBitmap->Clear(pkBitmap->ColorFromARGB(ubAlpha, ubRed, ubGreen, ubBlue));
    // Unlocked even when the lock gave no bitmap.
    m_pkTexture->Unlock(0, 0, 0, 0);
}

void CGUIBitmapPlane_uDrw::DoDraw()
{
    CGfxWrapuDrw* pkWrap = Wrap();
    // Needs the wrapper, a virtual screen of nonzero size, and nonzero initial parent sizes, which
    // the auto scale divides by.
    if (pkWrap == nullptr || pkWrap->GetVirtualScreenHeight() == 0 || pkWrap->GetVirtualScreenWidth() == 0 ||
        m_vGUIObjectInitWidth == 0.0f || m_vGUIObjectInitHeight == 0.0f)
        return;
    uDrw_Bitmap* pkTarget = pkWrap->GetRenderBitmap();
    if (pkTarget == nullptr)
        return;
    const uB_Value vAspect = static_cast<uB_Value>(pkWrap->GetVirtualScreenWidth()) /
                             static_cast<uB_Value>(pkWrap->GetVirtualScreenHeight());
    const uDrw_Vector2 kOffset(GetCenterOfProjectionAbsX(), GetCenterOfProjectionAbsY());
    uDrw_Vector2 kScale(1.0f, 1.0f);
    // Auto scale is the parent's current size over its initial one: a parent grown from 100 to 200
    // wide gives 2 across.
    if (m_bAutoScale)
        kScale = uDrw_Vector2(m_rkParentObject.GetWidth() / m_vGUIObjectInitWidth,
                              m_rkParentObject.GetHeight() / m_vGUIObjectInitHeight);
    // An unscaled, unrotated plane is blitted; any scale or angle goes through the textured 3D
    // fill.
    if (kScale.x == 1.0f && kScale.y == 1.0f && m_vXAngle == 0.0f && m_vYAngle == 0.0f && m_vZAngle == 0.0f)
        DrawFlat(pkTarget);
    else
        Draw3D(pkTarget, vAspect, kScale, kOffset);
}

void CGUIBitmapPlane_uDrw::DrawFlat(uDrw_Bitmap* pkTarget)
{
    if (m_pkPrimitive == nullptr)
        return;
    // Corner 0, at (-w/2, -h/2), sets the source offset: for a 100-wide plane with uLeft 0, the
    // frame start and the corner are both -50, so the blit starts at texture column 0.
    const uDrw_Coord3D* pkCorner =
        static_cast<const uDrw_Coord3D*>(m_pkPrimitive->Lock(uDrw_Primitive::BT_COORD, uDrw_Primitive::LF_READWRITE));
    uDrw_Bitmap* pkTexture = m_pkTexture != nullptr ? m_pkTexture->GetBitmap(0) : nullptr;
    if (pkCorner != nullptr && pkTexture != nullptr)
    {
        // The source may start outside the texture (corners moved in); the blit clips it.
        const uB_Int iSrcX = GUITruncToInt(m_v3TexStart.x - pkCorner[0].x);
        const uB_Int iSrcY = GUITruncToInt(m_v3TexStart.y - pkCorner[0].y);
        // The destination is the parent's absolute position, truncated to whole pixels.
        const uB_Int iDstX = GUITruncToInt(m_rkParentObject.GetAbsXPos());
        const uB_Int iDstY = GUITruncToInt(m_rkParentObject.GetAbsYPos());
        const uB_UInt uiW = pkTexture->GetWidth(), uiH = pkTexture->GetHeight();
        // BlitAlpha is used only when the texture carries alpha and the target does not; both
        // paths pass the whole texture size and the plane's alpha.
        if (CarriesAlpha(pkTexture->GetType()) && !CarriesAlpha(pkTarget->GetType()))
            pkTarget->BlitAlpha(pkTexture, pkTexture, uiW, uiH, static_cast<uB_UInt>(iSrcX),
                                static_cast<uB_UInt>(iSrcY), iDstX, iDstY, 0, m_ubAlpha);
        else
            pkTarget->Blit(pkTexture, uiW, uiH, static_cast<uB_UInt>(iSrcX), static_cast<uB_UInt>(iSrcY), iDstX,
                           iDstY, 0, m_ubAlpha, 0);
    }
    // Unlocked even when the lock gave no corners.
    m_pkPrimitive->Unlock(uDrw_Primitive::BT_COORD);
}

void CGUIBitmapPlane_uDrw::Draw3D(uDrw_Bitmap* pkTarget, uB_Value vAspect, const uDrw_Vector2& kScale,
                                  const uDrw_Vector2& kOffset)
{
    CGfxWrapuDrw* pkWrap = Wrap();
    uDrw_Screen* pkScreen = pkWrap != nullptr ? pkWrap->GetScreen() : nullptr;
    if (pkScreen == nullptr)
        return;
    // The target's view is saved here and restored at the end, so this plane's projection does not
    // stay on the target.
    const uB_Value vOldAspect = pkTarget->GetAspect();
    const uDrw_Vector2 kOldScale = pkTarget->GetViewScaling();
    const uDrw_Vector2 kOldOffset = pkTarget->GetViewOffset();
    const uB_Value vOldNear = pkTarget->GetViewNear(), vOldFar = pkTarget->GetViewFar();
    const uB_Value vOldFOV = pkTarget->GetViewFOV();

    RS& kState = pkScreen->RenderState;
    kState.Set(RS::TEXTUREENABLE, true);
    kState.Set(RS::TEXTURE, static_cast<void*>(m_pkTexture));
    kState.Set(RS::TEXTUREMODE, static_cast<uB_Int>(RS::TM_PLANE3D));
    kState.Set(RS::ALPHAENABLE, true);
    kState.Set(RS::ALPHA, static_cast<uB_Int>(m_ubAlpha));
    // View for this plane: the screen aspect and scale, with the centre of projection as the
    // offset.
    pkTarget->SetView(vAspect, kScale, kOffset, ms_vNear, ms_vFar, m_vFOV);

    uDrw_Matrix3 kRotation;
    // The angles are in degrees and are turned into radians here.
    kRotation.FromEulerAnglesXYZ(cvDegToRad * m_vXAngle, cvDegToRad * m_vYAngle, cvDegToRad * m_vZAngle);
    const uDrw_Vector3 kTranslation(m_vXPos, m_vYPos, m_vZPos);
    // Texture frame in world space: the U 0 point and both axes are turned by the plane's
    // rotation, and the origin is also moved by the plane's position.
    const uDrw_Vector3 kOrigin = kTranslation + kRotation * m_v3TexStart;
    const uDrw_Vector3 kU = kRotation * m_v3U;
    const uDrw_Vector3 kV = kRotation * m_v3V;
    // The texture frame's origin and axes sit one unit off the plane's, as the textured fill
    // expects them.
    kState.Set(RS::TEXORIGINX, kOrigin.x - 1.0f);
    kState.Set(RS::TEXORIGINY, kOrigin.y - 1.0f);
    kState.Set(RS::TEXORIGINZ, kOrigin.z);
    kState.Set(RS::TEXUAXISX, kU.x + 1.0f);
    kState.Set(RS::TEXUAXISY, kU.y);
    kState.Set(RS::TEXUAXISZ, kU.z);
    kState.Set(RS::TEXVAXISX, kV.x);
    kState.Set(RS::TEXVAXISY, kV.y + 1.0f);
    kState.Set(RS::TEXVAXISZ, kV.z);
    // The quad is drawn with the same rotation and translation as the texture frame.
    if (m_pkPrimitive != nullptr)
        pkTarget->DrawPrimitive(m_pkPrimitive, kRotation, kTranslation, uDrw_Bitmap::PRIM_FILLED);

    // Texturing is switched off again after the draw.
    kState.Set(RS::TEXTUREENABLE, false);
    pkTarget->SetView(vOldAspect, kOldScale, kOldOffset, vOldNear, vOldFar, vOldFOV);
}
