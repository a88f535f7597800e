/*
 * Paces frames by moving a deadline on one period per call and sleeping until it comes.
 */
#include "frontends/desktop/frame_pacer.hpp"

namespace corvane::Sumvale::Desktop {

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()), deadline_(SDL_GetPerformanceCounter()) {}

void FramePacer::waitForNextFrame(int framesPerSecond) {
    // The rate is a divisor, so it must be above zero.
    const Uint64 period = frequency_ / static_cast<Uint64>(framesPerSecond);
    deadline_ += period;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now > deadline_ + period) deadline_ = now;  // fell behind: no burst of frames to catch up
    else if (deadline_ > now) SDL_Delay(static_cast<Uint32>((deadline_ - now) * 1000 / frequency_));
}

}  // namespace corvane::Sumvale::Desktop
