/*
 * Gives a test an empty scratch folder and reads files back whole. The working folder belongs to
 * the whole process, so objects that enter their folders must be destroyed in the reverse order of
 * their making for each to restore the right one.
 */
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>

namespace test_support {

namespace fs = std::filesystem;

TempFolder::TempFolder(bool enter) : entered_(enter) {
    // Unique across the test processes that CTest runs side by side.
    static std::atomic<unsigned> serial{0};
    path_ = fs::temp_directory_path() /
            ("tovrak-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // An earlier process with the same id may have left a folder of this name.
    fs::remove_all(path_);
    fs::create_directories(path_);
    if (entered_) {
        previous_ = fs::current_path();
        fs::current_path(path_);
    }
}

TempFolder::~TempFolder() {
    // Errors are swallowed because an exception leaving a destructor would end the program.
    std::error_code ignored;
    // Step out first, so that the folder being removed is not the working one.
    if (entered_) fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
    const fs::path target = path_ / name;
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << bytes;
    return target.string();
}

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> read_bytes(const fs::path& file) {
    const std::string bytes = read_file(file);
    return {bytes.begin(), bytes.end()};
}

}  // namespace test_support
