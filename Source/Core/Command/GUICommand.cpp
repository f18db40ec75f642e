// CGUICommand: scheduling state, additional commands, the base part of the stream record and the pointer comparisons.
#include "Command/GUICommand.h"

#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

const uB_Char* const CGUICommand::XMLTAG_COMMANDCLASSID = "CommandClassID";
const uB_Char* const CGUICommand::XMLTAG_ADDITIONALCMDCOUNT = "AdditionalCmdCount";
const uB_Char* const CGUICommand::XMLTAG_REMOVE_AFTER_EXECUTION = "RemoveAfterExecution";
const uB_Char* const CGUICommand::XMLTAG_COMMANDSTARTTAG = "GUICommand";

namespace
{
// Version of the base part of the record: WriteToStream writes it under the class version tag, and
// ReadFromStream passes it to ReadStreamingHeader.
const uB_UInt cuiCommandClassVersion = 1;
}

CGUICommand::CGUICommand(uB_UInt uiPriority, uB_UInt uiTimeUntilFirstExecution, uB_Bool bFinished)
    : m_bIsFinished(bFinished), m_uiTimeUntilNextExecution(uiTimeUntilFirstExecution), m_uiPriority(uiPriority)
{
}

CGUICommand::~CGUICommand() {}

// Only a time that differs from the current one reaches the command handler, which gets the
// command and the new time; this method never writes the member itself. SetPriority below works
// the same way.
void CGUICommand::SetTimeUntilNextExecution(uB_UInt uiTime)
{
    if (uiTime != m_uiTimeUntilNextExecution)
        CGUIComponentManager::GetInstance().GetCommandHandler().SetTimeUntilNextExecution(this, uiTime);
}

void CGUICommand::SetPriority(uB_UInt uiPriority)
{
    if (uiPriority != m_uiPriority)
        CGUIComponentManager::GetInstance().GetCommandHandler().SetPriority(this, uiPriority);
}

// Duplicates are kept: adding the same command twice gives two entries, and each one runs.
void CGUICommand::AddAdditionalCmd(CGUICommandPtr pkCmd, uB_Bool bOneTime)
{
    m_kAdditionalCmds.AddAtEnd(AdditionalCmd_t(pkCmd, bOneTime));
}

void CGUICommand::RemoveAdditionalCmd(CGUICommandPtr pkCmd)
{
    // The safe iterator goes on while a next entry exists, so removing the current entry does not
    // end the walk. Every entry holding pkCmd is removed, compared by raw pointer through
    // operator== below.
    for (uB_TSafeIterator<AdditionalCmd_t> kIter = m_kAdditionalCmds.GetBeginSafe(); kIter.IsValid() || kIter.IsNextValid();
         ++kIter)
    {
        if (kIter.IsValid() && (*kIter).m_pkCmd == pkCmd)
            m_kAdditionalCmds.Remove(kIter);
    }
}

void CGUICommand::RemoveAllAdditionalCmds() { m_kAdditionalCmds.RemoveAll(); }

uB_UInt CGUICommand::GetNumberOfAdditionalCmds() const { return m_kAdditionalCmds.GetQuantity(); }

CGUICommandPtr CGUICommand::GetAdditionalCmd(const uB_UInt& uiIndex) const
{
    uB_TIterator<AdditionalCmd_t> kIter = m_kAdditionalCmds.GetAt(uiIndex);
    // An index past the end gives an empty pointer instead of failing.
    return kIter.IsValid() ? (*kIter).m_pkCmd : CGUICommandPtr();
}

void CGUICommand::ExecuteAdditionalCmds()
{
    // The walk steps through the saved neighbour, so entries that a Do removes (its own or any
    // other) do not break it; the entry is copied first, so its command lives through its Do
    // even when the entry goes.
    for (uB_TSafeIterator<AdditionalCmd_t> kIter = m_kAdditionalCmds.GetBeginSafe(); kIter.IsValid() || kIter.IsNextValid();
         ++kIter)
    {
        if (!kIter.IsValid())
            continue;
        const AdditionalCmd_t kEntry = *kIter;
        if (kEntry.m_pkCmd)
        {
            // A command that is finished after its Do runs its own additional commands at once.
            // One that is not finished goes to the command handler to be scheduled.
            kEntry.m_pkCmd->Do();
            if (kEntry.m_pkCmd->IsFinished())
                kEntry.m_pkCmd->ExecuteAdditionalCmds();
            else
                CGUIComponentManager::GetInstance().GetCommandHandler().Execute(kEntry.m_pkCmd);
        }
        // A one-time entry is removed after it runs, unless a Do has already taken it away and the
        // iterator is no longer valid.
        if (kEntry.m_bExecOneTime && kIter.IsValid())
            m_kAdditionalCmds.Remove(kIter);
    }
}

void CGUICommand::ReadFromStream()
{
    ReadStreamingHeader(cuiCommandClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // A count beyond the data ends at the reader's end of file, which throws.
    const uB_Int iCount = rkReader.ReadInt(XMLTAG_ADDITIONALCMDCOUNT);
    CGUIFactoryManager& rkFactory = CGUIComponentManager::GetInstance().GetFactoryManager();
    // A count of zero or below reads no entries. An entry whose command the factory does not load
    // is skipped, but its flag has already been read, so the next entry still starts at the right
    // place.
    for (uB_Int i = 0; i < iCount; ++i)
    {
        const uB_Bool bOneTime = rkReader.ReadBool(XMLTAG_REMOVE_AFTER_EXECUTION);
        CGUICommandPtr pkCmd = rkFactory.LoadCommandFromStream();
        if (pkCmd)
            AddAdditionalCmd(pkCmd, bOneTime);
    }
}

// The class ID flag is ignored because the base part never writes a header of its own.
void CGUICommand::WriteToStream(uB_Bool)
{
    // Only the base part: the concrete class has written the header and class ID already.
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(static_cast<uB_Int>(cuiCommandClassVersion), XMLTAG_CLASSVERSION);
    // The count comes before the entries, and each entry writes its flag before its command. This
    // is the order ReadFromStream expects.
    rkWriter.WriteInt(static_cast<uB_Int>(m_kAdditionalCmds.GetQuantity()), XMLTAG_ADDITIONALCMDCOUNT);
    for (uB_TIterator<AdditionalCmd_t> kIter = m_kAdditionalCmds.GetBegin(); kIter.IsValid(); ++kIter)
    {
        rkWriter.WriteBool((*kIter).m_bExecOneTime, XMLTAG_REMOVE_AFTER_EXECUTION);
        rkWriter.WriteCommandToFile((*kIter).m_pkCmd);
    }
}

// Compares identity, not contents: two distinct commands with equal settings are unequal.
bool operator==(const CGUICommandPtr& pkA, const CGUICommandPtr& pkB) { return pkA.RawPtr() == pkB.RawPtr(); }

bool operator!=(const CGUICommandPtr& pkA, const CGUICommandPtr& pkB) { return !(pkA == pkB); }

// Orders by priority, and an empty pointer ranks below any command. Two empty pointers are not
// greater either way. For example, priority 5 against priority 3 gives true, and the reverse gives
// false.
bool operator>(const CGUICommandPtr& pkA, const CGUICommandPtr& pkB)
{
    if (!pkA)
        return false;
    if (!pkB)
        return true;
    return pkA->GetPriority() > pkB->GetPriority();
}
