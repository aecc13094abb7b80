// Helpers for the screen tests: a private working folder, small pictures and a font
// written on the spot, and the engine started headless on a script.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/picture.h"
#include "tests/support/temp_folder.h"

namespace screens_test {

using test_support::TempFolder;

// A width x height PNG (RGBA) of one colour 0xAARRGGBB; folders are made as needed.
void write_solid_png(const std::string& name, int width, int height, std::uint32_t argb);
// A PNG whose pixel (x, y) is `pattern(x, y)`; lets a test tell which part shows.
void write_pattern_png(const std::string& name, int width, int height,
                       std::uint32_t (*pattern)(int x, int y));

// A bitmap font whose every character, the blank too, is visible and tells its own
// code: an 8 x 2 cell, the top row the code's bits (white for 1, from the highest bit
// on the left), the bottom row all white.
void write_code_font(const std::string& name);
inline constexpr int code_font_width = 8;
// Reads back the characters printed with that font from (x, y) on, until a cell
// without the white bottom row.
std::string read_code_font_text(const engine::Picture& frame, int x, int y);

// What `run` writes to standard error. Goes through a pipe, not a file, so that a
// file-size limit set by the test does not cut it.
std::string capture_stderr(const std::function<void()>& run);

// Starts the engine headless on `script`, in the current folder, with a 320 x 240
// screen paced at 24 frames a second, and the game's variables at their start values.
void start_headless(const std::string& script);
// Frames presented since start_headless.
int frames_presented();

inline constexpr std::uint32_t white = 0xFFFFFFFFu;
inline constexpr std::uint32_t black = 0xFF000000u;

}  // namespace screens_test
