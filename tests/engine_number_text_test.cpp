// The browser's libc++ has no floating-point to_chars/from_chars; its stand-ins must give
// the native text byte for byte, or the two builds' replies differ.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/number_text.hpp"

namespace {

// The reference text: to_chars without a format or precision gives the shortest decimal that reads
// back as the same float. It writes no terminator, so the string is cut at end.
std::string NativeShortest(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// 2^exponent and the two floats either side of it.
std::vector<float> PowerOfTwoNeighbours(int exponent) {
    // Gives four values: the float below the power, the power, and the two above. For the
    // exponents used here, up to 2^110 or about 1.3e33, a step towards 1e38 goes up.
    const float power = std::ldexp(1.0f, exponent);
    return {std::nextafter(power, 0.0f), power, std::nextafter(power, 1e38f),
            std::nextafter(std::nextafter(power, 1e38f), 1e38f)};
}

TEST(NumberTextFallback, ShortestFloatMatchesToChars) {
    const float table[] = {
        0.0f,   -0.0f,  1.0f,   -1.0f,     0.5f,       0.1f,        1.0f / 60.0f, 3.14159f,      100.0f,
        1e10f,  1e-4f,  1e-5f,  123456.0f, 1234567.0f, 12345678.0f, 1.5e-7f,      3.4028235e38f, 1.17549435e-38f,
        1e-45f, 0.001f, 540.0f, 960.0f,    -2.75f,     1e6f,        1e7f,         1e16f};
    for (float value : table)
        EXPECT_EQ(engine::number_text_fallback::ShortestFloat(value), NativeShortest(value)) << value;
    // At a power of two the float below is nearer than the one above: the decimals that read
    // back lie closer on one side.
    for (int exponent = -70; exponent <= 110; ++exponent)
        for (float value : PowerOfTwoNeighbours(exponent))
            ASSERT_EQ(engine::number_text_fallback::ShortestFloat(value), NativeShortest(value)) << value;
    // The same table after many other values, so an answer may not depend on the conversions
    // before it.
    for (float value : table)
        EXPECT_EQ(engine::number_text_fallback::ShortestFloat(value), NativeShortest(value)) << value;

    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
        // Raw bits can give any kind of float: subnormals, both zeros, infinities and NaN.
        uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // True for NaN alone, which equals nothing, itself included; infinities stay in the
        // comparison.
        if (value != value) continue;
        ASSERT_EQ(engine::number_text_fallback::ShortestFloat(value), NativeShortest(value)) << bits;
    }
    std::uniform_real_distribution<float> field(-20.0f, 20.0f);
    for (int i = 0; i < 5000; ++i) {
        const float value = field(random);
        ASSERT_EQ(engine::number_text_fallback::ShortestFloat(value), NativeShortest(value));
    }
}

// The driver writes each number as the double read back from its shortest text; the browser
// works that double out without the text.
TEST(NumberTextFallback, ShortestValueIsTheNativeTextReadBack) {
    // Reading the text back differs from widening the float: 0.1f has the text 0.1, which reads as
    // the double nearest 0.1, while the float itself widens to about 0.100000001.
    auto native = [](float value) {
        const std::string text = NativeShortest(value);
        double parsed = 0;
        std::from_chars(text.data(), text.data() + text.size(), parsed);
        return parsed;
    };
    std::vector<float> values = {0.0f,         -0.0f,         1.0f,       0.1f,         -2.75f,
                                 1.0f / 60.0f, 95.53334f,     11.316677f, 2.35f,        123456.0f,
                                 1.2345679e8f, 3.4028235e38f, 1e-30f,     1e16f,        1e-45f,
                                 16777216.0f,  16777218.0f,   1e10f,      1.2345679e15f};
    // Steps of 7 visit 26 exponents, -70 to 105, with four values each.
    for (int exponent = -70; exponent <= 110; exponent += 7)
        for (float value : PowerOfTwoNeighbours(exponent)) values.push_back(value);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> field(-20.0f, 20.0f);
    for (int i = 0; i < 3000; ++i) values.push_back(field(random));
    for (int i = 0; i < 3000; ++i) {
        const uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
    }
    for (float value : values) {
        const double expected = native(value), got = engine::number_text_fallback::ShortestValue(value);
        // Compares bytes because == calls 0.0 and -0.0 equal, and a near miss in the last bit must
        // fail too.
        ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << NativeShortest(value) << " read as " << got;
    }
}

TEST(NumberTextFallback, ParseFloatTakesWhatFromCharsTakes) {
    const char* table[] = {"0",      "-0",   "1.5",   "-2.25", ".5",   "5.",  "1e3", "1E-3", "12abc",
                           " 1",     "+1",   "",      "-",     "0x10", "1e",  "1e+", "1e99", "abc",
                           "3.4e38", "1..2", "1e-50", "4.2",   "60",   "-.5", "inf", "nan",  "1 "};
    for (const char* text : table) {
        // -7 marks an untouched result; no text in the table reads as -7.
        float native = -7.0f, fallback = -7.0f;
        const std::string_view view(text);
        auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), native);
        // Success needs the whole text used: 12abc stops after 12 and 1e after 1, so both are
        // refused, and 1e99 is out of a float's range.
        const bool nativeOk = !view.empty() && ec == std::errc() && end == view.data() + view.size();
        if (!nativeOk) native = -7.0f;
        const bool fallbackOk = engine::number_text_fallback::ParseFloat(view, fallback);
        EXPECT_EQ(fallbackOk, nativeOk) << '"' << text << '"';
        // nan is accepted but equals nothing, so its value is left out of the comparison.
        if (nativeOk && native == native) {
            EXPECT_EQ(fallback, native) << '"' << text << '"';
        }
    }
}

}  // namespace
