// A picture or font that cannot be used is refused with the same lines on standard
// output as before, and one line on standard error that says why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/detail/media.h"
#include "engine/fonts.h"
#include "engine/sprites.h"
#include "tests/input_limits/limit_files.h"
#include "tests/support/capture_stderr.h"
#include "tests/support/made_files.h"

namespace {

namespace fs = std::filesystem;

// One refusal to provoke. `make` has to use the name the loop loads: f.bmp when `font` is true,
// f.png otherwise. The last line of standard output must match whole, while each entry of
// `stderr_has` need only occur somewhere in the reason.
struct Case {
    const char* what;
    std::function<void()> make;  // what stands under the name, in the working folder
    bool font;                   // loaded as the font, else as a sprite
    const char* last_stdout_line;
    std::vector<std::string> stderr_has;
};

// Writes a real 16 x 16 bitmap, then stretches it to `size` with bytes that read as zeros. The
// header in front stays as written, so only the file size sets it apart from a font that loads.
void sparse_file(const std::string& name, std::uintmax_t size) {
    test_support::write_bytes(name,
                              test_support::bmp_bytes(16, 16, [](int, int) { return 0xFFFFFF; }));
    fs::resize_file(name, size);
}

TEST(RefusalReasons, EveryRefusedPictureOrFontSaysWhyOnStandardError) {
    constexpr std::uintmax_t MB = 1024 * 1024;
    const Case cases[] = {
        {"a font of 100 MB",
         [] { sparse_file("f.bmp", 100 * MB); },
         true,
         "load_font: failed to load font: f.bmp (the built-in font stays)",
         {"f.bmp", "too large", "104857600 bytes", "16777216"}},
        {"a font one byte past 16 MB",
         [] { sparse_file("f.bmp", 16 * MB + 1); },
         true,
         "load_font: failed to load font: f.bmp (the built-in font stays)",
         {"too large", "16777217 bytes", "16777216"}},
        {"a folder for a picture",
         [] { fs::create_directory("f.png"); },
         false,
         "LOADSPRITE: failed to open file: f.png",
         {"f.png", "not a regular file"}},
        {"no picture at all",
         [] {},
         false,
         "LOADSPRITE: failed to open file: f.png",
         {"f.png", "missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made before `make` runs, whose names are relative to it. A fresh folder for each case
        // keeps out the files of the case before, which "no picture at all" relies on.
        limits_test::WorkFolder folder;
        c.make();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        if (c.font) {
            engine::load_font("f.bmp", 1);
        } else {
            engine::load_sprite("f.png", 3);
        }
        std::fflush(stdout);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(test_support::last_line(out), c.last_stdout_line) << out;
        for (const std::string& words : c.stderr_has)
            EXPECT_NE(err.find(words), std::string::npos) << err;
        // The first newline must also be the last character, so a second line fails. With empty
        // text both sides equal npos; the word checks above catch that case.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_EQ(out.find("too large"), std::string::npos) << "reasons go to standard error";
    }
}

}  // namespace
