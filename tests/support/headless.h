// The engine run headless for a test, on a script: the script, the frames log and the
// snapshots in one folder, and the engine's start values fresh, apart from staying out
// of the program's own folder (a test's files are in its own folder).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_start.h"
#include "engine/headless_backend.h"
#include "tests/support/temp_folder.h"

namespace test_support {

class HeadlessRun {
  public:
    // In a temporary folder of its own, which is not entered.
    HeadlessRun();
    // In `folder`, which the caller keeps.
    explicit HeadlessRun(const std::filesystem::path& folder);
    // The backend goes (which closes its log) and the run's variables are unset.
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Writes the script and starts the engine on it (which may throw ProgramEnd).
    void start(const std::string& script);
    // Writes the script, for a test that starts the engine itself on platform().
    void write_script(const std::string& script);
    std::filesystem::path script() const { return folder_ / "input.script"; }
    engine::Platform platform() const;
    engine::HeadlessBackend& headless();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path frames_log() const { return folder_ / "frames.log"; }
    std::filesystem::path snap_dir() const { return folder_ / "snaps"; }
    std::string read_frames_log() const;
    // The log's CRC-32 column: one entry for each frame presented.
    std::vector<std::string> frame_crcs() const;

  private:
    void prepare();

    std::optional<TempFolder> own_;
    std::filesystem::path folder_;
};

// Starts the engine headless on `script` in the current folder, with the screen the
// game's start-up sets: 320 x 240 at 24 frames a second. The run lasts until the next
// call or the end of the test's process.
HeadlessRun& start_headless(const std::string& script);

// Frames presented since the engine last started.
int frames_presented();

}  // namespace test_support
