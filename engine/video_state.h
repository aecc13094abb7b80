// Engine-internal: the parts of the screen's state that the drawing operations,
// the sprite and font slots and the screen's reset share.
#pragma once

#include "video.h"

namespace engine::screen {

// Makes `picture` the background of every new frame and draws it into the frame
// being drawn at once, opaque, its top-left corner at (0, 0).
void set_background(Picture picture);
// No background from now on; the frame being drawn becomes black at once.
void clear_background();
const Picture* background();

}  // namespace engine::screen

namespace engine::sprites {
void reset();  // every slot empty
}

namespace engine::fonts {
void reset();  // every slot holds the built-in font; slot 1 current
}
