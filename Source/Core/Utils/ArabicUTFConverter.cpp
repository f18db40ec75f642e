// ArabicUTFConverter: letter and ligature tables of Arabic Presentation Forms-B, contextual
// shaping, and the way back from display text to logical text.
#include "ArabicUTFConverter.h"

#include "GUIBiDiHelper.h"

namespace
{
const uB_UTF16 cwcLam = 0x0644;
const uB_UTF16 cwcTatweel = 0x0640;

// U+0621-U+063A and U+0640-U+064A: isolated, initial, medial, final.
const CharRep_t charsMap[37] = {
    {0x0621, 0xFE80, 0x0000, 0x0000, 0x0000},  // hamza
    {0x0622, 0xFE81, 0x0000, 0x0000, 0xFE82},
    {0x0623, 0xFE83, 0x0000, 0x0000, 0xFE84},
    {0x0624, 0xFE85, 0x0000, 0x0000, 0xFE86},
    {0x0625, 0xFE87, 0x0000, 0x0000, 0xFE88},
    {0x0626, 0xFE89, 0xFE8B, 0xFE8C, 0xFE8A},
    {0x0627, 0xFE8D, 0x0000, 0x0000, 0xFE8E},  // alef
    {0x0628, 0xFE8F, 0xFE91, 0xFE92, 0xFE90},  // beh
    {0x0629, 0xFE93, 0x0000, 0x0000, 0xFE94},
    {0x062A, 0xFE95, 0xFE97, 0xFE98, 0xFE96},
    {0x062B, 0xFE99, 0xFE9B, 0xFE9C, 0xFE9A},
    {0x062C, 0xFE9D, 0xFE9F, 0xFEA0, 0xFE9E},
    {0x062D, 0xFEA1, 0xFEA3, 0xFEA4, 0xFEA2},
    {0x062E, 0xFEA5, 0xFEA7, 0xFEA8, 0xFEA6},
    {0x062F, 0xFEA9, 0x0000, 0x0000, 0xFEAA},
    {0x0630, 0xFEAB, 0x0000, 0x0000, 0xFEAC},
    {0x0631, 0xFEAD, 0x0000, 0x0000, 0xFEAE},
    {0x0632, 0xFEAF, 0x0000, 0x0000, 0xFEB0},
    {0x0633, 0xFEB1, 0xFEB3, 0xFEB4, 0xFEB2},
    {0x0634, 0xFEB5, 0xFEB7, 0xFEB8, 0xFEB6},
    {0x0635, 0xFEB9, 0xFEBB, 0xFEBC, 0xFEBA},
    {0x0636, 0xFEBD, 0xFEBF, 0xFEC0, 0xFEBE},
    {0x0637, 0xFEC1, 0xFEC3, 0xFEC4, 0xFEC2},
    {0x0638, 0xFEC5, 0xFEC7, 0xFEC8, 0xFEC6},
    {0x0639, 0xFEC9, 0xFECB, 0xFECC, 0xFECA},
    {0x063A, 0xFECD, 0xFECF, 0xFED0, 0xFECE},
    {0x0640, 0x0640, 0x0000, 0x0000, 0x0000},  // tatweel: joins both ways, drawn as itself
    {0x0641, 0xFED1, 0xFED3, 0xFED4, 0xFED2},
    {0x0642, 0xFED5, 0xFED7, 0xFED8, 0xFED6},
    {0x0643, 0xFED9, 0xFEDB, 0xFEDC, 0xFEDA},
    {0x0644, 0xFEDD, 0xFEDF, 0xFEE0, 0xFEDE},  // lam
    {0x0645, 0xFEE1, 0xFEE3, 0xFEE4, 0xFEE2},
    {0x0646, 0xFEE5, 0xFEE7, 0xFEE8, 0xFEE6},
    {0x0647, 0xFEE9, 0xFEEB, 0xFEEC, 0xFEEA},
    {0x0648, 0xFEED, 0x0000, 0x0000, 0xFEEE},
    {0x0649, 0xFEEF, 0x0000, 0x0000, 0xFEF0},
    {0x064A, 0xFEF1, 0xFEF3, 0xFEF4, 0xFEF2},
};

// Lam-alef ligatures: the lam and alef codes, then the isolated and final forms. These ligatures
// have no initial or medial form.
const CombCharRep_t combCharsMap[4] = {
    {{0x0644, 0x0622}, 0xFEF5, 0x0000, 0x0000, 0xFEF6},
    {{0x0644, 0x0623}, 0xFEF7, 0x0000, 0x0000, 0xFEF8},
    {{0x0644, 0x0625}, 0xFEF9, 0x0000, 0x0000, 0xFEFA},
    {{0x0644, 0x0627}, 0xFEFB, 0x0000, 0x0000, 0xFEFC},
};

// Units skipped when looking for a letter's neighbours; ShapeArabic copies them through unchanged.
const uB_UTF16 transChars[39] = {
    0x0610, 0x0612, 0x0613, 0x0614, 0x0615, 0x064B, 0x064C, 0x064D, 0x064E, 0x064F,
    0x0650, 0x0651, 0x0652, 0x0653, 0x0654, 0x0655, 0x0656, 0x0657, 0x0658, 0x0670,
    0x06D6, 0x06D7, 0x06D8, 0x06D9, 0x06DA, 0x06DB, 0x06DC, 0x06DF, 0x06E0, 0x06E1,
    0x06E2, 0x06E3, 0x06E4, 0x06E7, 0x06E8, 0x06EA, 0x06EB, 0x06EC, 0x06ED,
};

const uB_UInt cuiNotFound = 0xFFFFFFFFu;

// Index of the row holding c as its letter or as one of its forms. 0 is never a form.
uB_UInt FindCharRow(uB_UTF16 c)
{
    if (c == 0)
        return cuiNotFound;
    // Linear search. A match in any column means a letter's logical code and each of its
    // presentation forms find the same row.
    for (uB_UInt i = 0; i < sizeof(charsMap) / sizeof(charsMap[0]); ++i)
    {
        const CharRep_t& k = charsMap[i];
        if (k.code == c || k.mIsolated == c || k.mInitial == c || k.mMedial == c || k.mFinal == c)
            return i;
    }
    return cuiNotFound;
}

// Only the ligature forms are matched, not the code pair, so a logical lam followed by alef finds
// no row here.
uB_UInt FindCombRow(uB_UTF16 c)
{
    if (c == 0)
        return cuiNotFound;
    for (uB_UInt i = 0; i < sizeof(combCharsMap) / sizeof(combCharsMap[0]); ++i)
    {
        if (combCharsMap[i].mIsolated == c || combCharsMap[i].mFinal == c)
            return i;
    }
    return cuiNotFound;
}

// A unit that a following letter connects to: a letter with an initial or medial form, or tatweel.
bool JoinsForward(uB_UTF16 c)
{
    // FindCharRow also matches forms, so already shaped letters join like their logical codes.
    // Letters with zero initial and medial columns, such as alef, never join the next letter.
    const uB_UInt uiRow = FindCharRow(c);
    if (uiRow == cuiNotFound)
        return false;
    const CharRep_t& k = charsMap[uiRow];
    return k.mInitial != 0 || k.mMedial != 0 || k.code == cwcTatweel;
}

// A unit that a preceding letter connects to: every letter but hamza, and the ligatures.
bool JoinsBackward(uB_UTF16 c)
{
    const uB_UInt uiRow = FindCharRow(c);
    if (uiRow != cuiNotFound)
    {
        const CharRep_t& k = charsMap[uiRow];
        return k.mMedial != 0 || k.mFinal != 0 || k.code == cwcTatweel;
    }
    // Ligatures join only backward, since both of their forms are isolated or final.
    return FindCombRow(c) != cuiNotFound;
}

bool IsAlefOfLigature(uB_UTF16 c) { return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0627; }

// Units up to uiLength or the first 0.
uB_UInt TextLength(const uB_UTF16* pwcText, uB_UInt uiLength)
{
    uB_UInt n = 0;
    while (n < uiLength && pwcText[n] != 0)
        ++n;
    return n;
}

// Reorders the uiCount units of a buffer of uiCount + 1 for display. The resolver ends the buffer
// at its unit limit; the unit it overwrote comes back, so a longer text keeps its tail (in logical
// order, like any text behind the first paragraph).
void ReorderForDisplay(uB_UTF16* pwcBuffer, uB_UInt uiCount)
{
    const uB_UInt uiLimit = static_cast<uB_UInt>(CGUIBiDiHelper::ciMaxUnits);
    const bool bLonger = uiCount > uiLimit;
    const uB_UTF16 wcKept = bLonger ? pwcBuffer[uiLimit] : 0;
    BidiResolve(pwcBuffer, static_cast<int>(bLonger ? uiLimit : uiCount));
    if (bLonger)
        pwcBuffer[uiLimit] = wcKept;
}

uB_String StringOf(const uB_UTF16* pwcUnits, uB_UInt uiCount)
{
    // A length of 0 would mean "up to the terminator" to the string.
    return uiCount == 0 ? uB_String() : uB_String(pwcUnits, uiCount);
}
}  // namespace

uB_String ArabicUTFConverter::ConvertArabic(const uB_String& kSource, uB_Bool& bConverted)
{
    // bConverted is reset here and set only by ShapeArabic, when it shapes at least one letter or
    // ligature.
    bConverted = false;
    if (kSource.IsEmpty())
        return uB_String();
    const uB_UInt uiLength = kSource.GetLength();
    uB_TArray<uB_UTF16> kBuffer;
    // One unit per input unit plus the terminator is enough: shaping writes at most one unit per
    // input unit, and a lam-alef pair becomes one.
    kBuffer.SetQuantity(uiLength + 1, false);
    const uB_UInt uiCount = ShapeArabic(kSource.GetInternalUTF16(), uiLength, kBuffer.GetArray(), bConverted);
    // Text with no Arabic letter comes back as given, without reordering.
    if (!bConverted)
        return kSource;
    ReorderForDisplay(kBuffer.GetArray(), uiCount);
    return StringOf(kBuffer.GetArray(), uiCount);
}

uB_String ArabicUTFConverter::GetInternTextData(const uB_String& kSource, const uB_Bool& bGlobalCodePresentation)
{
    uB_UInt uiExpanded = 0;
    const uB_UTF16* pwcSource = GetTextInUTF16(kSource, uiExpanded);
    // uiExpanded is the source length plus one per ligature, since each ligature turns back into
    // two units. A value of 0 means an empty source.
    if (uiExpanded == 0)
        return uB_String();
    uB_TArray<uB_UTF16> kBuffer;
    kBuffer.SetQuantity(uiExpanded + 1, false);
    // Converts display forms back to letters; the reordering below then turns display order into
    // logical order.
    const uB_UInt uiCount =
        GetTextContextualForm(pwcSource, kSource.GetLength(), kBuffer.GetArray(), bGlobalCodePresentation);
    ReorderForDisplay(kBuffer.GetArray(), uiCount);
    return StringOf(kBuffer.GetArray(), uiCount);
}

// Returns the string's internal UTF-16 pointer and, in ruiLength, the length needed once ligatures
// are expanded.
const uB_UTF16* ArabicUTFConverter::GetTextInUTF16(const uB_String& kSource, uB_UInt& ruiLength)
{
    const uB_UTF16* pwcText = kSource.GetInternalUTF16();
    const uB_UInt uiLength = kSource.GetLength();
    ruiLength = uiLength;
    for (uB_UInt i = 0; i < uiLength; ++i)
    {
        if (CombiCharacterMapContains(pwcText[i]))
            ++ruiLength;
    }
    return pwcText;
}

uB_UInt ArabicUTFConverter::ShapeArabic(const uB_UTF16* pcInputString, const uB_UInt& uiLength,
                                        uB_UTF16* pcOutputString, uB_Bool& bConverted)
{
    // A null output gets nothing written; a null input gives an empty output string.
    if (pcOutputString == nullptr)
        return 0;
    if (pcInputString == nullptr)
    {
        pcOutputString[0] = 0;
        return 0;
    }
    // The input ends at uiLength or at the first 0, whichever comes first.
    const uB_UInt n = TextLength(pcInputString, uiLength);
    uB_UInt uiOut = 0;
    // The alef that a lam took into its ligature; the marks between them stay where they are.
    uB_UInt uiAbsorbed = cuiNotFound;
    for (uB_UInt i = 0; i < n; ++i)
    {
        const uB_UTF16 d = pcInputString[i];
        if (i == uiAbsorbed)
            continue;
        const uB_UInt uiRow = FindCharRow(d);
        const uB_UInt uiCombRow = uiRow == cuiNotFound ? FindCombRow(d) : cuiNotFound;
        if (uiRow == cuiNotFound && uiCombRow == cuiNotFound)
        {
            // Units that are neither letters nor ligature forms pass through unchanged and do not
            // set bConverted.
            pcOutputString[uiOut++] = d;
            continue;
        }

        // Neighbours are found in the input, skipping transparent marks on both sides. Form
        // choices therefore look at the input letters, never at forms already written.
        uB_UInt uiPrev = i;
        while (uiPrev > 0 && IsTransparent(pcInputString[uiPrev - 1]))
            --uiPrev;
        const bool bPrevJoins = uiPrev > 0 && JoinsForward(pcInputString[uiPrev - 1]);
        uB_UInt uiNext = i + 1;
        while (uiNext < n && IsTransparent(pcInputString[uiNext]))
            ++uiNext;
        const bool bNextJoins = uiNext < n && JoinsBackward(pcInputString[uiNext]);

        bConverted = true;
        // A lam whose next letter is one of the four alefs becomes one ligature unit: final if the
        // preceding letter joins, else isolated. The alef's index is stored so the loop skips it;
        // marks between the two are still copied after the ligature.
        if (d == cwcLam && bNextJoins && IsAlefOfLigature(pcInputString[uiNext]))
        {
            const CombCharRep_t kLigature = GetCombCharRep(d, pcInputString[uiNext]);
            pcOutputString[uiOut++] = bPrevJoins ? kLigature.mFinal : kLigature.mIsolated;
            uiAbsorbed = uiNext;
            continue;
        }
        // A ligature already in the input keeps its kind but takes the final or isolated form for
        // its current neighbour.
        if (uiCombRow != cuiNotFound)
        {
            const CombCharRep_t& k = combCharsMap[uiCombRow];
            pcOutputString[uiOut++] = bPrevJoins ? k.mFinal : k.mIsolated;
            continue;
        }
        const CharRep_t& k = charsMap[uiRow];
        // Form choice: medial when both neighbours join and a medial form exists, else final when
        // the previous letter joins, else initial when the next one joins, else isolated. Beh
        // between two behs gives 0xFE92. Alef after beh has no medial form, so it gets final
        // 0xFE8E.
        uB_UTF16 wcForm = k.mIsolated;
        if (bPrevJoins && bNextJoins && k.mMedial != 0)
            wcForm = k.mMedial;
        else if (bPrevJoins && k.mFinal != 0)
            wcForm = k.mFinal;
        else if (bNextJoins && k.mInitial != 0)
            wcForm = k.mInitial;
        pcOutputString[uiOut++] = wcForm;
    }
    // The output is terminated; the return value does not count the terminator.
    pcOutputString[uiOut] = 0;
    return uiOut;
}

uB_UInt ArabicUTFConverter::GetTextContextualForm(const uB_UTF16* pcInputString, const uB_UInt& uiLength,
                                                  uB_UTF16* pcOutputString, const uB_Bool& bGlobalCodePresentation)
{
    if (pcOutputString == nullptr)
        return 0;
    if (pcInputString == nullptr)
    {
        pcOutputString[0] = 0;
        return 0;
    }
    const uB_UInt n = TextLength(pcInputString, uiLength);
    // Lam's row is always in the table, so this lookup never returns the not-found index.
    const CharRep_t& kLam = charsMap[FindCharRow(cwcLam)];
    uB_UInt uiOut = 0;
    for (uB_UInt i = 0; i < n; ++i)
    {
        const uB_UTF16 d = pcInputString[i];
        const uB_UInt uiRow = FindCharRow(d);
        if (uiRow != cuiNotFound)
        {
            // With bGlobalCodePresentation, single letters and their forms become logical codes;
            // otherwise they stay as given.
            pcOutputString[uiOut++] = bGlobalCodePresentation ? charsMap[uiRow].code : d;
            continue;
        }
        const uB_UInt uiCombRow = FindCombRow(d);
        if (uiCombRow == cuiNotFound)
        {
            pcOutputString[uiOut++] = d;
            continue;
        }
        // Alef first: the text is in display order here, and the reordering that follows turns
        // the pair back into lam, alef.
        const CombCharRep_t& k = combCharsMap[uiCombRow];
        // Each ligature becomes two units, alef first, which is why GetInternTextData sizes its
        // buffer with one extra unit per ligature.
        if (bGlobalCodePresentation)
        {
            pcOutputString[uiOut++] = k.code[1];
            pcOutputString[uiOut++] = k.code[0];
        }
        else
        {
            // Without logical codes the pair is rebuilt as forms. Alef is always final; lam is
            // medial when the ligature was final, because it was joined to a preceding letter, and
            // initial otherwise. So isolated 0xFEFB gives 0xFE8E then 0xFEDF.
            pcOutputString[uiOut++] = charsMap[FindCharRow(k.code[1])].mFinal;
            pcOutputString[uiOut++] = d == k.mFinal ? kLam.mMedial : kLam.mInitial;
        }
    }
    pcOutputString[uiOut] = 0;
    return uiOut;
}

// Returns the logical code for a letter or any of its forms, and 0 for anything else.
uB_UTF16 ArabicUTFConverter::GetCode(uB_UTF16 c)
{
    const uB_UInt uiRow = FindCharRow(c);
    return uiRow == cuiNotFound ? 0 : charsMap[uiRow].code;
}

// This and IsArabicChar both accept logical codes and presentation forms of single letters, but
// not ligature forms.
uB_Bool ArabicUTFConverter::CharacterMapContains(uB_UTF16 c) { return FindCharRow(c) != cuiNotFound; }

uB_Bool ArabicUTFConverter::IsArabicChar(uB_UTF16 c) { return FindCharRow(c) != cuiNotFound; }

// Returns an all-zero row for units not in the table.
CharRep_t ArabicUTFConverter::GetCharRep(uB_UTF16 c)
{
    const uB_UInt uiRow = FindCharRow(c);
    if (uiRow == cuiNotFound)
        return CharRep_t{0, 0, 0, 0, 0};
    return charsMap[uiRow];
}

// Returns the lam and alef codes of a ligature form, pointing into the static table, or nullptr
// for any other unit.
const uB_UTF16* ArabicUTFConverter::GetCombCode(uB_UTF16 c)
{
    const uB_UInt uiRow = FindCombRow(c);
    return uiRow == cuiNotFound ? nullptr : combCharsMap[uiRow].code;
}

uB_Bool ArabicUTFConverter::CombiCharacterMapContains(uB_UTF16 c) { return FindCombRow(c) != cuiNotFound; }

// Looks up by ligature form, unlike GetCombCharRep, which looks up by the lam and alef pair.
CombCharRep_t ArabicUTFConverter::GetcombCharRep(uB_UTF16 c)
{
    const uB_UInt uiRow = FindCombRow(c);
    if (uiRow == cuiNotFound)
        return CombCharRep_t{{0, 0}, 0, 0, 0, 0};
    return combCharsMap[uiRow];
}

// Both units are turned into logical codes first, so a lam and alef given in any presentation form
// still match. An unmatched pair gives an all-zero row.
CombCharRep_t ArabicUTFConverter::GetCombCharRep(uB_UTF16 c1, uB_UTF16 c2)
{
    const uB_UTF16 wcLam = GetCode(c1);
    const uB_UTF16 wcAlef = GetCode(c2);
    for (const CombCharRep_t& k : combCharsMap)
    {
        if (wcLam != 0 && k.code[0] == wcLam && k.code[1] == wcAlef)
            return k;
    }
    return CombCharRep_t{{0, 0}, 0, 0, 0, 0};
}

uB_Bool ArabicUTFConverter::IsTransparent(uB_UTF16 c)
{
    for (const uB_UTF16 wc : transChars)
    {
        if (wc == c)
            return true;
    }
    return false;
}
