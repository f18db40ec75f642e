// CGUILocalisationTable: the texts of the current language by ID, with dynamic texts, fragments and language files.
#ifndef GUILOCALISATIONTABLE_H
#define GUILOCALISATIONTABLE_H

#include "GUITextResources.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_Types.h"

class CGUISubject;

// Owned by the localisation handler; main thread only, no lock. The three arrays always have
// the same length, the number of texts; an ID is valid when it is not negative and below it.
// Misuse logs an error and throws CGUIException (see each operation).
class CGUILocalisationTable
{
public:
    enum LineEndType_t : uB_UInt
    {
        LINE_END_NONE = 0,  // no line end
        LINE_END_CR = 1,    // a line feed alone
        LINE_END_CRLF = 2   // a carriage return followed by a line feed
    };

    // pkNotifiedSubject (may be null, not owned) is told when a language file cannot be opened,
    // before the exception: the handler passes itself so that its observers learn of the
    // emptied table. Starts with cuiNOFTextResources texts, only text 0 (empty) set.
    explicit CGUILocalisationTable(CGUISubject* pkNotifiedSubject = nullptr);
    ~CGUILocalisationTable();

    // Reads a language file (through the resource file handler, the name as given): line k
    // becomes text k; later texts stay. A missing file empties the table and throws.
    void LoadLocalisationFile(const uB_String& kFileName);

    // Null for an invalid ID or an unset text. A text with fragments comes back formatted; the
    // copy stays valid until the text or one of its fragments changes (a further fetch of an
    // unchanged text hands out the same copy).
    const uB_String* GetText(const TextResource_t& eTextResourcesIdx) const;
    // "\n" (backslash, n) in rkText becomes a line feed.
    void SetText(TextResource_t eID, const uB_String& rkText);
    // The first unset ID from cuiNOFTextResources on (growing by 10 when none is free); the
    // text is stored unchanged.
    TextResource_t AddDynamicText(const uB_String& kNewText);
    // Any valid ID: its text becomes unset; fragments and formatted copy stay.
    void FreeDynamicText(TextResource_t eID);

    // Fragment i fills the first placeholder "{i+1}" of the text when it is fetched.
    void RegisterTextFragments(TextResource_t eID, const uB_UInt& uiCount);
    void UnregisterTextFragments(TextResource_t eID);
    void SetTextFragment(TextResource_t eID, const uB_UInt& uiFragmentIndex, const uB_String& kText);

    // Dropped IDs lose text, fragments and formatted copy; new IDs start unset. Always true.
    uB_Bool SetNOFLocalisationTexts(uB_UInt uiNOFLocalisationTexts);
    uB_UInt GetNOFLocalisationTexts() const { return m_apLocalisationText.GetQuantity(); }
    uB_Bool IsValidID(const TextResource_t& eID) const;

    // Byte-order mark, then one line per ID from 1 (CR LF), an unset text as an empty line and
    // a line feed as "\n", so that the file reads back to the same texts. Throws on failure.
    uB_Bool WriteLocalisationFile(const uB_String& kPath) const;

    static const uB_String& GetDummyText() { return ms_kDummyTextStr; }
    // Lines that the last language file gave.
    uB_UInt GetNOFReadTextResources() const { return m_uiNOFReadTexts; }
    // Resizes to 0 texts.
    void DeleteLocalisationTable();

    // Scans pcSourceBuffer for the first line end (turning it into zero bytes) and decodes the
    // UTF-8 bytes before it into kDestinationString. Returns the bytes consumed, line end
    // included; without a line end every byte is consumed and the destination is left alone.
    static uB_UInt ReadLine(uB_UByte* pcSourceBuffer, uB_UInt uiBufferSize, uB_String& kDestinationString);
    // At byte uiPos: LINE_END_NONE unless it is a line feed; a line end is overwritten with zero
    // bytes, the carriage return before it included (never before the buffer's first byte).
    static LineEndType_t HandleEOL(uB_UByte* pcBuffer, uB_UInt uiPos);
    // Every "\n" (backslash, n) becomes a line feed.
    static void HandleLineBreak(uB_String& kText);

private:
    CGUILocalisationTable(const CGUILocalisationTable&);
    CGUILocalisationTable& operator=(const CGUILocalisationTable&);

    // Logs "CGUILocalisationTable::<pcOperation>: Invalid text ID <id>.\n" and throws unless valid.
    void CheckID(TextResource_t eID, const char* pcOperation) const;
    // The text with each set fragment filled into the first occurrence of its placeholder.
    uB_String FormatText(uB_UInt uiIndex) const;
    void DeleteTextFragments(uB_UInt uiIndex);
    // Grows the table so that ID uiID exists, in steps of 10; false when that cannot be done.
    uB_Bool GrowToHold(uB_UInt uiID);

    uB_TArray<uB_String*> m_apLocalisationText;
    uB_TArray<uB_TArray<uB_String*>*> m_apTextFragments;
    uB_TArray<uB_String*> m_apLocalCopies;
    static const uB_String ms_kDummyTextStr;
    uB_UInt m_uiNOFReadTexts;
    CGUISubject* m_pkNotifiedSubject;
};

#endif
