#include "engine/detail/blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr double position_limit = 1e9;  // far beyond any frame or picture size
constexpr std::uint32_t opaque = 0xFF000000u;

}  // namespace

std::optional<std::int64_t> pixel_position(number value) {
    if (!(std::fabs(value) < position_limit)) return std::nullopt;  // NaN fails too
    return static_cast<std::int64_t>(std::trunc(value));
}

void blit(Picture& target, const Picture& source, int sx, int sy, int width, int height,
          std::int64_t x, std::int64_t y) {
    // Clip the destination rectangle, then walk the part that is left.
    std::int64_t left = std::max<std::int64_t>(x, 0);
    std::int64_t top = std::max<std::int64_t>(y, 0);
    std::int64_t right = std::min<std::int64_t>(x + width, target.width);
    std::int64_t bottom = std::min<std::int64_t>(y + height, target.height);
    for (std::int64_t ty = top; ty < bottom; ++ty) {
        const std::uint32_t* from =
            &source.pixels[static_cast<std::size_t>(sy + (ty - y)) * source.width + sx];
        std::uint32_t* to = &target.pixels[static_cast<std::size_t>(ty) * target.width];
        for (std::int64_t tx = left; tx < right; ++tx) {
            std::uint32_t pixel = from[tx - x];
            if ((pixel & opaque) != 0) to[tx] = pixel | opaque;
        }
    }
}

void blit(Picture& target, const Picture& source, std::int64_t x, std::int64_t y) {
    if (source.empty()) return;
    blit(target, source, 0, 0, source.width, source.height, x, y);
}

void copy_opaque(Picture& target, const Picture& picture) {
    const int width = std::min(target.width, picture.width);
    const int height = std::min(target.height, picture.height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* to = target.pixels.data() + static_cast<std::size_t>(y) * target.width;
        const std::uint32_t* from =
            picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
        for (int x = 0; x < width; ++x) to[x] = from[x] | opaque;
    }
}

// Every frame starts with this, so it runs at copying speed: the first run of pixels
// is filled, and the rest is copied from what is already filled, doubling each time.
void fill_black(Picture& target) {
    std::uint32_t* pixels = target.pixels.data();
    const std::size_t total = target.pixels.size();
    if (total == 0) return;
    const std::size_t first = std::min<std::size_t>(total, 64);
    std::fill(pixels, pixels + first, opaque);
    for (std::size_t done = first; done < total;) {
        const std::size_t run = std::min(done, total - done);
        std::memcpy(pixels + done, pixels, run * sizeof(std::uint32_t));
        done += run;
    }
}

}  // namespace engine
