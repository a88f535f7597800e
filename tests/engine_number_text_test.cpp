// The browser's libc++ has no floating-point to_chars/from_chars; its stand-ins must give
// the native text byte for byte, or the two builds' replies differ.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>

#include "engine/number_text.hpp"

namespace {

std::string NativeShortest(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

TEST(NumberTextFallback, ShortestFloatMatchesToChars) {
    const float table[] = {
        0.0f,   -0.0f,  1.0f,   -1.0f,     0.5f,       0.1f,        1.0f / 60.0f, 3.14159f,      100.0f,
        1e10f,  1e-4f,  1e-5f,  123456.0f, 1234567.0f, 12345678.0f, 1.5e-7f,      3.4028235e38f, 1.17549435e-38f,
        1e-45f, 0.001f, 540.0f, 960.0f,    -2.75f,     1e6f,        1e7f,         1e16f};
    for (float value : table)
        EXPECT_EQ(engine::number_text_fallback::ShortestFloat(value), NativeShortest(value)) << value;

    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
        uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (value != value) continue;
        ASSERT_EQ(engine::number_text_fallback::ShortestFloat(value), NativeShortest(value)) << bits;
    }
    std::uniform_real_distribution<float> field(-20.0f, 20.0f);
    for (int i = 0; i < 5000; ++i) {
        const float value = field(random);
        ASSERT_EQ(engine::number_text_fallback::ShortestFloat(value), NativeShortest(value));
    }
}

TEST(NumberTextFallback, ParseFloatTakesWhatFromCharsTakes) {
    const char* table[] = {"0",      "-0",   "1.5",   "-2.25", ".5",   "5.",  "1e3", "1E-3", "12abc",
                           " 1",     "+1",   "",      "-",     "0x10", "1e",  "1e+", "1e99", "abc",
                           "3.4e38", "1..2", "1e-50", "4.2",   "60",   "-.5", "inf", "nan",  "1 "};
    for (const char* text : table) {
        float native = -7.0f, fallback = -7.0f;
        const std::string_view view(text);
        auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), native);
        const bool nativeOk = !view.empty() && ec == std::errc() && end == view.data() + view.size();
        if (!nativeOk) native = -7.0f;
        const bool fallbackOk = engine::number_text_fallback::ParseFloat(view, fallback);
        EXPECT_EQ(fallbackOk, nativeOk) << '"' << text << '"';
        if (nativeOk && native == native) {
            EXPECT_EQ(fallback, native) << '"' << text << '"';
        }
    }
}

}  // namespace
