#include "engine/engine_start.h"

#include <unistd.h>

#include "engine/backend.h"
#include "engine/detail/engine_state.h"
#include "engine/detail/frame_pacer.h"
#include "engine/program_end.h"
#include "engine/random.h"
#include "engine/screen.h"

namespace engine {

StartValues& start_values() {
    static StartValues values;
    return values;
}

const text& engine_title() {
    return engine_state().title;
}

void engine_start(const text& /*command_line*/, const text& title, const Platform& platform) {
    remove_backend();
    reset_engine_state();

    const StartValues& values = start_values();
    engine_state().title = title;

    set_screen_size(values.width, values.height, values.fullscreen ? 1 : 0);
    install_backend(platform.make_backend(title, values.width, values.height));
    if (values.use_program_folder) {
        // A folder that cannot be entered leaves the files to be looked for where the
        // program was started.
        [[maybe_unused]] int entered = chdir(program_folder().c_str());
    }

    seed_random(platform.seed);
    engine_state().pacing.pacer = FramePacer(backend().now_ms(), values.frame_rate_limit);
}

}  // namespace engine
