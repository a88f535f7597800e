#pragma once
// The engine's one random generator (xoshiro256**, seeded by splitmix64): the same seed
// gives the same sequence on every machine. range(a, b) is uniform over a..b-1 and gives
// a when b <= a.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

// Told of every range(a, b) call before its draw, so a test can see which ranges the
// game asks for; the generator's own sequence is the same with or without one.
class RandomObserver {
public:
    virtual void rangeCalled(int a, int b) = 0;

protected:
    ~RandomObserver() = default;
};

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
    // Null for none; an observer must stay alive while it is set.
    void setObserver(RandomObserver* observer) { observer_ = observer; }

private:
    uint64_t state_[4]{};
    std::deque<int> scripted_;
    RandomObserver* observer_ = nullptr;
};

}  // namespace engine
