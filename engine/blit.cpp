/*
 * Draws pictures into other pictures pixel by pixel, without blending: a pixel whose top byte is 0
 * is skipped, and one with any other top byte is written fully opaque. The whole-picture blit
 * passes its work to the rectangle blit, which clips against the target only, so the source
 * rectangle must lie inside its picture. copy_opaque ignores transparency instead.
 */
#include "engine/blit.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double position_limit = 1e9;  // far beyond any frame or picture size
constexpr std::uint32_t opaque = 0xFF000000u;

}  // namespace

std::optional<std::int64_t> pixel_position(number value) {
    // The limit keeps the conversion to an integer defined. 12.9 gives 12 and -0.9 gives 0, while
    // 1e9 itself gives no position.
    if (!(std::fabs(value) < position_limit)) return std::nullopt;  // NaN fails too
    return static_cast<std::int64_t>(std::trunc(value));
}

void blit(Picture& target, const Picture& source, int sx, int sy, int width, int height,
          std::int64_t x, std::int64_t y) {
    // Clip the destination rectangle, then walk the part that is left.
    std::int64_t left = std::max<std::int64_t>(x, 0);
    std::int64_t top = std::max<std::int64_t>(y, 0);
    // A 13-pixel width at x = -5 leaves target columns 0 to 7, read from source columns 5 to 12
    // when sx is 0. A rectangle wholly outside leaves nothing to draw.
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

// Only the shared top left area is written; a larger target keeps its other pixels.
void copy_opaque(Picture& target, const Picture& picture) {
    int width = std::min(target.width, picture.width);
    int height = std::min(target.height, picture.height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            target.pixels[static_cast<std::size_t>(y) * target.width + x] =
                picture.at(x, y) | opaque;
}

void fill_black(Picture& target) {
    std::fill(target.pixels.begin(), target.pixels.end(), opaque);
}

}  // namespace engine
