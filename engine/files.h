// File channels 0 to 7 for reading files line by line, file deletion, and the words
// that say why a file could not be used.
#pragma once

#include <string>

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

// Opens `name` (relative to the working folder) for reading on channel 0..7,
// closing what the channel held. When no file has exactly that name, a file in
// the same folder whose name differs only in letter case is taken. A channel
// outside 0..7 ends the program with error 7. Returns 1 when opened, else 0;
// a file that cannot be opened prints the file lookup's diagnostic lines.
number open_channel(number channel, const text& name, number mode);
// Replaces `line` with the next line: at most 1023 bytes up to and including the
// next "\n"; that "\n" and a "\r" before it are removed. No open file, or nothing
// left to read: error 3.
void read_line(number channel, text& line);
// 1 when the channel is not open or its last byte has been read, else 0.
number end_of_channel(number channel);
void close_channel(number channel);
// Removes the file; 1 when removed, else 0.
number delete_file(const text& name);

}  // namespace engine
