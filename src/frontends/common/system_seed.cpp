/*
 * Joins two std::random_device draws into one 64-bit seed.
 */
#include "frontends/common/system_seed.hpp"

#include <random>

namespace corvane::Sumvale::Frontend {

uint64_t SystemSeed64() {
    std::random_device device;
    // random_device gives 32 bits a call.
    const uint64_t high = device(), low = device();
    return (high << 32) ^ low;
}

// The modulus is 2^31, so this keeps the low 31 bits.
uint64_t SystemGameSeed() { return SystemSeed64() % (kLargestDrawnSeed + 1); }

}  // namespace corvane::Sumvale::Frontend
