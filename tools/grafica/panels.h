// The panels the game prints its texts on: the side panel beside the board, the
// controls panel and the results panel.
#pragma once

#include "tools/grafica/canvas.h"

namespace grafica {

// Drawn at (259, 0); the labels go at y 50, 86, 122 and their numbers at y 66, 102, 138.
Canvas side_panel();
// Drawn at (40, 26): the help lines from y 30 to 160; the credit lines below it.
Canvas controls_panel();
// Drawn at (40, 50): the results lines from y 54 to 176.
Canvas results_panel();

}  // namespace grafica
