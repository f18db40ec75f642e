// CDataPoolConnector: the observer and subject through which one GUI object exchanges values with data-pool entries.
#ifndef DATAPOOLCONNECTOR_H
#define DATAPOOLCONNECTOR_H

#include "GUIObserver.h"
#include "GUISubject.h"

class CGUIObject;
class CDataPoolEntry;

// The object creates it on first use and deletes it. Its subject part carries the object's value
// notifications to the entries tied to it; the entries deliver their values through it.
class CDataPoolConnector : public CGUIObserver, public CGUISubject
{
public:
    using CGUIObserver::OnNotification;

    explicit CDataPoolConnector(CGUIObject* pkParentObject) : m_pkParentObject(pkParentObject) {}
    ~CDataPoolConnector() override;

    // An entry tied to the object was delivered: the object takes its value.
    virtual void OnNotification(CDataPoolEntry& kObservedValue);

    CGUIObject* GetParentObject() const { return m_pkParentObject; }

private:
    CDataPoolConnector(const CDataPoolConnector&);
    CDataPoolConnector& operator=(const CDataPoolConnector&);

    CGUIObject* m_pkParentObject;  // not owned
};

#endif
