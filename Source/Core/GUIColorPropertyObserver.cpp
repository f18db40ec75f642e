// CGUIColorPropertyObserver: binding colour slots to global properties and reloading them on change.
#include "GUIColorPropertyObserver.h"

#include "GUIComponentManager.h"
#include "GUIProperties.h"

namespace
{
CGUIProperties& Properties()
{
    return CGUIComponentManager::GetInstance().GetProperties();
}
}  // namespace

CGUIColorPropertyObserver::CGUIColorPropertyObserver() {}

CGUIColorPropertyObserver::~CGUIColorPropertyObserver() {}

uB_UInt CGUIColorPropertyObserver::AddColorProperty(const uB_Bool& bColorIsProperty, const uB_UInt& uiColorValue,
                                                    const GlobalProperty_t& eColorProperty)
{
    const uB_UInt uiIndex = m_kColorProperties.GetQuantity();
    AddColorProperty(uiIndex, bColorIsProperty, uiColorValue, eColorProperty);
    return uiIndex;
}

void CGUIColorPropertyObserver::AddColorProperty(const uB_UInt& uiIndex, const uB_Bool& bColorIsProperty,
                                                 const uB_UInt& uiColorValue, const GlobalProperty_t& eColorProperty)
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
        m_kColorProperties.SetQuantity(uiIndex + 1, true);
    ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    rkSlot.bColorIsProperty = bColorIsProperty;
    rkSlot.uiColorValue = uiColorValue;
    rkSlot.eColorProperty = eColorProperty;
}

uB_Bool CGUIColorPropertyObserver::IsUsedByOtherSlot(uB_UInt uiIndex, GlobalProperty_t eProperty) const
{
    for (uB_UInt i = 0; i < m_kColorProperties.GetQuantity(); ++i)
    {
        if (i != uiIndex && m_kColorProperties[i].eColorProperty == eProperty)
            return true;
    }
    return false;
}

void CGUIColorPropertyObserver::ReleaseProperty(uB_UInt uiIndex)
{
    const GlobalProperty_t eOld = m_kColorProperties[uiIndex].eColorProperty;
    if (eOld != DUMMY_PROPERTY && !IsUsedByOtherSlot(uiIndex, eOld))
        Properties().RemoveObserver(eOld, this);
}

void CGUIColorPropertyObserver::RemoveColorProperty(const uB_UInt& uiIndex)
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
        return;
    if (m_kColorProperties[uiIndex].bColorIsProperty)
        ReleaseProperty(uiIndex);
    ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    rkSlot.bColorIsProperty = false;
    rkSlot.uiColorValue = 0;
    rkSlot.eColorProperty = DUMMY_PROPERTY;
}

void CGUIColorPropertyObserver::SetColorProperty(const uB_UInt& uiIndex, const uB_UInt& uiColorValue)
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
        return;
    m_kColorProperties[uiIndex].uiColorValue = uiColorValue;
    m_kColorProperties[uiIndex].bColorIsProperty = false;
    ReleaseProperty(uiIndex);
    m_kColorProperties[uiIndex].eColorProperty = DUMMY_PROPERTY;
}

void CGUIColorPropertyObserver::SetColorProperty(const uB_UInt& uiIndex, const GlobalProperty_t& eColorProperty)
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
        return;
    // A slot that only names the property (a plain colour added with it) is bound all the same.
    if (m_kColorProperties[uiIndex].bColorIsProperty && m_kColorProperties[uiIndex].eColorProperty == eColorProperty)
        return;
    ReleaseProperty(uiIndex);
    m_kColorProperties[uiIndex].eColorProperty = eColorProperty;
    CGUIProperties& rkProperties = Properties();
    rkProperties.AddObserver(eColorProperty, this);
    m_kColorProperties[uiIndex].uiColorValue = rkProperties.GetGlobalColorProperty(eColorProperty);
    m_kColorProperties[uiIndex].bColorIsProperty = true;
}

void CGUIColorPropertyObserver::SetColorProperty(const uB_UInt& uiIndex, const ColorValue_t& kColorValue)
{
    if (kColorValue.eType == CT_PROPERTY)
        SetColorProperty(uiIndex, static_cast<GlobalProperty_t>(kColorValue.iProperty));
    else
        SetColorProperty(uiIndex, kColorValue.uiColor);
}

ColorValue_t CGUIColorPropertyObserver::GetColorProperty(const uB_UInt& uiIndex) const
{
    ColorValue_t kValue;
    if (uiIndex >= m_kColorProperties.GetQuantity())
        return kValue;
    const ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    if (rkSlot.bColorIsProperty)
    {
        kValue.eType = CT_PROPERTY;
        kValue.iProperty = static_cast<uB_Int>(rkSlot.eColorProperty);
    }
    else
    {
        kValue.eType = CT_COLOR;
        kValue.uiColor = rkSlot.uiColorValue;
    }
    return kValue;
}

uB_UInt CGUIColorPropertyObserver::GetColorValue(const uB_UInt& uiIndex) const
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
        return 0;
    return m_kColorProperties[uiIndex].uiColorValue;
}

void CGUIColorPropertyObserver::OnNotification()
{
    CGUIProperties& rkProperties = Properties();
    for (uB_UInt i = 0; i < m_kColorProperties.GetQuantity(); ++i)
    {
        ColorProperty_t& rkSlot = m_kColorProperties[i];
        if (rkSlot.bColorIsProperty && rkSlot.eColorProperty != DUMMY_PROPERTY)
            rkSlot.uiColorValue = rkProperties.GetGlobalColorProperty(rkSlot.eColorProperty);
    }
    OnColorPropertyChange();
}

void CGUIColorPropertyObserver::OnColorPropertyChange() {}
