// The drawing benchmark's program end to end: a font and two written PNG images (the second unreadable), small
// counts, its trace read back. SDL's offscreen driver unless the registration asks for another.
#include "PngFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{
std::vector<std::string> RunProgram(const std::string& kCommand, int& riStatus)
{
    std::vector<std::string> akLines;
    FILE* pk = popen(kCommand.c_str(), "r");
    if (pk == nullptr)
    {
        riStatus = -1;
        return akLines;
    }
    char ac[4096];
    while (std::fgets(ac, sizeof(ac), pk) != nullptr)
        akLines.push_back(ac);
    riStatus = pclose(pk);
    return akLines;
}
}  // namespace

TEST(SpindrelProgram, RunsEveryTestWithAFontAndTheImageThatLoads)
{
    const char* pcDriver = std::getenv("SPINDREL_VIDEO_DRIVER");
    const std::string kDriver = pcDriver != nullptr ? pcDriver : "offscreen";
    const bool bTranslucent = kDriver != "offscreen";
    CTempDir kDir;
    std::vector<uint32_t> kPixels(48 * 40);
    for (size_t i = 0; i < kPixels.size(); ++i)
        kPixels[i] = (bTranslucent ? (static_cast<uint32_t>(i % 48) * 5u) << 24 : 0xFF000000u) | 0x2080C0u;
    const std::string kImage = kDir.File("image.png");
    ASSERT_TRUE(WritePngFile(kImage, 48, 40, kPixels, bTranslucent));
    const std::string kBroken = kDir.File("broken.png");
    std::FILE* pk = std::fopen(kBroken.c_str(), "wb");
    ASSERT_NE(pk, nullptr);
    std::fputs("not a picture", pk);
    std::fclose(pk);

    const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::string kCommand = "SDL_VIDEODRIVER=" + kDriver +
                                 " SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_RENDER_VSYNC=0 "
                                 FL_SPINDREL_PROGRAM " --runs 2 --primitives 5 --texts 5 --blits 3 --text --font " +
                                 kFont + " --summary-font " + kFont + " --image " + kImage + " --image " + kBroken;
    int iStatus = 0;
    const std::vector<std::string> akAll = RunProgram(kCommand, iStatus);
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0);
    std::vector<std::string> akInfo;
    for (const std::string& s : akAll)
        if (s.rfind("INFO: ", 0) == 0)
            akInfo.push_back(s.substr(6));
    ASSERT_EQ(akInfo.size(), 10u + 1 + 1 + 9 + 1 + 4 + 3 + 1 + 6 + 21 + 1 + 2);

    const std::regex kStandard("[A-Za-z]+: ;[0-9]+;ms/run ;[1-9][0-9]*;/s ;[0-9]+;ms ;[0-9]+;ms\n");
    const std::regex kScaled("[A-Za-z]+: [0-9]+\\.[0-9]{2}( [0-9]+\\.[0-9]{2})? [0-9]+ ;[0-9]+;ms/run ;[1-9][0-9]*;/s ;.*\n");
    EXPECT_EQ(akInfo[10], "Test Summary:\n");
    EXPECT_TRUE(std::regex_match(akInfo[11], std::regex("FillScreen: ;[0-9]+\\.[0-9]{6}ms/run\n"))) << akInfo[11];
    for (size_t i = 12; i < 21; ++i)
        EXPECT_TRUE(std::regex_match(akInfo[i], kStandard)) << akInfo[i];
    EXPECT_EQ(akInfo[21].rfind("Primitive Score: ", 0), 0u);
    EXPECT_EQ(akInfo[22], "Using Font: " + kFont + "\n");
    for (size_t i = 26; i < 29; ++i)
        EXPECT_TRUE(std::regex_match(akInfo[i], kStandard)) << akInfo[i];
    EXPECT_EQ(akInfo[29], "Using Image: " + kImage + "\n");
    EXPECT_TRUE(std::regex_match(akInfo[36], kStandard)) << akInfo[36];
    for (size_t i = 37; i < 57; ++i)
        EXPECT_TRUE(std::regex_match(akInfo[i], kScaled)) << akInfo[i];
    EXPECT_EQ(akInfo[57], "Using Image: " + kBroken + "\n");
    EXPECT_EQ(akInfo[58].rfind("TextScore: ", 0), 0u);
    EXPECT_EQ(akInfo[59].rfind("BlitScore: ", 0), 0u);
}
