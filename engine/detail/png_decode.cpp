#include "engine/detail/png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/detail/engine_state.h"

namespace engine {
namespace {

constexpr png_alloc_size_t chunk_malloc_max = 8u * 1024 * 1024;
constexpr png_uint_32 chunk_cache_max = 256;

struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

// Everything libpng's error path must find again after its longjmp lives here, in
// the caller's frame, never in locals of the function that called setjmp.
struct DecodeState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    unsigned char* pixels = nullptr;  // width * height RGBA bytes
    png_bytep* rows = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool has_alpha = false;
    std::size_t max_bytes = SIZE_MAX;  // of the picture's pixels
    char message[160] = {};
};

void read_bytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->size - source->position) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->position, length);
    source->position += length;
}

void on_error(png_structp png, png_const_charp message) {
    auto* state = static_cast<DecodeState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// Left by longjmp on any libpng error, so it holds no object with a destructor.
bool read_picture(DecodeState* state, Source* source) {
    if (setjmp(png_jmpbuf(state->png))) return false;

    png_structp png = state->png;
    png_infop info = state->info;
    png_set_read_fn(png, source, read_bytes);
    png_set_user_limits(png, max_picture_side, max_picture_side);
    png_set_chunk_malloc_max(png, chunk_malloc_max);
    png_set_chunk_cache_max(png, chunk_cache_max);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bit_depth = 0, color_type = 0;
    png_get_IHDR(png, info, &width, &height, &bit_depth, &color_type, nullptr, nullptr, nullptr);
    if (width == 0 || height == 0 || width > max_picture_side || height > max_picture_side)
        png_error(png, "picture size out of range");
    if (static_cast<std::size_t>(width) * height * sizeof(std::uint32_t) > state->max_bytes)
        png_error(png, pictures::past_bound);
    state->width = width;
    state->height = height;
    state->has_alpha =
        (color_type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;

    png_set_expand(png);  // palette to RGB, grey to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (!state->has_alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
        png_error(png, "unexpected row layout");

    state->pixels =
        static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width) * height * 4));
    state->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (state->pixels == nullptr || state->rows == nullptr) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y)
        state->rows[y] = state->pixels + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, state->rows);
    png_read_end(png, nullptr);
    return true;
}

// libpng lets an ancillary chunk over its size limit through with a mere warning and
// then allocates all of it, so every chunk's length is checked here first, up to the
// end chunk, in the order libpng reads them. Image data is exempt: libpng streams it
// in small pieces and bounds it by the picture's size, and some writers put all of
// it in one chunk.
bool chunks_within_limit(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 8;  // past the signature
    while (at <= size && size - at >= 8) {
        const std::uint32_t length = (std::uint32_t(data[at]) << 24) | (data[at + 1] << 16) |
                                     (data[at + 2] << 8) | data[at + 3];
        if (length > chunk_malloc_max && std::memcmp(data + at + 4, "IDAT", 4) != 0) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
        at += 12 + std::size_t(length);
    }
    return true;
}

std::uint32_t to_pixel(const unsigned char* rgba, bool has_alpha) {
    std::uint32_t r = rgba[0], g = rgba[1], b = rgba[2];
    std::uint32_t colour = (r << 16) | (g << 8) | b;
    bool transparent = has_alpha ? rgba[3] == 0 : (colour | 0xFF000000u) == transparent_key;
    return transparent ? colour : colour | 0xFF000000u;
}

}  // namespace

std::optional<Picture> decode_png(const std::uint8_t* data, std::size_t size, std::string* why,
                                  std::size_t max_bytes) {
    auto refuse = [why](const char* reason) -> std::optional<Picture> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (data == nullptr || size == 0) return refuse("empty file");
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return refuse("not a PNG file");
    if (!chunks_within_limit(data, size)) return refuse("a chunk is larger than 8 MB");

    DecodeState state;
    state.max_bytes = max_bytes;
    Source source{data, size, 0};
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, on_error, on_warning);
    if (state.png == nullptr) return refuse("out of memory");
    state.info = png_create_info_struct(state.png);
    const bool have_info = state.info != nullptr;
    bool ok = have_info && read_picture(&state, &source);
    png_destroy_read_struct(&state.png, have_info ? &state.info : nullptr, nullptr);
    std::free(state.rows);

    std::optional<Picture> result;
    if (ok) {
        Picture picture;
        picture.width = static_cast<int>(state.width);
        picture.height = static_cast<int>(state.height);
        std::size_t count = static_cast<std::size_t>(state.width) * state.height;
        picture.pixels.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            picture.pixels[i] = to_pixel(state.pixels + i * 4, state.has_alpha);
        result = std::move(picture);
    } else if (why) {
        *why = have_info ? state.message : "out of memory";
    }
    std::free(state.pixels);
    return result;
}

}  // namespace engine
