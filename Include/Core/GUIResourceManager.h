// CGUIResourceManager: the service that registers, loads and frees resources by ID.
#ifndef GUIRESOURCEMANAGER_H
#define GUIRESOURCEMANAGER_H

#include "FntWrap.h"
#include "GUIFontResources.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_Types.h"

// So far the creation pattern, the two switches that decide how resource-list file names are
// completed, and the font registry (path, size, style and permanence per font ID, indexed by
// ID + 2); the other resource tables are still to come.
class CGUIResourceManager
{
public:
    static void CreateInstance();
    static void DeleteInstance();

    virtual ~CGUIResourceManager();

    // File names of resource lists are given without extension: the active reader's suffix is appended.
    void SetPredictResourceFileExtension(uB_Bool bPredict) { m_bPredictResourceFileExtension = bPredict; }
    uB_Bool GetPredictResourceFileExtension() const { return m_bPredictResourceFileExtension; }
    // File names of resource lists get their list's prefix ("properties_" for global properties).
    void SetAddResourceFilePrefix(uB_Bool bAdd) { m_bAddResourceFilePrefix = bAdd; }
    uB_Bool GetAddResourceFilePrefix() const { return m_bAddResourceFilePrefix; }

    // Registers path, size, style and the permanent flag under the ID, replacing what was there;
    // the table grows for an ID beyond it. An ID below FNT_KEYBOARD logs an error and is ignored.
    void RegisterFontResource(const uB_String& kPath, FontResource_t eFontID, uB_UInt uiSize,
                              const CFntWrap::GUIFont_t& eStyle, uB_Bool bPermanent);
    // The registered path; empty when none is. Out of range: an error and the empty string.
    uB_String GetFontPath(const FontResource_t& eFontID) const;
    // The registered pixel size; 0 when none is registered or out of range (with an error).
    uB_UInt GetFontSize(const FontResource_t& eFontID) const;
    // The registered style; FNT_NORMAL when none is registered or out of range (with an error).
    CFntWrap::GUIFont_t GetFontStyle(const FontResource_t& eFontID) const;
    // Whether request counting never unloads the font; false out of range.
    uB_Bool IsFontPermanent(const FontResource_t& eFontID) const;
    // Entries of the font table: IDs from FNT_KEYBOARD up to this size - 3 can be asked for.
    uB_UInt GetFontTableSize() const { return m_kFontResources.GetQuantity(); }

private:
    CGUIResourceManager();
    CGUIResourceManager(const CGUIResourceManager&);
    CGUIResourceManager& operator=(const CGUIResourceManager&);

    struct FontResourceEntry_t
    {
        uB_String kPath;
        uB_UInt uiSize;
        CFntWrap::GUIFont_t eStyle;
        uB_Bool bPermanent;
    };

    // Null for an ID whose table index (ID + 2) lies outside the table; pcCaller names the
    // operation in the error it then logs.
    const FontResourceEntry_t* FontEntry(const FontResource_t& eFontID, const uB_Char* pcCaller) const;

    uB_Bool m_bPredictResourceFileExtension;
    uB_Bool m_bAddResourceFilePrefix;
    uB_TArray<FontResourceEntry_t> m_kFontResources;
};

#endif
