#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fuzz {

namespace {

std::string scratch;

void remove_scratch() {
    std::error_code ignored;
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

const std::string& enter_scratch_folder() {
    if (scratch.empty()) {
        // Memory-backed when the system has it: the targets write a file for every
        // input, and a disk's flushes on rewrite and fsync would set the pace.
        std::error_code no_shm;
        std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", no_shm) && ::access("/dev/shm", W_OK) == 0
                ? std::filesystem::path("/dev/shm")
                : std::filesystem::temp_directory_path();
        base /= "tovrak-fuzz-" + std::to_string(::getpid());
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base);
        scratch = base.string();
        std::filesystem::current_path(base);
        std::atexit(remove_scratch);
    }
    return scratch;
}

void write_bytes(const std::string& name, const std::uint8_t* data, std::size_t size) {
    // A new file rather than an emptied one: rewriting a file in place makes some
    // file systems flush it to disk on close.
    std::error_code ignored;
    std::filesystem::remove(name, ignored);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    if (size != 0)
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
        std::perror(name.c_str());
        std::abort();  // the harness itself is broken: no input can be judged
    }
}

}  // namespace fuzz
