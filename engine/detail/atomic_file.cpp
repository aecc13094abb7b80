// Writing a file beside the old one and renaming it over it, or, where the folder
// refuses, into the old one.
#include "engine/detail/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/files.h"

namespace engine {

namespace {

int system_create(const char* path) {
    // The temporary is ours alone: whatever stands under its name (a file left by a
    // save cut short, a link, a pipe that would block the open for ever) goes first,
    // and the file is made anew, never through a link.
    ::unlink(path);
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}
ssize_t system_write(int fd, const void* bytes, size_t count) {
    return ::write(fd, bytes, count);
}
int system_fsync(int fd) {
    return ::fsync(fd);
}
int system_close(int fd) {
    return ::close(fd);
}
int system_rename(const char* from, const char* to) {
    return std::rename(from, to);
}
int system_remove(const char* path) {
    return ::unlink(path);
}
int system_open_existing(const char* path) {
    // Non-blocking, so that a pipe of that name cannot hang the open; a folder, a
    // device or a pipe is refused as not a regular file.
    const int fd = ::open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENXIO ? (errno = EISDIR, -1) : -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}
int system_truncate(int fd, off_t size) {
    return ::ftruncate(fd, size);
}

const FileOps real_ops = {system_create, system_write,  system_fsync,         system_close,
                          system_rename, system_remove, system_open_existing, system_truncate};
const FileOps* current_ops = &real_ops;

// errno of the failing write; 0 would never progress: the disk is full.
bool write_all(const FileOps& ops, int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ops.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

FileWrite failed_with(int error) {
    return FileWrite{FileWrite::failed, error};
}

// The new bytes over the old ones from the start, then the file cut to their length:
// a save is a few bytes longer or shorter than the one before, so the old file's
// blocks hold it, and a write cut short leaves whole lines of the new save followed
// by the old save's last digits rather than an empty file.
FileWrite write_in_place(const std::string& path, const std::string& bytes, const FileOps& ops,
                         int refused) {
    const int fd = ops.open_existing(path.c_str());
    if (fd < 0) return failed_with(refused);
    bool ok = write_all(ops, fd, bytes) && ops.truncate(fd, off_t(bytes.size())) == 0 &&
              ops.fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (ops.close(fd) != 0 && ok) ok = false, error = errno;
    return FileWrite{ok ? FileWrite::in_place : FileWrite::failed_in_place, ok ? refused : error};
}

}  // namespace

const FileOps& system_file_ops() {
    return real_ops;
}

const FileOps* use_file_ops(const FileOps* ops) {
    const FileOps* before = current_ops;
    current_ops = ops ? ops : &real_ops;
    return before;
}

std::string temporary_name_for(const std::string& path) {
    return path + ".new";
}

FileWrite write_file_atomically(const std::string& path, const std::string& bytes) {
    return write_file_atomically(path, bytes, *current_ops);
}

FileWrite write_file_atomically(const std::string& path, const std::string& bytes,
                                const FileOps& ops) {
    if (path.empty() || path.find('\0') != std::string::npos) return failed_with(ENOENT);
    const std::string temporary = temporary_name_for(path);
    const int fd = ops.create(temporary.c_str());
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM) return write_in_place(path, bytes, ops, error);
        return failed_with(error);
    }
    bool ok = write_all(ops, fd, bytes) && ops.fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (ops.close(fd) != 0 && ok) ok = false, error = errno;
    if (ok && ops.rename(temporary.c_str(), path.c_str()) == 0) return FileWrite{};
    if (ok) error = errno;
    ops.remove(temporary.c_str());
    return failed_with(error);
}

}  // namespace engine
