#include "fixtures.h"

#include <SDL.h>
#include <png.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <csetjmp>
#include <fstream>
#include <stdexcept>

#include "engine/detail/engine_state.h"
#include "engine/detail/frames.h"

namespace video_test {

namespace {

void append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void flush(png_structp) {}

// Kept apart from png_bytes so that no object with a destructor spans the setjmp.
bool encode(const PngSpec* layout, png_bytep* rows, Bytes* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append, flush);
    png_set_IHDR(png, info, layout->width, layout->height, layout->bit_depth, layout->color_type,
                 layout->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!layout->palette.empty())
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(layout->palette.data()),
                     static_cast<int>(layout->palette.size() / 3));
    png_color_16 grey{};
    if (layout->trns_grey >= 0) grey.gray = static_cast<png_uint_16>(layout->trns_grey);
    if (!layout->trns.empty() || layout->trns_grey >= 0)
        png_set_tRNS(png, info, layout->trns.empty() ? nullptr : layout->trns.data(),
                     static_cast<int>(layout->trns.size()),
                     layout->trns_grey >= 0 ? &grey : nullptr);
    if (layout->compression_level >= 0) png_set_compression_level(png, layout->compression_level);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

Bytes png_bytes(const PngSpec& layout) {
    std::vector<Bytes> rows = layout.rows;
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows) pointers.push_back(row.data());
    Bytes out;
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

void write_bytes(const std::filesystem::path& path, const Bytes& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("test file could not be written");
}

Bytes bmp_bytes(int width, int height, const std::function<std::uint32_t(int, int)>& colour) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_BGR24);
    if (!surface) throw std::runtime_error("test BMP could not be made");
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = colour(x, y);
            row[x * 3 + 0] = static_cast<std::uint8_t>(c);        // blue
            row[x * 3 + 1] = static_cast<std::uint8_t>(c >> 8);   // green
            row[x * 3 + 2] = static_cast<std::uint8_t>(c >> 16);  // red
        }
    }
    Bytes out(static_cast<std::size_t>(width) * height * 4 + 1024);
    SDL_RWops* stream = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    bool ok = SDL_SaveBMP_RW(surface, stream, 0) == 0;
    Sint64 size = SDL_RWtell(stream);
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    if (!ok || size <= 0) throw std::runtime_error("test BMP could not be written");
    out.resize(static_cast<std::size_t>(size));
    return out;
}

void write_zip(const std::filesystem::path& path,
               const std::vector<std::pair<std::string, Bytes>>& members) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("test zip could not be made");
    for (const auto& [name, bytes] : members) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("test zip member could not be added");
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("test zip could not be written");
    }
}

engine::Picture picture(int width, int height, const std::vector<std::uint32_t>& pixels) {
    engine::Picture p;
    p.width = width;
    p.height = height;
    p.pixels = pixels;
    return p;
}

engine::Picture filled(int width, int height, std::uint32_t pixel) {
    return picture(width, height,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, pixel));
}

std::string last_line(const std::string& output) {
    std::string s = output;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    auto cut = s.rfind('\n');
    return cut == std::string::npos ? s : s.substr(cut + 1);
}

void fresh_screen(int width, int height) {
    engine::reset_engine_state();
    engine::screen::resize(width, height);
}

}  // namespace video_test
