// An output file that replaces an existing file of the same name only when
// its new content is complete. It writes to a temporary file beside the
// target and moves it into place on Commit; a target that is not a regular
// file (a device, a pipe) is written directly.
#pragma once

#include <fstream>
#include <string>

namespace screen {

class ReplacingFile {
  public:
    explicit ReplacingFile(const std::string& path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False when the target cannot be written at all; nothing was created then.
    bool IsOpen() const { return stream_.is_open(); }
    std::ostream& Stream() { return stream_; }
    // Flushes, closes and moves the new file into place; false when any
    // write, the close or the move failed, and the old file is kept.
    bool Commit();

  private:
    void Discard();

    std::string target_;
    std::string temporary_;  // empty when the target is written directly
    std::ofstream stream_;
};

}  // namespace screen
