#include "screen_harness.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/picture.h"

namespace screens_test {

namespace fs = std::filesystem;

namespace {

void make_parent(const std::string& name) {
    const fs::path parent = fs::path(name).parent_path();
    if (!parent.empty()) fs::create_directories(parent);
}

void put_le(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) out.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
}

}  // namespace

void write_code_font(const std::string& name) {
    make_parent(name);
    constexpr int width = 16 * code_font_width;
    constexpr int height = 16 * 2;
    constexpr int row_bytes = width * 3;  // a multiple of 4, so no padding
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put_le(out, 54 + row_bytes * height, 4);
    put_le(out, 0, 4);
    put_le(out, 54, 4);
    put_le(out, 40, 4);
    put_le(out, width, 4);
    put_le(out, height, 4);
    put_le(out, 1, 2);
    put_le(out, 24, 2);
    put_le(out, 0, 4);
    put_le(out, row_bytes * height, 4);
    put_le(out, 2835, 4);
    put_le(out, 2835, 4);
    put_le(out, 0, 4);
    put_le(out, 0, 4);
    for (int y = height - 1; y >= 0; --y) {  // bottom row first
        for (int x = 0; x < width; ++x) {
            const int code = (y / 2) * 16 + x / code_font_width;
            const int bit = 7 - x % code_font_width;
            const bool lit = y % 2 == 1 || ((code >> bit) & 1) != 0;
            // Blue, green, red; unlit pixels take the transparent colour.
            out.push_back(lit ? 255 : 128);
            out.push_back(lit ? 255 : 0);
            out.push_back(255);
        }
    }
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

std::string read_code_font_text(const engine::Picture& frame, int x, int y) {
    std::string read;
    for (int left = x; left + code_font_width <= frame.width && y + 1 < frame.height;
         left += code_font_width) {
        bool marked = true;
        for (int dx = 0; dx < code_font_width; ++dx)
            if (frame.at(left + dx, y + 1) != white) marked = false;
        if (!marked) break;
        int code = 0;
        for (int dx = 0; dx < code_font_width; ++dx)
            code = code * 2 + (frame.at(left + dx, y) == white ? 1 : 0);
        read.push_back(static_cast<char>(code));
    }
    return read;
}

}  // namespace screens_test
