// The real game, headless, played from the splash through all 100 levels by their
// shipped solutions, to the final screen and back to the title; the score it saves
// afterwards is the one the results screens' rule gives for those step counts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/save_load.h"

namespace fs = std::filesystem;

#include "tests/levels/shipped_solutions.h"
#include "tests/support/temp_folder.h"

namespace {

using levels_test::shipped_solutions;

const char* control_of(char move) {
    switch (move) {
        case 'l':
        case 'L':
            return "LEFT";
        case 'r':
        case 'R':
            return "RIGHT";
        case 'u':
        case 'U':
            return "UP";
        default:
            return "DOWN";
    }
}

// One move a frame: a direction pressed at a frame's start moves once; the same
// direction again needs a frame with it released in between.
std::string moves_script(const std::string& moves) {
    std::string out;
    std::string held;
    for (char m : moves) {
        const std::string control = control_of(m);
        if (control == held) {
            out += "release " + held + "\nframes 1\n";
            held.clear();
        }
        if (!held.empty()) out += "release " + held + "\n";
        out += "press " + control + "\nframes 1\n";
        held = control;
    }
    if (!held.empty()) out += "release " + held + "\n";
    return out;
}

std::map<std::string, long long> ini_values(const fs::path& file) {
    std::ifstream in(file);
    std::map<std::string, long long> out;
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        out[line.substr(0, eq)] = std::atoll(line.substr(eq + 1).c_str());
    }
    return out;
}

TEST(WholeGame, AllHundredLevelsByTheirSolutionsThenTheFinalScreen) {
    const auto solutions = shipped_solutions();
    ASSERT_EQ(solutions.size(), 100u);

    // Splash (B), title (B), then the first level's first frame.
    std::string script =
        "frames 1\npress B\nms 100\nrelease B\n"
        "frames 1\npress B\nms 100\nrelease B\n"
        "frames 1\n";
    long long expected_score = 0;
    for (const auto& [level, moves] : solutions) {
        script += "# level " + std::to_string(level) + "\n" + moves_script(moves);
        script += "frames 1\n";  // the frame in which the level is found solved
        if (level < 100) {
            const long long steps = static_cast<long long>(moves.size());
            expected_score += 100 + (steps < 1000 ? 1000 - steps : 0);
            script += "frames 1\n";                              // the results screen
            script += "press B\nms 100\nrelease B\nframes 1\n";  // the next level shown
        }
    }
    // X, held from the solved frame on, is taken in the frame the final screen is
    // drawn over: the game saves once that screen has gone.
    script += "press X\nframes 1\n";                                // the final screen
    script += "press B\nms 100\nrelease B\nrelease X\nframes 1\n";  // the frame after it
    script += "frames 1\npress A\nms 100\nrelease A\nframes 1\n";   // the title; quit

    test_support::TempFolder folder{false};
    fs::copy_file(TOVRAK_EXE, folder.path() / "tovrak");
    fs::copy_file(TOVRAK_DATA_FOLDER "/tovrak.dat", folder.path() / "tovrak.dat");
    fs::copy(TOVRAK_DATA_FOLDER "/grafica", folder.path() / "grafica", fs::copy_options::recursive);
    std::ofstream(folder.path() / "script.txt") << script;

    const std::string command = "cd '" + folder.path().string() +
                                "' && TOVRAK_SCRIPT=script.txt ./tovrak >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    std::ifstream err_file(folder.path() / "err.txt");
    const std::string err((std::istreambuf_iterator<char>(err_file)), {});
    ASSERT_TRUE(WIFEXITED(raw)) << raw;
    ASSERT_EQ(WEXITSTATUS(raw), 0) << err;

    const auto save = ini_values(folder.path() / "tovrak.sav");
    ASSERT_EQ(save.size(), 4u) << "no save written";
    const long long k = static_cast<long long>(game::save_mask_offset);
    const long long b = save.at("IoOo") - k;
    const long long a = save.at("IoLo") - b - k;
    EXPECT_EQ(save.at("IoNo") - b - k, 101) << "the game did not get past level 100";
    EXPECT_EQ(save.at("IoSi") - a - k, expected_score);
}

}  // namespace
