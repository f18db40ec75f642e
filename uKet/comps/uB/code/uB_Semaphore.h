// uB_Semaphore: the one lock type, a counting semaphore (initial count 1) on a mutex and a
// condition variable with a millisecond time-out.
#ifndef UB_SEMAPHORE_H
#define UB_SEMAPHORE_H

#include "uB_Types.h"

struct PThreadStruct;

class uB_Semaphore
{
public:
    // Enter() without time limit.
    static const uB_UInt cuiInfinite = 0xFFFFFFFFu;

    uB_Semaphore();
    ~uB_Semaphore();

    // The name is descriptive only; it is not used on this platform.
    uB_Bool Create(const uB_Char* pcName);
    // Takes one entry, waiting at most uiMs ms (0: only try; 0xFFFFFFFF: no limit).
    uB_Bool Enter(uB_UInt uiMs);
    // Gives one entry back and wakes one waiter; the count has no upper bound.
    uB_Bool Leave();

private:
    uB_Semaphore(const uB_Semaphore&);
    uB_Semaphore& operator=(const uB_Semaphore&);

    PThreadStruct* m_pkHandle;
};

// Holds one entry of a semaphore for a scope, waiting without limit, so that a throw on the way
// out does not leave the semaphore taken.
class uB_SemaphoreLock
{
public:
    explicit uB_SemaphoreLock(uB_Semaphore& rkSemaphore) : m_rkSemaphore(rkSemaphore)
    {
        m_rkSemaphore.Enter(uB_Semaphore::cuiInfinite);
    }
    ~uB_SemaphoreLock() { m_rkSemaphore.Leave(); }

private:
    uB_SemaphoreLock(const uB_SemaphoreLock&);
    uB_SemaphoreLock& operator=(const uB_SemaphoreLock&);
    uB_Semaphore& m_rkSemaphore;
};

#endif
