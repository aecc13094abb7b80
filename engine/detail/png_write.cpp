/*
 * Packs a picture's 32-bit pixels into 8-bit samples and has libpng encode them to disk. write_png
 * checks the size, fills one byte buffer and a table of row pointers, opens the file and hands
 * them to encode, which takes libpng from create to destroy. The buffers belong to write_png, so
 * they are still released normally when encode ends in a longjmp.
 */
#include "engine/detail/png_write.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

// Only plain data lives in this frame, so libpng's longjmp on an error skips no destructor.
bool encode(std::FILE* file, const std::uint8_t* const* rows, int width, int height,
            bool with_alpha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // With null handlers, libpng prints its message to standard error and jumps back here on an
    // error in a call below. Neither png nor info is changed after this point, so both can still
    // be destroyed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_compression_strategy(png, 0);  // Z_DEFAULT_STRATEGY
    png_set_compression_mem_level(png, 8);
    png_set_compression_window_bits(png, 15);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 with_alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(const std::string& path, const Picture& picture, bool with_alpha) {
    // PNG limits a side to 2^31 - 1; a picture this tool or a snapshot makes is far below.
    constexpr int max_side = 1 << 16;
    if (picture.width <= 0 || picture.height <= 0 || picture.width > max_side ||
        picture.height > max_side)
        return false;
    const std::size_t w = static_cast<std::size_t>(picture.width);
    const std::size_t h = static_cast<std::size_t>(picture.height);
    if (picture.pixels.size() != w * h) return false;

    const std::size_t channels = with_alpha ? 4 : 3;
    std::vector<std::uint8_t> bytes(w * h * channels);
    std::vector<const std::uint8_t*> rows(h);
    for (std::size_t y = 0; y < h; ++y) {
        std::uint8_t* out = bytes.data() + y * w * channels;
        rows[y] = out;
        for (std::size_t x = 0; x < w; ++x) {
            std::uint32_t p = picture.pixels[y * w + x];
            const bool transparent = (p >> 24) == 0;
            // decode_png reads this colour back as transparent when a PNG has no alpha, so an
            // opaque pixel that already has it comes back transparent too.
            if (transparent && !with_alpha) p = transparent_key;
            *out++ = static_cast<std::uint8_t>(p >> 16);
            *out++ = static_cast<std::uint8_t>(p >> 8);
            *out++ = static_cast<std::uint8_t>(p);
            if (with_alpha) *out++ = transparent ? 0 : 255;
        }
    }

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = encode(file, rows.data(), picture.width, picture.height, with_alpha);
    // fclose writes out the last buffered bytes, so its failure, on a full disk for example,
    // counts as a failed write. It stands first so that the file is closed even when ok is false.
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace engine
