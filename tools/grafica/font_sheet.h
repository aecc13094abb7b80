// The bitmap font: 16 x 16 cells of 8 x 11 pixels for the codes 0..255, row by row from
// the top left, every glyph from the engine's glyph table on the transparent colour.
#pragma once

#include <string>

#include "tools/grafica/canvas.h"

namespace grafica {

Canvas font_sheet();  // 128 x 176, opaque: transparent pixels hold red 255, green 0, blue 128

// Writes an opaque picture as an uncompressed 24-bit BMP (bottom-up rows padded to four
// bytes). Returns false when the file cannot be written.
bool write_bmp24(const std::string& path, const Canvas& picture);

}  // namespace grafica
