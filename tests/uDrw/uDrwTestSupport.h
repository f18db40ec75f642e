// Shared helpers of the graphics-library tests: a minimal concrete bitmap and a library scope.
#ifndef UDRW_TESTSUPPORT_H
#define UDRW_TESTSUPPORT_H

#include "uDrw.h"
#include "uDrw_Bitmap.h"

// A bitmap that implements only the pure operations, so the base class's own behaviour shows.
class TestBitmap : public uDrw_Bitmap
{
public:
    TestBitmap(uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiType = uDrw::BM_UNKNWON)
        : uDrw_Bitmap(uiWidth, uiHeight, uDrw::BBT_RAM)
    {
        m_uiType = uiType;
    }
    void* Lock() override { return m_pkData; }
    void Unlock(uB_UInt, uB_UInt, uB_UInt, uB_UInt) override {}
    void DrawLine(const uDrw_Vector2&, const uDrw_Vector2&, uDrw_Color, uB_Flag, uB_Value, uB_Value) override {}
    void DrawPolygon(const uDrw_Coord2D*, uB_UInt, uDrw_Color, uB_Flag) override {}
    void Clear(uDrw_Color) override {}
    void FillRect(uB_UInt, uB_UInt, uB_Int, uB_Int, uDrw_ColorARGB32, uB_Flag) override {}
};

// Starts the library for one test and ends it again.
class LibraryScope
{
public:
    LibraryScope() : m_pkLib(uDrw::Init()) {}
    ~LibraryScope()
    {
        if (m_pkLib != nullptr)
            uDrw::Exit();
    }
    uDrw* Get() const { return m_pkLib; }

private:
    uDrw* m_pkLib;
};

#endif
