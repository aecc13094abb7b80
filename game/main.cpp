// The program's entry: the command line as one text, the backend the run asks for,
// then the start glue.
#include <cstdlib>

#include "engine/headless_backend.h"
#include "engine/program.h"
#include "engine/program_end.h"
#include "engine/sdl_backend.h"
#include "engine/values.h"
#include "game/start_program.h"
#include "game/state.h"

namespace {

// Headless when TOVRAK_SCRIPT names an input script, else the desktop window.
engine::Platform chosen_platform() {
    const char* script = std::getenv("TOVRAK_SCRIPT");
    if (script && *script) return engine::headless_platform(script);
    return engine::sdl_platform();
}

}  // namespace

int main(int argc, char** argv) {
    // Each word, the program's name first, followed by one blank.
    engine::text command_line;
    for (int k = 0; k < argc; ++k) {
        command_line += argv[k];
        command_line += " ";
    }
    game::init_game_globals();
    try {
        game::start_program(command_line.c_str(), chosen_platform());
    } catch (const engine::ProgramEnd& end) {
        return engine::finish_program(end);
    }
    return 0;
}
