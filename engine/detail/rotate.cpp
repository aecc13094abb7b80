/*
 * Draws a picture, turned about its own centre, into another one without blending. blit_rotated
 * brings the angle into the range from 0 to below 360, sends exact quarter turns to whole-number
 * code and handles the rest with sine and cosine. Both ways walk a clipped box of target pixels
 * and map each one back to a source pixel, so the turned picture gets no holes. The source must
 * not be the target, since it is read while the target is written.
 */
#include "engine/detail/rotate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr std::uint32_t opaque = 0xFF000000u;

// Rounds down for negative values too: -1 gives -1, where plain division gives 0. Otherwise a
// point just outside the source's left or top edge would land in column or row 0.
std::int64_t floor_div2(std::int64_t a) {
    return a >= 0 ? a / 2 : -((-a + 1) / 2);
}

// Does no bounds check: the callers' loops have already clipped px and py to the target.
void put(Picture& target, std::int64_t px, std::int64_t py, std::uint32_t pixel) {
    if ((pixel & opaque) != 0)
        target.pixels[static_cast<std::size_t>(py) * target.width + px] = pixel | opaque;
}

// Quarter turns in whole numbers: every coordinate is kept doubled so that the
// centres of odd-sized pictures stay exact, and each destination pixel takes the
// one source pixel its centre maps into.
void blit_quarter_turns(Picture& target, const Picture& source, std::int64_t x, std::int64_t y,
                        int quarters) {
    const std::int64_t w = source.width, h = source.height;
    const std::int64_t box_w = quarters % 2 ? h : w, box_h = quarters % 2 ? w : h;
    const std::int64_t centre_x2 = 2 * x + w, centre_y2 = 2 * y + h;
    // The box is slightly larger than the turned picture; the source range test in the loop
    // decides what is drawn.
    const std::int64_t left = std::max<std::int64_t>(floor_div2(centre_x2 - box_w) - 1, 0);
    const std::int64_t top = std::max<std::int64_t>(floor_div2(centre_y2 - box_h) - 1, 0);
    const std::int64_t right = std::min<std::int64_t>(left + box_w + 3, target.width);
    const std::int64_t bottom = std::min<std::int64_t>(top + box_h + 3, target.height);
    for (std::int64_t py = top; py < bottom; ++py) {
        const std::int64_t dy2 = 2 * py + 1 - centre_y2;
        for (std::int64_t px = left; px < right; ++px) {
            const std::int64_t dx2 = 2 * px + 1 - centre_x2;
            std::int64_t sx2 = dx2, sy2 = dy2;
            switch (quarters) {
                case 1:
                    sx2 = -dy2, sy2 = dx2;
                    break;
                case 2:
                    sx2 = -dx2, sy2 = -dy2;
                    break;
                case 3:
                    sx2 = dy2, sy2 = -dx2;
                    break;
                default:
                    break;
            }
            // For a 3 x 1 picture at (5, 5) and one quarter, the doubled centre is (13, 11).
            // Target pixel (6, 4) has dx2 0 and dy2 -2, so sx2 is 2 and sx is floor(5 / 2) = 2:
            // the right end lands on top.
            const std::int64_t sx = floor_div2(sx2 + w), sy = floor_div2(sy2 + h);
            if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                put(target, px, py, source.at(static_cast<int>(sx), static_cast<int>(sy)));
        }
    }
}

}  // namespace

void blit_rotated(Picture& target, const Picture& source, std::int64_t x, std::int64_t y,
                  double degrees) {
    if (source.empty() || !std::isfinite(degrees)) return;
    double angle = std::fmod(degrees, 360.0);
    if (angle < 0) angle += 360.0;
    if (angle >= 360.0) angle = 0;  // a tiny negative angle rounds up to 360
    // Both -270 and 450 arrive here as 90. The products are exact, so plain equality works; sine
    // and cosine would bring in rounding errors that can shift an edge pixel.
    for (int quarters = 0; quarters < 4; ++quarters)
        if (angle == 90.0 * quarters) return blit_quarter_turns(target, source, x, y, quarters);

    // On screen (y down) a counter-clockwise turn maps an offset (dx, dy) from the
    // centre to (dx c + dy s, -dx s + dy c); each destination pixel is mapped back.
    const double radians = angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    const double w = source.width, h = source.height;
    const double centre_x = static_cast<double>(x) + w / 2,
                 centre_y = static_cast<double>(y) + h / 2;
    const double box_w = std::fabs(w * c) + std::fabs(h * s);
    const double box_h = std::fabs(w * s) + std::fabs(h * c);
    const auto left =
        std::max<std::int64_t>(static_cast<std::int64_t>(std::floor(centre_x - box_w / 2)) - 1, 0);
    const auto top =
        std::max<std::int64_t>(static_cast<std::int64_t>(std::floor(centre_y - box_h / 2)) - 1, 0);
    const auto right = std::min<std::int64_t>(
        static_cast<std::int64_t>(std::ceil(centre_x + box_w / 2)) + 1, target.width);
    const auto bottom = std::min<std::int64_t>(
        static_cast<std::int64_t>(std::ceil(centre_y + box_h / 2)) + 1, target.height);
    for (std::int64_t py = top; py < bottom; ++py) {
        const double dy = static_cast<double>(py) + 0.5 - centre_y;
        for (std::int64_t px = left; px < right; ++px) {
            const double dx = static_cast<double>(px) + 0.5 - centre_x;
            // The floor comes before the range test so that -0.3 becomes -1 and is rejected; a
            // bare cast to int would make it column 0.
            const double sx = std::floor(dx * c - dy * s + w / 2);
            const double sy = std::floor(dx * s + dy * c + h / 2);
            if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                put(target, px, py, source.at(static_cast<int>(sx), static_cast<int>(sy)));
        }
    }
}

}  // namespace engine
