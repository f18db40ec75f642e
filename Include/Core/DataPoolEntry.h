// CDataPoolEntry: one entry of the data pool, a matrix of values with its ID and the connectors tied to it.
#ifndef DATAPOOLENTRY_H
#define DATAPOOLENTRY_H

#include "GUIObserver.h"
#include "GUISubject.h"
#include "GUITypes.h"
#include "GUIValue.h"
#include "uB_TArray.h"

class CDataPoolEntry;

// Called after the connectors of an entry whenever the entry is delivered.
typedef void (*DataPoolCallback)(CDataPoolEntry&);

// As a subject its observers are the connectors of the tied objects; as an observer it watches
// the same connectors for new values of their objects. The pool owns every entry; values and
// dimensions are guarded by the pool's lock.
class CDataPoolEntry : public CGUIObserver, public CGUISubject
{
public:
    using CGUIObserver::OnNotification;

    CDataPoolEntry();
    explicit CDataPoolEntry(const CGUIValue& kValue);
    ~CDataPoolEntry() override;

    // A connector passes on a new value of its object: stored under the pool's lock.
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;

    // The value at y x columns + x, or the first value when that index lies outside the matrix.
    virtual const CGUIValue& Get(uB_UInt uiX, uB_UInt uiY);
    // Stores a changed value and queues the entry; an equal value of the same type, or an index
    // outside the matrix, changes nothing.
    virtual void Set(const CGUIValue& kValue, uB_UInt uiX, uB_UInt uiY);
    // Moves the ID, the callback and the ties (not the values) over from the source.
    virtual CDataPoolEntry& operator=(const CDataPoolEntry& kDataPoolEntry);

    // New dimensions (both at least 1); with bPreserve the overlapping values keep their places,
    // every other value is default. Queues nothing.
    void SetQuantity(uB_UInt uiMaxX, uB_UInt uiMaxY, const uB_Bool& bPreserve);
    void GetQuantity(uB_UInt& uiX, uB_UInt& uiY) const
    {
        uiX = m_uiMaxX;
        uiY = m_uiMaxY;
    }

    // The connectors in the order they were tied, then the callback. Main thread only.
    void NotifyDataPoolConnectors();
    // The connectors are told about rkDelivered (a copy of this entry's values) instead of this
    // entry, so that another thread's Set never races them.
    void NotifyDataPoolConnectors(CDataPoolEntry& rkDelivered);

    // Only the pool ties connectors (CGUIDataPool::Register); this form does nothing.
    void AddObserver(CGUIObserver*) {}

    DataPoolResource_t GetID() const { return m_eDataID; }
    // The name GUI objects use.
    DataPoolResource_t GetDataID() const { return m_eDataID; }
    void SetID(const DataPoolResource_t& eID) { m_eDataID = eID; }
    void SetCallback(DataPoolCallback pCallback) { m_pDataPoolCallback = pCallback; }
    DataPoolCallback GetCallback() const { return m_pDataPoolCallback; }

    // Copies ID, dimensions and values (no ties, no callback) from the source.
    void CopyValuesFrom(const CDataPoolEntry& kSource);

private:
    CDataPoolEntry(const CDataPoolEntry&);

    uB_UInt m_uiMaxX;
    uB_UInt m_uiMaxY;
    uB_TArray<CGUIValue> m_kValue;  // row by row: index y x m_uiMaxX + x
    DataPoolResource_t m_eDataID;
    DataPoolCallback m_pDataPoolCallback;
};

#endif
