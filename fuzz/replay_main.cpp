// Runs every file of the folders (or the files) named on the command line through the
// fuzz target once, so that the normal builds replay the seed corpus and every input
// that ever crashed. A crash or a sanitizer report fails the run; so does a folder
// that is missing or holds nothing, since then nothing was checked.
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace {

std::vector<std::uint8_t> read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Far more than any input of a few kilobytes needs (the largest picture allowed takes
// 128 MB to decode), so an input that makes the code under test hoard memory fails.
constexpr long memory_limit_mb = 1024;

long max_resident_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int a = 1; a < argc; ++a) {
        const std::filesystem::path where(argv[a]);
        if (std::filesystem::is_regular_file(where)) {
            inputs.push_back(where);
            continue;
        }
        if (!std::filesystem::is_directory(where)) {
            std::fprintf(stderr, "replay: %s is neither a file nor a folder\n", argv[a]);
            return 2;
        }
        std::size_t found = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(where)) {
            if (!entry.is_regular_file()) continue;
            inputs.push_back(entry.path());
            ++found;
        }
        if (found == 0) {
            std::fprintf(stderr, "replay: %s holds no inputs\n", argv[a]);
            return 2;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s FOLDER|FILE...\n", argv[0]);
        return 2;
    }
    // The same order on every run, so a failure repeats.
    std::sort(inputs.begin(), inputs.end());
    // The paths are made absolute first: a target may change the working folder.
    for (auto& p : inputs) p = std::filesystem::absolute(p);
    for (const auto& p : inputs) {
        const std::vector<std::uint8_t> bytes = read_all(p);
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", p.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        if (max_resident_mb() > memory_limit_mb) {
            std::fprintf(stderr, "replay: %s made the process grow to %ld MB\n", p.c_str(),
                         max_resident_mb());
            return 1;
        }
    }
    std::fprintf(stderr, "replay: %zu inputs ran cleanly\n", inputs.size());
    return 0;
}
