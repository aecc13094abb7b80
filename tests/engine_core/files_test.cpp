/*
 * Checks text reading through numbered channels against real files written to a temporary folder.
 * A test writes bytes, opens them on a channel from 0 to 7, reads lines until the channel reports
 * its end, and compares the result. The channels and the error record belong to the engine, not to
 * a test, so the fixture resets both around a test. Calls expected to end the program run inside
 * program_end_of, which hands back the code and detail to check: 3 for nothing left to read, 7 for
 * a bad channel number.
 */
#include "engine/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <limits>
#include <vector>

#include "engine/program.h"
#include "tests/support/program_end.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::number;
using engine::ProgramEnd;
using engine::text;

// Every line read_line gives until the channel reports its end.
std::vector<text> read_all_lines(number channel) {
    // The end is asked for before each read because read_line on an exhausted channel ends the
    // program with error 3. An empty file or a closed channel therefore gives an empty list.
    std::vector<text> lines;
    while (engine::end_of_channel(channel) == 0) {
        text line;
        engine::read_line(channel, line);
        lines.push_back(line);
    }
    return lines;
}

using test_support::program_end_of;

// Starts a test with a cleared error record and leaves no channel open behind it, so a code or
// file from one test cannot decide the outcome of the next.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::clear_error_record(); }
    void TearDown() override {
        // Closing a channel that was never opened is allowed, so the loop needs no record of which
        // ones a test used.
        for (int c = 0; c < 8; ++c) engine::close_channel(c);
    }
    test_support::TempFolder folder{false};
};

TEST_F(FilesTest, SplitsLinesAtTheirEnds) {
    struct Case {
        const char* name;
        text bytes;
        std::vector<text> lines;
    };
    // The lengths sit around the 1023 bytes that one read takes at most, line end included. 1022
    // bytes and "\n" just fit, so the end is stripped. With 1022 bytes and "\r\n" the piece stops
    // after the "\r", which stays in the line, and the "\n" left over reads as an empty line.
    const text l1023(1023, 'a'), l1022(1022, 'b'), l2000(2000, 'c');
    const Case cases[] = {
        {"crlf", "1\r\n~\r\n", {"1", "~"}},
        {"lf", "1\n~\n", {"1", "~"}},
        {"no end on the last line", "1\n~", {"1", "~"}},
        {"lone cr stays", "a\rb\n\r", {"a\rb", "\r"}},
        {"cr cr lf", "a\r\r\n", {"a\r"}},
        {"blank lines", "\n\r\n\n", {"", "", ""}},
        {"1022 and its end", l1022 + "\n", {l1022}},
        {"1023: the end comes as a line of its own", l1023 + "\n", {l1023, ""}},
        {"1023 without an end", l1023, {l1023}},
        {"2000 in two pieces", l2000 + "\nx\n", {l2000.substr(0, 1023), l2000.substr(0, 977), "x"}},
        {"cr split from its lf", l1022 + "\r\n", {l1022 + "\r", ""}},
        {"a nul byte is kept", text("a\0b\n", 4), {text("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        // The same file name is written again for each case, which is why the channel is closed at
        // the bottom of the loop.
        const std::string path = folder.write("lines.txt", c.bytes);
        ASSERT_EQ(engine::open_channel(0, path, 1), 1) << c.name;
        EXPECT_EQ(read_all_lines(0), c.lines) << c.name;
        engine::close_channel(0);
    }
}

// The end is known once the last byte is consumed, unlike C's feof, which needs a failed read
// first. Loops that test the end before reading depend on this, or they would read once too often.
TEST_F(FilesTest, EndComesAsSoonAsTheLastByteIsRead) {
    const std::string path = folder.write("level.dat", "7\n");
    engine::open_channel(0, path, 1);
    EXPECT_EQ(engine::end_of_channel(0), 0);
    text line;
    engine::read_line(0, line);
    EXPECT_EQ(line, "7");
    EXPECT_EQ(engine::end_of_channel(0), 1);
    // One read too many ends the program, and the detail must name the file so the message tells
    // which one ran out.
    const ProgramEnd end = program_end_of([&] { engine::read_line(0, line); });
    EXPECT_EQ(end.code, 3);
    EXPECT_EQ(engine::error_record().code, 3);
    EXPECT_NE(end.detail.find(path), std::string::npos) << end.detail;
}

TEST_F(FilesTest, EndIsSeenAtEveryFileSize) {
    // Sizes around the reader's 64 KiB window: the end must show wherever it falls.
    const std::string row = "abcdefghijklmno\n";
    for (std::size_t size : {1u, 15u, 16u, 17u, 65535u, 65536u, 65537u, 131072u, 131073u}) {
        std::string bytes;
        while (bytes.size() < size) bytes += row;
        // Whole rows overshoot the wanted size, and the cut brings the file to exactly that many
        // bytes. For 17 that leaves one row and "a".
        bytes.resize(size);
        engine::open_channel(0, folder.write("sized.dat", bytes), 1);
        const std::vector<text> lines = read_all_lines(0);
        // Rows are 16 bytes with their "\n", so the count rounds up: 16 bytes give 1 line, 17 give
        // 2, and 65537 give 4097.
        EXPECT_EQ(lines.size(), (size + 15) / 16) << size;
        // The last line is a whole row without its "\n", or the cut-off rest of one.
        const std::size_t last = size % 16 == 0 ? 15 : size % 16;
        // The size check above does not stop the test, and back() on an empty vector is undefined.
        if (!lines.empty()) {
            EXPECT_EQ(lines.back(), row.substr(0, last)) << size;
        }
        text line;
        EXPECT_EQ(program_end_of([&] { engine::read_line(0, line); }).code, 3) << size;
        engine::close_channel(0);
    }
}

TEST_F(FilesTest, AnEmptyFileHasNothingToRead) {
    const std::string path = folder.write("empty.dat", "");
    EXPECT_EQ(engine::open_channel(0, path, 1), 1);
    // The end shows before any read, so a loop over an empty file never enters its body.
    EXPECT_EQ(engine::end_of_channel(0), 1);
    text line = "kept";
    EXPECT_EQ(program_end_of([&] { engine::read_line(0, line); }).code, 3);
}

TEST_F(FilesTest, ReadingAClosedChannelEndsWithError3) {
    text line;
    const ProgramEnd never = program_end_of([&] { engine::read_line(2, line); });
    EXPECT_EQ(never.code, 3);
    EXPECT_NE(never.detail.find("channel 2"), std::string::npos) << never.detail;
    // A closed channel counts as being at its end, so asking is harmless while reading is an
    // error.
    EXPECT_EQ(engine::end_of_channel(2), 1);

    engine::open_channel(2, folder.write("a.txt", "a\n"), 1);
    engine::close_channel(2);
    engine::close_channel(2);  // closing twice is harmless
    EXPECT_EQ(program_end_of([&] { engine::read_line(2, line); }).code, 3);
}

TEST_F(FilesTest, ChannelsOutsideZeroToSevenEndWithError7) {
    const std::string path = folder.write("a.txt", "a\n");
    // Besides the near misses 8 and -1, the list holds values that must be rejected before any
    // conversion to an integer: NaN, and 1e300, which no integer type can hold. Converting either
    // is undefined in C++.
    const number bad[] = {8, -1, 100, std::numeric_limits<double>::quiet_NaN(), 1e300};
    text line;
    for (number c : bad) {
        EXPECT_EQ(program_end_of([&] { engine::open_channel(c, path, 1); }).code, 7) << c;
        EXPECT_EQ(program_end_of([&] { engine::read_line(c, line); }).code, 7) << c;
        EXPECT_EQ(program_end_of([&] { engine::end_of_channel(c); }).code, 7) << c;
        EXPECT_EQ(program_end_of([&] { engine::close_channel(c); }).code, 7) << c;
    }
    // Channel numbers are truncated toward zero: 7.9 is channel 7.
    EXPECT_EQ(engine::open_channel(7.9, path, 1), 1);
    // Reading through 7 shows that the open with 7.9 really landed on that channel.
    engine::read_line(7, line);
    EXPECT_EQ(line, "a");
}

TEST_F(FilesTest, ChannelsAreIndependentAndReopeningClosesFirst) {
    const std::string a = folder.write("a.txt", "a1\na2\n");
    const std::string b = folder.write("b.txt", "b1\n");
    engine::open_channel(0, a, 1);
    engine::open_channel(1, b, 1);
    text line;
    // The reads alternate between the channels, so a position shared by both would show up as a
    // wrong or skipped line.
    engine::read_line(0, line);
    EXPECT_EQ(line, "a1");
    engine::read_line(1, line);
    EXPECT_EQ(line, "b1");
    engine::read_line(0, line);
    EXPECT_EQ(line, "a2");
    // Opened again, a channel starts from the top of its new file.
    engine::open_channel(0, b, 1);
    // The second file is now open on channels 0 and 1 together. Channel 1 has already read "b1",
    // yet channel 0 gets it again, since the position belongs to the channel and not to the file.
    engine::read_line(0, line);
    EXPECT_EQ(line, "b1");
    // A failed open leaves the channel closed, not holding the old file.
    testing::internal::CaptureStdout();
    EXPECT_EQ(engine::open_channel(1, folder.file("missing.txt"), 1), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(engine::end_of_channel(1), 1);
}

TEST_F(FilesTest, AMissingFilePrintsTheLookupsLine) {
    // The name is only built, not written, so the open has to fail. It returns 0 and prints one
    // line with the name as asked for, and the program goes on until something reads the channel.
    const std::string path = folder.file("tovrak.dat");
    testing::internal::CaptureStdout();
    EXPECT_EQ(engine::open_channel(0, path, 1), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "FILE: cannot open " + path + "\n");
    text line;
    EXPECT_EQ(program_end_of([&] { engine::read_line(0, line); }).code, 3);
}

TEST_F(FilesTest, OnlyPlainFilesAreOpened) {
    std::filesystem::create_directory(folder.file("dir.dat"));
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo(folder.file("pipe.dat").c_str(), 0600), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(engine::open_channel(0, folder.file("dir.dat"), 1), 0);
    EXPECT_EQ(engine::open_channel(0, folder.file("pipe.dat"), 1), 0);  // must not block
    EXPECT_EQ(engine::open_channel(0, "", 1), 0);
    // The file x.dat exists, and the name asked for is its path followed by a nul byte and "y".
    // Passed on as a C string it would stop at the nul and open x.dat, so such a name must be
    // refused.
    EXPECT_EQ(engine::open_channel(0, folder.write("x.dat", "x") + std::string(1, '\0') + "y", 1),
              0);
    testing::internal::GetCapturedStdout();
}

TEST_F(FilesTest, LetterCaseFallbackInTheSameFolder) {
    // An exact name wins over other spellings, and the all-capitals one wins over a mixed one.
    // Only the last part of the path is matched loosely: sub/LEVEL.DAT is found for sub/level.dat,
    // but SUB/level.dat is not. The cases need a file system that tells letter case apart.
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;  // name, first line
        std::string asked;
        const char* expected;  // first line read, or nullptr when nothing opens
    };
    const Case cases[] = {
        {{{"TOVRAK.DAT", "upper"}}, "tovrak.dat", "upper"},
        {{{"Tovrak.Dat", "mixed"}}, "tovrak.dat", "mixed"},
        {{{"tovrak.dat", "exact"}, {"TOVRAK.DAT", "upper"}}, "tovrak.dat", "exact"},
        {{{"TOVRAK.DAT", "upper"}, {"Tovrak.dat", "mixed"}}, "tovrak.dat", "upper"},
        {{{"tovrak.dat2", "longer"}}, "tovrak.dat", nullptr},
        {{{"sub/tovrak.dat", "deeper"}}, "tovrak.dat", nullptr},
        {{{"sub/LEVEL.DAT", "in sub"}}, "sub/level.dat", "in sub"},
        {{{"SUB/level.dat", "folder case"}}, "sub/level.dat", nullptr},
    };
    int round = 0;
    for (const Case& c : cases) {
        // A fresh folder per case keeps spellings left by an earlier case from being found.
        test_support::TempFolder here{false};
        for (const auto& [name, line] : c.files) {
            std::filesystem::create_directories(
                std::filesystem::path(here.file(name)).parent_path());
            here.write(name, line + "\n");
        }
        testing::internal::CaptureStdout();
        const number opened = engine::open_channel(0, here.file(c.asked), 1);
        testing::internal::GetCapturedStdout();
        if (!c.expected) {
            EXPECT_EQ(opened, 0) << "case " << round;
        } else {
            ASSERT_EQ(opened, 1) << "case " << round;
            text line;
            engine::read_line(0, line);
            EXPECT_EQ(line, c.expected) << "case " << round;
        }
        engine::close_channel(0);
        ++round;
    }
}

TEST_F(FilesTest, RelativeNamesAreTakenFromTheWorkingFolder) {
    const auto before = std::filesystem::current_path();
    folder.write("Tovrak.DAT", "here\n");
    std::filesystem::current_path(folder.path());
    const number opened = engine::open_channel(0, "tovrak.dat", 1);
    text line;
    // Reading after a failed open would end the program here and skip the line that restores the
    // working folder, which the whole process shares.
    if (opened == 1) engine::read_line(0, line);
    std::filesystem::current_path(before);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(line, "here");
}

TEST_F(FilesTest, LongFilesAreReadAcrossTheBuffer) {
    // Lines of varying length, so that every kind of line meets a buffer boundary.
    std::string bytes;
    std::vector<text> expected;
    for (int k = 0; bytes.size() < 3 * 1024 * 1024; ++k) {
        // The filler grows by 37 and wraps at 1100, and the number makes the line identifiable.
        // For k = 29 it is 1073 times "d" and then "29", 1075 bytes, which arrive as pieces of
        // 1023 and 52. No line is long enough for a third piece.
        text line(static_cast<std::size_t>(k * 37 % 1100), static_cast<char>('a' + k % 26));
        line += std::to_string(k);
        // Lines past 1023 bytes arrive as a first piece of 1023 and the rest; lengths
        // where the line end itself would be cut off are left out here (tested above).
        if (line.size() >= 1022 && line.size() <= 1024) continue;
        bytes += line + (k % 3 ? "\r\n" : "\n");
        if (line.size() > 1023) {
            expected.push_back(line.substr(0, 1023));
            line = line.substr(1023);
        }
        expected.push_back(line);
    }
    engine::open_channel(3, folder.write("long.dat", bytes), 1);
    const std::vector<text> lines = read_all_lines(3);
    // The loop below indexes both lists by the same k, so a difference in length has to stop the
    // test first.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t k = 0; k < lines.size(); ++k) ASSERT_EQ(lines[k], expected[k]) << "line " << k;
}

TEST_F(FilesTest, DeleteFileRemovesOnlyPlainFiles) {
    const std::string path = folder.write("tovrak.sav", "x");
    EXPECT_EQ(engine::delete_file(path), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(engine::delete_file(path), 0);
    // An empty folder is the telling case, because std::filesystem::remove would delete it just as
    // it does a file.
    std::filesystem::create_directory(folder.file("empty"));
    EXPECT_EQ(engine::delete_file(folder.file("empty")), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.file("empty")));
    EXPECT_EQ(engine::delete_file(""), 0);
}

}  // namespace
