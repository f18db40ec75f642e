// CGUITransitionBlend: alpha and size of source and destination along the easing.
#include "Transition/GUITransitionBlend.h"

#include "GUISaturate.h"

// Snapshots start enabled here; InitTransition turns them off for the two simple modes. The
// rectangles stay empty unless InitTransition fills them for the shrink and zoom modes.
CGUITransitionBlend::CGUITransitionBlend(const uB_UInt& uiTransitionTime, const BlendMode_t& eMode,
                                         const CGUIEasing::EasingType_t& eEasingType, const uB_Bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete),
      m_eMode(eMode),
      m_eEasingType(eEasingType),
      m_bUseSnapShots(true),
      m_srcRect(),
      m_destRect()
{
}

void CGUITransitionBlend::InitTransition()
{
    // Only the size-changing modes record start rectangles. UpdateTransition scales around them
    // and EndTransition restores them, so they must be taken before any step changes a size.
    if (m_eMode == BLEND_AND_SHRINK || m_eMode == BLEND_AND_ZOOM)
    {
        if (m_pkSource != nullptr)
            m_srcRect = CGUIRect(m_pkSource->GetRelXPos(), m_pkSource->GetRelYPos(), m_pkSource->GetRelXPosREdge(),
                                 m_pkSource->GetRelYPosBEdge());
        if (m_pkDest != nullptr)
            m_destRect = CGUIRect(m_pkDest->GetRelXPos(), m_pkDest->GetRelYPos(), m_pkDest->GetRelXPosREdge(),
                                  m_pkDest->GetRelYPosBEdge());
    }
    // The simple modes fade the objects' own alpha. The other modes draw both objects from
    // snapshots and fade the snapshot plane's alpha instead.
    if (m_eMode == BLEND_ONLY_SIMPLE || m_eMode == BLEND_FADE_SIMPLE)
        m_bUseSnapShots = false;

    // The source's plane starts at the object's current alpha and the destination's at 0, so at
    // progress 0 only the source shows.
    if (m_bUseSnapShots)
    {
        if (m_pkSource != nullptr)
        {
            m_pkSource->CreateSnapshot(0);
            m_pkSource->EnableSnapshotDrawing();
            m_pkSource->GetBitmapPlane().SetAlphaValue(m_pkSource->GetAlpha());
        }
        if (m_pkDest != nullptr)
        {
            m_pkDest->CreateSnapshot(0);
            m_pkDest->EnableSnapshotDrawing();
            m_pkDest->GetBitmapPlane().SetAlphaValue(0);
        }
    }
    else if (m_pkDest != nullptr)
    {
        // Without snapshots the destination's own alpha is zeroed, so it starts hidden.
        m_pkDest->SetAlpha(0);
    }
}

void CGUITransitionBlend::ApplyAlpha(CGUIObject* pkObject, uB_Value vAlpha)
{
    if (pkObject == nullptr)
        return;
    // The value goes through GUITruncToInt and only its low eight bits are kept, so 255.0 gives
    // 255.
    const uB_UByte ubAlpha = static_cast<uB_UByte>(static_cast<uB_UInt>(GUITruncToInt(vAlpha)) & 0xFFu);
    // Uses whichever alpha InitTransition chose to fade, so one transition never mixes the two
    // paths.
    if (m_bUseSnapShots)
        pkObject->GetBitmapPlane().SetAlphaValue(ubAlpha);
    else
        pkObject->SetAlpha(ubAlpha);
}

// Sets the size and centres the object in kRect. For a rect from x 10 to 110 and a width of 60,
// the left edge becomes (100 - 60) * 0.5 + 10 = 30.
void CGUITransitionBlend::ScaleAbout(CGUIObject* pkObject, const CGUIRect& kRect, uB_Value vWidth, uB_Value vHeight)
{
    const uB_Value vX1 = kRect.GetX1(), vY1 = kRect.GetY1();
    const uB_Value vFullWidth = kRect.GetX2() - vX1, vFullHeight = kRect.GetY2() - vY1;
    pkObject->SetWidth(vWidth);
    pkObject->SetHeight(vHeight);
    pkObject->SetRelXPos((vFullWidth - vWidth) * 0.5f + vX1);
    pkObject->SetRelYPos((vFullHeight - vHeight) * 0.5f + vY1);
}

// Restores position and size exactly from the rectangle recorded in InitTransition.
void CGUITransitionBlend::PutBack(CGUIObject* pkObject, const CGUIRect& kRect)
{
    pkObject->SetRelXPos(kRect.GetX1());
    pkObject->SetRelYPos(kRect.GetY1());
    pkObject->SetWidth(kRect.GetX2() - kRect.GetX1());
    pkObject->SetHeight(kRect.GetY2() - kRect.GetY1());
}

void CGUITransitionBlend::UpdateTransition(uB_Value vProgress)
{
    const uB_Value vTime = static_cast<uB_Value>(m_uiTransitionTime);
    // t is the elapsed part of the full time, the scale on which Ease is given its start, change
    // and duration.
    const uB_Value t = vProgress * vTime;
    switch (m_eMode)
    {
    case BLEND_ONLY:
    case BLEND_ONLY_SIMPLE:
        // The source is eased from 255 by -255 and the destination from 0 by 255, both over the
        // whole time, so they cross-fade together.
        ApplyAlpha(m_pkSource, Ease(m_eEasingType, t, 255.0f, -255.0f, vTime));
        ApplyAlpha(m_pkDest, Ease(m_eEasingType, t, 0.0f, 255.0f, vTime));
        break;
    case BLEND_FADE:
    case BLEND_FADE_SIMPLE:
    {
        // Each half gets half the time, rounded down as an integer. With 1000, the source fades
        // out while t runs 0..500; at progress 0.75 the destination is eased at 750 - 500 = 250 of
        // 500. Each object is touched only in its own half.
        const uB_Value vHalf = static_cast<uB_Value>(m_uiTransitionTime / 2);
        if (vProgress < 0.5f)
            ApplyAlpha(m_pkSource, Ease(m_eEasingType, t, 255.0f, -255.0f, vHalf));
        else
            ApplyAlpha(m_pkDest, Ease(m_eEasingType, t - vHalf, 0.0f, 255.0f, vHalf));
        break;
    }
    case BLEND_AND_SHRINK:
    case BLEND_AND_ZOOM:
    {
        // The source loses (shrink) or gains (zoom) its size; the destination grows from nothing.
        const uB_Value vSign = m_eMode == BLEND_AND_SHRINK ? -1.0f : 1.0f;
        if (m_pkSource != nullptr)
        {
            // The source width eases from vW by -vW down to 0 when shrinking, or by +vW up to
            // twice its size when zooming. Height does the same, always centred on the recorded
            // rectangle.
            const uB_Value vW = m_srcRect.GetX2() - m_srcRect.GetX1();
            const uB_Value vH = m_srcRect.GetY2() - m_srcRect.GetY1();
            ScaleAbout(m_pkSource, m_srcRect, Ease(m_eEasingType, t, vW, vSign * vW, vTime),
                       Ease(m_eEasingType, t, vH, vSign * vH, vTime));
        }
        if (m_pkDest != nullptr)
        {
            const uB_Value vW = m_destRect.GetX2() - m_destRect.GetX1();
            const uB_Value vH = m_destRect.GetY2() - m_destRect.GetY1();
            // The destination grows from 0 to its recorded size about its own centre.
            ScaleAbout(m_pkDest, m_destRect, Ease(m_eEasingType, t, 0.0f, vW, vTime),
                       Ease(m_eEasingType, t, 0.0f, vH, vTime));
        }
        break;
    }
    }
    // Both objects are invalidated on every step, in every mode, so each repaints at its new alpha
    // or size.
    if (m_pkSource != nullptr)
        m_pkSource->InvalidateArea();
    if (m_pkDest != nullptr)
        m_pkDest->InvalidateArea();
}

void CGUITransitionBlend::EndTransition()
{
    if (m_pkSource != nullptr)
        m_pkSource->DisableSnapshotDrawing(true);
    if (m_pkDest != nullptr)
        m_pkDest->DisableSnapshotDrawing(true);
    if (m_eMode == BLEND_AND_SHRINK || m_eMode == BLEND_AND_ZOOM)
    {
        // The scaled modes get their original position and size back from the rectangles taken in
        // InitTransition.
        if (m_pkSource != nullptr)
            PutBack(m_pkSource, m_srcRect);
        if (m_pkDest != nullptr)
            PutBack(m_pkDest, m_destRect);
    }
}
