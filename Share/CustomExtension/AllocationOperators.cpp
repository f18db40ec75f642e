// Global allocation operators: every allocation of the process is counted by uB_Malloc/uB_Free.
// The plain forms never return null (they throw std::bad_alloc); the nothrow forms return null.
#include "uB_Platform.h"

#include <new>

namespace
{
void* AllocOrThrow(std::size_t tSize)
{
    void* pBlock = uB_Malloc(tSize == 0 ? 1 : tSize);
    if (pBlock == nullptr)
        throw std::bad_alloc();
    return pBlock;
}
}  // namespace

void* operator new(std::size_t tSize) { return AllocOrThrow(tSize); }
void* operator new[](std::size_t tSize) { return AllocOrThrow(tSize); }
void* operator new(std::size_t tSize, const std::nothrow_t&) noexcept { return uB_Malloc(tSize == 0 ? 1 : tSize); }
void* operator new[](std::size_t tSize, const std::nothrow_t&) noexcept { return uB_Malloc(tSize == 0 ? 1 : tSize); }

void operator delete(void* pData) noexcept { uB_Free(pData); }
void operator delete[](void* pData) noexcept { uB_Free(pData); }
void operator delete(void* pData, const std::nothrow_t&) noexcept { uB_Free(pData); }
void operator delete[](void* pData, const std::nothrow_t&) noexcept { uB_Free(pData); }
void operator delete(void* pData, std::size_t) noexcept { uB_Free(pData); }
void operator delete[](void* pData, std::size_t) noexcept { uB_Free(pData); }
