// Test helpers: a memory screen drawn by the software graphics wrapper, with opaque single-colour images written as PNG files and registered with the resource manager, and the comparison of a frame with a committed reference picture.
#ifndef PNGSCREENSUPPORT_H
#define PNGSCREENSUPPORT_H

#include "GUIProperties.h"
#include "MemoryScreenSupport.h"
#include "PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Compares a frame with the committed picture kDir/kName.png; FL_UPDATE_REFERENCE_PICTURES writes it
// anew. On a mismatch the actual picture and the difference (differing pixels red) are written
// beside the reference.
inline void ExpectReferencePicture(const std::vector<uB_UInt>& akFrame, int iWidth, int iHeight,
                                   const std::string& kDir, const std::string& kName)
{
    const std::string kPath = kDir + "/" + kName + ".png";
    const std::vector<uint32_t> akOurs(akFrame.begin(), akFrame.end());
    if (std::getenv("FL_UPDATE_REFERENCE_PICTURES") != nullptr)
    {
        ASSERT_TRUE(WritePngFile(kPath, iWidth, iHeight, akOurs, false));
    }
    std::vector<uint32_t> akWant;
    int iW = 0;
    int iH = 0;
    ASSERT_TRUE(ReadPngFile(kPath, iW, iH, akWant)) << kPath;
    ASSERT_EQ(iW, iWidth);
    ASSERT_EQ(iH, iHeight);
    std::vector<uint32_t> akDiff(akWant.size(), 0xFF000000u);
    int iDiffering = 0;
    for (size_t t = 0; t < akWant.size(); ++t)
        if (akWant[t] != akOurs[t])
        {
            ++iDiffering;
            akDiff[t] = 0xFFFF0000u;
        }
    if (iDiffering != 0)
    {
        WritePngFile(kDir + "/" + kName + ".actual.png", iWidth, iHeight, akOurs, false);
        WritePngFile(kDir + "/" + kName + ".diff.png", iWidth, iHeight, akDiff, false);
        ADD_FAILURE() << iDiffering << " pixels differ from " << kPath << "; " << kName << ".actual.png and "
                      << kName << ".diff.png are beside it";
    }
}

// One image: its file name, size and colour.
struct PngImage_t
{
    const char* pcName;
    int w, h;
    uB_UInt uiColour;
};

class CPngScreenFixture : public ::testing::Test
{
protected:
    // The screen of the background colour, the images registered as IDs 1, 2, ... in order, and
    // a root of the screen's size.
    void SetUpScreen(int iWidth, int iHeight, uB_UInt uiBackground, const std::vector<PngImage_t>& akImages)
    {
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        m_uiBackground = uiBackground;
        m_pkScreen.reset(new CMemoryScreen(iWidth, iHeight, uiBackground));
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        int i = 1;
        for (const PngImage_t& k : akImages)
        {
            const std::string kPath = m_kDir.File(k.pcName);
            ASSERT_TRUE(WritePngFile(kPath, k.w, k.h, std::vector<uint32_t>(size_t(k.w) * k.h, k.uiColour), false));
            rkResources.RegisterImageResource(uB_String(kPath.c_str()), static_cast<ImageResource_t>(i++), false);
        }
        m_pkRoot.reset(new CTestRoot(static_cast<float>(iWidth), static_cast<float>(iHeight)));
    }
    void TearDown() override
    {
        m_pkRoot.reset();
        m_pkScreen.reset();
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteProperties();
    }
    static CGUIProperties& Props() { return CGUIComponentManager::GetInstance().GetProperties(); }
    // Clears the screen and lets the object draw itself over the whole screen.
    void Draw(CGUIObject& rkObject)
    {
        m_pkRoot->UpdateInvalidation();
        m_pkScreen->Clear(m_uiBackground);
        rkObject.DoDraw();
    }
    uB_UInt At(int x, int y) const { return m_pkScreen->At(x, y); }
    // Each channel within 2: shapes' edges and blends may round a step.
    static bool Near(uB_UInt uiA, uB_UInt uiB) { return ChannelsWithin(uiA, uiB, 2); }

    CTempDir m_kDir;
    uB_UInt m_uiBackground = 0;
    std::unique_ptr<CMemoryScreen> m_pkScreen;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

#endif
