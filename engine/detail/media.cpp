#include "engine/detail/media.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <memory>

#include "engine/detail/file_lookup.h"
#include "engine/detail/png_decode.h"
#include "engine/files.h"

namespace engine::media {
namespace {

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// A pack is opened, and its member names indexed, once: at the first lookup after
// set_packs named it. A pack that would not open stays unopened until then.
struct Pack {
    std::string name;
    bool tried = false;
    std::unique_ptr<zip_t, ZipCloser> archive;

    zip_t* opened() {
        if (!tried) {
            tried = true;
            int error = 0;
            archive.reset(zip_open(name.c_str(), ZIP_RDONLY, &error));
        }
        return archive.get();
    }
};

Pack packs[2];

// The whole plain file, when it opens, can be read to its end and is no larger
// than a pack member may be. Only a regular file counts: a pipe of that name would
// block the open for ever, and a folder or device is no picture. `why` says what
// kept it from being read.
std::optional<std::vector<std::uint8_t>> read_plain(const std::string& name, std::string& why) {
    const int fd = file_lookup::open_regular_file(name, false);
    if (fd < 0) {
        why = unreadable_reason(name);
        if (why.empty()) why = "cannot be opened";
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(fd, "rb"), std::fclose);
    if (!file) {
        ::close(fd);
        why = "cannot be opened";
        return std::nullopt;
    }
    struct stat st;
    if (::fstat(fd, &st) == 0 && std::uintmax_t(st.st_size) > max_member_bytes) {
        why = "too large: " + std::to_string(st.st_size) +
              " bytes, and a picture or font may have at most " + std::to_string(max_member_bytes) +
              " (16 MB)";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[65536];
    for (;;) {
        std::size_t got = std::fread(block, 1, sizeof block, file.get());
        if (bytes.size() + got > max_member_bytes) {
            why = "too large: more than the " + std::to_string(max_member_bytes) +
                  " bytes (16 MB) a picture or font may have";
            return std::nullopt;
        }
        bytes.insert(bytes.end(), block, block + got);
        if (got < sizeof block) break;
    }
    if (std::ferror(file.get())) {
        why = "a read failed";
        return std::nullopt;
    }
    return bytes;
}

enum class Lookup { found, no_pack, no_member, unreadable };

// The member of exactly that name; the name is only compared, never made into a path.
Lookup read_member(Pack& pack, const std::string& name, std::vector<std::uint8_t>& bytes) {
    zip_t* archive = pack.opened();
    if (!archive) return Lookup::no_pack;
    zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    if (index < 0) return Lookup::no_member;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > max_member_bytes)
        return Lookup::unreadable;
    std::unique_ptr<zip_file_t, ZipFileCloser> file(
        zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
    if (!file) return Lookup::unreadable;
    bytes.assign(static_cast<std::size_t>(stat.size), 0);
    std::size_t done = 0;
    while (done < bytes.size()) {
        zip_int64_t got = zip_fread(file.get(), bytes.data() + done, bytes.size() - done);
        if (got <= 0) return Lookup::unreadable;
        done += static_cast<std::size_t>(got);
    }
    // One more read reaches the member's end, where the checksum is tested.
    std::uint8_t extra;
    if (zip_fread(file.get(), &extra, 1) != 0) return Lookup::unreadable;
    return Lookup::found;
}

}  // namespace

// Every call opens its packs afresh at their next lookup: the same name may now be
// another file (another working folder, a pack written anew).
void set_packs(const std::string& first, const std::string& second) {
    const std::string names[2] = {first, second};
    for (int n = 0; n < 2; ++n) {
        packs[n].archive.reset();
        packs[n].tried = false;
        packs[n].name = names[n];
    }
}

// The lines say where the name was looked for; they are printed only when it was
// found nowhere. Why the plain file would not do goes to standard error.
std::optional<std::vector<std::uint8_t>> read(const std::string& name) {
    // A name with a NUL byte in it names no file and no member.
    if (name.empty() || name.find('\0') != std::string::npos) {
        std::printf("media: no such file: %s\n", name.c_str());
        return std::nullopt;
    }
    std::string why;
    if (auto bytes = read_plain(name, why)) return bytes;
    std::string lines = "media: cannot open file: " + name + "\n";
    for (Pack& pack : packs) {
        if (pack.name.empty()) continue;
        std::vector<std::uint8_t> bytes;
        switch (read_member(pack, name, bytes)) {
            case Lookup::found:
                return bytes;
            case Lookup::no_pack:
                lines += "media: cannot open media pack: " + pack.name + "\n";
                break;
            case Lookup::no_member:
                lines += "media: " + name + " is not in media pack " + pack.name + "\n";
                break;
            case Lookup::unreadable:
                lines += "media: cannot read " + name + " from media pack " + pack.name + "\n";
                break;
        }
    }
    std::fwrite(lines.data(), 1, lines.size(), stdout);
    std::fflush(stdout);
    std::fprintf(stderr, "media: cannot open file: %s: %s\n", name.c_str(), why.c_str());
    return std::nullopt;
}

std::optional<Picture> read_picture(const std::string& name, const char* who,
                                    std::size_t max_bytes) {
    auto bytes = read(name);
    if (!bytes) return std::nullopt;
    std::string why;
    auto picture = decode_png(bytes->data(), bytes->size(), &why, max_bytes);
    if (!picture) std::printf("%s: cannot decode %s: %s\n", who, name.c_str(), why.c_str());
    return picture;
}

}  // namespace engine::media
