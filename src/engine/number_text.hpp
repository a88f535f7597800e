#pragma once
// Numbers as text in our own files, scripts, command lines and logs.
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A float's shortest round trip as whole digits: value = digits x 10^exponent, digits of
// `count` decimal digits (the last one nonzero unless the value is 0).
struct ShortDecimal {
    uint32_t digits = 0;
    int exponent = 0;
    int count = 1;
};

// The shortest decimal, worked out in exact integers, for a finite nonzero float whose
// magnitude lies in [2^-60, 2^100), which holds every number the game itself makes (printf
// and strtof are slow in the browser's libc). False outside that range. Of the decimals with
// the fewest digits that read back as `value`, the nearest, an exact tie going to the even one.
inline bool ShortestDecimal(float value, ShortDecimal& out) {
    using Wide = unsigned __int128;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int field = static_cast<int>((bits >> 23) & 0xff);
    if (field < 67 || field > 226) return false;
    const uint64_t m = (bits & 0x7fffff) | 0x800000;
    const int e = field - 150;  // |value| = m x 2^e
    static constexpr auto kPowers = [] {
        std::array<Wide, 39> powers{};
        powers[0] = 1;
        for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    auto power10 = [](int n) { return kPowers[static_cast<size_t>(std::max(n, 0))]; };
    // Every quantity below counts units of 2^twos x 10^tens, small enough to keep them all whole.
    const int twos = std::min(e - 2, 0);
    auto tensFor = [](int lead) { return std::min(lead - 9, 0); };
    auto scaled = [&](int tens) { return (static_cast<Wide>(m) << (e - twos)) * power10(-tens); };
    // The power of ten of the leading digit, 10^lead <= |value| < 10^(lead+1): estimated, then made exact.
    int lead = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(value)))));
    for (;;) {
        const int tens = tensFor(lead);
        const Wide v = scaled(tens);
        if (v < (power10(lead - tens) << -twos)) --lead;
        else if (v >= (power10(lead + 1 - tens) << -twos)) ++lead;
        else break;
    }
    const int tens = tensFor(lead);
    const Wide v = scaled(tens);
    const Wide above = (static_cast<Wide>(1) << (e - 1 - twos)) * power10(-tens);  // half the gap to the next float
    const Wide below = m == 0x800000 ? above / 2 : above;                          // ... to the one before
    const bool even = (m & 1) == 0;
    auto readsBack = [&](Wide c) {
        return c >= v ? (c - v < above || (c - v == above && even)) : (v - c < below || (v - c == below && even));
    };
    // The decimal of `count` digits that reads back, the nearer of the two neighbours first.
    auto withDigits = [&](int count, Wide& found) {
        const Wide unit = power10(lead - count + 1 - tens) << -twos;
        // Most of the game's numbers fit 64 bits, whose division is one instruction.
        const bool narrow = (v >> 64) == 0 && (unit >> 64) == 0;
        const Wide low = narrow ? static_cast<uint64_t>(v) / static_cast<uint64_t>(unit) : v / unit;
        const Wide rest = v - low * unit;
        const bool upFirst = 2 * rest > unit || (2 * rest == unit && (low & 1) == 1);
        for (const Wide d : {upFirst ? low + 1 : low, upFirst ? low : low + 1})
            if (readsBack(d * unit)) {
                found = d;
                return true;
            }
        return false;
    };
    // A count that works works with one digit more, so the fewest is found by halving; nine
    // digits always tell floats apart.
    int fewest = 9, least = 1;
    while (least < fewest) {
        const int middle = (least + fewest) / 2;
        Wide ignored;
        if (withDigits(middle, ignored)) fewest = middle;
        else least = middle + 1;
    }
    Wide digits = 0;
    if (!withDigits(fewest, digits)) return false;
    int exponent = lead - fewest + 1;
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    int count = 0;
    for (Wide left = digits; left > 0; left /= 10) ++count;
    out = {static_cast<uint32_t>(digits), exponent, count};
    return true;
}

// The whole number a float of magnitude below 2^100 holds, in decimal digits.
inline std::string WholeDigits(float magnitude) {
    uint32_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int e = static_cast<int>((bits >> 23) & 0xff) - 150;
    unsigned __int128 whole = (bits & 0x7fffff) | 0x800000;
    whole = e >= 0 ? whole << e : whole >> -e;
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    return text;
}

// to_chars's shortest round trip: the fewest significant digits that read back as the
// same float, written plain or with an exponent, whichever is shorter (plain on a tie).
inline std::string ShortestFloat(float value) {
    if (value != value) return "nan";
    if (value == 1.0f / 0.0f) return "inf";
    if (value == -1.0f / 0.0f) return "-inf";
    char buffer[48];
    const bool negative = std::signbit(value);
    if (value == 0) return negative ? "-0" : "0";
    std::string digits;
    int exponent;  // of the leading digit
    ShortDecimal exact;
    if (ShortestDecimal(value, exact)) {
        digits = std::to_string(exact.digits);
        exponent = exact.exponent + exact.count - 1;
    } else {
        int precision = 1;
        for (; precision < 9; ++precision) {
            (void)std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
            if (std::strtof(buffer, nullptr) == value) break;
        }
        (void)std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        // buffer: [-]d[.ddd]e(+|-)xx
        std::string text(buffer);
        if (negative) text.erase(0, 1);
        const size_t e = text.find('e');
        digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : "");
        exponent = std::atoi(text.c_str() + e + 1);
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    }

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
        if (std::fabs(value) < 0x1p100f) {
            plain = WholeDigits(std::fabs(value));
        } else {
            (void)std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(negative ? -value : value));
            plain = buffer;
        }
    } else plain = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));

    const std::string& shorter = scientific.size() < plain.size() ? scientific : plain;
    return negative ? "-" + shorter : shorter;
}

// ShortestTextValue without reading text back where the shortest decimal is known.
inline double ShortestValue(float value) {
    double parsed = value;
    ShortDecimal exact;
    if (value == value && value != 0 && ShortestDecimal(value, exact)) {
        // Written out whole (plain, no shorter with an exponent), the text is the float's own digits.
        const size_t scientific = (exact.count == 1 ? 1 : exact.count + 1) + 4;  // d.ddde+XX
        if (exact.exponent >= 0 && WholeDigits(std::fabs(value)).size() <= scientific) return parsed;
        static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        // Both operands exact, so one correctly rounded step gives the nearest double.
        const double digits = std::signbit(value) ? -static_cast<double>(exact.digits) : exact.digits;
        if (exact.exponent >= 0 && exact.exponent <= 22) return digits * kExact[exact.exponent];
        if (exact.exponent < 0 && exact.exponent >= -22) return digits / kExact[-exact.exponent];
    }
    ParseFloat(ShortestFloat(value), parsed);
    return parsed;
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

// The number ParseWholeNumber reads back from ShortestText(value), as a double: the shortest
// decimal itself, rounded once to the nearest double (the float's own value when that
// decimal is written out whole).
inline double ShortestTextValue(float value) {
#if !SUMVALE_FLOAT_CHARCONV
    return number_text_fallback::ShortestValue(value);
#else
    double parsed = value;
    ParseWholeNumber(ShortestText(value), parsed);
    return parsed;
#endif
}

}  // namespace engine
