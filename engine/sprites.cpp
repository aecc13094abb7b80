// Sprite slots and the drawing of their pictures into the frame.
#include "engine/sprites.h"

#include <cstdio>
#include <optional>

#include "engine/detail/blit.h"
#include "engine/detail/engine_state.h"
#include "engine/detail/frames.h"
#include "engine/detail/media.h"
#include "engine/detail/rotate.h"

namespace engine {
namespace {

// The slot a number names, truncated toward zero; nothing outside 0..255 (NaN too).
std::optional<int> slot_index(number slot) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused before
    // the cast. A slot of -0.5 passes and truncates to 0; -1 is refused.
    if (!(slot > -1 && slot < sprite_slot_count)) return std::nullopt;
    return static_cast<int>(slot);
}

}  // namespace

void load_sprite(const text& name, number slot) {
    auto index = slot_index(slot);
    if (!index) return;
    Picture& target = engine_state().sprites[*index];
    // Emptied before room_left is measured, so the old picture's bytes do not count against its
    // replacement. A failed load therefore never keeps the previous picture.
    target = Picture{};
    const std::size_t room = pictures::room_left();
    auto picture = media::read_picture(name, "LOADSPRITE", room);
    if (picture) {
        find_opaque_runs(*picture);
        // Its pixels fitted; with its runs it may not.
        if (pictures::bytes_of(*picture) > room) {
            std::printf("LOADSPRITE: cannot decode %s: %s\n", name.c_str(), pictures::past_bound);
            // Dropping the picture here leads into the failure branch below, so a refusal prints
            // both diagnostic lines.
            picture.reset();
        }
    }
    if (picture)
        target = std::move(*picture);
    else
        std::printf("LOADSPRITE: failed to open file: %s\n", name.c_str());
}

const Picture* sprite_picture(number slot) {
    auto index = slot_index(slot);
    // The index is tested first because the slot lookup dereferences it.
    if (!index || engine_state().sprites[*index].empty()) return nullptr;
    // Points into the slot itself, so a later load_sprite on that slot changes what the caller
    // sees.
    return &engine_state().sprites[*index];
}

void draw_sprite(number slot, number x, number y) {
    const Picture* picture = sprite_picture(slot);
    auto px = pixel_position(x), py = pixel_position(y);
    // An empty slot or a coordinate without a pixel position skips the drawing silently.
    if (picture && px && py) blit(screen::drawing(), *picture, *px, *py);
}

void draw_sprite_rotated(number slot, number x, number y, number angle) {
    const Picture* picture = sprite_picture(slot);
    auto px = pixel_position(x), py = pixel_position(y);
    if (picture && px && py) blit_rotated(screen::drawing(), *picture, *px, *py, angle);
}

}  // namespace engine
