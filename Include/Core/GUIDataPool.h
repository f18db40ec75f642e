// CGUIDataPool: the application-wide table of values that GUI objects are tied to.
#ifndef GUIDATAPOOL_H
#define GUIDATAPOOL_H

#include "DataPoolEntry.h"
#include "GUITypes.h"
#include "uB_Semaphore.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_TListDoubleLinked.h"

#include <unordered_set>

class CGUIObject;
class CDataPoolConnector;

// One auto-registration: the entries that objects with this handle are tied to.
typedef uB_TListDoubleLinked<DataPoolResource_t> DataIDList;
struct DataRegistryElement
{
    ObjectHandle_t m_eObjectHandle;
    DataIDList m_DataIDList;
    bool operator==(const DataRegistryElement& kOther) const { return m_eObjectHandle == kOther.m_eObjectHandle; }
};
typedef uB_TListDoubleLinked<DataRegistryElement> DataRegistryList;
typedef uB_TListDoubleLinked<CDataPoolEntry*> DataPoolEntryList;

// Static members only. An entry's index is its ID. Values may be read and set from any thread;
// ties, auto-registration and delivery belong to the main thread. Lock order: the pool lock,
// then the queue lock; no connector, object or callback is called while either is held.
class CGUIDataPool
{
public:
    typedef ::DataPoolCallback DataPoolCallback;

    static void Init();
    // Drops auto-registrations and queued notifications, then sizes the pool to the
    // application's count; entries below it keep their values and ties.
    static void Clear();
    // Deletes every entry; the locks stay.
    static void DeInit();

    // Deletes the entries from the new count upwards (out of the queue first) and creates
    // default ones up to it.
    static uB_Bool SetNOFDataPoolResources(uB_UInt uiNumberOfDataPoolResources);
    // One more entry; its ID is the old count. Throws CGUIException when the pool cannot grow.
    static DataPoolResource_t RegisterDynamicDataPoolResource();
    static uB_UInt GetNOFDataPoolResources();
    static uB_UInt GetNumberOfPendingNotifications();

    static void Set(DataPoolResource_t eDataID, CGUIValue kValue, uB_UInt uiX = 0, uB_UInt uiY = 0);
    // kValue is left alone for an invalid ID.
    static void Get(DataPoolResource_t eDataID, CGUIValue& kValue, uB_UInt uiX = 0, uB_UInt uiY = 0);
    // The pool keeps the entry; null for an invalid ID.
    static void Get(DataPoolResource_t eDataID, CDataPoolEntry** pkEntry);
    static void GetQuantity(DataPoolResource_t eDataID, uB_UInt& uiX, uB_UInt& uiY);
    static void SetQuantity(DataPoolResource_t eDataID, uB_UInt uiX, uB_UInt uiY, const uB_Bool& bPreserve);
    // Installs the caller's entry in place of the pool's one (ID, callback and ties move over)
    // and takes it over. An entry that is already in the pool is refused.
    static void SetDataPoolEntry(DataPoolResource_t eDataID, CDataPoolEntry* pkEntry);

    // Ties connector and entry, and the object takes the entry's value at once.
    static void Register(DataPoolResource_t eDataID, CDataPoolConnector* pkObserver);
    static void Register(DataPoolResource_t eDataID, CGUIObject* pkObserver);
    // One callback per entry; a second replaces the first.
    static void Register(DataPoolResource_t eDataID, DataPoolCallback pCallback);
    static void UnregisterCallback(DataPoolResource_t eDataID);
    static void Unregister(DataPoolResource_t eDataID, CDataPoolConnector* pkObserver);
    static void Unregister(DataPoolResource_t eDataID, CGUIObject* pkObserver);
    // Unties from every entry.
    static void Unregister(CDataPoolConnector* pkObserver);
    static void Unregister(CGUIObject* pkObserver);
    // Delivers every entry the connector observes to it, in ID order.
    static void GetUpdate(CDataPoolConnector* pkObserver);

    // Objects with this handle are tied to the entry now (if one exists under the root) and
    // whenever one is created or read later.
    static void AutoRegister(DataPoolResource_t eDataID, ObjectHandle_t eObjectID);
    static void RemoveAutoRegister(DataPoolResource_t eDataID, ObjectHandle_t eObjectID);
    static uB_TListDoubleLinked<ObjectHandle_t> GetAutoRegisteredObservers(DataPoolResource_t eDataID);
    // Ties the object to the entries recorded for its handle (none for null or NO_HANDLE).
    static void NotifyOfCreation(CGUIObject* pkObject);

    // Queues the entry once and wakes the main loop while the GUI runs.
    static void AddToNotificationQueue(CDataPoolEntry& kEntry);
    // Once per pass of the main loop: every queued entry is taken out of the queue, then
    // delivered to its connectors and callback.
    static void ProcessNotifications();
    static void DumpDataPool();

    static uB_Bool ReadDataPoolFromFile(const uB_String& rkPath);
    static void WriteDataPoolToFile(const uB_String& kPath);

    static uB_Bool Lock();
    static uB_Bool Unlock();

    // Whether a value coming back from an object is only the echo of the delivery running for
    // that entry (the object handing on what it was just told); the pool lock is held. Written
    // back, the echo would overwrite a newer value another thread set meanwhile.
    static uB_Bool IsEchoOfDelivery(const CDataPoolEntry* pkEntry, const CGUIValue& kValue, uB_UInt uiX, uB_UInt uiY);

private:
    CGUIDataPool();

    static uB_Bool IsValid(DataPoolResource_t eDataID)
    {
        return static_cast<uB_UInt>(eDataID) < ms_kDataPool.GetQuantity();
    }
    // Takes the entry out of the queue and deletes it, or hands it to the running delivery to
    // delete; the pool lock is held.
    static void DiscardEntry(CDataPoolEntry* pkEntry);
    static DataRegistryElement* FindRegistryElement(ObjectHandle_t eObjectID);
    static CGUIObject* FindObject(ObjectHandle_t eObjectID);

    static uB_TArray<CDataPoolEntry*> ms_kDataPool;
    static DataRegistryList ms_kDataRegistry;
    static DataPoolEntryList ms_kPendingNotifications;
    // The entries in the queue, so that queueing and discarding need not search it.
    static std::unordered_set<const CDataPoolEntry*> ms_kQueuedEntries;
    static uB_Semaphore ms_kDataPoolSema;
    static uB_Semaphore ms_kNotificationQueueSema;
    static uB_Bool ms_bSemaphoresCreated;
    // The entry that ProcessNotifications is delivering, and whether it was discarded meanwhile.
    static CDataPoolEntry* ms_pkInDelivery;
    static uB_Bool ms_bDeleteAfterDelivery;
    // The values being delivered for ms_pkInDelivery.
    static CDataPoolEntry* ms_pkDeliveredValues;
};

#endif
