// What a call writes to standard error, and its last line.
#pragma once

#include <functional>
#include <string>

namespace test_support {

// What `run` writes to standard error. Goes through a pipe, not a file, so that a
// file-size limit set by the test does not cut it.
std::string capture_stderr(const std::function<void()>& run);

// The last line of captured output, without its "\n".
std::string last_line(const std::string& output);

}  // namespace test_support
