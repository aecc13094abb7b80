// A picture in memory: sprites, fonts, the background and the frames themselves.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct PixelRun {
    std::int32_t begin = 0, end = 0;  // the columns begin .. end - 1 of one row
};

// Pixels are 0xAARRGGBB. In a picture, alpha 0 is a transparent pixel (pictures
// without an alpha channel get it for the colour 255, 0, 128); any other alpha
// draws opaque. Frame pixels are always opaque.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // The runs of drawn (alpha not 0) pixels, worked out once when a picture is loaded
    // so that drawing it copies runs: row y's are runs[run_rows[y]] up to
    // runs[run_rows[y + 1]]. Empty for pictures that are drawn into, such as frames;
    // whoever changes a loaded picture's pixels works them out again.
    std::vector<PixelRun> runs;
    std::vector<std::uint32_t> run_rows;
    bool empty() const { return width == 0 || height == 0; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline constexpr std::uint32_t transparent_key = 0xFFFF0080u;  // red 255, green 0, blue 128

}  // namespace engine
