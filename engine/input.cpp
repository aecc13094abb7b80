#include "engine/input.h"

#include <cstdint>

#include "engine/backend.h"
#include "engine/detail/engine_state.h"

namespace engine {

namespace {

// A waiting screen polls one key code again and again without showing frames; past
// this many polls of the same code since the last frame each poll first waits a
// little, so that waiting costs no CPU. Polls of changing codes (the game's 256-code
// key sampling) are no busy wait and never wait.
constexpr unsigned long busy_polls_before_idle = 1024;
constexpr double idle_wait = 10;

constexpr ControlSet both_volume = control_vol_up | control_vol_down;

}  // namespace

ControlSet controls_for_code(number code) {
    // Truncated toward zero; NaN and anything outside 0..255 stand for nothing.
    if (!(code > -1 && code < 256)) return 0;
    switch (static_cast<int>(code)) {
        case key_volume_both:
            return both_volume;
        case key_select:
            return control_select;
        case key_y:
        case key_y_second:
            return control_y;
        case key_start:
            return control_start;
        case key_x:
        case key_x_second:
            return control_x;
        case key_a:
        case key_a_second:
            return control_a;
        case key_b:
        case key_b_second:
            return control_b;
        case key_l:
            return control_l;
        case key_r:
            return control_r;
        case key_click:
            return control_click;
        case key_stick_up:
            return control_up;
        case key_stick_down:
            return control_down;
        case key_stick_left:
            return control_left;
        case key_stick_right:
            return control_right;
        case key_volume_up:
            return control_vol_up;
        case key_volume_down:
            return control_vol_down;
        default:
            return 0;
    }
}

number key_down(number code) {
    const std::int64_t polled = truncate_index(code);
    PollState& polls = engine_state().polls;
    if (polled != polls.last_code) {
        polls.last_code = polled;
        polls.since_frame = 0;
    }
    if (polls.since_frame < busy_polls_before_idle) {
        ++polls.since_frame;
    } else {
        backend().idle_wait_ms(idle_wait);
    }
    ControlSet wanted = controls_for_code(code);
    ControlSet held = backend().read_controls();
    return wanted != 0 && (held & wanted) == wanted ? 1 : 0;
}

}  // namespace engine
