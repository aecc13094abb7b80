// Opening files by name, with the letter-case fallback of the console's file system.
#include "engine/detail/file_lookup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <vector>

namespace engine::file_lookup {

namespace {

int open_exact(const std::string& path) {
    // A zero byte would end the C string early and open a different, shorter name.
    if (path.empty() || path.find('\0') != std::string::npos) return -1;
    // Non-blocking, so that a pipe of that name cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    // Asked of the open descriptor, not of the name, so the file checked is the one that will be
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// Folds A to Z only, whatever the locale; bytes outside ASCII must match exactly.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_but_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (lower(a[k]) != lower(b[k])) return false;
    return true;
}

}  // namespace

int open_regular_file(const std::string& name, bool any_case) {
    const int fd = open_exact(name);
    if (fd >= 0 || !any_case || name.find('\0') != std::string::npos) return fd;

    const std::size_t slash = name.rfind('/');
    // The slash stays on the folder: "data/Map.txt" splits into "data/" and "Map.txt", and
    // "/Map.txt" still looks in "/".
    const std::string folder = slash == std::string::npos ? "." : name.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    if (base.empty()) return -1;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return -1;
    std::vector<std::string> matches;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string candidate = entry->d_name;
        // The exact name has already failed to open, so it is not tried again.
        if (candidate != base && same_but_case(candidate, base)) matches.push_back(candidate);
    }
    ::closedir(dir);
    // readdir gives names in no set order; sorting makes the choice the same on every run.
    std::sort(matches.begin(), matches.end());
    const std::string prefix = slash == std::string::npos ? "" : folder;
    // A match that is a folder or cannot be opened is passed over for the next one.
    for (const std::string& match : matches)
        if (const int found = open_exact(prefix + match); found >= 0) return found;
    return -1;
}

void report_cannot_open(const std::string& name) {
    std::cout << "FILE: cannot open " << name << '\n';
}

}  // namespace engine::file_lookup
