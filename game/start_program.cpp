/*
 * Fills in the engine's start values, starts the engine and hands control to run_game.
 */
#include "game/start_program.h"

#include "engine/engine_start.h"
#include "engine/program.h"
#include "game/run_game.h"

namespace game {

int start_program(const char* command_line, const engine::Platform& platform) {
    // Set before engine_start; run_game's start-up later asks for 320 by 240 and a limit of 24
    // frames.
    engine::StartValues& values = engine::start_values();
    values.width = 640;
    values.height = 480;
    values.frame_rate_limit = 60;
    values.fullscreen = false;

    engine::engine_start(command_line, "Tovrak", platform);
    engine::clear_error_record();
    run_game();
    engine::end_program();
    return 0;
}

}  // namespace game
