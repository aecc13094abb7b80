// One game frame as the game loop draws it: the board of a full 20 x 18 level
// with 15 coins, the side panel, and show_frame into the headless frame buffer; beside
// it, in the same run, the copy of one frame (a game frame should cost at most ten).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/arrays.h"
#include "engine/backend.h"
#include "engine/detail/png_write.h"
#include "engine/engine_start.h"
#include "engine/headless_backend.h"
#include "engine/picture.h"
#include "engine/program.h"
#include "engine/screen.h"
#include "engine/show_frame.h"
#include "engine/sprites.h"
#include "frame_copy.h"
#include "game/board_drawing.h"
#include "game/state.h"

namespace {

namespace fs = std::filesystem;

void write_sprite(const fs::path& folder, const char* name, int width, int height,
                  std::uint32_t colour) {
    engine::Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<std::size_t>(width) * height, 0xFF000000u | colour);
    // A transparent corner, as the real pictures have.
    p.pixels[0] = 0;
    engine::write_png((folder / name).string(), p, true);
}

// Sprites, font-less engine, headless backend without pacing, and a level whose
// 20 x 18 cells are all walls and bases with 15 coins on it.
void set_up_frame() {
    const fs::path folder =
        fs::temp_directory_path() / ("tovrak-bench-game-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    write_sprite(folder, "wall.png", 13, 13, 0xAA0000);
    write_sprite(folder, "coin.png", 13, 13, 0xDDDD00);
    write_sprite(folder, "base.png", 13, 13, 0x00AA00);
    write_sprite(folder, "player.png", 13, 13, 0x0000CC);
    write_sprite(folder, "panel.png", 61, 240, 0x555555);

    game::init_game_globals();
    engine::start_values().use_program_folder = false;
    engine::set_screen_size(320, 240, 0);
    engine::install_backend(std::make_unique<engine::HeadlessBackend>(
        engine::parse_input_script("frames 999999999999\n", "bench"),
        engine::HeadlessBackend::Settings{}));
    engine::set_frame_rate_limit(0);  // no pacing: the frame's own work alone
    engine::load_sprite((folder / "wall.png").string(), 1);
    engine::load_sprite((folder / "coin.png").string(), 6);
    engine::load_sprite((folder / "base.png").string(), 7);
    engine::load_sprite((folder / "player.png").string(), 9);
    engine::load_sprite((folder / "panel.png").string(), 20);
    fs::remove_all(folder);

    engine::dim_number_array(game::board, 22, 20);
    game::dim_coin_array(game::coins, 40);
    for (int y = 1; y <= 18; ++y)
        for (int x = 1; x <= 20; ++x)
            engine::number_array_at(game::board, x, y) = (x + y) % 2 == 0 ? 1 : 7;
    game::coin_count = 15;
    for (int k = 1; k <= 15; ++k) game::coins.at(k) = {static_cast<double>(k + 2), 9};
    game::play_state.player_x = 10;
    game::play_state.player_y = 12;
    game::play_state.shown_level = 57;
    game::play_state.steps = 312;
    game::play_state.score = 48210;
}

void BM_GameFrame(benchmark::State& state) {
    set_up_frame();
    for (double slot : {1, 6, 7, 9, 20}) {
        const engine::Picture* p = engine::sprite_picture(slot);
        if (!p || p->empty()) {
            state.SkipWithError("a sprite did not load");
            return;
        }
    }
    for (auto _ : state) {
        game::draw_board();
        game::draw_hud();
        engine::show_frame();
        benchmark::DoNotOptimize(engine::presented_frame().pixels.data());
    }
    engine::remove_backend();
}
BENCHMARK(BM_GameFrame);

}  // namespace

BENCHMARK_MAIN();
