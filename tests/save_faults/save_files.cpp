/*
 * Puts the game into a known state, saves or loads through the game's own functions, and reads the
 * file back by a second route that takes only the mask offset from the game. Each save or load
 * sets the game's globals anew first. Work that needs another user's rights runs in a forked child
 * and reports by its exit status and its standard error file.
 */
#include "tests/save_faults/save_files.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>

#include "engine/ini.h"
#include "game/save_load.h"
#include "game/state.h"

namespace save_test {

WorkFolder::~WorkFolder() {
    engine::ini_open("");
}

void playing(double level, double score) {
    engine::ini_open("");
    game::init_game_globals();
    game::define_constants();
    game::level_total = 100;
    game::level_file = "tovrak.dat";
    game::current_level = level;
    game::play_state.shown_level = level;
    game::play_state.score = score;
}

void save(double level, double score) {
    playing(level, score);
    game::save_game();
}

std::optional<Saved> load() {
    playing(55, 5555);  // a state no test saves, so a load that takes nothing shows
    game::restart_requested = 0;
    game::load_game();
    engine::ini_open("");
    // Zeroed just before the load, so a 1 here was set by it.
    if (game::restart_requested != 1) return std::nullopt;
    if (game::current_level != game::play_state.shown_level) return std::nullopt;
    return Saved{game::current_level, game::play_state.score};
}

std::optional<std::string> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<Saved> decode_save(const std::string& bytes) {
    static const std::regex form(
        "\\[sezione\\]\r\nIoLo=(-?[0-9]+)\r\nIoNo=(-?[0-9]+)\r\nIoOo=(-?[0-9]+)\r\n"
        "IoSi=(-?[0-9]+)\r\n");
    std::smatch m;
    if (!std::regex_match(bytes, m, form)) return std::nullopt;
    const double k = game::save_mask_offset;
    const double io_lo = std::stod(m[1]), io_no = std::stod(m[2]);
    const double io_oo = std::stod(m[3]), io_si = std::stod(m[4]);
    // IoOo gives b, which is then needed to get a from IoLo. With a = 3, b = 5, level 42 and score
    // 1234, the four values in file order are k+8, k+47, k+5 and k+1237.
    const double b = io_oo - k;
    const double a = io_lo - b - k;
    if (a < 0 || a > 100 || b < 0 || b > 100) return std::nullopt;  // masks are 0..100
    return Saved{io_no - b - k, io_si - a - k};
}

int as_nobody(const std::function<void()>& work, const std::string& err_file) {
    constexpr uid_t nobody = 65534;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Opened before the rights are dropped, so it can be made in a folder that user may not
        // write to.
        const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (err < 0 || ::dup2(err, 2) < 0) ::_exit(100);
        // The user goes last: once it is no longer root, the two group calls would be refused.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(101);
        if (::geteuid() != nobody) ::_exit(102);
        ::alarm(10);  // should the work wait for ever
        work();
        std::fflush(nullptr);
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace save_test
