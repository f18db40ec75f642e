// uDrw_BitmapA8: what is particular to the A8 format: its dispatch table.
#include "uDrw_BitmapA8.h"

#include "uDrw_DrawDispatch.h"
#include "uDrw_Linedraw.h"
#include "uDrw_Polydraw.h"

namespace
{
typedef uDrw_PixelA8_Access Acc;

// The line, dot and polygon instances this format draws with. Entries stay null until their
// algorithm is part of the library; a null entry draws nothing. A byte has no alpha of its own:
// weighted pixels blend by the weight alone.
constexpr uDrw_DrawDispatch BuildDispatch()
{
    uDrw_DrawDispatch kTable{};
    kTable.pfnDrawLine = &uDrw_Linedraw<uDrw_PixelA8, uDrw_OffsetA8, Acc, false>::DrawLine;
    kTable.pfnDrawDot = &uDrw_Linedraw<uDrw_PixelA8, uDrw_OffsetA8, Acc, false>::DrawDot;
    kTable.pfnRenderPrimitivePoly = &uDrw_Polydraw<uDrw_PixelA8, uDrw_OffsetA8, Acc, false>::DrawPolygon;
    return kTable;
}

constexpr uDrw_DrawDispatch ms_kDispatch = BuildDispatch();
}  // namespace

uDrw_BitmapA8::uDrw_BitmapA8(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                             void* pBitmapBuffer)
    : uDrw_TBitmap(pkScreen, uiWidth, uiHeight, ubBBT, pBitmapBuffer, uDrw::BM_ALPHA8, ms_kDispatch)
{
}
