// CDataPoolEntry: one entry of the data pool, a table of values with its ID.
#ifndef DATAPOOLENTRY_H
#define DATAPOOLENTRY_H

#include "GUIObserver.h"
#include "GUISubject.h"
#include "GUITypes.h"
#include "GUIValue.h"

// So far only what GUI objects read of an entry: its ID and its values.
class CDataPoolEntry : public CGUIObserver, public CGUISubject
{
public:
    // uiCount values (at least one) in rows of uiRowWidth.
    CDataPoolEntry(DataPoolResource_t eDataID, uB_UInt uiCount = 1, uB_UInt uiRowWidth = 1);
    ~CDataPoolEntry() override;

    // The value at x + y x row width, or the first one when that lies outside the table.
    CGUIValue& Get(uB_UInt uiX, uB_UInt uiY);
    DataPoolResource_t GetDataID() const { return m_eDataID; }

    DataPoolResource_t m_eDataID;

private:
    CDataPoolEntry(const CDataPoolEntry&);
    CDataPoolEntry& operator=(const CDataPoolEntry&);

    CGUIValue* m_akValues;
    uB_UInt m_uiCount;
    uB_UInt m_uiRowWidth;
};

#endif
