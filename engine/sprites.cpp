// Sprite slots, the background picture and the drawing of pictures into the frame.
#include <array>
#include <cstdio>
#include <optional>

#include "engine/blit.h"
#include "engine/media.h"
#include "engine/png_decode.h"
#include "engine/screen.h"
#include "engine/video_state.h"

namespace engine {
namespace {

constexpr int slot_count = 256;

std::array<Picture, slot_count>& slots() {
    static std::array<Picture, slot_count> s;
    return s;
}

// The slot a number names, truncated toward zero; nothing outside 0..255 (NaN too).
std::optional<int> slot_index(number slot) {
    if (!(slot > -1 && slot < slot_count)) return std::nullopt;
    return static_cast<int>(slot);
}

// The picture of a plain file or pack member, its pixels within the room left to
// pictures and the `replaced` bytes of the picture it will take the place of; `who`
// starts the diagnostic line printed when the bytes are there but are no picture, or
// one too large for that room.
std::optional<Picture> load_picture(const text& name, const char* who, std::size_t replaced = 0) {
    auto bytes = media::read(name);
    if (!bytes) return std::nullopt;
    std::string why;
    auto picture = decode_png(bytes->data(), bytes->size(), &why, pictures::room_left() + replaced);
    if (!picture) std::printf("%s: cannot decode %s: %s\n", who, name.c_str(), why.c_str());
    return picture;
}

}  // namespace

namespace sprites {
void reset() {
    slots().fill(Picture{});
}
}  // namespace sprites

namespace pictures {
std::size_t bytes_of(const Picture& picture) {
    return picture.pixels.size() * sizeof(std::uint32_t) + picture.runs.size() * sizeof(PixelRun) +
           picture.run_rows.size() * sizeof(std::uint32_t);
}

std::size_t room_left() {
    std::size_t used = fonts::loaded_bytes();
    for (const Picture& picture : slots()) used += bytes_of(picture);
    if (const Picture* background = screen::background()) used += bytes_of(*background);
    return used < max_loaded_bytes ? max_loaded_bytes - used : 0;
}
}  // namespace pictures

void set_media_packs(const text& first, const text& second) {
    media::set_packs(first, second);
}

void LOADSPRITE(const text& name, number slot) {
    auto index = slot_index(slot);
    if (!index) return;
    Picture& target = slots()[*index];
    target = Picture{};
    const std::size_t room = pictures::room_left();
    auto picture = load_picture(name, "LOADSPRITE");
    if (picture) {
        find_opaque_runs(*picture);
        // Its pixels fitted; with its runs it may not.
        if (pictures::bytes_of(*picture) > room) {
            std::printf("LOADSPRITE: cannot decode %s: %s\n", name.c_str(), pictures::past_bound);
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
    if (!index || slots()[*index].empty()) return nullptr;
    return &slots()[*index];
}

void draw_sprite(number slot, number x, number y) {
    const Picture* picture = sprite_picture(slot);
    auto px = pixel_position(x), py = pixel_position(y);
    if (picture && px && py) blit(screen::drawing(), *picture, *px, *py);
}

void draw_sprite_rotated(number slot, number x, number y, number angle) {
    const Picture* picture = sprite_picture(slot);
    auto px = pixel_position(x), py = pixel_position(y);
    if (picture && px && py) blit_rotated(screen::drawing(), *picture, *px, *py, angle);
}

void set_background_picture(const text& name) {
    const Picture* old = screen::background();
    if (auto picture =
            load_picture(name, "set_background_picture", old ? pictures::bytes_of(*old) : 0))
        screen::set_background(std::move(*picture));
    else
        screen::clear_background();
}

void clear_background_picture() {
    screen::clear_background();
}

const Picture& frame_being_drawn() {
    return screen::drawing();
}
const Picture& presented_frame() {
    return screen::presented();
}

}  // namespace engine
