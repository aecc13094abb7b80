/*
 * Runs one frame from input to pacing: held controls are read and checked for the escape
 * combination, the drawing is presented, and the wait follows. The rate limit and escape flag
 * persist in the shared engine state between calls.
 */
#include "engine/show_frame.h"

#include "engine/backend.h"
#include "engine/detail/engine_state.h"
#include "engine/detail/frames.h"
#include "engine/program.h"

namespace engine {

void set_frame_rate_limit(number frames_per_second) {
    engine_state().pacing.pacer.set_frame_rate_limit(frames_per_second);
}

void set_allow_escape(number allow) {
    engine_state().pacing.escape_allowed = allow != 0;
}

void show_frame() {
    Backend& b = backend();
    ControlSet held = b.read_controls();
    constexpr ControlSet both_volume = control_vol_up | control_vol_down;
    if (engine_state().pacing.escape_allowed && (held & both_volume) == both_volume)
        end_program_ok();
    // Must precede finish_frame, which starts the next drawing; swapped, the finished picture
    // would never reach the window.
    b.present(screen::drawing());
    screen::finish_frame();
    b.wait_until_ms(engine_state().pacing.pacer.next_deadline(b.now_ms()));
    engine_state().polls = PollState{};  // a frame ends every busy wait
}

}  // namespace engine
