/*
 * Decoding runs in three passes: the chunk walk gathers the size and the compressed bytes, the
 * block walk unpacks them, and the row loop drops each row's filter byte to leave plain RGBA. Most
 * checks are gtest expectations, which record a failure and let decoding go on.
 */
#pragma once
// Reading back the PNG files the game writes, for the tests that look at its pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontends/common/png_writer.hpp"

namespace png_testing {

// Most significant byte first, as PNG stores its integers: 00 00 02 1C gives 540. Needs four bytes
// from `at`.
inline uint32_t Big32(const std::vector<uint8_t>& d, size_t at) {
    return (uint32_t(d[at]) << 24) | (uint32_t(d[at + 1]) << 16) | (uint32_t(d[at + 2]) << 8) | d[at + 3];
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Reads the PNG files the game writes: RGBA, no filter, stored deflate blocks. Fails the
// test on anything else, and on a bad chunk or zlib checksum.
inline Picture DecodeStoredPng(const std::vector<uint8_t>& png) {
    Picture pic;
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(png.size() > 8 && std::equal(signature, signature + 8, png.begin()));
    std::vector<uint8_t> z;
    // A chunk is length, type, data and CRC, so even an empty one takes 12 bytes.
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t len = Big32(png, at);
        std::string type(png.begin() + at + 4, png.begin() + at + 8);
        // The CRC covers the type and the data but not the length field, hence the start at +4 and
        // the extra 4 bytes.
        EXPECT_EQ(corvane::Sumvale::Frontend::PngWriter::Crc32(png.data() + at + 4, len + 4), Big32(png, at + 8 + len)) << type;
        if (type == "IHDR") {
            pic.width = static_cast<int>(Big32(png, at + 8));
            pic.height = static_cast<int>(Big32(png, at + 12));
            EXPECT_EQ(png[at + 16], 8);
            EXPECT_EQ(png[at + 17], 6);
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so they are joined before
            // unpacking.
            z.insert(z.end(), png.begin() + at + 8, png.begin() + at + 8 + len);
        }
        at += 12 + len;
    }
    std::vector<uint8_t> raw;
    // Skips the two-byte zlib header.
    size_t at = 2;
    for (bool last = false; !last && at + 5 <= z.size();) {
        last = z[at] & 1;
        EXPECT_EQ(z[at] >> 1, 0) << "not a stored block";
        // Block lengths are little-endian, unlike PNG's own, and are followed by their complement:
        // 05 00 FA FF means 5 bytes.
        size_t len = z[at + 1] | (z[at + 2] << 8);
        EXPECT_EQ(len ^ 0xffff, size_t(z[at + 3] | (z[at + 4] << 8)));
        raw.insert(raw.end(), z.begin() + at + 5, z.begin() + at + 5 + len);
        at += 5 + len;
    }
    // `at` now stands just past the last block, where the checksum of the unpacked bytes, filter
    // bytes included, begins.
    EXPECT_EQ(corvane::Sumvale::Frontend::PngWriter::Adler32(raw.data(), raw.size()), Big32(z, at));
    // One filter byte precedes the pixels: a row 540 wide takes 2161 bytes.
    const size_t row = size_t(pic.width) * 4 + 1;
    if (raw.size() != row * pic.height) {
        ADD_FAILURE() << "pixel data of the wrong size";
        return pic;
    }
    for (int y = 0; y < pic.height; ++y) {
        EXPECT_EQ(raw[y * row], 0);
        pic.rgba.insert(pic.rgba.end(), raw.begin() + y * row + 1, raw.begin() + (y + 1) * row);
    }
    return pic;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace png_testing
