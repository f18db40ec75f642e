// WorkingMemory: a pool of scratch buffers that hands out short-lived pieces and takes them all back at once.
#ifndef WORKINGMEMORY_H
#define WORKINGMEMORY_H

#include "uB_TArray.h"
#include "uB_Types.h"

class WorkingMemory
{
public:
    // Creates the first buffer of uiInitialSize bytes; every ordinary buffer has that size.
    WorkingMemory(const uB_UInt& uiInitialSize);
    ~WorkingMemory();

    // uiSize bytes, byte-aligned, valid until the next Release. A piece ends strictly before its
    // buffer's end; when no buffer has room a new one is added (larger requests get their own size).
    void* Acquire(const uB_UInt& uiSize);
    // Takes back every piece and frees every buffer but the first.
    void Release();
    // The largest number of buffers held at once.
    uB_UInt GetMaxBufferCount() const { return m_uiMaxBufferCount; }
    // Buffers held now.
    uB_UInt GetBufferCount() const { return m_pubBuffers.GetQuantity(); }

private:
    WorkingMemory(const WorkingMemory&);
    WorkingMemory& operator=(const WorkingMemory&);

    uB_UInt m_uiInitialSize;
    uB_TArray<unsigned char*> m_pubBuffers;
    uB_TArray<unsigned int> m_uiBufferSizes;
    uB_TArray<unsigned int> m_uiCurrentOffset;
    uB_UInt m_uiMaxBufferCount;
};

#endif
