// CGUIResourceManager: creation, deletion and the file-name switches.
#include "GUIResourceManager.h"

#include "GUIComponentManager.h"

CGUIResourceManager::CGUIResourceManager() : m_bPredictResourceFileExtension(false), m_bAddResourceFilePrefix(false) {}

CGUIResourceManager::~CGUIResourceManager() {}

void CGUIResourceManager::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasResourceManager())
        rkManager.SetResourceManager(new CGUIResourceManager());
}

void CGUIResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteResourceManager();
}
