#include <unistd.h>

#include <cstdlib>
#include <random>

#include "engine/backend.h"
#include "engine/engine_state.h"
#include "engine/headless_backend.h"
#include "engine/program.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/video.h"

namespace engine {

namespace {

text& title_kept() {
    static text title;
    return title;
}

// Headless runs repeat exactly: their seed is fixed unless TOVRAK_SEED gives one.
constexpr std::uint64_t headless_seed = 1;

std::uint64_t headless_random_seed() {
    const char* given = std::getenv("TOVRAK_SEED");
    if (!given || !*given) return headless_seed;
    std::uint64_t seed = 0;
    for (const char* c = given; *c; ++c) {
        if (*c < '0' || *c > '9' || seed > (UINT64_MAX - 9) / 10)
            fail(headless_failure_code,
                 std::string("TOVRAK_SEED must be a whole number, not \"") + given + "\"");
        seed = seed * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    return seed;
}

std::uint64_t desktop_random_seed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

const text& engine_title() {
    return title_kept();
}

void engine_start(const text& command_line, const text& title) {
    remove_backend();
    screen::reset();
    reset_busy_polls();

    StartValues& values = start_values();
    values.command_line = command_line;
    title_kept() = title;

    set_screen_size(values.width, values.height, values.fullscreen ? 1 : 0);
    // The backend comes before the change of folder, so that the paths a headless run
    // is given (script, frames log, snap folder) mean what they meant where it started.
    install_backend(make_backend(title, values.width, values.height));
    if (values.use_program_folder) {
        // A folder that cannot be entered leaves the files to be looked for where the
        // program was started.
        [[maybe_unused]] int entered = chdir(program_folder().c_str());
    }

    bool headless = dynamic_cast<HeadlessBackend*>(&backend()) != nullptr;
    seed_random(headless ? headless_random_seed() : desktop_random_seed());
    reset_frame_state(backend().now_ms(), values.frame_rate_limit);
}

}  // namespace engine
