// Blits read only inside their source and alpha bitmaps, with BLIT_NOCLIP too: one table over destination formats, source and mask types and calls.
#include "uDrwTestSupport.h"

#include "uDrw_Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Each call reads a 2 x 2 bitmap ("small") as its source, its coverage or its mask; the alpha
// forms pair it with a 6 x 6 bitmap ("big") in the other role.
enum Call
{
    BLIT,
    COLOR,
    TWO_COLOR,
    ALPHA_SMALL_MASK,
    ALPHA_SMALL_SOURCE,
    STRETCH,
    STRETCH_COLOR,
    STRETCH_TWO_COLOR,
    STRETCH_ALPHA_SMALL_MASK,
    STRETCH_ALPHA_SMALL_SOURCE,
    ROT,
    ROT_COLOR,
    ROT_TWO_COLOR,
    ROT_ALPHA_SMALL_MASK,
    ROT_ALPHA_SMALL_SOURCE,
    CALLS
};
const char* const apcCallNames[CALLS] = {"Blit",
                                         "BlitColor",
                                         "Blit2Color",
                                         "BlitAlpha, small mask",
                                         "BlitAlpha, small source",
                                         "StretchBlit",
                                         "StretchBlitColor",
                                         "StretchBlit2Color",
                                         "StretchBlitAlpha, small mask",
                                         "StretchBlitAlpha, small source",
                                         "RotBlit",
                                         "RotBlitColor",
                                         "RotBlit2Color",
                                         "RotBlitAlpha, small mask",
                                         "RotBlitAlpha, small source"};

bool IsUnscaled(Call e) { return e <= ALPHA_SMALL_SOURCE; }
bool TakesTwoBitmaps(Call e)
{
    return e == ALPHA_SMALL_MASK || e == ALPHA_SMALL_SOURCE || e == STRETCH_ALPHA_SMALL_MASK ||
           e == STRETCH_ALPHA_SMALL_SOURCE || e == ROT_ALPHA_SMALL_MASK || e == ROT_ALPHA_SMALL_SOURCE;
}

const uB_UInt cuiWhite = 0xFFFFFFFFu;

// The call over an n x n rectangle from (0, 0), drawn at (1, 1) unscaled and unrotated.
void Draw(uDrw_Bitmap& d, Call eCall, uDrw_Bitmap* s, uDrw_Bitmap* b, uB_UInt n, uB_Flag f)
{
    switch (eCall)
    {
    case BLIT: d.Blit(s, n, n, 0, 0, 1, 1, f, 255, 0); break;
    case COLOR: d.BlitColor(s, n, n, 0, 0, 1, 1, cuiWhite, f, 255); break;
    case TWO_COLOR: d.Blit2Color(s, n, n, 0, 0, 1, 1, cuiWhite, cuiWhite, f, 255); break;
    case ALPHA_SMALL_MASK: d.BlitAlpha(b, s, n, n, 0, 0, 1, 1, f, 255); break;
    case ALPHA_SMALL_SOURCE: d.BlitAlpha(s, b, n, n, 0, 0, 1, 1, f, 255); break;
    case STRETCH: d.StretchBlit(s, n, n, 0, 0, n, n, 1, 1, f, 255, 0); break;
    case STRETCH_COLOR: d.StretchBlitColor(s, n, n, 0, 0, n, n, 1, 1, cuiWhite, f, 255); break;
    case STRETCH_TWO_COLOR: d.StretchBlit2Color(s, n, n, 0, 0, n, n, 1, 1, cuiWhite, cuiWhite, f, 255); break;
    case STRETCH_ALPHA_SMALL_MASK: d.StretchBlitAlpha(b, s, n, n, 0, 0, n, n, 1, 1, f, 255); break;
    case STRETCH_ALPHA_SMALL_SOURCE: d.StretchBlitAlpha(s, b, n, n, 0, 0, n, n, 1, 1, f, 255); break;
    case ROT: d.RotBlit(s, n, n, 0, 0, 1, 1, 0, f, 1, 1, 0, 0, 255, 0); break;
    case ROT_COLOR: d.RotBlitColor(s, n, n, 0, 0, 1, 1, cuiWhite, 0, f, 1, 1, 0, 0, 255); break;
    case ROT_TWO_COLOR: d.RotBlit2Color(s, n, n, 0, 0, 1, 1, cuiWhite, cuiWhite, 0, f, 1, 1, 0, 0, 255); break;
    case ROT_ALPHA_SMALL_MASK: d.RotBlitAlpha(b, s, n, n, 0, 0, 1, 1, 0, f, 1, 1, 0, 0, 255); break;
    case ROT_ALPHA_SMALL_SOURCE: d.RotBlitAlpha(s, b, n, n, 0, 0, 1, 1, 0, f, 1, 1, 0, 0, 255); break;
    default: break;
    }
}

// A bitmap of the screen over a buffer of 256 bytes, every byte ubFill: a bitmap smaller than
// that is followed by guard bytes that read as full coverage, an opaque white pixel or an
// inside two-colour code, so that a call reading past the bitmap draws there.
class Surface
{
public:
    Surface(uDrw_Screen* pkScreen, uB_UInt uiType, uB_UInt uiSide, uB_UByte ubFill)
        : m_aub(256, ubFill),
          m_pkBmp(pkScreen->CreateBitmap(uiType, uiSide, uiSide, uDrw::BBT_RAM, m_aub.data()))
    {
    }
    ~Surface()
    {
        if (m_pkBmp != nullptr)
            m_pkBmp->Release();
    }
    uDrw_Bitmap* B() const { return m_pkBmp; }
    const std::vector<uB_UByte>& Bytes() const { return m_aub; }

private:
    std::vector<uB_UByte> m_aub;
    uDrw_Bitmap* m_pkBmp;
};

const uB_UInt auiDestTypes[] = {uDrw::BM_ARGB32,   uDrw::BM_RGB32,  uDrw::BM_RGB565, uDrw::BM_RGB555,
                                uDrw::BM_ARGB4444, uDrw::BM_ALPHA8, uDrw::BM_ALPHA1};
const uB_UInt auiSourceTypes[] = {uDrw::BM_ARGB32,   uDrw::BM_RGB32,  uDrw::BM_RGB565,   uDrw::BM_RGB555,
                                  uDrw::BM_ARGB4444, uDrw::BM_ALPHA8, uDrw::BM_ALPHA5_2, uDrw::BM_ALPHA1};
}  // namespace

// A rectangle of 4 x 4 over the 2 x 2 bitmap, with or without BLIT_NOCLIP (which lifts only the
// destination's clip rectangle): the unscaled forms cut it to the bitmaps and draw what the
// exact 2 x 2 rectangle draws; the stretched and rotated forms refuse a source rectangle that
// reaches past either bitmap and draw nothing. Every pair of destination format and call has
// source types that draw, except where the 1-bit format has no such operation.
TEST(BlitBounds, NoCallReadsPastItsSourceOrMask)
{
    LibraryScope kLib;
    uDrw_Screen* pkScreen = kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 8, 8, 1, 0);
    ASSERT_NE(nullptr, pkScreen);
    for (uB_UInt uiDest : auiDestTypes)
        for (int c = 0; c < CALLS; ++c)
        {
            const Call eCall = static_cast<Call>(c);
            int iDrawing = 0;
            for (uB_UInt uiSmall : auiSourceTypes)
                for (uB_UInt uiBig : auiSourceTypes)
                {
                    if (!TakesTwoBitmaps(eCall) && uiBig != uiSmall)
                        continue;
                    const std::string kWhat = std::string(apcCallNames[c]) + " into type " + std::to_string(uiDest) +
                                              ", small type " + std::to_string(uiSmall) + ", big type " +
                                              std::to_string(uiBig);
                    Surface kSmall(pkScreen, uiSmall, 2, 0xFF), kBig(pkScreen, uiBig, 6, 0xFF);
                    Surface kExact(pkScreen, uiDest, 6, 0);
                    ASSERT_TRUE(kSmall.B() != nullptr && kBig.B() != nullptr && kExact.B() != nullptr) << kWhat;
                    Draw(*kExact.B(), eCall, kSmall.B(), kBig.B(), 2, uDrw_Bitmap::BLIT_NOCLIP);
                    const std::vector<uB_UByte> kUntouched(256, 0);
                    if (kExact.Bytes() != kUntouched)
                        ++iDrawing;
                    for (uB_Flag ulFlags : {static_cast<uB_Flag>(uDrw_Bitmap::BLIT_NOCLIP), uB_Flag(0)})
                    {
                        Surface kOver(pkScreen, uiDest, 6, 0);
                        Draw(*kOver.B(), eCall, kSmall.B(), kBig.B(), 4, ulFlags);
                        EXPECT_EQ(IsUnscaled(eCall) ? kExact.Bytes() : kUntouched, kOver.Bytes())
                            << kWhat << ", flags " << ulFlags;
                    }
                }
            const bool bA1Lacks = uiDest == uDrw::BM_ALPHA1 && c != BLIT && c != COLOR && c != ALPHA_SMALL_MASK &&
                                  c != ALPHA_SMALL_SOURCE && c != ROT;
            EXPECT_EQ(!bA1Lacks, iDrawing > 0) << apcCallNames[c] << " into type " << uiDest;
        }
    pkScreen->Release();
}
