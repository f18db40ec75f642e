// uDrw_RenderState: the numbered drawing parameters of one screen and their change callbacks.
#ifndef UDRW_RENDERSTATE_H
#define UDRW_RENDERSTATE_H

#include "uB_MixedType.h"
#include "uB_Types.h"

class uDrw_Screen;

class uDrw_RenderState
{
public:
    enum Culling_Modes
    {
        CULL_NONE = 0,
        CULL_CW = 1,
        CULL_CCW = 2
    };
    enum Texture_Modes
    {
        TM_PLANE2D = 1,
        TM_PLANE3D = 2,
        TM_UV = 4,
        TM_DIRECT = 5
    };
    enum Texture_Blending
    {
        TB_NORMAL = 0,
        TB_MULTIPLY = 1,
        TB_ADD = 2,
        TB_COLOR = 3
    };
    enum Optimized_Blit
    {
        OB_NONE = 0,
        OB_NEON = 1
    };
    enum RenderStates
    {
        COLOR1 = 0,
        COLOR2,
        ALPHA,
        ALPHAENABLE,
        LINEWIDTH,
        POINTSIZE,
        BASEDEPTH,
        CULLING,
        TEXTUREENABLE,
        TEXTUREMODE,
        TEXORIGINX,
        TEXORIGINY,
        TEXORIGINZ,
        TEXUAXISX,
        TEXUAXISY,
        TEXUAXISZ,
        TEXVAXISX,
        TEXVAXISY,
        TEXVAXISZ,
        TEXTURE,
        TEXTUREBLENDING,
        LINEPATTERN,
        LINEPATTERNENABLE,
        LINEPATTERNSCALE,
        LINEPATTERNOFFSET,
        VERTEXCOLORENABLE,
        TEXTUREWRAPU,
        TEXTUREWRAPV,
        TEXTUREFILTER,
        OPTIMIZED_BLIT,
        I_TEXMATVALID,
        I_TEXMATCACHE,
        I_LINPATFACTOR,
        I_LINPATREFLEN,
        uDrw_RS_QUANTITY
    };

    // Called after a state changed; kValue is the value just stored.
    typedef void (*StateCallback)(uDrw_RenderState* pkBase, RenderStates eState, const uB_MixedType& kValue);

    // All states zero, the texture states and the pattern scale with their callbacks, and a
    // pattern factor of 1/32.
    uDrw_RenderState();

    // Each form compares through its own member and stores and announces only a change; the
    // bytes beyond that member keep what they held. A state number outside the table is ignored.
    void Set(RenderStates eState, bool bValue);
    void Set(RenderStates eState, uB_Int iValue);
    void Set(RenderStates eState, const uB_UInt& uiValue) { Set(eState, static_cast<uB_Int>(uiValue)); }
    void Set(RenderStates eState, void* pvValue);
    // Compared as floats: +0 and -0 are equal, a NaN always counts as a change.
    void Set(RenderStates eState, const uB_Value& vValue);

    // A state number outside the table reads as all zero.
    const uB_MixedType& Get(uB_UInt uiState) const
    {
        return uiState < uDrw_RS_QUANTITY ? m_akState[uiState] : ms_kZero;
    }
    uB_Int GetInt(RenderStates eState) const { return Get(eState).iValue; }
    uB_UInt GetUInt(RenderStates eState) const { return Get(eState).uiValue; }
    uB_Value GetValue(RenderStates eState) const { return Get(eState).vValue; }
    uB_Fixed GetFixed(RenderStates eState) const { return Get(eState).fxValue; }
    uB_UInt GetColor(RenderStates eState) const { return Get(eState).kValue; }
    bool GetBool(RenderStates eState) const { return Get(eState).bValue; }
    void* GetPtr(RenderStates eState) const { return Get(eState).pvValue; }

    // One callback per state; a new one replaces the old, null removes it.
    void RegisterCallback(RenderStates eState, StateCallback pfCode);

    // Drops the cached texture frame.
    static void InvalidateTextureMatrix(uDrw_RenderState* pkBase, RenderStates eState, const uB_MixedType& kValue);
    // Derives the pattern factor 1/scale and the reference length from a new pattern scale.
    static void SetNewPatternScale(uDrw_RenderState* pkBase, RenderStates eState, const uB_MixedType& kValue);

    uDrw_Screen* m_kParent;
    uB_MixedType m_akState[uDrw_RS_QUANTITY];
    StateCallback m_apCallback[uDrw_RS_QUANTITY];

private:
    void Changed(RenderStates eState)
    {
        if (m_apCallback[eState] != nullptr)
            m_apCallback[eState](this, eState, m_akState[eState]);
    }

    static const uB_MixedType ms_kZero;
};

typedef uDrw_RenderState::StateCallback uDrw_StateCallback;

#endif
