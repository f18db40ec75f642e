// DemoBase: the interface of the demo's screen controllers.
#ifndef DEMOBASE_H
#define DEMOBASE_H

#include "GUICompositeObject.h"
#include "uB_String.h"

// A controller finds its dialog's controls by ID and wires its own helpers to them; the controls
// belong to the object tree, the helpers to the controller.
class DemoBase
{
public:
    DemoBase() : m_pkDialog(nullptr) {}
    virtual ~DemoBase() {}
    virtual void Init() = 0;
    virtual void DeInit() = 0;
    virtual void HandleCallAPI(const uB_String&, uB_String) {}

protected:
    CGUICompositeObject* m_pkDialog;  // not owned; null until Init finds it

private:
    DemoBase(const DemoBase&);
    DemoBase& operator=(const DemoBase&);
};

#endif
