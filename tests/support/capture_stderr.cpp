/*
 * Swaps descriptor 2 for a pipe while a call runs, then reads back what was written, and can cut
 * such text down to its last line.
 */
#include "tests/support/capture_stderr.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace test_support {

std::string capture_stderr(const std::function<void()>& run) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
    std::fflush(stderr);
    const int kept = ::dup(2);
    ::dup2(ends[1], 2);
    ::close(ends[1]);
    try {
        run();
    } catch (...) {
        ::dup2(kept, 2);
        ::close(kept);
        ::close(ends[0]);
        throw;
    }
    // Pushes buffered text into the pipe before descriptor 2 is given back.
    std::fflush(stderr);
    ::dup2(kept, 2);
    ::close(kept);
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    return said;
}

std::string last_line(const std::string& output) {
    std::string s = output;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    // "a\nb\n" has lost its final newline by now, so the cut falls after "a" and gives "b".
    const std::size_t cut = s.rfind('\n');
    return cut == std::string::npos ? s : s.substr(cut + 1);
}

}  // namespace test_support
