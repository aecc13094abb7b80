// What the save fault tests share: a working folder of their own, the game state a
// save and a load work on, and a reading of a save file that is independent of the
// game's own load.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace save_test {

// A fresh folder that is the working folder while the object lives; nothing of its
// INI is left to be written after it.
struct WorkFolder : test_support::TempFolder {
    ~WorkFolder();
};

// The game's state as a game in progress has it, at this level and score.
void playing(double level, double score);
// save_game from that state, with the engine's real file operations unless others are in use.
void save(double level, double score);

struct Saved {
    double level;
    double score;
};
// The level and score a load gives from the file now there, through the game's own
// load_game; nothing when the load takes nothing from it.
std::optional<Saved> load();

// The whole file, or nothing when it cannot be read.
std::optional<std::string> file_bytes(const std::filesystem::path& path);
// The level and score of a file of exactly the five lines a save writes, unmasked;
// nothing for anything else, a cut or mixed file among them.
std::optional<Saved> decode_save(const std::string& bytes);

// Runs `work` in a child process as the user and group 65534, which is not root, its
// standard error written to the file `err_file`; the child's exit status, or -1 when
// it did not end by itself. The child exits 100 and up when it could not become that user.
int as_nobody(const std::function<void()>& work, const std::string& err_file);

}  // namespace save_test
