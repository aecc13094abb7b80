// The committed pictures and font are exactly what make_grafica draws, so they never
// drift from the code that makes them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "art_support.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using test_support::read_bytes;
using ScratchFolder = test_support::TempFolder;

namespace {

// Compared as a whole set with the names found in the output folder, so a file too many fails the
// test just as a missing one does.
const std::set<std::string> game_files = {
    "font2b.bmp",     "livello.png",    "muro13.png", "omino13.png", "paninfo.png", "pannello.png",
    "pelmsplash.png", "soldobase3.png", "soldoe.png", "tastoa.png",  "tastob.png",  "titolo.png"};

int run_tool(const std::string& args) {
    // The path of the tool is quoted so that a space in it doesn't split it, and its output is
    // dropped because the tests look at the exit status alone.
    const std::string command =
        std::string("\"") + MAKE_GRAFICA + "\" " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not the exit code itself. A tool killed by a signal gives
    // -1, which none of the tests expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

}  // namespace

TEST(ToolOutput, WritesTheTwelveFilesByteForByteAsCommitted) {
    ScratchFolder out{false};
    ASSERT_EQ(run_tool("\"" + out.path().string() + "\""), 0);
    EXPECT_EQ(names_in(out.path() / "grafica"), game_files);
    for (const std::string& name : game_files) {
        SCOPED_TRACE(name);
        const auto made = read_bytes(out.path() / "grafica" / name);
        const auto kept = read_bytes(art_test::committed("grafica/" + name));
        // Checked before the comparison, because two empty reads would compare equal.
        ASSERT_FALSE(kept.empty()) << "missing from the repository's grafica/";
        // Compared inside EXPECT_TRUE so that a difference prints the message below instead of two
        // whole files of bytes.
        EXPECT_TRUE(made == kept) << "grafica/" << name
                                  << " differs from make_grafica's output: run make_grafica on "
                                     "the repository's root and commit the result";
    }
}

TEST(ToolOutput, RefusesAMissingOrExtraArgument) {
    EXPECT_EQ(run_tool(""), 2);
    ScratchFolder out{false};
    EXPECT_EQ(run_tool("\"" + out.path().string() + "\" extra"), 2);
    // A refused call must leave nothing behind, so the arguments have to be checked before the
    // first write.
    EXPECT_TRUE(fs::is_empty(out.path()));
}

TEST(ToolOutput, FailsWhenTheFolderCannotBeMade) {
    ScratchFolder out{false};
    // A plain file where the folder should go.
    const fs::path blocker = out.path() / "grafica";
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    EXPECT_EQ(run_tool("\"" + out.path().string() + "\""), 1);
}
