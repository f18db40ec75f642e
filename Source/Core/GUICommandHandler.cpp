// CGUICommandHandler: queueing from any thread, the main loop's pass over the queues, removal by identity and the dumps.
#include "GUICommandHandler.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIInputMedia.h"
#include "GUIRunTimeTypeName.h"
#include "GUITimer.h"
#include "GUITrace.h"

#include <initializer_list>
#include <typeinfo>

namespace
{
const uB_UInt cuiDefaultMaxWorkingCommands = 100;
const uB_UInt cuiMaxIdleTime = 1000;

// The stable sort's order: priority alone. Identity must not enter it, or equal priorities would
// lose the order in which they were handed in.
bool ServedBefore(CGUICommandPtr pkA, CGUICommandPtr pkB) { return pkB > pkA; }

// Every entry that holds this very command.
void RemoveEvery(CGUICommandHandler::CommandPtrList& rkQueue, const CGUICommandPtr& pkCommand)
{
    for (uB_TSafeIterator<CGUICommandPtr> kIter = rkQueue.GetBeginSafe(); kIter.IsValid() || kIter.IsNextValid(); ++kIter)
    {
        if (kIter.IsValid() && *kIter == pkCommand)
            rkQueue.Remove(kIter);
    }
}
}  // namespace

void CGUICommandHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasCommandHandler())
        rkManager.SetCommandHandler(new CGUICommandHandler());
}

void CGUICommandHandler::DeleteInstance() { CGUIComponentManager::GetInstance().DeleteCommandHandler(); }

CGUICommandHandler::CGUICommandHandler()
    : m_uiMaxNoOfWorkingCommands(cuiDefaultMaxWorkingCommands), m_uiTime(0), m_bQueueIsDirty(false)
{
    Init();
}

CGUICommandHandler::~CGUICommandHandler() {}

void CGUICommandHandler::Init()
{
    m_kQueueSemaphore.Create("QueueSemaphore");
    m_uiTime = CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

void CGUICommandHandler::DeInit()
{
    if (!m_kQueueSemaphore.Enter(uB_Semaphore::cuiInfinite))
        return;
    // Taken out of the queues first and released after the lock: a command's destructor may
    // release commands that reach the handler again.
    CommandPtrList kReleased;
    CGUICommandPtr pkCommand;
    while (m_WaitingQueue.RemoveFront(pkCommand))
        kReleased.AddAtEnd(pkCommand);
    while (m_WorkingQueue.RemoveFront(pkCommand))
        kReleased.AddAtEnd(pkCommand);
    pkCommand = CGUICommandPtr();
    m_kQueueSemaphore.Leave();
    kReleased.RemoveAll();
}

uB_Bool CGUICommandHandler::Execute(CGUICommandPtr pkCommand)
{
    if (!pkCommand)
    {
        GUI_LOG_WARNING("CGUICommandHandler::Execute: Command pointer is NULL.\n");
        return false;
    }
    if (!m_kQueueSemaphore.Enter(uB_Semaphore::cuiInfinite))
    {
        GUI_LOG_ERROR("CGUICommandHandler::Execute: Could not enter QueueSemaphore. Command was NOT added to queue!\n");
        return false;
    }
    InsertCommand(pkCommand);
    m_kQueueSemaphore.Leave();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (CGUI::IsRunning() && rkManager.HasInputMedia())
        rkManager.GetInputMedia().StopIdle();
    return true;
}

void CGUICommandHandler::InsertCommand(CGUICommandPtr pkCommand)
{
    m_WaitingQueue.AddAtEnd(pkCommand);
    m_bQueueIsDirty = true;
}

void CGUICommandHandler::SetTimeUntilNextExecution(CGUICommand* pkCommand, uB_UInt uiTime)
{
    SetQueuedField(pkCommand, &CGUICommand::m_uiTimeUntilNextExecution, uiTime,
                   "CGUICommandHandler::SetTimeUntilNextExecution: Command pointer is NULL.\n",
                   "CGUICommandHandler::SetTimeUntilNextExecution: could not enter semaphore, Time unchanged.\n");
}

void CGUICommandHandler::SetPriority(CGUICommand* pkCommand, uB_UInt uiPriority)
{
    SetQueuedField(pkCommand, &CGUICommand::m_uiPriority, uiPriority,
                   "CGUICommandHandler::SetPriority: Command pointer is NULL.\n",
                   "CGUICommandHandler::SetPriority: could not enter semaphore, priority unchanged.\n");
}

void CGUICommandHandler::SetQueuedField(CGUICommand* pkCommand, uB_UInt CGUICommand::*puiField, uB_UInt uiValue,
                                        const uB_Char* pcNullWarning, const uB_Char* pcLockWarning)
{
    if (pkCommand == nullptr)
    {
        GUI_LOG_WARNING(pcNullWarning);
        return;
    }
    if (!m_kQueueSemaphore.Enter(uB_Semaphore::cuiInfinite))
    {
        GUI_LOG_WARNING(pcLockWarning);
        return;
    }
    pkCommand->*puiField = uiValue;
    m_bQueueIsDirty = true;
    m_kQueueSemaphore.Leave();
}

void CGUICommandHandler::Process()
{
    if (!m_kQueueSemaphore.Enter(uB_Semaphore::cuiInfinite))
    {
        GUI_LOG_WARNING("CGUICommandHandler::Process: Could not enter QueueSemaphore. Processing of command queue "
                        "skipped. \n");
        return;
    }
    // Unsigned: a wrap of the timer still gives the right difference.
    const uB_UInt uiNow = CGUIComponentManager::GetInstance().GetTimer().GetTime();
    const uB_UInt uiElapsed = uiNow - m_uiTime;
    m_uiTime = uiNow;
    if (m_WaitingQueue.IsEmpty() && m_WorkingQueue.IsEmpty())
    {
        m_kQueueSemaphore.Leave();
        return;
    }
    SortQueuesAndMoveCommands();

    for (uB_TIterator<CGUICommandPtr> kIter = m_WaitingQueue.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUICommand* pkCommand = (*kIter).RawPtr();
        pkCommand->m_uiTimeUntilNextExecution =
            uiElapsed < pkCommand->m_uiTimeUntilNextExecution ? pkCommand->m_uiTimeUntilNextExecution - uiElapsed : 0;
    }

    // Registered with the queue: entries removed while a command runs (by the command itself,
    // another thread or DeInit) move it on instead of leaving it on a freed node.
    for (uB_TSafeIterator<CGUICommandPtr> kIter = m_WorkingQueue.GetBeginSafe(); kIter.IsValid() || kIter.IsNextValid();
         ++kIter)
    {
        if (!kIter.IsValid())
            continue;
        // Our own reference: the command outlives its Do even when every queue entry of it goes.
        CGUICommandPtr pkCommand = *kIter;
        if (uiElapsed < pkCommand->m_uiTimeUntilNextExecution)
        {
            pkCommand->m_uiTimeUntilNextExecution -= uiElapsed;
            continue;
        }
        pkCommand->m_uiTimeUntilNextExecution = 0;
        m_kQueueSemaphore.Leave();
        try
        {
            pkCommand->Do();
            if (pkCommand->IsFinished())
                pkCommand->ExecuteAdditionalCmds();
        }
        catch (...)
        {
            pkCommand->SetToBeFinished(true);
            const CGUICommand& rkFailed = *pkCommand.RawPtr();
            GUI_LOG_DEBUG(uB_String("CGUICommandHandler::Process: Caught an exception from command #") +
                          uB_String(static_cast<const void*>(&rkFailed)) + " (" + GUIRunTimeTypeName(typeid(rkFailed)) + ")\n");
        }
        if (!m_kQueueSemaphore.Enter(uB_Semaphore::cuiInfinite))
        {
            GUI_LOG_WARNING("CGUICommandHandler::Process: Could not enter QueueSemaphore. Processing of command queue "
                            "aborted. \n");
            return;
        }
    }

    // Released after the lock: the last reference may go here, and a destructor may reach the handler.
    CommandPtrList kFinished;
    for (uB_TSafeIterator<CGUICommandPtr> kIter = m_WorkingQueue.GetBeginSafe(); kIter.IsValid() || kIter.IsNextValid();
         ++kIter)
    {
        if (kIter.IsValid() && (*kIter)->IsFinished())
        {
            kFinished.AddAtEnd(*kIter);
            m_WorkingQueue.Remove(kIter);
        }
    }
    m_kQueueSemaphore.Leave();
}

void CGUICommandHandler::SortQueuesAndMoveCommands()
{
    if (m_bQueueIsDirty)
    {
        // Working commands go back in front, in their order, so that among equal priorities they
        // stay ahead of the waiting ones.
        CGUICommandPtr pkCommand;
        while (m_WorkingQueue.RemoveEnd(pkCommand))
            m_WaitingQueue.Add(pkCommand);
        m_WaitingQueue.Sort(false, &ServedBefore);  // merge sort: stable
        m_bQueueIsDirty = false;
    }
    for (uB_TSafeIterator<CGUICommandPtr> kIter = m_WaitingQueue.GetBeginSafe(); kIter.IsValid() || kIter.IsNextValid();
         ++kIter)
    {
        if (m_WorkingQueue.GetQuantity() >= m_uiMaxNoOfWorkingCommands)
            break;
        if (kIter.IsValid() && (*kIter)->m_uiTimeUntilNextExecution == 0)
        {
            m_WorkingQueue.AddAtEnd(*kIter);
            m_WaitingQueue.Remove(kIter);
        }
    }
}

uB_UInt CGUICommandHandler::GetIdleTime()
{
    if (!m_kQueueSemaphore.Enter(uB_Semaphore::cuiInfinite))
    {
        GUI_LOG_WARNING("CGUICommandHandler::GetIdleTime: Could not enter QueueSemaphore. Returning default IdleTime "
                        "of 1000ms. \n");
        return cuiMaxIdleTime;
    }
    uB_UInt uiIdle = cuiMaxIdleTime;
    for (const CommandPtrList* pkQueue : {&m_WorkingQueue, &m_WaitingQueue})
        for (uB_TIterator<CGUICommandPtr> kIter = pkQueue->GetBegin(); kIter.IsValid(); ++kIter)
            if ((*kIter)->m_uiTimeUntilNextExecution < uiIdle)
                uiIdle = (*kIter)->m_uiTimeUntilNextExecution;
    m_kQueueSemaphore.Leave();
    return uiIdle;
}

uB_Bool CGUICommandHandler::IsCommandInQueue(CGUICommandPtr pkCommand)
{
    if (!m_kQueueSemaphore.Enter(uB_Semaphore::cuiInfinite))
        return false;
    const uB_Bool bFound = m_WaitingQueue.Contains(pkCommand) || m_WorkingQueue.Contains(pkCommand);
    m_kQueueSemaphore.Leave();
    return bFound;
}

void CGUICommandHandler::RemoveCommand(CGUICommandPtr pkCommand)
{
    if (!m_kQueueSemaphore.Enter(uB_Semaphore::cuiInfinite))
        return;
    RemoveEvery(m_WaitingQueue, pkCommand);
    RemoveEvery(m_WorkingQueue, pkCommand);
    m_kQueueSemaphore.Leave();
}

void CGUICommandHandler::DumpQueues() const
{
    GUI_LOG_DEBUG(uB_String("CGUICommandHandler::DumpQueues:   Waiting: ") +
                  uB_String(static_cast<uB_Int>(m_WaitingQueue.GetQuantity())) + ", Working: " +
                  uB_String(static_cast<uB_Int>(m_WorkingQueue.GetQuantity())) + ".\n");
}

void CGUICommandHandler::DumpCommands()
{
    GUI_LOG_DEBUG("Waiting Queue: \n");
    DumpQueue(m_WaitingQueue);
    GUI_LOG_DEBUG("Working Queue: \n");
    DumpQueue(m_WorkingQueue);
}

void CGUICommandHandler::DumpQueue(CommandPtrList& rkQueue)
{
    for (uB_TIterator<CGUICommandPtr> kIter = rkQueue.GetBegin(); kIter.IsValid(); ++kIter)
    {
        const CGUICommand& rkCommand = **kIter;
        GUI_LOG_DEBUG(uB_String("CGUICommandHandler::DumpCommands: Command #") + uB_String(static_cast<const void*>(&rkCommand)) + " NextExec=" +
                      uB_String(rkCommand.GetTimeUntilNextExecution()) + " Prio=" + uB_String(rkCommand.GetPriority()) +
                      " (" + GUIRunTimeTypeName(typeid(rkCommand)) + ")\n");
    }
}
