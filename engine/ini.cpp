// The one INI held in memory: sections and keys in the order they were made, the
// file it belongs to, and whether it changed since it was opened.
#include "engine/ini.h"

#include <unistd.h>

#include <cerrno>
#include <unordered_map>
#include <vector>

#include "engine/detail/atomic_file.h"
#include "engine/detail/file_lookup.h"
#include "engine/files.h"

namespace engine {

namespace {

// More than any INI of ours holds; the rest of a larger file is not read.
constexpr std::size_t max_ini_bytes = 1024 * 1024;

struct Section {
    text name;
    std::vector<std::pair<text, text>> keys;
    std::unordered_map<text, std::size_t> key_index;
};

struct Ini {
    text file_name;
    std::vector<Section> sections;
    std::unordered_map<text, std::size_t> section_index;
    bool changed = false;

    Section& section(const text& name) {
        const auto found = section_index.find(name);
        if (found != section_index.end()) return sections[found->second];
        section_index.emplace(name, sections.size());
        sections.push_back(Section{name, {}, {}});
        return sections.back();
    }
    const Section* find_section(const text& name) const {
        const auto found = section_index.find(name);
        return found == section_index.end() ? nullptr : &sections[found->second];
    }
    void clear() {
        sections.clear();
        section_index.clear();
        changed = false;
    }
};

Ini ini;

void put(Section& section, const text& key, const text& value) {
    const auto found = section.key_index.find(key);
    if (found != section.key_index.end()) {
        section.keys[found->second].second = value;
        return;
    }
    section.key_index.emplace(key, section.keys.size());
    section.keys.emplace_back(key, value);
}

text file_bytes() {
    text out;
    for (const Section& section : ini.sections) {
        out += "[" + section.name + "]\r\n";
        for (const auto& [key, value] : section.keys) out += key + "=" + value + "\r\n";
    }
    return out;
}

// At most `limit` bytes of the file; false when it cannot be opened.
bool read_capped(const text& name, std::size_t limit, text& bytes, bool& cut) {
    const int fd = file_lookup::open_regular_file(name, false);
    if (fd < 0) return false;
    bytes.clear();
    cut = false;
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const std::size_t room = limit - bytes.size();
        if (static_cast<std::size_t>(n) > room) {
            bytes.append(chunk, room);
            cut = true;
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

std::string trimmed(const std::string& s) {
    const std::size_t from = s.find_first_not_of(" \t");
    if (from == std::string::npos) return std::string();
    return s.substr(from, s.find_last_not_of(" \t") - from + 1);
}

// Reads "[section]" and "key=value" lines, "\r\n" or "\n" ended. Blank lines,
// comments (";" or "#"), keys outside a section and lines of any other form are
// passed over; the value is kept exactly as it stands after the "=".
void parse(const text& bytes, bool cut) {
    // An index, not a pointer: adding a section may move the others.
    std::size_t current = ini.sections.size();
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t end = bytes.find('\n', from);
        if (end == text::npos) {
            if (cut) break;  // the line the size cap cut through
            end = bytes.size();
        }
        text line = bytes.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const text bare = trimmed(line);
        if (bare.empty() || bare[0] == ';' || bare[0] == '#') continue;
        if (bare.front() == '[' && bare.back() == ']' && bare.size() >= 2) {
            const text name = bare.substr(1, bare.size() - 2);
            ini.section(name);
            current = ini.section_index.at(name);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (current >= ini.sections.size() || equals == text::npos) continue;
        const text key = trimmed(line.substr(0, equals));
        if (key.empty()) continue;
        put(ini.sections[current], key, line.substr(equals + 1));
    }
}

// Writes the INI when it changed and has a file; the changed flag is cleared
// either way.
FileWrite write_if_changed() {
    if (!ini.changed || ini.file_name.empty()) return FileWrite{};
    ini.changed = false;
    return write_file_atomically(ini.file_name, file_bytes());
}

}  // namespace

void ini_new(const text& name) {
    write_if_changed();
    ini.clear();
    ini.file_name = name;
}

void ini_open(const text& name) {
    ini_new(name);
    if (name.empty()) return;
    text bytes;
    bool cut = false;
    if (!read_capped(name, max_ini_bytes, bytes, cut)) {
        file_lookup::report_cannot_open(name);
        return;
    }
    parse(bytes, cut);
}

FileWrite ini_flush() {
    return write_if_changed();
}

void ini_put(const text& section, const text& key, const text& value) {
    put(ini.section(section), key, value);
    ini.changed = true;
}

text ini_get(const text& section, const text& key) {
    const Section* s = ini.find_section(section);
    if (!s) return "NO_DATA";
    const auto found = s->key_index.find(key);
    return found == s->key_index.end() ? "NO_DATA" : s->keys[found->second].second;
}

}  // namespace engine
