// The data pool: values and their change detection, resizing, ties to objects, auto-registration,
// delivery in the main loop's pass and setting values from other threads.
#include "ResourceIds.h"
#include "DataPoolConnector.h"
#include "DataPoolEntry.h"
#include "GUIDataPool.h"
#include "GUIDataPoolResources.h"
#include "CountingInputMedia.h"
#include "TraceCapture.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Points at the running fixture's delivery log between SetUp and TearDown and is null otherwise;
// the probe and the callbacks append to it only while it is set.
std::vector<std::string>* g_pakDelivery = nullptr;

// An object that records every value it takes from the pool as "name=value".
class CValueProbe : public CGUIObject
{
public:
    // Every probe is a 10 by 10 child of the given parent at the origin; m_kName only labels its
    // log lines.
    CValueProbe(const std::string& kName, CGUICompositeObject* pkParent, int iID)
        : CGUIObject(pkParent, 0.0f, 0.0f, 10.0f, 10.0f, ID(iID)), m_kName(kName)
    {
    }
    using CGUIObject::SetValue;
    // Logs the value before handing it to the base class, so the log shows the order in which the
    // pool delivers to objects.
    uB_Bool SetValue(const CGUIValue& kValue) override
    {
        if (g_pakDelivery != nullptr)
            g_pakDelivery->push_back(m_kName + "=" + ToStdString(kValue.ToString()));
        return CGUIObject::SetValue(kValue);
    }
    std::string m_kName;
};

// Logs the element at column 0, row 0 as "callback <ID>=<value>", so tests can tell where the
// callback falls among the object deliveries.
void RecordingCallback(CDataPoolEntry& rkEntry)
{
    if (g_pakDelivery != nullptr)
        g_pakDelivery->push_back("callback " + std::to_string(static_cast<int>(rkEntry.GetID())) + "=" +
                                 ToStdString(rkEntry.Get(0, 0).ToString()));
}

// Sets its own entry to the next number each time it is called.
void IncrementingCallback(CDataPoolEntry& rkEntry)
{
    RecordingCallback(rkEntry);
    // Writes the value read at (0, 0) plus one back into the same entry during delivery;
    // ValuesSetDuringAPassReachTheNextPass expects this Set to be queued for the next pass.
    CGUIDataPool::Set(rkEntry.GetID(), CGUIValue(rkEntry.Get(0, 0).ToInt() + 1), 0, 0);
}

// A connector without object that records what it is told as "ID=value".
class CRecordingConnector : public CDataPoolConnector
{
public:
    using CDataPoolConnector::OnNotification;
    // Built without an object, so what the pool tells it lands only in the override below.
    CRecordingConnector() : CDataPoolConnector(nullptr) {}
    void OnNotification(CDataPoolEntry& rkEntry) override
    {
        // Logs the element at (0, 0) with the entry's ID, e.g. "2=21".
        m_akLog.push_back(std::to_string(static_cast<int>(rkEntry.GetID())) + "=" + ToStdString(rkEntry.Get(0, 0).ToString()));
    }
    std::vector<std::string> m_akLog;
};

class CDataPoolFixture : public CTreeFixture
{
protected:
    // The tree fixture is set up before the pool, and the log is hooked up last.
    void SetUp() override
    {
        CTreeFixture::SetUp();
        CGUIDataPool::Init();
        g_pakDelivery = &m_akDelivery;
    }
    // Undoes SetUp in reverse order, unhooking the log first so that nothing reaching the probes
    // while the pool and the tree are torn down is recorded.
    void TearDown() override
    {
        g_pakDelivery = nullptr;
        CGUIDataPool::DeInit();
        CTreeFixture::TearDown();
    }
    // Hands back everything logged so far and leaves the log empty; tests also call it only to
    // drop deliveries they do not check.
    std::vector<std::string> TakeDelivery()
    {
        std::vector<std::string> ak;
        ak.swap(m_akDelivery);
        return ak;
    }
    // The -999 seed shows whether Get wrote anything: for an invalid ID the seed comes back
    // unchanged, as the first test expects.
    static int GetInt(int iID, uB_UInt uiX = 0, uB_UInt uiY = 0)
    {
        CGUIValue kValue(-999);
        CGUIDataPool::Get(DP(iID), kValue, uiX, uiY);
        return kValue.ToInt();
    }
    // Stays null when Get does not hand out an entry, as happens for IDs outside the pool.
    static CDataPoolEntry* Entry(int iID)
    {
        CDataPoolEntry* pk = nullptr;
        CGUIDataPool::Get(DP(iID), &pk);
        return pk;
    }

    std::vector<std::string> m_akDelivery;
    // Collects the pool's trace output so tests can count exact messages and read dump lines.
    CTraceCapture m_kTrace;
};
}  // namespace

TEST_F(CDataPoolFixture, InitSizesThePoolAndInvalidIDsDoNothing)
{
    // The test expects a fresh pool to have cuiNOFDataPoolResources entries, each with its index
    // as its ID.
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), cuiNOFDataPoolResources);
    for (uB_UInt i = 0; i < cuiNOFDataPoolResources; ++i)
    {
        ASSERT_NE(Entry(static_cast<int>(i)), nullptr);
        EXPECT_EQ(Entry(static_cast<int>(i))->GetID(), DP(static_cast<int>(i))) << "the ID is the index";
    }
    // IDs below zero and at or past the entry count; 3 is the first ID past the default entries,
    // which GrowAndShrink shows by getting DP(3) as its first added entry.
    for (int iBad : {-1, 3, 1000, -2147483647})
    {
        CGUIDataPool::Set(DP(iBad), CGUIValue(5), 0, 0);
        EXPECT_EQ(GetInt(iBad), -999) << iBad << ": the value given to Get stays";
        EXPECT_EQ(Entry(iBad), nullptr) << iBad;
        uB_UInt uiX = 77, uiY = 78;
        CGUIDataPool::GetQuantity(DP(iBad), uiX, uiY);
        EXPECT_EQ(uiX, 77u);
        EXPECT_EQ(uiY, 78u);
    }
    // The ignored Sets must leave the queue empty.
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
}

TEST_F(CDataPoolFixture, ChangeDetectionQueuesOnlyRealChanges)
{
    struct Case
    {
        const char* pcName;
        CGUIValue kFirst;
        CGUIValue kSecond;
        uB_UInt uiQueued;
    };
    // The second case shows that a change of type alone counts as a change: int 5 and unsigned 5
    // queue one notification.
    const Case akCases[] = {
        {"equal value, same type", CGUIValue(5), CGUIValue(5), 0u},
        {"same number, other type", CGUIValue(5), CGUIValue(5u), 1u},
        {"other value", CGUIValue(5), CGUIValue(6), 1u},
        {"same text", CGUIValue("ab"), CGUIValue("ab"), 0u},
        {"other text", CGUIValue("ab"), CGUIValue("ac"), 1u},
    };
    for (const Case& rk : akCases)
    {
        // The first value is delivered before the second is set, so the count read afterwards
        // comes from the second Set alone.
        CGUIDataPool::Set(DP(1), rk.kFirst, 0, 0);
        CGUIDataPool::ProcessNotifications();
        ASSERT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
        CGUIDataPool::Set(DP(1), rk.kSecond, 0, 0);
        EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), rk.uiQueued) << rk.pcName;
        // Empties the queue so the next case starts with nothing pending.
        CGUIDataPool::ProcessNotifications();
    }
    // An index outside the matrix changes and queues nothing.
    CGUIDataPool::Set(DP(1), CGUIValue(99), 1, 0);
    // The entry is still 1 by 1, so column 1 is outside it and the last case's "ac" stays.
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
    CGUIValue kValue;
    CGUIDataPool::Get(DP(1), kValue, 0, 0);
    EXPECT_EQ(ToStdString(kValue.ToString()), "ac");
}

TEST_F(CDataPoolFixture, TwoSetsInOnePassGiveOneNotificationWithTheNewerValue)
{
    CValueProbe* pk = new CValueProbe("a", &Root(), 10);
    // Registering an object hands it the entry's current value at once, which TakeDelivery then
    // drops.
    CGUIDataPool::Register(DP(2), pk);
    CGUIDataPool::Register(DP(2), &RecordingCallback);
    TakeDelivery();
    CGUIDataPool::Set(DP(2), CGUIValue(1), 0, 0);
    CGUIDataPool::Set(DP(2), CGUIValue(2), 0, 0);
    // Two Sets on one entry before a pass leave one notification, not two.
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 1u);
    CGUIDataPool::ProcessNotifications();
    // The probe gets only the newer value 2, and the callback runs after it.
    EXPECT_EQ(TakeDelivery(), (std::vector<std::string>{"a=2", "callback 2=2"})) << "callback after the connectors";
    // The entry left the queue during the first pass, so a second pass delivers nothing.
    CGUIDataPool::ProcessNotifications();
    EXPECT_TRUE(TakeDelivery().empty());
}

TEST_F(CDataPoolFixture, MatrixGetSetAndResize)
{
    // The arguments give columns, then rows; false means no old value is kept.
    CGUIDataPool::SetQuantity(DP(1), 2, 3, false);  // 2 columns, 3 rows
    for (uB_UInt y = 0; y < 3; ++y)
        for (uB_UInt x = 0; x < 2; ++x)
            CGUIDataPool::Set(DP(1), CGUIValue(static_cast<int>(10 * y + x)), x, y);
    EXPECT_EQ(GetInt(1, 1, 2), 21);
    // Column 2 of a 2-column matrix reads flat index 0 * 2 + 2 = 2, which is column 0 of row 1, so
    // 10.
    EXPECT_EQ(GetInt(1, 2, 0), 10) << "column beyond the row: the next row's value";
    // Flat index 5 * 2 + 5 = 15 is past the 6 elements, and the test expects the element at (0, 0)
    // instead.
    EXPECT_EQ(GetInt(1, 5, 5), 0) << "beyond the matrix: the first value";

    // With preservation, values keep their column and row rather than their flat index: row 2 is
    // dropped and the new column 2 is default.
    CGUIDataPool::SetQuantity(DP(1), 3, 2, true);
    uB_UInt uiX = 0, uiY = 0;
    CGUIDataPool::GetQuantity(DP(1), uiX, uiY);
    EXPECT_EQ(uiX, 3u);
    EXPECT_EQ(uiY, 2u);
    // Indexed [row][column]; -1 marks a default element whose type must equal a default CGUIValue.
    const int aiExpected[2][3] = {{0, 1, -1}, {10, 11, -1}};
    for (uB_UInt y = 0; y < 2; ++y)
        for (uB_UInt x = 0; x < 3; ++x)
        {
            CGUIValue kValue(-999);
            CGUIDataPool::Get(DP(1), kValue, x, y);
            if (aiExpected[y][x] < 0)
                EXPECT_EQ(kValue.GetType(), CGUIValue().GetType()) << x << "," << y << " is default";
            else
                EXPECT_EQ(kValue.ToInt(), aiExpected[y][x]) << x << "," << y;
        }

    // Empties the queue so the count at the end checks only what the resizes queued.
    CGUIDataPool::ProcessNotifications();
    // A zero in either dimension is refused with one trace line and leaves the 3 by 2 matrix and
    // its values unchanged.
    for (const auto& akDim : std::vector<std::pair<uB_UInt, uB_UInt>>{{0, 2}, {2, 0}, {0, 0}})
    {
        m_kTrace.Clear();
        CGUIDataPool::SetQuantity(DP(1), akDim.first, akDim.second, true);
        EXPECT_EQ(m_kTrace.Count("DataPoolEntry::SetMaxSize: Minimum dimension is at least 1/1. Ignored. \n"), 1u);
        CGUIDataPool::GetQuantity(DP(1), uiX, uiY);
        EXPECT_EQ(uiX, 3u);
        EXPECT_EQ(uiY, 2u);
        EXPECT_EQ(GetInt(1, 1, 1), 11);
    }
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u) << "resizing queues nothing";

    // Without preservation even the old (1, 1) value 11 becomes the default 0.
    CGUIDataPool::SetQuantity(DP(1), 4, 4, false);
    EXPECT_EQ(GetInt(1, 1, 1), 0) << "without preservation every value is default";
}

TEST_F(CDataPoolFixture, GrowAndShrink)
{
    // Queued before the pool grows, so it must survive the shrink below.
    CGUIDataPool::Set(DP(1), CGUIValue(11), 0, 0);
    // The added entry takes the next free ID, 3, and starts as a 1 by 1 matrix.
    EXPECT_EQ(CGUIDataPool::RegisterDynamicDataPoolResource(), DP(3));
    ASSERT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 4u);
    uB_UInt uiX = 0, uiY = 0;
    CGUIDataPool::GetQuantity(DP(3), uiX, uiY);
    EXPECT_EQ(uiX * uiY, 1u);
    EXPECT_EQ(Entry(3)->GetID(), DP(3));
    CGUIDataPool::Set(DP(3), CGUIValue(33), 0, 0);
    CGUIDataPool::Set(DP(2), CGUIValue(22), 0, 0);
    // Three notifications are pending, for DP(1), DP(3) and DP(2).
    ASSERT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 3u);

    // Shrinking takes the deleted entries out of the queue before it deletes them.
    EXPECT_TRUE(CGUIDataPool::SetNOFDataPoolResources(2));
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 1u);
    CGUIDataPool::ProcessNotifications();  // would touch freed memory under the sanitizer
    EXPECT_EQ(GetInt(1), 11);

    // Clear brings the count back to cuiNOFDataPoolResources: entries below the old count keep
    // their values and re-created ones start default.
    CGUIDataPool::Clear();
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), cuiNOFDataPoolResources);
    EXPECT_EQ(GetInt(1), 11) << "entries below the count keep their values";
    EXPECT_EQ(GetInt(2), 0) << "a recreated entry is default";
}

// Deleting the entries must not search the queue of notifications once per entry: with many
// entries and a long queue that is hours of work. Deleting them costs about what making them
// does; the bound is loose, as a loaded machine under the sanitizer stretches either at random,
// while the searching form takes many times longer.
TEST_F(CDataPoolFixture, DeInitIsLinearInTheEntries)
{
    // 200000 entries with 20000 of them queued makes a per-entry search of the queue cost billions
    // of steps.
    const int iEntries = 200000;
    const int iQueued = 20000;
    const auto kGrowStart = std::chrono::steady_clock::now();
    // Growing the pool is the time baseline that deleting it is measured against.
    ASSERT_TRUE(CGUIDataPool::SetNOFDataPoolResources(static_cast<uB_UInt>(iEntries)));
    const double dGrow = std::chrono::duration<double>(std::chrono::steady_clock::now() - kGrowStart).count();
    // The last entries, queued last first: no entry meets itself at the front of the queue.
    for (int i = iEntries - 1; i >= iEntries - iQueued; --i)
        CGUIDataPool::Set(DP(i), CGUIValue(i), 0, 0);
    // Each of the 20000 Sets changed a default entry, so each queued one notification.
    ASSERT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), static_cast<uB_UInt>(iQueued));

    const auto kStart = std::chrono::steady_clock::now();
    CGUIDataPool::DeInit();
    const double dDeInit = std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 0u);
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
    // Ten times the build time plus five seconds of slack is the loose bound.
    EXPECT_LT(dDeInit, 10.0 * dGrow + 5.0) << "making the entries took " << dGrow << " s";
    // TearDown calls DeInit again, so the pool is set up again here.
    CGUIDataPool::Init();
}

// Queueing an entry must not search the queue for it: setting every entry of a large pool once
// costs about what making the entries does (the bound is loose, see above), and each entry is
// queued once however often it is set.
TEST_F(CDataPoolFixture, QueueingIsLinearInTheEntries)
{
    const int iEntries = 200000;
    const auto kGrowStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(CGUIDataPool::SetNOFDataPoolResources(static_cast<uB_UInt>(iEntries)));
    const double dGrow = std::chrono::duration<double>(std::chrono::steady_clock::now() - kGrowStart).count();

    const auto kStart = std::chrono::steady_clock::now();
    // Each value i + 1 differs from the entry's default, so each Set queues its entry.
    for (int i = 0; i < iEntries; ++i)
        CGUIDataPool::Set(DP(i), CGUIValue(i + 1), 0, 0);
    const double dQueue = std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
    EXPECT_LT(dQueue, 10.0 * dGrow + 5.0) << "making the entries took " << dGrow << " s";
    // DP(7) is already queued; setting it again must not raise the count.
    CGUIDataPool::Set(DP(7), CGUIValue(-7), 0, 0);
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), static_cast<uB_UInt>(iEntries));

    // Shrinking takes the queued entries out; what stays is delivered once.
    ASSERT_TRUE(CGUIDataPool::SetNOFDataPoolResources(10));
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 10u);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
    CGUIDataPool::Set(DP(3), CGUIValue(30), 0, 0);
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 1u) << "a delivered entry can be queued again";
    // Clear also empties the queue.
    CGUIDataPool::Clear();
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
    CGUIDataPool::Set(DP(1), CGUIValue(11), 0, 0);
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 1u) << "a cleared queue takes entries again";
}

TEST_F(CDataPoolFixture, RegisterTiesBothWaysAndShowsTheCurrentValue)
{
    // Delivered before any object is tied, so only registration shows the 7.
    CGUIDataPool::Set(DP(1), CGUIValue(7), 0, 0);
    CGUIDataPool::ProcessNotifications();
    CValueProbe* pkA = new CValueProbe("a", &Root(), 10);
    CValueProbe* pkB = new CValueProbe("b", &Root(), 11);
    CGUIDataPool::Register(DP(1), pkA);
    // The second Register of the same object still hands it the current value, hence two "a=7"
    // lines, but it adds no second tie.
    CGUIDataPool::Register(DP(1), pkA);
    CGUIDataPool::Register(DP(1), pkB);
    EXPECT_EQ(TakeDelivery(), (std::vector<std::string>{"a=7", "a=7", "b=7"}));
    EXPECT_EQ(Entry(1)->GetObserverList().GetQuantity(), 2u) << "a connector is tied once";

    // The object's own change travels into the entry and back to every tied object.
    pkA->SetValue(CGUIValue(8));
    TakeDelivery();
    EXPECT_EQ(GetInt(1), 8);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(TakeDelivery(), (std::vector<std::string>{"a=8", "b=8"}));
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u) << "the echo is equal and queues nothing";

    // Unties one object from one entry; pkB stays tied.
    CGUIDataPool::Unregister(DP(1), pkA);
    CGUIDataPool::Set(DP(1), CGUIValue(9), 0, 0);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(TakeDelivery(), (std::vector<std::string>{"b=9"}));

    // GetUpdate: every entry the connector observes, in ID order, with its current value.
    CRecordingConnector kConnector;
    CGUIDataPool::Set(DP(2), CGUIValue(20), 0, 0);
    CGUIDataPool::Register(DP(2), &kConnector);
    // Registered after DP(2), yet GetUpdate below reports DP(0) first, because it goes in ID
    // order.
    CGUIDataPool::Register(DP(0), &kConnector);
    // Drops whatever registration logged, so the log holds only what GetUpdate delivers.
    kConnector.m_akLog.clear();
    CGUIDataPool::Set(DP(2), CGUIValue(21), 0, 0);
    // GetUpdate reports the current 21 while DP(2)'s notification is still queued; the pass at the
    // end delivers it.
    CGUIDataPool::GetUpdate(&kConnector);
    EXPECT_EQ(kConnector.m_akLog, (std::vector<std::string>{"0=0", "2=21"}));
    // Unregistering a connector with no entry given unties it from every entry it observes.
    CGUIDataPool::Unregister(&kConnector);
    EXPECT_TRUE(kConnector.GetSubjectList().IsEmpty());
    CGUIDataPool::ProcessNotifications();
    TakeDelivery();

    // Unregistering an object with no entry given empties its connector's subject list, so the Set
    // below reaches nobody.
    CGUIDataPool::Unregister(pkB);
    EXPECT_TRUE(pkB->GetDataPoolConnector()->GetSubjectList().IsEmpty());
    CGUIDataPool::Set(DP(1), CGUIValue(10), 0, 0);
    CGUIDataPool::ProcessNotifications();
    EXPECT_TRUE(TakeDelivery().empty());

    // A destroyed object is untied from every entry.
    CGUIDataPool::Register(DP(1), pkA);
    // Deleting the object, without any Unregister, leaves entry 1 with no observers.
    delete pkA;
    EXPECT_EQ(Entry(1)->GetObserverList().GetQuantity(), 0u);
}

TEST_F(CDataPoolFixture, AutoRegisterTiesExistingAndLaterObjects)
{
    CValueProbe* pkNow = new CValueProbe("now", &Root(), 20);
    // An object with the handle already exists, so it is tied at once.
    CGUIDataPool::AutoRegister(DP(1), ID(20));
    EXPECT_TRUE(Entry(1)->GetObserverList().Contains(pkNow->GetDataPoolConnector())) << "an existing object is tied at once";

    // Registered before any object with ID 21 exists; the repeat tests that a duplicate does not
    // tie twice.
    CGUIDataPool::AutoRegister(DP(1), ID(21));
    CGUIDataPool::AutoRegister(DP(1), ID(21));
    CGUIDataPool::AutoRegister(DP(2), ID(21));
    CValueProbe* pkLater = new CValueProbe("later", &Root(), 21);  // NotifyOfCreation in the constructor
    // Entry 1 has the existing object and the new one, each tied once.
    EXPECT_EQ(Entry(1)->GetObserverList().GetQuantity(), 2u) << "twice auto-registered, tied once";
    EXPECT_TRUE(Entry(2)->GetObserverList().Contains(pkLater->GetDataPoolConnector()));

    // The hook an object read from a stream calls.
    CGUIDataPool::Unregister(pkLater);
    // NotifyOfCreation redoes the ties from the auto-registry for an object created or read
    // without the constructor's hook.
    CGUIDataPool::NotifyOfCreation(pkLater);
    EXPECT_TRUE(Entry(1)->GetObserverList().Contains(pkLater->GetDataPoolConnector()));
    EXPECT_TRUE(Entry(2)->GetObserverList().Contains(pkLater->GetDataPoolConnector()));

    // The handles come back in the order they were auto-registered, 20 then 21.
    uB_TListDoubleLinked<ObjectHandle_t> kHandles = CGUIDataPool::GetAutoRegisteredObservers(DP(1));
    ASSERT_EQ(kHandles.GetQuantity(), 2u);
    EXPECT_EQ(*kHandles.GetAt(0), ID(20));
    EXPECT_EQ(*kHandles.GetAt(1), ID(21));

    // Removing an auto-registration also unties an object that exists now.
    CGUIDataPool::RemoveAutoRegister(DP(1), ID(21));
    EXPECT_FALSE(Entry(1)->GetObserverList().Contains(pkLater->GetDataPoolConnector()));
    EXPECT_EQ(CGUIDataPool::GetAutoRegisteredObservers(DP(2)).GetQuantity(), 1u);
    CGUIDataPool::RemoveAutoRegister(DP(2), ID(21));
    EXPECT_EQ(CGUIDataPool::GetAutoRegisteredObservers(DP(2)).GetQuantity(), 0u);
    delete pkLater;
    CValueProbe* pkAgain = new CValueProbe("again", &Root(), 21);
    // Once ID 21 is no longer auto-registered for any entry, a new object with that ID gets no
    // connector.
    EXPECT_FALSE(pkAgain->DataPoolConnectorExists()) << "the handle left the registry with its last ID";
    // A null object is passed to the hook; the test only needs the call to return.
    CGUIDataPool::NotifyOfCreation(nullptr);
}

TEST_F(CDataPoolFixture, SetDataPoolEntryMovesTiesAndCallbackAndRefusesOwnedEntries)
{
    CValueProbe* pk = new CValueProbe("a", &Root(), 10);
    CGUIDataPool::Register(DP(2), pk);
    CGUIDataPool::Register(DP(2), &RecordingCallback);
    // This value is still queued when the entry is replaced.
    CGUIDataPool::Set(DP(2), CGUIValue(5), 0, 0);  // queued: the old entry must leave the queue
    TakeDelivery();

    // The pool takes this entry and gives it the ID of its slot; the test does not delete it.
    CDataPoolEntry* pkNew = new CDataPoolEntry(CGUIValue(42));
    CGUIDataPool::SetDataPoolEntry(DP(2), pkNew);
    EXPECT_EQ(Entry(2), pkNew);
    EXPECT_EQ(pkNew->GetID(), DP(2));
    // The old entry's notification is gone and the new entry is queued once.
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 1u);
    CGUIDataPool::ProcessNotifications();
    // The object's tie and the callback moved to the new entry and get its 42 in the usual order.
    EXPECT_EQ(TakeDelivery(), (std::vector<std::string>{"a=42", "callback 2=42"}));
    EXPECT_EQ(pk->GetDataPoolConnector()->GetSubjectList().GetQuantity(), 1u) << "the old entry is untied";

    struct Case
    {
        const char* pcName;
        CDataPoolEntry* pkEntry;
    };
    // Both are refused with one trace line: an entry already installed elsewhere, and the entry at
    // ID 0.
    const Case akCases[] = {{"installed a second time", pkNew}, {"the dummy entry (ID 0)", Entry(0)}};
    for (const Case& rk : akCases)
    {
        m_kTrace.Clear();
        CGUIDataPool::SetDataPoolEntry(DP(1), rk.pkEntry);
        EXPECT_EQ(m_kTrace.Count("CGUIDataPool::SetDataPoolEntry: The supplied DataPoolEntry is already owned by the "
                                 "DataPool. Ignored, \n"),
                  1u)
            << rk.pcName;
        EXPECT_NE(Entry(1), rk.pkEntry) << rk.pcName;
    }
    CGUIDataPool::SetDataPoolEntry(DP(1), nullptr);
}

TEST_F(CDataPoolFixture, ValuesSetDuringAPassReachTheNextPass)
{
    CValueProbe* pk = new CValueProbe("a", &Root(), 10);
    CGUIDataPool::Register(DP(1), pk);
    CGUIDataPool::Register(DP(1), &IncrementingCallback);
    TakeDelivery();
    CGUIDataPool::Set(DP(1), CGUIValue(1), 0, 0);
    CGUIDataPool::ProcessNotifications();
    // The callback's own Set is not delivered in the pass that runs it.
    EXPECT_EQ(TakeDelivery(), (std::vector<std::string>{"a=1", "callback 1=1"})) << "one delivery per pass";
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 1u) << "the callback's own change is queued again";
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(TakeDelivery(), (std::vector<std::string>{"a=2", "callback 1=2"}));
    // After the callback is removed, the still queued 3 reaches only the object.
    CGUIDataPool::UnregisterCallback(DP(1));
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(TakeDelivery(), (std::vector<std::string>{"a=3"}));
}

TEST_F(CDataPoolFixture, ReplacingTheEntryInItsOwnDeliveryIsSafe)
{
    // Static so the lambda below needs no capture and can be passed where a plain callback is
    // taken.
    static bool s_bReplaced = false;
    s_bReplaced = false;
    CGUIDataPool::Register(DP(1), [](CDataPoolEntry& rkEntry) {
        // Only the first delivery replaces the entry, so the second pass below runs no
        // replacement.
        if (!s_bReplaced)
        {
            s_bReplaced = true;
            CGUIDataPool::SetDataPoolEntry(rkEntry.GetID(), new CDataPoolEntry(CGUIValue(100)));
            // Shrinking to one entry also deletes the just-installed replacement in the middle of
            // the pass.
            CGUIDataPool::SetNOFDataPoolResources(1);  // and the replacement goes too
        }
    });
    CGUIDataPool::Set(DP(1), CGUIValue(1), 0, 0);
    CGUIDataPool::ProcessNotifications();  // the sanitizer run checks that nothing freed is touched
    EXPECT_TRUE(s_bReplaced);
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 1u);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
}

// An object that, while it is told a value, first lets a newer value arrive (as a writer thread
// would between the snapshot and the object), then hands on what it was told plus iCorrection.
class CInterleavedProbe : public CGUIObject
{
public:
    CInterleavedProbe(CGUICompositeObject* pkParent, int iID, int iCorrection)
        : CGUIObject(pkParent, 0.0f, 0.0f, 10.0f, 10.0f, ID(iID)), m_iCorrection(iCorrection)
    {
    }
    using CGUIObject::SetValue;
    uB_Bool SetValue(const CGUIValue& kValue) override
    {
        if (m_bFirst)
        {
            m_bFirst = false;
            CGUIDataPool::Set(DP(1), CGUIValue(100), 0, 0);
        }
        // Hands on the delivered value plus the correction, not the newer 100 that just arrived.
        return CGUIObject::SetValue(CGUIValue(kValue.ToInt() + m_iCorrection));
    }
    int m_iCorrection;
    bool m_bFirst = true;
};

TEST_F(CDataPoolFixture, AnObjectHandingOnWhatItIsToldDoesNotOverwriteANewerValue)
{
    struct Case
    {
        int iCorrection;
        int iExpected;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {0, 100, "the echo of the delivered 5 must not replace the newer 100"},
        {1, 6, "an object that corrects what it was told writes its value"},
    };
    for (const Case& rk : akCases)
    {
        // Resets the entries so each case starts from default values.
        CGUIDataPool::Clear();
        CInterleavedProbe* pk = new CInterleavedProbe(&Root(), 20, rk.iCorrection);
        CGUIDataPool::Register(DP(1), pk);
        // Registering already delivered once and used up m_bFirst; this pass drains what that
        // caused, and m_bFirst is then set again.
        CGUIDataPool::ProcessNotifications();
        pk->m_bFirst = true;
        CGUIDataPool::Set(DP(1), CGUIValue(5), 0, 0);
        CGUIDataPool::ProcessNotifications();
        // With correction 0 the echo of 5 equals what was delivered and must not replace 100; with
        // correction 1 the object's 6 differs and is written.
        EXPECT_EQ(GetInt(1), rk.iExpected) << rk.pcWhy;
        CGUIDataPool::Unregister(DP(1), pk);
        delete pk;
    }
}

TEST_F(CDataPoolFixture, SetsFromOtherThreadsAreDeliveredOnTheMainThreadAndWakeTheLoop)
{
    // Counts the times the pool asks the input media to stop idling, in m_iStopIdle.
    CCountingInputMedia* pkMedia = new CCountingInputMedia();
    CGUIComponentManager::GetInstance().SetInputMedia(pkMedia);
    // One object per entry: an object tied to both would hand each entry's values on to the other.
    CGUIDataPool::Register(DP(1), new CValueProbe("a", &Root(), 10));
    CGUIDataPool::Register(DP(2), new CValueProbe("b", &Root(), 11));

    CGUIDataPool::Set(DP(1), CGUIValue(-1), 0, 0);
    // ms_bRunning is still false, so a Set asks for no wake-up.
    EXPECT_EQ(pkMedia->m_iStopIdle.load(), 0) << "no wake-up while no main loop runs";
    CGUIDataPool::ProcessNotifications();

    // Acts as if the main loop runs, so Sets from the writer threads ask the input media to stop
    // idling.
    CGUI::ms_bRunning = true;
    std::atomic<bool> bStop(false);
    std::vector<std::thread> akWriters;
    for (int t = 1; t <= 2; ++t)
        akWriters.emplace_back([t, &bStop] {
            for (int i = 0; i < 2000 && !bStop; ++i)
            {
                CGUIDataPool::Set(DP(t), CGUIValue(i), 0, 0);
                // Alternates between 1 and 2 columns with preservation while the main thread
                // delivers, so resizes race with passes.
                CGUIDataPool::SetQuantity(DP(t), 1 + (i % 2), 1, true);
            }
        });
    // Deliveries on this thread run while the writers are still setting values.
    for (int iPass = 0; iPass < 200; ++iPass)
        CGUIDataPool::ProcessNotifications();
    for (std::thread& rk : akWriters)
        rk.join();
    CGUI::ms_bRunning = false;
    // Two passes after the writers stop drain what they left, including anything queued during the
    // first of them.
    CGUIDataPool::ProcessNotifications();
    CGUIDataPool::ProcessNotifications();
    EXPECT_GT(pkMedia->m_iStopIdle.load(), 0);
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
    // Each writer's last value is 1999; the last resize, to 2 columns, kept it at (0, 0).
    EXPECT_EQ(GetInt(1), 1999);
    EXPECT_EQ(GetInt(2), 1999);
    CGUIComponentManager::GetInstance().DeleteInputMedia();
}

TEST_F(CDataPoolFixture, DumpListsEveryEntry)
{
    CGUIDataPool::SetQuantity(DP(2), 2, 3, false);
    CGUIDataPool::Set(DP(1), CGUIValue(5), 0, 0);
    CGUIDataPool::Register(DP(1), new CValueProbe("a", &Root(), 10));
    m_kTrace.Clear();
    CGUIDataPool::DumpDataPool();
    const std::vector<std::string> akLines = m_kTrace.Lines();
    // One header line plus one line per entry: IDs 0, 1 and 2.
    ASSERT_EQ(akLines.size(), 4u);
    EXPECT_EQ(akLines[0], "DEBUG: CGUIDataPool Dump " + std::string(93, '-') + " \n");
    EXPECT_EQ(akLines[1], "DEBUG: ID: 0 Quantity: 1 Observers: 0 Value[0]: 0\n");
    EXPECT_EQ(akLines[2], "DEBUG: ID: 1 Quantity: 1 Observers: 1 Value[0]: 5\n");
    // Quantity is columns times rows: 2 * 3 = 6.
    EXPECT_EQ(akLines[3], "DEBUG: ID: 2 Quantity: 6 Observers: 0 Value[0]: 0\n");
}
