// Every picture file of the game and the code that draws it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/grafica/canvas.h"

namespace grafica {

struct PictureFile {
    std::string name;  // relative to the game's folder, e.g. "grafica/muro13.png"
    std::function<Canvas()> draw;
    bool with_alpha;  // sprites keep an alpha channel; tiles and backgrounds are opaque RGB
};

// The PNG pictures, in the order the game loads them, then the backgrounds.
const std::vector<PictureFile>& picture_files();

inline constexpr const char* font_file = "grafica/font2b.bmp";

// Writes every picture and the font below `folder` (as folder/grafica/...), creating
// folder/grafica when needed. Returns false, after a line on standard error naming
// the file, when one cannot be written.
bool write_all(const std::string& folder);

}  // namespace grafica
