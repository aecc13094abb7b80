// Why a file could not be read or written, in words for a diagnostic line.
#include "engine/file_errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

text file_error_reason(int error) {
    switch (error) {
        case ENOENT:
            return "missing";
        case EACCES:
        case EPERM:
            return "permission denied";
        case EISDIR:
        case ENXIO:
        case ELOOP:  // a link where a file was opened without following links
            return "not a regular file";
        case ENOSPC:
        case EDQUOT:
            return "no space left on the disk";
        case EROFS:
            return "read-only file system";
        case ENOTDIR:
            return "a part of its path is not a folder";
        default: {
            text why = std::strerror(error);
            if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z') why[0] = char(why[0] - 'A' + 'a');
            return why;
        }
    }
}

// Asked after an open failed, for the line that says so: the file may have changed
// in between, which costs no more than a less fitting reason.
text unreadable_reason(const text& name) {
    if (name.empty() || name.find('\0') != text::npos) return "no file has that name";
    struct stat st;
    if (::stat(name.c_str(), &st) != 0) return file_error_reason(errno);
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    if (::access(name.c_str(), R_OK) != 0) return file_error_reason(errno);
    return text();
}

}  // namespace engine
