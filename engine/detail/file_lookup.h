// Engine-internal: finding and opening the files the game names.
#pragma once

#include <string>

namespace engine::file_lookup {

// Opens a regular file for reading and returns its descriptor, or -1. With
// `any_case`, when no file has exactly that name, a file in the same folder whose
// name differs only in letter case is taken (the first such name in byte order).
// Folders, devices and pipes are refused, so a read can neither fail oddly nor block.
int open_regular_file(const std::string& name, bool any_case);

// The file lookup's diagnostic line on standard output for a file it cannot open.
void report_cannot_open(const std::string& name);

}  // namespace engine::file_lookup
