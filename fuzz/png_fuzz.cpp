// The engine's PNG decoding on arbitrary bytes. A picture it gives must be whole:
// a size within the engine's bound, one pixel for every cell, and every pixel either
// transparent (alpha 0) or opaque, as drawing relies on.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/detail/png_decode.h"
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

#ifdef TOVRAK_LIBFUZZER
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

// Mutated bytes rarely keep their chunks' checksums, and libpng stops at the first bad
// one. Most mutations are given fresh checksums, so the fuzzer gets past them to the
// chunks' contents; the rest keep what the mutation made of them.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, max_size);
    if (seed % 8 == 0) return size;
    std::size_t at = 8;  // past the signature
    while (at + 12 <= size) {
        const std::uint32_t length = (std::uint32_t(data[at]) << 24) | (data[at + 1] << 16) |
                                     (data[at + 2] << 8) | data[at + 3];
        if (length > size - at - 12) break;
        const std::uint32_t crc = std::uint32_t(crc32(0, data + at + 4, length + 4));
        std::uint8_t* out = data + at + 8 + length;
        out[0] = std::uint8_t(crc >> 24);
        out[1] = std::uint8_t(crc >> 16);
        out[2] = std::uint8_t(crc >> 8);
        out[3] = std::uint8_t(crc);
        at += 12 + length;
    }
    return size;
}
#endif
