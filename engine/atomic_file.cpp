// Writing a file beside the old one and renaming it over it.
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

const FileOps real_ops = {system_create, system_write,  system_fsync,
                          system_close,  system_rename, system_remove};
const FileOps* current_ops = &real_ops;

bool write_all(const FileOps& ops, int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ops.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // 0 would never progress: the disk is full
        done += static_cast<std::size_t>(n);
    }
    return true;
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

bool write_file_atomically(const std::string& path, const std::string& bytes) {
    return write_file_atomically(path, bytes, *current_ops);
}

bool write_file_atomically(const std::string& path, const std::string& bytes, const FileOps& ops) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    const std::string temporary = temporary_name_for(path);
    const int fd = ops.create(temporary.c_str());
    if (fd < 0) return false;
    bool ok = write_all(ops, fd, bytes) && ops.fsync(fd) == 0;
    ok = (ops.close(fd) == 0) && ok;
    if (ok && ops.rename(temporary.c_str(), path.c_str()) == 0) return true;
    ops.remove(temporary.c_str());
    return false;
}

}  // namespace engine
