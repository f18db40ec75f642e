// CGUILocalisationHandler: the localisation service: language loading with notification, forwarding to its table.
#include "GUILocalisationHandler.h"

#include "GUIComponentManager.h"
#include "GUILocalisationTable.h"

// The constructor registers the new handler with the component manager, so the result of new need
// not be kept here.
void CGUILocalisationHandler::CreateInstance()
{
    if (!CGUIComponentManager::GetInstance().HasLocalisationHandler())
        new CGUILocalisationHandler();
}

void CGUILocalisationHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
}

// The table gets this handler as the subject it notifies.
CGUILocalisationHandler::CGUILocalisationHandler() : m_pkLocalisationTable(new CGUILocalisationTable(this))
{
    // Registered only once the table exists, so that a failed construction leaves no slot behind.
    CGUIComponentManager::GetInstance().SetLocalisationHandler(this);
}

CGUILocalisationHandler::~CGUILocalisationHandler()
{
    DeInit();
}

// Nulling the pointer means a second DeInit, such as the one from the destructor after an explicit
// call, deletes nothing.
void CGUILocalisationHandler::DeInit()
{
    delete m_pkLocalisationTable;
    m_pkLocalisationTable = nullptr;
}

// The table throws when the file cannot be read; the stored name is then kept and this handler
// does not notify, though the table notifies on its own when opening fails.
void CGUILocalisationHandler::LoadLocalisationFile(const uB_String& kLangFileName)
{
    if (m_pkLocalisationTable == nullptr)
        return;
    // Any "." counts, one in a directory name too: only a bare name gets the extension.
    uB_String kFileName(kLangFileName);
    if (kLangFileName.Find(".") == uB_String::npos)
        kFileName += ".lng";
    m_pkLocalisationTable->LoadLocalisationFile(kFileName);
    // The name is kept as passed in, without the added extension.
    m_kLocalisationFilename = kLangFileName;
    NotifyObservers();
}

// After DeInit the remaining operations find no table: fetches give the dummy text, queries
// report an empty table, and changes do nothing.
const uB_String* CGUILocalisationHandler::GetText(const TextResource_t& eTextResourcesIdx) const
{
    const uB_String* pkText =
        m_pkLocalisationTable != nullptr ? m_pkLocalisationTable->GetText(eTextResourcesIdx) : nullptr;
    return pkText != nullptr ? pkText : &CGUILocalisationTable::GetDummyText();
}

// Optional notification lets callers make several changes before a single notification; the table
// throws for an invalid ID.
void CGUILocalisationHandler::SetText(TextResource_t eID, const uB_String& rkText, uB_Bool bNotifyObservers)
{
    if (m_pkLocalisationTable == nullptr)
        return;
    m_pkLocalisationTable->SetText(eID, rkText);
    if (bNotifyObservers)
        NotifyObservers();
}

TextResource_t CGUILocalisationHandler::AddDynamicText(const uB_String& kNewText)
{
    // Without a table no ID is handed out, and DUMMY_TEXT comes back instead.
    return m_pkLocalisationTable != nullptr ? m_pkLocalisationTable->AddDynamicText(kNewText) : DUMMY_TEXT;
}

void CGUILocalisationHandler::FreeDynamicText(TextResource_t eID)
{
    if (m_pkLocalisationTable != nullptr)
        m_pkLocalisationTable->FreeDynamicText(eID);
}

// The table ignores a count of 0, and for an ID that already has fragments it logs an error
// without replacing them.
void CGUILocalisationHandler::RegisterTextFragments(TextResource_t eID, const uB_UInt& uiCount)
{
    if (m_pkLocalisationTable != nullptr)
        m_pkLocalisationTable->RegisterTextFragments(eID, uiCount);
}

void CGUILocalisationHandler::UnregisterTextFragments(TextResource_t eID)
{
    if (m_pkLocalisationTable != nullptr)
        m_pkLocalisationTable->UnregisterTextFragments(eID);
}

void CGUILocalisationHandler::SetTextFragment(TextResource_t eID, const uB_UInt& uiFragmentIndex,
                                              const uB_String& kText, const uB_Bool& bNotifyObservers)
{
    if (m_pkLocalisationTable == nullptr)
        return;
    // The table throws when no fragments are registered for the ID or when the index is past their
    // count.
    m_pkLocalisationTable->SetTextFragment(eID, uiFragmentIndex, kText);
    if (bNotifyObservers)
        NotifyObservers();
}

uB_Bool CGUILocalisationHandler::SetNOFLocalisationTexts(uB_UInt uiNOFLocalisationTexts)
{
    // False without a table; otherwise false only when the table's new storage could not be
    // allocated.
    return m_pkLocalisationTable != nullptr && m_pkLocalisationTable->SetNOFLocalisationTexts(uiNOFLocalisationTexts);
}

uB_UInt CGUILocalisationHandler::GetNOFLocalisationTexts() const
{
    return m_pkLocalisationTable != nullptr ? m_pkLocalisationTable->GetNOFLocalisationTexts() : 0;
}

uB_Bool CGUILocalisationHandler::IsValidID(const TextResource_t& eID) const
{
    return m_pkLocalisationTable != nullptr && m_pkLocalisationTable->IsValidID(eID);
}

uB_Bool CGUILocalisationHandler::WriteLocalisationFile(const uB_String& kPath) const
{
    // False only without a table; the table itself throws when opening or writing the file fails.
    return m_pkLocalisationTable != nullptr && m_pkLocalisationTable->WriteLocalisationFile(kPath);
}
