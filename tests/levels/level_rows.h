// A level written as its rows, read the way the game reads level 1 of a file.
#pragma once

#include <string>

#include "tools/levels/level_file.h"

namespace levels_test {

inline levels::Level level_from(const std::string& rows) {
    const auto lines = levels::split_lines("1\n" + rows + "~\n");
    return levels::parse_block(levels::find_block(lines, 1)).level;
}

}  // namespace levels_test
