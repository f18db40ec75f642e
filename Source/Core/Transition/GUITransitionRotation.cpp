// CGUITransitionRotation: the turning plane and the switch of visibility at 90 degrees.
#include "Transition/GUITransitionRotation.h"

CGUITransitionRotation::CGUITransitionRotation(const uB_UInt& uiTransitionTime, const RotationMode_t& eMode,
                                               const CGUIEasing::EasingType_t& eEasingType,
                                               const uB_Bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete),
      m_eMode(eMode),
      m_eEasingType(eEasingType),
      m_pkRotatedObject(nullptr),
      m_vRotationOffset(0.0f)
{
}

void CGUITransitionRotation::InitTransition()
{
    // Both objects are drawn from snapshots so their bitmap planes can be turned. The destination
    // stays hidden and the source turns first.
    if (m_pkSource != nullptr)
    {
        m_pkSource->CreateSnapshot(0);
        m_pkSource->EnableSnapshotDrawing();
    }
    if (m_pkDest != nullptr)
    {
        m_pkDest->CreateSnapshot(0);
        m_pkDest->EnableSnapshotDrawing();
        m_pkDest->SetInvisible(true);
    }
    m_pkRotatedObject = m_pkSource;
    m_vRotationOffset = 0.0f;
}

namespace
{
void Turn(CGUIObject* pkObject, uB_Bool bXAxis, uB_Value vAngle)
{
    if (bXAxis)
        pkObject->GetBitmapPlane().RotateX(vAngle);
    else
        pkObject->GetBitmapPlane().RotateY(vAngle);
}
}  // namespace

void CGUITransitionRotation::UpdateTransition(uB_Value vProgress)
{
    // This is null when there was no source, so no step does anything then.
    if (m_pkRotatedObject == nullptr)
        return;
    const uB_Value vTime = static_cast<uB_Value>(m_uiTransitionTime);
    const uB_Value t = vProgress * vTime;
    // The rotation is reset so each step sets the whole angle starting from the unturned plane.
    m_pkRotatedObject->GetBitmapPlane().ResetRotation();

    uB_Value a = 0.0f;
    uB_Bool bXAxis = false, bTurned = false;
    // Each mode eases the angle from 0 by 180 or -180 over the full time. Once past 90 degrees
    // either way, the visible object is the destination.
    switch (m_eMode)
    {
    case X_AXIS_CW:
        a = Ease(m_eEasingType, t, 0.0f, 180.0f, vTime);
        bXAxis = true;
        bTurned = a >= 90.0f;
        break;
    case X_AXIS_CCW:
        a = Ease(m_eEasingType, t, 0.0f, -180.0f, vTime);
        bXAxis = true;
        bTurned = a <= -90.0f;
        break;
    case Y_AXIS_CW:
        a = Ease(m_eEasingType, t, 0.0f, 180.0f, vTime);
        bTurned = a >= 90.0f;
        break;
    case Y_AXIS_CCW:
        a = Ease(m_eEasingType, t, 0.0f, -180.0f, vTime);
        bTurned = a <= -90.0f;
        break;
    default:
        break;
    }
    // The first turn goes to the object that turned on the last step, using the last step's
    // offset.
    Turn(m_pkRotatedObject, bXAxis, a + m_vRotationOffset);

    // Only what exists is switched: without a destination the source stays the turning object,
    // hidden past 90 degrees, so that a swing back can show it again.
    if (bTurned)
    {
        // After the switch the destination is turned by a + 180. At a = 120 it gets 300, 60
        // degrees short of a full turn, and it reaches 360 at the end.
        m_vRotationOffset = 180.0f;
        if (m_pkDest != nullptr)
        {
            m_pkRotatedObject = m_pkDest;
            m_pkDest->SetInvisible(false);
        }
        if (m_pkSource != nullptr)
            m_pkSource->SetInvisible(true);
    }
    else
    {
        // Below 90 degrees the source is the turning object with no offset, and the destination is
        // hidden again.
        m_vRotationOffset = 0.0f;
        if (m_pkSource != nullptr)
            m_pkRotatedObject = m_pkSource;
        if (m_pkDest != nullptr)
            m_pkDest->SetInvisible(true);
        if (m_pkSource != nullptr)
            m_pkSource->SetInvisible(false);
    }
    // The second turn applies the angle to the object chosen above, so on the switching step the
    // destination already shows its turned angle.
    Turn(m_pkRotatedObject, bXAxis, a + m_vRotationOffset);
    m_pkRotatedObject->InvalidateArea();
}

void CGUITransitionRotation::EndTransition()
{
    // Undoes rotation and snapshot drawing on both objects.
    CGUIObject* apkObjects[] = {m_pkSource, m_pkDest};
    for (CGUIObject* pkObject : apkObjects)
    {
        if (pkObject == nullptr)
            continue;
        pkObject->GetBitmapPlane().ResetRotation();
        pkObject->DisableSnapshotDrawing(true);
    }
    // Without a source no step ran, so the destination would stay hidden; with one the last
    // step has shown it already.
    if (m_pkDest != nullptr)
        m_pkDest->SetInvisible(false);
}
