#pragma once
// What a harness does when one of its properties fails: it names the property and aborts,
// so libFuzzer keeps the input that broke it as a crash file.
#include <cstdio>
#include <cstdlib>

#define FUZZ_REQUIRE(condition) \
    ((condition) ? static_cast<void>(0) : ::fuzz::PropertyFailed(#condition, __FILE__, __LINE__))

namespace fuzz {

[[noreturn]] inline void PropertyFailed(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
