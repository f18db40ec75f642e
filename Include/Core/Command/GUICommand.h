// CGUICommand: the shared, streamable base of every command; CGUICommandPtr holds one.
#ifndef GUICOMMAND_H
#define GUICOMMAND_H

#include "GUIStreamableObject.h"
#include "RefCounted.h"
#include "SharedPtr.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class CGUICommand;
typedef NSmartPtr::SharedPtr<CGUICommand> CGUICommandPtr;

// A command does one thing in Do. It is created with new and shared through CGUICommandPtr: a
// button, a behaviour, the command handler's queues and other commands' additional-command lists
// may hold it at once; the last pointer to let go deletes it. Executing does not consume it, so
// the same object may be handed to the handler again and again. The handler reads and writes the
// scheduling state (finished flag, delay, priority); commands run on the main thread.
class CGUICommand : public CGUIStreamableObject, public NSmartPtr::RefCounted
{
public:
    // One entry of the additional-command list; the list owns one reference to the command.
    struct AdditionalCmd_t
    {
        AdditionalCmd_t() : m_bExecOneTime(false) {}
        AdditionalCmd_t(const CGUICommandPtr& pkCmd, uB_Bool bExecOneTime) : m_pkCmd(pkCmd), m_bExecOneTime(bExecOneTime)
        {
        }

        CGUICommandPtr m_pkCmd;  // may be empty
        uB_Bool m_bExecOneTime;  // removed from the list after its first execution
    };
    typedef uB_TListDoubleLinked<AdditionalCmd_t> AdditionalCmdList;

    static const uB_Char* const XMLTAG_COMMANDCLASSID;
    static const uB_Char* const XMLTAG_ADDITIONALCMDCOUNT;
    static const uB_Char* const XMLTAG_REMOVE_AFTER_EXECUTION;
    // The group that stands for no command in a stream.
    static const uB_Char* const XMLTAG_COMMANDSTARTTAG;

    // The defaults are what the standard commands pass: served first, at once, done after one Do.
    CGUICommand(uB_UInt uiPriority = 0, uB_UInt uiTimeUntilFirstExecution = 0, uB_Bool bFinished = true);
    // Releases the additional commands.
    ~CGUICommand() override;

    uB_Bool IsFinished() const { return m_bIsFinished; }
    void SetToBeFinished(uB_Bool bIsFinished) { m_bIsFinished = bIsFinished; }
    uB_UInt GetPriority() const { return m_uiPriority; }
    uB_UInt GetTimeUntilNextExecution() const { return m_uiTimeUntilNextExecution; }

    // Both go through the command handler, which stores the value under its queue lock and
    // re-sorts its queues at the next pass; an unchanged value takes no lock. Never call them
    // while holding that lock.
    void SetTimeUntilNextExecution(uB_UInt uiTime);
    void SetPriority(uB_UInt uiPriority);

    // Appends {pkCmd, bOneTime}; duplicates and empty pointers are taken as they come.
    void AddAdditionalCmd(CGUICommandPtr pkCmd, uB_Bool bOneTime);
    // Removes every entry holding this very command object; others of its priority stay.
    void RemoveAdditionalCmd(CGUICommandPtr pkCmd);
    void RemoveAllAdditionalCmds();
    uB_UInt GetNumberOfAdditionalCmds() const;
    // The command of the entry at uiIndex in list order; empty past the end.
    CGUICommandPtr GetAdditionalCmd(const uB_UInt& uiIndex) const;
    // Runs the additional commands at once, depth first, whatever their delay: a finished one
    // runs its own additional commands next, an unfinished one is queued with the handler for
    // later passes; one-time entries are removed afterwards. An exception from a Do ends the walk
    // and passes to the caller.
    void ExecuteAdditionalCmds();

    // The base part of every command record: "ClassVersion" 1, "AdditionalCmdCount" and per
    // entry "RemoveAfterExecution" with the command's complete record. Entries read are appended.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    virtual void Do() = 0;

private:
    CGUICommand(const CGUICommand&);
    CGUICommand& operator=(const CGUICommand&);

    // The handler writes the delay and priority of queued commands under its queue lock.
    friend class CGUICommandHandler;

    uB_Bool m_bIsFinished;
    uB_UInt m_uiTimeUntilNextExecution;  // ms
    uB_UInt m_uiPriority;                // a smaller value is served first
    AdditionalCmdList m_kAdditionalCmds;
};

// Identity: true when both are empty or both hold the same command object. Finding and removing
// a queued command thus never touches another command that merely shares its priority.
bool operator==(const CGUICommandPtr& pkA, const CGUICommandPtr& pkB);
bool operator!=(const CGUICommandPtr& pkA, const CGUICommandPtr& pkB);
// By priority; a command is greater than an empty pointer, an empty pointer greater than nothing.
bool operator>(const CGUICommandPtr& pkA, const CGUICommandPtr& pkB);

#endif
