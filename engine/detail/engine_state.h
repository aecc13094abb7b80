// Engine-internal: the input and pacing state that engine_start puts back to its
// start-up values.
#pragma once

namespace engine {

// No key_down polls counted since the last frame (input.cpp).
void reset_busy_polls();
// Escape not allowed, pacing from the backend's clock now at `frames_per_second`
// (show_frame.cpp).
void reset_frame_state(double now_ms, double frames_per_second);

}  // namespace engine
