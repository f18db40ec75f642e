// Tests of the render state: defaults, change detection per kind, and the callbacks.
#include "uDrw_RenderState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
int s_iCalls = 0;
uDrw_RenderState::RenderStates s_eLastState = uDrw_RenderState::COLOR1;
void CountingCallback(uDrw_RenderState*, uDrw_RenderState::RenderStates eState, const uB_MixedType&)
{
    ++s_iCalls;
    s_eLastState = eState;
}
void OtherCallback(uDrw_RenderState*, uDrw_RenderState::RenderStates, const uB_MixedType&) { s_iCalls += 100; }
}  // namespace

TEST(RenderState, Defaults)
{
    uDrw_RenderState kState;
    EXPECT_EQ(kState.m_kParent, nullptr);
    for (uB_UInt i = 0; i < uDrw_RenderState::uDrw_RS_QUANTITY; ++i)
    {
        if (i == uDrw_RenderState::I_LINPATFACTOR)
            EXPECT_EQ(kState.Get(i).vValue, 0.03125f);
        else
            EXPECT_EQ(kState.Get(i).ullValue, 0u) << i;
    }
    // A state number beyond the table reads as zero.
    EXPECT_EQ(kState.Get(1000).ullValue, 0u);
}

TEST(RenderState, TextureStatesDropTheCachedFrame)
{
    uDrw_RenderState kState;
    kState.Set(uDrw_RenderState::I_TEXMATVALID, true);
    kState.Set(uDrw_RenderState::TEXORIGINX, 0.0f);  // the value it holds
    EXPECT_TRUE(kState.GetBool(uDrw_RenderState::I_TEXMATVALID));
    kState.Set(uDrw_RenderState::TEXORIGINX, 3.0f);
    EXPECT_FALSE(kState.GetBool(uDrw_RenderState::I_TEXMATVALID));
    // Each of TEXTUREMODE .. TEXVAXISZ drops it; TEXTURE does not.
    for (int i = uDrw_RenderState::TEXTUREMODE; i <= uDrw_RenderState::TEXVAXISZ; ++i)
    {
        kState.Set(uDrw_RenderState::I_TEXMATVALID, true);
        if (i == uDrw_RenderState::TEXTUREMODE)
            kState.Set(uDrw_RenderState::TEXTUREMODE, static_cast<uB_Int>(uDrw_RenderState::TM_UV));
        else
            kState.Set(static_cast<uDrw_RenderState::RenderStates>(i), 1.5f);
        EXPECT_FALSE(kState.GetBool(uDrw_RenderState::I_TEXMATVALID)) << i;
    }
    kState.Set(uDrw_RenderState::I_TEXMATVALID, true);
    int iTexture = 0;
    kState.Set(uDrw_RenderState::TEXTURE, static_cast<void*>(&iTexture));
    EXPECT_TRUE(kState.GetBool(uDrw_RenderState::I_TEXMATVALID));
    EXPECT_EQ(kState.GetPtr(uDrw_RenderState::TEXTURE), &iTexture);
}

TEST(RenderState, PatternScaleDerivesFactorAndLength)
{
    uDrw_RenderState kState;
    kState.Set(uDrw_RenderState::LINEPATTERNSCALE, 4.0f);
    EXPECT_EQ(kState.GetValue(uDrw_RenderState::I_LINPATFACTOR), 0.25f);
    EXPECT_EQ(kState.GetValue(uDrw_RenderState::I_LINPATREFLEN), 4.0f);
    // The same scale again calls nothing: a factor set by hand stays.
    kState.Set(uDrw_RenderState::I_LINPATFACTOR, 7.0f);
    kState.Set(uDrw_RenderState::LINEPATTERNSCALE, 4.0f);
    EXPECT_EQ(kState.GetValue(uDrw_RenderState::I_LINPATFACTOR), 7.0f);
    kState.Set(uDrw_RenderState::LINEPATTERNSCALE, 0.0f);
    EXPECT_TRUE(std::isinf(kState.GetValue(uDrw_RenderState::I_LINPATFACTOR)));
}

TEST(RenderState, ChangeDetectionByKind)
{
    uDrw_RenderState kState;
    s_iCalls = 0;
    kState.RegisterCallback(uDrw_RenderState::LINEWIDTH, &OtherCallback);
    kState.RegisterCallback(uDrw_RenderState::LINEWIDTH, &CountingCallback);  // replaces the first
    kState.Set(uDrw_RenderState::LINEWIDTH, 2.0f);
    kState.Set(uDrw_RenderState::LINEWIDTH, 2.0f);
    EXPECT_EQ(s_iCalls, 1);
    EXPECT_EQ(s_eLastState, uDrw_RenderState::LINEWIDTH);
    // +0 and -0 are one value; a NaN is never equal, so it always counts as a change.
    kState.Set(uDrw_RenderState::LINEWIDTH, 0.0f);
    kState.Set(uDrw_RenderState::LINEWIDTH, -0.0f);
    EXPECT_EQ(s_iCalls, 2);
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    kState.Set(uDrw_RenderState::LINEWIDTH, fNaN);
    kState.Set(uDrw_RenderState::LINEWIDTH, fNaN);
    EXPECT_EQ(s_iCalls, 4);
    kState.RegisterCallback(uDrw_RenderState::LINEWIDTH, nullptr);
    kState.Set(uDrw_RenderState::LINEWIDTH, 9.0f);
    EXPECT_EQ(s_iCalls, 4);

    // The bool form compares and writes one byte only; the other bytes keep what they held.
    kState.RegisterCallback(uDrw_RenderState::COLOR2, &CountingCallback);
    kState.Set(uDrw_RenderState::COLOR2, static_cast<uB_Int>(0x12345600));
    EXPECT_EQ(s_iCalls, 5);
    kState.Set(uDrw_RenderState::COLOR2, false);  // the low byte is already 0
    EXPECT_EQ(s_iCalls, 5);
    kState.Set(uDrw_RenderState::COLOR2, true);
    EXPECT_EQ(s_iCalls, 6);
    EXPECT_EQ(kState.GetUInt(uDrw_RenderState::COLOR2), 0x12345601u);
    // The unsigned form is the integer form.
    kState.Set(uDrw_RenderState::COLOR2, static_cast<uB_UInt>(0xFFFFFFFFu));
    EXPECT_EQ(kState.GetInt(uDrw_RenderState::COLOR2), -1);
    EXPECT_EQ(kState.GetColor(uDrw_RenderState::COLOR2), 0xFFFFFFFFu);
    // State numbers beyond the table are ignored.
    kState.Set(static_cast<uDrw_RenderState::RenderStates>(40), true);
    kState.RegisterCallback(static_cast<uDrw_RenderState::RenderStates>(40), &CountingCallback);
    EXPECT_EQ(s_iCalls, 7);
}
