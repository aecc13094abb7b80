// File channels 0 to 7: opening by name, reading line by line, end of file; deleting
// a file; and the words that say why a file could not be used.
#include "engine/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>

#include "engine/detail/file_lookup.h"
#include "engine/program.h"

namespace engine {

namespace {

// The longest piece one read_line gives, its "\n" included.
constexpr std::size_t max_line = 1023;
// What a channel holds of its file at a time: a file of any size is searched
// through this window.
constexpr std::size_t window = 64 * 1024;

struct Channel {
    int fd = -1;
    std::string name;
    std::string unopened;  // the file the last open failed on, for the error line
    std::string unopened_why;
    std::unique_ptr<char[]> buffer;
    std::size_t pos = 0;
    std::size_t len = 0;

    bool open() const { return fd >= 0; }
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        name.clear();
        buffer.reset();
        pos = len = 0;
    }
    // True when a byte is waiting; reads the next window when this one is used up.
    // A read error counts as the end of the file.
    bool more() {
        if (pos < len) return true;
        if (fd < 0) return false;
        ssize_t n;
        do n = ::read(fd, buffer.get(), window);
        while (n < 0 && errno == EINTR);
        pos = 0;
        len = n > 0 ? static_cast<std::size_t>(n) : 0;
        return len > 0;
    }
};

std::array<Channel, 8> channels;

Channel& channel_at(number channel) {
    const std::int64_t c = truncate_index(channel);
    if (c < 0 || c >= static_cast<std::int64_t>(channels.size()))
        fail(error_storage, "file channel " + number_to_text(channel) + " is outside 0 to 7");
    return channels[static_cast<std::size_t>(c)];
}

}  // namespace

number open_channel(number channel, const text& name, number mode) {
    Channel& ch = channel_at(channel);
    ch.close();
    ch.unopened = name;
    ch.unopened_why.clear();
    // The game only reads through channels.
    if (truncate_index(mode) != 1) {
        file_lookup::report_cannot_open(name);
        return 0;
    }
    const int fd = file_lookup::open_regular_file(name, true);
    if (fd < 0) {
        file_lookup::report_cannot_open(name);
        ch.unopened_why = unreadable_reason(name);
        std::cerr << "FILE: cannot open " << name << ": "
                  << (ch.unopened_why.empty() ? "cannot be read" : ch.unopened_why) << '\n';
        return 0;
    }
    ch.unopened.clear();
    ch.fd = fd;
    ch.name = name;
    ch.buffer = std::make_unique<char[]>(window);
    return 1;
}

void read_line(number channel, text& line) {
    Channel& ch = channel_at(channel);
    if (!ch.open()) {
        std::string detail = "read_line: no file is open on channel " + number_to_text(channel);
        if (!ch.unopened.empty())
            detail += " (" + ch.unopened + " could not be opened" +
                      (ch.unopened_why.empty() ? "" : ": " + ch.unopened_why) + ")";
        fail(error_read, detail);
    }
    if (!ch.more()) fail(error_read, "read_line: nothing left to read in " + ch.name);
    line.clear();
    while (line.size() < max_line && ch.more()) {
        const char* from = ch.buffer.get() + ch.pos;
        const std::size_t room = std::min(ch.len - ch.pos, max_line - line.size());
        const void* end = std::memchr(from, '\n', room);
        const std::size_t take =
            end ? static_cast<std::size_t>(static_cast<const char*>(end) - from) + 1 : room;
        line.append(from, take);
        ch.pos += take;
        if (end) break;
    }
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
}

number end_of_channel(number channel) {
    return channel_at(channel).more() ? 0 : 1;
}

void close_channel(number channel) {
    channel_at(channel).close();
}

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

number delete_file(const text& name) {
    if (name.empty() || name.find('\0') != text::npos) return 0;
    return ::unlink(name.c_str()) == 0 ? 1 : 0;
}

}  // namespace engine
