/*
 * Writes and reads whole RGBA pictures through libpng's simplified API, where a zeroed png_image
 * with its version set carries the state between calls.
 */
#include "frontends/common/png_file.hpp"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace corvane::Sumvale::Frontend {

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), width * 4, nullptr) != 0;
    png_image_free(&image);
    // A failed write can leave part of a file behind, so whatever is at the path is removed.
    if (!ok) (void)std::remove(path.c_str());
    return ok;
}

bool PngFile::Read(const std::string& path, RgbaPicture& picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // Only reached once decoding succeeded, so a failure leaves the caller's picture untouched.
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(rgba);
    return true;
}

}  // namespace corvane::Sumvale::Frontend
