// A fresh folder of its own for a test, removed when the test is done.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

class TempFolder {
  public:
    // With `enter`, the folder is the working folder while the object lives, and the
    // previous working folder comes back afterwards.
    explicit TempFolder(bool enter = true);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The full path of `name` inside the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes `bytes` to `name` byte for byte, making its folders; returns the full path.
    std::string write(const std::string& name, const std::string& bytes) const;

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool entered_;
};

// The whole content of a file; empty when it cannot be read.
std::string read_file(const std::filesystem::path& file);
// The same as bytes.
std::vector<std::uint8_t> read_bytes(const std::filesystem::path& file);

}  // namespace test_support
