// The real program run headless on input scripts it must refuse: only a regular file
// of at most 4 MB is read; anything else ends the run at once with status 2 and one
// line on standard error, and an unknown word is quoted to 80 characters at most.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/headless_backend.h"
#include "tests/game/support.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string quit_on_title =
    "frames 1\npress B\nms 100\nrelease B\nframes 1\npress A\nms 100\nrelease A\nframes 1\n";

struct ScriptCase {
    const char* name;
    // Makes the script in the folder and gives the value of TOVRAK_SCRIPT.
    std::function<std::string(const test_support::TempFolder&)> make;
    int status;
    std::vector<std::string> stderr_has;
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.name;
}

// `commands` after a comment that brings the script to exactly `size` bytes.
std::string padded_to(std::size_t size, const std::string& commands) {
    return "#" + std::string(size - commands.size() - 2, 'c') + "\n" + commands;
}

const ScriptCase script_cases[] = {
    {"dev_zero",
     [](const auto&) { return std::string("/dev/zero"); },
     2,
     {"input script /dev/zero: not a regular file"}},
    {"pipe_without_writer",
     [](const auto& folder) {
         const std::string path = folder.file("script.txt");
         ::mkfifo(path.c_str(), 0644);
         return path;
     },
     2,
     {"script.txt: not a regular file"}},
    {"folder",
     [](const auto& folder) {
         fs::create_directory(folder.file("script.txt"));
         return folder.file("script.txt");
     },
     2,
     {"script.txt: not a regular file"}},
    {"missing",
     [](const auto& folder) { return folder.file("script.txt"); },
     2,
     {"script.txt: missing"}},
    {"one_byte_past_the_limit",
     [](const auto& folder) {
         return folder.write("script.txt", padded_to(engine::max_script_bytes + 1, quit_on_title));
     },
     2,
     {"larger than the 4194304 bytes"}},
    {"exactly_the_limit",
     [](const auto& folder) {
         return folder.write("script.txt", padded_to(engine::max_script_bytes, quit_on_title));
     },
     0,
     {}},
    {"long_unknown_command",
     [](const auto& folder) { return folder.write("script.txt", std::string(100000, 'x')); },
     2,
     {"unknown command \"" + std::string(80, 'x') + "\"... (100000 bytes)"}},
    {"long_unknown_control",
     [](const auto& folder) {
         return folder.write("script.txt", "press A " + std::string(100000, 'y') + "\n");
     },
     2,
     {"unknown control \"" + std::string(80, 'y') + "\"... (100000 bytes)"}},
};

class ScriptFile : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptFile, RefusedAtOnceWithOneLine) {
    const ScriptCase& c = GetParam();
    test_support::TempFolder folder;
    fs::copy_file(TOVRAK_EXE, folder.path() / "tovrak");
    const std::string script = c.make(folder);
    // `timeout` ends a run that would wait for ever (status 124).
    const std::string command = "cd '" + folder.path().string() + "' && TOVRAK_SCRIPT='" + script +
                                "' timeout 60 ./tovrak >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << raw;
    const std::string err = test_support::read_file(folder.path() / "err.txt");
    const std::string out = test_support::read_file(folder.path() / "out.txt");
    EXPECT_EQ(WEXITSTATUS(raw), c.status) << err;
    for (const std::string& words : c.stderr_has)
        EXPECT_NE(err.find(words), std::string::npos) << err;
    if (c.status != 0) {
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_LT(err.size(), 400u) << err;
    }
    EXPECT_NE(out.find("exit\n"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Runs, ScriptFile, ::testing::ValuesIn(script_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
