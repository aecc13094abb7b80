// PNG pictures made on the spot for the tests, by libpng rather than the engine's own
// writer, so that a test of the engine's pictures does not lean on the engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/made_files.h"

namespace test_support {

// What a test PNG holds: libpng's colour type and bit depth, and the raw rows.
struct PngSpec {
    int width = 1;
    int height = 1;
    int color_type = 2;  // PNG_COLOR_TYPE_RGB
    int bit_depth = 8;
    std::vector<Bytes> rows;            // each row's packed samples, as libpng writes them
    std::vector<std::uint8_t> palette;  // r, g, b per entry
    std::vector<std::uint8_t> trns;     // palette alphas
    int trns_grey = -1;                 // the transparent grey value, if any
    bool interlaced = false;
    int compression_level = -1;  // zlib's level; -1 for libpng's default
};
Bytes png_bytes(const PngSpec& layout);
// An 8-bit RGB (or RGBA) PNG of the given 0xAARRGGBB pixels, row by row.
Bytes rgb_png(int width, int height, const std::vector<std::uint32_t>& pixels, bool alpha);

// A width x height RGBA picture file whose pixel (x, y) is `pattern(x, y)` as
// 0xAARRGGBB; its folders are made as needed. Lets a test tell which part shows.
void write_pattern_png(const std::string& name, int width, int height,
                       std::uint32_t (*pattern)(int x, int y));
// The same of one colour 0xAARRGGBB.
void write_solid_png(const std::string& name, int width, int height, std::uint32_t argb);

}  // namespace test_support
