#pragma once
// The frame clock: unscaled frame time from the frontend, game time scaled by the
// global time scale. Time scale 0 freezes every game-time timer, tween, animator and
// delayed destroy; buttons keep working.
#include <cstdint>

namespace engine {

class FrameClock {
public:
    void beginFrame(float unscaledDelta) {
        unscaledDelta_ = unscaledDelta < 0 ? 0 : unscaledDelta;
        delta_ = unscaledDelta_ * timeScale_;
        time_ += delta_;
        unscaledTime_ += unscaledDelta_;
        ++frame_;
    }
    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Number of the frame being run, from 1; 0 before the first frame.
    uint64_t frame() const { return frame_; }

private:
    float delta_ = 0;
    float unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    uint64_t frame_ = 0;
};

}  // namespace engine
