// CWexholt: tracker of the allocations a program routes through it, with an allocation log and leak reports.
#include "Wexholt.h"

#include "GUIComponentManager.h"
#include "GUIFileSysWrap.h"
#include "GUITrace.h"
#include "uB_File.h"
#include "uB_Platform.h"
#include "uB_Printf.h"
#include "uB_String.h"

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// Each block is laid out as this many header bytes followed by the caller's memory, so every
// pointer handed out is the raw block address plus 16, and HeadOf steps back by the same amount.
const size_t ctHeaderSize = 16;
// The record table starts with room for 400 pointers; GrowTable doubles it from there.
const uB_UInt cuiInitialListSize = 400;
const size_t ctFormatBufferSize = 512;

static_assert(sizeof(CWexholt::BlockHead_t) <= ctHeaderSize, "the block header must fit its 16 bytes");

// Sizes and counts reach the 32-bit formats as their low 32 bits.
int Low32(size_t t)
{
    // On a 64-bit size_t, a size of 0x100000010 would print as 16, because only the low 32 bits
    // pass through the uB_UInt cast.
    return static_cast<int>(static_cast<uB_UInt>(t));
}

const char* BoolText(uB_Bool b)
{
    return b ? "true" : "false";
}

CWexholt::BlockHead_t* HeadOf(void* pMemory)
{
    // Only valid for pointers that MemAlloc returned, since it reads the 16 bytes that lie before
    // the caller's memory.
    return reinterpret_cast<CWexholt::BlockHead_t*>(static_cast<uB_UByte*>(pMemory) - ctHeaderSize);
}

size_t HashAddress(const void* p, size_t tMask)
{
    // Fibonacci hashing; the low bits of block addresses are alignment zeros.
    const uint64_t u = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull;
    // The shift drops low product bits before masking; the mask only works as a modulus because
    // index capacities are always powers of two (1024, 2048, ...).
    return static_cast<size_t>(u >> 17) & tMask;
}

uB_String AddressText(const void* p)
{
    char ac[32];
    uB_snprintf(ac, sizeof(ac), "0x%p", p);
    return uB_String(ac);
}

void TraceLine(const char* pcPrefix, const uB_String& kText)
{
    // Every report line goes to the component manager's trace with the prefix as first argument
    // and empty strings for the last two.
    CGUIComponentManager::GetInstance().GetTrace().Log(uB_String(pcPrefix), kText, uB_String(), uB_String());
}

// Writes one formatted text, cut at the buffer's size, without its terminating zero.
void WriteFormatted(uB_File* pkFile, const char* pcFormat, va_list va)
{
    char ac[ctFormatBufferSize];
    uB_vsnprintf(ac, sizeof(ac), pcFormat, va);
    pkFile->WriteString(ac, false);
}

void WriteToFile(uB_File* pkFile, const char* pcFormat, ...)
{
    // A null file, for example when logging is off or opening failed, makes every write a no-op,
    // so callers need not check.
    if (pkFile == nullptr)
        return;
    va_list va;
    va_start(va, pcFormat);
    WriteFormatted(pkFile, pcFormat, va);
    va_end(va);
}
}  // namespace

// m_uiMemoryAllocSteps of 1 makes the logging counters wrap to 0 on every call, so every
// allocation and release gets a log entry.
CWexholt::CWexholt(const uB_Bool& rbLogging)
    : m_pkOutputFile(nullptr), m_bLogState(rbLogging), m_uiMemoryAllocSteps(1), m_uiMemoryAllocStepsCounterDelete(0),
      m_uiMemoryAllocStepsCounterNew(0), m_kList(nullptr), m_uiCurrentListSize(0), m_uiFirstFreeIndexInList(0),
      m_uiUsedMemory(0), m_uiMaxMem(0), m_uiCurrentlyLargestObject(0), m_uiLargestObject(0),
      m_iAllocatedBlockCount(0), m_uiCurrentlyLargestCount(0), m_pkIndex(nullptr), m_tIndexCapacity(0)
{
    // The log file is opened only when logging is requested; otherwise m_pkOutputFile stays null
    // and WriteToFile ignores it.
    if (m_bLogState)
        m_pkOutputFile = CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(
            uB_String("MemoryAllocation.log"), uB_File::FS_WRITEACCESS);
    m_kList = static_cast<BlockInfo_t**>(std::calloc(cuiInitialListSize, sizeof(BlockInfo_t*)));
    // If calloc fails the capacity stays 0, and the first MemAlloc then gets a 400-entry table
    // through GrowTable.
    if (m_kList != nullptr)
        m_uiCurrentListSize = cuiInitialListSize;
}

CWexholt::~CWexholt()
{
    // The last line of the log is the number of bytes still in use when the tracker goes away.
    if (m_bLogState && m_pkOutputFile != nullptr)
        WriteToFile(m_pkOutputFile, "%d\n", Low32(m_uiUsedMemory));
    delete m_pkOutputFile;
    // Only the bookkeeping records are freed here; the tracked blocks themselves are left to their
    // owners.
    for (uB_UInt ui = 0; ui < m_uiFirstFreeIndexInList; ++ui)
        std::free(m_kList[ui]);
    std::free(m_kList);
    std::free(m_pkIndex);
}

CWexholt& CWexholt::GetInstance()
{
    // The shared instance is built on first use with logging off, so it never opens a log file.
    static CWexholt s_kInstance(false);
    return s_kInstance;
}

void CWexholt::SetActive(const uB_Bool&)
{
}

long CWexholt::FindRecord(const void* pMemory) const
{
    // Before the first allocation there is no index, so every lookup misses.
    if (m_tIndexCapacity == 0)
        return -1;
    const size_t tMask = m_tIndexCapacity - 1;
    // The loop always ends, because IndexInsert keeps the table at most half full and so there is
    // always an empty entry to stop at.
    for (size_t t = HashAddress(pMemory, tMask);; t = (t + 1) & tMask)
    {
        if (m_pkIndex[t].m_pAddress == nullptr)
            return -1;
        if (m_pkIndex[t].m_pAddress == pMemory)
            return static_cast<long>(m_pkIndex[t].m_uiSlot);
    }
}

uB_Bool CWexholt::IndexRehash(size_t tNewCapacity)
{
    IndexEntry_t* pkNew = static_cast<IndexEntry_t*>(std::calloc(tNewCapacity, sizeof(IndexEntry_t)));
    if (pkNew == nullptr)
        return false;
    const size_t tMask = tNewCapacity - 1;
    // The index is rebuilt from the record table, so it only ever mirrors records 0 to
    // m_uiFirstFreeIndexInList - 1 with their current slots.
    for (uB_UInt ui = 0; ui < m_uiFirstFreeIndexInList; ++ui)
    {
        const void* p = m_kList[ui]->m_pMemoryAddress;
        size_t t = HashAddress(p, tMask);
        // Linear probing: a taken entry sends the address on to the next one, wrapping at the end
        // through the mask.
        while (pkNew[t].m_pAddress != nullptr)
            t = (t + 1) & tMask;
        pkNew[t].m_pAddress = p;
        pkNew[t].m_uiSlot = ui;
    }
    // The old index is released only after the new one is filled, so a failed calloc leaves the
    // previous index usable.
    std::free(m_pkIndex);
    m_pkIndex = pkNew;
    m_tIndexCapacity = tNewCapacity;
    return true;
}

// The slot passed in is the one the record is about to occupy, since MemAlloc inserts into the
// index before storing the record.
uB_Bool CWexholt::IndexInsert(const void* pMemory, uB_UInt uiSlot)
{
    // Kept at most half full so that probe runs stay short.
    if (2 * (static_cast<size_t>(m_uiFirstFreeIndexInList) + 1) > m_tIndexCapacity &&
        !IndexRehash(m_tIndexCapacity == 0 ? 1024 : m_tIndexCapacity * 2))
        return false;
    // Example: with 512 records and capacity 1024, 2 x 513 = 1026 > 1024, so the index was doubled
    // to 2048 above before this probe.
    const size_t tMask = m_tIndexCapacity - 1;
    size_t t = HashAddress(pMemory, tMask);
    while (m_pkIndex[t].m_pAddress != nullptr)
        t = (t + 1) & tMask;
    m_pkIndex[t].m_pAddress = pMemory;
    m_pkIndex[t].m_uiSlot = uiSlot;
    return true;
}

void CWexholt::IndexSetSlot(const void* pMemory, uB_UInt uiSlot)
{
    // Called only after a record moved within the table, so the index is known to exist and the
    // address is known to be in it.
    const size_t tMask = m_tIndexCapacity - 1;
    for (size_t t = HashAddress(pMemory, tMask); m_pkIndex[t].m_pAddress != nullptr; t = (t + 1) & tMask)
    {
        if (m_pkIndex[t].m_pAddress == pMemory)
        {
            m_pkIndex[t].m_uiSlot = uiSlot;
            return;
        }
    }
}

void CWexholt::IndexErase(const void* pMemory)
{
    const size_t tMask = m_tIndexCapacity - 1;
    // First find the entry holding the address; an empty entry met first means the address is not
    // indexed and nothing changes.
    size_t tHole = HashAddress(pMemory, tMask);
    while (m_pkIndex[tHole].m_pAddress != pMemory)
    {
        if (m_pkIndex[tHole].m_pAddress == nullptr)
            return;
        tHole = (tHole + 1) & tMask;
    }
    // Backward-shift deletion: pull later entries of the probe run into the hole so that no
    // lookup stops early at it.
    for (size_t t = (tHole + 1) & tMask; m_pkIndex[t].m_pAddress != nullptr; t = (t + 1) & tMask)
    {
        const size_t tHome = HashAddress(m_pkIndex[t].m_pAddress, tMask);
        // An entry may move into the hole only if its home is not cyclically between the hole and
        // itself. With mask 7 and the hole at 2, an entry at 4 whose home is 3 stays (distance 1 <
        // 2), while one whose home is 1 moves (3 >= 2).
        const uB_Bool bMovable = ((t - tHome) & tMask) >= ((t - tHole) & tMask);
        if (bMovable)
        {
            m_pkIndex[tHole] = m_pkIndex[t];
            tHole = t;
        }
    }
    // Whichever entry ended up as the hole is cleared, which ends the probe run at that point.
    m_pkIndex[tHole].m_pAddress = nullptr;
    m_pkIndex[tHole].m_uiSlot = 0;
}

uB_Bool CWexholt::GrowTable()
{
    // Doubling a size above 0x7FFFFFFF would need more than 32 bits, so growth is refused from
    // there on.
    if (m_uiCurrentListSize > 0x7FFFFFFFu)
        return false;
    const uB_UInt uiNewSize = m_uiCurrentListSize == 0 ? cuiInitialListSize : m_uiCurrentListSize * 2;
    BlockInfo_t** pkNew = static_cast<BlockInfo_t**>(std::calloc(uiNewSize, sizeof(BlockInfo_t*)));
    if (pkNew == nullptr)
        return false;
    // Only the live part of the table is copied; the rest of the new table starts as null pointers
    // from calloc.
    if (m_uiFirstFreeIndexInList > 0)
        std::memcpy(pkNew, m_kList, m_uiFirstFreeIndexInList * sizeof(BlockInfo_t*));
    std::free(m_kList);
    m_kList = pkNew;
    m_uiCurrentListSize = uiNewSize;
    return true;
}

void* CWexholt::MemAlloc(size_t uiSize, const char* pFile, uB_Int iLine, const char* pFunction,
                         const char* pNewTypeName, uB_Bool bIsArray)
{
    // The guard refuses sizes where adding the 16 header bytes would wrap around, instead of
    // allocating a block that is too small.
    uB_UByte* pkBlock = uiSize > SIZE_MAX - ctHeaderSize ? nullptr : static_cast<uB_UByte*>(uB_Malloc(uiSize + ctHeaderSize));
    BlockInfo_t* pkInfo = pkBlock != nullptr ? static_cast<BlockInfo_t*>(std::malloc(sizeof(BlockInfo_t))) : nullptr;
    // Booking needs, in order, a record, room in the table (growing it if full) and an index
    // entry. If any step fails, everything is released and the caller gets null, so the table and
    // the index never disagree.
    const uB_Bool bBooked = pkInfo != nullptr &&
                            (m_uiFirstFreeIndexInList < m_uiCurrentListSize || GrowTable()) &&
                            IndexInsert(pkBlock + ctHeaderSize, m_uiFirstFreeIndexInList);
    if (!bBooked)
    {
        std::free(pkInfo);
        uB_Free(pkBlock);
        uB_PlatformStringOut("Error with memory allocation");
        return nullptr;
    }
    void* pMemory = pkBlock + ctHeaderSize;

    if (m_bLogState)
    {
        // The modulo makes only every m_uiMemoryAllocSteps-th allocation write an entry; counting
        // stops while logging is off.
        m_uiMemoryAllocStepsCounterNew %= m_uiMemoryAllocSteps;
        if (m_uiMemoryAllocStepsCounterNew == 0)
        {
            WriteToFile(m_pkOutputFile, "---------- %s called ----------\n", pNewTypeName);
            WriteToFile(m_pkOutputFile, "Current memory usage: %d\n", Low32(m_uiUsedMemory));
            WriteToFile(m_pkOutputFile, "File: %s\n", pFile);
            WriteToFile(m_pkOutputFile, "Line: %d\n", iLine);
            WriteToFile(m_pkOutputFile, "Function: %s\n", pFunction);
            WriteToFile(m_pkOutputFile, "Requested memory: %i\n", Low32(uiSize));
            WriteToFile(m_pkOutputFile, "Address: 0x%p\n\n", pMemory);
            WriteToFile(m_pkOutputFile, "Is array: %s\n", BoolText(bIsArray));
        }
        ++m_uiMemoryAllocStepsCounterNew;
    }

    pkInfo->m_pcFilename = pFile;
    pkInfo->m_uiLine = static_cast<uB_UInt>(iLine);
    pkInfo->m_pcFunction = pFunction;
    pkInfo->m_pMemoryAddress = pMemory;
    pkInfo->m_uiObjectSize = uiSize;
    pkInfo->m_bIsArrayAlloc = bIsArray;
    // The record takes the first free slot, the same one its index entry was given above.
    m_kList[m_uiFirstFreeIndexInList++] = pkInfo;

    BlockHead_t* pkHead = reinterpret_cast<BlockHead_t*>(pkBlock);
    // The magic number lets FreeMem and MemRealloc check that a block found in the index still
    // carries the header written here.
    pkHead->m_uiMagicNumber = ms_cuiMagicNr;
    pkHead->m_uiObjectSize = uiSize;

    if (m_uiLargestObject < uiSize)
        m_uiLargestObject = uiSize;
    // A single live block is the largest by definition, so the pair is reset whatever it held. For
    // example, sizes 64, 64 and 32 leave largest 64 with count 2.
    if (m_uiCurrentlyLargestObject < uiSize || m_uiFirstFreeIndexInList == 1)
    {
        m_uiCurrentlyLargestObject = uiSize;
        m_uiCurrentlyLargestCount = 1;
    }
    else if (m_uiCurrentlyLargestObject == uiSize)
    {
        ++m_uiCurrentlyLargestCount;
    }
    m_uiUsedMemory += uiSize;
    ++m_iAllocatedBlockCount;
    // m_uiMaxMem keeps the highest live total ever reached, which the reports call used memory.
    if (m_uiMaxMem < m_uiUsedMemory)
        m_uiMaxMem = m_uiUsedMemory;
    return pMemory;
}

void CWexholt::FreeMem(void* pMemory, const char* pFile, uB_Int iLine, const char* pFunction,
                       const char* pDeleteTypeName, uB_Bool bIsArray)
{
    if (pMemory == nullptr)
        return;
    // Looked up before any header is read: memory this tracker does not hold (foreign, or
    // released already) is never touched.
    const long lSlot = FindRecord(pMemory);
    if (lSlot < 0)
    {
        uB_PlatformStringOut("block not found\n");
        uB_PlatformStringOut("invalid memory");
        return;
    }
    // The header is read only after the index confirms the address, and the magic number is
    // checked as a second test.
    BlockHead_t* pkHead = HeadOf(pMemory);
    if (pkHead->m_uiMagicNumber != ms_cuiMagicNr)
    {
        uB_PlatformStringOut("invalid memory");
        return;
    }

    const uB_UInt uiSlot = static_cast<uB_UInt>(lSlot);
    BlockInfo_t* pkInfo = m_kList[uiSlot];
    // The array flag of the allocation is compared with the one of the release to catch
    // new/delete[] pairs that do not match.
    const uB_Bool bMismatch = pkInfo->m_bIsArrayAlloc != bIsArray;
    if (bMismatch)
        TraceLine("INFO: ", uB_String("  ### Allocation/Deallocation mismatch:\n      Mixed new/delete[] or new[]/delete "
                                      "statements.\n      Alloc:   ") +
                                uB_String(pkInfo->m_pcFilename) + ":" + uB_String(pkInfo->m_uiLine) + "\n");

    std::free(pkInfo);
    // Swap-remove: the last record fills the freed slot. For example, freeing slot 1 of 5 moves
    // record 4 to slot 1, and its index entry is then given slot 1 so that lookups stay right.
    IndexErase(pMemory);
    const uB_UInt uiLast = m_uiFirstFreeIndexInList - 1;
    m_kList[uiSlot] = m_kList[uiLast];
    m_kList[uiLast] = nullptr;
    --m_uiFirstFreeIndexInList;
    if (uiSlot != uiLast)
        IndexSetSlot(m_kList[uiSlot]->m_pMemoryAddress, uiSlot);
    --m_iAllocatedBlockCount;
    // The size comes from the block's own header, read before the block is released.
    const size_t uiSize = pkHead->m_uiObjectSize;
    m_uiUsedMemory -= uiSize;

    if (m_bLogState)
    {
        m_uiMemoryAllocStepsCounterDelete %= m_uiMemoryAllocSteps;
        if (m_uiMemoryAllocStepsCounterDelete == 0)
        {
            WriteToFile(m_pkOutputFile, "---------- %s called ----------\n", pDeleteTypeName);
            WriteToFile(m_pkOutputFile, "File: %s\n", pFile);
            WriteToFile(m_pkOutputFile, "Line: %d\n", iLine);
            WriteToFile(m_pkOutputFile, "Function: %s\n", pFunction);
            WriteToFile(m_pkOutputFile, "Deleted memory: %i\n", Low32(uiSize));
            WriteToFile(m_pkOutputFile, "New memory usage: %i\n", Low32(m_uiUsedMemory));
            WriteToFile(m_pkOutputFile, "Address: 0x%p\n", pMemory);
            WriteToFile(m_pkOutputFile, "Is array: %s\n\n", BoolText(bIsArray));
            if (bMismatch)
                WriteToFile(m_pkOutputFile, "  ALLOC/DEALLOC MISMATCH: Mixed new/delete[] or new[]/delete statements.\n");
        }
        ++m_uiMemoryAllocStepsCounterDelete;
    }

    // One pass over the live records only when the last block of the largest size went.
    if (m_uiCurrentlyLargestObject == uiSize && --m_uiCurrentlyLargestCount == 0)
    {
        m_uiCurrentlyLargestObject = 0;
        for (uB_UInt ui = 0; ui < m_uiFirstFreeIndexInList; ++ui)
        {
            const size_t tSize = m_kList[ui]->m_uiObjectSize;
            if (tSize > m_uiCurrentlyLargestObject)
            {
                m_uiCurrentlyLargestObject = tSize;
                m_uiCurrentlyLargestCount = 0;
            }
            if (tSize == m_uiCurrentlyLargestObject)
                ++m_uiCurrentlyLargestCount;
        }
    }

    // The mark is cleared before the block is released, so the header no longer carries it.
    pkHead->m_uiMagicNumber = 0;
    uB_Free(pkHead);
}

void* CWexholt::MemRealloc(void* pMemory, size_t uiSize, const char* pFile, uB_Int iLine, const char* pFunction)
{
    if (m_bLogState)
        WriteToFile(m_pkOutputFile, "---------- TARVELO_realloc called ----------\n");
    const long lSlot = pMemory != nullptr ? FindRecord(pMemory) : -1;
    // Short-circuiting means an address that is not in the index never has its header read.
    if (lSlot < 0 || HeadOf(pMemory)->m_uiMagicNumber != ms_cuiMagicNr)
    {
        // Nothing of ours to carry over: the release reports a foreign block, then a plain allocation.
        FreeMem(pMemory, pFile, iLine, pFunction, "TARVELO_free", false);
        return MemAlloc(uiSize, pFile, iLine, pFunction, "TARVELO_malloc", false);
    }
    const size_t uiOldSize = HeadOf(pMemory)->m_uiObjectSize;
    // The new block is taken before the old one is released, so a failed allocation returns null
    // and leaves the old block intact and still tracked.
    void* pNew = MemAlloc(uiSize, pFile, iLine, pFunction, "TARVELO_malloc", false);
    if (pNew == nullptr)
        return nullptr;
    // Only the smaller of the two sizes is copied: growing 40 bytes to 100 copies 40, and
    // shrinking 100 bytes to 40 copies 40.
    std::memcpy(pNew, pMemory, uiOldSize < uiSize ? uiOldSize : uiSize);
    FreeMem(pMemory, pFile, iLine, pFunction, "TARVELO_free", false);
    return pNew;
}

void CWexholt::ShowResults() const
{
    TraceLine("INFO: ", uB_String("---------- Tarvelo memoryleak detection information ----------\n"));
    // Every record still in the table counts as a leak, since records leave only through FreeMem.
    if (m_uiFirstFreeIndexInList == 0)
        TraceLine("INFO: ", uB_String("---------- No leaks detected ----------\n"));
    for (uB_UInt ui = 0; ui < m_uiFirstFreeIndexInList; ++ui)
    {
        const BlockInfo_t* pk = m_kList[ui];
        TraceLine("ERROR: ", uB_String("---------- Leak detected ----------\n"));
        TraceLine("", uB_String(pk->m_pcFilename) + " (" + uB_String(pk->m_uiLine) + ")\n");
        TraceLine("", uB_String("Function: ") + uB_String(pk->m_pcFunction) + "\n");
        TraceLine("", uB_String("Address: ") + AddressText(pk->m_pMemoryAddress) + "\n");
        TraceLine("", uB_String("Size: ") + uB_String(static_cast<uB_UInt>(pk->m_uiObjectSize)) + "\n");
        TraceLine("", uB_String("Is array: ") + BoolText(pk->m_bIsArrayAlloc) + "\n\n");
    }
    // The reported used memory is the peak total, while the remaining usage further down is the
    // live total.
    TraceLine("INFO: ", uB_String("Used memory: ") + uB_String(static_cast<uB_UInt>(m_uiMaxMem)) + " Byte.\n");
    TraceLine("INFO: ", uB_String("Largest object: ") + uB_String(static_cast<uB_UInt>(m_uiLargestObject)) + " Byte.\n");
    TraceLine("INFO: ", uB_String("Currently largest object: ") +
                            uB_String(static_cast<uB_UInt>(m_uiCurrentlyLargestObject)) + " Byte.\n");
    TraceLine("INFO: ", uB_String("Number of created but not deleted objects: ") + uB_String(m_iAllocatedBlockCount) +
                            ".\n");
    TraceLine("INFO: ", uB_String("Remaining memory usage: ") + uB_String(static_cast<uB_UInt>(m_uiUsedMemory)) +
                            " Byte.\n");
    TraceLine("INFO: ", uB_String("---------------------------------------------------------------\n"));
}

void CWexholt::WriteResultsToFile(const char* sFilename, const uB_Bool& bAsTable) const
{
    // If the file cannot be opened, every WriteToFile call below is skipped and only the delete of
    // the null pointer remains.
    uB_File* pkFile = CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(uB_String(sFilename),
                                                                                           uB_File::FS_WRITEACCESS);
    if (m_uiFirstFreeIndexInList > 0)
    {
        WriteToFile(pkFile, "---------- Leaks detected ----------\n");
        if (bAsTable)
            WriteToFile(pkFile, "File;Line;Function;Address;Size;Is Array\n");
        for (uB_UInt ui = 0; ui < m_uiFirstFreeIndexInList; ++ui)
        {
            const BlockInfo_t* pk = m_kList[ui];
            const int iLine = static_cast<int>(pk->m_uiLine);
            if (bAsTable)
            {
                WriteToFile(pkFile, "%s;%d;%s;0x%p;%i;%s\n", pk->m_pcFilename, iLine, pk->m_pcFunction,
                            pk->m_pMemoryAddress, Low32(pk->m_uiObjectSize), BoolText(pk->m_bIsArrayAlloc));
            }
            else
            {
                WriteToFile(pkFile, "File: %s\n", pk->m_pcFilename);
                WriteToFile(pkFile, "Line: %d\n", iLine);
                WriteToFile(pkFile, "Function: %s\n", pk->m_pcFunction);
                WriteToFile(pkFile, "Address: 0x%p\n", pk->m_pMemoryAddress);
                WriteToFile(pkFile, "Size: %i\n", Low32(pk->m_uiObjectSize));
                WriteToFile(pkFile, "Is array: %s\n", BoolText(pk->m_bIsArrayAlloc));
            }
        }
    }
    else
    {
        WriteToFile(pkFile, "---------- No leaks detected ----------\n");
    }
    WriteToFile(pkFile, "Used memory: %d Byte.\n", Low32(m_uiMaxMem));
    WriteToFile(pkFile, "Largest object: %d Byte.\n", Low32(m_uiLargestObject));
    // The block count is written as it stands, while the byte totals pass through Low32.
    WriteToFile(pkFile, "Number of created but not deleted objects: %d.\n", m_iAllocatedBlockCount);
    WriteToFile(pkFile, "Remaining memory usage: %d Byte.\n", Low32(m_uiUsedMemory));
    delete pkFile;
}
