// The headless backend: no window and no sound, a virtual clock, and the console's
// controls driven by an input script, so that whole runs repeat exactly.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/engine_start.h"

namespace engine {

// The status of a headless run that the harness itself refuses: a malformed script,
// a frames log or snap that cannot be written, a virtual clock past its limit.
inline constexpr int headless_failure_code = 2;
// The largest input script read: far more than any run needs, little enough to hold whole.
inline constexpr std::size_t max_script_bytes = 4u * 1024 * 1024;
// How much of an unknown word a refusal quotes.
inline constexpr std::size_t max_quoted_word = 80;
// A run whose virtual clock passes this is waiting for something that never comes.
inline constexpr double virtual_clock_limit_ms = 60.0 * 60.0 * 1000.0;

struct ScriptCommand {
    enum Kind { press, release, frames, ms, snap, end };
    Kind kind = end;
    ControlSet controls = 0;  // press, release
    std::uint64_t count = 0;  // frames, ms
    std::string name;         // snap
    int line = 0;             // where the script says it
};

// One command a line; `#` starts a comment; blank lines are skipped; the end of the
// script adds an `end`. A malformed line ends the program (headless_failure_code) with
// a detail naming `source` and the line.
std::vector<ScriptCommand> parse_input_script(const std::string& script, const std::string& source);

// The control a script names ("A", "START", "VOLUP", ...), 0 for none.
ControlSet script_control(const std::string& word);

// A headless run of the script file `script_path`, its frames log and snap folder from
// TOVRAK_FRAMES and TOVRAK_SNAP_DIR. Headless runs repeat exactly: the seed is fixed
// unless TOVRAK_SEED gives one (anything but a whole number ends the program with
// headless_failure_code).
Platform headless_platform(const std::string& script_path);

class HeadlessBackend : public Backend {
  public:
    struct Settings {
        std::string frames_log;  // empty: no log
        std::string snap_dir;    // empty: the current folder
        int width = 320;         // the black frame on screen before the first present
        int height = 240;
    };

    // Reads and checks the script file (a regular file of at most max_script_bytes;
    // anything else ends the program with headless_failure_code), then takes the
    // frames log from TOVRAK_FRAMES and the snap folder from TOVRAK_SNAP_DIR.
    HeadlessBackend(const std::string& script_path, int width, int height);
    HeadlessBackend(std::vector<ScriptCommand> commands, const Settings& settings);
    ~HeadlessBackend() override;

    ControlSet read_controls() override;
    void present(const Picture& frame) override;
    double now_ms() override { return clock_ms_; }
    void wait_until_ms(double deadline_ms) override;
    void idle_wait_ms(double ms) override;
    void shutdown() override;

    std::uint64_t frames_presented() const { return frames_presented_; }
    // The frame presented last, for snaps: kept only when the script has a snap to take.
    const Picture& last_frame() const { return last_frame_; }
    ControlSet held() const { return held_; }
    bool script_ended() const { return ended_; }

  private:
    void open(const Settings& settings);
    // Runs commands in order until one waits or the script ends.
    void run();
    bool waiting() const;
    void move_clock_to(double ms);
    void snap(const ScriptCommand& command);

    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    ControlSet held_ = 0;
    bool ended_ = false;
    double clock_ms_ = 0;
    std::uint64_t frames_presented_ = 0;
    std::uint64_t wait_frames_until_ = 0;
    double wait_ms_until_ = 0;
    Picture last_frame_;
    bool keeps_frames_ = false;  // a copy of each frame costs as much as drawing a third of it
    std::FILE* frames_log_ = nullptr;
    std::string snap_dir_;
};

}  // namespace engine
