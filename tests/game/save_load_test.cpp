// Saving and loading the level and score through tovrak.sav.
#include "game/save_load.h"

#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/random.h"
#include "game/state.h"
#include "gtest/gtest.h"
#include "tests/support/capture_stderr.h"
#include "tests/support/made_files.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::read_file;
using test_support::TempFolder;

// A whole number, so that std::to_string writes it without decimals. The worked figures below use
// 4713, from 4737 - 4 - K = 20.
const long long K = static_cast<long long>(game::save_mask_offset);

// The file a save with score mask a and level mask b writes.
std::string masked_file(long long a, long long b, long long level, long long score) {
    // A reader undoes the sums in this order: b = IoOo - K, level = IoNo - K - b, a = IoLo - K -
    // b, score = IoSi - K - a. With a = 3, b = 4, level 20 and score 900 the values are 4720,
    // 4737, 4717 and 5616.
    return "[sezione]\r\nIoLo=" + std::to_string(a + b + K) +
           "\r\nIoNo=" + std::to_string(b + level + K) + "\r\nIoOo=" + std::to_string(b + K) +
           "\r\nIoSi=" + std::to_string(a + score + K) + "\r\n";
}

// Sets both levels alike and clears the restart request, so a 1 found there later came from the
// load. The step count is left as it is.
void set_game(double level, double score) {
    game::play_state.shown_level = level;
    game::play_state.score = score;
    game::current_level = level;
    game::restart_requested = 0;
}

class SaveLoad : public testing::Test {
  protected:
    // level_total is set after init_game_globals so that the reset cannot undo it. It is the
    // highest level a load accepts.
    void SetUp() override {
        game::init_game_globals();
        game::level_total = 100;
    }
    TempFolder folder;
};

TEST_F(SaveLoad, FileHoldsTheFiveMaskedLinesInKeyOrder) {
    struct Case {
        double level, score;
    } cases[] = {{1, 0}, {42, 31337}, {100, 110000}, {101, 2500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        engine::seed_random(77);
        // Draws the masks in save_game's order, score mask first; seeding again with 77 makes the
        // save repeat them. Swapping the two draws would change the expected text.
        const long long a = static_cast<long long>(engine::random_int(100));
        const long long b = static_cast<long long>(engine::random_int(100));
        engine::seed_random(77);
        set_game(c.level, c.score);
        game::save_game();
        EXPECT_EQ(read_file("tovrak.sav"), masked_file(a, b, static_cast<long long>(c.level),
                                                       static_cast<long long>(c.score)));
        // Saving changes nothing of the game.
        EXPECT_EQ(game::play_state.shown_level, c.level);
        EXPECT_EQ(game::play_state.score, c.score);
        EXPECT_EQ(game::restart_requested, 0);
    }
}

TEST_F(SaveLoad, StoresTheShownLevelNotTheCurrentOne) {
    set_game(9, 500);
    // Makes the two levels differ, so the 9 read back can only come from shown_level.
    game::current_level = 3;
    game::save_game();
    set_game(50, 0);
    game::load_game();
    EXPECT_EQ(game::current_level, 9);
    EXPECT_EQ(game::play_state.shown_level, 9);
}

TEST_F(SaveLoad, LoadGivesBackTheSavedLevelAndScoreAndAsksForARestart) {
    struct Case {
        double level, score;
    } cases[] = {{1, 0}, {17, 4250}, {100, 109999}, {63, -5000}};
    engine::seed_random(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        set_game(c.level, c.score);
        EXPECT_EQ(test_support::capture_stderr(game::save_game), "");
        set_game(2, 999);
        game::play_state.steps = 40;
        EXPECT_EQ(test_support::capture_stderr(game::load_game), "");
        EXPECT_EQ(game::play_state.shown_level, c.level);
        EXPECT_EQ(game::current_level, c.level);
        EXPECT_EQ(game::play_state.score, c.score);
        EXPECT_EQ(game::restart_requested, 1);
    }
}

TEST_F(SaveLoad, TwoSavesOfOneStateDifferButLoadTheSame) {
    // Seeded once for both saves, so the second draws its masks further along the sequence; the
    // fixed seed makes the outcome repeatable.
    engine::seed_random(2024);
    set_game(12, 3400);
    game::save_game();
    const std::string first = read_file("tovrak.sav");
    game::save_game();
    const std::string second = read_file("tovrak.sav");
    EXPECT_NE(first, second);
    for (const std::string& bytes : {first, second}) {
        test_support::write_text("tovrak.sav", bytes);
        set_game(1, 0);
        game::load_game();
        EXPECT_EQ(game::current_level, 12);
        EXPECT_EQ(game::play_state.score, 3400);
    }
}

TEST_F(SaveLoad, SaveReplacesEveryOtherContentOfTheOldFile) {
    test_support::write_text("tovrak.sav", "[other]\r\nx=1\r\n[sezione]\r\nIoSi=5\r\nextra=7\r\n");
    engine::seed_random(9);
    const long long a = static_cast<long long>(engine::random_int(100));
    const long long b = static_cast<long long>(engine::random_int(100));
    engine::seed_random(9);
    set_game(4, 800);
    game::save_game();
    EXPECT_EQ(read_file("tovrak.sav"), masked_file(a, b, 4, 800));
}

// Even root cannot grow a file past the file-size limit, so the new save cannot
// be written; the old one must survive byte for byte.
TEST_F(SaveLoad, FailedSaveKeepsThePreviousSave) {
    const std::string old_save = masked_file(10, 20, 33, 7000);
    test_support::write_text("tovrak.sav", old_save);
    set_game(90, 99000);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the limit raises SIGXFSZ, which by default ends the process. While it is ignored,
    // the write fails with an error that save_game can report.
    auto* previous_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Only the soft limit goes down, so it can be raised again without privileges. 16 bytes hold
    // just "[sezione]", its line end and "IoLo=", so writing stops before the first value.
    tight.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const std::string said = test_support::capture_stderr(game::save_game);
    // Put back before the checks, because the limit holds for the whole process and would hinder
    // later file writes too.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous_handler);

    EXPECT_EQ(read_file("tovrak.sav"), old_save);
    EXPECT_FALSE(said.empty());
    // The first line break must be the last character, so there is exactly one line. On an empty
    // string both sides would be npos and compare equal, hence the check for emptiness before it.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    // And the old save still loads.
    game::load_game();
    EXPECT_EQ(game::current_level, 33);
    EXPECT_EQ(game::play_state.score, 7000);
}

struct BadSave {
    const char* name;
    std::optional<std::string> bytes;  // no file at all when empty
};

// googletest finds this through the namespace of BadSave, so the two must stay together. Without
// it a failing case would be shown as raw bytes.
void PrintTo(const BadSave& c, std::ostream* out) {
    *out << c.name;
}

class LoadOfABadSave : public SaveLoad, public testing::WithParamInterface<BadSave> {};

TEST_P(LoadOfABadSave, ChangesNothingAndSaysWhy) {
    if (GetParam().bytes) test_support::write_text("tovrak.sav", *GetParam().bytes);
    // Differs from the level 20 and score 900 of the edited files, so a load that stored one value
    // before refusing another would show.
    set_game(7, 1234);
    game::play_state.steps = 15;
    const std::string said = test_support::capture_stderr(game::load_game);
    EXPECT_EQ(game::current_level, 7);
    EXPECT_EQ(game::play_state.shown_level, 7);
    EXPECT_EQ(game::play_state.score, 1234);
    EXPECT_EQ(game::play_state.steps, 15);
    EXPECT_EQ(game::restart_requested, 0);
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

// Changes one value of an otherwise good file, so a refusal can only be due to that value. The key
// must be one that masked_file writes, since the position found is used as it is.
std::string with_value(const std::string& key, const std::string& value) {
    std::string file = masked_file(3, 4, 20, 900);
    const std::size_t at = file.find(key + "=") + key.size() + 1;
    const std::size_t end = file.find("\r\n", at);
    return file.replace(at, end - at, value);
}

std::string without_key(const std::string& key) {
    std::string file = masked_file(3, 4, 20, 900);
    const std::size_t at = file.find(key + "=");
    // The 2 takes the line's own \r\n along, so the missing key is the only difference.
    return file.erase(at, file.find("\r\n", at) + 2 - at);
}

// Some cases are near misses. 4.72e3 equals the right IoLo, 4720, and is refused for its form
// alone. ScoreASaveCannotMaskExactly gives 3 + 9007199254736180 + 4713 = 9007199254740896, still
// below 2^53 = 9007199254740992, but its score is one past the largest that a save accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadOfABadSave,
    testing::Values(BadSave{"NoFile", std::nullopt}, BadSave{"EmptyFile", ""},
                    BadSave{"OtherSection", "[other]\r\nIoLo=1\r\nIoNo=2\r\nIoOo=3\r\nIoSi=4\r\n"},
                    BadSave{"NoIoLo", without_key("IoLo")}, BadSave{"NoIoNo", without_key("IoNo")},
                    BadSave{"NoIoOo", without_key("IoOo")}, BadSave{"NoIoSi", without_key("IoSi")},
                    BadSave{"Letters", with_value("IoNo", "abc")},
                    BadSave{"DigitsThenLetters", with_value("IoOo", "4717abc")},
                    BadSave{"Fraction", with_value("IoSi", "5617.5")},
                    BadSave{"Exponent", with_value("IoLo", "4.72e3")},
                    BadSave{"LoneMinus", with_value("IoSi", "-")},
                    BadSave{"EmptyValue", with_value("IoNo", "")},
                    BadSave{"BlankInside", with_value("IoNo", "47 37")},
                    BadSave{"PastTwoToThe53", with_value("IoSi", "9007199254740993")},
                    BadSave{"ScoreASaveCannotMaskExactly",
                            masked_file(3, 4, 20, 9007199254736180LL)},
                    BadSave{"PlusSign", with_value("IoNo", "+4737")},
                    BadSave{"HugeNumber", with_value("IoSi", "123456789012345678")},
                    BadSave{"LevelZero", masked_file(3, 4, 0, 900)},
                    BadSave{"LevelPastTheLast", masked_file(3, 4, 101, 900)},
                    BadSave{"NegativeLevel", masked_file(3, 4, -2, 900)}),
    [](const testing::TestParamInfo<BadSave>& info) { return std::string(info.param.name); });

// What a save writes, a load reads: whole numbers in plain digits however large,
// up to the largest score whose masked value a double still holds exactly.
TEST_F(SaveLoad, EveryScoreASaveWritesLoadsBack) {
    // Leaves room for K and a score mask of 100: 9007199254740992 - 100 - 4713 = 9007199254736179,
    // so the masked value reaches 2^53 at most.
    const long long largest = (1LL << 53) - 100 - K;
    const long long scores[] = {9999999999LL, 10000000000LL, 123456789012345LL,
                                largest,      -largest,      -10000000001LL};
    engine::seed_random(31);
    for (const long long score : scores) {
        SCOPED_TRACE(score);
        set_game(64, double(score));
        EXPECT_EQ(test_support::capture_stderr(game::save_game), "");
        const std::string file = read_file("tovrak.sav");
        // The search starts at IoLo= because the section name itself contains an e. After that
        // point an exponent, decimal point or plus sign would make the load refuse the file.
        EXPECT_EQ(file.substr(file.find("IoLo=")).find_first_of("e.+"), std::string::npos) << file;
        set_game(2, 999);
        EXPECT_EQ(test_support::capture_stderr(game::load_game), "");
        EXPECT_EQ(game::current_level, 64);
        EXPECT_EQ(game::play_state.score, double(score));
        // And saved again, the same.
        game::save_game();
        set_game(2, 999);
        game::load_game();
        EXPECT_EQ(game::play_state.score, double(score));
    }
}

TEST_F(SaveLoad, AScoreNoSaveHoldsExactlyIsNotSavedAndTheOldSaveStays) {
    const std::string old_save = masked_file(10, 20, 33, 7000);
    // The first score is one more than the largest in the test above. The generator is not seeded
    // here: the refusal must come whatever masks are drawn.
    for (const double score : {9007199254736180.0, -9007199254736180.0, 1e300, 2.5}) {
        SCOPED_TRACE(score);
        test_support::write_text("tovrak.sav", old_save);
        set_game(12, score);
        const std::string said = test_support::capture_stderr(game::save_game);
        EXPECT_NE(said.find("cannot be saved exactly"), std::string::npos) << said;
        EXPECT_EQ(read_file("tovrak.sav"), old_save);
    }
}

TEST_F(SaveLoad, BlanksAndTabsAroundAValueArePassedOver) {
    for (const char* value : {" 4737", "4737 ", "\t4737\t", "  4737 \t "}) {
        SCOPED_TRACE(value);
        test_support::write_text("tovrak.sav",
                                 with_value("IoNo", value));  // level 4737 - 4 - K = 20
        set_game(7, 1234);
        EXPECT_EQ(test_support::capture_stderr(game::load_game), "");
        EXPECT_EQ(game::current_level, 20);
        EXPECT_EQ(game::play_state.score, 900);
    }
}

TEST_F(SaveLoad, HandWrittenSavesOfTheFirstAndLastLevelLoad) {
    // Covers masks of 0 and 100 as well. The second case gives IoLo 4913, IoNo 4913, IoOo 4813 and
    // IoSi 5063.
    struct Case {
        long long a, b, level, score;
    } cases[] = {{0, 0, 1, 0}, {100, 100, 100, 250}, {55, 0, 1, -40}, {0, 77, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        test_support::write_text("tovrak.sav", masked_file(c.a, c.b, c.level, c.score));
        set_game(50, 1);
        game::load_game();
        EXPECT_EQ(game::current_level, c.level);
        EXPECT_EQ(game::play_state.shown_level, c.level);
        EXPECT_EQ(game::play_state.score, c.score);
        EXPECT_EQ(game::restart_requested, 1);
    }
}

TEST_F(SaveLoad, LoadFollowsTheLevelCountInForce) {
    // Replaces the 100 from SetUp, so level 4 is refused and the 2 stays, while level 3 loads.
    game::level_total = 3;
    test_support::write_text("tovrak.sav", masked_file(1, 2, 4, 0));
    set_game(2, 0);
    game::load_game();
    EXPECT_EQ(game::current_level, 2);
    test_support::write_text("tovrak.sav", masked_file(1, 2, 3, 0));
    game::load_game();
    EXPECT_EQ(game::current_level, 3);
}

}  // namespace
