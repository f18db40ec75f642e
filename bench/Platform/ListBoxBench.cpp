// A list box of text items in rows (VER_EXT) on the software back end at 800 x 480: one scrolling frame (scrolled by one item height, its area redrawn) with 10,000 items against 100 items and against cairo drawing the same visible rows (filled rectangles and DejaVu texts through cairo's FreeType face); and filling the list by AddItem with arranging against adding without it and arranging once.
#include "BenchScreen.h"
#include "Control/GUIListBox.h"
#include "Control/GUIListItem.h"
#include "Control/GUIScrollBar.h"
#include "Control/GUIText.h"
#include "FntWrapFreeType.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIResourceManager.h"
#include "GUIValue.h"

#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <vector>

namespace
{
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const int ciFontSize = 16;
const int ciItemHeight = 24;
const int ciItemWidth = 760;
const uB_UInt cuiListBackground = 0xFFFFFFFFu;
const uB_UInt cuiText = 0xFF000000u;

uB_UInt RowColour(int i) { return i % 2 == 0 ? 0xFFE8F0FFu : 0xFFFFF4E0u; }
std::string RowText(int i) { return "Entry " + std::to_string(i) + ": " + PhraseText(24); }

class CBenchRoot : public CGUI
{
public:
    CBenchRoot() : CGUI(0.0f, 0.0f, static_cast<uB_Value>(ciScreenWidth), static_cast<uB_Value>(ciScreenHeight), ID())
    {
    }
    static ObjectHandle_t ID() { return static_cast<ObjectHandle_t>(1); }
};

// The back end over the frame, DejaVu Sans (font 1) through FreeType, a root of the screen's size
// and a list box over the whole screen.
struct ListSetup
{
    ListSetup() : kScreen(true)
    {
        CFntWrapFreeType::CreateInstance(0x100000, 10, 10);
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            uB_String(cpcFont), static_cast<FontResource_t>(1), ciFontSize, CFntWrap::FNT_NORMAL, false);
        pkRoot.reset(new CBenchRoot());
        NewBox();
    }
    ~ListSetup()
    {
        pkRoot.reset();
        CGUIEventHandler::DeleteInstance();
        CFntWrap::DeleteInstance();
    }
    // An empty list box in place of the one there.
    void NewBox()
    {
        delete pkBox;
        pkBox = new CGUIListBox(pkRoot.get(), 0, 0, static_cast<uB_Value>(ciScreenWidth),
                                static_cast<uB_Value>(ciScreenHeight), CGUIListBox::VER_EXT, false,
                                static_cast<ObjectHandle_t>(2));
        pkBox->SetBgColor(cuiListBackground);
        kScreen.kGfx.ResetInvalidation();
    }
    // The texts made beforehand, so that filling measures the list box only.
    static std::vector<std::unique_ptr<CGUIListItem>> Items(int iCount)
    {
        std::vector<std::unique_ptr<CGUIListItem>> ak;
        for (int i = 0; i < iCount; ++i)
        {
            CGUIListItem* pk = new CGUIListItem(nullptr, 0, 0, ciItemWidth, ciItemHeight, uB_String(RowText(i).c_str()),
                                                false, 0, 0, DUMMY_IMAGE, NO_HANDLE);
            pk->SetBackgroundColor(RowColour(i));
            pk->GetLabel()->SetFont(static_cast<FontResource_t>(1));
            pk->GetLabel()->SetTextColor(cuiText, cuiText, cuiText, cuiText);
            ak.emplace_back(pk);
        }
        return ak;
    }
    void Fill(std::vector<std::unique_ptr<CGUIListItem>>& rakItems, bool bArrangeEach)
    {
        for (std::unique_ptr<CGUIListItem>& rpk : rakItems)
            pkBox->AddItem(rpk.release(), bArrangeEach);
        if (!bArrangeEach)
            pkBox->AdjustArrangement();
    }
    // The invalidated area drawn, as a frame does.
    void Frame()
    {
        kScreen.kGfx.RedrawGUI();
        benchmark::ClobberMemory();
    }

    ScreenSetup kScreen;
    std::unique_ptr<CBenchRoot> pkRoot;
    CGUIListBox* pkBox = nullptr;
};

// One frame of scrolling: the list moves by one item height (down, then back up, so that every
// frame is alike) and the list box's area is redrawn.
void BM_ListBox_ScrollFrame(benchmark::State& state)
{
    const int iCount = static_cast<int>(state.range(0));
    ListSetup kSetup;
    std::vector<std::unique_ptr<CGUIListItem>> akItems = ListSetup::Items(iCount);
    kSetup.Fill(akItems, false);
    CGUIScrollBar* pkBar = kSetup.pkBox->GetVerticalScrollbar();
    if (pkBar == nullptr || pkBar->IsInvisible())
    {
        state.SkipWithError("no vertical scroll bar");
        return;
    }
    // Rows from the middle of the list (or from the start of a short one).
    const int iTop = iCount > 1000 ? iCount / 2 : 0;
    pkBar->SetValue(CGUIValue(iTop * ciItemHeight));
    kSetup.pkBox->InvalidateArea();
    kSetup.Frame();
    if (kSetup.kScreen.akFrame[5 * ciScreenWidth + 700] != RowColour(iTop))
    {
        state.SkipWithError("the rows were not drawn");
        return;
    }
    int iStep = ciItemHeight;
    for (auto _ : state)
    {
        pkBar->SetValue(CGUIValue(iTop * ciItemHeight + (iStep > 0 ? iStep : 0)));
        iStep = -iStep;
        kSetup.pkBox->InvalidateArea();
        kSetup.Frame();
    }
    state.SetLabel(std::to_string(iCount) + " items");
}
BENCHMARK(BM_ListBox_ScrollFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// cairo: the rows visible in one frame (the list's background, each row's rectangle and text in
// DejaVu Sans through cairo's FreeType face) on an ARGB32 image surface of the screen's size.
void BM_Cairo_ListRows(benchmark::State& state)
{
    FT_Library pkLibrary = nullptr;
    FT_Face pkFace = nullptr;
    if (FT_Init_FreeType(&pkLibrary) != 0 || FT_New_Face(pkLibrary, cpcFont, 0, &pkFace) != 0)
    {
        state.SkipWithError("no FreeType face");
        return;
    }
    cairo_surface_t* pkSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ciScreenWidth, ciScreenHeight);
    cairo_t* pkCairo = cairo_create(pkSurface);
    cairo_font_face_t* pkCairoFace = cairo_ft_font_face_create_for_ft_face(pkFace, 0);
    cairo_set_font_face(pkCairo, pkCairoFace);
    cairo_set_font_size(pkCairo, ciFontSize);
    cairo_font_extents_t kExtents;
    cairo_font_extents(pkCairo, &kExtents);
    std::vector<std::string> akTexts;
    const int iRows = ciScreenHeight / ciItemHeight + 1;
    for (int i = 0; i < iRows + 1; ++i)
        akTexts.push_back(RowText(5000 + i));
    const auto Colour = [&](uB_UInt ui) {
        cairo_set_source_rgba(pkCairo, ((ui >> 16) & 0xFF) / 255.0, ((ui >> 8) & 0xFF) / 255.0, (ui & 0xFF) / 255.0,
                              (ui >> 24) / 255.0);
    };
    int iOffset = 0;
    for (auto _ : state)
    {
        Colour(cuiListBackground);
        cairo_rectangle(pkCairo, 0, 0, ciScreenWidth, ciScreenHeight);
        cairo_fill(pkCairo);
        for (int r = 0; r < iRows; ++r)
        {
            const int i = r + iOffset;
            Colour(RowColour(i));
            cairo_rectangle(pkCairo, 0, r * ciItemHeight, ciItemWidth, ciItemHeight);
            cairo_fill(pkCairo);
            Colour(cuiText);
            cairo_move_to(pkCairo, 0, r * ciItemHeight + kExtents.ascent);
            cairo_show_text(pkCairo, akTexts[static_cast<size_t>(i)].c_str());
        }
        cairo_surface_flush(pkSurface);
        iOffset = 1 - iOffset;
        benchmark::ClobberMemory();
    }
    cairo_destroy(pkCairo);
    cairo_font_face_destroy(pkCairoFace);
    cairo_surface_destroy(pkSurface);
    FT_Done_Face(pkFace);
    FT_Done_FreeType(pkLibrary);
}
BENCHMARK(BM_Cairo_ListRows)->Unit(benchmark::kMicrosecond);

// A fresh list box filled with the items one AddItem at a time: arranging after each (1) or
// arranging once at the end (0).
void BM_ListBox_Fill(benchmark::State& state)
{
    const bool bArrangeEach = state.range(0) != 0;
    const int iCount = static_cast<int>(state.range(1));
    ListSetup kSetup;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<std::unique_ptr<CGUIListItem>> akItems = ListSetup::Items(iCount);
        state.ResumeTiming();
        kSetup.Fill(akItems, bArrangeEach);
        state.PauseTiming();
        kSetup.NewBox();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(bArrangeEach ? "arranging each" : "arranging once") + ", " + std::to_string(iCount) +
                   " items");
}
BENCHMARK(BM_ListBox_Fill)->Args({0, 10000})->Args({1, 10000})->Unit(benchmark::kMillisecond);
}  // namespace
