/*
 * Draws the tally on its panel, banks the points in play_state.score and then blocks on the B
 * button. The old score is printed before the sum and the new one after it, so the order of the
 * steps matters. The step count is cleared only once the bonus has been worked out from it.
 */
#include "game/results_screen.h"

#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/show_frame.h"
#include "engine/sprites.h"
#include "game/state.h"

namespace game {

namespace {

constexpr number results_panel_slot = 22;
constexpr number bonus_base = 1000;  // the bonus is 1000 - steps, while steps < 1000
constexpr number level_points = 100;

engine::text six_wide(const char* label, number value) {
    return engine::concat_literal_text(label, engine::format_number(6, 0, value));
}

}  // namespace

void show_results_screen() {
    play_state_record& p = play_state;
    engine::draw_sprite(results_panel_slot, 40, 50);
    engine::print_text("      Congratulations!      ", 45, 54);
    // The game loop has already moved current_level on to the next level, hence the minus one.
    engine::print_text(
        engine::concat_literal_number(" You passed the level n. ", current_level - 1), 45, 65);
    engine::print_text(six_wide("      Points: ", p.score), 45, 85);
    if (p.steps < bonus_base) {
        engine::print_text(six_wide("      Bonus : ", bonus_base - p.steps), 45, 100);
        engine::print_text(six_wide("  End Level : ", level_points), 45, 115);
        // With 200 steps and a score of 500 this gives 500 + 800 + 100 = 1400; 999 steps still
        // earn a bonus of 1.
        p.score = (p.score + (bonus_base - p.steps)) + level_points;
    } else {
        engine::print_text("    Bonus : none ", 45, 100);
        engine::print_text(six_wide(" End Level: ", level_points), 45, 115);
        p.score = p.score + level_points;
    }
    engine::print_text(six_wide("       Score: ", p.score), 45, 130);
    engine::print_text("   Press B for next level", 44, 165);
    p.steps = 0;
    // The waits below show no frame, so the panel has to be presented here.
    engine::show_frame();

    // B pressed, then released; no frames while waiting.
    while (engine::key_down(engine::key_b) != 1) {
    }
    while (engine::key_down(engine::key_b) == 1) {
    }
}

}  // namespace game
