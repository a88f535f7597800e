#pragma once
// The records' clocks: the system's, and one that starts at a fixed instant and moves on
// with the frames (the headless driver's, so a run's records repeat).
#include <chrono>
#include <cmath>
#include <cstdint>

#include "engine/clock.hpp"
#include "services/answer_records.hpp"

namespace corvane::Sumvale::Utils {

class SystemWallClock : public WallClock {
protected:
    int64_t sourceMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

class FrameWallClock : public WallClock {
public:
    FrameWallClock(int64_t startMs, const engine::FrameClock& frames) : startMs_(startMs), frames_(frames) {}

protected:
    int64_t sourceMs() const override {
        return startMs_ + static_cast<int64_t>(std::llround(frames_.unscaledTime() * 1000.0));
    }

private:
    int64_t startMs_;
    const engine::FrameClock& frames_;
};

}  // namespace corvane::Sumvale::Utils
