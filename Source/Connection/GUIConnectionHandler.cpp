// CGUIConnectionHandler: the registered devices and their one Process call per pass.
#include "GUIConnectionHandler.h"

#include "ComDevice.h"
#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "uB_TIterator.h"

// The component manager keeps the handler; a second CreateInstance leaves the existing one and its
// registered devices in place.
void CGUIConnectionHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasConnectionHandler())
        rkManager.SetConnectionHandler(new CGUIConnectionHandler());
}

// Removal goes through the manager, which holds the instance.
void CGUIConnectionHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteConnectionHandler();
}

CGUIConnectionHandler::~CGUIConnectionHandler()
{
    m_kConnections.RemoveAll();
}

// A null device is refused with an error, since ProcessConnections calls through every stored
// pointer without checking.
void CGUIConnectionHandler::AddConnection(ComDevice* pkDevice)
{
    if (pkDevice == nullptr)
    {
        GUI_LOG_ERROR("CGUIConnectionHandler::AddConnection: adding NULL-pointer.\n");
        return;
    }
    m_kConnections.Add(pkDevice);
}

void CGUIConnectionHandler::RemoveConnection(ComDevice* pkDevice)
{
    if (pkDevice == nullptr)
    {
        GUI_LOG_ERROR("CGUIConnectionHandler::RemoveConnection: removing NULL-pointer.\n");
        return;
    }
    m_kConnections.Remove(pkDevice);
}

// Gives each registered device one Process call per pass, in list order; the results are ignored.
void CGUIConnectionHandler::ProcessConnections()
{
    for (uB_TIterator<ComDevice*> kIter = m_kConnections.GetBegin(); kIter.IsValid(); ++kIter)
        (*kIter)->Process();
}
