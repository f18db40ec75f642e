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

#endif
