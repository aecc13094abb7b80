#include "tests/game/support.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/arrays.h"
#include "engine/detail/glyphs.h"
#include "engine/detail/png_write.h"
#include "engine/engine_start.h"
#include "engine/headless_backend.h"
#include "engine/screen.h"
#include "game/state.h"

namespace test_support {

namespace fs = std::filesystem;

void prepare_level_state() {
    game::init_game_globals();
    game::level_file = "tovrak.dat";
    engine::dim_text_array(game::level_rows, 20);
    engine::dim_number_array(game::board, 22, 20);
    game::dim_coin_array(game::coins, 40);
}

std::optional<engine::ProgramEnd> program_end_of(const std::function<void()>& body) {
    try {
        body();
    } catch (const engine::ProgramEnd& end) {
        return end;
    }
    return std::nullopt;
}

void start_headless(const std::string& script) {
    {
        std::ofstream out("script.txt", std::ios::binary);
        out << script;
    }
    ::unsetenv("TOVRAK_FRAMES");
    ::unsetenv("TOVRAK_SNAP_DIR");
    engine::start_values().use_program_folder = false;
    engine::engine_start("game_tests ", "Tovrak", engine::headless_platform("script.txt"));
    engine::set_screen_size(320, 240, 0);
}

void write_solid_png(const std::string& name, int width, int height, std::uint32_t colour) {
    const fs::path file = fs::current_path() / name;
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    engine::Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<std::size_t>(width) * height, 0xFF000000u | colour);
    engine::write_png(file.string(), p, false);
}

std::uint32_t rgb_at(const engine::Picture& frame, int x, int y) {
    return frame.at(x, y) & 0xFFFFFFu;
}

std::string text_mismatch(const engine::Picture& frame, const std::string& s, int x, int y,
                          std::uint32_t background) {
    using engine::glyphs::cell_height;
    using engine::glyphs::cell_width;
    for (std::size_t k = 0; k < s.size(); ++k) {
        std::uint32_t cell[cell_height][cell_width];
        engine::glyphs::render_glyph(static_cast<unsigned char>(s[k]), cell);
        for (int gy = 0; gy < cell_height; ++gy) {
            for (int gx = 0; gx < cell_width; ++gx) {
                const int px = x + static_cast<int>(k) * cell_width + gx, py = y + gy;
                if (px < 0 || py < 0 || px >= frame.width || py >= frame.height) continue;
                const bool ink = (cell[gy][gx] >> 24) != 0;
                const std::uint32_t want = ink ? (cell[gy][gx] & 0xFFFFFFu) : background;
                if (rgb_at(frame, px, py) != want) {
                    return "character " + std::to_string(k) + " ('" + std::string(1, s[k]) +
                           "') differs at (" + std::to_string(px) + ", " + std::to_string(py) + ")";
                }
            }
        }
    }
    return "";
}

std::vector<std::string> board_picture() {
    std::vector<std::string> rows(20, std::string(22, '.'));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 22; ++x) {
            const engine::number t = engine::number_array_at(game::board, x, y);
            rows[y][x] = t == 0 ? '.' : t == 1 ? '#' : t == 7 ? '*' : '?';
        }
    }
    for (int k = 1; k <= game::coin_count; ++k) {
        const game::coin& c = game::coins.at(k);
        if (c.x >= 0 && c.x < 22 && c.y >= 0 && c.y < 20)
            rows[static_cast<int>(c.y)][static_cast<int>(c.x)] = '$';
    }
    const auto& p = game::play_state;
    if (p.player_x >= 0 && p.player_x < 22 && p.player_y >= 0 && p.player_y < 20)
        rows[static_cast<int>(p.player_y)][static_cast<int>(p.player_x)] = '@';
    return rows;
}

void set_board_picture(const std::vector<std::string>& rows) {
    engine::dim_number_array(game::board, 22, 20);
    game::coin_count = 0;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            engine::number_array_at(game::board, x, y) = c == '#'                 ? 1
                                                         : (c == '*' || c == '+') ? 7
                                                                                  : 0;
            if (c == '$' || c == '+') {
                game::coin_count = game::coin_count + 1;
                game::coin& k = game::coin_array_at(game::coins, game::coin_count);
                k.x = static_cast<double>(x);
                k.y = static_cast<double>(y);
            }
            if (c == '@') {
                game::play_state.player_x = static_cast<double>(x);
                game::play_state.player_y = static_cast<double>(y);
            }
        }
    }
}

}  // namespace test_support
