// CSndWrap: the abstract sound wrapper: a table of sounds by ID that back ends load, play and stop.
#ifndef SNDWRAP_H
#define SNDWRAP_H

#include "GUISoundResources.h"
#include "uB_String.h"
#include "uB_Types.h"

// Play flags of PlaySnd, a bit set. The two low bits choose how PlaySnd returns: 1 waits until
// the new sound has finished, anything else returns at once. When some sound is already playing
// the others are looked at in this order: stop all, skip, wait for the others; without any of
// them the new sound plays in addition.
enum SoundPlayFlags_t : uB_UInt
{
    SPF_SYNCHRONOUS = 1,
    SPF_ASYNCHRONOUS = 2,
    SPF_WAIT_FOR_OTHERS = 4,
    SPF_SKIP_IF_PLAYING = 8,
    SPF_STOP_ALL = 16
};

// The resource manager loads and unloads the sounds by ID as they are requested and freed, and
// asks the wrapper to grow its table for sounds registered at run time; commands play them. A
// back end registers itself in the component manager. Main thread only.
class CSndWrap
{
public:
    // Has the component manager delete the registered sound wrapper.
    static void DeleteInstance();

    // ---- virtual operations, in slot order ----
    // The master volume in percent.
    virtual uB_UByte GetVolume() = 0;
    virtual uB_Bool PauseSnd(const SoundResource_t& eID) = 0;
    // uiFlags: the play flags of the back end (synchronous or not, waiting, skipping, stopping).
    virtual uB_Bool PlaySnd(const SoundResource_t& eID, uB_UInt uiFlags) = 0;
    virtual uB_Bool ResumeSnd(const SoundResource_t& eID) = 0;
    virtual uB_Bool SetVolume(uB_UByte ubVolume) = 0;
    virtual uB_Bool StopSnd(const SoundResource_t& eID) = 0;
    // Sound IDs below this count have a slot.
    virtual uB_UInt GetNOFSounds();
    // Clears the component manager's slot when it still holds this wrapper.
    virtual ~CSndWrap();

protected:
    CSndWrap();

    // The base's table is fixed: two warnings and false. Back ends that can grow resize their
    // slots, set m_uiNOFSounds and return true.
    virtual uB_Bool SetNOFSounds(uB_UInt uiNOFSounds);
    // Loads the sound file into the ID's slot; uiDeviceID is 0 from the resource manager.
    virtual void LoadSnd(const uB_String& kPath, const SoundResource_t& eID, uB_UInt uiDeviceID) = 0;
    virtual void UnloadSnd(const SoundResource_t& eID) = 0;

    uB_UInt m_uiNOFSounds;

    // Loads, unloads and grows the table.
    friend class CGUIResourceManager;

private:
    CSndWrap(const CSndWrap&);
    CSndWrap& operator=(const CSndWrap&);
};

#endif
