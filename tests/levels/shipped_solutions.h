// The shipped solutions file: one line a level, "<level> <moves>".
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace levels_test {

inline std::map<int, std::string> shipped_solutions() {
    std::ifstream in(TOVRAK_SOLUTIONS);
    std::map<int, std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int number = 0;
        std::string moves;
        if (fields >> number >> moves) out[number] = moves;
    }
    return out;
}

}  // namespace levels_test
