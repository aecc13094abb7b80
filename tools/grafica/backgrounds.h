// The two full-screen backgrounds: the title and the splash (320 x 240, opaque).
#pragma once

#include "tools/grafica/canvas.h"

namespace grafica {

inline constexpr int screen_width = 320;
inline constexpr int screen_height = 240;

// The B button turns at (87, 141) and the A button at (169, 141); the title keeps the
// 64 x 64 squares there free of anything but their sockets and labels.
Canvas title_background();
Canvas splash_background();

}  // namespace grafica
