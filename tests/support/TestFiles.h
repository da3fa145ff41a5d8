// Temporary folders and small file helpers for tests. The user's own files
// are never touched: everything lives in a folder made for the test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The full path of name inside the folder, as text.
    std::string File(const std::string& name) const;
    // Writes bytes to name inside the folder and returns its full path.
    std::string Write(const std::string& name, const Bytes& bytes) const;

  private:
    std::filesystem::path path_;
};

Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);

// The project's test data folder, tests/data of the checkout.
std::filesystem::path TestDataDir();
