// The program's entry: the command line as one text, then the start glue.
#include "engine/program.h"
#include "engine/values.h"
#include "game/start_program.h"
#include "game/state.h"

int main(int argc, char** argv) {
    // Each word, the program's name first, followed by one blank.
    engine::text command_line;
    for (int k = 0; k < argc; ++k) {
        command_line += argv[k];
        command_line += " ";
    }
    game::init_game_globals();
    try {
        game::start_program(command_line.c_str());
    } catch (const engine::ProgramEnd& end) {
        return engine::finish_program(end);
    }
    return 0;
}
