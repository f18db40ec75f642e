// CGUIResourceManager: the service that registers, loads and frees resources by ID.
#ifndef GUIRESOURCEMANAGER_H
#define GUIRESOURCEMANAGER_H

#include "uB_Types.h"

// So far only the creation pattern and the two switches that decide how resource-list file
// names are completed; the resource tables are still to come.
class CGUIResourceManager
{
public:
    static void CreateInstance();
    static void DeleteInstance();

    virtual ~CGUIResourceManager();

    // File names of resource lists are given without extension: the active reader's suffix is appended.
    void SetPredictResourceFileExtension(uB_Bool bPredict) { m_bPredictResourceFileExtension = bPredict; }
    uB_Bool GetPredictResourceFileExtension() const { return m_bPredictResourceFileExtension; }
    // File names of resource lists get their list's prefix ("properties_" for global properties).
    void SetAddResourceFilePrefix(uB_Bool bAdd) { m_bAddResourceFilePrefix = bAdd; }
    uB_Bool GetAddResourceFilePrefix() const { return m_bAddResourceFilePrefix; }

private:
    CGUIResourceManager();
    CGUIResourceManager(const CGUIResourceManager&);
    CGUIResourceManager& operator=(const CGUIResourceManager&);

    uB_Bool m_bPredictResourceFileExtension;
    uB_Bool m_bAddResourceFilePrefix;
};

#endif
