#pragma once
// Keeps frames to a rate of wall time: each frame waits for its deadline, and a late frame
// moves the deadline on, never a burst of frames to catch up.
#include <SDL.h>

namespace corvane::Sumvale::Desktop {

class FramePacer {
public:
    // Counts from now: the first frame is due one period later.
    FramePacer();
    // Waits, in whole milliseconds rounded down, until the next frame of `framesPerSecond`
    // is due; the deadline carries the remainder over.
    void waitForNextFrame(int framesPerSecond);

private:
    Uint64 frequency_;
    Uint64 deadline_;
};

}  // namespace corvane::Sumvale::Desktop
