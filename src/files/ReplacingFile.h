// An output file that replaces an existing file of the same name only when
// its new content is complete. It writes to a temporary file beside the
// target and moves it into place once the content is durable; a target that
// is not a regular file (a device, a pipe) is written directly. Files may be
// made on several threads at once.
#pragma once

#include <fstream>
#include <string>

namespace files {

class ReplacingFile {
  public:
    explicit ReplacingFile(const std::string& path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False when the target cannot be written at all; nothing was created then.
    bool IsOpen() const { return stream_.is_open(); }
    std::ostream& Stream() { return stream_; }
    // Close, SyncFileSystemOf and MoveIntoPlace in one: false when any of
    // them failed, and the old file is kept.
    bool Commit();

    // The same in steps, so that many files need only one sync: Close each,
    // make them durable together with SyncFileSystemOf their folder (or one
    // file with Sync), then MoveIntoPlace each.
    //
    // Flushes and closes the new content; false when a write or the close
    // failed, and the temporary file is gone.
    bool Close();
    // Makes the closed content durable on its own: for a single file, where
    // syncing the whole file system would wait for others' data too.
    bool Sync();
    // The folder the new content was written in.
    std::string Folder() const;
    enum class Move { Done, Failed, TargetExists };
    // Moves the closed file onto the target. With keepExisting an existing
    // target is left as it is (TargetExists), decided atomically with the
    // move. Nothing is left beside the target unless the move was Done.
    Move MoveIntoPlace(bool keepExisting = false);

  private:
    void Discard();

    std::string target_;
    std::string temporary_;  // empty when the target is written directly
    std::ofstream stream_;
};

// Makes everything written to the file system that holds folder durable,
// with one call; false when that failed. Windows has no such call without
// administrator rights: there it is always false, and each file is made
// durable with Sync.
bool SyncFileSystemOf(const std::string& folder);

}  // namespace files
