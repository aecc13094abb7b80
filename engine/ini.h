// The one INI held in memory: sections and keys in creation order, a file name and a
// changed flag.
#pragma once

#include "engine/files.h"
#include "engine/values.h"

namespace engine {

// Writes the INI first when it is changed and named, then empties it, names it
// `name` and reads that file ("" or an unreadable file: stays empty).
void ini_open(const text& name);
// Like ini_open, but the new INI starts empty even when the file exists.
void ini_new(const text& name);
// Writes the INI now when it is changed and named, and clears the changed flag.
// The file is written beside its old copy and renamed over it, so a failed write
// leaves the previous file as it was (see write_file_atomically for a folder that
// refuses the new copy). Says how the write went; nothing to write counts as replaced.
FileWrite ini_flush();
void ini_put(const text& section, const text& key, const text& value);
// The key's value, or "NO_DATA" when the section or key is missing.
text ini_get(const text& section, const text& key);

}  // namespace engine
