// The picture the window probe shows: no pixel is black, so that the frame stands
// out from the window's black borders, and every pixel differs from its neighbours,
// so that a scaled copy shows whether each one landed where it should.
#pragma once

#include <cstdint>

namespace backends_test {

inline constexpr int probe_width = 320;
inline constexpr int probe_height = 240;

// 0xRRGGBB of the probe's pixel (x, y); `changed` once the probe has seen its key.
inline std::uint32_t probe_rgb(int x, int y, bool changed) {
    std::uint32_t r = static_cast<std::uint32_t>(x * 3) & 0xFF;
    std::uint32_t g = static_cast<std::uint32_t>(y * 5 + x) & 0xFF;
    std::uint32_t b = changed ? 0xE0 : 0x30;
    return (r << 16) | (g << 8) | b;
}

}  // namespace backends_test
