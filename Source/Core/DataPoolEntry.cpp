// CDataPoolEntry: the value matrix of one entry, its change detection and its delivery to the connectors.
#include "DataPoolEntry.h"

#include "DataPoolConnector.h"
#include "GUIDataPool.h"
#include "GUITrace.h"

#include <vector>

// Holds one entry's values as a row-major matrix of m_uiMaxX by m_uiMaxY cells, read with Get and
// written with Set. Set writes only a changed value and then queues the entry with the data pool.
// NotifyDataPoolConnectors later hands it to each connector still observing it, then to the
// optional callback. Objects write back through OnNotification under the data pool's lock.
// SetQuantity reshapes the matrix and CopyValuesFrom copies values and dimensions, while
// assignment copies the ID, callback and observer links but no values.
CDataPoolEntry::CDataPoolEntry()
    : m_uiMaxX(1), m_uiMaxY(1), m_kValue(), m_eDataID(static_cast<DataPoolResource_t>(0)), m_pDataPoolCallback(nullptr)
{
    // One cell to match the 1 by 1 dimensions: Get falls back to element 0, so the matrix must
    // never be empty, which SetQuantity also keeps by refusing zero dimensions.
    m_kValue.SetQuantity(1, false);
}

CDataPoolEntry::CDataPoolEntry(const CGUIValue& kValue) : CDataPoolEntry()
{
    m_kValue[0] = kValue;
}

CDataPoolEntry::~CDataPoolEntry() {}

void CDataPoolEntry::OnNotification(const CGUIValue& kValue, const CGUIObject*, uB_UInt uiX, uB_UInt uiY)
{
    if (!CGUIDataPool::Lock())
        return;
    // An object that hands on the value it is being told changes nothing; a different value
    // (an object that corrects what it was told) is written.
    if (!CGUIDataPool::IsEchoOfDelivery(this, kValue, uiX, uiY))
        Set(kValue, uiX, uiY);
    CGUIDataPool::Unlock();
}

const CGUIValue& CDataPoolEntry::Get(uB_UInt uiX, uB_UInt uiY)
{
    // Computed in 64 bits so the product cannot wrap; with m_uiMaxX 4, cell (1, 2) is index 2 * 4
    // + 1 = 9.
    const unsigned long long ullIndex =
        static_cast<unsigned long long>(uiY) * m_uiMaxX + static_cast<unsigned long long>(uiX);
    // An out-of-range cell reads as element 0 instead of failing.
    if (ullIndex >= m_kValue.GetQuantity())
        return m_kValue[0];
    return m_kValue[static_cast<uB_UInt>(ullIndex)];
}

void CDataPoolEntry::Set(const CGUIValue& kValue, uB_UInt uiX, uB_UInt uiY)
{
    const CGUIValue& kCurrent = Get(uiX, uiY);
    // A value of the same type that compares equal is a no-op and queues nothing; a value of
    // another type is always written.
    if (kCurrent.GetType() == kValue.GetType() && kCurrent == kValue)
        return;
    const unsigned long long ullIndex =
        static_cast<unsigned long long>(uiY) * m_uiMaxX + static_cast<unsigned long long>(uiX);
    // Writes to a cell outside the matrix are dropped without a log.
    if (ullIndex >= m_kValue.GetQuantity())
        return;
    m_kValue[static_cast<uB_UInt>(ullIndex)] = kValue;
    // Queued after the write, so the delivery sees the new value.
    CGUIDataPool::AddToNotificationQueue(*this);
}

// Values and dimensions stay as they are; the source's observers are added to this entry, and this
// entry subscribes to each subject the source observes.
CDataPoolEntry& CDataPoolEntry::operator=(const CDataPoolEntry& kDataPoolEntry)
{
    if (&kDataPoolEntry == this)
        return *this;
    m_eDataID = kDataPoolEntry.m_eDataID;
    m_pDataPoolCallback = kDataPoolEntry.m_pDataPoolCallback;
    for (uB_TIterator<CGUIObserver*> kIter = kDataPoolEntry.GetObserverList().GetBegin(); kIter.IsValid(); ++kIter)
        CGUISubject::AddObserver(*kIter);
    for (uB_TIterator<CGUISubject*> kIter = kDataPoolEntry.GetSubjectList().GetBegin(); kIter.IsValid(); ++kIter)
        (*kIter)->AddObserver(this);
    return *this;
}

void CDataPoolEntry::SetQuantity(uB_UInt uiMaxX, uB_UInt uiMaxY, const uB_Bool& bPreserve)
{
    if (uiMaxX == 0 || uiMaxY == 0)
    {
        GUI_LOG_ERROR("DataPoolEntry::SetMaxSize: Minimum dimension is at least 1/1. Ignored. \n");
        return;
    }
    if (uiMaxX == m_uiMaxX && uiMaxY == m_uiMaxY)
        return;
    const unsigned long long ullCount = static_cast<unsigned long long>(uiMaxX) * uiMaxY;
    // Refuses counts above the 32-bit range, e.g. 65536 by 65537, before any buffer is built.
    if (ullCount > 0xFFFFFFFFull)
    {
        GUI_LOG_ERROR("DataPoolEntry::SetMaxSize: Dimensions too large. Ignored. \n");
        return;
    }
    uB_TArray<CGUIValue> kNew;
    kNew.SetQuantity(static_cast<uB_UInt>(ullCount), false);
    if (bPreserve)
    {
        // Keeps the overlapping top-left block, re-indexed with the new width; resizing 3 by 2 to
        // 2 by 4 keeps columns 0 and 1 of rows 0 and 1, and the other cells start default.
        const uB_UInt uiRows = uiMaxY < m_uiMaxY ? uiMaxY : m_uiMaxY;
        const uB_UInt uiColumns = uiMaxX < m_uiMaxX ? uiMaxX : m_uiMaxX;
        for (uB_UInt y = 0; y < uiRows; ++y)
            for (uB_UInt x = 0; x < uiColumns; ++x)
                kNew[y * uiMaxX + x] = m_kValue[y * m_uiMaxX + x];
    }
    m_kValue.AssignBuffer(kNew);
    m_uiMaxX = uiMaxX;
    m_uiMaxY = uiMaxY;
}

void CDataPoolEntry::NotifyDataPoolConnectors()
{
    NotifyDataPoolConnectors(*this);
}

// Connectors receive rkDelivered, while the callback always receives this entry.
void CDataPoolEntry::NotifyDataPoolConnectors(CDataPoolEntry& rkDelivered)
{
    // A connector may untie or destroy objects (its own included) while it is told: walk a copy
    // and skip whoever left the list meanwhile.
    std::vector<CGUIObserver*> akObservers;
    for (uB_TIterator<CGUIObserver*> kIter = GetObserverList().GetBegin(); kIter.IsValid(); ++kIter)
        akObservers.push_back(*kIter);
    for (CGUIObserver* pkObserver : akObservers)
    {
        if (!GetObserverList().Contains(pkObserver))
            continue;
        CDataPoolConnector* pkConnector = dynamic_cast<CDataPoolConnector*>(pkObserver);
        if (pkConnector != nullptr)
            pkConnector->OnNotification(rkDelivered);
    }
    if (m_pDataPoolCallback != nullptr)
        m_pDataPoolCallback(*this);
}

void CDataPoolEntry::CopyValuesFrom(const CDataPoolEntry& kSource)
{
    m_eDataID = kSource.m_eDataID;
    m_uiMaxX = kSource.m_uiMaxX;
    m_uiMaxY = kSource.m_uiMaxY;
    // Observers and the callback are left untouched and nothing is queued, unlike a change made
    // through Set.
    m_kValue.SetQuantity(0, false);
    m_kValue.SetQuantity(kSource.m_kValue.GetQuantity(), false);
    for (uB_UInt i = 0; i < kSource.m_kValue.GetQuantity(); ++i)
        m_kValue[i] = kSource.m_kValue[i];
}
