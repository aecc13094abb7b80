// The screen: the software frame the game draws into, its size, the background
// picture every frame starts from, and the media pack pictures are looked up in.
#pragma once

#include "engine/picture.h"
#include "engine/values.h"

namespace engine {

// Both frames become black and of this size (each side truncated, within 1..4096).
void set_screen_size(number width, number height, number fullscreen);

// Pictures and fonts that are no plain file are looked up in these media packs.
void set_media_packs(const text& first, const text& second);

// The picture every new frame starts from, drawn into the frame being drawn at once;
// a file that cannot be read or decoded means no background (black frames).
void set_background_picture(const text& name);
void clear_background_picture();

// For tests and tools: the frame being drawn and the one presented last.
const Picture& frame_being_drawn();
const Picture& presented_frame();

}  // namespace engine
