// CGUIVideoData: the frame table and the ownership of the video's bytes.
#include "GUIVideoData.h"

// Holds one video's size, its bytes and a table of per-frame offset and size pairs, with a
// current-frame cursor. SetNumberOfFrames drops the old table and makes a new one with every entry
// zeroed. SetFrameOffset and SetCurrentFrame ignore an index past the count, and GetFrameData
// gives the current entry, or 0 and 0 when there is no table. m_bDeleteData decides whether the
// destructor frees the bytes. DeleteData frees them whatever the flag says, so the caller checks
// GetDeleteData first, as the decoder does.
CGUIVideoData::CGUIVideoData()
    : m_uiWidth(0),
      m_uiHeight(0),
      m_ubBPP(0),
      m_uiDataLength(0),
      m_uiNumberOfFrames(0),
      m_uiMicroSecondsPerFrame(0),
      m_uiCurrentFrame(0),
      m_pkFrameOffsets(nullptr),
      m_pubData(nullptr),
      m_bDeleteData(true)
{
}

CGUIVideoData::~CGUIVideoData()
{
    if (m_bDeleteData)
        delete[] m_pubData;
    delete[] m_pkFrameOffsets;
}

void CGUIVideoData::SetNumberOfFrames(const uB_UInt& uiFrames)
{
    delete[] m_pkFrameOffsets;
    m_pkFrameOffsets = nullptr;
    m_uiNumberOfFrames = 0;
    if (uiFrames > 0)
        m_pkFrameOffsets = new Frames_t[uiFrames]();
    m_uiNumberOfFrames = uiFrames;
}

void CGUIVideoData::SetFrameOffset(const uB_UInt& uiFrame, const uB_UInt& uiOffset, const uB_UInt& uiSize)
{
    if (uiFrame >= m_uiNumberOfFrames || m_pkFrameOffsets == nullptr)
        return;
    m_pkFrameOffsets[uiFrame].Offset = uiOffset;
    m_pkFrameOffsets[uiFrame].Size = uiSize;
}

void CGUIVideoData::SetCurrentFrame(const uB_UInt& uiFrame)
{
    if (uiFrame < m_uiNumberOfFrames)
        m_uiCurrentFrame = uiFrame;
}

uB_UInt CGUIVideoData::GetFrameSize() const { return m_ubBPP * m_uiHeight * m_uiWidth; }

void CGUIVideoData::GetFrameData(uB_UInt& ruiOffset, uB_UInt& ruiSize) const
{
    if (m_pkFrameOffsets == nullptr || m_uiCurrentFrame >= m_uiNumberOfFrames)
    {
        ruiOffset = 0;
        ruiSize = 0;
        return;
    }
    ruiOffset = m_pkFrameOffsets[m_uiCurrentFrame].Offset;
    ruiSize = m_pkFrameOffsets[m_uiCurrentFrame].Size;
}

void CGUIVideoData::DeleteData()
{
    delete[] m_pubData;
    m_pubData = nullptr;
}
