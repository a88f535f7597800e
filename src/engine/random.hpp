#pragma once
// The engine's one random generator (xoshiro256**, seeded by splitmix64): the same seed
// gives the same sequence on every machine. range(a, b) is uniform over a..b-1 and gives
// a when b <= a.
#include <cstdint>

namespace engine {

// Told of every range(a, b) call before its draw, so a test can see which ranges the game
// asks for or answer a call in the generator's place; a call it leaves to the generator draws
// as it would without a hook.
class RandomHook {
public:
    // True with `value` set to answer this call; false leaves it to the generator.
    virtual bool answerRange(int a, int b, int& value) = 0;

protected:
    ~RandomHook() = default;
};

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    int range(int a, int b);
    float range(float a, float b);  // uniform in [a, b)
    float value01();                // uniform in [0, 1)
    uint64_t next();

    // Null for none; a hook must stay alive while it is set.
    void setHook(RandomHook* hook) { hook_ = hook; }

private:
    uint64_t state_[4]{};
    RandomHook* hook_ = nullptr;
};

}  // namespace engine
