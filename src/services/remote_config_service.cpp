/*
 * Turns fetch states and fetched text into something fit for logs.
 */
#include "services/remote_config_service.hpp"

namespace corvane::Sumvale::Utils {

const char* FetchStatusName(FetchStatus status) {
    switch (status) {
        case FetchStatus::Success: return "Success";
        case FetchStatus::Failure: return "Failure";
        case FetchStatus::Pending: return "Pending";
    }
    return "Unknown";
}

// A 70-character text gives 64 characters plus the dots; a tab, or any byte of a non-ASCII UTF-8
// character, becomes '?'.
std::string PrintableExcerpt(const std::string& text) {
    constexpr std::size_t kMax = 64;
    std::string out;
    for (char c : text.substr(0, kMax)) out += (c >= 32 && c < 127) ? c : '?';
    if (text.size() > kMax) out += "...";
    return out;
}

}  // namespace corvane::Sumvale::Utils
