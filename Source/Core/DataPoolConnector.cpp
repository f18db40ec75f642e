// CDataPoolConnector: hands delivered entries to its object; the observer and subject bases detach on their own.
#include "DataPoolConnector.h"

#include "DataPoolEntry.h"
#include "GUIObject.h"

CDataPoolConnector::~CDataPoolConnector() {}

void CDataPoolConnector::OnNotification(CDataPoolEntry& kObservedValue)
{
    if (m_pkParentObject != nullptr)
        m_pkParentObject->SetValue(kObservedValue);
}
