// ArabicUTFConverter: contextual shaping of Arabic letters into presentation forms, and back.
#ifndef ARABICUTFCONVERTER_H
#define ARABICUTFCONVERTER_H

#include "uB_String.h"

// A letter and its presentation forms; 0 where a form does not exist.
struct CharRep_t
{
    uB_UTF16 code;
    uB_UTF16 mIsolated;
    uB_UTF16 mInitial;
    uB_UTF16 mMedial;
    uB_UTF16 mFinal;
};

// A lam-alef ligature: code holds lam and the alef; it has no initial or medial form.
struct CombCharRep_t
{
    uB_UTF16 code[2];
    uB_UTF16 mIsolated;
    uB_UTF16 mInitial;
    uB_UTF16 mMedial;
    uB_UTF16 mFinal;
};

class ArabicUTFConverter
{
public:
    // The display text: letters in their contextual forms, lam-alef pairs as ligatures, reordered
    // for display. bConverted tells whether any letter was shaped; a text without Arabic letters
    // comes back unchanged. Units beyond the resolver's 1024 are kept, in logical order.
    static uB_String ConvertArabic(const uB_String& kSource, uB_Bool& bConverted);
    // From display text back to logical text: ligatures expanded to two letters, forms turned
    // into base letters when bGlobalCodePresentation is true, then reordered.
    static uB_String GetInternTextData(const uB_String& kSource, const uB_Bool& bGlobalCodePresentation);
    // The text's units; ruiLength becomes its length with every lam-alef ligature counted twice.
    static const uB_UTF16* GetTextInUTF16(const uB_String& kSource, uB_UInt& ruiLength);

    // Shapes up to uiLength units (or to the first 0) into pcOutputString, which must hold
    // uiLength + 1 units; returns the units written, followed by a 0 unit. Sets bConverted when
    // a letter was shaped (never clears it).
    static uB_UInt ShapeArabic(const uB_UTF16* pcInputString, const uB_UInt& uiLength, uB_UTF16* pcOutputString,
                               uB_Bool& bConverted);
    // Expands ligatures (alef first, as display order has it) into pcOutputString, which must hold
    // the expanded length + 1 units; returns the units written, followed by a 0 unit.
    static uB_UInt GetTextContextualForm(const uB_UTF16* pcInputString, const uB_UInt& uiLength,
                                         uB_UTF16* pcOutputString, const uB_Bool& bGlobalCodePresentation);

    // The base letter of a letter or any of its forms, else 0.
    static uB_UTF16 GetCode(uB_UTF16 c);
    static uB_Bool CharacterMapContains(uB_UTF16 c);
    static uB_Bool IsArabicChar(uB_UTF16 c);
    // The row of c's base letter, else all 0.
    static CharRep_t GetCharRep(uB_UTF16 c);
    // For a lam-alef ligature (isolated or final): its lam and alef, else null.
    static const uB_UTF16* GetCombCode(uB_UTF16 c);
    static uB_Bool CombiCharacterMapContains(uB_UTF16 c);
    // The row of a lam-alef ligature, else all 0.
    static CombCharRep_t GetcombCharRep(uB_UTF16 c);
    // The ligature row whose lam and alef are the base letters of c1 and c2, else all 0.
    static CombCharRep_t GetCombCharRep(uB_UTF16 c1, uB_UTF16 c2);
    // A mark that is skipped when looking for a letter's neighbours.
    static uB_Bool IsTransparent(uB_UTF16 c);
};

#endif
