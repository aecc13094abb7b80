// Files made on the spot for the tests: bytes written where a test wants them, BMP
// pictures and zip packs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

using Bytes = std::vector<std::uint8_t>;

// Writes the bytes to `path`, making its folders; throws when they cannot be written.
void write_bytes(const std::filesystem::path& path, const Bytes& bytes);
void write_text(const std::filesystem::path& path, const std::string& bytes);

// A 24-bit BMP whose pixel (x, y) has the colour 0xRRGGBB that `colour` gives.
Bytes bmp_bytes(int width, int height, const std::function<std::uint32_t(int, int)>& colour);

// A zip archive at `path` holding the members given, each compressed.
void write_zip(const std::filesystem::path& path,
               const std::vector<std::pair<std::string, Bytes>>& members);

}  // namespace test_support
