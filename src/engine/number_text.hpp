#pragma once
// Numbers as text in our own files, scripts, command lines and logs.
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// The whole text must be one decimal number (an optional '-', no '+', spaces or hex), so
// "12abc" or " 12" is never taken for 12. On success stores the value in `out`; on failure
// leaves `out` as it was.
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

// The shortest decimal that reads back as the same float.
inline std::string ShortestText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace engine
