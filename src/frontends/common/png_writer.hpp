#pragma once
// Writes 8-bit RGBA pictures as PNG files without a compression library: the pixels go
// into "stored" (uncompressed) deflate blocks, which every PNG reader accepts.
#include <cstdint>
#include <string>
#include <vector>

namespace corvane::Sumvale::Frontend {

class PngWriter {
public:
    // `rgba` holds width * height pixels, rows top to bottom, 4 bytes each.
    static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);
    // False when the file could not be written whole.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t Adler32(const uint8_t* data, size_t size);
};

}  // namespace corvane::Sumvale::Frontend
