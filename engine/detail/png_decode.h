// Engine-internal: PNG bytes in memory to a Picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/picture.h"

namespace engine {

inline constexpr int max_picture_side = 4096;

// Decodes a PNG held in memory. Palette and grey pictures are expanded and 16-bit
// samples cut to 8. Without an alpha channel (a tRNS chunk counts as one) the colour
// 255, 0, 128 becomes transparent; with one, alpha 0 stays transparent and every
// other alpha becomes opaque. A picture wider or taller than max_picture_side, one
// whose pixels would take more than `max_bytes`, or bytes that are not a whole,
// sound PNG, give nothing and a reason in `why`; nothing is allocated for the pixels
// of a picture refused for its size.
std::optional<Picture> decode_png(const std::uint8_t* data, std::size_t size,
                                  std::string* why = nullptr, std::size_t max_bytes = SIZE_MAX);

}  // namespace engine
