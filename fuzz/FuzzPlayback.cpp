// Input recordings: read by a playback input that wraps a silent media, then played out to the
// end on a stepped clock, so that no input waits for the recorded times.
#include "FuzzSupport.h"
#include "GUIException.h"
#include "GUIPlaybackInput.h"
#include "GUITimer.h"

namespace
{
// The media that the playback input wraps: it never has an event of its own.
class CSilentMedia : public CGUIInputMedia
{
public:
    CSilentMedia() : CGUIInputMedia(true, Polling) {}
};

const uB_UInt cuiMaxStep = 1u << 31;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUITimer& rkTimer = rkManager.GetTimer();
    rkTimer.SetStepMode(true);
    CFuzzMemoryFile kFile("EventRecord.dat", pubData, tSize);
    rkManager.SetInputMedia(new CSilentMedia());
    CGUIPlaybackInput::CreateInstance(false, kFile.Name());
    CGUIPlaybackInput& rkPlayback = dynamic_cast<CGUIPlaybackInput&>(rkManager.GetInputMedia());
    rkPlayback.StartPlayback(false, true);

    // The clock jumps ahead by a step that doubles while no event is due and starts small again
    // after each one, so a recording plays out in a few polls per event: from the start the
    // playback time runs through 2^k - 1 up to the clock's last millisecond. After an event late
    // in the timeline the jumps can step over the few milliseconds in which a record near that
    // end is due, so the step limit ends the play.
    uB_UInt uiStep = 1;
    while (rkPlayback.IsPlaying())
    {
        rkTimer.SetStepDuration(uiStep);
        rkTimer.NextTick();
        CGUIEvent* pkEvent = rkPlayback.GetEvent(0);
        if (pkEvent != nullptr)
        {
            delete pkEvent;
            uiStep = 1;
        }
        else if (uiStep < cuiMaxStep)
        {
            uiStep *= 2;
        }
        else
        {
            rkPlayback.StopPlayback();
        }
    }
    CGUIPlaybackInput::DeleteInstance();
    return 0;
}
