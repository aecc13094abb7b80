// The round B and A buttons that turn on the title screen (56 x 56, transparent
// around the disc, so that turning them never shows a corner).
#pragma once

#include "tools/grafica/canvas.h"

namespace grafica {

inline constexpr int button_size = 56;

Canvas b_button();  // red, "B": play
Canvas a_button();  // blue, "A": quit

}  // namespace grafica
