// Font slots: bitmap fonts of 16 x 16 glyph cells, the built-in font, and printing.
#include <SDL.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/blit.h"
#include "engine/glyphs.h"
#include "engine/media.h"
#include "engine/screen.h"
#include "engine/video_state.h"

namespace engine {
namespace {

constexpr int font_slot_count = 8;
constexpr int default_font_slot = 1;
constexpr int cells_per_row = 16;    // 16 x 16 cells: codes 0..255, row by row
constexpr int max_font_side = 4096;  // a sheet of 256-pixel glyphs at most

// A fixed-width font: glyph c is the cell at column c % 16, row c / 16 of the sheet.
struct Font {
    int char_width = 0;
    int char_height = 0;
    Picture sheet;
    bool from_file = false;  // else the built-in font, which counts for no picture memory
};

Font make_builtin_font() {
    Font font;
    font.char_width = glyphs::cell_width;
    font.char_height = glyphs::cell_height;
    font.sheet.width = cells_per_row * glyphs::cell_width;
    font.sheet.height = cells_per_row * glyphs::cell_height;
    font.sheet.pixels.assign(static_cast<std::size_t>(font.sheet.width) * font.sheet.height, 0);
    for (int code = 0; code < 256; ++code) {
        std::uint32_t cell[glyphs::cell_height][glyphs::cell_width] = {};
        glyphs::render_glyph(static_cast<unsigned char>(code), cell);
        int left = (code % cells_per_row) * glyphs::cell_width;
        int top = (code / cells_per_row) * glyphs::cell_height;
        for (int y = 0; y < glyphs::cell_height; ++y)
            for (int x = 0; x < glyphs::cell_width; ++x)
                font.sheet.pixels[static_cast<std::size_t>(top + y) * font.sheet.width + left + x] =
                    cell[y][x];
    }
    find_opaque_runs(font.sheet);
    return font;
}

const Font& builtin_font() {
    static const Font font = make_builtin_font();
    return font;
}

struct Fonts {
    std::array<Font, font_slot_count> slots;
    int current = default_font_slot;
    Fonts() { slots.fill(builtin_font()); }
};

Fonts& fonts_state() {
    static Fonts f;
    return f;
}

std::optional<int> font_slot(number slot) {
    if (!(slot > -1 && slot < font_slot_count)) return std::nullopt;
    return static_cast<int>(slot);
}

std::uint32_t read_le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The size the BMP header claims, read before SDL's loader so that a header
// claiming an enormous picture is refused before anything is allocated for it.
bool header_size(const std::vector<std::uint8_t>& bytes, std::int64_t& width,
                 std::int64_t& height) {
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    if (read_le32(&bytes[14]) == 12) {  // the old OS/2 header: 16-bit sizes
        width = bytes[18] | (bytes[19] << 8);
        height = bytes[20] | (bytes[21] << 8);
    } else {
        width = static_cast<std::int32_t>(read_le32(&bytes[18]));
        height = static_cast<std::int32_t>(read_le32(&bytes[22]));
        if (height < 0) height = -height;  // a top-down picture
    }
    return true;
}

// The BMP as 0xAARRGGBB pixels, the colour 255, 0, 128 transparent.
std::optional<Picture> decode_bmp(const std::vector<std::uint8_t>& bytes, std::string& why) {
    std::int64_t width = 0, height = 0;
    if (!header_size(bytes, width, height) || width <= 0 || height <= 0 || width > max_font_side ||
        height > max_font_side) {
        why = "not a BMP file of a usable size";
        return std::nullopt;
    }
    if (static_cast<std::size_t>(width * height) * sizeof(std::uint32_t) > pictures::room_left()) {
        why = pictures::past_bound;
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
    SDL_Surface* surface =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (!surface) why = SDL_GetError();
    SDL_FreeSurface(loaded);
    if (!surface) return std::nullopt;

    Picture picture;
    if (SDL_LockSurface(surface) == 0) {
        picture.width = surface->w;
        picture.height = surface->h;
        picture.pixels.resize(static_cast<std::size_t>(surface->w) * surface->h);
        const auto* base = static_cast<const std::uint8_t*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                base + static_cast<std::size_t>(y) * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                std::uint32_t colour = row[x] | 0xFF000000u;
                picture.pixels[static_cast<std::size_t>(y) * surface->w + x] =
                    colour == transparent_key ? (colour & 0x00FFFFFFu) : colour;
            }
        }
        SDL_UnlockSurface(surface);
    } else {
        why = SDL_GetError();
    }
    SDL_FreeSurface(surface);
    if (picture.empty()) return std::nullopt;
    return picture;
}

std::optional<Font> load_font_file(const text& name) {
    auto bytes = media::read(name);
    if (!bytes) return std::nullopt;
    std::string why;
    auto sheet = decode_bmp(*bytes, why);
    if (sheet && (sheet->width % cells_per_row != 0 || sheet->height % cells_per_row != 0)) {
        why = "its size is not 16 x 16 equal cells";
        sheet.reset();
    }
    if (!sheet) {
        std::printf("load_font: cannot decode %s: %s\n", name.c_str(), why.c_str());
        return std::nullopt;
    }
    Font font;
    font.char_width = sheet->width / cells_per_row;
    font.char_height = sheet->height / cells_per_row;
    font.sheet = std::move(*sheet);
    find_opaque_runs(font.sheet);
    // Its pixels fitted; with its runs it may not.
    if (pictures::bytes_of(font.sheet) > pictures::room_left()) {
        std::printf("load_font: cannot decode %s: %s\n", name.c_str(), pictures::past_bound);
        return std::nullopt;
    }
    font.from_file = true;
    return font;
}

}  // namespace

namespace fonts {
void reset() {
    Fonts& f = fonts_state();
    f.slots.fill(builtin_font());
    f.current = default_font_slot;
}

std::size_t loaded_bytes() {
    std::size_t bytes = 0;
    for (const Font& font : fonts_state().slots)
        if (font.from_file) bytes += pictures::bytes_of(font.sheet);
    return bytes;
}
}  // namespace fonts

void load_font(const text& name, number slot) {
    auto index = font_slot(slot);
    if (!index) return;
    Fonts& f = fonts_state();
    f.slots[*index] = builtin_font();  // its room is free for the new one
    if (auto font = load_font_file(name)) {
        f.slots[*index] = std::move(*font);
    } else {
        f.slots[*index] = builtin_font();
        std::printf("load_font: failed to load font: %s (the built-in font stays)\n", name.c_str());
    }
    f.current = *index;
}

void select_font(number slot) {
    if (auto index = font_slot(slot)) fonts_state().current = *index;
}

void print_text(const text& s, number x, number y) {
    auto px = pixel_position(x), py = pixel_position(y);
    if (!px || !py) return;
    const Font& font = fonts_state().slots[fonts_state().current];
    Picture& frame = screen::drawing();
    for (std::size_t k = 0; k < s.size(); ++k) {
        std::int64_t left = *px + static_cast<std::int64_t>(k) * font.char_width;
        if (left >= frame.width) break;
        if (left + font.char_width <= 0) continue;
        auto code = static_cast<unsigned char>(s[k]);
        blit(frame, font.sheet, (code % cells_per_row) * font.char_width,
             (code / cells_per_row) * font.char_height, font.char_width, font.char_height, left,
             *py);
    }
}

}  // namespace engine
