// CGUITransitionPush: both objects moved by one eased value.
#include "Transition/GUITransitionPush.h"

CGUITransitionPush::CGUITransitionPush(const uB_UInt& uiTransitionTime, const PushMode_t& eMode,
                                       const CGUIEasing::EasingType_t& eEasingType, const uB_Bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete),
      m_eMode(eMode),
      m_vSrcPosX(0.0f),
      m_vSrcPosY(0.0f),
      m_eEasingType(eEasingType)
{
}

// Records the source's start place, which UpdateTransition eases from and EndTransition restores.
void CGUITransitionPush::InitTransition()
{
    if (m_pkSource != nullptr)
    {
        m_vSrcPosX = m_pkSource->GetRelXPos();
        m_vSrcPosY = m_pkSource->GetRelYPos();
    }
    // Hidden until the first step has put it beside the source.
    if (m_pkDest != nullptr)
        m_pkDest->SetInvisible(true);
}

void CGUITransitionPush::UpdateTransition(uB_Value vProgress)
{
    const uB_Value vTime = static_cast<uB_Value>(m_uiTransitionTime);
    const uB_Value t = vProgress * vTime;
    // The slide distance is the source's size, or the root's when there is no source.
    const uB_Value vW = m_pkSource != nullptr ? m_pkSource->GetWidth() : RootWidth();
    const uB_Value vH = m_pkSource != nullptr ? m_pkSource->GetHeight() : RootHeight();
    if (m_pkDest != nullptr)
        m_pkDest->SetInvisible(false);

    const uB_Bool bHorizontal = m_eMode == FROM_LEFT || m_eMode == FROM_RIGHT;
    uB_Value v = 0.0f, vDestOffset = 0.0f;
    // One eased value v moves the source, and the destination follows one size behind it on the
    // same axis. FROM_LEFT with x 0 and width 300 moves the source from 0 to 300 and the
    // destination from -300 to 0.
    switch (m_eMode)
    {
    case FROM_LEFT:
        v = Ease(m_eEasingType, t, m_vSrcPosX, vW, vTime);
        vDestOffset = -vW;
        break;
    case FROM_RIGHT:
        v = Ease(m_eEasingType, t, m_vSrcPosX, -vW, vTime);
        vDestOffset = vW;
        break;
    case FROM_TOP:
        v = Ease(m_eEasingType, t, m_vSrcPosY, vH, vTime);
        vDestOffset = -vH;
        break;
    case FROM_BOTTOM:
        v = Ease(m_eEasingType, t, m_vSrcPosY, -vH, vTime);
        vDestOffset = vH;
        break;
    // An unknown mode moves nothing and invalidates nothing.
    default:
        return;
    }
    if (bHorizontal)
    {
        if (m_pkSource != nullptr)
            m_pkSource->SetRelXPos(v);
        if (m_pkDest != nullptr)
            m_pkDest->SetRelXPos(v + vDestOffset);
    }
    else
    {
        if (m_pkSource != nullptr)
            m_pkSource->SetRelYPos(v);
        if (m_pkDest != nullptr)
            m_pkDest->SetRelYPos(v + vDestOffset);
    }
    if (m_pkSource != nullptr)
        m_pkSource->InvalidateArea();
    if (m_pkDest != nullptr)
        m_pkDest->InvalidateArea();
}

void CGUITransitionPush::EndTransition()
{
    // Only the source goes back to its start; the destination keeps the place the last step gave
    // it.
    if (m_pkSource == nullptr)
        return;
    m_pkSource->SetRelXPos(m_vSrcPosX);
    m_pkSource->SetRelYPos(m_vSrcPosY);
}
