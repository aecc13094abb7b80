#include "tests/support/png_files.h"

#include <png.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace test_support {

namespace {

void write_png(const std::string& name, int width, int height,
               const std::vector<std::uint32_t>& argb) {
    const std::filesystem::path parent = std::filesystem::path(name).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(argb.size() * 4);
    for (std::uint32_t p : argb) {
        rgba.push_back(static_cast<std::uint8_t>(p >> 16));
        rgba.push_back(static_cast<std::uint8_t>(p >> 8));
        rgba.push_back(static_cast<std::uint8_t>(p));
        rgba.push_back(static_cast<std::uint8_t>(p >> 24));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, name.c_str(), 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + name);
}

}  // namespace

void write_pattern_png(const std::string& name, int width, int height,
                       std::uint32_t (*pattern)(int x, int y)) {
    std::vector<std::uint32_t> argb;
    argb.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) argb.push_back(pattern(x, y));
    write_png(name, width, height, argb);
}

void write_solid_png(const std::string& name, int width, int height, std::uint32_t argb) {
    write_png(name, width, height,
              std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb));
}

}  // namespace test_support
