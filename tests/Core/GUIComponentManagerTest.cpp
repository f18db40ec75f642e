// Tests of the component manager: slots, creation on first use, refusal of missing wrappers, shut-down order.
#include "GUIComponentManager.h"
#include "GUIAnimationHandler.h"
#include "GUIClipboard.h"
#include "GUICommandHandler.h"
#include "GUIConnectionHandler.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIGeneralResourceManager.h"
#include "GUIImageLoader.h"
#include "GUILocalisationHandler.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUITimer.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Exercises the single component manager that every test in the process shares through
// GetInstance. It covers slots for wrappers that are only stored and returned, and services the
// getter creates and registers on first use. It also covers the stacks of stream readers and
// writers, the trace, the shut-down through DeleteInstances and the slot copying of SetInstances.
// Because the instance is shared, each test first empties the slots it checks through the matching
// Delete or Set call, and clears or restores what it registered before it returns. Recording
// subclasses append to one global list in their destructors, which is how the order of deletion is
// observed.
typedef CGUIComponentManager M;

// Names appended by the recording destructors in the order they run; tests clear it just before
// the step they observe, so it holds only what that step destroyed.
std::vector<std::string> g_akDestroyed;

class CRecordingTimer : public CGUITimer
{
public:
    // Constructing one registers it as the manager's timer, as the shut-down and copying tests
    // rely on; its destructor records "timer".
    ~CRecordingTimer() override { g_akDestroyed.push_back("timer"); }
};

// Released when the command handler that queues it is deleted.
class CRecordingCommand : public CGUICommand
{
public:
    ~CRecordingCommand() override { g_akDestroyed.push_back("queued command"); }
    // Does nothing: only the destruction of the queued command is observed.
    void Do() override {}
};

class CRecordingClipboard : public CGUIClipboard
{
public:
    // Records a different name if the animation handler is still registered when it dies, so the
    // expected list in the shut-down test proves that DeleteInstances removes the animation
    // handler before the clipboard.
    ~CRecordingClipboard() override
    {
        g_akDestroyed.push_back(M::GetInstance().HasAnimationHandler() ? "clipboard before the animation handler"
                                                                       : "clipboard");
    }
};

class CRecordingConnectionHandler : public CGUIConnectionHandler
{
public:
    // Set into the slot by the shut-down test, which expects DeleteInstances to delete it and so
    // run this destructor.
    ~CRecordingConnectionHandler() override { g_akDestroyed.push_back("connection handler"); }
};

// Slots are only stored and handed back: an address that is never dereferenced stands in for a service.
template <class T>
T* Fake(uintptr_t uiAddress)
{
    // Each distinct integer gives a distinct pointer value, so a check can tell which registration
    // the getter handed back by comparing addresses.
    return reinterpret_cast<T*>(uiAddress);
}

// Set, Has and Get of one slot whose service this test cannot create: empty, the getter logs an
// error and throws; registered, it hands out exactly the registered object.
template <class T>
void CheckRegisteredOnlySlot(const char* pcName, void (M::*pfSet)(T*), T& (M::*pfGet)(), uB_Bool (M::*pfHas)() const)
{
    SCOPED_TRACE(pcName);
    M& rk = M::GetInstance();
    // Captures trace output from here on, so the error logged by the failing getter can be
    // counted.
    CTraceCapture kCapture;
    (rk.*pfSet)(nullptr);
    // The slot was cleared just above whatever earlier tests left in it, so it must now report
    // empty.
    EXPECT_FALSE((rk.*pfHas)());
    EXPECT_THROW((rk.*pfGet)(), CGUIException);
    // Exactly one error line per failing get; the expected prefix is built from the slot name,
    // e.g. "GetGfxWrap" expects "ERROR: CGUIComponentManager::GetGfxWrap".
    EXPECT_EQ(kCapture.Count(std::string("ERROR: CGUIComponentManager::") + pcName), 1u);
    EXPECT_FALSE((rk.*pfHas)()) << "nothing is created on demand";

    T* pkFake = Fake<T>(0x5000);
    (rk.*pfSet)(pkFake);
    EXPECT_TRUE((rk.*pfHas)());
    // Compares addresses: the getter returns a reference to the registered object itself.
    EXPECT_EQ(&(rk.*pfGet)(), pkFake);
    (rk.*pfSet)(nullptr);
    // The slot is left empty so later tests on the shared instance never see this address.
    EXPECT_FALSE((rk.*pfHas)());
}
}  // namespace

TEST(GUIComponentManager, OneInstance)
{
    // Two calls yield the same address, so the state the other tests rely on is shared by the
    // whole process.
    EXPECT_EQ(&M::GetInstance(), &M::GetInstance());
}

TEST(GUIComponentManager, SlotsThatOnlyHandOutWhatIsRegistered)
{
    // The graphics environment falls back to a null environment instead (tests/Platform/general/GfxEnvTest.cpp).
    CheckRegisteredOnlySlot<CGfxWrap>("GetGfxWrap", &M::SetGfxWrap, &M::GetGfxWrap, &M::HasGfxWrap);
    // Each call checks one slot through its own setter, getter and Has method, passed as member
    // pointers.
    CheckRegisteredOnlySlot<CFntWrap>("GetFntWrap", &M::SetFntWrap, &M::GetFntWrap, &M::HasFntWrap);
    CheckRegisteredOnlySlot<CGUIInputMedia>("GetInputMedia", &M::SetInputMedia, &M::GetInputMedia, &M::HasInputMedia);
    CheckRegisteredOnlySlot<CSndWrap>("GetSndWrap", &M::SetSndWrap, &M::GetSndWrap, &M::HasSndWrap);
}

// Services made on first use: the getter creates and registers one, CreateInstance adds no
// second one, and the delete operation empties the slot for a fresh one.
template <class T>
void CheckCreatedOnFirstUse(const char* pcName, T& (M::*pfGet)(), uB_Bool (M::*pfHas)() const, void (M::*pfDelete)())
{
    SCOPED_TRACE(pcName);
    M& rk = M::GetInstance();
    (rk.*pfDelete)();
    // The delete call just above empties the slot even when an earlier test left a service in it.
    EXPECT_FALSE((rk.*pfHas)());
    // The first get creates and registers the service.
    T& rkService = (rk.*pfGet)();
    EXPECT_TRUE((rk.*pfHas)());
    // CreateInstance while one exists must not replace it: the next get still returns the first
    // address.
    T::CreateInstance();
    EXPECT_EQ(&(rk.*pfGet)(), &rkService);
    // The static DeleteInstance clears the same slot that the manager's delete method does,
    // leaving it empty for later tests.
    T::DeleteInstance();
    EXPECT_FALSE((rk.*pfHas)());
}

TEST(GUIComponentManager, CoreServicesAreCreatedOnFirstUse)
{
    // Every type passed here offers static CreateInstance and DeleteInstance, which the helper
    // calls.
    CheckCreatedOnFirstUse<CGUIAnimationHandler>("animation handler", &M::GetAnimationHandler, &M::HasAnimationHandler,
                                                 &M::DeleteAnimationHandler);
    CheckCreatedOnFirstUse<CGUICommandHandler>("command handler", &M::GetCommandHandler, &M::HasCommandHandler,
                                               &M::DeleteCommandHandler);
    CheckCreatedOnFirstUse<CGUIEventHandler>("event handler", &M::GetEventHandler, &M::HasEventHandler,
                                             &M::DeleteEventHandler);
    CheckCreatedOnFirstUse<CGUIFactoryManager>("factory manager", &M::GetFactoryManager, &M::HasFactoryManager,
                                               &M::DeleteFactoryManager);
    CheckCreatedOnFirstUse<CGUIClipboard>("clipboard", &M::GetClipboard, &M::HasClipboard, &M::DeleteClipboard);
    CheckCreatedOnFirstUse<CGUIProperties>("properties", &M::GetProperties, &M::HasProperties, &M::DeleteProperties);
    CheckCreatedOnFirstUse<CGUIResourceManager>("resource manager", &M::GetResourceManager, &M::HasResourceManager,
                                                &M::DeleteResourceManager);
    CheckCreatedOnFirstUse<CGUIGeneralResourceManager>("general resource manager", &M::GetGeneralResourceManager,
                                                       &M::HasGeneralResourceManager,
                                                       &M::DeleteGeneralResourceManager);
    CheckCreatedOnFirstUse<CGUIImageLoader>("image loader", &M::GetImageLoader, &M::HasImageLoader,
                                            &M::DeleteImageLoader);
    CheckCreatedOnFirstUse<CGUILocalisationHandler>("localisation handler", &M::GetLocalisationHandler,
                                                    &M::HasLocalisationHandler, &M::DeleteLocalisationHandler);
}

TEST(GUIComponentManager, StreamStacksHandOutTheirTop)
{
    M& rk = M::GetInstance();
    // Stacks that earlier tests of this process made stay theirs: put back at the end, not dropped.
    uB_TArrayStack<CGUIStreamReader*>* pkOldReaders = rk.GetStreamReaderStack();
    uB_TArrayStack<CGUIStreamWriter*>* pkOldWriters = rk.GetStreamWriterStack();
    // With no stack set, the reader getter has nothing to read from and throws.
    rk.SetStreamReaderStack(nullptr);
    EXPECT_EQ(rk.GetStreamReaderStack(), nullptr);
    EXPECT_THROW(rk.GetStreamReader(), CGUIException);

    uB_TArrayStack<CGUIStreamReader*> kReaders;
    // The stack lives on this test's frame and the manager holds its address, so the slot is
    // cleared again before kReaders goes out of scope.
    rk.SetStreamReaderStack(&kReaders);
    EXPECT_THROW(rk.GetStreamReader(), CGUIException) << "an empty stack has no active reader";
    kReaders.Push(Fake<CGUIStreamReader>(0x100));
    kReaders.Push(Fake<CGUIStreamReader>(0x200));
    // Pushed 0x100 then 0x200: the getter returns the top, which is the last one pushed.
    EXPECT_EQ(&rk.GetStreamReader(), Fake<CGUIStreamReader>(0x200));
    // Cleared before kReaders is destroyed, so the shared manager keeps no address of a local.
    rk.SetStreamReaderStack(nullptr);

    uB_TArrayStack<CGUIStreamWriter*> kWriters;
    rk.SetStreamWriterStack(&kWriters);
    EXPECT_EQ(rk.GetStreamWriterStack(), &kWriters);
    kWriters.Push(Fake<CGUIStreamWriter>(0x300));
    EXPECT_EQ(&rk.GetStreamWriter(), Fake<CGUIStreamWriter>(0x300));
    rk.SetStreamWriterStack(nullptr);
    // With the writer stack cleared, the writer getter throws just as the reader getter does.
    EXPECT_THROW(rk.GetStreamWriter(), CGUIException);
    // Restoring the saved pointers hands the earlier stacks back unchanged.
    rk.SetStreamReaderStack(pkOldReaders);
    rk.SetStreamWriterStack(pkOldWriters);
}

TEST(GUIComponentManager, TimerAndConnectionHandlerAreCreatedOnFirstUse)
{
    M& rk = M::GetInstance();
    // Both are deleted first so the test starts from empty slots whatever earlier tests left.
    rk.DeleteTimer();
    rk.DeleteConnectionHandler();
    EXPECT_FALSE(rk.HasTimer());
    EXPECT_FALSE(rk.HasConnectionHandler());

    CGUITimer& rkTimer = rk.GetTimer();
    EXPECT_TRUE(rk.HasTimer());
    EXPECT_EQ(&rk.GetTimer(), &rkTimer);
    CGUIConnectionHandler& rkHandler = rk.GetConnectionHandler();
    EXPECT_EQ(&rk.GetConnectionHandler(), &rkHandler);

    // CreateInstance does nothing while one is registered.
    CGUITimer::CreateInstance();
    CGUIConnectionHandler::CreateInstance();
    EXPECT_EQ(&rk.GetTimer(), &rkTimer);
    EXPECT_EQ(&rk.GetConnectionHandler(), &rkHandler);

    // The static delete calls empty the manager's slots, as the Has checks confirm.
    CGUITimer::DeleteInstance();
    CGUIConnectionHandler::DeleteInstance();
    EXPECT_FALSE(rk.HasTimer());
    EXPECT_FALSE(rk.HasConnectionHandler());
}

TEST(GUIComponentManager, TraceIsCreatedOnFirstUseAndRegistersItself)
{
    M& rk = M::GetInstance();
    // Starts from no trace so the get below must create one.
    rk.DeleteTrace();
    EXPECT_FALSE(rk.HasTrace());
    CGUITrace& rkTrace = rk.GetTrace();
    EXPECT_TRUE(rk.HasTrace());
    EXPECT_EQ(&rk.GetTrace(), &rkTrace);
    // There is only one trace: a cleared slot gets the existing trace back instead of a second one.
    rk.SetTrace(nullptr);
    EXPECT_EQ(&rk.GetTrace(), &rkTrace);
}

TEST(GUIComponentManager, DeleteInstancesDeletesItsServicesInOrderAndLeavesTheRest)
{
    M& rk = M::GetInstance();
    // Removing the earlier timer and connection handler first means the recorded list holds only
    // the objects registered here.
    rk.DeleteTimer();
    rk.DeleteConnectionHandler();
    g_akDestroyed.clear();
    new CRecordingTimer();  // registers itself
    // DeleteInstances is expected to delete this handler, since the slot was given it.
    rk.SetConnectionHandler(new CRecordingConnectionHandler());
    // The wrapper slots get plain addresses; the checks below expect them to survive
    // DeleteInstances.
    rk.SetGfxWrap(Fake<CGfxWrap>(0x10));
    rk.SetInputMedia(Fake<CGUIInputMedia>(0x20));
    CGUITrace& rkTrace = rk.GetTrace();
    rk.GetLocalisationHandler();
    // Executing a recording command through the handler makes the handler's deletion show up in
    // the recorded order.
    rk.GetCommandHandler().Execute(CGUICommandPtr(new CRecordingCommand()));
    rk.GetAnimationHandler();
    // The default clipboard is deleted before the recording one is set, so the shut-down can
    // delete only the recording one.
    rk.DeleteClipboard();
    rk.SetClipboard(new CRecordingClipboard());

    rk.DeleteInstances();

    // Expected order: clipboard, the command handler's queued command, connection handler, timer;
    // the clipboard's plain name shows the animation handler was already gone when it died.
    EXPECT_EQ(g_akDestroyed,
              (std::vector<std::string>{"clipboard", "queued command", "connection handler", "timer"}));
    EXPECT_FALSE(rk.HasClipboard());
    EXPECT_FALSE(rk.HasCommandHandler());
    EXPECT_FALSE(rk.HasTimer());
    EXPECT_FALSE(rk.HasConnectionHandler());
    EXPECT_FALSE(rk.HasLocalisationHandler());
    EXPECT_EQ(&rk.GetGfxWrap(), Fake<CGfxWrap>(0x10)) << "the application deletes the wrappers afterwards";
    EXPECT_EQ(&rk.GetInputMedia(), Fake<CGUIInputMedia>(0x20));
    // The trace survives DeleteInstances and stays the same object.
    EXPECT_EQ(&rk.GetTrace(), &rkTrace);
    // Cleared so these addresses do not stay registered for later tests.
    rk.SetGfxWrap(nullptr);
    rk.SetInputMedia(nullptr);

    // A getter after the shut-down builds a fresh service.
    EXPECT_TRUE(rk.GetTimer().GetIdleTime() == 1000u);
    rk.DeleteTimer();
}

TEST(GUIComponentManager, SetInstancesCopiesEverySlotWithoutDeleting)
{
    M& rk = M::GetInstance();
    g_akDestroyed.clear();
    rk.DeleteTimer();
    // A trace is made so that the copying below has one to carry over and then clear.
    rk.GetTrace();
    CGUITimer* pkTimer = new CRecordingTimer();
    rk.SetGfxEnv(Fake<CGfxEnv>(0x1000));
    rk.SetSndWrap(Fake<CSndWrap>(0x2000));

    // A separate manager object, not the shared instance, keeps a copy of the slots.
    M kSaved;
    // Copies every slot from the shared instance, including the recording timer and the graphics
    // environment address.
    kSaved.SetInstances(&rk);
    EXPECT_EQ(&kSaved.GetTimer(), pkTimer);
    EXPECT_EQ(&kSaved.GetGfxEnv(), Fake<CGfxEnv>(0x1000));

    M kEmpty;
    // Copying from an empty manager empties every slot of the shared instance, the trace included,
    // yet deletes nothing, so the timer stays alive through kSaved.
    rk.SetInstances(&kEmpty);
    EXPECT_FALSE(rk.HasTimer());
    EXPECT_FALSE(rk.HasGfxEnv());
    EXPECT_FALSE(rk.HasSndWrap());
    EXPECT_FALSE(rk.HasTrace());
    EXPECT_TRUE(g_akDestroyed.empty()) << "SetInstances deletes nothing";

    // Copying back restores the same objects, not new ones.
    rk.SetInstances(&kSaved);
    EXPECT_EQ(&rk.GetTimer(), pkTimer);
    EXPECT_EQ(&rk.GetSndWrap(), Fake<CSndWrap>(0x2000));
    EXPECT_TRUE(rk.HasTrace());
    rk.SetGfxEnv(nullptr);
    rk.SetSndWrap(nullptr);
    // Only the recording timer is deleted for real, which the list then confirms.
    rk.DeleteTimer();
    EXPECT_EQ(g_akDestroyed, std::vector<std::string>{"timer"});
}
