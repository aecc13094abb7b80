// The INI reader on a file of arbitrary bytes, then a put and a write of it: whatever
// the reader made of the file, the file it writes must read back to the same answers.
// Then the game's load on the same bytes as its save file: it takes a level of the
// game and a whole score, or nothing at all; a file of the five lines a save writes
// gives back exactly the level and score it masks; and whatever a load takes, saved
// again, loads back to the same level and score.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ini.h"
#include "engine/program.h"
#include "fuzz/fuzz_support.h"
#include "game/save_load.h"
#include "game/state.h"

namespace {

using engine::text;

void check(bool holds, const char* what, const text& detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "ini fuzz: %s %s\n", what, detail.c_str());
    std::abort();
}

// Section and key names as a reader of any flavour might take them from the lines:
// the text between "[" and "]", and the text before "=", with and without blanks.
void collect_names(const std::uint8_t* data, std::size_t size, std::vector<text>& sections,
                   std::vector<text>& keys) {
    sections = {"sezione", ""};
    keys = {"IoLo", "IoNo", "IoOo", "IoSi", ""};
    std::size_t start = 0;
    while (start < size && sections.size() < 10 && keys.size() < 12) {
        std::size_t end = start;
        while (end < size && data[end] != '\n') ++end;
        text line(reinterpret_cast<const char*>(data) + start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            const std::size_t close = line.find(']');
            sections.push_back(line.substr(1, close == text::npos ? text::npos : close - 1));
        } else if (const std::size_t eq = line.find('='); eq != text::npos) {
            keys.push_back(line.substr(0, eq));
            const std::size_t first = keys.back().find_first_not_of(" \t");
            const std::size_t last = keys.back().find_last_not_of(" \t");
            if (first != text::npos) keys.push_back(keys.back().substr(first, last - first + 1));
        }
        start = end + 1;
    }
}

// The value after `key` "=" at `at`, digits with an optional "-", up to "\r\n".
bool whole_value(const text& file, std::size_t& at, const char* key, double& value) {
    const text head = text(key) + "=";
    if (file.compare(at, head.size(), head) != 0) return false;
    at += head.size();
    const std::size_t from = at;
    if (at < file.size() && file[at] == '-') ++at;
    const std::size_t digits = at;
    while (at < file.size() && file[at] >= '0' && file[at] <= '9') ++at;
    if (at == digits || at - digits > 10 || file.compare(at, 2, "\r\n") != 0) return false;
    value = std::stod(file.substr(from, at - from));
    at += 2;
    return true;
}

// The level and score of a file of exactly the five lines of a save, unmasked.
bool decode_save(const text& file, double& level, double& score) {
    std::size_t at = 0;
    double lo, no, oo, si;
    if (file.compare(0, 11, "[sezione]\r\n") != 0) return false;
    at = 11;
    if (!whole_value(file, at, "IoLo", lo) || !whole_value(file, at, "IoNo", no) ||
        !whole_value(file, at, "IoOo", oo) || !whole_value(file, at, "IoSi", si) ||
        at != file.size())
        return false;
    const double k = game::save_mask_offset;
    const double b = oo - k;
    const double a = (lo - b) - k;
    level = (no - b) - k;
    score = (si - a) - k;
    return true;
}

void load_as_save_file(const std::uint8_t* data, std::size_t size) {
    fuzz::write_bytes("tovrak.sav", data, size);
    game::init_game_globals();
    game::level_total = 100;
    game::current_level = 55;
    game::play_state.shown_level = 55;
    game::play_state.score = 5555;
    game::load_game();
    engine::ini_open("");
    const auto& p = game::play_state;
    if (game::restart_requested == 1) {
        check(game::current_level == p.shown_level, "a load that left two levels");
        check(game::current_level >= 1 && game::current_level <= 100 &&
                  game::current_level == std::trunc(game::current_level),
              "a load that took a level the game does not have");
        check(std::isfinite(p.score) && p.score == std::trunc(p.score),
              "a load of a score not whole");
    } else {
        check(game::current_level == 55 && p.shown_level == 55 && p.score == 5555,
              "a load that took nothing changed the game");
    }
    if (game::restart_requested == 1) {
        const double loaded_level = game::current_level, loaded_score = p.score;
        game::save_game();
        game::current_level = 55;
        game::play_state.shown_level = 55;
        game::play_state.score = 5555;
        game::restart_requested = 0;
        game::load_game();
        engine::ini_open("");
        check(game::restart_requested == 1, "a save of what a load took does not load",
              engine::number_to_text(loaded_level) + " " + engine::number_to_text(loaded_score));
        check(game::current_level == loaded_level && p.score == loaded_score,
              "a save of what a load took loads another level or score");
    }
    double level = 0, score = 0;
    const text file(reinterpret_cast<const char*>(data), size);
    if (decode_save(file, level, score) && level >= 1 && level <= 100) {
        check(game::restart_requested == 1, "a whole save of a good level was not loaded");
        check(game::current_level == level && p.score == score,
              "a whole save loaded another level or score than it holds");
    }
}

std::vector<text> answers(const std::vector<text>& sections, const std::vector<text>& keys) {
    std::vector<text> out;
    for (const text& s : sections)
        for (const text& k : keys) out.push_back(engine::ini_get(s, k));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_scratch_folder();
    try {
        engine::ini_open("");  // nothing of an earlier input is left to be written
        fuzz::write_bytes("fuzz.ini", data, size);
        engine::ini_open("fuzz.ini");

        std::vector<text> sections, keys;
        collect_names(data, size, sections, keys);
        std::vector<text> before = answers(sections, keys);
        for (const text& value : before)
            check(value == "NO_DATA" || value.size() <= size, "a value longer than the file");

        // The save's own put, on top of whatever the file held.
        engine::ini_put("sezione", "IoLo", "4796");
        check(engine::ini_get("sezione", "IoLo") == "4796", "a put key does not read back");
        for (std::size_t n = 0; n < sections.size(); ++n)
            for (std::size_t m = 0; m < keys.size(); ++m)
                if (sections[n] == "sezione" && keys[m] == "IoLo")
                    before[n * keys.size() + m] = "4796";

        check(engine::ini_flush(), "the INI could not be written in the scratch folder");
        engine::ini_open("fuzz.ini");
        const std::vector<text> after = answers(sections, keys);
        for (std::size_t n = 0; n < after.size(); ++n)
            check(after[n] == before[n], "the written INI reads back otherwise for",
                  "[" + sections[n / keys.size()] + "] " + keys[n % keys.size()] + ": \"" +
                      before[n] + "\" became \"" + after[n] + "\"");
        engine::ini_open("");
        load_as_save_file(data, size);
    } catch (const engine::ProgramEnd&) {
        // Nothing in the INI ends the program; should it ever, that is its own recorded end.
    }
    return 0;
}
