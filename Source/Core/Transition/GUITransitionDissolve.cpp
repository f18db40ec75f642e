// CGUITransitionDissolve: the tile grid and the invalidation of the reached tiles.
#include "Transition/GUITransitionDissolve.h"

#include "GUIComponentManager.h"
#include "GUISaturate.h"
#include "GfxWrap.h"

#include <cstring>

namespace
{
// Out of sight: the largest float.
const uB_Value cvFarAway = 3.4028235e38f;
// Steps per dissolve; the constructor derives the frame rate from this and the transition time.
const uB_Value cvStepsPerDissolve = 21.0f;

// Returns an empty rectangle for a null object, so InitTransition can record both ends
// unconditionally.
CGUIRect RectOf(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
        return CGUIRect();
    return CGUIRect(pkObject->GetRelXPos(), pkObject->GetRelYPos(), pkObject->GetRelXPosREdge(),
                    pkObject->GetRelYPosBEdge());
}
}  // namespace

CGUITransitionDissolve::CGUITransitionDissolve(const uB_UInt& uiTransitionTime, const uB_Bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete), m_bFirstStepOfTransition(false)
{
    std::memset(m_abTiles, 0, sizeof(m_abTiles));
    // 1000 / time x 21 in single precision, truncated: a time of 0 gives an infinite rate and one
    // above 21000 ms a rate of 0, which the base takes as the shortest and the longest interval.
    if (uiTransitionTime == 0)
    {
        SetFrameRate(0xFFFFFFFFu);
        return;
    }
    const uB_Value vRate = 1000.0f / static_cast<uB_Value>(uiTransitionTime) * cvStepsPerDissolve;
    SetFrameRate(GUITruncToSize(vRate));
}

void CGUITransitionDissolve::InitTransition()
{
    // Each run starts from an empty grid. The flag makes the next step do the swap instead of
    // spreading tiles.
    std::memset(m_abTiles, 0, sizeof(m_abTiles));
    m_bFirstStepOfTransition = true;
    // The rectangles are taken before the destination is moved away, so EndTransition can restore
    // both places.
    m_kSourceRect = RectOf(m_pkSource);
    m_kDestinationRect = RectOf(m_pkDest);
    // The destination is parked out of sight until the first step moves it back.
    if (m_pkDest != nullptr)
        m_pkDest->SetRelXPos(cvFarAway);
}

void CGUITransitionDissolve::UpdateTransition(uB_Value)
{
    if (m_bFirstStepOfTransition)
    {
        // Swapped without invalidating: the screen keeps showing the source's pixels.
        if (m_pkSource != nullptr)
            m_pkSource->SetRelXPos(cvFarAway);
        if (m_pkDest != nullptr)
            m_pkDest->SetRelXPos(m_kDestinationRect.GetX1());
        m_bFirstStepOfTransition = false;
        return;
    }
    if (m_pkDest == nullptr)
        return;

    // The destination is cut into cuiTiles by cuiTiles tiles in absolute coordinates, which the
    // repaint requests below need.
    const uB_Value vTileWidth = m_pkDest->GetWidth() / static_cast<uB_Value>(cuiTiles);
    const uB_Value vTileHeight = m_pkDest->GetHeight() / static_cast<uB_Value>(cuiTiles);
    const uB_Value vLeft = m_pkDest->GetAbsXPos();
    const uB_Value vTop = m_pkDest->GetAbsYPos();
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();

    // New marks go into a copy while neighbours are tested on the old grid. This makes the front
    // advance one tile per step instead of running across the grid in a single pass.
    uB_Bool abCopy[cuiTiles][cuiTiles];
    std::memcpy(abCopy, m_abTiles, sizeof(abCopy));
    // The corner is seeded on every step, so spreading starts at tile 0,0. Step one reaches 1,0
    // and 0,1; step two reaches 0,0, 2,0, 1,1 and 0,2; each later step goes one diagonal further.
    m_abTiles[0][0] = true;
    for (uB_UInt j = 0; j < cuiTiles; ++j)
    {
        for (uB_UInt i = 0; i < cuiTiles; ++i)
        {
            // A tile is reached when any of its four neighbours is marked. Reached tiles are
            // invalidated again on every later step.
            const uB_Bool bReached = (i > 0 && m_abTiles[i - 1][j]) || (j > 0 && m_abTiles[i][j - 1]) ||
                                     (i + 1 < cuiTiles && m_abTiles[i + 1][j]) ||
                                     (j + 1 < cuiTiles && m_abTiles[i][j + 1]);
            if (!bReached)
                continue;
            abCopy[i][j] = true;
            const uB_Value vX = vLeft + static_cast<uB_Value>(i) * vTileWidth;
            const uB_Value vY = vTop + static_cast<uB_Value>(j) * vTileHeight;
            // Repainting the tile shows the destination there, since it now stands in the place
            // while the source is away.
            rkGfx.InvalidateRect(CGUIRect(vX, vY, vX + vTileWidth, vY + vTileHeight));
        }
    }
    std::memcpy(m_abTiles, abCopy, sizeof(m_abTiles));
}

// Restores position and size and invalidates, so the whole object repaints at the end.
void CGUITransitionDissolve::PutBack(CGUIObject* pkObject, const CGUIRect& kRect)
{
    if (pkObject == nullptr)
        return;
    pkObject->SetRelXPos(kRect.GetX1());
    pkObject->SetRelYPos(kRect.GetY1());
    pkObject->SetWidth(kRect.GetWidth());
    pkObject->SetHeight(kRect.GetHeight());
    pkObject->InvalidateArea();
}

// Puts both objects back at the rectangles recorded in InitTransition.
void CGUITransitionDissolve::EndTransition()
{
    PutBack(m_pkSource, m_kSourceRect);
    PutBack(m_pkDest, m_kDestinationRect);
}
