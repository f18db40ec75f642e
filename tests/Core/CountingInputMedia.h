// Test helper: an input media that only counts the wake-ups it is sent.
#ifndef COUNTINGINPUTMEDIA_H
#define COUNTINGINPUTMEDIA_H

#include "GUIInputMedia.h"

#include <atomic>

// StopIdle may come from any thread.
class CCountingInputMedia : public CGUIInputMedia
{
public:
    CCountingInputMedia() : CGUIInputMedia(true, Polling) {}
    void StopIdle() override { ++m_iStopIdle; }
    std::atomic<int> m_iStopIdle{0};
};

#endif
