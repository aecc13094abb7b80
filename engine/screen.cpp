#include "engine/screen.h"

#include <cmath>

#include "engine/detail/engine_state.h"
#include "engine/detail/frames.h"
#include "engine/detail/media.h"

namespace engine {

namespace {

// A side truncated toward zero and brought within int; the screen keeps it within
// the sizes it can draw.
int screen_side(number side) {
    double t = std::trunc(side);
    if (!(t >= 1)) return 1;
    return t > 1e6 ? 1000000 : static_cast<int>(t);
}

}  // namespace

void set_screen_size(number width, number height, number /*fullscreen*/) {
    // The desktop window is always a resizable window: full screen is not offered.
    screen::resize(screen_side(width), screen_side(height));
}

void set_media_packs(const text& first, const text& second) {
    media::set_packs(first, second);
}

void set_background_picture(const text& name) {
    // The picture it replaces makes room for it.
    const Picture* old = screen::background();
    const std::size_t room = pictures::room_left() + (old ? pictures::bytes_of(*old) : 0);
    if (auto picture = media::read_picture(name, "set_background_picture", room))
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
