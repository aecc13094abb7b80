/*
 * Encodes PNG pictures in memory with libpng and saves them for tests. rgb_png splits 0xAARRGGBB
 * pixels into rows of bytes, png_bytes checks the row count and passes row pointers to encode, and
 * encode's write callback gathers the output in a byte vector. The two file writers make their
 * pixels, always encode them as RGBA and leave the saving to write_bytes.
 */
#include "tests/support/png_files.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>

namespace test_support {

namespace {

// libpng calls this many times with successive pieces of the file; the io pointer is the vector
// that encode passed to png_set_write_fn.
void append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void flush(png_structp) {}

// Kept apart from png_bytes so that no object with a destructor spans the setjmp.
bool encode(const PngSpec* layout, png_bytep* rows, Bytes* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports an error by jumping back to this point with a
    // nonzero value. A failure in the calls below therefore lands here, frees both structs and
    // returns false, which png_bytes turns into an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append, flush);
    png_set_IHDR(png, info, layout->width, layout->height, layout->bit_depth, layout->color_type,
                 layout->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Three bytes make one entry, so a palette of 6 bytes has 2 colours.
    if (!layout->palette.empty())
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(layout->palette.data()),
                     static_cast<int>(layout->palette.size() / 3));
    // A grey of 0 is a valid transparent value, which is why a negative number stands for none.
    png_color_16 grey{};
    if (layout->trns_grey >= 0) grey.gray = static_cast<png_uint_16>(layout->trns_grey);
    if (!layout->trns.empty() || layout->trns_grey >= 0)
        png_set_tRNS(png, info, layout->trns.empty() ? nullptr : layout->trns.data(),
                     static_cast<int>(layout->trns.size()),
                     layout->trns_grey >= 0 ? &grey : nullptr);
    if (layout->compression_level >= 0) png_set_compression_level(png, layout->compression_level);
    png_write_info(png, info);
    // Takes whole rows even for an interlaced picture, since png_write_image makes the Adam7
    // passes itself.
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

Bytes png_bytes(const PngSpec& layout) {
    // Copied because libpng wants pointers to non-const rows and the layout is const.
    std::vector<Bytes> rows = layout.rows;
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows) pointers.push_back(row.data());
    Bytes out;
    // The count is checked before encoding because libpng reads `height` row pointers and would
    // run past the end of a shorter list.
    if (static_cast<int>(rows.size()) != layout.height || !encode(&layout, pointers.data(), &out))
        throw std::runtime_error("test PNG could not be made");
    return out;
}

Bytes rgb_png(int width, int height, const std::vector<std::uint32_t>& pixels, bool alpha) {
    PngSpec layout;
    layout.width = width;
    layout.height = height;
    layout.color_type = alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    for (int y = 0; y < height; ++y) {
        Bytes row;
        for (int x = 0; x < width; ++x) {
            // Pixels are in row order, so `pixels` must hold at least width * height of them. With
            // alpha, 0x80112233 becomes 11, 22, 33, 80 in hex.
            std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
            row.push_back(static_cast<std::uint8_t>(p >> 16));
            row.push_back(static_cast<std::uint8_t>(p >> 8));
            row.push_back(static_cast<std::uint8_t>(p));
            if (alpha) row.push_back(static_cast<std::uint8_t>(p >> 24));
        }
        layout.rows.push_back(row);
    }
    return png_bytes(layout);
}

void write_pattern_png(const std::string& name, int width, int height,
                       std::uint32_t (*pattern)(int x, int y)) {
    std::vector<std::uint32_t> argb;
    argb.reserve(static_cast<std::size_t>(width) * height);
    // Rows on the outside, to give the order in which rgb_png reads them.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) argb.push_back(pattern(x, y));
    write_bytes(name, rgb_png(width, height, argb, true));
}

void write_solid_png(const std::string& name, int width, int height, std::uint32_t argb) {
    // The alpha byte counts: 0xFFFF0000 is solid red, 0x00FF0000 wholly transparent.
    write_bytes(
        name,
        rgb_png(width, height,
                std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb), true));
}

}  // namespace test_support
