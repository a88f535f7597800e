#pragma once
// The engine's one random generator (xoshiro256**, seeded by splitmix64): the same seed
// gives the same sequence on every machine. range(a, b) is uniform over a..b-1 and gives
// a when b <= a.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    int range(int a, int b);
    float range(float a, float b);  // uniform in [a, b)
    float value01();                // uniform in [0, 1)
    uint64_t next();

    // Tests: the next range() calls return these values in order (each clamped into
    // its range) before the generator is used again.
    void script(const std::vector<int>& values) { scripted_.insert(scripted_.end(), values.begin(), values.end()); }
    size_t scriptedLeft() const { return scripted_.size(); }
    // Tests: every range(a, b) call is recorded as {a, b} while recording is on.
    void recordCalls(bool on) { recording_ = on; calls_.clear(); }
    const std::vector<std::pair<int, int>>& recordedCalls() const { return calls_; }

private:
    uint64_t state_[4]{};
    std::deque<int> scripted_;
    bool recording_ = false;
    std::vector<std::pair<int, int>> calls_;
};

}  // namespace engine
