// Engine-internal: putting pictures into a frame.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/picture.h"
#include "engine/values.h"

namespace engine {

// A drawing position in whole pixels, truncated toward zero; nothing for NaN,
// infinities and positions so far out that nothing drawn there could be seen.
// Inline: every sprite and every character drawn asks it twice.
inline std::optional<std::int64_t> pixel_position(number value) {
    constexpr double limit = 1e9;                          // far beyond any frame or picture size
    if (!(std::fabs(value) < limit)) return std::nullopt;  // NaN fails too
    return static_cast<std::int64_t>(std::trunc(value));
}

// Works out the picture's runs of drawn pixels (see Picture), so that blit copies
// them run by run; called once for each picture loaded.
void find_opaque_runs(Picture& picture);

// Draws the `width` x `height` rectangle of `source` whose top-left is (sx, sy)
// (which must lie inside `source`) with its top-left at (x, y) in `target`,
// clipped at the target's edges. Pixels of alpha 0 are left out; every other
// pixel is drawn opaque.
void blit(Picture& target, const Picture& source, int sx, int sy, int width, int height,
          std::int64_t x, std::int64_t y);
void blit(Picture& target, const Picture& source, std::int64_t x, std::int64_t y);

// An opaque copy of `picture` over `target` from (0, 0), cut to the target's size.
void copy_opaque(Picture& target, const Picture& picture);
void fill_black(Picture& target);

}  // namespace engine
