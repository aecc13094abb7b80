/*
 * Runs the engine without a window or real waiting: a script supplies the input, a virtual clock
 * supplies the time, and frames can be logged as checksums or written out as PNG files. The script
 * is read and checked whole, then run up to its first wait while the backend is being constructed.
 * After that, presenting a frame or moving the clock resumes it until the next unmet wait or its
 * end. Running commands changes the held controls, and reading the controls only reports them.
 * Relative paths are resolved during construction, so the backend must be made before the working
 * folder changes.
 */
#include "engine/headless_backend.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/detail/file_lookup.h"
#include "engine/detail/png_write.h"
#include "engine/files.h"
#include "engine/program.h"

namespace engine {

namespace {

struct NamedControl {
    const char* word;
    ControlSet control;
};

constexpr NamedControl named_controls[] = {
    {"A", control_a},         {"B", control_b},          {"X", control_x},
    {"Y", control_y},         {"START", control_start},  {"SELECT", control_select},
    {"UP", control_up},       {"DOWN", control_down},    {"LEFT", control_left},
    {"RIGHT", control_right}, {"L", control_l},          {"R", control_r},
    {"CLICK", control_click}, {"VOLUP", control_vol_up}, {"VOLDOWN", control_vol_down},
};

// Does not return, which the parser relies on: it goes on to use words and values that a refusal
// has ruled out.
[[noreturn]] void refuse(const std::string& source, int line, const std::string& why) {
    fail(headless_failure_code,
         "input script " + source + ", line " + std::to_string(line) + ": " + why);
}

// A word of the script as a refusal quotes it: whole when short, else its start.
std::string quote_word(const std::string& word) {
    if (word.size() <= max_quoted_word) return "\"" + word + "\"";
    return "\"" + word.substr(0, max_quoted_word) + "\"... (" + std::to_string(word.size()) +
           " bytes)";
}

// The whole script file. Only a regular file is read, so that a pipe cannot hang the
// run and a device cannot feed it for ever; its size is bounded before it is held.
std::string read_script(const std::string& path) {
    const std::string what = "input script " + path + ": ";
    const int fd = file_lookup::open_regular_file(path, false);
    if (fd < 0) {
        // The reason is looked up after the failed open, so it can come back empty if the file has
        // become readable in between; the general wording covers that.
        const std::string why = unreadable_reason(path);
        fail(headless_failure_code, what + (why.empty() ? "cannot be read" : why));
    }
    std::string bytes;
    char chunk[64 * 1024];
    bool failed = false;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A read interrupted by a signal has lost nothing and is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        // Checked before the append, so `bytes` never grows past the limit, even for a file that
        // is still being written to.
        if (bytes.size() + std::size_t(n) > max_script_bytes) {
            ::close(fd);
            fail(headless_failure_code, what + "larger than the " +
                                            std::to_string(max_script_bytes) +
                                            " bytes a script may have");
        }
        bytes.append(chunk, std::size_t(n));
    }
    ::close(fd);
    // Reported only after the loop, once the descriptor is closed, because the failure call does
    // not come back here.
    if (failed) fail(headless_failure_code, what + "a read failed");
    return bytes;
}

std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    // The carriage return counts as blank, so a script with "\r\n" line ends gives the same words:
    // "press A\r" is "press" and "A".
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        // Trailing blanks bring `i` to the end with no word begun; the test keeps an empty word
        // from being added.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A whole number of plain decimal digits, small enough for any run.
bool read_count(const std::string& word, std::uint64_t& out) {
    // Twelve digits reach at most 999,999,999,999, so the sum below cannot overflow. A sign or a
    // decimal point is refused as a non-digit.
    if (word.empty() || word.size() > 12) return false;
    std::uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    out = value;
    return true;
}

// Snap names become file names in the snap folder: nothing that could reach elsewhere.
bool plain_name(const std::string& name) {
    // With ".png" added, the longest name is 204 bytes, under the 255 that common file systems
    // allow. Dots may pass because of that ending: ".." becomes the file name "...png", not the
    // parent folder.
    if (name.empty() || name.size() > 200) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// The checksum covers red, green and blue in that order and leaves alpha out: 0xFF102030 adds the
// bytes 10 20 30 (hex). Two frames that differ only in alpha therefore log the same value.
std::uint32_t rgb_crc32(const Picture& frame) {
    std::vector<unsigned char> rgb;
    rgb.reserve(frame.pixels.size() * 3);
    for (std::uint32_t p : frame.pixels) {
        rgb.push_back(static_cast<unsigned char>(p >> 16));
        rgb.push_back(static_cast<unsigned char>(p >> 8));
        rgb.push_back(static_cast<unsigned char>(p));
    }
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes the length as uInt: feed it in pieces that always fit.
    std::size_t done = 0;
    while (done < rgb.size()) {
        // Each call continues from the checksum so far, so the result is the same as for one pass
        // over all the bytes.
        std::size_t piece = std::min<std::size_t>(rgb.size() - done, 1u << 30);
        crc = crc32(crc, rgb.data() + done, static_cast<uInt>(piece));
        done += piece;
    }
    return static_cast<std::uint32_t>(crc);
}

// Opaque black, for a snap that comes before any frame. A side outside 1 to 4096 gives an empty
// picture instead of an allocation of that size.
Picture black(int width, int height) {
    Picture p;
    if (width > 0 && height > 0 && width <= 4096 && height <= 4096) {
        p.width = width;
        p.height = height;
        p.pixels.assign(static_cast<std::size_t>(width) * height, 0xFF000000u);
    }
    return p;
}

// Headless runs repeat exactly: their seed is fixed unless TOVRAK_SEED gives one.
constexpr std::uint64_t headless_seed = 1;

std::uint64_t headless_random_seed() {
    const char* given = std::getenv("TOVRAK_SEED");
    // A variable that is set but empty counts as not set.
    if (!given || !*given) return headless_seed;
    std::uint64_t seed = 0;
    for (const char* c = given; *c; ++c) {
        // The bound is tested before the multiplication, so that seed * 10 + 9 still fits in 64
        // bits; the largest seed taken is 18446744073709551609.
        if (*c < '0' || *c > '9' || seed > (UINT64_MAX - 9) / 10)
            fail(headless_failure_code,
                 std::string("TOVRAK_SEED must be a whole number, not \"") + given + "\"");
        seed = seed * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    return seed;
}

}  // namespace

// The backend is made later, when the engine calls the function, so the path is captured by value.
// The seed is read at once: a malformed one stops the program before the engine starts.
Platform headless_platform(const std::string& script_path) {
    Platform platform;
    platform.make_backend = [script_path](const text&, int width, int height) {
        return std::make_unique<HeadlessBackend>(script_path, width, height);
    };
    platform.seed = headless_random_seed();
    return platform;
}

// The match is exact, so "a" is not "A". The parser takes 0 to mean that no control has this name.
ControlSet script_control(const std::string& word) {
    for (const NamedControl& c : named_controls)
        if (word == c.word) return c.control;
    return 0;
}

std::vector<ScriptCommand> parse_input_script(const std::string& script,
                                              const std::string& source) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(script);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so that messages give the line as an
        // editor shows it.
        ++number;
        // A '#' cuts the line even inside a word: "snap a#b" takes the name "a".
        std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::vector<std::string> words = words_of(line);
        if (words.empty()) continue;

        ScriptCommand command;
        command.line = number;
        const std::string& verb = words[0];
        if (verb == "press" || verb == "release") {
            command.kind = verb == "press" ? ScriptCommand::press : ScriptCommand::release;
            if (words.size() < 2) refuse(source, number, verb + " needs at least one control");
            for (std::size_t i = 1; i < words.size(); ++i) {
                ControlSet c = script_control(words[i]);
                if (c == 0) refuse(source, number, "unknown control " + quote_word(words[i]));
                // Controls named on one line are joined, so "press UP A" changes both in one step.
                command.controls |= c;
            }
        } else if (verb == "frames" || verb == "ms") {
            command.kind = verb == "frames" ? ScriptCommand::frames : ScriptCommand::ms;
            // The word count is tested first, so words[1] is only touched when it exists.
            if (words.size() != 2 || !read_count(words[1], command.count))
                refuse(source, number, verb + " needs one whole number");
        } else if (verb == "snap") {
            command.kind = ScriptCommand::snap;
            if (words.size() != 2 || !plain_name(words[1]))
                refuse(source, number,
                       "snap needs one plain name (letters, digits, '-', '_', '.')");
            command.name = words[1];
        } else if (verb == "end") {
            // Lines after an `end` are still parsed, and a mistake there still refuses the script.
            command.kind = ScriptCommand::end;
            if (words.size() != 1) refuse(source, number, "end takes nothing after it");
        } else {
            refuse(source, number, "unknown command " + quote_word(verb));
        }
        commands.push_back(command);
    }
    // Closes a script that has no `end` of its own. It is given the line after the last one: 4 for
    // a script of three lines.
    ScriptCommand last;
    last.kind = ScriptCommand::end;
    last.line = number + 1;
    commands.push_back(last);
    return commands;
}

HeadlessBackend::HeadlessBackend(const std::string& script_path, int width, int height) {
    // Done before the log is opened, so a refused script leaves an earlier log untouched.
    commands_ = parse_input_script(read_script(script_path), script_path);

    Settings settings;
    if (const char* log = std::getenv("TOVRAK_FRAMES")) settings.frames_log = log;
    if (const char* dir = std::getenv("TOVRAK_SNAP_DIR")) settings.snap_dir = dir;
    settings.width = width;
    settings.height = height;
    open(settings);
}

// Commands are run as given, with no `end` added. A list without one simply runs out, and the
// controls then stay as they were last set.
HeadlessBackend::HeadlessBackend(std::vector<ScriptCommand> commands, const Settings& settings)
    : commands_(std::move(commands)) {
    open(settings);
}

HeadlessBackend::~HeadlessBackend() {
    shutdown();
}

void HeadlessBackend::open(const Settings& settings) {
    // Must be in place before run(), which may meet a snap at once.
    last_frame_ = black(settings.width, settings.height);
    // Without a snap in the script no frame is ever written out, which spares present() a copy of
    // each picture.
    keeps_frames_ = std::any_of(commands_.begin(), commands_.end(), [](const ScriptCommand& c) {
        return c.kind == ScriptCommand::snap;
    });
    // Both are fixed now, against the folder the run was started in: the engine
    // changes to the program's own folder after it has made the backend.
    std::error_code error;
    std::filesystem::path dir = settings.snap_dir.empty()
                                    ? std::filesystem::current_path(error)
                                    : std::filesystem::path(settings.snap_dir);
    snap_dir_ = std::filesystem::absolute(dir, error).string();
    if (error) snap_dir_ = settings.snap_dir.empty() ? "." : settings.snap_dir;
    if (!settings.frames_log.empty()) {
        // Mode "w" empties a log left by an earlier run.
        frames_log_ = std::fopen(settings.frames_log.c_str(), "w");
        if (!frames_log_)
            fail(headless_failure_code,
                 "frames log " + settings.frames_log + ": cannot be written");
    }
    try {
        // Commands ahead of the first wait take effect here, so a script that begins with "press
        // A" has A held at the first read.
        run();
    } catch (...) {
        shutdown();  // a constructor that throws has no destructor to close the log
        throw;
    }
}

// Clearing the pointer lets this be called more than once, as the destructor does after an earlier
// shutdown.
void HeadlessBackend::shutdown() {
    if (frames_log_) {
        std::fclose(frames_log_);
        frames_log_ = nullptr;
    }
}

// The run stops at the first unmet wait, so a second one is not set on top of it. Targets already
// passed stay passed, because neither the frame count nor the clock goes back.
bool HeadlessBackend::waiting() const {
    return frames_presented_ < wait_frames_until_ || clock_ms_ < wait_ms_until_;
}

void HeadlessBackend::run() {
    while (!ended_ && !waiting() && next_ < commands_.size()) {
        // `next_` moves on before the command acts, so during a wait the command waited for is at
        // next_ - 1; move_clock_to() uses this for its message.
        const ScriptCommand& command = commands_[next_++];
        switch (command.kind) {
            case ScriptCommand::press:
                held_ |= command.controls;
                break;
            case ScriptCommand::release:
                held_ &= ~command.controls;
                break;
            case ScriptCommand::frames:
                // The target is a total, not a countdown: "frames 5" after 10 frames waits for
                // frame 15, and "frames 0" is met at once.
                wait_frames_until_ = frames_presented_ + command.count;
                break;
            case ScriptCommand::ms:
                wait_ms_until_ = clock_ms_ + static_cast<double>(command.count);
                break;
            case ScriptCommand::snap:
                snap(command);
                break;
            case ScriptCommand::end:
                // Only marks the end; the program goes on until it next reads the controls.
                ended_ = true;
                break;
        }
    }
}

void HeadlessBackend::snap(const ScriptCommand& command) {
    std::string path = (std::filesystem::path(snap_dir_) / (command.name + ".png")).string();
    if (!write_png(path, last_frame_, false))
        fail(headless_failure_code, "snap at input script line " + std::to_string(command.line) +
                                        ": " + path + " cannot be written");
}

// Reading does not advance the script: without a frame or a clock move in between, two reads give
// the same set.
ControlSet HeadlessBackend::read_controls() {
    // The end of the script ends the program as closing the window does.
    if (ended_) end_program_ok();
    return held_;
}

// The frame is kept, counted and logged before the script resumes, so that "frames 3" followed by
// a snap, at the start of a script, writes the third frame.
void HeadlessBackend::present(const Picture& frame) {
    if (keeps_frames_) last_frame_ = frame;
    ++frames_presented_;
    if (frames_log_) {
        // A line holds the frame's number, counted from 1, the clock cut to whole milliseconds
        // (16.7 gives 16) and the checksum as eight hex digits.
        std::fprintf(frames_log_, "%" PRIu64 " %" PRIu64 " %08" PRIx32 "\n", frames_presented_,
                     static_cast<std::uint64_t>(clock_ms_), rgb_crc32(frame));
        // Line by line, so that the log is whole however the program ends.
        std::fflush(frames_log_);
    }
    run();
}

void HeadlessBackend::move_clock_to(double ms) {
    // A deadline already behind leaves the clock where it is, so time never runs backwards.
    if (ms > clock_ms_) clock_ms_ = ms;
    // A script that has ended waits for nothing: its program ends at the next read.
    if (clock_ms_ > virtual_clock_limit_ms && !ended_) {
        // Names the command last taken, the one whose wait is still open. The limit is tested
        // before run(), so a jump past it fails even if it would have met that wait.
        std::string waiting_line =
            next_ > 0 && next_ <= commands_.size()
                ? " (the script waits at line " + std::to_string(commands_[next_ - 1].line) + ")"
                : "";
        fail(headless_failure_code,
             "the virtual clock passed one hour: the run waits for something that never comes" +
                 waiting_line);
    }
    run();
}

// Returns at once: the clock jumps to the deadline instead of the program sleeping.
void HeadlessBackend::wait_until_ms(double deadline_ms) {
    move_clock_to(deadline_ms);
}

// A wait of zero or less neither moves the clock nor resumes the script.
void HeadlessBackend::idle_wait_ms(double ms) {
    if (ms > 0) move_clock_to(clock_ms_ + ms);
}

}  // namespace engine
