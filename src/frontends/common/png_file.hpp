#pragma once
// Pictures as compressed PNG files (libpng), for screenshots, the icon and the tests that
// look at them.
#include <cstdint>
#include <string>
#include <vector>

namespace corvane::Sumvale::Frontend {

struct RgbaPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
};

class PngFile {
public:
    // `rgba` holds width * height pixels; false when it does not or the file could not be
    // written whole.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
    // Any PNG, turned into 8-bit RGBA; false when the file is missing or no PNG.
    static bool Read(const std::string& path, RgbaPicture& picture);
};

}  // namespace corvane::Sumvale::Frontend
