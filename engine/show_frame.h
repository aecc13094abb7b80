// Presenting the frames, with the pacing and the escape combination.
#pragma once

#include "engine/values.h"

namespace engine {

// At most this many frames a second (0 or less: no pacing).
void set_frame_rate_limit(number frames_per_second);
// Whether both volume buttons held in show_frame end the program.
void set_allow_escape(number allow);

// Reads the buttons (the escape combination ends the program here, when allowed),
// presents the frame drawn so far, starts the next one from the background picture
// or black, then waits for the frame's deadline.
void show_frame();

}  // namespace engine
