// CFntWrap: font IDs, spacing, rotation, the fitting-characters bisection and the base behaviour of the font wrapper.
#include "FntWrap.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIResourceManager.h"
#include "GUITrace.h"
#include "GfxWrap.h"

// Starts with no font chosen (DUMMY_FONT), no extra spacing between characters, no rotation, and
// the font count fixed by the font resources.
CFntWrap::CFntWrap()
    : m_eCurFont(DUMMY_FONT), m_vSpacing(0.0f), m_uiNOFFonts(cuiNOFFontResources), m_eRotation(CGUICommonEnums::RO_0)
{
}

CFntWrap::~CFntWrap()
{
    // The manager is cleared only while it still points to this object, so it keeps no pointer to
    // a destroyed wrapper and a different registered wrapper stays untouched.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasFntWrap() && &rkManager.GetFntWrap() == this)
        rkManager.SetFntWrap(nullptr);
}

void CFntWrap::DeleteInstance()
{
    // The component manager holds the registered wrapper, so deletion goes through it.
    CGUIComponentManager::GetInstance().DeleteFntWrap();
}

void CFntWrap::SetFont(const FontResource_t& eFontID)
{
    // Valid IDs run from FNT_KEYBOARD up, and each uses table slot ID + 2, which must lie below
    // the font count. Any other ID is logged and CGUIException is thrown, with the current font
    // left as it was.
    const uB_Int iID = static_cast<uB_Int>(eFontID);
    // Unsigned, so that IDs below the framework's lowest cannot wrap into the table.
    if (iID >= static_cast<uB_Int>(FNT_KEYBOARD) && static_cast<uB_UInt>(iID) + 2u < m_uiNOFFonts)
    {
        m_eCurFont = eFontID;
        return;
    }
    GUI_LOG_ERROR(uB_String("CFntWrap::SetFont: Invalid font ID ") + uB_String(iID) + ".\n");
    throw CGUIException();
}

void CFntWrap::SetFontSpacing(const uB_Float& fSpacing)
{
    m_vSpacing = fSpacing;
}

// The base has no glyph metrics: kMetrics is left unchanged.
void CFntWrap::GetGlyphMetrics(uB_Char, GlyphMetrics_t&) {}

uB_Value CFntWrap::MeasurePart(const uB_String& kText, uB_UInt uiCount, uB_Bool bTail)
{
    uB_String kPart;
    // With bTail the text after the first uiCount characters is measured, otherwise those first
    // uiCount characters. Only the width is returned; the height is discarded.
    if (bTail)
        kText.CutString(uiCount, nullptr, &kPart);
    else
        kText.CutString(uiCount, &kPart, nullptr);
    uB_Value vWidth = 0.0f;
    uB_Value vHeight = 0.0f;
    RequiredSpace(&kPart, vWidth, vHeight);
    return vWidth;
}

void CFntWrap::FittingNumChars(const uB_String* pkText, uB_Value vWidthMax, uB_UInt& uiNumChars,
                               const uB_Bool& bStartAtEnd)
{
    // A null text gives zero.
    uiNumChars = 0;
    if (pkText == nullptr)
        return;
    const uB_UInt uiLength = pkText->GetLength();
    uB_Value vWidth = 0.0f;
    uB_Value vHeight = 0.0f;
    RequiredSpace(pkText, vWidth, vHeight);
    // A text no wider than the limit fits whole, and so does one whose comparison fails, as with a
    // NaN width. The answer is then all of its characters, or none to drop when counting from the
    // end.
    if (!(vWidth > vWidthMax))
    {
        uiNumChars = bStartAtEnd ? 0 : uiLength;
        return;
    }
    // Bisection over the number of characters kept, leading or trailing: uiFit of them are known
    // to fit (none always do) and uiTooMany are known not to (the whole text), until the two meet.
    // It ends whatever the measurement returns and measures about log2(n) parts.
    uB_UInt uiFit = 0;
    uB_UInt uiTooMany = uiLength;
    while (uiTooMany - uiFit > 1)
    {
        // Example: for 10 characters the first probe keeps 5. If those fit, uiFit becomes 5 and
        // the next probe keeps 7; if they do not, uiTooMany becomes 5 and the next probe keeps 2.
        const uB_UInt uiCount = uiFit + (uiTooMany - uiFit) / 2;
        const uB_UInt uiCut = bStartAtEnd ? uiLength - uiCount : uiCount;
        if (MeasurePart(*pkText, uiCut, bStartAtEnd) > vWidthMax)
            uiTooMany = uiCount;
        else
            uiFit = uiCount;
    }
    // With bStartAtEnd the result is how many leading characters to drop so that the kept tail
    // fits: 10 characters of which the last 6 fit give 4.
    uiNumChars = bStartAtEnd ? uiLength - uiFit : uiFit;
}

uB_Int CFntWrap::GetAscender() const
{
    // The base wrapper has no font metrics to report.
    return 0;
}

uB_Int CFntWrap::GetDescender() const
{
    return 0;
}

uB_Int CFntWrap::GetInternalLeading() const
{
    return 0;
}

// Loading and unloading do nothing here, though ChangeFont still calls them in order.
void CFntWrap::LoadFont(const FontResource_t&) {}

void CFntWrap::UnloadFont(const FontResource_t&) {}

uB_Bool CFntWrap::SetNOFFonts(uB_UInt uiNOFFonts)
{
    // Always refuses; the count stays as the constructor set it.
    GUI_LOG_WARNING(uB_String("CFntWrap::SetNOFFonts: Total number of fonts is fix for the chosen FntWrapper. "
                              "Dynamic fonts are not supported.\n"));
    GUI_LOG_WARNING(uB_String(" Request for a total of ") + uB_String(uiNOFFonts) + " fonts has been ignored. \n");
    return false;
}

uB_UInt CFntWrap::GetNOFFonts()
{
    return m_uiNOFFonts;
}

uB_Value CFntWrap::GetTextXPosAdjustment(CGUIText::HorAligned_t) { return 0; }

uB_Value CFntWrap::GetTextYPosAdjustment(CGUIText::VerAligned_t) { return 0; }

void CFntWrap::ChangeFont(const FontResource_t& eFontID, const uB_String& kPath, uB_UInt uiFontSize,
                          const GUIFont_t& eFontStyle)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // Permanence is read before unloading so that the re-registered font keeps it. Unloading first
    // drops the old font, and loading afterwards picks up the new path, size and style.
    const uB_Bool bPermanent = rkResources.IsFontPermanent(eFontID);
    UnloadFont(eFontID);
    rkResources.RegisterFontResource(kPath, eFontID, uiFontSize, eFontStyle, bPermanent);
    LoadFont(eFontID);
}

void* CFntWrap::GetWorkingMemory(const uB_UInt& uiSize)
{
    // Working memory is borrowed from the graphics wrapper and is null when there is none. Each
    // successful request is paired with ReleaseWorkingMemory, as DrawGlyph does.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasGfxWrap())
        return nullptr;
    return rkManager.GetGfxWrap().GetWorkingMemory(uiSize);
}

void CFntWrap::ReleaseWorkingMemory()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasGfxWrap())
        rkManager.GetGfxWrap().ReleaseWorkingMemory();
}
