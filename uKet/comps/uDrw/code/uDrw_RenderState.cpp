// uDrw_RenderState: storing states, announcing changes and the two built-in callbacks.
#include "uDrw_RenderState.h"

const uB_MixedType uDrw_RenderState::ms_kZero = {};

uDrw_RenderState::uDrw_RenderState() : m_kParent(nullptr)
{
    for (uB_UInt i = 0; i < uDrw_RS_QUANTITY; ++i)
    {
        // The table is filled before any callback is wired, and the defaults below are stored
        // directly, so no callback runs during construction.
        m_akState[i].ullValue = 0;
        m_apCallback[i] = nullptr;
    }
    // Relies on the enum order: every state from TEXTUREMODE through TEXVAXISZ (mode, origin and
    // both axes) invalidates the cached texture matrix.
    for (uB_UInt i = TEXTUREMODE; i <= TEXVAXISZ; ++i)
        m_apCallback[i] = &InvalidateTextureMatrix;
    m_apCallback[LINEPATTERNSCALE] = &SetNewPatternScale;
    // Stored without Set, so SetNewPatternScale does not run and I_LINPATREFLEN stays 0.
    m_akState[I_LINPATFACTOR].vValue = 0.03125f;
}

void uDrw_RenderState::Set(RenderStates eState, bool bValue)
{
    // The unsigned cast also rejects negative values, and an unchanged value returns before
    // Changed, so callbacks fire only on a real change.
    if (static_cast<uB_UInt>(eState) >= uDrw_RS_QUANTITY || m_akState[eState].bValue == bValue)
        return;
    m_akState[eState].bValue = bValue;
    Changed(eState);
}

void uDrw_RenderState::Set(RenderStates eState, uB_Int iValue)
{
    if (static_cast<uB_UInt>(eState) >= uDrw_RS_QUANTITY || m_akState[eState].iValue == iValue)
        return;
    m_akState[eState].iValue = iValue;
    Changed(eState);
}

void uDrw_RenderState::Set(RenderStates eState, void* pvValue)
{
    if (static_cast<uB_UInt>(eState) >= uDrw_RS_QUANTITY || m_akState[eState].pvValue == pvValue)
        return;
    m_akState[eState].pvValue = pvValue;
    Changed(eState);
}

void uDrw_RenderState::Set(RenderStates eState, const uB_Value& vValue)
{
    if (static_cast<uB_UInt>(eState) >= uDrw_RS_QUANTITY || m_akState[eState].vValue == vValue)
        return;
    m_akState[eState].vValue = vValue;
    Changed(eState);
}

void uDrw_RenderState::RegisterCallback(RenderStates eState, StateCallback pfCode)
{
    if (static_cast<uB_UInt>(eState) < uDrw_RS_QUANTITY)
        m_apCallback[eState] = pfCode;
}

void uDrw_RenderState::InvalidateTextureMatrix(uDrw_RenderState* pkBase, RenderStates, const uB_MixedType&)
{
    // I_TEXMATVALID has no built-in callback, so this nested Set ends here.
    pkBase->Set(I_TEXMATVALID, false);
}

void uDrw_RenderState::SetNewPatternScale(uDrw_RenderState* pkBase, RenderStates, const uB_MixedType& kValue)
{
    const uB_Value vScale = kValue.vValue;
    // Example: scale 2 stores factor 0.5, then reference length 2, each by its own Set.
    pkBase->Set(I_LINPATFACTOR, static_cast<uB_Value>(1.0f / vScale));
    pkBase->Set(I_LINPATREFLEN, vScale);
}
