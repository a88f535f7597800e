#pragma once
// Numbers read from our own files, scripts and command lines: the whole text must be one decimal
// number (an optional '-', no '+', spaces or hex), so "12abc" or " 12" is never taken for 12.
#include <charconv>
#include <string_view>
#include <system_error>

namespace engine {

// On success stores the value in `out`; on failure leaves `out` as it was.
template <class Number>
bool ParseWholeNumber(std::string_view text, Number& out) {
    if (text.empty()) return false;
    Number value{};
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, value);
    if (ec != std::errc() || end != last) return false;
    out = value;
    return true;
}

}  // namespace engine
