// uDrw_Pattern: 256 colours of one line-pattern repetition interpolated from key colours, and their reverse.
#ifndef UDRW_PATTERN_H
#define UDRW_PATTERN_H

#include "uDrw_Bitmap.h"

// Interpolation weights of the pattern, 16.16, by the 1/64 step of the position's fraction.
extern const uB_Fixed g_fxWeights[64];

class uDrw_Pattern
{
public:
    // Entry i lies between key colours floor(i * n / 256) and the next (the last wraps to the
    // first), converted with pkBitmap's ColorFromARGB. No colours (n 0 or a null list) or no
    // bitmap give an all-zero pattern; uDrw_Screen::CreatePattern refuses them.
    uDrw_Pattern(uDrw_ColorARGB32* puiRGB32Colors, uB_UInt uiNbOfColors, uDrw_Bitmap* pkBitmap);
    virtual ~uDrw_Pattern();

    const uDrw_Color* GetColors() const { return aclColors; }
    void Release() { delete this; }

    uDrw_Color aclColors[256];
    // Entry 255 - i is entry i of aclColors; lies directly after aclColors.
    uDrw_Color aclColors2[256];
};

#endif
