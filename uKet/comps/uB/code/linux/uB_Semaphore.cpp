// uB_Semaphore on POSIX threads. Deadlines are taken on the monotonic clock so that a change
// of the wall clock neither shortens nor stretches a wait.
#include "uB_Semaphore.h"

#include "uB_Platform.h"

#include <cerrno>
#include <ctime>
#include <pthread.h>

// Heap state behind m_pkHandle: the counter is read and changed only with the mutex held, and the
// condition wakes waiters.
struct PThreadStruct
{
    pthread_cond_t cond;
    pthread_mutex_t mutex;
    uB_Int count;
};

uB_Semaphore::uB_Semaphore() : m_pkHandle(nullptr) {}

uB_Semaphore::~uB_Semaphore()
{
    if (m_pkHandle != nullptr)
    {
        pthread_mutex_destroy(&m_pkHandle->mutex);
        pthread_cond_destroy(&m_pkHandle->cond);
        uB_Free(m_pkHandle);
        m_pkHandle = nullptr;
    }
}

uB_Bool uB_Semaphore::Create(const uB_Char* /*pcName*/)
{
    // A second Create keeps the existing state and reports success.
    if (m_pkHandle != nullptr)
        return true;
    PThreadStruct* pkHandle = static_cast<PThreadStruct*>(uB_Malloc(sizeof(PThreadStruct)));
    if (pkHandle == nullptr)
        return false;
    uB_Memset(pkHandle, 0, sizeof(PThreadStruct));
    if (pthread_mutex_init(&pkHandle->mutex, nullptr) != 0)
    {
        uB_Free(pkHandle);
        return false;
    }
    pthread_condattr_t kAttr;
    bool bOk = pthread_condattr_init(&kAttr) == 0;
    // The condition uses the monotonic clock so that it matches the deadlines Enter computes with
    // CLOCK_MONOTONIC.
    bOk = bOk && pthread_condattr_setclock(&kAttr, CLOCK_MONOTONIC) == 0;
    bOk = bOk && pthread_cond_init(&pkHandle->cond, &kAttr) == 0;
    pthread_condattr_destroy(&kAttr);
    if (!bOk)
    {
        pthread_mutex_destroy(&pkHandle->mutex);
        uB_Free(pkHandle);
        return false;
    }
    // Starting at 1 lets the first Enter pass at once; Leave can raise it above 1.
    pkHandle->count = 1;
    m_pkHandle = pkHandle;
    return true;
}

uB_Bool uB_Semaphore::Enter(uB_UInt uiMs)
{
    if (m_pkHandle == nullptr)
        return false;
    timespec kDeadline = {0, 0};
    if (uiMs != cuiInfinite)
    {
        clock_gettime(CLOCK_MONOTONIC, &kDeadline);
        kDeadline.tv_sec += uiMs / 1000;
        kDeadline.tv_nsec += static_cast<long>(uiMs % 1000) * 1000000L;
        // Carries whole seconds; example: nsec 900000000 plus 250 ms gives 1150000000, stored as
        // one more second and 150000000.
        if (kDeadline.tv_nsec > 999999999L)
        {
            kDeadline.tv_sec += 1;
            kDeadline.tv_nsec -= 1000000000L;
        }
    }
    if (pthread_mutex_lock(&m_pkHandle->mutex) != 0)
        return false;
    // A loop, not an if, since a waiter can wake while the count is still 0.
    while (m_pkHandle->count < 1)
    {
        const int iResult = (uiMs == cuiInfinite) ? pthread_cond_wait(&m_pkHandle->cond, &m_pkHandle->mutex)
                                                  : pthread_cond_timedwait(&m_pkHandle->cond, &m_pkHandle->mutex, &kDeadline);
        // A timeout or other failure unlocks and returns false without taking a count.
        if (iResult != 0)
        {
            pthread_mutex_unlock(&m_pkHandle->mutex);
            return false;
        }
    }
    --m_pkHandle->count;
    return pthread_mutex_unlock(&m_pkHandle->mutex) == 0;
}

uB_Bool uB_Semaphore::Leave()
{
    if (m_pkHandle == nullptr || pthread_mutex_lock(&m_pkHandle->mutex) != 0)
        return false;
    ++m_pkHandle->count;
    const bool bUnlocked = pthread_mutex_unlock(&m_pkHandle->mutex) == 0;
    // Signalled after unlocking, so the woken waiter can take the mutex at once; each Leave wakes
    // at most one waiter.
    const bool bSignalled = pthread_cond_signal(&m_pkHandle->cond) == 0;
    return bUnlocked && bSignalled;
}
