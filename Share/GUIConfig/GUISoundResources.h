// SoundResource_t and cuiNOFSoundResources: the sound IDs and the size of the sound table (this file belongs to the application and is supplied with it).
#ifndef GUISOUNDRESOURCES_H
#define GUISOUNDRESOURCES_H

#include "GUITypes.h"

// The framework has no sounds of its own; the application declares its members from 1 upwards,
// before the count member.
enum SoundResource_t : uB_Int
{
    SND_START_TAG = -1,
    DUMMY_SOUND = 0,
    // The application's sounds are declared here (the demo program has none).
    NOF_SOUNDRESOURCES = 1,
    TARVELO_INTERNAL_SND = 2147483647
};

// Table entries from DUMMY_SOUND to the last application sound.
const uB_UInt cuiNOFSoundResources = static_cast<uB_UInt>(NOF_SOUNDRESOURCES);

#endif
