#include "screen_harness.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/engine_start.h"
#include "engine/headless_backend.h"
#include "engine/picture.h"
#include "engine/program.h"
#include "engine/screen.h"
#include "engine/show_frame.h"
#include "game/state.h"
#include "gtest/gtest.h"

namespace screens_test {

namespace fs = std::filesystem;

namespace {

fs::path frames_file;

void make_parent(const std::string& name) {
    const fs::path parent = fs::path(name).parent_path();
    if (!parent.empty()) fs::create_directories(parent);
}

void write_png(const std::string& name, int width, int height,
               const std::vector<std::uint32_t>& argb) {
    make_parent(name);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(argb.size() * 4);
    for (std::uint32_t p : argb) {
        rgba.push_back(static_cast<std::uint8_t>(p >> 16));
        rgba.push_back(static_cast<std::uint8_t>(p >> 8));
        rgba.push_back(static_cast<std::uint8_t>(p));
        rgba.push_back(static_cast<std::uint8_t>(p >> 24));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, name.c_str(), 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + name);
}

void put_le(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) out.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
}

}  // namespace

void write_solid_png(const std::string& name, int width, int height, std::uint32_t argb) {
    write_png(name, width, height,
              std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb));
}

void write_pattern_png(const std::string& name, int width, int height,
                       std::uint32_t (*pattern)(int x, int y)) {
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) argb.push_back(pattern(x, y));
    write_png(name, width, height, argb);
}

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

std::string capture_stderr(const std::function<void()>& run) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
    std::fflush(stderr);
    const int kept = ::dup(2);
    ::dup2(ends[1], 2);
    ::close(ends[1]);
    try {
        run();
    } catch (...) {
        ::dup2(kept, 2);
        ::close(kept);
        ::close(ends[0]);
        throw;
    }
    std::fflush(stderr);
    ::dup2(kept, 2);
    ::close(kept);
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    return said;
}

void start_headless(const std::string& script) {
    game::init_game_globals();
    std::ofstream("script.txt") << script;
    frames_file = fs::current_path() / "frames.txt";
    fs::remove(frames_file);
    ::setenv("TOVRAK_FRAMES", frames_file.c_str(), 1);
    ::setenv("TOVRAK_SNAP_DIR", fs::current_path().c_str(), 1);
    engine::start_values().use_program_folder = false;
    engine::engine_start("tovrak ", "Tovrak",
                         engine::headless_platform(fs::current_path() / "script.txt"));
    engine::set_screen_size(320, 240, 0);
    engine::set_frame_rate_limit(24);
}

int frames_presented() {
    std::ifstream in(frames_file);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) ++count;
    return count;
}

}  // namespace screens_test
