// The BiDi switch and the bidirectional resolver: classification, weak and neutral state machines,
// implicit and whitespace levels, mirroring and reordering over at most 1024 units.
#include "GUIBiDiHelper.h"

uB_Bool CGUIBiDiHelper::ms_bActive = false;

namespace
{
typedef CGUIBiDiHelper C;

// Table entries: "no class" and "the direction of the current level".
const int XX = 31;
const int E = 30;
// An action: the class for the deferred run, the class for the current unit, and whether the
// current unit joins the deferred run.
const int IX = 1 << 10;
constexpr int Act(int iRun, int iCurrent, int iFlag = 0) { return (iRun << 5) | iCurrent | iFlag; }

const int ON = C::ON, L = C::L, R = C::R, AN = C::AN, EN = C::EN, AL = C::AL, NSM = C::NSM, CS = C::CS,
          ES = C::ES, ET = C::ET, BN = C::BN, S = C::S, WS = C::WS, B = C::B;

// Unit that ends a line inside a paragraph.
const unsigned short cusLineSeparator = 0x15;

// Classes of the 7-bit units.
const int TypesFromChar[128] = {
    //  0     1   2   3   4   5   6   7   8   9   A   B   C   D   E   F
    ON, ON, ON, ON, ON, ON, ON, ON, ON, S,  B,  S,  B,  B,  ON, ON,  // 0x00
    ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, B,  B,  B,  S,   // 0x10
    WS, ON, ON, ET, ET, ET, ON, ON, ON, ON, ON, ET, CS, ET, CS, ES,  // 0x20
    EN, EN, EN, EN, EN, EN, EN, EN, EN, EN, CS, ON, ON, ON, ON, ON,  // 0x30
    ON, L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,   // 0x40
    L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  ON, ON, ON, ON, S,   // 0x50
    ON, L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,   // 0x60
    L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  ON, L,  ON, ON, ON,  // 0x70
};

// The neutral variant: segment separators and whitespace resolve like other neutrals.
const int NTypes[19] = {ON, L, R, AN, EN, AL, NSM, CS, ES, ET, BN, ON, ON, B,
                        C::RLO, C::RLE, C::LRO, C::LRE, C::PDF};

// Weak types. States: 0 after AL, 1 after R, 2 after L; 3-5 the same followed by neutrals; 6, 7
// ET after R and after L; 8 a number after AL; 9, 10 AN and EN after R; 11, 12 AN and EN after L;
// 13 CS after 8; 14 CS after 9; 15 CS or ES after 10; 16 CS after 11; 17 CS or ES after 12;
// 18, 19 ET after 10 and after 12. Columns: ON L R AN EN AL NSM CS ES ET.
const int stateWeak[20][10] = {
    {3, 2, 1, 8, 8, 0, 0, 3, 3, 3},          // 0
    {4, 2, 1, 9, 10, 0, 1, 4, 4, 6},         // 1
    {5, 2, 1, 11, 12, 0, 2, 5, 5, 7},        // 2
    {3, 2, 1, 8, 8, 0, 3, 3, 3, 3},          // 3
    {4, 2, 1, 9, 10, 0, 4, 4, 4, 6},         // 4
    {5, 2, 1, 11, 12, 0, 5, 5, 5, 7},        // 5
    {4, 2, 1, 9, 10, 0, 6, 4, 4, 6},         // 6
    {5, 2, 1, 11, 12, 0, 7, 5, 5, 7},        // 7
    {3, 2, 1, 8, 8, 0, 8, 13, 3, 3},         // 8
    {4, 2, 1, 9, 10, 0, 9, 14, 4, 6},        // 9
    {4, 2, 1, 9, 10, 0, 10, 15, 15, 18},     // 10
    {5, 2, 1, 11, 12, 0, 11, 16, 5, 7},      // 11
    {5, 2, 1, 11, 12, 0, 12, 17, 17, 19},    // 12
    {3, 2, 1, 8, 8, 0, 3, 3, 3, 3},          // 13
    {4, 2, 1, 9, 10, 0, 4, 4, 4, 6},         // 14
    {4, 2, 1, 9, 10, 0, 4, 4, 4, 6},         // 15
    {5, 2, 1, 11, 12, 0, 5, 5, 5, 7},        // 16
    {5, 2, 1, 11, 12, 0, 5, 5, 5, 7},        // 17
    {4, 2, 1, 9, 10, 0, 18, 4, 4, 18},       // 18
    {5, 2, 1, 11, 12, 0, 19, 5, 5, 19},      // 19
};

const int actionWeak[20][10] = {
    {Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, AN), Act(XX, R), Act(XX, R), Act(XX, ON), Act(XX, ON), Act(XX, ON)},  // 0
    {Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, EN), Act(XX, R), Act(XX, R), Act(XX, ON), Act(XX, ON), Act(XX, XX, IX)},  // 1
    {Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, L), Act(XX, R), Act(XX, L), Act(XX, ON), Act(XX, ON), Act(XX, XX, IX)},  // 2
    {Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, AN), Act(XX, R), Act(XX, ON), Act(XX, ON), Act(XX, ON), Act(XX, ON)},  // 3
    {Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, EN), Act(XX, R), Act(XX, ON), Act(XX, ON), Act(XX, ON), Act(XX, XX, IX)},  // 4
    {Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, L), Act(XX, R), Act(XX, ON), Act(XX, ON), Act(XX, ON), Act(XX, XX, IX)},  // 5
    {Act(ON, XX), Act(ON, XX), Act(ON, XX), Act(ON, XX), Act(EN, EN), Act(ON, R), Act(XX, XX, IX), Act(ON, ON), Act(ON, ON), Act(XX, XX, IX)},  // 6
    {Act(ON, XX), Act(ON, XX), Act(ON, XX), Act(ON, XX), Act(L, L), Act(ON, R), Act(XX, XX, IX), Act(ON, ON), Act(ON, ON), Act(XX, XX, IX)},  // 7
    {Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, AN), Act(XX, R), Act(XX, AN), Act(XX, XX, IX), Act(XX, ON), Act(XX, ON)},  // 8
    {Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, EN), Act(XX, R), Act(XX, AN), Act(XX, XX, IX), Act(XX, ON), Act(XX, XX, IX)},  // 9
    {Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, EN), Act(XX, R), Act(XX, EN), Act(XX, XX, IX), Act(XX, XX, IX), Act(XX, EN)},  // 10
    {Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, L), Act(XX, R), Act(XX, AN), Act(XX, XX, IX), Act(XX, ON), Act(XX, XX, IX)},  // 11
    {Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, L), Act(XX, R), Act(XX, L), Act(XX, XX, IX), Act(XX, XX, IX), Act(XX, L)},  // 12
    {Act(ON, XX), Act(ON, XX), Act(ON, XX), Act(AN, XX), Act(AN, AN), Act(ON, R), Act(ON, ON), Act(ON, ON), Act(ON, ON), Act(ON, ON)},  // 13
    {Act(ON, XX), Act(ON, XX), Act(ON, XX), Act(AN, XX), Act(ON, EN), Act(ON, R), Act(ON, ON), Act(ON, ON), Act(ON, ON), Act(ON, XX, IX)},  // 14
    {Act(ON, XX), Act(ON, XX), Act(ON, XX), Act(ON, XX), Act(EN, EN), Act(ON, R), Act(ON, ON), Act(ON, ON), Act(ON, ON), Act(ON, XX, IX)},  // 15
    {Act(ON, XX), Act(ON, XX), Act(ON, XX), Act(AN, XX), Act(ON, L), Act(ON, R), Act(ON, ON), Act(ON, ON), Act(ON, ON), Act(ON, XX, IX)},  // 16
    {Act(ON, XX), Act(ON, XX), Act(ON, XX), Act(ON, XX), Act(L, L), Act(ON, R), Act(ON, ON), Act(ON, ON), Act(ON, ON), Act(ON, XX, IX)},  // 17
    {Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, EN), Act(XX, R), Act(XX, EN), Act(XX, ON), Act(XX, ON), Act(XX, EN)},  // 18
    {Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, L), Act(XX, R), Act(XX, L), Act(XX, ON), Act(XX, ON), Act(XX, L)},  // 19
};

// Neutral types. States: 0 after R (or a number counting as R), 1 after L, 2 neutrals after R,
// 3 neutrals after L, 4 AN after L, 5 neutrals after that. Columns: ON L R AN EN.
const int stateNeutrals[6][5] = {
    {2, 1, 0, 0, 0},  // 0
    {3, 1, 0, 4, 1},  // 1
    {2, 1, 0, 0, 0},  // 2
    {3, 1, 0, 4, 1},  // 3
    {5, 1, 0, 4, 1},  // 4
    {5, 1, 0, 4, 1},  // 5
};

const int actionNeutrals[6][5] = {
    {Act(XX, XX, IX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, XX)},  // 0
    {Act(XX, XX, IX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, L)},   // 1
    {Act(XX, XX, IX), Act(E, XX), Act(R, XX), Act(R, XX), Act(R, XX)},      // 2
    {Act(XX, XX, IX), Act(L, XX), Act(E, XX), Act(E, XX), Act(L, L)},       // 3
    {Act(XX, XX, IX), Act(XX, XX), Act(XX, XX), Act(XX, XX), Act(XX, L)},   // 4
    {Act(XX, XX, IX), Act(E, XX), Act(R, XX), Act(R, XX), Act(E, XX)},      // 5
};

// Level increments by class L, R, AN, EN on an even and on an odd level.
const int addLevel[2][4] = {
    {0, 1, 2, 2},
    {1, 0, 1, 1},
};

inline bool IsOdd(int i) { return (i & 1) != 0; }

int ClassOf(unsigned short c)
{
    if (c == 0x7C)
        return L;
    if (c < 0x80)
        return TypesFromChar[c];
    if (c == 0x80)
        return ET;
    if ((c < 0x0600 || c > 0x06FF) && (c < 0xFB50 || c > 0xFEFF))
        return L;
    if (c >= 0x0660 && c <= 0x066A)
        return AN;
    return AL;
}

void classify(const unsigned short* pszText, int* piClasses, int cch, bool bWhitespace)
{
    for (int i = 0; i < cch; ++i)
    {
        const int iClass = ClassOf(pszText[i]);
        piClasses[i] = bWhitespace ? iClass : NTypes[iClass];
    }
}

// Returns the length of the first paragraph, its separator (turned into BN) included.
int resolveParagraphs(int* piClasses, int cch)
{
    for (int i = 0; i < cch; ++i)
    {
        if (piClasses[i] == B)
        {
            piClasses[i] = BN;
            return i + 1;
        }
    }
    return cch;
}

int baseLevel(const int* piClasses, int cch)
{
    for (int i = 0; i < cch; ++i)
    {
        if (piClasses[i] == L)
            return 0;
        if (piClasses[i] == R || piClasses[i] == AL)
            return 1;
    }
    return 0;
}

// No embedding or override classes are ever produced, so every unit keeps the paragraph level.
void resolveExplicit(int iLevel, int* piLevels, int cch)
{
    for (int i = 0; i < cch; ++i)
        piLevels[i] = iLevel;
}

// The cch units just before index iEnd take class iValue.
void SetDeferredRun(int* piValues, int cch, int iEnd, int iValue)
{
    for (int i = iEnd - cch; i < iEnd; ++i)
        piValues[i] = iValue;
}

int GetDeferredType(int iAction) { return (iAction >> 5) & 0x1F; }
int GetResolvedType(int iAction) { return iAction & 0x1F; }

int GetDeferredNeutrals(int iAction, int iLevel)
{
    const int iRun = (iAction >> 5) & 0x1F;
    return iRun == E ? EmbeddingDirection(iLevel) : iRun;
}

int GetResolvedNeutrals(int iAction) { return iAction & 0x1F; }

void resolveWeak(int iBaseLevel, int* piClasses, const int* piLevels, int cch)
{
    int iState = IsOdd(iBaseLevel) ? 1 : 2;
    int iLevel = iBaseLevel;
    int cchRun = 0;
    int i = 0;
    for (; i < cch; ++i)
    {
        if (piClasses[i] == BN)
        {
            if (cchRun != 0)
                ++cchRun;
            continue;
        }
        const int iClass = piClasses[i];
        const int iAction = actionWeak[iState][iClass];
        const int iRunClass = GetDeferredType(iAction);
        if (iRunClass != XX)
        {
            SetDeferredRun(piClasses, cchRun, i, iRunClass);
            cchRun = 0;
        }
        const int iNewClass = GetResolvedType(iAction);
        if (iNewClass != XX)
            piClasses[i] = iNewClass;
        if ((iAction & IX) != 0)
            ++cchRun;
        iState = stateWeak[iState][iClass];
        iLevel = piLevels[i];
    }
    // The end of the text acts like a strong unit of the last level's direction.
    const int iRunClass = GetDeferredType(actionWeak[iState][EmbeddingDirection(iLevel)]);
    if (iRunClass != XX)
        SetDeferredRun(piClasses, cchRun, i, iRunClass);
}

void resolveNeutrals(int iBaseLevel, int* piClasses, const int* piLevels, int cch)
{
    int iState = IsOdd(iBaseLevel) ? 0 : 1;
    int iLevel = iBaseLevel;
    int cchRun = 0;
    int i = 0;
    for (; i < cch; ++i)
    {
        if (piClasses[i] == BN)
        {
            if (cchRun != 0)
                ++cchRun;
            continue;
        }
        const int iClass = piClasses[i] <= EN ? piClasses[i] : ON;
        const int iAction = actionNeutrals[iState][iClass];
        const int iRunClass = GetDeferredNeutrals(iAction, iLevel);
        if (iRunClass != XX)
        {
            SetDeferredRun(piClasses, cchRun, i, iRunClass);
            cchRun = 0;
        }
        const int iNewClass = GetResolvedNeutrals(iAction);
        if (iNewClass != XX)
            piClasses[i] = iNewClass;
        if ((iAction & IX) != 0)
            ++cchRun;
        iState = stateNeutrals[iState][iClass];
        iLevel = piLevels[i];
    }
    const int iRunClass = GetDeferredNeutrals(actionNeutrals[iState][EmbeddingDirection(iLevel)], iLevel);
    if (iRunClass != XX)
        SetDeferredRun(piClasses, cchRun, i, iRunClass);
}

void resolveImplicit(const int* piClasses, int* piLevels, int cch)
{
    for (int i = 0; i < cch; ++i)
    {
        const int iClass = piClasses[i];
        if (iClass >= L && iClass <= EN)
            piLevels[i] += addLevel[IsOdd(piLevels[i]) ? 1 : 0][iClass - 1];
    }
}

// Length of the first line: through the first line separator, else the whole text.
int resolveLines(const unsigned short* pszText, int cch)
{
    for (int i = 0; i < cch; ++i)
    {
        if (pszText[i] == cusLineSeparator)
            return i + 1;
    }
    return cch;
}

// Segment and paragraph separators, the whitespace before them and at the end of the line go
// back to the paragraph level, so that trailing blanks stay at the line's end in display.
void resolveWhitespace(int iBaseLevel, const int* piClasses, int* piLevels, int cch)
{
    int cchRun = 0;
    int iOldLevel = iBaseLevel;
    int i = 0;
    for (; i < cch; ++i)
    {
        switch (piClasses[i])
        {
        case WS:
            ++cchRun;
            break;
        case BN:
        case C::RLO:
        case C::RLE:
        case C::LRO:
        case C::LRE:
        case C::PDF:
            piLevels[i] = iOldLevel;
            ++cchRun;
            break;
        case S:
        case B:
            SetDeferredRun(piLevels, cchRun, i, iBaseLevel);
            cchRun = 0;
            piLevels[i] = iBaseLevel;
            break;
        default:
            cchRun = 0;
            break;
        }
        iOldLevel = piLevels[i];
    }
    SetDeferredRun(piLevels, cchRun, i, iBaseLevel);
}

void mirror(unsigned short* pszText, const int* piLevels, int cch)
{
    for (int i = 0; i < cch; ++i)
    {
        if (!IsOdd(piLevels[i]))
            continue;
        switch (pszText[i])
        {
        case '(': pszText[i] = ')'; break;
        case ')': pszText[i] = '('; break;
        case '<': pszText[i] = '>'; break;
        case '>': pszText[i] = '<'; break;
        default: break;
        }
    }
}

void reverse(unsigned short* pszText, int cch)
{
    for (int i = 0, j = cch - 1; i < j; ++i, --j)
    {
        const unsigned short usTemp = pszText[i];
        pszText[i] = pszText[j];
        pszText[j] = usTemp;
    }
}

// Handles the maximal sequence at iLevel or higher that starts the text; returns its length.
// bReverse is true once any level on the way up was odd.
int reorderLevel(int iLevel, unsigned short* pszText, const int* piLevels, int cch, bool bReverse)
{
    bReverse = bReverse || IsOdd(iLevel);
    int i = 0;
    while (i < cch && piLevels[i] >= iLevel)
    {
        if (piLevels[i] > iLevel)
            i += reorderLevel(iLevel + 1, pszText + i, piLevels + i, cch - i, bReverse);
        else
            ++i;
    }
    if (bReverse)
        reverse(pszText, i);
    return i;
}

void reorder(int iBaseLevel, unsigned short* pszText, const int* piLevels, int cch)
{
    int i = 0;
    while (i < cch)
    {
        // Levels never fall below the paragraph level; the guard keeps the walk moving if they did.
        const int iDone = reorderLevel(iBaseLevel, pszText + i, piLevels + i, cch - i, false);
        i += iDone > 0 ? iDone : 1;
    }
}

void BidiLines(int iBaseLevel, unsigned short* pszLine, const int* piClasses, int* piLevels, int cchPara)
{
    while (cchPara > 0)
    {
        const int cchLine = resolveLines(pszLine, cchPara);
        resolveWhitespace(iBaseLevel, piClasses, piLevels, cchLine);
        mirror(pszLine, piLevels, cchLine);
        reorder(iBaseLevel, pszLine, piLevels, cchLine);
        pszLine += cchLine;
        piClasses += cchLine;
        piLevels += cchLine;
        cchPara -= cchLine;
    }
}

// Steps shared by the reordering and the level query: classes and levels of the first paragraph.
// Returns its length; riBaseLevel receives the level found in the text.
int ResolveParagraph(const unsigned short* pszText, int cch, int* piClasses, int* piLevels, bool bForceRtl,
                     int& riBaseLevel)
{
    classify(pszText, piClasses, cch, false);
    const int cchPara = resolveParagraphs(piClasses, cch);
    riBaseLevel = baseLevel(piClasses, cchPara);
    const int iLevel = bForceRtl ? 1 : riBaseLevel;
    resolveExplicit(iLevel, piLevels, cchPara);
    resolveWeak(iLevel, piClasses, piLevels, cchPara);
    resolveNeutrals(iLevel, piClasses, piLevels, cchPara);
    resolveImplicit(piClasses, piLevels, cchPara);
    return cchPara;
}
}  // namespace

void CGUIBiDiHelper::SetActive(const uB_Bool& bActive) { ms_bActive = bActive; }

uB_Bool CGUIBiDiHelper::IsActive() { return ms_bActive; }

uB_Bool CGUIBiDiHelper::IsBiDi(const uB_String& kText)
{
    if (!ms_bActive)
        return false;
    const uB_UTF16* pwcText = kText.GetInternalUTF16();
    if (pwcText == nullptr)
        return false;
    const uB_UInt uiLength = kText.GetLength();
    for (uB_UInt i = 0; i < uiLength; ++i)
    {
        const uB_UTF16 wc = pwcText[i];
        if ((wc >= 0x0590 && wc <= 0x05FE) || (wc >= 0x0600 && wc <= 0x06FE) || (wc >= 0xFE80 && wc <= 0xFEF3))
            return true;
    }
    return false;
}

int BidiResolve(unsigned short* pszText, int cch)
{
    if (pszText == nullptr)
        return 0;
    const int n = cch < 0 ? 0 : (cch > CGUIBiDiHelper::ciMaxUnits ? CGUIBiDiHelper::ciMaxUnits : cch);
    pszText[n] = 0;
    if (n == 0)
        return 0;

    int aiClasses[CGUIBiDiHelper::ciMaxUnits];
    int aiLevels[CGUIBiDiHelper::ciMaxUnits];
    int iFoundLevel = 0;
    const bool bForceRtl = CGUIBiDiHelper::IsActive();
    const int cchPara = ResolveParagraph(pszText, n, aiClasses, aiLevels, bForceRtl, iFoundLevel);
    const int iBaseLevel = bForceRtl ? 1 : iFoundLevel;

    // Separators and blanks keep their own classes for the whitespace rule.
    classify(pszText, aiClasses, cchPara, true);
    BidiLines(iBaseLevel, pszText, aiClasses, aiLevels, cchPara);
    return cchPara;
}

void GetEmbeddingLevels(const uB_String& kText, int* piLevels)
{
    const uB_UTF16* pwcText = kText.GetInternalUTF16();
    if (piLevels == nullptr || pwcText == nullptr)
        return;
    const uB_UInt uiLength = kText.GetLength();
    const int n = uiLength > static_cast<uB_UInt>(CGUIBiDiHelper::ciMaxUnits) ? CGUIBiDiHelper::ciMaxUnits
                                                                              : static_cast<int>(uiLength);
    int aiClasses[CGUIBiDiHelper::ciMaxUnits];
    int aiLevels[CGUIBiDiHelper::ciMaxUnits];
    int iFoundLevel = 0;
    const int cchPara = ResolveParagraph(pwcText, n, aiClasses, aiLevels, false, iFoundLevel);
    for (int i = 0; i < n; ++i)
        piLevels[i] = i < cchPara ? aiLevels[i] : 0;
}

int EmbeddingDirection(int iLevel) { return IsOdd(iLevel) ? CGUIBiDiHelper::R : CGUIBiDiHelper::L; }
