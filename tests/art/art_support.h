// Shared by the picture and font tests: the committed files, the game's texts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace art_test {

// The repository's grafica/ folder, whose files the game loads.
std::filesystem::path committed(const std::string& name);

// A text the game prints and where.
struct PrintedText {
    int x, y;
    std::string text;
};

}  // namespace art_test
