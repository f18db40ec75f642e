// CWexholt: tracker of the allocations a program routes through it, with an allocation log and leak reports.
#ifndef WEXHOLT_H
#define WEXHOLT_H

#include "uB_Types.h"

#include <cstddef>

class uB_File;

class CWexholt
{
public:
    // The header in front of every block handed out: the caller's address lies 16 bytes behind it.
    struct BlockHead_t
    {
        uB_UInt m_uiMagicNumber;
        size_t m_uiObjectSize;
    };

    // The record of one live block; the text pointers are kept as passed, so callers pass
    // texts that outlive the tracker (string literals).
    struct BlockInfo_t
    {
        const char* m_pcFilename;
        uB_UInt m_uiLine;
        const char* m_pcFunction;
        void* m_pMemoryAddress;
        size_t m_uiObjectSize;
        uB_Bool m_bIsArrayAlloc;
    };

    static const uB_UInt ms_cuiMagicNr = 0x5EA1B10Cu;

    // With logging every allocation and release is written to "MemoryAllocation.log" in the
    // current directory.
    explicit CWexholt(const uB_Bool& rbLogging);
    // Releases the tracker's own bookkeeping; blocks still live stay the caller's.
    ~CWexholt();

    // A process-wide tracker without logging, made on first use.
    static CWexholt& GetInstance();
    // Logging is fixed at construction: the switch is accepted and changes nothing.
    void SetActive(const uB_Bool& rbActive);

    // Null when the block, its record or the grown table cannot be allocated.
    void* MemAlloc(size_t uiSize, const char* pFile, uB_Int iLine, const char* pFunction, const char* pNewTypeName,
                   uB_Bool bIsArray);
    // Releases only blocks this tracker handed out and still holds; anything else is reported
    // on standard output and left alone.
    void FreeMem(void* pMemory, const char* pFile, uB_Int iLine, const char* pFunction, const char* pDeleteTypeName,
                 uB_Bool bIsArray);
    // Allocates, copies the smaller of the two sizes, then releases the old block; on failure
    // null is returned and the old block stays valid.
    void* MemRealloc(void* pMemory, size_t uiSize, const char* pFile, uB_Int iLine, const char* pFunction);

    void ShowResults() const;
    void WriteResultsToFile(const char* sFilename, const uB_Bool& bAsTable) const;

    uB_UInt GetUsedMemory() const { return static_cast<uB_UInt>(m_uiUsedMemory); }
    uB_UInt GetMaxObject() const { return static_cast<uB_UInt>(m_uiMaxMem); }
    uB_UInt GetLargestObject() const { return static_cast<uB_UInt>(m_uiLargestObject); }
    uB_UInt GetCurrentlyLargestObject() const { return static_cast<uB_UInt>(m_uiCurrentlyLargestObject); }

private:
    CWexholt(const CWexholt&);
    CWexholt& operator=(const CWexholt&);

    // Table slot of the record for pMemory, or -1; through the address index, not a scan.
    long FindRecord(const void* pMemory) const;
    uB_Bool GrowTable();
    uB_Bool IndexInsert(const void* pMemory, uB_UInt uiSlot);
    void IndexSetSlot(const void* pMemory, uB_UInt uiSlot);
    void IndexErase(const void* pMemory);
    uB_Bool IndexRehash(size_t tNewCapacity);

    uB_File* m_pkOutputFile;
    const uB_Bool m_bLogState;
    uB_UInt m_uiMemoryAllocSteps;
    uB_UInt m_uiMemoryAllocStepsCounterDelete;
    uB_UInt m_uiMemoryAllocStepsCounterNew;
    BlockInfo_t** m_kList;
    uB_UInt m_uiCurrentListSize;
    uB_UInt m_uiFirstFreeIndexInList;
    size_t m_uiUsedMemory;
    size_t m_uiMaxMem;
    size_t m_uiCurrentlyLargestObject;
    size_t m_uiLargestObject;
    uB_Int m_iAllocatedBlockCount;
    // Live blocks of the currently largest size: the value is searched again only when none is left.
    uB_UInt m_uiCurrentlyLargestCount;

    // Open-addressed index from a live block's address to its table slot, in libc memory beside
    // the table, so that a release needs no scan while the table keeps its order.
    struct IndexEntry_t
    {
        const void* m_pAddress;  // null: empty
        uB_UInt m_uiSlot;
    };
    IndexEntry_t* m_pkIndex;
    size_t m_tIndexCapacity;  // a power of two, or 0
};

#endif
