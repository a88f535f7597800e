#pragma once
// Numbers as text in our own files, scripts, command lines and logs.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

// libc++ before 14 (Emscripten's) has no floating-point to_chars/from_chars.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define SUMVALE_FLOAT_CHARCONV 0
#else
#define SUMVALE_FLOAT_CHARCONV 1
#endif

namespace engine {

namespace number_text_fallback {

// from_chars's reading of a float through strtod: the same grammar (no leading space, '+'
// or hex), and out of range is a failure.
template <class Number>
bool ParseFloat(std::string_view text, Number& out) {
    if (text.empty() || text.size() > 400) return false;
    const char first = text[0] == '-' && text.size() > 1 ? text[1] : text[0];
    if (!(first == '.' || (first >= '0' && first <= '9') || first == 'i' || first == 'I' || first == 'n' ||
          first == 'N'))
        return false;
    for (char c : text)
        if (c == 'x' || c == 'X' || c == 'p' || c == 'P') return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const Number value = std::is_same_v<Number, float> ? std::strtof(copy.c_str(), &end)
                                                       : static_cast<Number>(std::strtod(copy.c_str(), &end));
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

// to_chars's shortest round trip: the fewest significant digits that read back as the
// same float, written plain or with an exponent, whichever is shorter (plain on a tie).
inline std::string ShortestFloat(float value) {
    if (value != value) return "nan";
    if (value == 1.0f / 0.0f) return "inf";
    if (value == -1.0f / 0.0f) return "-inf";
    char buffer[48];
    int precision = 1;
    for (; precision < 9; ++precision) {
        (void)std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    (void)std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    // buffer: [-]d[.ddd]e(+|-)xx
    std::string text(buffer);
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    const size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : "");
    const int exponent = std::atoi(text.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return negative ? "-0" : "0";

    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char exp[16];
    (void)std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += exp;

    std::string plain;
    const int point = exponent + 1;  // digits before the decimal point
    if (point <= 0) plain = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    else if (static_cast<size_t>(point) >= digits.size()) {
        // A whole number is written with all of its exact digits, as to_chars does.
        (void)std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(negative ? -value : value));
        plain = buffer;
    } else plain = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));

    const std::string& shorter = scientific.size() < plain.size() ? scientific : plain;
    return negative ? "-" + shorter : shorter;
}

}  // namespace number_text_fallback

// The whole text must be one decimal number (an optional '-', no '+', spaces or hex), so
// "12abc" or " 12" is never taken for 12. On success stores the value in `out`; on failure
// leaves `out` as it was.
template <class Number>
bool ParseWholeNumber(std::string_view text, Number& out) {
    if (text.empty()) return false;
#if !SUMVALE_FLOAT_CHARCONV
    if constexpr (std::is_floating_point_v<Number>) {
        return number_text_fallback::ParseFloat(text, out);
    } else
#endif
    {
        Number value{};
        const char* last = text.data() + text.size();
        auto [end, ec] = std::from_chars(text.data(), last, value);
        if (ec != std::errc() || end != last) return false;
        out = value;
        return true;
    }
}

// The shortest decimal that reads back as the same float.
inline std::string ShortestText(float value) {
#if SUMVALE_FLOAT_CHARCONV
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
#else
    return number_text_fallback::ShortestFloat(value);
#endif
}

}  // namespace engine
