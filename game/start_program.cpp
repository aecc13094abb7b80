#include "game/start_program.h"

#include "engine/program.h"
#include "game/run_game.h"

namespace game {

int start_program(const char* command_line) {
    engine::StartValues& values = engine::start_values();
    values.width = 640;
    values.height = 480;
    values.command_line = command_line;
    values.frame_rate_limit = 60;
    values.fullscreen = false;
    values.debug = false;

    engine::engine_start(values.command_line, "Tovrak");
    engine::clear_error_record();
    run_game();
    engine::end_program();
    return 0;
}

}  // namespace game
