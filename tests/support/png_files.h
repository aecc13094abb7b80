// PNG pictures written on the spot for the tests, by libpng rather than the engine's own
// writer, so that a test of the engine's pictures does not lean on the engine.
#pragma once

#include <cstdint>
#include <string>

namespace test_support {

// A width x height RGBA picture whose pixel (x, y) is `pattern(x, y)` as 0xAARRGGBB;
// its folders are made as needed. Lets a test tell which part of a picture shows.
void write_pattern_png(const std::string& name, int width, int height,
                       std::uint32_t (*pattern)(int x, int y));
// The same of one colour 0xAARRGGBB.
void write_solid_png(const std::string& name, int width, int height, std::uint32_t argb);

}  // namespace test_support
