/*
 * Checks how the program ends: which code and detail are recorded, what is printed, and whether a
 * menu program takes over. The first tests catch the ProgramEnd that a failing or ending call
 * produces. The later ones pass a ProgramEnd to finish_in, which shuts the backend down, enters
 * the program's folder and starts the first usable menu, or returns the code as status if there is
 * none. Since a started menu replaces the whole process, those runs happen in a forked child whose
 * output goes to files.
 */
#include "engine/program_end.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/backend.h"
#include "engine/files.h"
#include "tests/support/program_end.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::ProgramEnd;
using test_support::read_file;

using test_support::program_end_of;

// Clears the engine's error record first, because it lasts for the whole process and would carry a
// code over from an earlier test.
class ProgramEndTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::clear_error_record(); }
    test_support::TempFolder folder{false};
};

TEST_F(ProgramEndTest, FailRecordsTheCodeAndEnds) {
    // The detail has to come back both as a field and through what(), while the record keeps the
    // code after the end was caught.
    const ProgramEnd end = program_end_of([] { engine::fail(9, "array board index (22, 0)"); });
    EXPECT_EQ(end.code, 9);
    EXPECT_EQ(end.detail, "array board index (22, 0)");
    EXPECT_STREQ(end.what(), "array board index (22, 0)");
    EXPECT_EQ(engine::error_record().code, 9);
}

TEST_F(ProgramEndTest, EndProgramCarriesTheRecordedCode) {
    // Recording a code alone ends nothing; end_program picks it up later.
    engine::set_error_code(3);
    EXPECT_EQ(program_end_of([] { engine::end_program(); }).code, 3);
    // A clean end after a failure was recorded carries neither its code nor its detail.
    program_end_of([] { engine::fail(8, "array coins used before it was dimensioned"); });
    const ProgramEnd ok = program_end_of([] { engine::end_program_ok(); });
    EXPECT_EQ(ok.code, 0);
    EXPECT_EQ(ok.detail, "");
    EXPECT_EQ(engine::error_record().code, 0);
    // A code recorded later does not inherit the detail of an earlier failure.
    program_end_of([] { engine::fail(9, "array board index (22, 0)"); });
    engine::set_error_code(3);
    const ProgramEnd later = program_end_of([] { engine::end_program(); });
    EXPECT_EQ(later.code, 3);
    EXPECT_EQ(later.detail, "");
}

TEST_F(ProgramEndTest, ClearingTheRecordZeroesIt) {
    // The fields are given values first, so that the zeros below come from the clearing and not
    // from a fresh record.
    engine::error_record().current_line = 12;
    engine::set_error_code(7);
    engine::clear_error_record();
    EXPECT_EQ(engine::error_record().code, 0);
    EXPECT_EQ(engine::error_record().line, 0);
    EXPECT_EQ(engine::error_record().current_line, 0);
}

// What a finish in a child process printed and returned.
struct Finished {
    int status = -1;
    std::string out, err;
};

// Runs finish_in in a child process, since it may replace its process with a menu. The child's
// output goes to files in the folder, and the parent reads them once the child is gone.
Finished finish_in_child(const test_support::TempFolder& folder, const ProgramEnd& end,
                         const std::vector<std::string>& menus) {
    const std::string out = folder.file("stdout.txt"), err = folder.file("stderr.txt");
    const pid_t child = ::fork();
    if (child == 0) {
        // Redirecting descriptors 1 and 2 themselves, rather than the C++ streams, also covers a
        // menu that takes over the process, because it inherits them.
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(o, 1);
        ::dup2(e, 2);
        const int status = engine::program_end::finish_in(end, folder.path().string(), menus);
        // _exit does not write out stdio buffers, so this is done by hand. A normal exit would
        // also run the exit handlers and static destructors copied from the test program.
        std::fflush(nullptr);
        ::_exit(status);
    }
    Finished f;
    int raw = 0;
    ::waitpid(child, &raw, 0);
    // An exit status exists only after a normal exit; a child killed by a signal gives -1, which
    // matches no expected code.
    f.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    f.out = read_file(out);
    f.err = read_file(err);
    return f;
}

TEST_F(ProgramEndTest, WithoutAMenuTheStatusIsTheErrorCode) {
    struct Case {
        int code;
        std::string detail;
        std::string err;
    };
    // Code 0 prints nothing to stderr, a code with a detail prints both, and a code without one
    // prints "error 8" with no colon.
    const Case cases[] = {
        {0, "", ""},
        {3, "read_line: nothing left to read in tovrak.dat",
         "error 3: read_line: nothing left to read in tovrak.dat\n"},
        {9, "array coins index (40) outside its bounds (40)",
         "error 9: array coins index (40) outside its bounds (40)\n"},
        {8, "", "error 8\n"},
    };
    for (const Case& c : cases) {
        // Neither menu path exists, so both are passed over and the run gets as far as printing
        // "exit".
        const Finished f = finish_in_child(folder, ProgramEnd{c.code, c.detail},
                                           {folder.file("gp2xmenu"), folder.file("none/gp2xmenu")});
        EXPECT_EQ(f.status, c.code);
        EXPECT_EQ(f.out, "shutdown\nexit\n") << c.code;
        EXPECT_EQ(f.err, c.err) << c.code;
    }
}

TEST_F(ProgramEndTest, TheMenuReplacesTheProgramInItsFolder) {
    // The menu proves where it ran by leaving a file in its working folder.
    const std::string menu = folder.write("gp2xmenu", "#!/bin/sh\necho menu > here.txt\nexit 42\n");
    ::chmod(menu.c_str(), 0755);
    const Finished f =
        finish_in_child(folder, ProgramEnd{9, "what failed"}, {menu, folder.file("unused")});
    // The menu keeps the process id of the child it replaces, so waitpid sees the script's 42 and
    // not the error code 9.
    EXPECT_EQ(f.status, 42);
    EXPECT_EQ(f.out, "shutdown\n");  // written out before the program was replaced
    EXPECT_EQ(f.err, "error 9: what failed\n");
    EXPECT_EQ(read_file(folder.file("here.txt")), "menu\n");
}

TEST_F(ProgramEndTest, OnlyAnExecutableFileServesAsMenu) {
    const std::string plain = folder.write("plain/gp2xmenu", "");
    // Folders usually carry execute permission as well, so testing that permission alone would
    // take this one for a program.
    std::filesystem::create_directories(folder.file("dir/gp2xmenu"));
    const std::string plain_file = folder.write("gp2xmenu-text", "#!/bin/sh\nexit 5\n");
    const std::string second = folder.write("second", "#!/bin/sh\nexit 17\n");
    ::chmod(second.c_str(), 0755);
    EXPECT_FALSE(engine::program_end::is_executable_file(plain_file));
    EXPECT_FALSE(engine::program_end::is_executable_file(folder.file("dir/gp2xmenu")));
    EXPECT_FALSE(engine::program_end::is_executable_file(folder.file("missing")));
    EXPECT_TRUE(engine::program_end::is_executable_file(second));
    // The three entries before the last are unusable, each in its way: a script without execute
    // permission, a folder and an empty file. The scripts exit with different numbers, so 17
    // proves that the search went on to the fourth.
    const Finished f = finish_in_child(folder, ProgramEnd{0, ""},
                                       {plain_file, folder.file("dir/gp2xmenu"), plain, second});
    EXPECT_EQ(f.status, 17);
    EXPECT_EQ(f.out, "shutdown\n");
}

TEST_F(ProgramEndTest, MenusAreLookedForBesideTheProgramThenOnTheConsole) {
    // The order matters, since finish_in starts the first usable entry: a menu beside the program
    // goes before the console's own.
    EXPECT_EQ(engine::program_end::menu_candidates("/opt/tovrak"),
              (std::vector<std::string>{"/opt/tovrak/gp2xmenu", "/usr/gp2x/gp2xmenu"}));
}

// Stands in for a real display and only counts shutdowns. The count lives outside the object
// because the engine owns the backend and has let go of it by the time the test looks.
struct FakeBackend : engine::Backend {
    explicit FakeBackend(int* shutdowns) : shutdowns_(shutdowns) {}
    engine::ControlSet read_controls() override { return 0; }
    void present(const engine::Picture&) override {}
    double now_ms() override { return 0; }
    void wait_until_ms(double) override {}
    void idle_wait_ms(double) override {}
    void shutdown() override { ++*shutdowns_; }
    int* shutdowns_;
};

TEST_F(ProgramEndTest, TheBackendIsShutDownAndTheFolderEntered) {
    int shutdowns = 0;
    engine::install_backend(std::make_unique<FakeBackend>(&shutdowns));
    const auto before = std::filesystem::current_path();
    testing::internal::CaptureStdout();
    // With no menus to try, finish_in returns instead of replacing the process, so it can run
    // inside the test itself.
    const int status =
        engine::program_end::finish_in(ProgramEnd{0, ""}, folder.path().string(), {});
    const std::string out = testing::internal::GetCapturedStdout();
    // The folder is noted before the old one is restored, since finish_in changes it for the whole
    // process.
    const auto during = std::filesystem::current_path();
    std::filesystem::current_path(before);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "shutdown\nexit\n");
    EXPECT_EQ(shutdowns, 1);
    EXPECT_FALSE(engine::has_backend());
    // Both paths are resolved first, because the temporary folder may be reached through a
    // symbolic link while the working folder is reported without it.
    EXPECT_EQ(std::filesystem::canonical(during), std::filesystem::canonical(folder.path()));
}

TEST_F(ProgramEndTest, TheProgramFolderIsWhereTheProgramLives) {
    // What the shell says it started does not count while the executable is known.
    ::setenv("_", "/nowhere/at/all/tovrak", 1);
    // Shells put the path of the started command in "_". It points to a folder that should not
    // exist, so a result taken from it would fail the check below.
    const std::string found = engine::program_folder();
    // The folder is recognised by the test executable inside it, so renaming that executable means
    // changing the name here too.
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::path(found) / "engine_core_tests"))
        << found;
}

}  // namespace
