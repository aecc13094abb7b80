// Shared by the picture and font tests: a scratch folder, file bytes, the game's texts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace art_test {

// A new empty folder under the system's temporary folder, removed afterwards; not entered.
struct ScratchFolder : test_support::TempFolder {
    ScratchFolder() : test_support::TempFolder(false) {}
};

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path);

// The repository's grafica/ folder, whose files the game loads.
std::filesystem::path committed(const std::string& name);

// Perceived brightness 0..255 of a 0xAARRGGBB pixel.
int luminance(std::uint32_t pixel);

// A text the game prints and where.
struct PrintedText {
    int x, y;
    std::string text;
};

}  // namespace art_test
