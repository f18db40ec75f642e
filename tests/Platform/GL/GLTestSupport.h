// Test support of the OpenGL back end: one SDL2 window in OpenGL mode for the program, our OpenGL wrapper over it, and pixel read-back.
#ifndef GLTESTSUPPORT_H
#define GLTESTSUPPORT_H

#include "Brisomar.h"
#include "FntWrapFreeType.h"
#include "FreeTypeEnv.h"
#include "GUIResourceManager.h"
#include "GUIComponentManager.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapGL.h"

#include <gtest/gtest.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <ft2build.h>
#include FT_MODULE_H
#include <memory>
#include <vector>

const int ciGLWidth = 320;
const int ciGLHeight = 240;

// The window and its context live for the whole program: making a context costs more than most
// of the cases.
class CGLWindow : public ::testing::Environment
{
public:
    static CGfxEnvSDL2* Env() { return ms_pkEnv; }
    void SetUp() override
    {
        ms_pkEnv = new CGfxEnvSDL2(CGfxEnv::SM_OPENGL, CGUICommonEnums::ARGB_8888, ciGLWidth, ciGLHeight, false);
#ifdef __SANITIZE_ADDRESS__
        // Mesa keeps a few blocks from the first draw calls until the process ends; drawn once
        // here with leak checking off, a leak check of the tests looks at this project's memory.
        __lsan::ScopedDisabler kDisabler;
        WarmUp();
#endif
    }
    void TearDown() override
    {
        delete ms_pkEnv;
        ms_pkEnv = nullptr;
    }

private:
    static void WarmUp();
    static CGfxEnvSDL2* ms_pkEnv;
};

// The wrapper, opened up for the tests; planes are made as CBrisomar when asked, with their
// texture allocated (the plain plane's render surface is the wrapper's business).
class CTestGfxWrapGL : public CGfxWrapGL
{
public:
    explicit CTestGfxWrapGL(CGfxEnv* pkEnv) : CGfxWrapGL(pkEnv, ciGLWidth, ciGLHeight) {}
    using CGfxWrap::SetInvalidatedRect;
    using CGfxWrapGL::FilledRect;
    bool m_bCopyPlanes = false;
    // A smaller largest texture than the context's, when not 0.
    uB_UInt m_uiMaxTextureLimit = 0;
    uB_UInt GetMaxTextureSize() const override
    {
        return m_uiMaxTextureLimit != 0 ? m_uiMaxTextureLimit : CGfxWrapGL::GetMaxTextureSize();
    }

protected:
    CGUIBitmapPlane* CreateGfxDependentBitmap(GUIBitmapPlaneID_t uiID, const CGUIObject& rkParent,
                                              const uB_Value& vWidth, const uB_Value& vHeight) override
    {
        if (!m_bCopyPlanes)
            return CGfxWrapGL::CreateGfxDependentBitmap(uiID, rkParent, vWidth, vHeight);
        CBrisomar* pkPlane = new CBrisomar(uiID, rkParent, vWidth, vHeight);
        pkPlane->CreateRenderSurface();
        return pkPlane;
    }
};

// A colour as the frame buffer holds it: 0xAARRGGBB.
inline uint32_t ARGB(const unsigned char* pub)
{
    return (static_cast<uint32_t>(pub[3]) << 24) | (static_cast<uint32_t>(pub[0]) << 16) |
           (static_cast<uint32_t>(pub[1]) << 8) | pub[2];
}

inline bool Near(uint32_t uiA, uint32_t uiB, int iTolerance)
{
    for (int s = 0; s < 32; s += 8)
        if (std::abs(static_cast<int>((uiA >> s) & 0xFF) - static_cast<int>((uiB >> s) & 0xFF)) > iTolerance)
            return false;
    return true;
}

// Every case starts from a cleared screen with the whole of it invalidated and clipped.
class GLFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(CGLWindow::Env(), nullptr);
        ASSERT_TRUE(CGLWindow::Env()->IsCreated());
        m_pkGfx.reset(new CTestGfxWrapGL(CGLWindow::Env()));
        ASSERT_TRUE(m_pkGfx->IsReady());
        ResetScreen(0xFF000000u);
    }
    void TearDown() override { m_pkGfx.reset(); }

    void ResetScreen(uint32_t uiColour)
    {
        m_pkGfx->SetInvalidatedRect(0, 0, ciGLWidth, ciGLHeight);
        m_pkGfx->SetCliprect(CGUIRect(0, 0, ciGLWidth, ciGLHeight));
        glClearColor(((uiColour >> 16) & 0xFF) / 255.0f, ((uiColour >> 8) & 0xFF) / 255.0f, (uiColour & 0xFF) / 255.0f,
                     (uiColour >> 24) / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The screen pixel at (x, y) from the top-left corner.
    uint32_t Pixel(int x, int y) const
    {
        unsigned char aub[4] = {0, 0, 0, 0};
        glReadPixels(x, ciGLHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, aub);
        return ARGB(aub);
    }
    // The whole screen, rows from the top.
    std::vector<uint32_t> Screen() const
    {
        std::vector<unsigned char> aub(4u * ciGLWidth * ciGLHeight);
        glReadPixels(0, 0, ciGLWidth, ciGLHeight, GL_RGBA, GL_UNSIGNED_BYTE, aub.data());
        std::vector<uint32_t> aui(static_cast<size_t>(ciGLWidth) * ciGLHeight);
        for (int y = 0; y < ciGLHeight; ++y)
            for (int x = 0; x < ciGLWidth; ++x)
                aui[static_cast<size_t>(y) * ciGLWidth + x] = ARGB(&aub[4u * ((ciGLHeight - 1 - y) * ciGLWidth + x)]);
        return aui;
    }
    // The bounding box of the pixels near the colour, or an empty box (x1 > x2) without any.
    struct Box_t
    {
        int x1, y1, x2, y2;
    };
    Box_t Find(uint32_t uiColour, int iTolerance) const
    {
        const std::vector<uint32_t> aui = Screen();
        Box_t k{ciGLWidth, ciGLHeight, -1, -1};
        for (int y = 0; y < ciGLHeight; ++y)
            for (int x = 0; x < ciGLWidth; ++x)
                if (Near(aui[static_cast<size_t>(y) * ciGLWidth + x], uiColour, iTolerance))
                {
                    k.x1 = std::min(k.x1, x);
                    k.y1 = std::min(k.y1, y);
                    k.x2 = std::max(k.x2, x);
                    k.y2 = std::max(k.y2, y);
                }
        return k;
    }

    std::unique_ptr<CTestGfxWrapGL> m_pkGfx;
};

const char* const cpcGLDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A FreeType library that allocates through the framework, as the font wrapper's does: what it
// keeps shows in the counting allocator.
class CFreeTypeLibrary
{
public:
    CFreeTypeLibrary()
    {
        m_kMemory.user = nullptr;
        m_kMemory.alloc = CFreeTypeEnv::FreeType_AllocFunc;
        m_kMemory.free = CFreeTypeEnv::FreeType_FreeFunc;
        m_kMemory.realloc = CFreeTypeEnv::FreeType_ReAllocFunc;
        if (FT_New_Library(&m_kMemory, &m_pkLibrary) == 0)
            FT_Add_Default_Modules(m_pkLibrary);
    }
    ~CFreeTypeLibrary()
    {
        if (m_pkLibrary != nullptr)
            FT_Done_Library(m_pkLibrary);
    }
    FT_Library Get() const { return m_pkLibrary; }

private:
    FT_MemoryRec_ m_kMemory;
    FT_Library m_pkLibrary = nullptr;
};

// The OpenGL fixture with a fresh resource manager for fonts.
class GLFontFixture : public GLFixture
{
protected:
    void SetUp() override
    {
        CGUIResourceManager::DeleteInstance();
        GLFixture::SetUp();
        // The resource manager takes as many fonts as the font wrapper has slots.
        CreateFontWrapper();
    }
    virtual void CreateFontWrapper() { ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10)); }
    void TearDown() override
    {
        CFntWrap::DeleteInstance();
        GLFixture::TearDown();
        CGUIResourceManager::DeleteInstance();
        CFreeTypeEnv::SetDisableKerning(false);
    }
    static void RegisterFont(int iID, const char* pcPath, uB_UInt uiSize)
    {
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            uB_String(pcPath), static_cast<FontResource_t>(iID), uiSize, CFntWrap::FNT_NORMAL, false);
    }
    // RGBA texels of a whole texture, rows in upload order.
    std::vector<unsigned char> Texels(uB_UInt uiTexture, uB_UInt uiWidth, uB_UInt uiHeight)
    {
        std::vector<unsigned char> aub(4ull * uiWidth * uiHeight);
        EXPECT_TRUE(m_pkGfx->ReadTextureData(uiTexture, 0, 0, uiWidth, uiHeight, aub.data()));
        return aub;
    }
};

#endif
