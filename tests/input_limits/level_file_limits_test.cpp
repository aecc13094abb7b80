// The level file is read in pieces of at most 1023 bytes, each a line of its own, and
// a file of any size is searched without holding more of it than a line.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

#include "engine/arrays.h"
#include "game/level_loader.h"
#include "game/state.h"
#include "tests/input_limits/limit_files.h"
#include "tests/support/made_files.h"

namespace {

void start_as_the_game_does() {
    game::init_game_globals();
    game::level_file = "tovrak.dat";
    game::coin_count = 0;
    engine::dim_text_array(game::level_rows, 20);
    engine::dim_number_array(game::board, 22, 20);
    game::dim_coin_array(game::coins, 40);
}

// The block every case looks for: a wall ring around the player and one coin.
const std::string block_rows = "1111\n1961\n1111\n~\n";

bool loaded_the_block() {
    return engine::number_array_at(game::board, 1, 1) == 1 && game::play_state.player_x == 2 &&
           game::play_state.player_y == 2 && game::coin_count == 1;
}

TEST(LevelFileLimits, ALongLineArrivesInPiecesOf1023Bytes) {
    struct {
        std::size_t filler;  // bytes before the "5" on the same file line
        bool found;
    } const cases[] = {{0, true}, {1022, false}, {1023, true}, {1024, false}, {2046, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filler);
        limits_test::WorkFolder folder;
        test_support::write_text("tovrak.dat", std::string(c.filler, 'x') + "5\n" + block_rows);
        start_as_the_game_does();
        game::current_level = 5;
        game::load_level();
        EXPECT_EQ(loaded_the_block(), c.found);
    }
}

long max_resident_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(LevelFileLimits, AHundredMegabyteFileIsSearchedALineAtATime) {
    limits_test::WorkFolder folder;
    constexpr std::streamoff total = 100LL * 1024 * 1024;
    {
        std::ofstream out("tovrak.dat", std::ios::binary);
        // Junk lines of many lengths, level numbers that are not the one looked for and
        // end lines, then a hole of NUL bytes (one line of nearly 100 MB), then the level.
        for (int n = 0; n < 20000; ++n)
            out << std::string(std::size_t(n % 97), char('a' + n % 26)) << "\n"
                << (n % 3 == 0 ? "~\n" : "") << (n % 5 == 0 ? "7\n" : "");
        const std::string tail = "\n77\n" + block_rows;
        out.seekp(total - std::streamoff(tail.size()));
        out << tail;
        ASSERT_TRUE(out.good());
    }
    ASSERT_EQ(std::filesystem::file_size("tovrak.dat"), std::uintmax_t(total));

    start_as_the_game_does();
    game::current_level = 77;
    const long before = max_resident_kb();
    game::load_level();
    const long grown_kb = max_resident_kb() - before;

    EXPECT_TRUE(loaded_the_block());
    // Holding the file, or any large part of it, would take 100 MB.
    EXPECT_LT(grown_kb, 16 * 1024) << "the search grew the process by " << grown_kb << " kB";
}

}  // namespace
