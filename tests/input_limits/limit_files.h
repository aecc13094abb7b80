// Files made on the spot for the tests of the input limits: PNG pictures with chunks
// of any size, BMP fonts of any size, zip packs, and a working folder of the test's own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"

namespace limits_test {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder that is the working folder while the object lives.
using WorkFolder = test_support::TempFolder;

// One PNG chunk: its length, name, data and checksum.
Bytes png_chunk(const std::string& name, const Bytes& data);
// An 8-bit RGBA picture of one colour, with `extra` chunks put before its image data.
Bytes rgba_png(std::uint32_t width, std::uint32_t height, const Bytes& extra = {});

// A 24-bit BMP of one colour (0xRRGGBB).
Bytes bmp(int width, int height, std::uint32_t colour);

// A zip at `path`; each member is compressed.
void write_zip(const std::filesystem::path& path,
               const std::vector<std::pair<std::string, Bytes>>& members);

void write_file(const std::filesystem::path& path, const Bytes& bytes);
void write_file(const std::filesystem::path& path, const std::string& text);

// The last line of captured output, without its "\n".
std::string last_line(const std::string& output);

}  // namespace limits_test
