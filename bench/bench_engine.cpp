// One game-like frame drawn and shown through the headless backend, beside a plain
// copy of one 320 x 240 frame: a frame should cost no more than about ten copies.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/detail/png_write.h"
#include "engine/engine_start.h"
#include "engine/fonts.h"
#include "engine/headless_backend.h"
#include "engine/picture.h"
#include "engine/program.h"
#include "engine/screen.h"
#include "engine/show_frame.h"
#include "engine/sprites.h"
#include "frame_copy.h"

namespace {

using namespace engine;

constexpr int cell = 13;

Picture solid(int width, int height, std::uint32_t colour) {
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<std::size_t>(width) * height, colour);
    return p;
}

// A round figure in a square: the corners are the transparent colour.
Picture round(int side, std::uint32_t colour) {
    Picture p = solid(side, side, colour);
    const int r = side / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if ((x - r) * (x - r) + (y - r) * (y - r) > r * r)
                p.pixels[static_cast<std::size_t>(y) * side + x] = transparent_key;
    return p;
}

// A headless engine with the game's sprite slots filled from pictures of their sizes.
class GameLikeFrame {
  public:
    GameLikeFrame() {
        folder_ =
            std::filesystem::temp_directory_path() / ("tovrak-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "bench.script") << "frames 999999999999\n";
        ::unsetenv("TOVRAK_FRAMES");
        start_values().use_program_folder = false;
        engine_start("bench_engine ", "Tovrak", headless_platform(folder_ / "bench.script"));
        set_screen_size(320, 240, 0);
        set_frame_rate_limit(0);  // no pacing: the virtual clock stands still
        load(1, solid(cell, cell, 0xFF806040u));
        load(6, round(cell, 0xFFE0C020u));
        load(7, round(cell, 0xFF2040C0u));
        load(9, round(cell, 0xFF20A020u));
        load(20, solid(61, 240, 0xFF404040u));
        // A board of 20 x 20 cells, a wall around it and about 150 walls in all.
        for (int row = 0; row < 20; ++row)
            for (int column = 0; column < 20; ++column) {
                bool edge = row == 0 || row == 19 || column == 0 || column == 19;
                bool inner_wall = (row * 7 + column * 3) % 5 == 0;
                int code = edge || inner_wall ? 1 : (row * 20 + column) % 37 == 0 ? 7 : 0;
                board_.push_back(code);
            }
        board_.pop_back();  // 399 draws, as the game makes
    }
    ~GameLikeFrame() {
        remove_backend();
        ::unsetenv("TOVRAK_SCRIPT");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void draw_and_show() {
        for (std::size_t i = 0; i < board_.size(); ++i)
            draw_sprite(board_[i], static_cast<double>(i % 20) * cell,
                        static_cast<double>(i / 20) * cell);
        for (int coin = 0; coin < 10; ++coin) draw_sprite(6, (3 + coin) * cell, 5 * cell);
        draw_sprite(9, 4 * cell, 8 * cell);
        draw_sprite(20, 259, 0);
        for (int line = 0; line < 8; ++line) print_text("LEVEL 100", 262, 20 + line * 25);
        show_frame();
    }

    int walls() const { return static_cast<int>(std::count(board_.begin(), board_.end(), 1)); }

  private:
    void load(int slot, const Picture& picture) {
        std::string path = (folder_ / ("slot" + std::to_string(slot) + ".png")).string();
        write_png(path, picture, false);
        load_sprite(path, slot);
    }

    std::filesystem::path folder_;
    std::vector<int> board_;
};

void BM_GameLikeFrame(benchmark::State& state) {
    GameLikeFrame frame;
    for (auto _ : state) frame.draw_and_show();
    state.counters["walls"] = frame.walls();
}
BENCHMARK(BM_GameLikeFrame);

}  // namespace

BENCHMARK_MAIN();
