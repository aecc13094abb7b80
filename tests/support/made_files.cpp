/*
 * Builds test input files: plain bytes or text, a BMP put together in memory, and a zip written
 * through libzip. Text goes through the byte writer, which makes the parent folders first; the zip
 * writer opens its path directly and makes no folder. A file that cannot be written ends in
 * std::runtime_error, so a test stops at its broken input.
 */
#include "tests/support/made_files.h"

#include <zip.h>

#include <fstream>
#include <stdexcept>

namespace test_support {

namespace {

void put_le(Bytes& out, std::uint32_t value, int bytes) {
    // Low byte first whatever the machine's own order: the value 54 in 4 bytes goes out as 54, 0,
    // 0, 0.
    for (int b = 0; b < bytes; ++b) out.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
}

}  // namespace

void write_bytes(const std::filesystem::path& path, const Bytes& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void write_text(const std::filesystem::path& path, const std::string& bytes) {
    write_bytes(path, Bytes(bytes.begin(), bytes.end()));
}

Bytes bmp_bytes(int width, int height, const std::function<std::uint32_t(int, int)>& colour) {
    // BMP rows are padded to a multiple of 4 bytes. A width of 3 needs 9 bytes, and (9 + 3) / 4 *
    // 4 = 12, so three zeros follow its pixels.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    const std::uint32_t body = stride * static_cast<std::uint32_t>(height);
    Bytes out = {'B', 'M'};
    put_le(out, 54 + body, 4);  // file size
    put_le(out, 0, 4);
    put_le(out, 54, 4);  // where the pixels start
    put_le(out, 40, 4);  // BITMAPINFOHEADER
    put_le(out, static_cast<std::uint32_t>(width), 4);
    // A positive height declares the rows bottom-up, which the pixel loop below has to match.
    put_le(out, static_cast<std::uint32_t>(height), 4);
    put_le(out, 1, 2);   // planes
    put_le(out, 24, 2);  // bits a pixel
    put_le(out, 0, 4);   // no compression
    put_le(out, body, 4);
    put_le(out, 2835, 4);
    put_le(out, 2835, 4);
    put_le(out, 0, 4);
    put_le(out, 0, 4);
    for (int y = height - 1; y >= 0; --y) {  // the bottom row first
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            // Blue goes first: 0x112233 is stored as 33, 22, 11.
            out.insert(out.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                   static_cast<std::uint8_t>(c >> 16)});
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

void write_zip(const std::filesystem::path& path,
               const std::vector<std::pair<std::string, Bytes>>& members) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("test zip could not be made");
    for (const auto& [name, bytes] : members) {
        // The 0 leaves the buffer with the caller. libzip reads it only in zip_close, so `members`
        // must stay unchanged until then; `bytes` refers to the caller's vector, not to a copy.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            // A source belongs to the archive only once it has been added, so after a failure it
            // is still freed here.
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("test zip member could not be added");
        }
    }
    // The members are compressed and written here. A failed close leaves the archive open, hence
    // the discard.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("test zip could not be written");
    }
}

}  // namespace test_support
