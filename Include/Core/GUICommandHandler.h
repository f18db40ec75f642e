// CGUICommandHandler: the framework's one command queue, fed from any thread and run by the main loop by priority and delay.
#ifndef GUICOMMANDHANDLER_H
#define GUICOMMANDHANDLER_H

#include "Command/GUICommand.h"
#include "uB_Semaphore.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

// Execute queues a command from any thread; the main loop calls Process once per pass right after
// event handling and GetIdleTime to know how long it may sleep. Due commands run in ascending
// priority (equal priorities in hand-in order), at most m_uiMaxNoOfWorkingCommands at a time.
// "QueueSemaphore" guards both queues, the dirty flag and the delay and priority of queued
// commands; it is not recursive and is never held while a command's Do runs, so a command may
// queue, re-time, re-prioritise or remove commands, itself included.
class CGUICommandHandler
{
public:
    typedef uB_TListDoubleLinked<CGUICommandPtr> CommandPtrList;

    // Creates and registers a handler when the component manager has none.
    static void CreateInstance();
    static void DeleteInstance();

    // Limit 100, both queues empty, then Init.
    CGUICommandHandler();
    // Releases the commands still queued.
    ~CGUICommandHandler();

    // Creates the semaphore and takes the timer's current time as the last pass.
    void Init();
    // Releases every queued command (waiting first, then working).
    void DeInit();

    // Queues the command at the end of the waiting queue; while the GUI runs, wakes the main
    // loop's wait for input. False for an empty pointer or when the queue cannot be entered.
    uB_Bool Execute(CGUICommandPtr pkCommand);
    // Appends to the waiting queue and marks the queues for re-sorting; the caller holds the semaphore.
    void InsertCommand(CGUICommandPtr pkCommand);
    // Store under the semaphore and mark the queues for re-sorting; the command need not be queued.
    void SetTimeUntilNextExecution(CGUICommand* pkCommand, uB_UInt uiTime);
    void SetPriority(CGUICommand* pkCommand, uB_UInt uiPriority);
    void SetMaxWorkingCmds(const uB_UInt& uiMaxWorkingCmds) { m_uiMaxNoOfWorkingCommands = uiMaxWorkingCmds; }

    // One pass: counts the delays down by the time since the last pass, runs the due commands,
    // runs the additional commands of those that finished and drops them. Main thread only.
    void Process();
    // Milliseconds until the next command is due: 1000 with empty queues, 0 while one is due.
    uB_UInt GetIdleTime();

    // Both match the very command object, in either queue; every entry of it is removed.
    uB_Bool IsCommandInQueue(CGUICommandPtr pkCommand);
    void RemoveCommand(CGUICommandPtr pkCommand);

    // Debug lines without taking the semaphore: for the main thread.
    void DumpQueues() const;
    void DumpCommands();

private:
    CGUICommandHandler(const CGUICommandHandler&);
    CGUICommandHandler& operator=(const CGUICommandHandler&);

    // After a change: working commands back in front of the waiting ones, a stable sort by
    // priority, then due commands into the working queue up to the limit. Under the semaphore.
    void SortQueuesAndMoveCommands();
    // The setters' common part: a queued command's delay or priority, written under the semaphore.
    void SetQueuedField(CGUICommand* pkCommand, uB_UInt CGUICommand::*puiField, uB_UInt uiValue,
                        const uB_Char* pcNullWarning, const uB_Char* pcLockWarning);
    // One debug line per command of the queue.
    void DumpQueue(CommandPtrList& rkQueue);

    uB_UInt m_uiMaxNoOfWorkingCommands;
    CommandPtrList m_WaitingQueue;
    CommandPtrList m_WorkingQueue;
    uB_UInt m_uiTime;  // the timer's time at the previous pass
    uB_Semaphore m_kQueueSemaphore;
    uB_Bool m_bQueueIsDirty;
};

#endif
