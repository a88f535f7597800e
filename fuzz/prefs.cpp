// The preference file reader against any text a prefs.txt may hold: a refused text
// leaves the caller's map as it was, and an accepted one gives a map of valid keys that
// Format writes out and Parse reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/prefs.hpp"
#include "fuzz_check.hpp"

using engine::PreferenceStore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::map<std::string, int> before = {{"SET_BEFORE_THE_PARSE", 7}};

    std::map<std::string, int> parsed = before;
    if (!PreferenceStore::Parse(text, parsed)) {
        FUZZ_REQUIRE(parsed == before);
        return 0;
    }
    for (const auto& entry : parsed) FUZZ_REQUIRE(PreferenceStore::IsValidKey(entry.first));

    const std::string written = PreferenceStore::Format(parsed);
    std::map<std::string, int> reread = before;
    FUZZ_REQUIRE(PreferenceStore::Parse(written, reread));
    FUZZ_REQUIRE(reread == parsed);
    FUZZ_REQUIRE(PreferenceStore::Format(reread) == written);
    return 0;
}
