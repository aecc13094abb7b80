// The whole game, headless, on a level file of arbitrary bytes: the splash, the title,
// a few moves, an undo, a save, a load and a restart, the results screens of the
// levels that follow, back to the title and out. The program ends cleanly, or through
// the failures a level file can cause (a read past its end, a row, a coin or a move
// beyond its array); any other end aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine_start.h"
#include "engine/headless_backend.h"
#include "engine/program.h"
#include "fuzz/fuzz_support.h"
#include "game/run_game.h"
#include "game/state.h"

namespace {

void check(bool holds, const char* what, int code) {
    if (holds) return;
    std::fprintf(stderr, "game run fuzz: %s (code %d)\n", what, code);
    std::abort();
}

// Buttons are held for 100 virtual milliseconds, so that the busy waits see them.
std::string tap(const char* control) {
    return std::string("press ") + control + "\nms 100\nrelease " + control + "\nms 100\n";
}

void write_script() {
    std::string script = "ms 100\n" + tap("B") + tap("B");  // splash, then the title
    for (const char* c : {"RIGHT", "DOWN", "LEFT", "UP", "RIGHT", "RIGHT", "B", "X", "DOWN", "Y",
                          "LEFT", "SELECT", "UP"})
        script += tap(c);
    for (int n = 0; n < 3; ++n) script += tap("B");  // results screens, should levels pass
    script += tap("START") + tap("A");               // back to the title, and out
    std::ofstream("game.script") << script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzz::enter_scratch_folder();
        write_script();
        ::unsetenv("TOVRAK_FRAMES");
        engine::start_values().use_program_folder = false;
        return true;
    }();
    (void)ready;
    fuzz::write_bytes("tovrak.dat", data, size);
    std::filesystem::remove("tovrak.sav");
    try {
        game::init_game_globals();
        engine::engine_start("tovrak ", "Tovrak",
                             engine::headless_platform(std::filesystem::absolute("game.script")));
        engine::clear_error_record();
        game::run_game();
        check(false, "the game's main routine returned", 0);
    } catch (const engine::ProgramEnd& end) {
        if (std::getenv("TOVRAK_FUZZ_VERBOSE"))
            std::fprintf(stderr, "game run: ended with code %d after level %g, score %g: %s\n",
                         end.code, game::current_level, game::play_state.score, end.detail.c_str());
        check(end.code == 0 || end.code == engine::error_read || end.code == engine::error_bounds,
              "the game ended otherwise than a level file can make it", end.code);
    }
    return 0;
}
