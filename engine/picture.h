// A picture in memory: sprites, fonts, the background and the frames themselves.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Pixels are 0xAARRGGBB. In a picture, alpha 0 is a transparent pixel (pictures
// without an alpha channel get it for the colour 255, 0, 128); any other alpha
// draws opaque. Frame pixels are always opaque.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool empty() const { return width == 0 || height == 0; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline constexpr std::uint32_t transparent_key = 0xFFFF0080u;  // red 255, green 0, blue 128

}  // namespace engine
