// Starting the engine: the start values the game's start glue sets, and what the
// program's entry chooses for the run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/backend.h"
#include "engine/values.h"

namespace engine {

// Values read by engine_start. The game's start glue sets them before the start.
struct StartValues {
    int width = 640;
    int height = 480;
    bool fullscreen = false;
    int frame_rate_limit = 60;
    // The real program works in its own folder; in-process tests keep theirs.
    bool use_program_folder = true;
};
StartValues& start_values();

// What the program's entry chooses for the run, so that nothing beneath it asks which
// backend runs: how the backend is made once the engine knows the title and the first
// frame's size, and the seed of random_int.
struct Platform {
    std::function<std::unique_ptr<Backend>(const text& title, int width, int height)> make_backend;
    std::uint64_t seed = 0;
};

// Starts the engine with the start values: the platform's backend (made before the
// change of folder, so that the paths a headless run is given mean what they meant
// where it started), the working folder, the random seed, frame pacing. The command
// line is taken as the start glue gives it; nothing in the engine reads it.
// May be called again (tests): the backend is shut down and the engine's state
// (engine/detail/engine_state.h) put back to its start first.
void engine_start(const text& command_line, const text& title, const Platform& platform);
const text& engine_title();

}  // namespace engine
