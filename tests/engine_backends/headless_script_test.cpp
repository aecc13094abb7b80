// The input script of the headless backend: its commands, refusals, snaps, the frames
// log and the limit of the virtual clock.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/backend.h"
#include "engine/detail/frames.h"
#include "engine/detail/png_decode.h"
#include "engine/engine_start.h"
#include "engine/input.h"
#include "engine/picture.h"
#include "engine/program.h"
#include "engine/program_end.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/show_frame.h"
#include "tests/support/headless.h"
#include "tests/support/program_end.h"

namespace {

using namespace engine;
using test_support::HeadlessRun;
using test_support::program_end_of;

TEST(Script, PressAndReleaseFollowTheFrames) {
    HeadlessRun run;
    run.start(
        "# hold A for two frames, then B with it, then let A go\n"
        "press A\n"
        "frames 2\n"
        "\n"
        "press B   # both now\n"
        "frames 1\n"
        "release A\n"
        "frames 1\n"
        "release B\n"
        "frames 10\n");
    // Controls are read before each frame is shown, so entry 0 is the state the script reached at
    // start, before any frame, and entry i is the state after i frames.
    std::vector<ControlSet> seen;
    for (int i = 0; i < 5; ++i) {
        seen.push_back(run.headless().read_controls());
        show_frame();
    }
    // A is down at start and after one frame. The second frame ends "frames 2" and adds B, the
    // third lets A go, and the fourth lets B go.
    std::vector<ControlSet> expected = {control_a, control_a, control_a | control_b, control_b, 0};
    EXPECT_EQ(seen, expected);
}

TEST(Script, ReleaseOfSeveralAndOfUnheld) {
    HeadlessRun run;
    // R was never pressed, so releasing it must be neither an error nor a change. LEFT goes, UP
    // and CLICK stay.
    run.start("press UP LEFT CLICK\nrelease LEFT R\nframes 1\n");
    EXPECT_EQ(run.headless().held(), control_up | control_click);
}

TEST(Script, MsWaitsForTheVirtualClock) {
    HeadlessRun run;
    // The second wait counts from the moment the script reaches it. The clock steps from 20 to 30
    // ms, so X goes down at 30 and is released at 40, not at 35 as it would be if the wait counted
    // from the 25 ms mark.
    run.start("ms 25\npress X\nms 10\nrelease X\nframes 3\n");
    EXPECT_EQ(run.headless().held(), 0u);
    run.headless().idle_wait_ms(10);
    run.headless().idle_wait_ms(10);
    EXPECT_EQ(run.headless().held(), 0u) << "at 20 ms";
    run.headless().idle_wait_ms(10);
    EXPECT_EQ(run.headless().held(), control_x) << "at 30 ms";
    run.headless().wait_until_ms(39.9);
    EXPECT_EQ(run.headless().held(), control_x) << "at 39.9 ms";
    run.headless().wait_until_ms(40);
    EXPECT_EQ(run.headless().held(), 0u) << "at 40 ms";
}

TEST(Script, EndEndsTheProgramFromTheNextRead) {
    // An explicit "end" and simply running out of lines must behave alike. The first script also
    // has a press after its end, which must not take effect.
    for (const char* script : {"frames 2\nend\npress A\nframes 5\n", "frames 2\n"}) {
        HeadlessRun run;
        run.start(script);
        show_frame();
        show_frame();  // the script ends after this present
        EXPECT_TRUE(run.headless().script_ended()) << script;
        EXPECT_EQ(run.headless().held(), 0u) << "nothing after end runs: " << script;
        // The end of the script doesn't stop the program by itself: the second show_frame returned
        // normally, and it is this next read that ends it with code 0.
        const ProgramEnd ending = program_end_of([] { key_down(30); });
        EXPECT_EQ(ending.code, 0) << script;
        EXPECT_EQ(ending.detail, "");
    }
}

TEST(Script, EmptyScriptEndsAtOnce) {
    // None of these scripts ever waits, so each is already over after start. The first show_frame
    // must end the program before it counts a frame.
    for (const char* script : {"", "# nothing\n\n   \n", "end\nframes 10\n"}) {
        HeadlessRun run;
        run.start(script);
        EXPECT_EQ(program_end_of([] { show_frame(); }).code, 0) << script;
        EXPECT_EQ(run.headless().frames_presented(), 0u);
    }
}

struct Malformed {
    const char* script;
    int line;
};

// The script on one line, for the test's name.
std::string one_line(const char* script) {
    // A newline becomes "|" and a carriage return "^M", so "frames 1\r\nfoo\r\n" reads "frames
    // 1^M|foo^M|".
    std::string out;
    for (const char* c = script; *c; ++c) {
        if (*c == '\n')
            out += "|";
        else if (*c == '\r')
            out += "^M";
        else
            out += *c;
    }
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the type it prints.
void PrintTo(const Malformed& c, std::ostream* os) {
    *os << one_line(c.script);
}

class MalformedScript : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedScript, RefusedAtStartNamingItsLine) {
    HeadlessRun run;
    const ProgramEnd ending = program_end_of([&] { run.start(GetParam().script); });
    EXPECT_NE(ending.code, 0);
    // -1 is what program_end_of reports when the call returns without ending the program, so it
    // would mean that the script was accepted.
    EXPECT_NE(ending.code, -1);
    EXPECT_NE(ending.detail.find("line " + std::to_string(GetParam().line) + ":"),
              std::string::npos)
        << ending.detail;
    // The whole script has to be checked before a backend is installed, since a refused start must
    // leave none.
    EXPECT_FALSE(has_backend());
}

// Beside unknown words and missing arguments, the rows cover signs, fractions and trailing letters
// in numbers, a count too large for 64 bits, snap names that would leave the folder, and commands
// or controls in the wrong case. The last row shows that a line ending in a carriage return still
// counts as one line.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScript,
    testing::Values(
        Malformed{"jump 3\n", 1}, Malformed{"press A\n\n# fine\nwait 2\n", 4},
        Malformed{"press\n", 1}, Malformed{"press A FOO\n", 1}, Malformed{"frames 1\npress a\n", 2},
        Malformed{"release\n", 1}, Malformed{"frames\n", 1}, Malformed{"frames -1\n", 1},
        Malformed{"frames 1 2\n", 1}, Malformed{"frames 2x\n", 1}, Malformed{"ms 1.5\n", 1},
        Malformed{"ms 99999999999999999999\n", 1}, Malformed{"snap\n", 1},
        Malformed{"snap a/b\n", 1}, Malformed{"snap ../up\n", 1}, Malformed{"snap two words\n", 1},
        Malformed{"end now\n", 1}, Malformed{"PRESS A\n", 1}, Malformed{"frames 1\r\nfoo\r\n", 2}));

TEST(Script, CarriageReturnsAndCommentsAreBlank) {
    HeadlessRun run;
    // A "#" starts a comment with or without a space after it, and runs of blanks or a tab
    // separate words like one space. Only A and START are left held.
    run.start("press A\r\n#press B\r\n  press  START\t# and Start\r\nframes 1\r\n");
    EXPECT_EQ(run.headless().held(), control_a | control_start);
}

TEST(Script, MissingScriptIsRefused) {
    HeadlessRun run;
    const ProgramEnd ending = program_end_of(
        [&] { engine_start("", "Tovrak", headless_platform(run.folder() / "no-such.script")); });
    EXPECT_EQ(ending.code, headless_failure_code);
    EXPECT_NE(ending.detail.find("no-such.script"), std::string::npos) << ending.detail;
}

TEST(Script, SnapWritesTheFramePresentedLast) {
    HeadlessRun run;
    run.start("frames 1\nsnap first\nframes 1\nsnap second.v2\nframes 5\n");
    set_screen_size(320, 240, 0);
    // The first frame ends "frames 1" and is saved as first.png with a red corner. The second is
    // saved as second.v2.png with a blue one, so a snap taken a frame early or late shows the
    // wrong colour.
    for (int frame = 0; frame < 2; ++frame) {
        screen::drawing().pixels[0] = frame == 0 ? 0xFFFF0000u : 0xFF0000FFu;
        // Index 320 * 240 - 1 is pixel (319, 239), the last one. It is set again for each frame
        // because the drawing starts black after every show_frame.
        screen::drawing().pixels[320 * 240 - 1] = 0xFF00FF00u;
        show_frame();
    }
    struct Expect {
        const char* file;
        std::uint32_t corner;
    };
    for (Expect e : {Expect{"first.png", 0xFFFF0000u}, Expect{"second.v2.png", 0xFF0000FFu}}) {
        std::ifstream in(run.snap_dir() / e.file, std::ios::binary);
        ASSERT_TRUE(in) << e.file;
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        std::optional<Picture> picture = decode_png(bytes.data(), bytes.size());
        ASSERT_TRUE(picture) << e.file;
        EXPECT_EQ(picture->width, 320);
        EXPECT_EQ(picture->height, 240);
        EXPECT_EQ(picture->at(0, 0), e.corner) << e.file;
        EXPECT_EQ(picture->at(319, 239), 0xFF00FF00u) << e.file;
        // A pixel nobody drew must come out as opaque black, not as transparent.
        EXPECT_EQ(picture->at(1, 0), 0xFF000000u) << e.file;
    }
}

TEST(Script, SnapThatCannotBeWrittenFails) {
    HeadlessRun run;
    ::setenv("TOVRAK_SNAP_DIR", (run.folder() / "missing" / "deeper").c_str(), 1);
    // No wait comes before the snap, so it runs, and fails, inside start() itself.
    const ProgramEnd ending = program_end_of([&] { run.start("snap x\nframes 1\n"); });
    EXPECT_EQ(ending.code, headless_failure_code);
    EXPECT_NE(ending.detail.find("line 1"), std::string::npos) << ending.detail;
}

// CRC-32 of the RGB bytes of a 320 x 240 frame, built byte by byte here.
std::uint32_t crc_of_rgb(const std::vector<unsigned char>& rgb) {
    // The inner call with a null buffer returns zlib's starting value for the checksum.
    return static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), rgb.data(), rgb.size()));
}

TEST(FramesLog, OneLinePerFrameWithClockAndCrc) {
    HeadlessRun run;
    run.start("frames 3\nend\n");
    set_screen_size(320, 240, 0);
    // At 24 frames a second a frame lasts 41.67 ms. The log keeps whole milliseconds, rounded
    // down, so the three frames are logged at 0, 41 and 83.
    set_frame_rate_limit(24);
    show_frame();                                     // black, at 0 ms
    screen::drawing().pixels[0] = 0xFFFF8001u;        // red 255, green 128, blue 1 at (0, 0)
    screen::drawing().pixels[320 + 2] = 0xFF0000FFu;  // blue at (2, 1)
    show_frame();                                     // at 41.67 ms
    show_frame();                                     // black again, at 83.33 ms

    std::vector<unsigned char> black(320 * 240 * 3, 0);
    std::vector<unsigned char> marked = black;
    marked[0] = 0xFF;
    marked[1] = 0x80;
    marked[2] = 0x01;
    // Pixel (2, 1) is number 322, its three bytes start at 966, and blue is the last of them, byte
    // 968.
    marked[(320 + 2) * 3 + 2] = 0xFF;
    char expected[200];
    std::snprintf(expected, sizeof expected, "1 0 %08x\n2 41 %08x\n3 83 %08x\n", crc_of_rgb(black),
                  crc_of_rgb(marked), crc_of_rgb(black));
    EXPECT_EQ(run.read_frames_log(), expected);
}

TEST(FramesLog, FormatHoldsOverALongRun) {
    HeadlessRun run;
    run.start("frames 30\n");
    set_screen_size(320, 240, 0);
    set_frame_rate_limit(8);
    for (int i = 0; i < 30; ++i) show_frame();
    std::istringstream log(run.read_frames_log());
    std::string line;
    // Frame numbers have no leading zero, while the checksum is always padded to eight lower-case
    // hex digits.
    const std::regex format("([1-9][0-9]*) ([0-9]+) [0-9a-f]{8}");
    int n = 0;
    while (std::getline(log, line)) {
        ++n;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, format)) << line;
        EXPECT_EQ(std::stoi(m[1]), n);
        // Eight frames a second gives exactly 125 ms each, so no rounding is involved: frame 30 is
        // logged at 29 * 125 = 3625.
        EXPECT_EQ(std::stoll(m[2]), (n - 1) * 125) << line;
    }
    // The loop above passes on an empty log too, so the count is what proves that all the lines
    // were written.
    EXPECT_EQ(n, 30);
}

TEST(FramesLog, UnwritableLogIsRefused) {
    HeadlessRun run;
    ::setenv("TOVRAK_FRAMES", (run.folder() / "no" / "such" / "frames.log").c_str(), 1);
    EXPECT_EQ(program_end_of([&] { run.start("frames 1\n"); }).code, headless_failure_code);
}

struct ClockCase {
    double fps;
    const char* script;
    int expected_code;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << one_line(c.script);
}

class ClockLimit : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockLimit, PastOneHourTheRunFails) {
    const ClockCase& c = GetParam();
    HeadlessRun run;
    run.start(c.script);
    set_screen_size(4, 4, 0);  // an hour of frames: small ones
    set_frame_rate_limit(c.fps);
    const ProgramEnd ending = program_end_of([] {
        // The loop has no exit of its own: it stops when the script ends the program or when the
        // clock passes its limit.
        for (;;) show_frame();
    });
    EXPECT_EQ(ending.code, c.expected_code) << c.script << ": " << ending.detail;
    if (c.expected_code != 0) {
        EXPECT_NE(ending.detail.find("one hour"), std::string::npos) << ending.detail;
        EXPECT_GT(run.headless().now_ms(), virtual_clock_limit_ms);
    }
}

// The limit itself is still allowed. At one frame a second the first frame is at 0 ms, so frame
// 3601 falls on 3600000 ms exactly and the run ends normally, while frame 3602 would be at 3601000
// ms and fails.
INSTANTIATE_TEST_SUITE_P(Waits, ClockLimit,
                         testing::Values(ClockCase{1, "ms 3600000\nend\n",
                                                   0},  // reaches it exactly
                                         ClockCase{1, "ms 3600001\nend\n", headless_failure_code},
                                         ClockCase{1, "frames 3602\nend\n", headless_failure_code},
                                         ClockCase{1, "frames 3601\nend\n", 0}));

TEST(ClockLimit, BusyWaitWithoutFramesFailsToo) {
    HeadlessRun run;
    run.start("frames 1\nend\n");  // the waiting screen never shows a frame
    // As no frame is shown, the script never gets past "frames 1" and "end" is never reached. The
    // run has to fail while it is stuck there, and the message names the line it is waiting on.
    const ProgramEnd ending = program_end_of([] {
        for (;;) key_down(32);
    });
    EXPECT_EQ(ending.code, headless_failure_code);
    EXPECT_NE(ending.detail.find("line 1"), std::string::npos) << ending.detail;
}

TEST(Seed, HeadlessRunsRepeatAndFollowTovrakSeed) {
    auto draws = [](const char* seed) {
        HeadlessRun run;
        // Set after the constructor, which clears the variable, and before start(). The run is
        // destroyed when the lambda returns, so no seed carries over to the next call.
        if (seed) ::setenv("TOVRAK_SEED", seed, 1);
        run.start("frames 1\n");
        std::vector<number> values;
        for (int i = 0; i < 20; ++i) values.push_back(random_int(1000000));
        return values;
    };
    // Without a seed the draws must repeat as well, so a headless run can't take its seed from the
    // time.
    EXPECT_EQ(draws(nullptr), draws(nullptr));
    EXPECT_EQ(draws("12345"), draws("12345"));
    EXPECT_NE(draws("12345"), draws("54321"));
    EXPECT_NE(draws(nullptr), draws("12345"));
}

TEST(Seed, MalformedSeedIsRefused) {
    // Letters, trailing letters, a sign and a number beyond 64 bits must each be refused, not read
    // as far as they go.
    for (const char* seed : {"abc", "12x", "-3", "99999999999999999999999"}) {
        HeadlessRun run;
        ::setenv("TOVRAK_SEED", seed, 1);
        EXPECT_EQ(program_end_of([&] { run.start("frames 1\n"); }).code, headless_failure_code)
            << seed;
    }
}

}  // namespace

namespace {

// The engine works in the program's own folder, but the paths a headless run is given
// keep meaning what they meant where it was started.
TEST(WorkingFolder, RelativeRunPathsStayWithTheStartingFolder) {
    HeadlessRun run;
    // The working folder belongs to the whole process, so it is saved here and put back before the
    // checks, whatever they find.
    const std::filesystem::path before = std::filesystem::current_path();
    std::ofstream(run.folder() / "relative.script") << "frames 1\nsnap here\nframes 5\n";
    std::filesystem::current_path(run.folder());
    ::setenv("TOVRAK_FRAMES", "relative.log", 1);
    ::setenv("TOVRAK_SNAP_DIR", "snaps", 1);
    // Turned back on for this test, since the harness switches it off: engine_start then moves to
    // the program's folder, and the relative paths must already have been resolved by that time.
    start_values().use_program_folder = true;
    const ProgramEnd ending = program_end_of([] {
        engine_start("test ", "Tovrak", headless_platform("relative.script"));
        show_frame();
    });
    const std::filesystem::path working = std::filesystem::current_path();
    remove_backend();  // closes the log
    std::filesystem::current_path(before);
    // -1 means that nothing ended the program: one frame was shown and the script still waits for
    // five more.
    EXPECT_EQ(ending.code, -1) << ending.detail;
    EXPECT_EQ(working, std::filesystem::path(program_folder()));
    EXPECT_TRUE(std::filesystem::exists(run.snap_dir() / "here.png"));
    std::ifstream log(run.folder() / "relative.log");
    std::string line;
    EXPECT_TRUE(std::getline(log, line));
    // The first frame is number 1, at 0 ms. The checksum after it doesn't matter here.
    EXPECT_EQ(line.substr(0, 4), "1 0 ");
}

}  // namespace
