/*
 * Builds PNG bytes in memory. put32 writes the big-endian numbers that png_chunk sets around a
 * name and its data, and chunks made that way can go to rgba_png as `extra`, which splices them
 * into a finished picture.
 */
#include "tests/input_limits/limit_files.h"

#include <zlib.h>

#include "tests/support/png_files.h"

namespace limits_test {

namespace {

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

}  // namespace

Bytes png_chunk(const std::string& name, const Bytes& data) {
    Bytes out;
    // The length counts the data alone, while the checksum below runs over the name and then the
    // data.
    put32(out, std::uint32_t(data.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(name.data()), uInt(name.size()));
    if (!data.empty()) crc = crc32(crc, data.data(), uInt(data.size()));  // NULL would restart it
    put32(out, std::uint32_t(crc));
    return out;
}

Bytes rgba_png(std::uint32_t width, std::uint32_t height, const Bytes& extra) {
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFF0A141Eu);
    Bytes out =
        test_support::rgb_png(static_cast<int>(width), static_cast<int>(height), pixels, true);
    // The signature (8 bytes) and IHDR (25) come first; the extra chunks follow them.
    out.insert(out.begin() + 8 + 25, extra.begin(), extra.end());
    return out;
}

}  // namespace limits_test
