// The real program, copied into a folder of its own so that it finds its files
// there, run headless: its exit status and what it says.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/game/support.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct ProgramCase {
    const char* name;
    // Without a value no tovrak.dat is written at all.
    std::optional<std::string> levels;
    const char* script;
    int status;
    const char* stderr_has;  // "" : nothing on standard error
};

// Both scripts leave the splash with B; the second key decides, A quitting on the title and B
// starting the game, which needs the level file.
const char* const quit_on_title =
    "frames 1\npress B\nms 100\nrelease B\nframes 1\npress A\nms 100\nrelease A\nframes 1\n";
const char* const into_the_game =
    "frames 1\npress B\nms 100\nrelease B\nframes 1\npress B\nms 100\nrelease B\nframes 1\n";

// One row more than fits: the last index of level_rows is 19, so the twentieth row ends the
// program with status 9.
std::string twenty_rows() {
    std::string block = "1\n";
    for (int k = 0; k < 20; ++k) block += "1\n";
    return block + "~\n";
}

const ProgramCase program_cases[] = {
    {"a_on_the_title_ends_with_status_0", "1\n19671\n~\n", quit_on_title, 0, ""},
    {"missing_level_file", std::nullopt, into_the_game, 3, "error 3"},
    {"block_of_twenty_rows", twenty_rows(), into_the_game, 9, "level_rows"},
};

class Program : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(Program, ExitStatusAndMessages) {
    const ProgramCase& c = GetParam();
    test_support::TempFolder folder;
    fs::copy_file(TOVRAK_EXE, folder.path() / "tovrak");
    if (c.levels) folder.write("tovrak.dat", *c.levels);
    folder.write("script.txt", c.script);

    // The quotes keep a folder path with blanks in one piece, and both outputs land in the same
    // folder to be read afterwards.
    const std::string command = "cd '" + folder.path().string() +
                                "' && TOVRAK_SCRIPT=script.txt ./tovrak >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, and WEXITSTATUS has a meaning only when WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(raw)) << raw;
    EXPECT_EQ(WEXITSTATUS(raw), c.status);

    const std::string out = test_support::read_file(folder.path() / "out.txt");
    const std::string err = test_support::read_file(folder.path() / "err.txt");
    // Both lines are expected in every case, also when the program ends with an error.
    EXPECT_NE(out.find("shutdown\n"), std::string::npos) << out;
    EXPECT_NE(out.find("exit\n"), std::string::npos) << out;
    // An empty text would be found in any output, so this case looks for the absence of the word
    // error instead.
    if (*c.stderr_has == '\0') {
        EXPECT_EQ(err.find("error"), std::string::npos) << err;
    } else {
        EXPECT_NE(err.find(c.stderr_has), std::string::npos) << err;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, Program, ::testing::ValuesIn(program_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
