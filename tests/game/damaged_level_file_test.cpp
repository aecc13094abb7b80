// The real program on level files it cannot use as they are: a level the file does not
// hold counts as solved and says so on standard error; an end caused by a level names
// the level and the file; a level file that cannot be opened says why.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/support.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// B on the splash, B on the title, then `moves` pressed one frame at a time.
std::string into_the_game_then(const std::vector<std::string>& moves) {
    std::string script =
        "frames 1\npress B\nms 100\nrelease B\nframes 1\npress B\nms 100\nrelease B\nframes 2\n";
    for (const std::string& move : moves)
        script += "press " + move + "\nframes 1\nrelease " + move + "\nframes 1\n";
    return script;
}

std::string utf16(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

std::string coins_block(int coins) {
    std::string block = "1\n";
    for (int n = 0; n < coins; n += 10)
        block += "9" + std::string(std::size_t(std::min(10, coins - n)), '6') + "\n";
    return block + "~\n";
}

// Control bytes, bytes past ASCII, a NUL: no line of it is a level number.
std::string noise() {
    const char bytes[] = "\x01\xF3 garbage \x7F\n\x80\x81\x82\n\x00\xFF\n";
    return std::string(bytes, sizeof bytes - 1);
}

std::string twenty_rows() {
    std::string block = "1\n";
    for (int k = 0; k < 20; ++k) block += "1\n";
    return block + "~\n";
}

struct LevelCase {
    const char* name;
    std::optional<std::string> levels;  // nothing: a folder named tovrak.dat
    std::vector<std::string> moves;
    int status;
    std::vector<std::string> stderr_has;
    const char* stderr_lacks;
};

const std::string good_level = "1\n11111\n19671\n11111\n~\n";
const char* const no_level_1 = "tovrak.dat holds no level 1; it counts as solved";
const char* const in_level_1 = "while playing level 1 of tovrak.dat";

const LevelCase level_cases[] = {
    {"a_good_level_says_nothing", good_level, {}, 0, {}, "holds no level"},
    {"noise", noise(), {}, 0, {no_level_1}, ""},
    {"utf16", utf16(good_level), {}, 0, {no_level_1}, ""},
    {"cr_only_line_ends", "1\r11111\r19671\r11111\r~\r", {}, 0, {no_level_1}, ""},
    {"blank_after_the_number", "1 \n11111\n19671\n11111\n~\n", {}, 0, {no_level_1}, ""},
    {"forty_coins", coins_block(40), {}, 9, {"coins", in_level_1}, ""},
    {"twenty_rows", twenty_rows(), {}, 9, {"level_rows", in_level_1}, ""},
    {"a_move_off_an_open_board", "1\n96\n~\n", {"LEFT", "LEFT"}, 9, {"board", in_level_1}, ""},
    {"a_move_without_a_player", "1\n6\n~\n", {"UP"}, 9, {"board", in_level_1}, ""},
    {"a_folder_for_a_level_file",
     std::nullopt,
     {},
     3,
     {"FILE: cannot open tovrak.dat: not a regular file",
      "not a regular file) while playing level 1"},
     ""},
};

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedLevelFile : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DamagedLevelFile, WhatEndsWhatGoesOnAndWhatIsSaid) {
    const LevelCase& c = GetParam();
    test_support::TempFolder folder;
    fs::copy_file(TOVRAK_EXE, folder.path() / "tovrak");
    if (c.levels) {
        folder.write("tovrak.dat", *c.levels);
    } else {
        fs::create_directory(folder.path() / "tovrak.dat");
    }
    folder.write("script.txt", into_the_game_then(c.moves));

    const std::string command = "cd '" + folder.path().string() +
                                "' && TOVRAK_SCRIPT=script.txt ./tovrak >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << raw;
    const std::string err = test_support::read_file(folder.path() / "err.txt");
    EXPECT_EQ(WEXITSTATUS(raw), c.status) << err;
    for (const std::string& words : c.stderr_has)
        EXPECT_NE(err.find(words), std::string::npos) << err;
    if (*c.stderr_lacks != '\0') {
        EXPECT_EQ(err.find(c.stderr_lacks), std::string::npos) << err;
    }
    // Nothing of the level file is changed.
    if (c.levels) {
        EXPECT_EQ(test_support::read_file(folder.path() / "tovrak.dat"), *c.levels);
    }
    EXPECT_FALSE(fs::exists(folder.path() / "tovrak.sav"));
}

INSTANTIATE_TEST_SUITE_P(Runs, DamagedLevelFile, ::testing::ValuesIn(level_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
