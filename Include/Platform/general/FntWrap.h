// CFntWrap: the abstract font wrapper that draws and measures text in the current font.
#ifndef FNTWRAP_H
#define FNTWRAP_H

#include "Control/GUIText.h"
#include "GUICommonEnums.h"
#include "GUIFontResources.h"
#include "uB_String.h"
#include "uB_Types.h"

// Keeps the current font, the extra character spacing, the size of the font table and the text
// rotation; a back end (FreeType) does the glyph work. Reached through the component manager or
// through the graphics wrapper's text operations. Main thread only.
class CFntWrap
{
public:
    // Style flags, combined by or.
    enum GUIFont_t : uB_UInt
    {
        FNT_NORMAL = 0,
        FNT_ITALIC = 1,
        FNT_UNDERLINED = 2,
        FNT_BOLD = 4
    };

    // Size of a glyph's bitmap.
    struct GlyphMetrics_t
    {
        uB_Value vWidth;
        uB_Value vHeight;
    };

    // For back ends that walk a text once for both purposes.
    enum TextOperation_t
    {
        RENDER_TEXT = 0,
        GET_REQUIRED_SPACE = 1
    };

    // Has the component manager delete the registered font wrapper.
    static void DeleteInstance();

    // Draws the text in the current font and foreground colour, its top-left corner at (vX, vY).
    virtual void Text(const uB_Value& vX, const uB_Value& vY, const uB_String* pkText) = 0;
    // Valid IDs run from FNT_KEYBOARD up to the font table's end; another logs an error and
    // throws CGUIException, keeping the current font.
    virtual void SetFont(const FontResource_t& eFontID);
    virtual void SetFontSpacing(const uB_Float& fSpacing);
    // The base leaves kMetrics unchanged.
    virtual void GetGlyphMetrics(uB_Char cChar, GlyphMetrics_t& kMetrics);
    // Width and height that the text needs in the current font.
    virtual void RequiredSpace(const uB_String* pkText, uB_Value& vWidth, uB_Value& vHeight) = 0;
    // By bisection over RequiredSpace: without bStartAtEnd the largest number of leading
    // characters that fit into vWidthMax; with it the index of the first character of the longest
    // fitting tail (0: the whole text fits). 0 for a null text.
    virtual void FittingNumChars(const uB_String* pkText, uB_Value vWidthMax, uB_UInt& uiNumChars,
                                 const uB_Bool& bStartAtEnd);
    virtual uB_Int GetAscender() const;
    virtual uB_Int GetDescender() const;
    virtual uB_Int GetInternalLeading() const;
    virtual void LoadFont(const FontResource_t& eFontID);
    virtual void UnloadFont(const FontResource_t& eFontID);
    // The base cannot grow its table: it logs two warnings and returns false.
    virtual uB_Bool SetNOFFonts(uB_UInt uiNOFFonts);
    virtual uB_UInt GetNOFFonts();
    // Back ends whose glyph boxes sit off the usual place correct text positions here; 0 in the base.
    virtual uB_Value GetTextXPosAdjustment(CGUIText::HorAligned_t eAlignment);
    virtual uB_Value GetTextYPosAdjustment(CGUIText::VerAligned_t eAlignment);

    virtual ~CFntWrap();

    // Re-registers the font with a new file, size and style and loads it again.
    void ChangeFont(const FontResource_t& eFontID, const uB_String& kPath, uB_UInt uiFontSize,
                    const GUIFont_t& eFontStyle);

    void SetRotation(const CGUICommonEnums::Rotation_t& eRotation) { m_eRotation = eRotation; }
    CGUICommonEnums::Rotation_t GetRotation() const { return m_eRotation; }

protected:
    CFntWrap();

    // The graphics wrapper's scratch memory, for glyph bitmaps; null without a graphics wrapper.
    void* GetWorkingMemory(const uB_UInt& uiSize);
    void ReleaseWorkingMemory();

    FontResource_t m_eCurFont;
    uB_Value m_vSpacing;
    uB_UInt m_uiNOFFonts;
    CGUICommonEnums::Rotation_t m_eRotation;

private:
    CFntWrap(const CFntWrap&);
    CFntWrap& operator=(const CFntWrap&);

    // Width of the first uiCount characters (or of the characters from uiCount on, bTail).
    uB_Value MeasurePart(const uB_String& kText, uB_UInt uiCount, uB_Bool bTail);
};

#endif
