// Engine-internal: the frame being drawn, the frame presented last and the
// background picture, shared by the drawing operations and show_frame.
#pragma once

#include "video.h"

namespace engine::screen {

Picture& drawing();
const Picture& presented();
// Resizes both frames (black) for set_screen_size.
void resize(int width, int height);
// The frame drawn so far becomes the presented one; the next frame starts as an
// opaque copy of the background picture (top-left at 0,0) or black.
void finish_frame();
// Back to start-up state: no sprites, fonts, background; a black 640 x 480 frame.
void reset();

}  // namespace engine::screen
