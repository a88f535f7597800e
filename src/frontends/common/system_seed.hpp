#pragma once
// Seeds from the operating system's randomness, for games a person plays: every launch asks
// other questions, and the parent gate cannot be learnt.
#include <cstdint>

namespace corvane::Sumvale::Frontend {

// The largest game seed drawn: what a script's `seed` command and --seed both take back.
inline constexpr uint64_t kLargestDrawnSeed = 2147483647;

// A game seed in 0 … kLargestDrawnSeed.
uint64_t SystemGameSeed();
// Any 64-bit value (the parent gate's seed, never shown).
uint64_t SystemSeed64();

}  // namespace corvane::Sumvale::Frontend
