// CDataPoolEntry: the value table of one entry and its bounded index.
#include "DataPoolEntry.h"

CDataPoolEntry::CDataPoolEntry(DataPoolResource_t eDataID, uB_UInt uiCount, uB_UInt uiRowWidth)
    : m_eDataID(eDataID), m_akValues(nullptr), m_uiCount(uiCount == 0 ? 1 : uiCount), m_uiRowWidth(uiRowWidth)
{
    m_akValues = new CGUIValue[m_uiCount];
}

CDataPoolEntry::~CDataPoolEntry()
{
    delete[] m_akValues;
}

CGUIValue& CDataPoolEntry::Get(uB_UInt uiX, uB_UInt uiY)
{
    const unsigned long long ullIndex =
        static_cast<unsigned long long>(uiX) + static_cast<unsigned long long>(uiY) * m_uiRowWidth;
    if (ullIndex >= m_uiCount)
        return m_akValues[0];
    return m_akValues[ullIndex];
}
