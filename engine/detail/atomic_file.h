// Replacing a file whole: the new bytes go to a temporary file beside it, reach the
// disk, and are renamed over the old file, so a failure at any step leaves the old
// file as it was. When the folder lets no new file be made but the file itself may
// be written, the new bytes are written into it instead.
#pragma once

#include <sys/types.h>

#include <string>

#include "engine/files.h"

namespace engine {

// The file-system steps of a whole-file write, replaceable so that each can be made
// to fail. Each follows its POSIX call: -1 (or a short count) and errno on failure.
struct FileOps {
    int (*create)(const char* path);  // open for writing, created or emptied; a descriptor
    ssize_t (*write)(int fd, const void* bytes, size_t count);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*remove)(const char* path);
    // An existing regular file opened for writing as it is (never through a link).
    int (*open_existing)(const char* path);
    int (*truncate)(int fd, off_t size);
};

// The real POSIX calls.
const FileOps& system_file_ops();
// The steps write_file_atomically uses by default; `ops` replaces them (nullptr:
// back to the real ones). Returns the ones used before.
const FileOps* use_file_ops(const FileOps* ops);

// The temporary name the new bytes are written to before the rename.
std::string temporary_name_for(const std::string& path);

// Writes `bytes` as the whole new content of `path`. When any step failed, the
// temporary file is removed and `path` is untouched. When the temporary cannot be
// made for want of permission on the folder and `path` is a regular file we may
// write, the bytes are written over its content from the start, it is cut to their
// length and flushed to the disk (outcome in_place).
FileWrite write_file_atomically(const std::string& path, const std::string& bytes);
FileWrite write_file_atomically(const std::string& path, const std::string& bytes,
                                const FileOps& ops);

}  // namespace engine
