// A small program on the engine alone for the window test: it shows the probe
// picture in the SDL window, switches it once the stick is pushed right, and ends as
// the engine ends (the escape combination, or closing the window).
#include "engine/detail/frames.h"
#include "engine/engine_start.h"
#include "engine/input.h"
#include "engine/picture.h"
#include "engine/program.h"
#include "engine/program_end.h"
#include "engine/screen.h"
#include "engine/sdl_backend.h"
#include "engine/show_frame.h"
#include "probe_pattern.h"

int main() {
    using namespace engine;
    try {
        start_values().use_program_folder = false;
        engine_start("window_probe ", "Tovrak", sdl_platform());
        set_screen_size(backends_test::probe_width, backends_test::probe_height, 0);
        set_frame_rate_limit(24);
        set_allow_escape(1);
        bool changed = false;
        for (;;) {
            Picture& frame = screen::drawing();
            for (int y = 0; y < frame.height; ++y)
                for (int x = 0; x < frame.width; ++x)
                    frame.pixels[static_cast<std::size_t>(y) * frame.width + x] =
                        0xFF000000u | backends_test::probe_rgb(x, y, changed);
            show_frame();
            if (key_down(key_stick_right) == 1) changed = true;
        }
    } catch (const ProgramEnd& end) {
        return finish_program(end);
    }
}
