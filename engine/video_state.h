// Engine-internal: the parts of the screen's state that the drawing operations,
// the sprite and font slots and the screen's reset share.
#pragma once

#include <cstddef>

#include "video.h"

namespace engine::screen {

// Makes `picture` the background of every new frame and draws it into the frame
// being drawn at once, opaque, its top-left corner at (0, 0).
void set_background(Picture picture);
// No background from now on; the frame being drawn becomes black at once.
void clear_background();
const Picture* background();

}  // namespace engine::screen

namespace engine::sprites {
void reset();  // every slot empty
}

namespace engine::fonts {
void reset();  // every slot holds the built-in font; slot 1 current
// The bytes the font sheets loaded from files hold (the built-in font not counted).
std::size_t loaded_bytes();
}  // namespace engine::fonts

namespace engine::pictures {
// All the pictures loaded at one time (sprite slots, the background, fonts) hold at
// most this many bytes; a picture that would pass it is refused.
inline constexpr std::size_t max_loaded_bytes = 256u * 1024 * 1024;
// The bytes still free under that bound.
std::size_t room_left();
// The bytes a loaded picture holds: its pixels and the runs worked out for drawing.
std::size_t bytes_of(const Picture& picture);
// Why a picture past the bound is refused, for its diagnostic line.
inline constexpr const char* past_bound =
    "it would take the pictures loaded past their memory bound";
}  // namespace engine::pictures
