// CGUITransitionDissolve: reveals the destination tile by tile from its top-left corner.
#ifndef GUITRANSITIONDISSOLVE_H
#define GUITRANSITIONDISSOLVE_H

#include "GUIRect.h"
#include "Transition/GUITransitionBase.h"

// Draws nothing itself: both objects are moved out of the way and back so that the screen keeps
// the source's pixels, and each step invalidates the tiles of a 10 x 10 grid over the
// destination that the spreading front has reached, so that the normal partial redraw shows the
// destination there. About 21 steps whatever the time; no easing.
class CGUITransitionDissolve : public CGUITransitionBase
{
public:
    static const uB_UInt cuiTiles = 10;

    CGUITransitionDissolve(const uB_UInt& uiTransitionTime, const uB_Bool& bAutoDelete);

    void InitTransition() override;
    void EndTransition() override;
    void UpdateTransition(uB_Value vProgress) override;

    // Indexed [column][row].
    uB_Bool IsTileSet(uB_UInt uiColumn, uB_UInt uiRow) const { return m_abTiles[uiColumn][uiRow]; }

private:
    static void PutBack(CGUIObject* pkObject, const CGUIRect& kRect);

    CGUIRect m_kSourceRect;
    CGUIRect m_kDestinationRect;
    uB_Bool m_abTiles[cuiTiles][cuiTiles];
    uB_Bool m_bFirstStepOfTransition;
};

#endif
