// A headless engine run for a test: its own temporary folder, a script written there,
// TOVRAK_SCRIPT / TOVRAK_FRAMES / TOVRAK_SNAP_DIR pointing into it, and the engine
// started on it.
#pragma once

#include <filesystem>
#include <string>

#include "engine/headless_backend.h"
#include "engine/program.h"

namespace backends_test {

class HeadlessRun {
  public:
    HeadlessRun();
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Writes the script and starts the engine on it (which may throw ProgramEnd).
    void start(const std::string& script);
    engine::HeadlessBackend& headless();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path frames_log() const { return folder_ / "frames.log"; }
    std::filesystem::path snap_dir() const { return folder_ / "snaps"; }
    std::string read_frames_log() const;

  private:
    std::filesystem::path folder_;
};

// The code and detail of the ProgramEnd that `f` throws; code -1 when none is thrown.
struct Ending {
    int code = -1;
    std::string detail;
};
template <typename F>
Ending ending_of(F&& f) {
    try {
        f();
    } catch (const engine::ProgramEnd& end) {
        return {end.code, end.detail};
    }
    return {};
}

}  // namespace backends_test
