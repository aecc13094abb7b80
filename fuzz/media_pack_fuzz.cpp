// The media pack on a pack file of arbitrary bytes: every member it names is looked
// up through the engine and read. What the engine hands back is never over the size
// cap and is exactly the member's bytes as libzip reads them.
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/detail/media.h"
#include "engine/program.h"
#include "engine/screen.h"
#include "fuzz/fuzz_support.h"

namespace {

using bytes = std::vector<std::uint8_t>;

void check(bool holds, const char* what, const std::string& name) {
    if (holds) return;
    std::fprintf(stderr, "media pack fuzz: %s (member \"%s\")\n", what, name.c_str());
    std::abort();
}

// The engine looks a name up as a plain file first. Names that could reach a plain
// file outside the scratch folder, or the pack itself, are left out: the game only
// ever asks for its own fixed names.
bool safe_to_look_up(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) return false;
    if (name.find('\0') != std::string::npos) return false;
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower.rfind("pack.sbx", 0) != 0 && lower.rfind("fuzz.", 0) != 0;
}

// The member as libzip reads it whole, when it reads cleanly (size and CRC).
std::optional<bytes> reference_read(zip_t* archive, const std::string& name) {
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    if (index < 0) return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, zip_uint64_t(index), 0, &st) != 0) return std::nullopt;
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > engine::media::max_member_bytes)
        return std::nullopt;
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (file == nullptr) return std::nullopt;
    bytes out(st.size + 1);
    zip_uint64_t got = 0;
    bool ok = true;
    while (ok) {
        const zip_int64_t n = zip_fread(file, out.data() + got, out.size() - got);
        if (n < 0) ok = false;
        if (n <= 0) break;
        got += zip_uint64_t(n);
        if (got == out.size()) ok = false;  // more than the size it declares
    }
    if (zip_fclose(file) != 0) ok = false;
    if (!ok || got != st.size) return std::nullopt;
    out.resize(got);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_scratch_folder();
    try {
        fuzz::write_bytes("pack.sbx", data, size);

        std::vector<std::string> names = {"grafica/font2b.bmp", "grafica/muro13.png"};
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
        zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
        if (source != nullptr && archive == nullptr) zip_source_free(source);
        zip_error_fini(&error);
        if (archive != nullptr) {
            const zip_int64_t count = zip_get_num_entries(archive, 0);
            for (zip_int64_t n = 0; n < count && names.size() < 64; ++n) {
                // The name as the engine's lookup compares it, and its raw bytes.
                for (zip_flags_t flags : {zip_flags_t(0), zip_flags_t(ZIP_FL_ENC_RAW)}) {
                    const char* name = zip_get_name(archive, zip_uint64_t(n), flags);
                    if (name != nullptr) names.emplace_back(name);
                }
            }
        }

        for (int packs = 0; packs < 2; ++packs) {
            // Once as the first pack, once as the second behind a pack that is missing.
            if (packs == 0)
                engine::set_media_packs("pack.sbx", "");
            else
                engine::set_media_packs("fuzz.missing.sbx", "pack.sbx");
            for (const std::string& name : names) {
                if (!safe_to_look_up(name)) continue;
                const std::optional<bytes> got = engine::media::read(name);
                if (!got) continue;
                check(got->size() <= engine::media::max_member_bytes, "a member over the cap",
                      name);
                const std::optional<bytes> expected =
                    archive ? reference_read(archive, name) : std::nullopt;
                check(expected.has_value(), "bytes for a member libzip cannot read whole", name);
                check(*got == *expected, "bytes that differ from the member's", name);
            }
        }
        if (archive != nullptr) zip_discard(archive);
        engine::set_media_packs("", "");
    } catch (const engine::ProgramEnd&) {
        // The engine's own recorded end is a normal outcome.
    }
    return 0;
}
