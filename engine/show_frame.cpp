#include <cmath>

#include "engine/backend.h"
#include "engine/engine_state.h"
#include "engine/frame_pacer.h"
#include "engine/program.h"
#include "engine/screen.h"
#include "engine/values.h"
#include "engine/video.h"

namespace engine {

namespace {

bool escape_allowed = false;
FramePacer pacer;

// A side truncated toward zero and brought within int; the screen keeps it within
// the sizes it can draw.
int screen_side(number side) {
    double t = std::trunc(side);
    if (!(t >= 1)) return 1;
    return t > 1e6 ? 1000000 : static_cast<int>(t);
}

}  // namespace

void reset_frame_state(double now_ms, double frames_per_second) {
    escape_allowed = false;
    pacer = FramePacer(now_ms, frames_per_second);
}

void set_screen_size(number width, number height, number /*fullscreen*/) {
    // The desktop window is always a resizable window: full screen is not offered.
    screen::resize(screen_side(width), screen_side(height));
}

void set_frame_rate_limit(number frames_per_second) {
    pacer.set_frame_rate_limit(frames_per_second);
}

void set_allow_escape(number allow) {
    escape_allowed = allow != 0;
}

void show_frame() {
    Backend& b = backend();
    ControlSet held = b.read_controls();
    constexpr ControlSet both_volume = control_vol_up | control_vol_down;
    if (escape_allowed && (held & both_volume) == both_volume) end_program_ok();
    b.present(screen::drawing());
    screen::finish_frame();
    b.wait_until_ms(pacer.next_deadline(b.now_ms()));
    reset_busy_polls();
}

}  // namespace engine
