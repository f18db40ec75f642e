// uDrw_DebugFont: the built-in 8-pixel proportional font for diagnostic text.
#ifndef UDRW_DEBUGFONT_H
#define UDRW_DEBUGFONT_H

#include "uB_Types.h"

// One record per character code: glyph width (0: no glyph) and the offset of its first
// pixel in the unpacked pixels.
struct chardef
{
    int xsize;
    int xoffset;
};

// Unpacks the compiled-in glyphs into one byte per pixel (255 ink, 0 blank). A second call
// keeps the font as it is. The library's exit shuts it down.
void DebugFont_Init();
// Frees the unpacked font; harmless when it was never built.
void DebugFont_Shutdown();
long DebugFont_GetHeight();
// False (outputs untouched) before DebugFont_Init or for a null ppData. Otherwise the width
// and height 8; for a character without a glyph *ppData is null and the result false, else
// *ppData is the glyph's first pixel (rows of width bytes) and the result true.
bool DebugFont_GetChar(unsigned char c, void** ppData, long& riWidth, long& riHeight);

#endif
