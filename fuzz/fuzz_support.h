// Shared by the fuzz targets: a scratch folder of this process to hold the files a
// target hands to the engine, and the entry point every target defines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// Makes (once) a fresh folder of this process in memory (/dev/shm) or else under the
// system's temporary folder,
// makes it the working folder and removes it again when the process ends. Returns it.
const std::string& enter_scratch_folder();

// Writes the bytes to `name` (relative to the working folder), replacing the file.
void write_bytes(const std::string& name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
