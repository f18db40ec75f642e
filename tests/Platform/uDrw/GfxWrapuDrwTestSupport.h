// Test support of the graphics wrapper's back end: an environment over caller buffers, a wrapper that opens its protected operations, a render target that writes down the library calls it gets, and a fixture over one 64 x 48 ARGB32 screen.
#ifndef TESTS_GFXWRAPUDRWTESTSUPPORT_H
#define TESTS_GFXWRAPUDRWTESTSUPPORT_H

#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GfxEnv.h"
#include "GfxWrapuDrw.h"
#include "TraceCapture.h"

#include "uDrw.h"
#include "uDrw_Primitive.h"
#include "uDrw_Screen.h"
#include "uPic_Bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
typedef CGUICommonEnums E;
typedef uDrw_RenderState RS;

// An environment over caller buffers that writes down what the back end hands it.
class CTestEnv : public CGfxEnv
{
public:
    // Passes the caller's buffer array straight to the base with SM_FRAMEBUFFER; the fixture
    // declares m_kFrame and m_apBuffer before m_kEnv, so both exist when this runs.
    CTestEnv(uB_UInt uiWidth, uB_UInt uiHeight, E::ImageType_t eFormat, uB_UInt uiBuffers, void** ppkBuffers)
        : CGfxEnv(SM_FRAMEBUFFER, eFormat, uiWidth, uiHeight, uiBuffers, ppkBuffers, false)
    {
    }

    // Writes down each call's arguments in order, then still lets the base handle it, so tests can
    // check what the back end asked for without changing the outcome.
    uB_Bool UpdateLayerBuffers(const uB_UInt& uiID, void* pkRender, void* pkDisplay, const uB_UInt& uiWidth,
                               const uB_UInt& uiHeight) override
    {
        m_akUpdates.push_back({uiID, pkRender, pkDisplay, uiWidth, uiHeight});
        return CGfxEnv::UpdateLayerBuffers(uiID, pkRender, pkDisplay, uiWidth, uiHeight);
    }
    // Only counts refreshes; the base is not called.
    void EndOfRefresh() override { ++m_iEndOfRefresh; }
    // Stores the rectangle as "x1,y1,x2,y2" text and reports success without calling the base, so
    // a rectangle from (1,2) to (3,4) becomes "1,2,3,4".
    uB_Bool RefreshScreen(const CGUIRect& kRect) override
    {
        std::ostringstream s;
        s << kRect.GetX1() << "," << kRect.GetY1() << "," << kRect.GetX2() << "," << kRect.GetY2();
        m_akRefreshed.push_back(s.str());
        return true;
    }
    using CGfxEnv::RefreshScreen;
    // Zero means no override, so the count from the constructor is reported.
    uB_UInt GetBufferCount() const override
    {
        return m_uiReportedBuffers != 0 ? m_uiReportedBuffers : CGfxEnv::GetBufferCount();
    }
    // A null pointer means no override, so the base's buffers are reported.
    void** GetFrameBuffers() const override
    {
        return m_ppkReportedBuffers != nullptr ? m_ppkReportedBuffers : CGfxEnv::GetFrameBuffers();
    }

    // Gives a test writable access to one of the base's layer configurations by index.
    LayerConfiguration_t& Layer(uB_UInt uiIndex) { return m_akLayers[uiIndex]; }
    void SetSupportsCopy(bool b) { m_bSupportsCopy = b; }
    void SetManualMerge(bool b) { m_bNeedsManualMerge = b; }

    // The arguments of one UpdateLayerBuffers call, in the order they were passed.
    struct Update_t
    {
        uB_UInt uiID;
        void* pkRender;
        void* pkDisplay;
        uB_UInt uiWidth, uiHeight;
    };
    std::vector<Update_t> m_akUpdates;
    std::vector<std::string> m_akRefreshed;
    int m_iEndOfRefresh = 0;
    // A frame-buffer array shorter than the main layer's buffer count.
    uB_UInt m_uiReportedBuffers = 0;
    void** m_ppkReportedBuffers = nullptr;
};

// Builds an unpadded layer: padded width and visible size all equal the given size, so Layer(1,
// 32, 16) is layer 1, 32 wide, padded to 32, visible 32 x 16, one ARGB_8888 buffer.
inline LayerConfiguration_t Layer(uB_UInt uiID, uB_UInt uiWidth, uB_UInt uiHeight, E::ImageType_t eFormat = E::ARGB_8888,
                           uB_UInt uiBuffers = 1)
{
    LayerConfiguration_t k;
    k.m_uiLayerID = uiID;
    k.m_ePixFormat = eFormat;
    k.m_uiNumBuffers = uiBuffers;
    k.m_uiWidth = uiWidth;
    k.m_uiPaddedWidth = uiWidth;
    k.m_uiHeight = uiHeight;
    k.m_uiVisibleWidth = uiWidth;
    k.m_uiVisibleHeight = uiHeight;
    return k;
}

// Opens the protected operations that the tests drive directly.
class CTestWrap : public CGfxWrapuDrw
{
public:
    explicit CTestWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
    using CGfxWrap::LoadImg;
    using CGfxWrap::SetInvalidatedRect;
    using CGfxWrap::SetNOFImages;
    using CGfxWrapuDrw::CreateScreen;
    using CGfxWrapuDrw::GetImageSize;
    using CGfxWrapuDrw::MergeLayer;
    using CGfxWrapuDrw::Refresh;
    using CGfxWrapuDrw::UnloadImg;
    using CGfxWrapuDrw::BlitImgExtImpl;
};

// A render target that draws nothing and writes down the library calls it gets.
class CSpyBitmap : public uDrw_Bitmap
{
public:
    // The base constructor runs first; the type is then set to BM_ARGB32 after it.
    CSpyBitmap(uB_UInt uiWidth, uB_UInt uiHeight) : uDrw_Bitmap(uiWidth, uiHeight, uDrw::BBT_UDRW)
    {
        m_uiType = uDrw::BM_ARGB32;
    }
    // Lock yields no pixel memory, and Unlock and Clear record nothing, so only the drawing calls
    // below appear in Calls().
    void* Lock() override { return nullptr; }
    void Unlock(uB_UInt, uB_UInt, uB_UInt, uB_UInt) override {}
    void Clear(uDrw_Color) override {}
    // Each drawing override appends one line; colours are written in hex and switched back to
    // decimal before the flags.
    void FillRect(uB_UInt w, uB_UInt h, uB_Int x, uB_Int y, uDrw_ColorARGB32 c, uB_Flag f) override
    {
        Log() << "FillRect " << w << "x" << h << " at " << x << "," << y << " colour " << std::hex << c << std::dec
              << " flags " << f;
    }
    void DrawLine(const uDrw_Vector2& a, const uDrw_Vector2& b, uDrw_Color c, uB_Flag f, uB_Value w0,
                  uB_Value w1) override
    {
        Log() << "DrawLine " << a.x << "," << a.y << " " << b.x << "," << b.y << " colour " << std::hex << c
              << std::dec << " flags " << f << " width " << w0 << "," << w1;
    }
    // Lists all n points in the order given.
    void DrawPolygon(const uDrw_Coord2D* p, uB_UInt n, uDrw_Color c, uB_Flag f) override
    {
        std::ostringstream& s = Log();
        s << "DrawPolygon";
        for (uB_UInt i = 0; i < n; ++i)
            s << " " << p[i].x << "," << p[i].y;
        s << " colour " << std::hex << c << std::dec << " flags " << f;
    }
    void DrawDot(uB_Value x, uB_Value y, uB_Value r, uDrw_Color c, uB_Flag f) override
    {
        Log() << "DrawDot " << x << "," << y << " r " << r << " colour " << std::hex << c << std::dec << " flags " << f;
    }
    // The colour key is written in decimal here, unlike the hex colours of the fill and line
    // calls.
    void Blit(uDrw_Bitmap*, uB_UInt w, uB_UInt h, uB_UInt sx, uB_UInt sy, uB_Int x, uB_Int y, uB_Flag f, uB_UByte a,
              uDrw_Color k) override
    {
        Log() << "Blit " << w << "x" << h << " from " << sx << "," << sy << " to " << x << "," << y << " flags " << f
              << " alpha " << int(a) << " key " << k;
    }
    // Only whether a mask was passed is recorded, not its contents.
    void BlitAlpha(uDrw_Bitmap*, uDrw_Bitmap* pkMask, uB_UInt w, uB_UInt h, uB_UInt sx, uB_UInt sy, uB_Int x,
                   uB_Int y, uB_Flag f, uB_UByte a) override
    {
        Log() << "BlitAlpha " << w << "x" << h << " from " << sx << "," << sy << " to " << x << "," << y << " flags "
              << f << " alpha " << int(a) << (pkMask != nullptr ? " mask" : "");
    }
    // Reads pitch and type from the mask, so this call needs a non-null mask.
    void BlitColor(uDrw_Bitmap* pkMask, uB_UInt w, uB_UInt h, uB_UInt sx, uB_UInt sy, uB_Int x, uB_Int y,
                   uDrw_ColorARGB32 c, uB_Flag f, uB_UByte a) override
    {
        Log() << "BlitColor " << w << "x" << h << " pitch " << pkMask->GetPitch() << " type " << pkMask->GetType()
              << " from " << sx << "," << sy << " to " << x << "," << y << " colour " << std::hex << c << std::dec
              << " flags " << f << " alpha " << int(a);
    }
    void StretchBlit(uDrw_Bitmap*, uB_UInt sw, uB_UInt sh, uB_UInt sx, uB_UInt sy, uB_UInt dw, uB_UInt dh, uB_Int x,
                     uB_Int y, uB_Flag f, uB_UByte a, uDrw_Color k) override
    {
        Log() << "StretchBlit " << sw << "x" << sh << " from " << sx << "," << sy << " into " << dw << "x" << dh
              << " at " << x << "," << y << " flags " << f << " alpha " << int(a) << " key " << k;
    }
    void StretchBlitAlpha(uDrw_Bitmap*, uDrw_Bitmap* pkMask, uB_UInt sw, uB_UInt sh, uB_UInt sx, uB_UInt sy,
                          uB_UInt dw, uB_UInt dh, uB_Int x, uB_Int y, uB_Flag f, uB_UByte a) override
    {
        Log() << "StretchBlitAlpha " << sw << "x" << sh << " from " << sx << "," << sy << " into " << dw << "x" << dh
              << " at " << x << "," << y << " flags " << f << " alpha " << int(a) << (pkMask != nullptr ? " mask" : "");
    }
    void RotBlit(uDrw_Bitmap*, uB_UInt w, uB_UInt h, uB_UInt sx, uB_UInt sy, uB_Value px, uB_Value py, uB_Value ang,
                 uB_Flag f, uB_Value stx, uB_Value sty, uB_Value cx, uB_Value cy, uB_UByte a, uDrw_Color k) override
    {
        Log() << "RotBlit " << w << "x" << h << " from " << sx << "," << sy << " point " << px << "," << py
              << " angle " << ang << " stretch " << stx << "," << sty << " centre " << cx << "," << cy << " flags "
              << f << " alpha " << int(a) << " key " << k;
    }
    void RotBlitAlpha(uDrw_Bitmap*, uDrw_Bitmap* pkMask, uB_UInt w, uB_UInt h, uB_UInt sx, uB_UInt sy, uB_Value px,
                      uB_Value py, uB_Value ang, uB_Flag f, uB_Value stx, uB_Value sty, uB_Value cx, uB_Value cy,
                      uB_UByte a) override
    {
        Log() << "RotBlitAlpha " << w << "x" << h << " from " << sx << "," << sy << " point " << px << "," << py
              << " angle " << ang << " stretch " << stx << "," << sty << " centre " << cx << "," << cy << " flags "
              << f << " alpha " << int(a) << (pkMask != nullptr ? " mask" : "");
    }
    // Packs the channels as 0xAARRGGBB: a 0xFF, r 0x10, g 0x20, b 0x30 give 0xFF102030.
    uDrw_Color ColorFromARGB(uB_UByte a, uB_UByte r, uB_UByte g, uB_UByte b) override
    {
        return (uB_UInt(a) << 24) | (uB_UInt(r) << 16) | (uB_UInt(g) << 8) | b;
    }
    // The vertex count and the render state that the pipeline would fill or stroke with.
    void DrawPrimitive(uDrw_Primitive* pk, uB_Flag f) override { LogPrimitive("DrawPrimitive", pk, f); }
    // Adds the texture switch, texture mode and translation from the render state to the primitive
    // line; the matrix is not recorded.
    void DrawPrimitive(uDrw_Primitive* pk, const uDrw_Matrix3&, const uDrw_Vector3& t, uB_Flag f) override
    {
        std::ostringstream& s = LogPrimitive("DrawPrimitive3d", pk, f);
        s << " texture " << (GetState(uDrw_RenderState::TEXTUREENABLE).bValue ? "on" : "off") << " mode "
          << GetState(uDrw_RenderState::TEXTUREMODE).iValue << " at " << t.x << "," << t.y << "," << t.z;
    }

    // Returns the texts of all calls since the last Reset, in call order.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> a;
        for (std::ostringstream& s : m_akCalls)
            a.push_back(s.str());
        return a;
    }
    // Lets a test drop calls made during setup before the ones it checks.
    void Reset() { m_akCalls.clear(); }

private:
    // A null primitive logs 0 vertices; flags and colour are hex, then std::dec restores decimal
    // for the alpha value, and the stream is returned so the caller can append more.
    std::ostringstream& LogPrimitive(const char* pcName, uDrw_Primitive* pk, uB_Flag f)
    {
        std::ostringstream& s = Log();
        s << pcName << " " << (pk != nullptr ? pk->GetBasesize() : 0u) << " vertices flags " << std::hex << f
          << " colour " << GetState(uDrw_RenderState::COLOR1).uiValue << std::dec << " alpha "
          << GetState(uDrw_RenderState::ALPHA).iValue << (GetState(uDrw_RenderState::ALPHAENABLE).bValue ? " on" : " off");
        return s;
    }
    // Each call starts a new line; the returned reference is only valid until the next Log, since
    // emplace_back may move the vector's elements.
    std::ostringstream& Log()
    {
        m_akCalls.emplace_back();
        return m_akCalls.back();
    }
    std::vector<std::ostringstream> m_akCalls;
};

// Size of the single screen the fixture builds.
const uB_UInt W = 64, H = 48;

// Each channel within a few steps: the library's alpha blend does not reproduce an opaque
// source pixel exactly.
inline bool Near(uint32_t a, uint32_t b)
{
    // Compares the four 8-bit channels at shifts 0, 8, 16 and 24: 0xFF101010 and 0xFF13100D differ
    // by 3 in two channels and match, while a difference of 4 fails.
    for (int iShift = 0; iShift < 32; iShift += 8)
    {
        const int d = int((a >> iShift) & 0xFF) - int((b >> iShift) & 0xFF);
        if (d < -3 || d > 3)
            return false;
    }
    return true;
}
// Every frame pixel starts as this value, so drawn pixels can be told apart from untouched ones.
const uint32_t cuiBackground = 0xFF101010u;

class GfxWrapuDrwTest : public ::testing::Test
{
protected:
    // Relies on declaration order: m_kFrame is filled with W*H background pixels, m_apBuffer then
    // points at its data, and only then is m_kEnv given that one buffer.
    GfxWrapuDrwTest() : m_kFrame(W * H, cuiBackground), m_apBuffer{m_kFrame.data()}, m_kEnv(W, H, E::ARGB_8888, 1, m_apBuffer)
    {
    }

    void SetUp() override
    {
        // Fails at once if a wrapper is still registered from an earlier test, and saves the
        // library's reference count for TearDown to compare.
        ASSERT_FALSE(CGUIComponentManager::GetInstance().HasGfxWrap());
        m_uiLibraryRefs = uDrw::GetRefCount();
        Build();
    }
    void Build()
    {
        // The new wrapper is constructed before any previous one is destroyed; the screen is then
        // created before the whole 64 x 48 area is invalidated and clipped.
        m_pkWrap.reset(new CTestWrap(&m_kEnv));
        m_pkWrap->CreateScreen();
        m_pkWrap->SetInvalidatedRect(0, 0, W, H);
        m_pkWrap->SetCliprect(CGUIRect(0, 0, W, H));
    }
    void TearDown() override
    {
        // The wrapper is destroyed here, before the checks below, rather than with the other
        // members after TearDown.
        m_pkWrap.reset();
        EXPECT_EQ(uDrw::GetRefCount(), m_uiLibraryRefs) << "the library is ended as often as it was started";
        EXPECT_FALSE(CGUIComponentManager::GetInstance().HasGfxWrap());
    }

    // Row-major, W pixels per row.
    uint32_t Pixel(uB_UInt x, uB_UInt y) const { return m_kFrame[y * W + x]; }
    // Reads the clip of whichever bitmap is the current render target, as "minX,minY,maxX,maxY".
    std::string LibClip() const
    {
        const uDrw_Bitmap* pk = m_pkWrap->GetRenderBitmap();
        std::ostringstream s;
        s << pk->GetClipMinX() << "," << pk->GetClipMinY() << "," << pk->GetClipMaxX() << "," << pk->GetClipMaxY();
        return s.str();
    }
    // Draws into the spy for the rest of the test.
    void UseSpy()
    {
        // Shapes build their primitives through the target's screen and draw with its state.
        m_kSpy.m_pkScreen = m_pkWrap->GetScreen();
        // The clip is set again after the switch, since Build set it while another bitmap was the
        // render target.
        m_pkWrap->SetRenderBitmap(&m_kSpy);
        m_pkWrap->SetCliprect(CGUIRect(0, 0, W, H));
    }
    // A memory image of opaque pixels whose colour bitmap knows it has no alpha.
    void LoadOpaqueMemoryImage(ImageResource_t eID, uB_UInt uiWidth, uB_UInt uiHeight, std::vector<uint32_t>& rkMemory,
                               uint32_t uiColor)
    {
        // Fills the caller's vector with uiColor and hands its data to LoadImg, so rkMemory is
        // kept by the caller.
        rkMemory.assign(uiWidth * uiHeight, uiColor);
        m_pkWrap->LoadImg(rkMemory.data(), uiWidth, uiHeight, E::ARGB_8888, eID);
        ASSERT_TRUE(m_pkWrap->ImageExists(eID));
        uDrw_Bitmap* pkBitmap = m_pkWrap->GetImage(eID)->m_pkBitmap;
        // A lock and an unlock with an empty rectangle come before the check that the bitmap
        // reports no alpha.
        pkBitmap->Lock();
        pkBitmap->Unlock(0, 0, 0, 0);
        ASSERT_FALSE(pkBitmap->HasAlpha());
    }

    // Declared first, so it is constructed before and destroyed after every other member.
    CTraceCapture m_kTrace;
    std::vector<uint32_t> m_kFrame;
    // One-entry array because the environment takes a pointer to an array of buffers.
    void* m_apBuffer[1];
    CTestEnv m_kEnv;
    // Same size as the screen, so the clip set in UseSpy covers it.
    CSpyBitmap m_kSpy{W, H};
    std::unique_ptr<CTestWrap> m_pkWrap;
    // Library reference count saved in SetUp and compared in TearDown.
    uB_UInt m_uiLibraryRefs = 0;
};
}  // namespace

#endif
