// Tests of the bitmap plane on the graphics library: texture sizing and mapping, render-target switching, pixel read-out, and drawing flat or turned.
#include "GUIBitmapPlane_uDrw.h"
#include "GfxWrapuDrwTestSupport.h"

#include "uDrw_Texture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Opens the render-target hooks that the wrapper calls.
class COpenPlane : public CGUIBitmapPlane_uDrw
{
public:
    using CGUIBitmapPlane_uDrw::CGUIBitmapPlane_uDrw;
    using CGUIBitmapPlane_uDrw::DrawToBitmap;
    using CGUIBitmapPlane_uDrw::FinishDrawToBitmap;
};

class BitmapPlaneuDrwTest : public GfxWrapuDrwTest
{
protected:
    CGUIBitmapPlane_uDrw& MakePlane(CGUIObject& rkParent, uB_Value vWidth, uB_Value vHeight)
    {
        const GUIBitmapPlaneID_t uiID = m_pkWrap->CreateBitmapPlane(rkParent, vWidth, vHeight);
        CGUIBitmapPlane_uDrw* pk = dynamic_cast<CGUIBitmapPlane_uDrw*>(&m_pkWrap->GetBitmapPlane(uiID));
        EXPECT_NE(pk, nullptr) << "the back end makes planes of its own kind";
        return *pk;
    }
    static void SetTexel(CGUIBitmapPlane_uDrw& rk, uB_UInt x, uB_UInt y, uint32_t uiValue)
    {
        const uDrw_Bitmap* pk = rk.GetInternalBitmap();
        static_cast<uint32_t*>(pk->m_pkData)[y * (pk->GetPitch() / 4) + x] = uiValue;
    }
};
}  // namespace

TEST(BitmapPlaneuDrwSizes, TexturesArePowersOfTwoNotBelowTheSize)
{
    const struct
    {
        uB_UInt n, p;
    } akCases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {64, 64}, {65, 128}, {32767, 32768}, {0x80000001u, 0}};
    for (const auto& c : akCases)
        EXPECT_EQ(CGUIBitmapPlane_uDrw::NextPowerOfTwo(c.n), c.p) << c.n;
}

TEST_F(BitmapPlaneuDrwTest, TextureSizeUsedFractionAndMapping)
{
    const struct
    {
        float w, h;
        uB_UInt uiTexW, uiTexH;
    } akCases[] = {{100, 50, 128, 64}, {3, 2, 4, 2}, {64, 64, 64, 64}, {1, 1, 1, 1}, {20.9f, 10, 32, 16}};
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        CGUIObject kObject(nullptr, CGUIRect(0, 0, c.w, c.h), NO_HANDLE);
        CGUIBitmapPlane_uDrw& rk = MakePlane(kObject, c.w, c.h);
        ASSERT_NE(rk.GetTexture(), nullptr);
        EXPECT_EQ(rk.GetTexture()->GetWidth(), c.uiTexW);
        EXPECT_EQ(rk.GetTexture()->GetHeight(), c.uiTexH);
        EXPECT_EQ(rk.GetTexture()->GetType(), uB_UInt(uDrw::BM_ARGB32)) << "the screen's format";
        EXPECT_EQ(rk.GetInternalBitmap(), rk.GetTexture()->GetBitmap(0));
        EXPECT_FLOAT_EQ(rk.GetTexUsedU(), c.w / c.uiTexW);
        EXPECT_FLOAT_EQ(rk.GetTexUsedV(), c.h / c.uiTexH);
        EXPECT_EQ(rk.GetBytesPerPixel(), 4);
        EXPECT_EQ(rk.GetFormat(), m_pkWrap->GetScreenFormat());
        EXPECT_EQ(rk.GetAlpha(), 255);
        // Default corners: one texel per plane unit from the top-left corner.
        EXPECT_FLOAT_EQ(rk.GetTexU().x, float(c.uiTexW));
        EXPECT_FLOAT_EQ(rk.GetTexV().y, float(c.uiTexH));
        EXPECT_FLOAT_EQ(rk.GetTexStart().x, -c.w / 2);
        EXPECT_FLOAT_EQ(rk.GetTexStart().y, -c.h / 2);
        EXPECT_FLOAT_EQ(rk.GetTopRightU(), 1.0f);
        EXPECT_FALSE(rk.GetTexture()->IsLocked());
    }
    CGUIObject kObject(nullptr, CGUIRect(0, 0, 100, 50), NO_HANDLE);
    CGUIBitmapPlane_uDrw& rk = MakePlane(kObject, 100, 50);
    EXPECT_FLOAT_EQ(rk.GetTexUsedU(), 0.78125f);
    EXPECT_FLOAT_EQ(rk.GetTexUsedV(), 0.78125f);

    // Half the texture's used width from the middle: the texture spans twice the plane.
    rk.SetTopLeftU(0.5f);
    EXPECT_FLOAT_EQ(rk.GetTexU().x, 256.0f);
    EXPECT_FLOAT_EQ(rk.GetTexStart().x, -50.0f - 0.5f * 200.0f);
    // Left on right: du = 0 leaves the mapping as it was.
    rk.SetTopLeftU(1.0f);
    EXPECT_FLOAT_EQ(rk.GetTexU().x, 256.0f);
    // Mirrored: right before left.
    rk.SetTopLeftU(1.0f);
    rk.SetTopRightU(0.0f);
    EXPECT_FLOAT_EQ(rk.GetTexU().x, -128.0f);
    EXPECT_FLOAT_EQ(rk.GetTexStart().x, 100.0f - 0.0f - 50.0f);

    rk.SetAlphaValues(10, 20, 30, 40);
    EXPECT_EQ(rk.GetAlpha(), 10) << "the plane has one opacity";
}

// Unturned and unscaled: one blit of the whole texture from (0, 0) to the parent's visible
// position with the plane's opacity; the alpha blit when the texture carries alpha and the
// target does not.
TEST_F(BitmapPlaneuDrwTest, FlatPlaneIsOneBlitOfTheWholeTexture)
{
    CGUIObject kObject(nullptr, CGUIRect(7, 9, 107, 59), NO_HANDLE);
    CGUIBitmapPlane_uDrw& rk = MakePlane(kObject, 100, 50);
    rk.SetAlphaValues(10, 20, 30, 40);
    UseSpy();
    m_kSpy.Reset();
    rk.DoDraw();
    EXPECT_EQ(m_kSpy.Calls(), std::vector<std::string>{"Blit 128x64 from 0,0 to 7,9 flags 0 alpha 10 key 0"});

    m_kSpy.m_uiType = uDrw::BM_RGB565;
    m_kSpy.Reset();
    rk.DoDraw();
    EXPECT_EQ(m_kSpy.Calls(), std::vector<std::string>{"BlitAlpha 128x64 from 0,0 to 7,9 flags 0 alpha 10 mask"});
    m_kSpy.m_uiType = uDrw::BM_ARGB32;

    // Automatic scaling off: a resized parent still gets the blit.
    rk.SetAutoScale(false);
    kObject.SetWidth(50);
    m_kSpy.Reset();
    rk.DoDraw();
    EXPECT_EQ(m_kSpy.Calls().size(), 1u);
    EXPECT_EQ(m_kSpy.Calls()[0].compare(0, 5, "Blit "), 0) << m_kSpy.Calls()[0];
    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
}

// Turned, or scaled with its parent: the textured primitive in perspective, after which the
// texture is off again and the target's view is the one it had.
TEST_F(BitmapPlaneuDrwTest, TurnedOrScaledPlaneIsTheTexturedPrimitive)
{
    CGUIObject kObject(nullptr, CGUIRect(0, 0, 40, 20), NO_HANDLE);
    CGUIBitmapPlane_uDrw& rk = MakePlane(kObject, 40, 20);
    rk.SetAlphaValue(200);
    UseSpy();
    m_kSpy.SetView(1.5f, uDrw_Vector2(2, 3), uDrw_Vector2(4, 5), 3.0f, 900.0f, 60.0f);
    const uDrw_Matrix3 kOldProjection = m_kSpy.GetPrescaleMatrix();
    RS& kState = m_pkWrap->GetScreen()->RenderState;
    const struct
    {
        const char* pcName;
        std::function<void()> fnSet;
    } akCases[] = {
        {"turned about y", [&] { rk.RotateY(30); }},
        {"turned about x", [&] { rk.RotateX(-10); }},
        {"turned about z", [&] { rk.RotateZ(1); }},
        {"parent grown", [&] { kObject.SetWidth(60); }},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        rk.ResetRotation();
        kObject.SetWidth(40);
        c.fnSet();
        m_kSpy.Reset();
        rk.DoDraw();
        ASSERT_EQ(m_kSpy.Calls().size(), 1u);
        const std::string k = m_kSpy.Calls()[0];
        EXPECT_EQ(k.compare(0, 35, "DrawPrimitive3d 4 vertices flags 4 "), 0) << k;
        EXPECT_NE(k.find(" alpha 200 on texture on mode 2 at "), std::string::npos) << k;
        EXPECT_FALSE(kState.GetBool(RS::TEXTUREENABLE));
        EXPECT_EQ(kState.GetPtr(RS::TEXTURE), static_cast<void*>(rk.GetTexture()));
        EXPECT_EQ(kState.GetInt(RS::TEXTUREMODE), int(RS::TM_PLANE3D));
        EXPECT_EQ(m_kSpy.GetAspect(), 1.5f);
        EXPECT_EQ(m_kSpy.GetViewScaling().x, 2.0f);
        EXPECT_EQ(m_kSpy.GetViewOffset().y, 5.0f);
        EXPECT_EQ(m_kSpy.GetViewNear(), 3.0f);
        EXPECT_EQ(m_kSpy.GetViewFar(), 900.0f);
        EXPECT_EQ(m_kSpy.GetViewFOV(), 60.0f);
        EXPECT_EQ(std::memcmp(&m_kSpy.GetPrescaleMatrix(), &kOldProjection, sizeof(kOldProjection)), 0);
    }
    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
}

// Drawing into the plane goes into its texture; shown flat, the whole texture is copied to the
// parent's place, its unused part (cleared to transparent here) too: the framework's clip, which
// is the object's area when it draws, keeps that part off the screen.
TEST_F(BitmapPlaneuDrwTest, WhatIsDrawnIntoThePlaneReachesTheScreen)
{
    CGUIObject kObject(nullptr, CGUIRect(5, 6, 25, 16), NO_HANDLE);
    const GUIBitmapPlaneID_t uiID = m_pkWrap->CreateBitmapPlane(kObject, 20, 10);
    CGUIBitmapPlane_uDrw& rk = dynamic_cast<CGUIBitmapPlane_uDrw&>(m_pkWrap->GetBitmapPlane(uiID));
    rk.Clear(0, 0, 0, 0);
    ASSERT_TRUE(m_pkWrap->DrawToBitmap(uiID));
    EXPECT_EQ(m_pkWrap->GetRenderBitmap(), rk.GetInternalBitmap());
    EXPECT_TRUE(rk.GetTexture()->IsLocked());
    EXPECT_FLOAT_EQ(rk.GetInternalBitmap()->GetAspect(), 2.0f) << "the parent's aspect";
    m_pkWrap->SetForegroundColor(0xFF00C000u);
    m_pkWrap->FilledRect(CGUIRect(0, 0, 20, 10));
    m_pkWrap->SetForegroundColor(0xFFC00000u);
    m_pkWrap->FilledRect(CGUIRect(0, 0, 2, 2));
    ASSERT_TRUE(m_pkWrap->DrawToScreen());
    EXPECT_FALSE(rk.GetTexture()->IsLocked());
    EXPECT_EQ(m_pkWrap->GetRenderBitmap(), m_pkWrap->GetScreen());

    for (bool bClipped : {false, true})
    {
        SCOPED_TRACE(bClipped ? "clipped to the object" : "whole screen");
        m_kFrame.assign(W * H, cuiBackground);
        m_pkWrap->SetCliprect(bClipped ? CGUIRect(5, 6, 25, 16) : CGUIRect(0, 0, W, H));
        rk.DoDraw();
        for (uB_UInt y = 0; y < H; ++y)
            for (uB_UInt x = 0; x < W; ++x)
            {
                uint32_t uiWant = cuiBackground;
                if (x >= 5 && x < 25 && y >= 6 && y < 16)
                    uiWant = (x < 7 && y < 8) ? 0xFFC00000u : 0xFF00C000u;
                else if (!bClipped && x >= 5 && x < 5 + 32 && y >= 6 && y < 6 + 16)
                    uiWant = 0;
                ASSERT_EQ(Pixel(x, y), uiWant) << x << "," << y;
            }
    }
}

TEST_F(BitmapPlaneuDrwTest, DrawToBitmapTwiceFailsWhileTheTextureIsLocked)
{
    CGUIObject kObject(nullptr, CGUIRect(0, 0, 30, 20), NO_HANDLE);
    COpenPlane kPlane(1, kObject, 30, 20);
    EXPECT_TRUE(kPlane.DrawToBitmap());
    EXPECT_FALSE(kPlane.DrawToBitmap());
    EXPECT_TRUE(kPlane.FinishDrawToBitmap());
    EXPECT_TRUE(kPlane.DrawToBitmap());
    EXPECT_TRUE(kPlane.FinishDrawToBitmap());
    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());

    // No texture (an empty plane): the target is kept, nothing is drawn, read or cleared.
    CGUIObject kEmpty(nullptr, CGUIRect(0, 0, 0, 20), NO_HANDLE);
    COpenPlane kNone(2, kEmpty, 0, 20);
    EXPECT_EQ(kNone.GetInternalBitmap(), nullptr);
    EXPECT_TRUE(kNone.DrawToBitmap());
    EXPECT_EQ(m_pkWrap->GetRenderBitmap(), m_pkWrap->GetScreen());
    EXPECT_FALSE(kNone.FinishDrawToBitmap());
    uB_TArray<unsigned char> kData;
    kData.SetQuantity(8, false);
    kNone.GetData(&kData);
    kNone.Clear(1, 2, 3, 4);
    UseSpy();
    m_kSpy.Reset();
    kNone.DoDraw();
    EXPECT_TRUE(m_kSpy.Calls().empty());
    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
}

// The rows come out packed, without the texture's padding; a plane grown beyond its texture
// reads zeros where the texture holds nothing, and nothing is written past the rows asked for.
TEST_F(BitmapPlaneuDrwTest, GetDataPacksTheRowsAndZeroesWhatTheTextureDoesNotHold)
{
    CGUIObject kObject(nullptr, CGUIRect(0, 0, 3, 2), NO_HANDLE);
    CGUIBitmapPlane_uDrw& rk = MakePlane(kObject, 3, 2);
    ASSERT_EQ(rk.GetTexture()->GetWidth(), 4u);
    for (uB_UInt y = 0; y < 2; ++y)
        for (uB_UInt x = 0; x < 4; ++x)
            SetTexel(rk, x, y, 0xA0000000u | (y << 8) | x);

    const struct
    {
        const char* pcName;
        float w, h;
    } akCases[] = {{"as made", 3, 2}, {"grown to 5 x 3", 5, 3}, {"shrunk to 2 x 1", 2, 1}};
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        rk.SetWidth(c.w, true);
        rk.SetHeight(c.h, true);
        const uB_UInt w = uB_UInt(c.w), h = uB_UInt(c.h);
        uB_TArray<unsigned char> kData;
        kData.SetQuantity(w * h * 4 + 8, false);
        std::memset(kData.GetArray(), 0xEE, kData.GetQuantity());
        rk.GetData(&kData);
        for (uB_UInt y = 0; y < h; ++y)
            for (uB_UInt x = 0; x < w; ++x)
            {
                uint32_t uiGot;
                std::memcpy(&uiGot, kData.GetArray() + (y * w + x) * 4, 4);
                EXPECT_EQ(uiGot, x < 4 && y < 2 ? 0xA0000000u | (y << 8) | x : 0u) << x << "," << y;
            }
        for (uB_UInt i = w * h * 4; i < kData.GetQuantity(); ++i)
            EXPECT_EQ(kData[i], 0xEE) << "byte " << i << " lies beyond the rows";
    }

    // An array too short for the rows is left alone.
    uB_TArray<unsigned char> kShort;
    kShort.SetQuantity(5, false);
    std::memset(kShort.GetArray(), 0xEE, 5);
    rk.GetData(&kShort);
    EXPECT_EQ(kShort[0], 0xEE);
}

// Through the wrapper: the plane's pixels as the framework reads them.
TEST_F(BitmapPlaneuDrwTest, WrapperReadsThePlanesPixels)
{
    CGUIObject kObject(nullptr, CGUIRect(0, 0, 3, 2), NO_HANDLE);
    const GUIBitmapPlaneID_t uiID = m_pkWrap->CreateBitmapPlane(kObject, 3, 2);
    CGUIBitmapPlane_uDrw& rk = dynamic_cast<CGUIBitmapPlane_uDrw&>(m_pkWrap->GetBitmapPlane(uiID));
    rk.Clear(0x11, 0x22, 0x33, 0x44);
    uB_TArray<unsigned char>* pkData = m_pkWrap->GetBitmapPlaneData(uiID);
    ASSERT_NE(pkData, nullptr);
    ASSERT_EQ(pkData->GetQuantity(), 24u);
    for (uB_UInt i = 0; i < 6; ++i)
    {
        uint32_t uiGot;
        std::memcpy(&uiGot, pkData->GetArray() + i * 4, 4);
        EXPECT_EQ(uiGot, 0x44112233u) << i;
    }
    delete pkData;
    EXPECT_EQ(m_pkWrap->GetRenderBitmap(), m_pkWrap->GetScreen()) << "drawing went back to the screen";
}
