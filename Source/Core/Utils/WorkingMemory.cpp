// WorkingMemory: first-fit pieces out of a growing list of buffers, released all together.
#include "WorkingMemory.h"

WorkingMemory::WorkingMemory(const uB_UInt& uiInitialSize) : m_uiInitialSize(uiInitialSize), m_uiMaxBufferCount(1)
{
    unsigned char* pubFirst = new unsigned char[uiInitialSize];
    m_pubBuffers.AddElement(pubFirst, true);
    m_uiBufferSizes.AddElement(uiInitialSize, true);
    m_uiCurrentOffset.AddElement(0, true);
}

WorkingMemory::~WorkingMemory()
{
    for (uB_UInt i = 0; i < m_pubBuffers.GetQuantity(); ++i)
        delete[] m_pubBuffers[i];
}

void* WorkingMemory::Acquire(const uB_UInt& uiSize)
{
    const uB_UInt uiCount = m_pubBuffers.GetQuantity();
    for (uB_UInt i = 0; i < uiCount; ++i)
    {
        // 64 bits, so that a huge request cannot wrap into a fit.
        if (static_cast<unsigned long long>(m_uiCurrentOffset[i]) + uiSize < m_uiBufferSizes[i])
        {
            void* pPiece = m_pubBuffers[i] + m_uiCurrentOffset[i];
            m_uiCurrentOffset[i] += uiSize;
            return pPiece;
        }
    }
    const uB_UInt uiNewSize = uiSize > m_uiInitialSize ? uiSize : m_uiInitialSize;
    unsigned char* pubNew = new unsigned char[uiNewSize];
    // Grown one array at a time; on a failure the arrays are cut back to the common length.
    try
    {
        m_pubBuffers.AddElement(pubNew, true);
        m_uiBufferSizes.AddElement(uiNewSize, true);
        m_uiCurrentOffset.AddElement(uiSize, true);
    }
    catch (...)
    {
        if (m_pubBuffers.GetQuantity() > uiCount)
            m_pubBuffers.SetQuantity(uiCount, true);
        if (m_uiBufferSizes.GetQuantity() > uiCount)
            m_uiBufferSizes.SetQuantity(uiCount, true);
        delete[] pubNew;
        throw;
    }
    if (m_pubBuffers.GetQuantity() > m_uiMaxBufferCount)
        m_uiMaxBufferCount = m_pubBuffers.GetQuantity();
    return pubNew;
}

void WorkingMemory::Release()
{
    for (uB_UInt i = 1; i < m_pubBuffers.GetQuantity(); ++i)
        delete[] m_pubBuffers[i];
    m_pubBuffers.SetQuantity(1, true);
    m_uiBufferSizes.SetQuantity(1, true);
    m_uiCurrentOffset.SetQuantity(1, true);
    m_uiCurrentOffset[0] = 0;
}
