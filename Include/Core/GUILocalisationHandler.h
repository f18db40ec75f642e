// CGUILocalisationHandler: the service through which controls get the texts of the current language and learn of a language change.
#ifndef GUILOCALISATIONHANDLER_H
#define GUILOCALISATIONHANDLER_H

#include "GUISubject.h"
#include "GUITextResources.h"
#include "uB_String.h"
#include "uB_Types.h"

class CGUILocalisationTable;

// Controls observe the handler and fetch their texts again when it notifies them (plain
// notification): after each language file loaded, after a language file that could not be
// opened, and after SetText and SetTextFragment when asked to. Main thread only, no lock.
// Everything but LoadLocalisationFile, GetLocalisationFilename and DeInit forwards to the table.
class CGUILocalisationHandler : public CGUISubject
{
public:
    // Makes the handler and registers it with the component manager unless one is registered.
    static void CreateInstance();
    // Has the component manager delete the handler and clear its slot.
    static void DeleteInstance();

    ~CGUILocalisationHandler() override;

    // ".lng" is appended to a name without any "."; the table reads the file, the name is kept
    // as given and the observers are told. A file that cannot be opened empties the table,
    // notifies and throws CGUIException; other failures throw without a notification.
    // Nothing happens after DeInit.
    void LoadLocalisationFile(const uB_String& kLangFileName);

    // The text of the ID, formatted with its fragments; the (empty) dummy text for an invalid ID
    // or an unset text. The pointer stays valid until the text or one of its fragments changes
    // (or the ID is dropped): fetching the same ID again does not invalidate it.
    const uB_String* GetText(const TextResource_t& eTextResourcesIdx) const;
    // An invalid ID logs an error and throws CGUIException.
    void SetText(TextResource_t eID, const uB_String& rkText, uB_Bool bNotifyObservers);
    TextResource_t AddDynamicText(const uB_String& kNewText);
    void FreeDynamicText(TextResource_t eID);
    void RegisterTextFragments(TextResource_t eID, const uB_UInt& uiCount);
    void UnregisterTextFragments(TextResource_t eID);
    // Fragment uiFragmentIndex fills the placeholder "{uiFragmentIndex + 1}".
    void SetTextFragment(TextResource_t eID, const uB_UInt& uiFragmentIndex, const uB_String& kText,
                         const uB_Bool& bNotifyObservers);
    uB_Bool SetNOFLocalisationTexts(uB_UInt uiNOFLocalisationTexts);
    uB_UInt GetNOFLocalisationTexts() const;
    uB_Bool IsValidID(const TextResource_t& eID) const;
    uB_Bool WriteLocalisationFile(const uB_String& kPath) const;
    // The name of the last language loaded, as the caller gave it.
    uB_String GetLocalisationFilename() const { return m_kLocalisationFilename; }
    // Deletes the table.
    void DeInit();

private:
    // Registers itself with the component manager: only CreateInstance makes one.
    CGUILocalisationHandler();
    CGUILocalisationHandler(const CGUILocalisationHandler&);
    CGUILocalisationHandler& operator=(const CGUILocalisationHandler&);

    CGUILocalisationTable* m_pkLocalisationTable;
    uB_String m_kLocalisationFilename;
};

#endif
