// CGUIImageData: construction, assignment, the alpha test and the release of pixel and vector data.
#include "GUIImageData.h"

#include "SVGShape.h"

CGUIImageData::CGUIImageData()
    : m_uiWidth(0),
      m_uiHeight(0),
      m_eImageType(CGUICommonEnums::RGBA_8888),
      m_bSourceAlpha(false),
      m_ubFillerByte(255),
      m_pubData(nullptr),
      m_eDataType(DT_BITMAP),
      m_eMemoryType(MT_MANAGED_INTERNAL),
      m_pkSVGData(nullptr),
      m_uiShapeCount(0)
{
}

CGUIImageData::~CGUIImageData()
{
    if (m_eMemoryType == MT_MANAGED_INTERNAL)
        DeleteData();
}

CGUIImageData& CGUIImageData::operator=(const CGUIImageData& rkOther)
{
    if (this == &rkOther)
        return *this;
    const uB_Bool bOwnsSameData = m_eMemoryType == MT_MANAGED_INTERNAL && m_pubData == rkOther.m_pubData &&
                                  m_pkSVGData == rkOther.m_pkSVGData;
    // What this one owns would be lost once the pointers are overwritten.
    if (m_eMemoryType == MT_MANAGED_INTERNAL && !bOwnsSameData)
        DeleteData();
    m_uiWidth = rkOther.m_uiWidth;
    m_uiHeight = rkOther.m_uiHeight;
    m_eImageType = rkOther.m_eImageType;
    m_bSourceAlpha = rkOther.m_bSourceAlpha;
    m_ubFillerByte = rkOther.m_ubFillerByte;
    m_pubData = rkOther.m_pubData;
    m_eDataType = rkOther.m_eDataType;
    // The copy shares the data but never owns it: only the original frees it (or this one, when
    // it already owned that very data).
    m_eMemoryType = bOwnsSameData                                 ? MT_MANAGED_INTERNAL
                    : rkOther.m_eMemoryType == MT_MANAGED_INTERNAL ? MT_MANAGED_EXTERNAL
                                                                   : rkOther.m_eMemoryType;
    m_pkSVGData = rkOther.m_pkSVGData;
    m_uiShapeCount = rkOther.m_uiShapeCount;
    return *this;
}

uB_Bool CGUIImageData::HasAlpha() const
{
    switch (m_eImageType)
    {
    case CGUICommonEnums::ABGR_4444:
    case CGUICommonEnums::BGRA_4444:
    case CGUICommonEnums::RGB_565_A8:
    case CGUICommonEnums::ARGB_8888:
    case CGUICommonEnums::ABGR_8888:
    case CGUICommonEnums::RGBA_8888:
    case CGUICommonEnums::BGRA_8888:
        return true;
    default:
        return false;
    }
}

void CGUIImageData::DeleteData()
{
    delete[] m_pkSVGData;
    m_pkSVGData = nullptr;
    delete[] m_pubData;
    m_pubData = nullptr;
}
