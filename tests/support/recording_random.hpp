#pragma once
// A generator that can also keep the range {a, b} of every range() call, for tests that
// check which draws the questions make and in what order. Its numbers are those of an
// engine::Random with the same seed.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/random.hpp"

class RecordingRandom : public engine::Random, private engine::RandomObserver {
public:
    explicit RecordingRandom(uint64_t seed) : engine::Random(seed) {}
    RecordingRandom(const RecordingRandom&) = delete;
    RecordingRandom& operator=(const RecordingRandom&) = delete;
    ~RecordingRandom() { setObserver(nullptr); }

    // Starts recording afresh (true) or stops it (false); either way the record is emptied.
    void recordCalls(bool on) {
        calls_.clear();
        setObserver(on ? this : nullptr);
    }
    const std::vector<std::pair<int, int>>& recordedCalls() const { return calls_; }

private:
    void rangeCalled(int a, int b) override { calls_.emplace_back(a, b); }

    std::vector<std::pair<int, int>> calls_;
};
