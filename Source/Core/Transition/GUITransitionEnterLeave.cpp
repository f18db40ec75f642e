// CGUITransitionEnterLeave: start places and the eased slide of the one moving object.
#include "Transition/GUITransitionEnterLeave.h"

#include "GUI.h"

// The source position stays 0,0 until InitTransition records it.
CGUITransitionEnterLeave::CGUITransitionEnterLeave(const uB_UInt& uiTransitionTime, const EnterLeaveMode_t& eMode,
                                                   const CGUIEasing::EasingType_t& eEasingType,
                                                   const uB_Bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete),
      m_eMode(eMode),
      m_vSrcPosX(0.0f),
      m_vSrcPosY(0.0f),
      m_eEasingType(eEasingType)
{
}

void CGUITransitionEnterLeave::InitTransition()
{
    // Width and height stay 0 without a source, so the destination is then placed at the stored
    // position with no shift.
    uB_Value vW = 0.0f, vH = 0.0f;
    if (m_pkSource != nullptr)
    {
        m_vSrcPosX = m_pkSource->GetRelXPos();
        m_vSrcPosY = m_pkSource->GetRelYPos();
        vW = m_pkSource->GetWidth();
        vH = m_pkSource->GetHeight();
    }
    if (m_pkDest == nullptr)
        return;
    uB_Value vX = m_vSrcPosX, vY = m_vSrcPosY;
    // Entering modes place the destination one source size beside the source: ENTER_FROM_LEFT with
    // the source at x 100 and width 200 puts it at x -100. Leaving modes leave it on the source's
    // place.
    switch (m_eMode)
    {
    case ENTER_FROM_LEFT:
        vX -= vW;
        break;
    case ENTER_FROM_RIGHT:
        vX += vW;
        break;
    case ENTER_FROM_TOP:
        vY -= vH;
        break;
    case ENTER_FROM_BOTTOM:
        vY += vH;
        break;
    default:
        break;
    }
    m_pkDest->SetRelXPos(vX);
    m_pkDest->SetRelYPos(vY);
    // The enter modes are those up to ENTER_FROM_BOTTOM. An entering destination is drawn over the
    // source; when leaving, the source stays above the destination. Both objects and a created
    // CGUI are needed for this.
    if (m_pkSource == nullptr || !CGUI::IsCreated())
        return;
    // Reorders the root's children only: takes effect when both are dialogs on the root.
    if (m_eMode <= ENTER_FROM_BOTTOM)
        CGUI::GetInstance().DrawOnTopOf(m_pkDest, m_pkSource);
    else
        CGUI::GetInstance().DrawOnTopOf(m_pkSource, m_pkDest);
}

void CGUITransitionEnterLeave::UpdateTransition(uB_Value vProgress)
{
    const uB_Value vTime = static_cast<uB_Value>(m_uiTransitionTime);
    const uB_Value t = vProgress * vTime;
    // Without a source, the slide distance is the root's size.
    const uB_Value vW = m_pkSource != nullptr ? m_pkSource->GetWidth() : RootWidth();
    const uB_Value vH = m_pkSource != nullptr ? m_pkSource->GetHeight() : RootHeight();
    const uB_Value x = m_vSrcPosX, y = m_vSrcPosY;
    // Only one object moves: the destination when entering, the source when leaving.
    const uB_Bool bEnter = m_eMode <= ENTER_FROM_BOTTOM;
    CGUIObject* pkMoving = bEnter ? m_pkDest : m_pkSource;
    if (pkMoving == nullptr)
        return;
    // The object is invalidated before and after the move, so both the old and the new area
    // repaint.
    pkMoving->InvalidateArea();
    switch (m_eMode)
    {
    case ENTER_FROM_LEFT:
        // Eased from x by vW, then shifted back by vW. With x 100 and width 200 it runs from -100
        // to 100, starting where InitTransition put it.
        pkMoving->SetRelXPos(Ease(m_eEasingType, t, x, vW, vTime) - vW);
        break;
    case ENTER_FROM_RIGHT:
        pkMoving->SetRelXPos(Ease(m_eEasingType, t, x, -vW, vTime) + vW);
        break;
    case ENTER_FROM_TOP:
        pkMoving->SetRelYPos(Ease(m_eEasingType, t, y, vH, vTime) - vH);
        break;
    case ENTER_FROM_BOTTOM:
        pkMoving->SetRelYPos(Ease(m_eEasingType, t, y, -vH, vTime) + vH);
        break;
    case LEAVE_TO_LEFT:
        // Leaving modes ease outward from the source's place by one size, so LEAVE_TO_LEFT ends at
        // x - vW.
        pkMoving->SetRelXPos(Ease(m_eEasingType, t, x, -vW, vTime));
        break;
    case LEAVE_TO_RIGHT:
        pkMoving->SetRelXPos(Ease(m_eEasingType, t, x, vW, vTime));
        break;
    case LEAVE_TO_TOP:
        pkMoving->SetRelYPos(Ease(m_eEasingType, t, y, -vH, vTime));
        break;
    case LEAVE_TO_BOTTOM:
        pkMoving->SetRelYPos(Ease(m_eEasingType, t, y, vH, vTime));
        break;
    }
    pkMoving->InvalidateArea();
}

void CGUITransitionEnterLeave::EndTransition()
{
    // The last step has put the moving object at its end place already.
}
