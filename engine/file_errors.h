// How a file write ended, and why a file could not be read or written.
#pragma once

#include "engine/values.h"

namespace engine {

// How writing a file whole ended: the new content replaced the file, or, its folder
// refusing a new file beside it, was written into the file itself; or it failed,
// leaving the file as it was (failed) or part written (failed_in_place).
struct FileWrite {
    enum Outcome { replaced, in_place, failed, failed_in_place };
    Outcome outcome = replaced;
    int error = 0;  // errno of the step that failed; for in_place, of the refused new file
    operator bool() const { return outcome == replaced || outcome == in_place; }
};

// A few words for an errno value, for a diagnostic line: "permission denied",
// "not a regular file", "no space left on the disk", "missing" ...
text file_error_reason(int error);
// Why `name` cannot be opened for reading as a regular file, in those words; empty
// when it can.
text unreadable_reason(const text& name);

}  // namespace engine
