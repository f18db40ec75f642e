// CGUIBiDiHelper and the bidirectional resolver: display order and embedding levels of UTF-16 text.
#ifndef GUIBIDIHELPER_H
#define GUIBIDIHELPER_H

#include "uB_String.h"

// The global BiDi switch. While it is on, text objects shape and reorder every text they receive,
// and the resolver forces an odd (right-to-left) paragraph level.
class CGUIBiDiHelper
{
public:
    // Directional classes of the resolver. The classification never yields R, NSM or the explicit
    // embedding classes; they exist for the state tables.
    enum BidiClass_t : int
    {
        ON = 0,  // other neutral
        L = 1,
        R = 2,
        AN = 3,  // Arabic number
        EN = 4,  // European number
        AL = 5,  // Arabic letter
        NSM = 6,
        CS = 7,  // common separator
        ES = 8,  // European separator
        ET = 9,  // European terminator
        BN = 10,  // boundary neutral
        S = 11,  // segment separator
        WS = 12,  // whitespace
        B = 13,  // paragraph separator
        RLO = 14,
        RLE = 15,
        LRO = 16,
        LRE = 17,
        PDF = 18
    };

    // Units resolved per call; the rest of a longer text is left as it is.
    static constexpr int ciMaxUnits = 1024;

    static void SetActive(const uB_Bool& bActive);
    static uB_Bool IsActive();
    // True when the switch is on and the text holds a Hebrew or Arabic unit (U+0590-U+05FE,
    // U+0600-U+06FE or U+FE80-U+FEF3).
    static uB_Bool IsBiDi(const uB_String& kText);

private:
    static uB_Bool ms_bActive;
};

// Reorders pszText in place for display: the first paragraph (its separator included) within the
// first 1024 units. Writes a 0 unit at index min(cch, 1024), so the buffer must hold that unit.
// Returns the number of units processed. A negative cch counts as 0.
int BidiResolve(unsigned short* pszText, int cch);

// Writes the resolved level of each of the first min(length, 1024) units to piLevels, in logical
// order, with the paragraph level found in the text (the switch does not force it). Units behind
// the first paragraph separator are never reordered and get level 0.
void GetEmbeddingLevels(const uB_String& kText, int* piLevels);

// L for an even level, R for an odd one.
int EmbeddingDirection(int iLevel);

#endif
