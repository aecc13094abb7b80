#include "engine/engine_start.h"

#include <unistd.h>

#include "engine/backend.h"
#include "engine/engine_state.h"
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

}  // namespace

StartValues& start_values() {
    static StartValues values;
    return values;
}

const text& engine_title() {
    return title_kept();
}

void engine_start(const text& /*command_line*/, const text& title, const Platform& platform) {
    remove_backend();
    screen::reset();
    reset_busy_polls();

    const StartValues& values = start_values();
    title_kept() = title;

    set_screen_size(values.width, values.height, values.fullscreen ? 1 : 0);
    install_backend(platform.make_backend(title, values.width, values.height));
    if (values.use_program_folder) {
        // A folder that cannot be entered leaves the files to be looked for where the
        // program was started.
        [[maybe_unused]] int entered = chdir(program_folder().c_str());
    }

    seed_random(platform.seed);
    reset_frame_state(backend().now_ms(), values.frame_rate_limit);
}

}  // namespace engine
