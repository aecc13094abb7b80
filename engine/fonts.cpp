// Font slots: bitmap font files read with SDL2's BMP loader, and printing.
#include "engine/fonts.h"

#include <SDL.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/detail/blit.h"
#include "engine/detail/builtin_font.h"
#include "engine/detail/engine_state.h"
#include "engine/detail/frames.h"
#include "engine/detail/media.h"

namespace engine {
namespace {

constexpr int max_font_side = 4096;  // a sheet of 256-pixel glyphs at most

FontState& fonts_state() {
    return engine_state().fonts;
}

// A fraction is cut toward zero: 7.9 means slot 7, and the bound of -1 lets -0.5 mean slot 0. An
// empty result tells the callers to change nothing.
std::optional<int> font_slot(number slot) {
    if (!(slot > -1 && slot < font_slot_count)) return std::nullopt;
    return static_cast<int>(slot);
}

// The top byte is made unsigned before its shift, since moving it 24 places as an int could reach
// the sign bit. The bytes 80 02 00 00 (hex) give 0x280, which is 640.
std::uint32_t read_le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The size the BMP header claims, read before SDL's loader so that a header
// claiming an enormous picture is refused before anything is allocated for it.
bool header_size(const std::vector<std::uint8_t>& bytes, std::int64_t& width,
                 std::int64_t& height) {
    // The newer header's height ends at byte 25, so 26 bytes cover the reads below.
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    if (read_le32(&bytes[14]) == 12) {  // the old OS/2 header: 16-bit sizes
        width = bytes[18] | (bytes[19] << 8);
        height = bytes[20] | (bytes[21] << 8);
    } else {
        // Read as signed, so that a stored height of -480 can become 480 below. A negative width
        // is left for the caller to refuse. In 64 bits even the lowest 32-bit height can be
        // negated.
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
    // Both sides are at most 4096 by now, so the product stays within 64 MiB and cannot overflow.
    if (static_cast<std::size_t>(width * height) * sizeof(std::uint32_t) > pictures::room_left()) {
        why = pictures::past_bound;
        return std::nullopt;
    }
    // SDL reads straight from `bytes` without a copy, so they must outlive the stream. The 1 makes
    // the loader close the stream, also when it fails.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
    SDL_Surface* surface =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // Copied before the next SDL call, which could replace the message.
    if (!surface) why = SDL_GetError();
    SDL_FreeSurface(loaded);
    if (!surface) return std::nullopt;

    Picture picture;
    if (SDL_LockSurface(surface) == 0) {
        picture.width = surface->w;
        picture.height = surface->h;
        picture.pixels.resize(static_cast<std::size_t>(surface->w) * surface->h);
        const auto* base = static_cast<const std::uint8_t*>(surface->pixels);
        // Rows lie `pitch` bytes apart, which may be more than 4 * width, so each row is found
        // from the byte pointer.
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                base + static_cast<std::size_t>(y) * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                // The file's alpha is overridden, so the key colour matches whatever alpha it was
                // stored with: 0x00FF0080 becomes 0xFFFF0080, matches, and is kept with alpha 0.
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
    // A failed lock has left the picture without pixels and its reason in `why`.
    if (picture.empty()) return std::nullopt;
    return picture;
}

std::optional<Font> load_font_file(const text& name) {
    auto bytes = media::read(name);
    if (!bytes) return std::nullopt;
    std::string why;
    auto sheet = decode_bmp(*bytes, why);
    // A sheet 256 wide and 128 high gives glyphs 16 wide and 8 high; a width of 250 leaves 10 over
    // and is refused.
    if (sheet &&
        (sheet->width % font_cells_per_row != 0 || sheet->height % font_cells_per_row != 0)) {
        why = "its size is not 16 x 16 equal cells";
        sheet.reset();
    }
    if (!sheet) {
        std::printf("load_font: cannot decode %s: %s\n", name.c_str(), why.c_str());
        return std::nullopt;
    }
    Font font;
    font.char_width = sheet->width / font_cells_per_row;
    font.char_height = sheet->height / font_cells_per_row;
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

void load_font(const text& name, number slot) {
    auto index = font_slot(slot);
    if (!index) return;
    FontState& f = fonts_state();
    f.slots[*index] = builtin_font();  // its room is free for the new one
    if (auto font = load_font_file(name)) {
        f.slots[*index] = std::move(*font);
    } else {
        f.slots[*index] = builtin_font();
        std::printf("load_font: failed to load font: %s (the built-in font stays)\n", name.c_str());
    }
    // Reached on both paths: after a failed load, printing uses the built-in font rather than the
    // font selected before.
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
        // Glyphs only move right as k grows, so the first one past the right edge ends the loop,
        // while one wholly left of the frame is just skipped. With 8-pixel glyphs and x = -20, the
        // first two are skipped and the third, at -4, is drawn in part.
        std::int64_t left = *px + static_cast<std::int64_t>(k) * font.char_width;
        if (left >= frame.width) break;
        if (left + font.char_width <= 0) continue;
        // Unsigned, so that bytes from 128 up pick rows 8 to 15 instead of a negative cell.
        auto code = static_cast<unsigned char>(s[k]);
        // 'A' is 65, so column 1, row 4; with cells 8 wide and 16 high its glyph starts at (8, 64)
        // in the sheet.
        blit(frame, font.sheet, (code % font_cells_per_row) * font.char_width,
             (code / font_cells_per_row) * font.char_height, font.char_width, font.char_height,
             left, *py);
    }
}

}  // namespace engine
