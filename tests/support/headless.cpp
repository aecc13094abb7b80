/*
 * Runs the engine without a window, driven by a script file and observed through a frames log. A
 * run owns a temporary folder or borrows one, and hands its paths to the engine through
 * environment variables, which are process-wide, as the engine's start values and backend are. The
 * variables and the script must therefore be in place before the engine starts, and one run must
 * be gone before the next is prepared.
 */
#include "tests/support/headless.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/backend.h"
#include "engine/engine_start.h"
#include "engine/program.h"
#include "engine/screen.h"
#include "engine/show_frame.h"

namespace test_support {

namespace fs = std::filesystem;

// The path is read from own_, so own_ has to be declared before folder_ in the class.
HeadlessRun::HeadlessRun() : own_(std::in_place, false), folder_(own_->path()) {
    prepare();
}

// Made absolute so that a later change of working folder does not move the run's files.
HeadlessRun::HeadlessRun(const fs::path& folder) : folder_(fs::absolute(folder)) {
    prepare();
}

void HeadlessRun::prepare() {
    fs::create_directories(snap_dir());
    engine::start_values() = engine::StartValues{};
    engine::start_values().use_program_folder = false;
    ::setenv("TOVRAK_FRAMES", frames_log().c_str(), 1);
    ::setenv("TOVRAK_SNAP_DIR", snap_dir().c_str(), 1);
    ::unsetenv("TOVRAK_SEED");
}

HeadlessRun::~HeadlessRun() {
    engine::remove_backend();
    for (const char* name : {"TOVRAK_FRAMES", "TOVRAK_SNAP_DIR", "TOVRAK_SEED"}) ::unsetenv(name);
}

void HeadlessRun::write_script(const std::string& script) {
    std::ofstream(this->script(), std::ios::binary) << script;
}

engine::Platform HeadlessRun::platform() const {
    return engine::headless_platform(script().string());
}

void HeadlessRun::start(const std::string& script) {
    write_script(script);
    engine::engine_start("test ", "Tovrak", platform());
}

// Throws std::bad_cast when the current backend is not the headless one.
engine::HeadlessBackend& HeadlessRun::headless() {
    return dynamic_cast<engine::HeadlessBackend&>(engine::backend());
}

std::string HeadlessRun::read_frames_log() const {
    std::ifstream in(frames_log(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes the third word of each log line: "1 40 ab12" gives "ab12". A line with fewer words gives
// an empty string, so the places still match the lines.
std::vector<std::string> HeadlessRun::frame_crcs() const {
    std::istringstream log(read_frames_log());
    std::vector<std::string> crcs;
    for (std::string line; std::getline(log, line);) {
        std::istringstream words(line);
        std::string frame, ms, crc;
        words >> frame >> ms >> crc;
        crcs.push_back(crc);
    }
    return crcs;
}

HeadlessRun& start_headless(const std::string& script) {
    // Kept for the rest of the process, as the engine is: a screen test ends with it.
    static std::unique_ptr<HeadlessRun> run;
    // The old run goes first: its destructor clears the variables and the backend, and would
    // otherwise undo what the new run's constructor has just set.
    run.reset();
    run = std::make_unique<HeadlessRun>(fs::current_path());
    run->start(script);
    engine::set_screen_size(320, 240, 0);
    engine::set_frame_rate_limit(24);
    return *run;
}

int frames_presented() {
    return static_cast<int>(
        dynamic_cast<engine::HeadlessBackend&>(engine::backend()).frames_presented());
}

}  // namespace test_support
