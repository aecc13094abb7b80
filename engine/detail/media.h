// Engine-internal: reading a picture or font by its relative name, from a plain file
// or else from the media pack.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/picture.h"

namespace engine::media {

inline constexpr std::size_t max_member_bytes = 16u * 1024 * 1024;

// Names the packs; each is opened and indexed once, at its first lookup after this.
void set_packs(const std::string& first, const std::string& second);
// The bytes of the plain file `name`, else of the pack member of that name; nothing
// when neither can be read (the lookup prints its diagnostic lines on stdout).
std::optional<std::vector<std::uint8_t>> read(const std::string& name);
// The picture `read` finds under `name`, decoded, if its pixels take at most
// `max_bytes`; `who` starts the diagnostic line printed when the bytes are there but
// are no picture, or one too large.
std::optional<Picture> read_picture(const std::string& name, const char* who,
                                    std::size_t max_bytes);

}  // namespace engine::media
