// CGUIDataPool: the entries, their ties to GUI objects, the auto-registrations and the notification queue.
#include "GUIDataPool.h"

#include "DataPoolConnector.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIDataPoolResources.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "uB_File.h"
#include "GUIInputMedia.h"
#include "GUIObject.h"
#include "GUITrace.h"

#include <new>
#include <vector>

// Keeps a process-wide pool of data entries indexed by resource ID and ties GUI objects to those
// entries through their data-pool connectors. Ties are made either directly or by object handle
// through a registry, which ties the object once it exists. One semaphore guards the pool and the
// registry, and a second guards a queue of entries whose observers must hear of a change.
// ProcessNotifications drains that queue by delivering a snapshot taken under the pool lock, then
// runs the observers with the lock released; an entry discarded meanwhile is deleted only when its
// delivery ends. Init must run first: until the semaphores exist, Lock fails and almost every call
// does nothing. The pool, its auto-registrations and its values can also be read from and written
// to a versioned streaming file.
uB_TArray<CDataPoolEntry*> CGUIDataPool::ms_kDataPool;
// One element per object handle, listing the data IDs that object is auto-registered for; an
// element is dropped once its list is empty.
DataRegistryList CGUIDataPool::ms_kDataRegistry;
// Entries waiting for delivery, in FIFO order; ms_kQueuedEntries holds the same pointers, so an
// entry is queued at most once and membership needs no list search.
DataPoolEntryList CGUIDataPool::ms_kPendingNotifications;
std::unordered_set<const CDataPoolEntry*> CGUIDataPool::ms_kQueuedEntries;
// Pool lock. Where both locks are taken, the pool lock comes first and the queue lock inside it
// (Clear, DeInit, ProcessNotifications, and DiscardEntry under a held pool lock).
uB_Semaphore CGUIDataPool::ms_kDataPoolSema;
uB_Semaphore CGUIDataPool::ms_kNotificationQueueSema;
uB_Bool CGUIDataPool::ms_bSemaphoresCreated = false;
// Entry whose observers ProcessNotifications is running with the pool lock released; DiscardEntry
// only marks this one through ms_bDeleteAfterDelivery.
CDataPoolEntry* CGUIDataPool::ms_pkInDelivery = nullptr;
uB_Bool CGUIDataPool::ms_bDeleteAfterDelivery = false;
// Points at the stack snapshot in ProcessNotifications while a delivery runs; null at all other
// times.
CDataPoolEntry* CGUIDataPool::ms_pkDeliveredValues = nullptr;

namespace
{
// Resizes the pool; the pool lock is held. Nothing changes when memory runs out.
uB_Bool ResizePool(uB_TArray<CDataPoolEntry*>& rkPool, uB_UInt uiNew, void (*pfnDiscard)(CDataPoolEntry*))
{
    const uB_UInt uiOld = rkPool.GetQuantity();
    if (uiNew == uiOld)
        return true;
    CDataPoolEntry** apkNew = nullptr;
    uB_UInt uiCreated = 0;
    // Slots below uiKeep take over the old pointers. Growing from 3 to 5 keeps 0..2 and creates
    // entries 3 and 4; shrinking from 5 to 3 keeps 0..2 and discards 3 and 4.
    const uB_UInt uiKeep = uiNew < uiOld ? uiNew : uiOld;
    // Every allocation happens before the pool is touched, so a bad_alloc leaves the old pool
    // whole.
    try
    {
        apkNew = new CDataPoolEntry*[uiNew]();
        for (uB_UInt i = uiKeep; i < uiNew; ++i)
        {
            apkNew[i] = new CDataPoolEntry();
            // A new entry's ID is its index in the pool.
            apkNew[i]->SetID(static_cast<DataPoolResource_t>(i));
            ++uiCreated;
        }
    }
    catch (const std::bad_alloc&)
    {
        // Only the entries created so far are freed, counted from uiKeep up.
        if (apkNew != nullptr)
            for (uB_UInt i = 0; i < uiCreated; ++i)
                delete apkNew[uiKeep + i];
        delete[] apkNew;
        return false;
    }
    for (uB_UInt i = 0; i < uiKeep; ++i)
        apkNew[i] = rkPool[i];
    // Surplus entries are discarded only after the new buffer is complete, so a failed shrink
    // discards nothing.
    for (uB_UInt i = uiNew; i < uiOld; ++i)
        pfnDiscard(rkPool[i]);
    rkPool.AssignBuffer(apkNew, uiNew);
    return true;
}
}  // namespace

// ---- setup and size ----

void CGUIDataPool::Init()
{
    // The semaphores are made once; a later Init only clears.
    if (!ms_bSemaphoresCreated)
    {
        ms_kDataPoolSema.Create("DataPoolSema");
        ms_kNotificationQueueSema.Create("DataPoolNotificationSema");
        ms_bSemaphoresCreated = true;
    }
    Clear();
}

uB_Bool CGUIDataPool::Lock()
{
    return ms_bSemaphoresCreated && ms_kDataPoolSema.Enter(uB_Semaphore::cuiInfinite);
}

uB_Bool CGUIDataPool::Unlock()
{
    return ms_bSemaphoresCreated && ms_kDataPoolSema.Leave();
}

// Empties the registry and the queue, then resizes to cuiNOFDataPoolResources. Entries below that
// size are kept with their values and observers; only surplus entries go and missing ones are
// created.
void CGUIDataPool::Clear()
{
    if (!Lock())
        return;
    ms_kDataRegistry.RemoveAll();
    if (ms_kNotificationQueueSema.Enter(uB_Semaphore::cuiInfinite))
    {
        ms_kPendingNotifications.RemoveAll();
        ms_kQueuedEntries.clear();
        ms_kNotificationQueueSema.Leave();
    }
    Unlock();
    // Called after Unlock because SetNOFDataPoolResources takes the pool lock itself.
    SetNOFDataPoolResources(cuiNOFDataPoolResources);
}

void CGUIDataPool::DeInit()
{
    if (!Lock())
        return;
    ms_kDataRegistry.RemoveAll();
    // The queue goes first: every entry would otherwise be searched for in it as it is deleted.
    if (ms_kNotificationQueueSema.Enter(uB_Semaphore::cuiInfinite))
    {
        ms_kPendingNotifications.RemoveAll();
        ms_kQueuedEntries.clear();
        ms_kNotificationQueueSema.Leave();
    }
    // Size 0 passes every entry through DiscardEntry. The semaphores stay, so the pool can be set
    // up again by Init.
    ResizePool(ms_kDataPool, 0, &DiscardEntry);
    Unlock();
}

// Called while the pool lock is held. It takes the queue lock inside it, keeping the
// pool-then-queue order.
void CGUIDataPool::DiscardEntry(CDataPoolEntry* pkEntry)
{
    if (pkEntry == nullptr)
        return;
    // Out of the queue before it goes, so that no pass delivers a deleted entry.
    if (ms_kNotificationQueueSema.Enter(uB_Semaphore::cuiInfinite))
    {
        // The set tells whether the entry is queued at all, so the list is searched only when it
        // is.
        if (ms_kQueuedEntries.erase(pkEntry) != 0)
            ms_kPendingNotifications.Remove(pkEntry);
        ms_kNotificationQueueSema.Leave();
    }
    // ProcessNotifications still uses the entry in delivery after releasing the lock, so that
    // entry is deleted there once its observers return.
    if (pkEntry == ms_pkInDelivery)
        ms_bDeleteAfterDelivery = true;
    else
        delete pkEntry;
}

uB_Bool CGUIDataPool::SetNOFDataPoolResources(uB_UInt uiNumberOfDataPoolResources)
{
    if (!Lock())
        return false;
    const uB_Bool bResult = ResizePool(ms_kDataPool, uiNumberOfDataPoolResources, &DiscardEntry);
    Unlock();
    return bResult;
}

// The new entry's ID is the old count: a pool of 10 grows to 11 and returns 10. A failed lock, the
// 0x7FFFFFFF size limit or a failed allocation all end in a CGUIException.
DataPoolResource_t CGUIDataPool::RegisterDynamicDataPoolResource()
{
    uB_Bool bGrown = false;
    uB_UInt uiOld = 0;
    if (Lock())
    {
        uiOld = ms_kDataPool.GetQuantity();
        bGrown = uiOld < 0x7FFFFFFFu && ResizePool(ms_kDataPool, uiOld + 1, &DiscardEntry);
        Unlock();
    }
    if (!bGrown)
    {
        GUI_LOG_ERROR("Error occured during adding of DataPool-entry.\n");
        throw CGUIException();
    }
    return static_cast<DataPoolResource_t>(uiOld);
}

uB_UInt CGUIDataPool::GetNOFDataPoolResources()
{
    if (!Lock())
        return 0;
    const uB_UInt uiCount = ms_kDataPool.GetQuantity();
    Unlock();
    return uiCount;
}

uB_UInt CGUIDataPool::GetNumberOfPendingNotifications()
{
    if (!ms_bSemaphoresCreated || !ms_kNotificationQueueSema.Enter(uB_Semaphore::cuiInfinite))
        return 0;
    const uB_UInt uiCount = ms_kPendingNotifications.GetQuantity();
    ms_kNotificationQueueSema.Leave();
    return uiCount;
}

// ---- values ----

void CGUIDataPool::Set(DataPoolResource_t eDataID, CGUIValue kValue, uB_UInt uiX, uB_UInt uiY)
{
    // An unknown ID, or a failed lock, leaves the call without effect; the same holds for Get,
    // GetQuantity and SetQuantity.
    if (!Lock())
        return;
    if (IsValid(eDataID))
        ms_kDataPool[static_cast<uB_UInt>(eDataID)]->Set(kValue, uiX, uiY);
    Unlock();
}

void CGUIDataPool::Get(DataPoolResource_t eDataID, CGUIValue& kValue, uB_UInt uiX, uB_UInt uiY)
{
    if (!Lock())
        return;
    if (IsValid(eDataID))
        kValue = ms_kDataPool[static_cast<uB_UInt>(eDataID)]->Get(uiX, uiY);
    Unlock();
}

// For an unknown ID the out-pointer becomes null; if the lock fails it is left unchanged.
void CGUIDataPool::Get(DataPoolResource_t eDataID, CDataPoolEntry** pkEntry)
{
    if (pkEntry == nullptr || !Lock())
        return;
    *pkEntry = IsValid(eDataID) ? ms_kDataPool[static_cast<uB_UInt>(eDataID)] : nullptr;
    Unlock();
}

// uiX and uiY keep their incoming values for an unknown ID, which WriteDataPoolToFile relies on
// for its defaults.
void CGUIDataPool::GetQuantity(DataPoolResource_t eDataID, uB_UInt& uiX, uB_UInt& uiY)
{
    if (!Lock())
        return;
    if (IsValid(eDataID))
        ms_kDataPool[static_cast<uB_UInt>(eDataID)]->GetQuantity(uiX, uiY);
    Unlock();
}

void CGUIDataPool::SetQuantity(DataPoolResource_t eDataID, uB_UInt uiX, uB_UInt uiY, const uB_Bool& bPreserve)
{
    if (!Lock())
        return;
    if (IsValid(eDataID))
        ms_kDataPool[static_cast<uB_UInt>(eDataID)]->SetQuantity(uiX, uiY, bPreserve);
    Unlock();
}

void CGUIDataPool::SetDataPoolEntry(DataPoolResource_t eDataID, CDataPoolEntry* pkEntry)
{
    if (pkEntry == nullptr || !Lock())
        return;
    // The dummy entry carries ID 0 like a new one, so the pool itself is searched as well.
    uB_Bool bOwned = pkEntry->GetID() != static_cast<DataPoolResource_t>(0);
    // A nonzero ID already shows that the entry sits in the pool; with ID 0 only a scan can tell.
    for (uB_UInt i = 0; !bOwned && i < ms_kDataPool.GetQuantity(); ++i)
        bOwned = ms_kDataPool[i] == pkEntry;
    if (bOwned)
    {
        // Released before logging, on this early return as on the normal path.
        Unlock();
        GUI_LOG_ERROR("CGUIDataPool::SetDataPoolEntry: The supplied DataPoolEntry is already owned by the DataPool. "
                      "Ignored, \n");
        return;
    }
    if (IsValid(eDataID))
    {
        CDataPoolEntry* pkOld = ms_kDataPool[static_cast<uB_UInt>(eDataID)];
        *pkEntry = *pkOld;
        ms_kDataPool[static_cast<uB_UInt>(eDataID)] = pkEntry;
        DiscardEntry(pkOld);
        AddToNotificationQueue(*pkEntry);
    }
    Unlock();
}

// ---- ties ----

namespace
{
// The entry's values as they are now, taken under the pool lock, for a delivery outside it.
uB_Bool TakeSnapshot(CDataPoolEntry* pkEntry, CDataPoolEntry& rkSnapshot)
{
    rkSnapshot.CopyValuesFrom(*pkEntry);
    return true;
}
}  // namespace

void CGUIDataPool::Register(DataPoolResource_t eDataID, CDataPoolConnector* pkObserver)
{
    if (pkObserver == nullptr || !Lock())
        return;
    // The entry pointer is taken under the lock, but the two-way tie below is made outside it.
    CDataPoolEntry* pkEntry = IsValid(eDataID) ? ms_kDataPool[static_cast<uB_UInt>(eDataID)] : nullptr;
    Unlock();
    if (pkEntry == nullptr)
        return;
    pkEntry->CGUISubject::AddObserver(pkObserver);
    // Each side records the other, which is why every Unregister removes the tie from both sides.
    pkObserver->AddObserver(pkEntry);
    CDataPoolEntry kSnapshot;
    if (!Lock())
        return;
    TakeSnapshot(pkEntry, kSnapshot);
    Unlock();
    // The observer receives the current values at once, outside the lock, so it may call back into
    // the pool.
    pkObserver->OnNotification(kSnapshot);
}

void CGUIDataPool::Register(DataPoolResource_t eDataID, CGUIObject* pkObserver)
{
    if (pkObserver != nullptr)
        Register(eDataID, pkObserver->GetDataPoolConnector());
}

// Each entry holds one callback; a new one replaces the old one, and UnregisterCallback stores
// null.
void CGUIDataPool::Register(DataPoolResource_t eDataID, DataPoolCallback pCallback)
{
    if (!Lock())
        return;
    if (IsValid(eDataID))
        ms_kDataPool[static_cast<uB_UInt>(eDataID)]->SetCallback(pCallback);
    Unlock();
}

void CGUIDataPool::UnregisterCallback(DataPoolResource_t eDataID)
{
    Register(eDataID, static_cast<DataPoolCallback>(nullptr));
}

void CGUIDataPool::Unregister(DataPoolResource_t eDataID, CDataPoolConnector* pkObserver)
{
    if (pkObserver == nullptr || !Lock())
        return;
    if (IsValid(eDataID))
    {
        CDataPoolEntry* pkEntry = ms_kDataPool[static_cast<uB_UInt>(eDataID)];
        pkEntry->RemoveObserver(pkObserver);
        pkObserver->RemoveObserver(pkEntry);
    }
    Unlock();
}

void CGUIDataPool::Unregister(DataPoolResource_t eDataID, CGUIObject* pkObserver)
{
    if (pkObserver != nullptr && pkObserver->DataPoolConnectorExists())
        Unregister(eDataID, pkObserver->GetDataPoolConnector());
}

void CGUIDataPool::Unregister(CDataPoolConnector* pkObserver)
{
    if (pkObserver == nullptr || !Lock())
        return;
    // A connector that observes nothing skips the walk over every entry.
    if (!pkObserver->GetSubjectList().IsEmpty())
    {
        for (uB_UInt i = 0; i < ms_kDataPool.GetQuantity(); ++i)
        {
            ms_kDataPool[i]->RemoveObserver(pkObserver);
            pkObserver->RemoveObserver(ms_kDataPool[i]);
        }
    }
    Unlock();
}

void CGUIDataPool::Unregister(CGUIObject* pkObserver)
{
    if (pkObserver != nullptr && pkObserver->DataPoolConnectorExists())
        Unregister(pkObserver->GetDataPoolConnector());
}

void CGUIDataPool::GetUpdate(CDataPoolConnector* pkObserver)
{
    if (pkObserver == nullptr)
        return;
    const uB_UInt uiObserved = pkObserver->GetSubjectList().GetQuantity();
    uB_UInt uiFound = 0;
    // Stops once as many tied entries have been delivered as the connector observes. With ties to
    // entries 2 and 7, the walk ends after index 7 instead of walking the whole pool.
    for (uB_UInt i = 0; uiFound < uiObserved; ++i)
    {
        CDataPoolEntry kSnapshot;
        // The lock is taken for each index and dropped before delivery, so the pool can change
        // between steps; the bound is checked again on every step.
        if (!Lock())
            return;
        if (i >= ms_kDataPool.GetQuantity())
        {
            Unlock();
            return;
        }
        const uB_Bool bTied = ms_kDataPool[i]->GetObserverList().Contains(pkObserver);
        if (bTied)
            TakeSnapshot(ms_kDataPool[i], kSnapshot);
        Unlock();
        if (bTied)
        {
            ++uiFound;
            pkObserver->OnNotification(kSnapshot);
        }
    }
}

// ---- auto-registration ----

DataRegistryElement* CGUIDataPool::FindRegistryElement(ObjectHandle_t eObjectID)
{
    // A linear search; the returned pointer points into the list and stays valid until that
    // element is removed.
    for (uB_TIterator<DataRegistryElement> kIter = ms_kDataRegistry.GetBegin(); kIter.IsValid(); ++kIter)
        if ((*kIter).m_eObjectHandle == eObjectID)
            return &(*kIter);
    return nullptr;
}

CGUIObject* CGUIDataPool::FindObject(ObjectHandle_t eObjectID)
{
    // Without a GUI instance no object can be found, so the tie waits for NotifyOfCreation.
    if (!CGUI::IsCreated())
        return nullptr;
    return CGUI::GetInstance().GetObjectByID(eObjectID, false);
}

void CGUIDataPool::AutoRegister(DataPoolResource_t eDataID, ObjectHandle_t eObjectID)
{
    if (!Lock())
        return;
    DataRegistryElement* pkElement = FindRegistryElement(eObjectID);
    if (pkElement == nullptr)
    {
        DataRegistryElement kNew;
        kNew.m_eObjectHandle = eObjectID;
        ms_kDataRegistry.AddAtEnd(kNew);
        // Found again so that the pointer refers to the element stored in the list, not to the
        // local kNew.
        pkElement = FindRegistryElement(eObjectID);
    }
    // A repeated registration of the same ID for the same handle adds nothing.
    pkElement->m_DataIDList.AddUniqueAtEnd(eDataID);
    Unlock();
    // Tied after Unlock, since Register takes the pool lock itself.
    CGUIObject* pkObject = FindObject(eObjectID);
    if (pkObject != nullptr)
        Register(eDataID, pkObject);
}

void CGUIDataPool::RemoveAutoRegister(DataPoolResource_t eDataID, ObjectHandle_t eObjectID)
{
    DataRegistryElement* pkElement = FindRegistryElement(eObjectID);
    if (pkElement == nullptr)
        return;
    // Drops the auto-registration and any live tie to the object; the element is removed once it
    // lists no IDs, so a handle without IDs neither lingers nor gets written.
    pkElement->m_DataIDList.Remove(eDataID);
    CGUIObject* pkObject = FindObject(eObjectID);
    if (pkObject != nullptr)
        Unregister(eDataID, pkObject);
    if (pkElement->m_DataIDList.IsEmpty())
        ms_kDataRegistry.Remove(*pkElement);
}

uB_TListDoubleLinked<ObjectHandle_t> CGUIDataPool::GetAutoRegisteredObservers(DataPoolResource_t eDataID)
{
    // Each handle that lists eDataID appears once; WriteDataPoolToFile writes these as the entry's
    // observers.
    uB_TListDoubleLinked<ObjectHandle_t> kHandles;
    for (uB_TIterator<DataRegistryElement> kIter = ms_kDataRegistry.GetBegin(); kIter.IsValid(); ++kIter)
        if ((*kIter).m_DataIDList.Contains(eDataID))
            kHandles.AddUniqueAtEnd((*kIter).m_eObjectHandle);
    return kHandles;
}

void CGUIDataPool::NotifyOfCreation(CGUIObject* pkObject)
{
    // An object without a handle cannot appear in the registry.
    if (pkObject == nullptr || pkObject->GetID() == NO_HANDLE)
        return;
    DataRegistryElement* pkElement = FindRegistryElement(pkObject->GetID());
    if (pkElement == nullptr)
        return;
    // A copy: tying the object may run its code, which may change the registry.
    const DataIDList kIDs(pkElement->m_DataIDList);
    for (uB_TIterator<DataPoolResource_t> kIter = kIDs.GetBegin(); kIter.IsValid(); ++kIter)
        Register(*kIter, pkObject);
}

// ---- notification ----

void CGUIDataPool::AddToNotificationQueue(CDataPoolEntry& kEntry)
{
    if (!ms_bSemaphoresCreated || !ms_kNotificationQueueSema.Enter(uB_Semaphore::cuiInfinite))
        return;
    // An entry already queued is not added again. One pending delivery covers several changes,
    // because the values are taken only when the entry is delivered.
    if (ms_kQueuedEntries.insert(&kEntry).second)
        ms_kPendingNotifications.AddAtEnd(&kEntry);
    ms_kNotificationQueueSema.Leave();
    // Outside the queue lock, and only while the GUI runs with input media, the input media is
    // told to stop idling.
    if (CGUI::IsRunning() && CGUIComponentManager::GetInstance().HasInputMedia())
        CGUIComponentManager::GetInstance().GetInputMedia().StopIdle();
}

// True only for the entry now in delivery when the value at (uiX, uiY) matches the delivered
// snapshot in type and value, so an observer that writes back what it was just given can be
// recognised.
uB_Bool CGUIDataPool::IsEchoOfDelivery(const CDataPoolEntry* pkEntry, const CGUIValue& kValue, uB_UInt uiX,
                                       uB_UInt uiY)
{
    if (pkEntry == nullptr || pkEntry != ms_pkInDelivery || ms_pkDeliveredValues == nullptr)
        return false;
    const CGUIValue& kDelivered = ms_pkDeliveredValues->Get(uiX, uiY);
    return kDelivered.GetType() == kValue.GetType() && kDelivered == kValue;
}

void CGUIDataPool::ProcessNotifications()
{
    // Only what is queued when the pass starts: an entry queued again while it is delivered
    // (by another thread or by its own callback) waits for the next pass.
    uB_UInt uiToDeliver = GetNumberOfPendingNotifications();
    for (; uiToDeliver > 0; --uiToDeliver)
    {
        // The entry leaves the queue under both locks, so it cannot be deleted unseen: while it
        // is delivered a shrink or a replacement only marks it for deletion afterwards.
        if (!Lock() || !ms_kNotificationQueueSema.Enter(0xFFFFFFFFu))
        {
            if (ms_bSemaphoresCreated)
                Unlock();
            GUI_LOG_WARNING("CGUIDataPool::ProcessNotifications: Could not enter QueueSemaphore. Processing of DataPool "
                            "notifications skipped. \n");
            return;
        }
        CDataPoolEntry* pkEntry = nullptr;
        // The queue may hold fewer entries than counted at the start, because DiscardEntry removes
        // entries from it; an empty queue ends the pass.
        const uB_Bool bAny = ms_kPendingNotifications.RemoveFront(pkEntry);
        if (bAny)
            ms_kQueuedEntries.erase(pkEntry);
        ms_kNotificationQueueSema.Leave();
        if (!bAny)
        {
            Unlock();
            return;
        }
        // The snapshot is a local; ms_pkDeliveredValues points at it only until the lock is
        // retaken below.
        CDataPoolEntry kSnapshot;
        TakeSnapshot(pkEntry, kSnapshot);
        ms_pkInDelivery = pkEntry;
        ms_pkDeliveredValues = &kSnapshot;
        // Cleared under the lock, so only a discard during this very delivery sets it.
        ms_bDeleteAfterDelivery = false;
        Unlock();

        // Observers run without the pool lock and may call Set, Get or Register on the pool.
        pkEntry->NotifyDataPoolConnectors(kSnapshot);

        if (!Lock())
            return;
        ms_pkInDelivery = nullptr;
        ms_pkDeliveredValues = nullptr;
        // Carries out the deletion that DiscardEntry put off for this entry.
        if (ms_bDeleteAfterDelivery)
            delete pkEntry;
        ms_bDeleteAfterDelivery = false;
        Unlock();
    }
}

void CGUIDataPool::DumpDataPool()
{
    if (!Lock())
        return;
    GUI_LOG_DEBUG(uB_String("CGUIDataPool Dump ") + uB_String('-', 93) + " \n");
    for (uB_UInt i = 0; i < ms_kDataPool.GetQuantity(); ++i)
    {
        CDataPoolEntry* pkEntry = ms_kDataPool[i];
        uB_UInt uiX = 0;
        uB_UInt uiY = 0;
        pkEntry->GetQuantity(uiX, uiY);
        // The quantity logged is the product of both dimensions; for example, 3 by 4 logs 12.
        GUI_LOG_DEBUG(uB_String("ID: ") + uB_String(i) + " Quantity: " + uB_String(uiX * uiY) + " Observers: " +
                      uB_String(pkEntry->GetObserverList().GetQuantity()) + " Value[0]: " +
                      pkEntry->Get(0, 0).ToString() + "\n");
    }
    Unlock();
}

// ---- the data-pool file ----

namespace
{
// Counts from a file beyond these are refused before anything grows.
const long long cllMaxEntries = 65536;
const long long cllMaxValuesPerEntry = 65536;
const long long cllMaxObservers = 65536;
// Versions 0 to 3 are accepted. Only 2 and 3 carry values; version 2 has one value per entry, and
// version 3 has a matrix.
const uB_Int ciDataPoolFileVersion = 3;

// The pool size for the entry at llID: twice the size so far or twice what the entry needs, at
// most the end that the file claims.
uB_UInt GrownPoolSize(uB_UInt uiSize, long long llID, long long llEnd)
{
    // Example: size 10, ID 10, end 1000 gives 22, then 46 at ID 22. With size 600 and ID 600, 1202
    // exceeds the end, so the result is 1000.
    const long long llNeeded = llID + 1 > uiSize ? llID + 1 : uiSize;
    return static_cast<uB_UInt>(2 * llNeeded < llEnd ? 2 * llNeeded : llEnd);
}

// Logs and throws; ReadDataPoolFromFile catches the exception, which carries only the line.
void RefuseCount(const char* pcWhat, long long llValue, uB_UInt uiLine)
{
    GUI_LOG_ERROR(uB_String("CGUIDataPool::ReadDataPoolFromFile: Invalid ") + pcWhat + " " +
                  uB_String(static_cast<uB_Int>(llValue)) + ".\n");
    throw CGUIStreamingException(uB_String(), uiLine, uB_String(), uB_String());
}
}  // namespace

uB_Bool CGUIDataPool::ReadDataPoolFromFile(const uB_String& rkPath)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    uB_String kPath = rkPath;
    // The reader's suffix is appended only when the resource manager predicts file extensions.
    if (rkManager.GetResourceManager().GetPredictResourceFileExtension())
        kPath += rkReader.GetFileSuffix();
    GUI_LOG_DEBUG(uB_String("CGUIDataPool::ReadDataPoolFromFile: Opening file '") + kPath + "'.\n");
    // Clear empties the registry and the queue and resets the pool to its default size before
    // anything is read.
    Clear();

    CGUIResourceFileHandler& rkFiles = rkManager.GetResourceFileHandler();
    uB_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIDataPool::ReadDataPoolFromFile: Could not load file '") + kPath + "'.\n");
        return false;
    }
    uB_Bool bResult = false;
    rkReader.SetStreamingFile(pkFile);
    try
    {
        rkReader.DeleteCommentTag("DataPool");
        const uB_Int iVersion = rkReader.ReadStreamingFileHeader();
        if (iVersion < 0 || iVersion > ciDataPoolFileVersion)
        {
            GUI_LOG_ERROR(uB_String("CGUIDataPool::ReadDataPoolFromFile: Invalid file version ") + uB_String(iVersion) +
                          ".\n");
            throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String());
        }
        const long long llFirst = rkReader.ReadInt("IDofFirstEntry");
        const long long llCount = rkReader.ReadInt("NumberOfEntries");
        if (llFirst < 0 || llFirst > cllMaxEntries)
            RefuseCount("first entry ID", llFirst, rkReader.GetCurLine());
        // The sum is checked as well: first 65000 with count 1000 ends at 66000 and is refused.
        if (llCount < 0 || llFirst + llCount > cllMaxEntries)
            RefuseCount("number of entries", llCount, rkReader.GetCurLine());
        const long long llEnd = llFirst + llCount;
        // Entries beyond the described ones go at once. Missing ones are made as the entries are
        // read, doubling the pool up to the end: the count is only a claim until then.
        uB_UInt uiSize = GetNOFDataPoolResources();
        // A file that describes fewer entries than the pool holds shrinks it now; a larger one
        // grows only as its entries arrive.
        if (llEnd < uiSize)
            SetNOFDataPoolResources(static_cast<uB_UInt>(llEnd));
        uiSize = GetNOFDataPoolResources();

        for (long long llID = llFirst; llID < llEnd; ++llID)
        {
            if (llID >= uiSize)
            {
                SetNOFDataPoolResources(GrownPoolSize(uiSize, llID, llEnd));
                uiSize = GetNOFDataPoolResources();
            }
            const DataPoolResource_t eID = static_cast<DataPoolResource_t>(llID);
            rkReader.DeleteCommentTag("DataPoolEntry");
            const long long llObservers = rkReader.ReadInt("NumberOfObservers");
            if (llObservers < 0 || llObservers > cllMaxObservers)
                RefuseCount("number of observers", llObservers, rkReader.GetCurLine());
            rkReader.DeleteCommentTag("Observers");
            // Each observer handle is auto-registered, so objects that already exist are tied at
            // once and others on creation.
            for (long long i = 0; i < llObservers; ++i)
                AutoRegister(eID, rkReader.ReadObjectID("ObserverObjectID"));
            rkReader.DeleteCommentTag("/Observers");
            if (iVersion == 2)
            {
                CGUIValue kValue;
                kValue.ReadFromStream();
                Set(eID, kValue, 0, 0);
            }
            else if (iVersion == 3)
            {
                const uB_UInt uiRows = rkReader.ReadUInt("RowCount");
                const uB_UInt uiColumns = rkReader.ReadUInt("ColumnCount");
                // The product is taken in 64 bits, so two 32-bit counts cannot overflow. 70000 by
                // 1 is refused; 65536 by 1 is accepted.
                const unsigned long long ullValues = static_cast<unsigned long long>(uiRows) * uiColumns;
                if (ullValues > static_cast<unsigned long long>(cllMaxValuesPerEntry))
                    RefuseCount("number of values", static_cast<long long>(ullValues > 0x7FFFFFFFull ? -1 : ullValues),
                                rkReader.GetCurLine());
                // The values are read before the matrix is sized: the dimensions are only a claim
                // until then. Counted by values: with one dimension 0 there is nothing to read,
                // and the other dimension, up to 2^32 - 1, is never walked.
                std::vector<CGUIValue> akValues;
                for (unsigned long long ullValue = 0; ullValue < ullValues; ++ullValue)
                {
                    akValues.emplace_back();
                    akValues.back().ReadFromStream();
                }
                // X is the column count and Y is the row count, in that order.
                SetQuantity(eID, uiColumns, uiRows, false);
                for (size_t i = 0; i < akValues.size(); ++i)
                    Set(eID, akValues[i], static_cast<uB_UInt>(i % uiColumns), static_cast<uB_UInt>(i / uiColumns));
            }
            rkReader.DeleteCommentTag("/DataPoolEntry");
        }
        rkReader.DeleteCommentTag("/DataPool");
        // A whole file without entries still reaches up to its first ID.
        if (llEnd > uiSize)
            SetNOFDataPoolResources(static_cast<uB_UInt>(llEnd));
        // Reached only when the whole file has been read; after a failure, whatever was read so
        // far stays in the pool.
        bResult = true;
    }
    catch (CGUIStreamingException& rkException)
    {
        rkException.SetStreamingFilePath(kPath);
        GUI_LOG_ERROR(uB_String("CGUIDataPool::ReadDataPoolFromFile: Caught a streaming exception.") +
                      rkException.Report());
    }
    catch (...)
    {
        GUI_LOG_ERROR("CGUIDataPool::ReadDataPoolFromFile: Error while reading DataPool from file.");
    }
    // Reached on success and after either catch, so the reader is reset and the file closed
    // whenever it was opened.
    rkReader.ResetStreamingFile();
    rkFiles.Close(pkFile);
    return bResult;
}

void CGUIDataPool::WriteDataPoolToFile(const uB_String& kPath)
{
    GUI_LOG_DEBUG(uB_String("CGUIDataPool::WriteDataPoolToFile: Writing DataPool to file '") + kPath + "'.\n");
    // WriteStreamFile receives the body as a lambda together with the two messages for a failed
    // open and a failed write.
    CGUIStreamWriter::WriteStreamFile(
        kPath,
        []() {
            CGUIStreamWriter* pkWriter = &CGUIStreamWriter::GetInstance();
            pkWriter->WriteCommentTag("DataPool");
            pkWriter->WriteStreamingFileHeader(ciDataPoolFileVersion);
            // Always 0 with the full count, so every entry is written and a read restores the
            // whole pool.
            pkWriter->WriteInt(0, "IDofFirstEntry");
            const uB_UInt uiCount = GetNOFDataPoolResources();
            pkWriter->WriteInt(static_cast<uB_Int>(uiCount), "NumberOfEntries");
            for (uB_UInt i = 0; i < uiCount; ++i)
            {
                const DataPoolResource_t eID = static_cast<DataPoolResource_t>(i);
                pkWriter->WriteCommentTag("DataPoolEntry");
                const uB_TListDoubleLinked<ObjectHandle_t> kHandles = GetAutoRegisteredObservers(eID);
                pkWriter->WriteInt(static_cast<uB_Int>(kHandles.GetQuantity()), "NumberOfObservers");
                pkWriter->WriteCommentTag("Observers");
                for (uB_TIterator<ObjectHandle_t> kIter = kHandles.GetBegin(); kIter.IsValid(); ++kIter)
                    pkWriter->WriteObjectID(*kIter, "ObserverObjectID");
                pkWriter->WriteCommentTag("/Observers");
                // The defaults of 1 are written when GetQuantity leaves them unchanged, for
                // example when the lock fails.
                uB_UInt uiColumns = 1;
                uB_UInt uiRows = 1;
                GetQuantity(eID, uiColumns, uiRows);
                // Rows before columns, the order ReadDataPoolFromFile expects.
                pkWriter->WriteUInt(uiRows, "RowCount");
                pkWriter->WriteUInt(uiColumns, "ColumnCount");
                // Row by row, which matches the index arithmetic the reader uses to place the
                // values.
                for (uB_UInt y = 0; y < uiRows; ++y)
                    for (uB_UInt x = 0; x < uiColumns; ++x)
                    {
                        CGUIValue kValue;
                        Get(eID, kValue, x, y);
                        kValue.WriteToStream(false);
                    }
                pkWriter->WriteCommentTag("/DataPoolEntry");
            }
            pkWriter->WriteCommentTag("/DataPool");
        },
        uB_String("CGUIDataPool::WriteDataPoolToFile: Could not open file '") + kPath + "'.\n",
        uB_String("CGUIDataPool::WriteDataPoolToFile:  Could not write DataPool to file '") + kPath + "'.\n");
}
