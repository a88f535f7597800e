#pragma once
// Test hooks on the engine's generator: RandomScript sits on any engine::Random (a world's
// too) and answers its next range() calls with scripted values, each clamped into its range,
// before the generator is used again; while recording it also keeps the range {a, b} of every
// call, to check which draws the game makes and in what order. RecordingRandom is a generator
// with such a script on it; its own numbers are those of an engine::Random with the same seed.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/random.hpp"

class RandomScript : private engine::RandomHook {
public:
    explicit RandomScript(engine::Random& random) : random_(random) { random_.setHook(this); }
    RandomScript(const RandomScript&) = delete;
    RandomScript& operator=(const RandomScript&) = delete;
    ~RandomScript() { random_.setHook(nullptr); }

    void script(const std::vector<int>& values) { scripted_.insert(scripted_.end(), values.begin(), values.end()); }
    size_t scriptedLeft() const { return scripted_.size(); }

    // Starts recording afresh (true) or stops it (false); either way the record is emptied.
    void recordCalls(bool on) {
        calls_.clear();
        recording_ = on;
    }
    const std::vector<std::pair<int, int>>& recordedCalls() const { return calls_; }

private:
    bool answerRange(int a, int b, int& value) override {
        if (recording_) calls_.emplace_back(a, b);
        if (scripted_.empty()) return false;
        const int v = scripted_.front();
        scripted_.pop_front();
        value = b <= a ? a : (v < a ? a : (v > b - 1 ? b - 1 : v));
        return true;
    }

    engine::Random& random_;
    std::deque<int> scripted_;
    bool recording_ = false;
    std::vector<std::pair<int, int>> calls_;
};

class RecordingRandom : public engine::Random {
public:
    explicit RecordingRandom(uint64_t seed) : engine::Random(seed) {}

    void script(const std::vector<int>& values) { script_.script(values); }
    size_t scriptedLeft() const { return script_.scriptedLeft(); }
    void recordCalls(bool on) { script_.recordCalls(on); }
    const std::vector<std::pair<int, int>>& recordedCalls() const { return script_.recordedCalls(); }

private:
    RandomScript script_{*this};
};
