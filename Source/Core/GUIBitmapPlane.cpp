// CGUIBitmapPlane: placement, corner texture coordinates, field of view and the pixel-exact plane distance of a bitmap plane.
#include "GUIBitmapPlane.h"

#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GUITrace.h"
#include "GfxWrap.h"

#include <cmath>

const uB_Value CGUIBitmapPlane::ms_vNear = 1.0f;
const uB_Value CGUIBitmapPlane::ms_vFar = 32000.0f;

namespace
{
// Degrees to radians as the projection has always used it.
const uB_Value cvDegToRad = 0.017453292f;
// No screen size is cached: the next distance query computes anew.
const uB_UInt cuiNoScreenSize = 0xFFFFFFFFu;
}  // namespace

CGUIBitmapPlane::CGUIBitmapPlane(GUIBitmapPlaneID_t uiNewBitmapID, const CGUIObject& rkParentObject, uB_Value vWidth,
                                 uB_Value vHeight)
    : m_vGUIObjectInitWidth(rkParentObject.GetWidth()),
      m_vGUIObjectInitHeight(rkParentObject.GetHeight()),
      m_bAutoScale(true),
      m_vTexUsedU(1.0f),
      m_vTexUsedV(1.0f),
      m_uiScreenWidth(0),
      m_uiScreenHeight(0),
      m_v2DPlaneDistance(0.0f),
      m_bYFlipped(false),
      m_uiID(uiNewBitmapID),
      m_rkParentObject(rkParentObject),
      m_vXPos(0.0f),
      m_vYPos(0.0f),
      m_vZPos(0.0f),
      m_vXAngle(0.0f),
      m_vYAngle(0.0f),
      m_vZAngle(0.0f),
      m_vWidth(vWidth),
      m_vHeight(vHeight),
      m_ubBPP(0),
      m_eFormat(CGUICommonEnums::IMAGE_FORMAT),
      m_bDepthTest(false),
      m_vFOV(50.0f)
{
    if (vWidth == 0.0f || vHeight == 0.0f)
        GUI_LOG_WARNING(uB_String("CGUIBitmapPlane: Width or Height == 0\n"));
    m_avUVValues.SetQuantity(UV_COUNT, false);
    // In the constructor the setters are still the base's own.
    SetWholeTexture();
}

void CGUIBitmapPlane::SetWholeTexture()
{
    SetTopLeftUV(0.0f, 0.0f);
    SetBottomLeftUV(0.0f, 1.0f);
    SetBottomRightUV(1.0f, 1.0f);
    SetTopRightUV(1.0f, 0.0f);
}

CGUIBitmapPlane::~CGUIBitmapPlane() {}

void CGUIBitmapPlane::SetWidth(uB_Value vWidth, uB_Bool bExpandCentered)
{
    // Without centring the top-left corner stays where it was.
    if (!bExpandCentered)
        m_vXPos += (vWidth - m_vWidth) / 2.0f;
    m_vWidth = vWidth;
    m_vGUIObjectInitWidth = m_rkParentObject.GetWidth();
}

void CGUIBitmapPlane::SetHeight(uB_Value vHeight, uB_Bool bExpandCentered)
{
    if (!bExpandCentered)
        m_vYPos += (vHeight - m_vHeight) / 2.0f;
    m_vHeight = vHeight;
    m_vGUIObjectInitHeight = m_rkParentObject.GetHeight();
}

void CGUIBitmapPlane::DoDraw()
{
    GUI_LOG_ERROR(uB_String("DoDraw of an CGUIBaseBitmap has been called! This may happen, if the used GfxWrapper "
                            "does not support render2Bitmap\n"));
}

void CGUIBitmapPlane::GetData(uB_TArray<unsigned char>*) {}

void CGUIBitmapPlane::Clear(uB_UByte, uB_UByte, uB_UByte, uB_UByte) {}

void CGUIBitmapPlane::SetAlphaValues(uB_UByte, uB_UByte, uB_UByte, uB_UByte) {}

uB_Value CGUIBitmapPlane::TexUsed(UVIndex_t eIndex) const
{
    return (eIndex & 1) != 0 ? m_vTexUsedV : m_vTexUsedU;
}

void CGUIBitmapPlane::SetCoord(UVIndex_t eIndex, uB_Value vValue)
{
    m_avUVValues[eIndex] = vValue * TexUsed(eIndex);
}

uB_Value CGUIBitmapPlane::GetCoord(UVIndex_t eIndex) const
{
    const uB_Value vTexUsed = TexUsed(eIndex);
    return vTexUsed == 0.0f ? 0.0f : m_avUVValues[eIndex] / vTexUsed;
}

void CGUIBitmapPlane::SetTopLeftU(uB_Value vU)
{
    SetCoord(UV_TOP_LEFT_U, vU);
}

uB_Value CGUIBitmapPlane::GetTopLeftU() const
{
    return GetCoord(UV_TOP_LEFT_U);
}

void CGUIBitmapPlane::SetTopLeftV(uB_Value vV)
{
    SetCoord(UV_TOP_LEFT_V, vV);
}

uB_Value CGUIBitmapPlane::GetTopLeftV() const
{
    return GetCoord(UV_TOP_LEFT_V);
}

void CGUIBitmapPlane::SetBottomLeftU(uB_Value vU)
{
    SetCoord(UV_BOTTOM_LEFT_U, vU);
}

uB_Value CGUIBitmapPlane::GetBottomLeftU() const
{
    return GetCoord(UV_BOTTOM_LEFT_U);
}

void CGUIBitmapPlane::SetBottomLeftV(uB_Value vV)
{
    SetCoord(UV_BOTTOM_LEFT_V, vV);
}

uB_Value CGUIBitmapPlane::GetBottomLeftV() const
{
    return GetCoord(UV_BOTTOM_LEFT_V);
}

void CGUIBitmapPlane::SetBottomRightU(uB_Value vU)
{
    SetCoord(UV_BOTTOM_RIGHT_U, vU);
}

uB_Value CGUIBitmapPlane::GetBottomRightU() const
{
    return GetCoord(UV_BOTTOM_RIGHT_U);
}

void CGUIBitmapPlane::SetBottomRightV(uB_Value vV)
{
    SetCoord(UV_BOTTOM_RIGHT_V, vV);
}

uB_Value CGUIBitmapPlane::GetBottomRightV() const
{
    return GetCoord(UV_BOTTOM_RIGHT_V);
}

void CGUIBitmapPlane::SetTopRightU(uB_Value vU)
{
    SetCoord(UV_TOP_RIGHT_U, vU);
}

uB_Value CGUIBitmapPlane::GetTopRightU() const
{
    return GetCoord(UV_TOP_RIGHT_U);
}

void CGUIBitmapPlane::SetTopRightV(uB_Value vV)
{
    SetCoord(UV_TOP_RIGHT_V, vV);
}

uB_Value CGUIBitmapPlane::GetTopRightV() const
{
    return GetCoord(UV_TOP_RIGHT_V);
}

uB_Value CGUIBitmapPlane::Get2DPlaneDistance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasGfxWrap())
        return m_v2DPlaneDistance;
    const CGfxWrap& rkGfxWrap = rkManager.GetGfxWrap();
    const uB_UInt uiWidth = rkGfxWrap.GetVirtualScreenWidth();
    const uB_UInt uiHeight = rkGfxWrap.GetVirtualScreenHeight();
    if (uiWidth == m_uiScreenWidth && uiHeight == m_uiScreenHeight)
        return m_v2DPlaneDistance;
    m_uiScreenWidth = uiWidth;
    m_uiScreenHeight = uiHeight;
    uB_Value vHalfFOV = m_vFOV / 2.0f;
    if (vHalfFOV == 0.0f)
        vHalfFOV = 1.0f;
    // At this z a pixel of the plane covers a pixel of the screen.
    m_v2DPlaneDistance = static_cast<uB_Value>(uiWidth) / 2.0f * (1.0f / std::tan(vHalfFOV * cvDegToRad));
    return m_v2DPlaneDistance;
}

void CGUIBitmapPlane::SetPos2D(uB_Value vXPos, uB_Value vYPos)
{
    SetXPos2D(vXPos);
    SetYPos2D(vYPos);
}

void CGUIBitmapPlane::SetXPos2D(uB_Value vXPos)
{
    m_vXPos = vXPos - (m_rkParentObject.GetWidth() - m_vWidth) / 2.0f;
    m_vZPos = Get2DPlaneDistance();
}

void CGUIBitmapPlane::SetYPos2D(uB_Value vYPos)
{
    m_vYPos = vYPos - (m_rkParentObject.GetHeight() - m_vHeight) / 2.0f;
    m_vZPos = Get2DPlaneDistance();
}

uB_Value CGUIBitmapPlane::GetXPos2D() const
{
    return m_vXPos + (m_rkParentObject.GetWidth() - m_vWidth) / 2.0f;
}

uB_Value CGUIBitmapPlane::GetYPos2D() const
{
    return m_vYPos + (m_rkParentObject.GetHeight() - m_vHeight) / 2.0f;
}

void CGUIBitmapPlane::SetPos3D(uB_Value vXPos, uB_Value vYPos, uB_Value vZPos)
{
    m_vXPos = vXPos;
    m_vYPos = vYPos;
    m_vZPos = vZPos;
}

void CGUIBitmapPlane::ResetRotation()
{
    m_vXAngle = 0.0f;
    m_vYAngle = 0.0f;
    m_vZAngle = 0.0f;
}

uB_Value CGUIBitmapPlane::GetWidthCorrected() const
{
    if (m_vGUIObjectInitWidth == 0.0f)
        return 0.0f;
    return m_rkParentObject.GetWidth() / m_vGUIObjectInitWidth * m_vWidth;
}

uB_Value CGUIBitmapPlane::GetHeightCorrected() const
{
    if (m_vGUIObjectInitHeight == 0.0f)
        return 0.0f;
    return m_rkParentObject.GetHeight() / m_vGUIObjectInitHeight * m_vHeight;
}

void CGUIBitmapPlane::SetTopLeftUV(uB_Value vU, uB_Value vV)
{
    SetTopLeftU(vU);
    SetTopLeftV(vV);
}

void CGUIBitmapPlane::SetBottomLeftUV(uB_Value vU, uB_Value vV)
{
    SetBottomLeftU(vU);
    SetBottomLeftV(vV);
}

void CGUIBitmapPlane::SetBottomRightUV(uB_Value vU, uB_Value vV)
{
    SetBottomRightU(vU);
    SetBottomRightV(vV);
}

void CGUIBitmapPlane::SetTopRightUV(uB_Value vU, uB_Value vV)
{
    SetTopRightU(vU);
    SetTopRightV(vV);
}

void CGUIBitmapPlane::SetFOV(uB_Value vFOV)
{
    m_vFOV = vFOV;
    m_uiScreenWidth = cuiNoScreenSize;
    m_uiScreenHeight = cuiNoScreenSize;
}

uB_Bool CGUIBitmapPlane::FinishDrawToBitmap()
{
    return true;
}

uB_Bool CGUIBitmapPlane::DrawToBitmap()
{
    return true;
}

uB_Bool CGUIBitmapPlane::DrawToScreen()
{
    return true;
}

uB_Value CGUIBitmapPlane::GetCenterOfProjectionAbsX() const
{
    const uB_Value vScreenWidth =
        static_cast<uB_Value>(CGUIComponentManager::GetInstance().GetGfxWrap().GetVirtualScreenWidth());
    return m_rkParentObject.GetAbsXPos() + m_rkParentObject.GetWidth() / 2.0f - vScreenWidth / 2.0f;
}

uB_Value CGUIBitmapPlane::GetCenterOfProjectionAbsY() const
{
    const uB_Value vScreenHeight =
        static_cast<uB_Value>(CGUIComponentManager::GetInstance().GetGfxWrap().GetVirtualScreenHeight());
    return m_rkParentObject.GetAbsYPos() + m_rkParentObject.GetHeight() / 2.0f - vScreenHeight / 2.0f;
}

void CGUIBitmapPlane::SetTexUsed(uB_Value vNewTexUsedU, uB_Value vNewTexUsedV)
{
    if (m_vTexUsedU == 0.0f || m_vTexUsedV == 0.0f)
        return;
    if (m_vTexUsedU == vNewTexUsedU && m_vTexUsedV == vNewTexUsedV)
        return;
    const uB_Value vScaleU = vNewTexUsedU / m_vTexUsedU;
    const uB_Value vScaleV = vNewTexUsedV / m_vTexUsedV;
    // U values lie at the even indices, V values at the odd ones.
    for (uB_UInt i = 0; i < UV_COUNT; i += 2)
    {
        m_avUVValues[i] *= vScaleU;
        m_avUVValues[i + 1] *= vScaleV;
    }
    m_vTexUsedU = vNewTexUsedU;
    m_vTexUsedV = vNewTexUsedV;
}
