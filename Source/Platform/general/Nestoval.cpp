// FileLoader::Nestoval: a chunk walk over a RIFF WAVE file opened through the resource file handler.
#include "Nestoval.h"

#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "GUITrace.h"
#include "uB_File.h"

#include <cstring>
#include <memory>
#include <new>

// FormatChunk_t is filled by reading its bytes straight from the file, so it must be exactly as
// long as the 16-byte body of a "fmt " chunk.
static_assert(sizeof(FileLoader::Nestoval::FormatChunk_t) == 16, "the format record is the chunk body byte for byte");

namespace
{
// Skip reads in blocks of this size, and Load allocates a scratch buffer of this size on the heap.
const uB_UInt cuiScratchSize = 1024;

// Builds the value from bytes in least-significant-first order, whatever the host's byte order;
// for example, the bytes 10 00 00 00 give 16.
uB_UInt LittleEndian32(const uB_UByte* pub)
{
    return static_cast<uB_UInt>(pub[0]) | (static_cast<uB_UInt>(pub[1]) << 8) | (static_cast<uB_UInt>(pub[2]) << 16) |
           (static_cast<uB_UInt>(pub[3]) << 24);
}

// Reads and drops uiCount bytes in blocks of the scratch buffer; false when the file ends first.
uB_Bool Skip(uB_File& rkFile, uB_UByte* pubScratch, uB_UInt uiCount)
{
    while (uiCount > 0)
    {
        // For example, a count of 2500 is read as blocks of 1024, 1024 and 452.
        const uB_UInt uiBlock = uiCount < cuiScratchSize ? uiCount : cuiScratchSize;
        if (rkFile.Read8(pubScratch, uiBlock) != uiBlock)
            return false;
        uiCount -= uiBlock;
    }
    return true;
}
}  // namespace

namespace FileLoader
{
// Compares exactly the first four bytes with the first four characters of pkValue and never looks
// for a terminator, so pkValue must hold at least four characters; the trailing space in "fmt "
// counts.
uB_Bool Nestoval::CompareU32(const uB_UByte* pkData, const uB_Char* pkValue) const
{
    for (int i = 0; i < 4; ++i)
    {
        if (pkData[i] != static_cast<uB_UByte>(pkValue[i]))
            return false;
    }
    return true;
}

// Returns false only when the file cannot be opened; otherwise it returns true even if no chunk
// was found. rkWaveFormat and rkWaveData are written only when their chunk is met, so they
// otherwise keep whatever the caller passed in.
uB_Bool Nestoval::Load(const uB_String& kPath, FormatChunk_t& rkWaveFormat, DataChunk_t& rkWaveData)
{
    // The unique_ptr frees the scratch buffer on every return path.
    std::unique_ptr<uB_UByte[]> kScratch(new uB_UByte[cuiScratchSize]);
    GUI_LOG_DEBUG(uB_String("Nestoval::Load: Opening file '") + kPath + "'... \n");
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    uB_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
        return false;
    GUI_LOG_DEBUG(uB_String("Nestoval::Load: Loading... \n"));

    // A block this load allocated; a second "data" chunk replaces it rather than leaking it.
    uB_UByte* pubOwnBlock = nullptr;
    uB_UByte aubHeader[12];
    // The RIFF size at bytes 4 to 7 is never read; the chunk walk ends as soon as fewer than 8
    // header bytes remain.
    if (pkFile->Read8(aubHeader, 12) == 12 && CompareU32(aubHeader, "RIFF") && CompareU32(aubHeader + 8, "WAVE"))
    {
        uB_UByte aubChunk[8];
        while (pkFile->Read8(aubChunk, 8) == 8)
        {
            // Each chunk header is four ID bytes followed by the little-endian body size.
            const uB_UInt uiSize = LittleEndian32(aubChunk + 4);
            // The sizes are outside input: nothing past the bytes still in the file is used.
            const uB_UInt uiAvailable = pkFile->GetRemainingBytes();
            uB_UInt uiSkip = uiSize;
            // A "fmt " chunk shorter than 16 bytes matches none of the branches, so it is skipped
            // whole without a log message.
            if (CompareU32(aubChunk, "fmt ") && uiSize >= sizeof(FormatChunk_t))
            {
                FormatChunk_t kFormat;
                if (pkFile->Read8(reinterpret_cast<uB_UByte*>(&kFormat), sizeof(kFormat)) != sizeof(kFormat))
                    break;
                rkWaveFormat = kFormat;
                // Extended formats carry extra bytes after the 16 that are read; a size of 18, for
                // example, leaves 2 bytes to skip.
                uiSkip = uiSize - static_cast<uB_UInt>(sizeof(FormatChunk_t));
            }
            else if (CompareU32(aubChunk, "data"))
            {
                // For example, a declared size of 100000 with 60000 bytes left uses 60000. The
                // 40000 bytes left to skip then cannot be read, and the walk ends.
                const uB_UInt uiBytes = uiSize < uiAvailable ? uiSize : uiAvailable;
                // When the file is held in memory, the samples are referenced in place at the
                // current position; bAllocated false marks that nothing was allocated here.
                uB_UByte* pubMemory = static_cast<uB_UByte*>(pkFile->GetConstantData());
                if (pubMemory != nullptr)
                {
                    rkWaveData.pubData = pubMemory + pkFile->GetPosition();
                    rkWaveData.uiDataSize = uiBytes;
                    rkWaveData.bAllocated = false;
                    // The data now points into the file's memory, so any block copied for an
                    // earlier "data" chunk is released.
                    delete[] pubOwnBlock;
                    pubOwnBlock = nullptr;
                    // Moves past the sample bytes so the next header read lands on the following
                    // chunk.
                    if (!pkFile->Seek(uiBytes, 1))
                        break;
                }
                else
                {
                    // At least one byte is requested, so a zero-size chunk still yields a non-null
                    // block.
                    uB_UByte* pubBlock = new (std::nothrow) uB_UByte[uiBytes > 0 ? uiBytes : 1];
                    if (pubBlock == nullptr)
                    {
                        GUI_LOG_ERROR(uB_String("Nestoval::Load: Could not allocate ") + uB_String(uiBytes) +
                                      " bytes of sample data.\n");
                        break;
                    }
                    // A short read stores the count actually read in uiDataSize rather than the
                    // requested size.
                    const uB_UInt uiRead = pkFile->Read8(pubBlock, uiBytes);
                    delete[] pubOwnBlock;
                    // When the walk ends, the most recent block stays referenced only by
                    // rkWaveData, with bAllocated set to true.
                    pubOwnBlock = pubBlock;
                    rkWaveData.pubData = pubBlock;
                    rkWaveData.uiDataSize = uiRead;
                    rkWaveData.bAllocated = true;
                }
                // This is zero unless the size was clipped to the bytes remaining.
                uiSkip = uiSize - uiBytes;
            }
            else if (!CompareU32(aubChunk, "fmt "))
            {
                // Copies the four ID bytes into a terminated string for the log message.
                const uB_Char acID[5] = {static_cast<uB_Char>(aubChunk[0]), static_cast<uB_Char>(aubChunk[1]),
                                         static_cast<uB_Char>(aubChunk[2]), static_cast<uB_Char>(aubChunk[3]), 0};
                GUI_LOG_DEBUG(uB_String("Nestoval::Load: found unsupported chunk ID: ") + uB_String(acID) + "... \n");
            }
            // A chunk of odd size is followed by a pad byte.
            if (!Skip(*pkFile, kScratch.get(), uiSkip) || ((uiSize & 1u) != 0 && !Skip(*pkFile, kScratch.get(), 1)))
                break;
        }
    }

    // Every path that opened the file reaches this point, including each break out of the walk.
    rkFiles.Close(pkFile);
    GUI_LOG_DEBUG(uB_String("Nestoval::Load: Finished Loading... \n"));
    return true;
}
}  // namespace FileLoader
