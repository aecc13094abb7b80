#include "art_support.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>

namespace art_test {

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path committed(const std::string& name) {
    return std::filesystem::path(TOVRAK_SOURCE_DIR) / name;
}

int luminance(std::uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return (299 * r + 587 * g + 114 * b) / 1000;
}

}  // namespace art_test
