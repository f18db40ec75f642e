// CSndWrap: the table size and the fixed-size behaviour of the sound wrapper base.
#include "SndWrap.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"

// The count is fixed here, and SetNOFSounds never changes it.
CSndWrap::CSndWrap() : m_uiNOFSounds(cuiNOFSoundResources) {}

CSndWrap::~CSndWrap()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The manager's registration is cleared only if it points at this object, so a different
    // registered wrapper is left untouched.
    if (rkManager.HasSndWrap() && &rkManager.GetSndWrap() == this)
        rkManager.SetSndWrap(nullptr);
}

void CSndWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteSndWrap();
}

uB_UInt CSndWrap::GetNOFSounds()
{
    return m_uiNOFSounds;
}

// Only logs warnings and always returns false.
uB_Bool CSndWrap::SetNOFSounds(uB_UInt uiNOFSounds)
{
    GUI_LOG_WARNING(uB_String(" Total number of sounds is fix for this SndWrapper. \n"));
    GUI_LOG_WARNING(uB_String(" Request for a total of ") + uB_String(uiNOFSounds) + " sounds has been ignored. \n");
    return false;
}
