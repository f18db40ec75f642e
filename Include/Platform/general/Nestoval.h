// FileLoader::Nestoval: reads a RIFF WAVE sound file into its wave format and its sample data.
#ifndef NESTOVAL_H
#define NESTOVAL_H

#include "uB_String.h"
#include "uB_Types.h"

namespace FileLoader
{
// Keeps no state between loads; one object serves any number of them.
class Nestoval
{
public:
    // The 16 bytes of a "fmt " chunk's body as the file holds them (little-endian, not swapped).
    struct FormatChunk_t
    {
        uB_Short sFormatTag;
        uB_UShort usChannels;
        uB_UInt uiSamplesPerSec;
        uB_UInt uiAvgBytesPerSec;
        uB_UShort usBlockAlign;
        uB_UShort usBitsPerSample;
    };

    struct DataChunk_t
    {
        uB_UInt uiDataSize;  // bytes that pubData really holds
        uB_UByte* pubData;
        // true: pubData is the loader's new[] block and the record's holder delete[]s it;
        // false: pubData points into the opened file's memory and is never freed.
        uB_Bool bAllocated;
    };

    Nestoval() {}

    // False only when the file cannot be opened. The records are written only for chunks the file
    // holds, so the caller passes them initialised (a null pubData afterwards: no "data" chunk).
    uB_Bool Load(const uB_String& kPath, FormatChunk_t& rkWaveFormat, DataChunk_t& rkWaveData);
    // The four bytes at pkData equal the first four characters of pkValue.
    uB_Bool CompareU32(const uB_UByte* pkData, const uB_Char* pkValue) const;
};
}  // namespace FileLoader

#endif
