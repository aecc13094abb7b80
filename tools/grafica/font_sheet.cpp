/*
 * Renders the 256 glyph codes into one sheet and serialises a canvas as a BMP. font_sheet() starts
 * from an opaque key colour because write_bmp24() stores no alpha, so transparency has to survive
 * as a colour. The writer builds the whole file in memory, headers before pixels, and opens the
 * output only when that is complete.
 */
#include "tools/grafica/font_sheet.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/detail/glyphs.h"
#include "engine/picture.h"

namespace grafica {

Canvas font_sheet() {
    using engine::glyphs::cell_height;
    using engine::glyphs::cell_width;
    Canvas sheet(16 * cell_width, 16 * cell_height, engine::transparent_key);
    for (int code = 0; code < 256; ++code) {
        std::uint32_t cell[cell_height][cell_width];
        engine::glyphs::render_glyph(static_cast<unsigned char>(code), cell);
        // Code 65 falls in column 1 of row 4, so its cell starts at (8, 44).
        const int x0 = (code % 16) * cell_width;
        const int y0 = (code / 16) * cell_height;
        for (int y = 0; y < cell_height; ++y)
            for (int x = 0; x < cell_width; ++x)
                if ((cell[y][x] >> 24) != 0) sheet.set(x0 + x, y0 + y, cell[y][x]);
    }
    return sheet;
}

namespace {

// Low byte first, as BMP wants it, whatever the byte order of the machine.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFFu);
    put16(out, v >> 16);
}

}  // namespace

bool write_bmp24(const std::string& path, const Canvas& picture) {
    const std::uint32_t w = static_cast<std::uint32_t>(picture.width());
    const std::uint32_t h = static_cast<std::uint32_t>(picture.height());
    // Rounded up to a multiple of four: 61 pixels take 183 bytes and are stored as 184.
    const std::uint32_t row_bytes = (w * 3 + 3) / 4 * 4;
    const std::uint32_t data_offset = 14 + 40;
    std::vector<std::uint8_t> out;
    out.reserve(data_offset + row_bytes * h);
    // BITMAPFILEHEADER
    out.push_back('B');
    out.push_back('M');
    put32(out, data_offset + row_bytes * h);
    put32(out, 0);
    put32(out, data_offset);
    // BITMAPINFOHEADER: 24 bits, no compression, 72 dpi
    put32(out, 40);
    put32(out, w);
    put32(out, h);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, row_bytes * h);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // The positive height in the header means the bottom row comes first; each pixel goes out as
    // blue, green, red.
    for (int y = picture.height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint32_t p = picture.at(x, y);
            out.push_back(static_cast<std::uint8_t>(p));
            out.push_back(static_cast<std::uint8_t>(p >> 8));
            out.push_back(static_cast<std::uint8_t>(p >> 16));
        }
        for (std::uint32_t pad = w * 3; pad < row_bytes; ++pad) out.push_back(0);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Buffered bytes may fail to reach the disk only at closing, so that result counts too. fclose
    // stands first so that it runs even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace grafica
