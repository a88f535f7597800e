/*
 * Expands one 64-bit seed into four state words and steps them once per draw, so equal seeds and
 * equal calls repeat the same numbers.
 */
#include "engine/random.hpp"

namespace engine {

namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(uint64_t seed) {
    uint64_t s = seed;
    // Each call advances s, so the words differ and cannot all be zero, a state next() would never
    // leave.
    for (auto& word : state_) word = splitmix64(s);
}

uint64_t Random::next() {
    uint64_t result = rotl(state_[1] * 5, 7) * 9;
    uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int a, int b) {
    // The hook answers first, even for an empty range, and its answer leaves state_ unstepped
    // here.
    if (int answered = 0; hook_ && hook_->answerRange(a, b, answered)) return answered;
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // The top 32 bits scaled onto the span (multiply-shift): fast, and its bias is far
    // below anything a game draw could show.
    uint64_t scaled = ((next() >> 32) * span) >> 32;
    // b is excluded: for range(3, 7) the span is 4, and top bits 0x80000000 scale to 2, giving 5.
    return static_cast<int>(a + static_cast<int64_t>(scaled));
}

// A float holds 24 bits exactly, so the result never rounds up to 1.
float Random::value01() { return static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24); }

float Random::range(float a, float b) { return b <= a ? a : a + (b - a) * value01(); }

}  // namespace engine
