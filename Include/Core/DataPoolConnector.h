// CDataPoolConnector: the observer and subject through which one GUI object exchanges values with data-pool entries.
#ifndef DATAPOOLCONNECTOR_H
#define DATAPOOLCONNECTOR_H

#include "GUIObserver.h"
#include "GUISubject.h"

class CGUIObject;

// The object creates it on first use and deletes it. Its subject part carries the object's value
// notifications to whoever observes it.
class CDataPoolConnector : public CGUIObserver, public CGUISubject
{
public:
    explicit CDataPoolConnector(CGUIObject* pkParentObject) : m_pkParentObject(pkParentObject) {}
    ~CDataPoolConnector() override;

    CGUIObject* GetParentObject() const { return m_pkParentObject; }

private:
    CDataPoolConnector(const CDataPoolConnector&);
    CDataPoolConnector& operator=(const CDataPoolConnector&);

    CGUIObject* m_pkParentObject;  // not owned
};

#endif
