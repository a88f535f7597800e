// URL escaping of any bytes: what comes out holds only characters that are safe in a
// URL's query (letters, digits, - . _ ~ ( ) *, '+' for a space and %xx with lower-case
// hex), and unescaping it gives back exactly the bytes that went in.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform.hpp"
#include "fuzz_check.hpp"

namespace {

int LowerHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool StaysAsItIs(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '(' || c == ')' || c == '*';
}

// Form-style unescaping: '+' is a space, %xx a byte; nothing when a '%' is not followed
// by two lower-case hex digits or a byte is not one the escaper leaves alone.
std::optional<std::string> Unescape(const std::string& escaped) {
    std::string out;
    for (size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            if (i + 2 >= escaped.size()) return std::nullopt;
            const int high = LowerHexValue(escaped[i + 1]);
            const int low = LowerHexValue(escaped[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (StaysAsItIs(c)) {
            out += c;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string escaped = engine::Platform::EscapeUrl(text);
    const std::optional<std::string> back = Unescape(escaped);
    FUZZ_REQUIRE(back.has_value());
    FUZZ_REQUIRE(*back == text);
    return 0;
}
