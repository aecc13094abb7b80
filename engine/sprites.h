// Sprite slots 0..255: pictures loaded by name and drawn into the frame.
#pragma once

#include "engine/picture.h"
#include "engine/values.h"

namespace engine {

// Loads a picture into a sprite slot; a file that cannot be found or decoded leaves
// the slot empty and prints the diagnostic lines, the last
// "LOADSPRITE: failed to open file: <name>".
void load_sprite(const text& name, number slot);

void draw_sprite(number slot, number x, number y);
void draw_sprite_rotated(number slot, number x, number y, number angle);

// The picture in a slot, or nullptr for an empty slot or one outside 0..255.
const Picture* sprite_picture(number slot);

}  // namespace engine
