// The program's real end: the menu program that replaces it, and its folder.
#include "engine/program_end.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "engine/backend.h"

namespace engine {

namespace {

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::string program_folder() {
    // The running executable itself; "_" is only what the shell says it started.
    std::string path(256, '\0');
    for (int tries = 0; tries < 8; ++tries) {
        const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0) break;
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return folder_of(path);
        }
        path.resize(path.size() * 2);
    }
    if (const char* underscore = std::getenv("_"); underscore && *underscore)
        return folder_of(underscore);
    return ".";
}

namespace program_end {

std::vector<std::string> menu_candidates(const std::string& folder) {
    return {folder + "/gp2xmenu", "/usr/gp2x/gp2xmenu"};
}

bool is_executable_file(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

int finish_in(const ProgramEnd& end, const std::string& folder,
              const std::vector<std::string>& menus) {
    if (end.code != 0) {
        std::cerr << "error " << end.code;
        if (!end.detail.empty()) std::cerr << ": " << end.detail;
        std::cerr << std::endl;
    }
    std::cout << "shutdown" << std::endl;
    if (has_backend()) remove_backend();
    if (::chdir(folder.c_str()) != 0) {
        // The menu is looked for by full path all the same.
    }
    for (const std::string& menu : menus) {
        if (!is_executable_file(menu)) continue;
        std::cout.flush();
        std::fflush(stdout);
        std::string arg0 = menu;
        char* argv[] = {arg0.data(), nullptr};
        ::execv(menu.c_str(), argv);
        // It could not be started: try the next one.
    }
    std::cout << "exit" << std::endl;
    return end.code;
}

}  // namespace program_end

int finish_program(const ProgramEnd& end) {
    const std::string folder = program_folder();
    return program_end::finish_in(end, folder, program_end::menu_candidates(folder));
}

}  // namespace engine
