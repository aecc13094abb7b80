// Writing a picture as a PNG file. The bytes depend on the picture alone (no time
// stamp, fixed compression settings), so the same picture always gives the same file.
#pragma once

#include <string>

#include "engine/picture.h"

namespace engine {

// Writes `picture` to `path`: RGBA when `with_alpha` (alpha 0 stays transparent, every
// other alpha is written as 255, since pictures are drawn without blending), else RGB,
// where a transparent pixel becomes the transparent colour red 255, green 0, blue 128.
// Returns false, and leaves no file behind, when the picture is empty or malformed or
// the file cannot be written.
bool write_png(const std::string& path, const Picture& picture, bool with_alpha);

}  // namespace engine
