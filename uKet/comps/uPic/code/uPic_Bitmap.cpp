// uPic_Bitmap: ownership and queries of a loaded colour and alpha bitmap pair.
#include "uPic_Bitmap.h"

#include "uDrw_Bitmap.h"

// Both pointers start null, so the size and type queries return 0 and HasAlpha is false until
// SetBitmap or SetAlpha.
uPic_Bitmap::uPic_Bitmap(uB_Bool bReleaseByClass)
    : m_pkBitmap(nullptr), m_pkAlpha(nullptr), m_bReleaseByClass(bReleaseByClass)
{
}

uPic_Bitmap::~uPic_Bitmap()
{
    // Without the flag, the bitmaps are neither released nor cleared; whoever else holds them
    // keeps them.
    if (!m_bReleaseByClass)
        return;
    if (m_pkBitmap != nullptr)
        m_pkBitmap->Release();
    if (m_pkAlpha != nullptr)
        m_pkAlpha->Release();
    m_pkBitmap = nullptr;
    m_pkAlpha = nullptr;
}

uB_UInt uPic_Bitmap::GetWidth() const { return m_pkBitmap != nullptr ? m_pkBitmap->GetWidth() : 0; }

uB_UInt uPic_Bitmap::GetHeight() const { return m_pkBitmap != nullptr ? m_pkBitmap->GetHeight() : 0; }

uB_UInt uPic_Bitmap::GetType() const { return m_pkBitmap != nullptr ? m_pkBitmap->GetType() : 0; }

uB_UInt uPic_Bitmap::GetAlphaType() const { return m_pkAlpha != nullptr ? m_pkAlpha->GetType() : 0; }

// A held alpha bitmap counts even when no colour bitmap is set.
uB_Bool uPic_Bitmap::HasAlpha() const
{
    if (m_pkAlpha != nullptr)
        return true;
    return m_pkBitmap != nullptr && m_pkBitmap->HasAlpha();
}
