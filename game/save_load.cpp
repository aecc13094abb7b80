#include "game/save_load.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "engine/files.h"
#include "engine/random.h"
#include "game/state.h"

namespace game {

namespace {

constexpr const char* save_file = "tovrak.sav";
constexpr number K = save_mask_offset;

// Every value we write is a whole number of a few digits; ten digits at most keeps
// all of load's sums and differences exact in a double.
constexpr std::size_t max_digits = 10;

// The value of a key when it holds a plain whole number ("-" and digits only).
std::optional<number> read_whole_number(const char* key) {
    const text value = engine::ini_get(ini_section, key);
    std::size_t digits_from = (!value.empty() && value[0] == '-') ? 1 : 0;
    const std::size_t digits = value.size() - digits_from;
    if (digits == 0 || digits > max_digits) return std::nullopt;
    for (std::size_t n = digits_from; n < value.size(); ++n)
        if (value[n] < '0' || value[n] > '9') return std::nullopt;
    return engine::text_to_number(value);
}

}  // namespace

// The level and score are masked with two fresh random numbers and the fixed offset.
// The file is written whole beside the old one and renamed over it, so a save that
// fails leaves the previous save as it was.
void save_game() {
    const number a = engine::random_int(100);
    const number b = engine::random_int(100);
    engine::ini_new(save_file);
    ini_section = "sezione";
    engine::ini_put(ini_section, "IoLo", engine::number_to_text((a + b) + K));
    engine::ini_put(ini_section, "IoNo", engine::number_to_text((b + play_state.shown_level) + K));
    engine::ini_put(ini_section, "IoOo", engine::number_to_text(b + K));
    engine::ini_put(ini_section, "IoSi", engine::number_to_text((a + play_state.score) + K));
    if (!engine::ini_flush()) {
        std::cerr << "save: could not write " << save_file << "; the previous save is kept\n";
    }
    engine::ini_open("");
}

// Takes the masks off again and asks the game loop to start the saved level afresh.
// A missing or damaged save changes nothing of the game under way.
void load_game() {
    std::error_code ignored;
    const bool present = std::filesystem::exists(save_file, ignored);
    engine::ini_open(save_file);
    ini_section = "sezione";
    if (!present) {
        std::cerr << "load: there is no " << save_file << " to load\n";
        return;
    }
    const char* keys[] = {"IoLo", "IoNo", "IoOo", "IoSi"};
    number values[4] = {0, 0, 0, 0};
    for (int n = 0; n < 4; ++n) {
        const std::optional<number> value = read_whole_number(keys[n]);
        if (!value) {
            std::cerr << "load: " << save_file << " has no whole number for " << keys[n]
                      << "; nothing loaded\n";
            return;
        }
        values[n] = *value;
    }
    const number b = values[2] - K;
    const number level = (values[1] - b) - K;
    const number a = (values[0] - b) - K;
    const number score = (values[3] - a) - K;
    if (level < 1 || level > level_total) {
        std::cerr << "load: " << save_file << " names level " << engine::number_to_text(level)
                  << ", not one of 1 to " << engine::number_to_text(level_total)
                  << "; nothing loaded\n";
        return;
    }
    play_state.shown_level = level;
    play_state.score = score;
    current_level = level;
    restart_requested = 1;
}

}  // namespace game
