// File channels 0 to 7 for reading files line by line, and file deletion.
#pragma once

#include <string>

#include "engine/values.h"

namespace engine {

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
