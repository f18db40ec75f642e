// Shared pieces of the stream targets: the standard factory set up once, and the check that an
// input left nothing behind.
#ifndef STREAMFUZZSUPPORT_H
#define STREAMFUZZSUPPORT_H

#include "FuzzSupport.h"
#include "GUIAnimationHandler.h"
#include "GUIFactoryManager.h"
#include "GUIStandardFactory.h"

#include <cstdio>
#include <cstdlib>

inline CGUIFactoryManager& StreamFactories()
{
    static CGUIFactoryManager& s_rkManager = []() -> CGUIFactoryManager& {
        CGUIFactoryManager& rk = CGUIComponentManager::GetInstance().GetFactoryManager();
        rk.AddUserFactory(new CGUIStandardFactory(), true);
        return rk;
    }();
    return s_rkManager;
}

// Files that a target keeps open for the whole run, as fonts stay open while they are loaded.
inline uB_UInt& FilesKeptOpen()
{
    static uB_UInt s_uiFiles = 0;
    return s_uiFiles;
}

// Animations read stay registered by design, so they go here; a file the reader left open is a
// fault of the reader and stops the run.
inline void StreamInputDone()
{
    CGUIAnimationHandler& rkHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
    rkHandler.RemoveAllAnimationChains();
    rkHandler.RemoveAllAnimations();
    if (CFuzzMemoryFile::Files().GetNumberOfOpenFiles() != FilesKeptOpen())
    {
        std::fprintf(stderr, "a file was left open %u %u\n", CFuzzMemoryFile::Files().GetNumberOfOpenFiles(), FilesKeptOpen());
        std::abort();
    }
}

#endif
