// Engine-internal: the frame being drawn, the frame presented last and the
// background picture, shared by the drawing operations and show_frame.
#pragma once

#include "engine/picture.h"

namespace engine::screen {

Picture& drawing();
const Picture& presented();
// Resizes both frames (black), each side within 1..4096.
void resize(int width, int height);
// The frame drawn so far becomes the presented one; the next frame starts as an
// opaque copy of the background picture (top-left at 0,0) or black.
void finish_frame();

// Makes `picture` the background of every new frame and draws it into the frame
// being drawn at once, opaque, its top-left corner at (0, 0).
void set_background(Picture picture);
// No background from now on; the frame being drawn becomes black at once.
void clear_background();
const Picture* background();

}  // namespace engine::screen
