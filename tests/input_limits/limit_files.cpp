#include "tests/input_limits/limit_files.h"

#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace limits_test {

namespace {

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}
void put_le(Bytes& out, std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(std::uint8_t(v >> (8 * k)));
}

}  // namespace

Bytes png_chunk(const std::string& name, const Bytes& data) {
    Bytes out;
    put32(out, std::uint32_t(data.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(name.data()), uInt(name.size()));
    if (!data.empty()) crc = crc32(crc, data.data(), uInt(data.size()));  // NULL would restart it
    put32(out, std::uint32_t(crc));
    return out;
}

Bytes rgba_png(std::uint32_t width, std::uint32_t height, const Bytes& extra) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, no interlace
    const Bytes ihdr = png_chunk("IHDR", header);
    out.insert(out.end(), ihdr.begin(), ihdr.end());
    out.insert(out.end(), extra.begin(), extra.end());

    Bytes raw;
    for (std::uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (std::uint32_t x = 0; x < width; ++x) raw.insert(raw.end(), {10, 20, 30, 255});
    }
    uLongf packed_size = compressBound(uLong(raw.size()));
    Bytes packed(packed_size);
    if (compress(packed.data(), &packed_size, raw.data(), uLong(raw.size())) != Z_OK)
        throw std::runtime_error("compress failed");
    packed.resize(packed_size);
    const Bytes idat = png_chunk("IDAT", packed);
    const Bytes iend = png_chunk("IEND", {});
    out.insert(out.end(), idat.begin(), idat.end());
    out.insert(out.end(), iend.begin(), iend.end());
    return out;
}

Bytes bmp(int width, int height, std::uint32_t colour) {
    const std::uint32_t stride = (std::uint32_t(width) * 3 + 3) / 4 * 4;
    const std::uint32_t body = stride * std::uint32_t(height);
    Bytes out = {'B', 'M'};
    put_le(out, 54 + body, 4);
    put_le(out, 0, 4);
    put_le(out, 54, 4);
    put_le(out, 40, 4);
    put_le(out, std::uint32_t(width), 4);
    put_le(out, std::uint32_t(height), 4);
    put_le(out, 1, 2);
    put_le(out, 24, 2);
    put_le(out, 0, 4);
    put_le(out, body, 4);
    put_le(out, 2835, 4);
    put_le(out, 2835, 4);
    put_le(out, 0, 4);
    put_le(out, 0, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            out.insert(out.end(), {std::uint8_t(colour), std::uint8_t(colour >> 8),
                                   std::uint8_t(colour >> 16)});
        for (std::uint32_t pad = std::uint32_t(width) * 3; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

void write_zip(const std::filesystem::path& path,
               const std::vector<std::pair<std::string, Bytes>>& members) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) throw std::runtime_error("zip_open failed");
    for (const auto& [name, bytes] : members) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error("zip_file_add failed");
    }
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
}

void write_file(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void write_file(const std::filesystem::path& path, const std::string& text) {
    write_file(path, Bytes(text.begin(), text.end()));
}

std::string last_line(const std::string& output) {
    std::string s = output;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    const std::size_t cut = s.rfind('\n');
    return cut == std::string::npos ? s : s.substr(cut + 1);
}

}  // namespace limits_test
