#include "game/save_load.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "engine/files.h"
#include "engine/ini.h"
#include "engine/random.h"
#include "game/state.h"

namespace game {

namespace {

constexpr const char* save_file = "tovrak.sav";
constexpr number K = save_mask_offset;

// Beyond 2^53 a double no longer holds every whole number. The file's values stay
// within it, and so does a score with its mask (up to 100) and K added, so every sum
// and difference of a save and of a load is exact and the next save writes the same.
constexpr std::int64_t largest_exact = std::int64_t(1) << 53;
constexpr std::int64_t largest_score = largest_exact - 100 - std::int64_t(K);

// A whole number in plain digits, "-" in front when negative, however large.
std::string digits_of(std::int64_t value) {
    return std::to_string(value);
}

bool savable_score(number score) {
    return std::fabs(score) <= double(largest_score) && score == std::trunc(score);
}

// The value of a key when it holds a whole number: "-" and digits, blanks and tabs
// around them passed over, no larger than a double holds exactly.
std::optional<std::int64_t> read_whole_number(const char* key) {
    const text value = engine::ini_get(ini_section, key);
    const std::size_t from = value.find_first_not_of(" \t");
    if (from == text::npos) return std::nullopt;
    const std::size_t to = value.find_last_not_of(" \t") + 1;
    const bool negative = value[from] == '-';
    const std::size_t digits_from = from + (negative ? 1 : 0);
    if (digits_from == to || to - digits_from > 16) return std::nullopt;
    std::int64_t magnitude = 0;
    for (std::size_t n = digits_from; n < to; ++n) {
        if (value[n] < '0' || value[n] > '9') return std::nullopt;
        magnitude = magnitude * 10 + (value[n] - '0');
    }
    if (magnitude > largest_exact) return std::nullopt;
    return negative ? -magnitude : magnitude;
}

void say_why_not_written(const engine::FileWrite& written) {
    const text why = engine::file_error_reason(written.error);
    if (written.outcome == engine::FileWrite::failed_in_place)
        std::cerr << "save: could not write " << save_file << " in place (" << why
                  << "); it may hold part of this save\n";
    else
        std::cerr << "save: could not write " << save_file << " (" << why
                  << "); the previous save is kept\n";
}

}  // namespace

// The level and score are masked with two fresh random numbers and the fixed offset.
// The file is written whole beside the old one and renamed over it, so a save that
// fails leaves the previous save as it was; where the folder lets no new file be made
// but the save file itself may be written, it is written in place.
void save_game() {
    const number a = engine::random_int(100);
    const number b = engine::random_int(100);
    if (!savable_score(play_state.score) || !savable_score(play_state.shown_level)) {
        std::cerr << "save: a score of " << engine::number_to_text(play_state.score) << " at level "
                  << engine::number_to_text(play_state.shown_level)
                  << " cannot be saved exactly; the previous save is kept\n";
        return;
    }
    auto stored = [](number value) { return digits_of(static_cast<std::int64_t>(value)); };
    engine::ini_new(save_file);
    ini_section = "sezione";
    engine::ini_put(ini_section, "IoLo", stored((a + b) + K));
    engine::ini_put(ini_section, "IoNo", stored((b + play_state.shown_level) + K));
    engine::ini_put(ini_section, "IoOo", stored(b + K));
    engine::ini_put(ini_section, "IoSi", stored((a + play_state.score) + K));
    const engine::FileWrite written = engine::ini_flush();
    if (!written) say_why_not_written(written);
    if (written.outcome == engine::FileWrite::in_place)
        std::cerr << "save: " << save_file << " was written in place, as its folder lets no new "
                  << "file be made beside it (" << engine::file_error_reason(written.error)
                  << ")\n";
    engine::ini_open("");
}

// Takes the masks off again and asks the game loop to start the saved level afresh.
// A missing or damaged save changes nothing of the game under way.
void load_game() {
    const text unreadable = engine::unreadable_reason(save_file);
    engine::ini_open(save_file);
    ini_section = "sezione";
    if (!unreadable.empty()) {
        std::cerr << "load: cannot read " << save_file << " (" << unreadable
                  << "); nothing loaded\n";
        return;
    }
    const char* keys[] = {"IoLo", "IoNo", "IoOo", "IoSi"};
    std::int64_t values[4] = {0, 0, 0, 0};
    for (int n = 0; n < 4; ++n) {
        const std::optional<std::int64_t> value = read_whole_number(keys[n]);
        if (!value) {
            std::cerr << "load: " << save_file << " has no whole number for " << keys[n]
                      << "; nothing loaded\n";
            return;
        }
        values[n] = *value;
    }
    // In whole numbers, where every step is exact; each value is within 2^53.
    const std::int64_t k = std::int64_t(K);
    const std::int64_t b = values[2] - k;
    const std::int64_t level = (values[1] - b) - k;
    const std::int64_t a = (values[0] - b) - k;
    const std::int64_t score = (values[3] - a) - k;
    if (level < 1 || level > std::int64_t(level_total)) {
        std::cerr << "load: " << save_file << " names level " << digits_of(level)
                  << ", not one of 1 to " << engine::number_to_text(level_total)
                  << "; nothing loaded\n";
        return;
    }
    if (score < -largest_score || score > largest_score) {
        std::cerr << "load: " << save_file << " holds a score of " << digits_of(score)
                  << ", beyond what a save holds exactly; nothing loaded\n";
        return;
    }
    play_state.shown_level = number(level);
    play_state.score = number(score);
    current_level = number(level);
    restart_requested = 1;
}

}  // namespace game
