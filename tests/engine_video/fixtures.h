// Small files made on the spot for the picture, font and media pack tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/picture.h"
#include "tests/support/temp_folder.h"

namespace video_test {

using Bytes = std::vector<std::uint8_t>;

using test_support::TempFolder;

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

void write_bytes(const std::filesystem::path& path, const Bytes& bytes);

// A 24-bit BMP whose pixel (x, y) has the colour 0xRRGGBB that `colour` gives.
Bytes bmp_bytes(int width, int height, const std::function<std::uint32_t(int, int)>& colour);

// A zip archive at `path` holding the members given.
void write_zip(const std::filesystem::path& path,
               const std::vector<std::pair<std::string, Bytes>>& members);

engine::Picture picture(int width, int height, const std::vector<std::uint32_t>& pixels);
engine::Picture filled(int width, int height, std::uint32_t pixel);

// The last line of captured output, without its "\n".
std::string last_line(const std::string& output);

// Start-up state with a black frame of the given size.
void fresh_screen(int width, int height);

}  // namespace video_test
