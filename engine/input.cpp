#include "engine/input.h"

#include <cstdint>

#include "engine/backend.h"
#include "engine/engine_state.h"

namespace engine {

namespace {

// A waiting screen polls one key code again and again without showing frames; past
// this many polls of the same code since the last frame each poll first waits a
// little, so that waiting costs no CPU. Polls of changing codes (the game's 256-code
// key sampling) are no busy wait and never wait.
constexpr unsigned long busy_polls_before_idle = 1024;
constexpr double idle_wait = 10;

unsigned long polls_since_frame = 0;
std::int64_t last_polled_code = out_of_range;

constexpr ControlSet both_volume = control_vol_up | control_vol_down;

}  // namespace

void reset_busy_polls() {
    polls_since_frame = 0;
    last_polled_code = out_of_range;
}

ControlSet controls_for_code(number code) {
    // Truncated toward zero; NaN and anything outside 0..255 stand for nothing.
    if (!(code > -1 && code < 256)) return 0;
    switch (static_cast<int>(code)) {
        case 1:
            return both_volume;
        case 15:
            return control_select;
        case 17:
            return control_y;
        case 28:
            return control_start;
        case 29:
            return control_x;
        case 30:
            return control_a;
        case 31:
            return control_x;
        case 32:
            return control_b;
        case 42:
            return control_l;
        case 44:
            return control_a;
        case 45:
            return control_b;
        case 54:
            return control_r;
        case 57:
            return control_click;
        case 58:
            return control_y;
        case 200:
            return control_up;
        case 201:
            return control_vol_up;
        case 203:
            return control_left;
        case 205:
            return control_right;
        case 208:
            return control_down;
        case 209:
            return control_vol_down;
        default:
            return 0;
    }
}

number key_down(number code) {
    const std::int64_t polled = truncate_index(code);
    if (polled != last_polled_code) {
        last_polled_code = polled;
        polls_since_frame = 0;
    }
    if (polls_since_frame < busy_polls_before_idle) {
        ++polls_since_frame;
    } else {
        backend().idle_wait_ms(idle_wait);
    }
    ControlSet wanted = controls_for_code(code);
    ControlSet held = backend().read_controls();
    return wanted != 0 && (held & wanted) == wanted ? 1 : 0;
}

}  // namespace engine
