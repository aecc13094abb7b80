// The engine's PNG decoding on arbitrary bytes. A picture it gives must be whole:
// a size within the engine's bound, one pixel for every cell, and every pixel either
// transparent (alpha 0) or opaque, as drawing relies on.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/png_decode.h"
#include "engine/program.h"
#include "fuzz/fuzz_support.h"

namespace {

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "png fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        std::string why;
        const auto picture = engine::decode_png(data, size, &why);
        if (!picture) {
            check(!why.empty(), "a refused picture without a reason");
            return 0;
        }
        check(picture->width >= 1 && picture->width <= engine::max_picture_side, "width");
        check(picture->height >= 1 && picture->height <= engine::max_picture_side, "height");
        check(picture->pixels.size() ==
                  static_cast<std::size_t>(picture->width) * std::size_t(picture->height),
              "pixel count differs from width x height");
        for (std::uint32_t p : picture->pixels) {
            const std::uint32_t alpha = p >> 24;
            check(alpha == 0 || alpha == 0xFF, "a pixel neither transparent nor opaque");
        }
    } catch (const engine::ProgramEnd&) {
        // The engine's own recorded end is a normal outcome.
    }
    return 0;
}
