/*
 * Gives each test a temporary folder and fresh engine start values, then starts the engine
 * headless on a script written into that folder. The constructor points the frames log and the
 * snaps there through environment variables, so a test that wants other values sets them between
 * construction and start(). The variables and start values belong to the whole process, so two
 * runs must not overlap. The destructor removes the backend first, then clears the variables and
 * deletes the folder.
 */
#include "headless_run.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/backend.h"
#include "engine/engine_start.h"
#include "engine/program.h"

namespace backends_test {

HeadlessRun::HeadlessRun() {
    static int serial = 0;
    // The process id keeps test programs running side by side apart, and the serial keeps the runs
    // inside one program apart. A folder left by an earlier process with the same id is removed
    // first.
    folder_ = std::filesystem::temp_directory_path() /
              ("tovrak-backends-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(snap_dir());
    engine::start_values() = engine::StartValues{};
    engine::start_values().use_program_folder = false;
    ::setenv("TOVRAK_FRAMES", frames_log().c_str(), 1);
    ::setenv("TOVRAK_SNAP_DIR", snap_dir().c_str(), 1);
    ::unsetenv("TOVRAK_SEED");
}

HeadlessRun::~HeadlessRun() {
    engine::remove_backend();
    ::unsetenv("TOVRAK_FRAMES");
    ::unsetenv("TOVRAK_SNAP_DIR");
    ::unsetenv("TOVRAK_SEED");
    // The overload with an error code is used because an exception must not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void HeadlessRun::start(const std::string& script) {
    std::filesystem::path path = folder_ / "input.script";
    // The unnamed stream closes at the end of this statement, so the script is fully on disk
    // before the engine opens it.
    std::ofstream(path, std::ios::binary) << script;
    engine::engine_start("test ", "Tovrak", engine::headless_platform(path));
}

engine::HeadlessBackend& HeadlessRun::headless() {
    // The cast is to a reference, so a backend of another kind throws std::bad_cast instead of
    // giving a null.
    return dynamic_cast<engine::HeadlessBackend&>(engine::backend());
}

std::string HeadlessRun::read_frames_log() const {
    std::ifstream in(frames_log(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace backends_test
