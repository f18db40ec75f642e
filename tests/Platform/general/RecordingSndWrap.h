// Test helper: a sound wrapper that plays nothing, records what it is asked and either grows its table or refuses like the base.
#ifndef RECORDINGSNDWRAP_H
#define RECORDINGSNDWRAP_H

#include "GUIComponentManager.h"
#include "SndWrap.h"

#include <set>
#include <string>
#include <vector>

// Registers itself while it lives (the base clears the slot when it is deleted).
class CRecordingSndWrap : public CSndWrap
{
public:
    explicit CRecordingSndWrap(bool bGrows) : m_bGrows(bGrows) { CGUIComponentManager::GetInstance().SetSndWrap(this); }

    uB_UByte GetVolume() override { return 100; }
    uB_Bool PauseSnd(const SoundResource_t&) override { return false; }
    uB_Bool PlaySnd(const SoundResource_t&, uB_UInt) override { return false; }
    uB_Bool ResumeSnd(const SoundResource_t&) override { return false; }
    uB_Bool SetVolume(uB_UByte) override { return false; }
    uB_Bool StopSnd(const SoundResource_t&) override { return false; }

    bool IsLoaded(int iID) const { return m_aiLoaded.count(iID) != 0; }
    // Public here, so that tests can call it directly.
    uB_Bool SetNOFSounds(uB_UInt uiNOFSounds) override
    {
        m_akCalls.push_back("grow " + std::to_string(uiNOFSounds));
        if (!m_bGrows)
            return CSndWrap::SetNOFSounds(uiNOFSounds);
        m_uiNOFSounds = uiNOFSounds;
        return true;
    }

    std::vector<std::string> m_akCalls;
    // Public here too, so that tests can load a sound behind the registry's back.
    void LoadSnd(const uB_String& kPath, const SoundResource_t& eID, uB_UInt uiDeviceID) override
    {
        uB_UTF8* pc = kPath.ToUTF8_Alloc();
        m_akCalls.push_back("load " + std::to_string(eID) + " " + reinterpret_cast<const char*>(pc) + " " +
                            std::to_string(uiDeviceID));
        delete[] pc;
        m_aiLoaded.insert(eID);
    }
    void UnloadSnd(const SoundResource_t& eID) override
    {
        m_akCalls.push_back("unload " + std::to_string(eID));
        m_aiLoaded.erase(eID);
    }

private:
    bool m_bGrows;
    std::set<int> m_aiLoaded;
};

#endif
