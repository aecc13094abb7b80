// Engine-internal: everything the engine keeps between calls once it is started,
// in one place, so that one reset puts it back as it was at the start. (The file
// channels, the INI and the media packs keep their own state: the game opens and
// closes those itself.)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/detail/builtin_font.h"
#include "engine/detail/frame_pacer.h"
#include "engine/picture.h"
#include "engine/values.h"

namespace engine {

inline constexpr int sprite_slot_count = 256;
inline constexpr int font_slot_count = 8;

// The screen at start-up: black 640 x 480 frames, no background picture.
inline constexpr int start_frame_width = 640;
inline constexpr int start_frame_height = 480;

Picture black_frame(int width, int height);

struct ScreenState {
    Picture drawing = black_frame(start_frame_width, start_frame_height);
    Picture presented = black_frame(start_frame_width, start_frame_height);
    std::optional<Picture> background;
};

struct FontState {
    std::array<Font, font_slot_count> slots;  // each the built-in font until loaded
    int current = 1;                          // the slot print_text draws with
    FontState() { slots.fill(builtin_font()); }
};

// How a waiting screen's polls of key_down are counted (input.cpp).
struct PollState {
    unsigned long since_frame = 0;          // polls of the same code since the last frame
    std::int64_t last_code = out_of_range;  // the code polled last
};

struct PacingState {
    bool escape_allowed = false;
    FramePacer pacer = FramePacer();  // engine_start starts it from the backend's clock
};

struct EngineState {
    text title;
    ScreenState screen;
    std::array<Picture, sprite_slot_count> sprites;  // every slot empty
    FontState fonts;
    PollState polls;
    PacingState pacing;
};

EngineState& engine_state();
// Everything back to its start-up values.
void reset_engine_state();

}  // namespace engine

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
