// The bitmap font path on a font file of arbitrary bytes: loading it into a slot and
// printing every character code with it, at the frame's corners and beyond them.
// Whatever the file held, the frame keeps its size and stays opaque.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/detail/frames.h"
#include "engine/fonts.h"
#include "engine/picture.h"
#include "engine/program.h"
#include "engine/screen.h"
#include "fuzz/fuzz_support.h"

namespace {

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "font fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_scratch_folder();
    try {
        fuzz::write_bytes("font.bmp", data, size);
        engine::screen::resize(320, 240);
        engine::load_font("font.bmp", 1);
        engine::select_font(1);

        std::string all(256, '\0');
        for (int c = 0; c < 256; ++c) all[c] = static_cast<char>(c);
        for (int row = 0; row < 16; ++row)
            engine::print_text(all.substr(std::size_t(row) * 16, 16), 0, row * 15);
        engine::print_text(all, -7, -5);
        engine::print_text(all, 317, 236);
        engine::print_text(all.substr(200), -1000000, 120);
        engine::print_text(all.substr(100), 1e300, -1e300);

        const engine::Picture& frame = engine::frame_being_drawn();
        check(frame.width == 320 && frame.height == 240, "the frame changed its size");
        check(frame.pixels.size() == 320u * 240u, "the frame's pixels do not fill it");
        for (std::uint32_t p : frame.pixels) check((p >> 24) == 0xFF, "a frame pixel not opaque");
    } catch (const engine::ProgramEnd&) {
        // The engine's own recorded end is a normal outcome.
    }
    return 0;
}
