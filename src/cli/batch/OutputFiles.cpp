/*
 * Works out output paths and carries each output from bytes in memory to a file at its final path,
 * in two stages. StageOutput writes and closes one file and touches no shared state; a failure
 * travels as text inside the StagedOutput it returns. OutputBatch then collects the results
 * through Add, and Finish, called last, syncs them before moving them.
 */
#include "cli/batch/OutputFiles.h"

#include <filesystem>
#include <set>

#include "cli/batch/StopRequest.h"
#include "files/OutputNames.h"
#include "screen/Messages.h"
#include "vcl/SysUtils.h"

namespace fs = std::filesystem;

namespace cli {

namespace {

// DIR/NAME, joined with the separator the folder is written with: "/" for
// "out/frames" on Windows too, the system's own for a folder written
// without one.
fs::path InFolder(const std::string& directory, const std::string& name) {
    // Also keeps back() below from being called on an empty string, which is undefined.
    if (directory.empty()) {
        return vcl::FileSystemPath(name);
    }
    const char last = directory.back();
    if (last == '/' || last == fs::path::preferred_separator) {
        return vcl::FileSystemPath(directory + name);
    }
    // On POSIX the preferred separator is "/" itself, so this is false there and the path operator
    // joins. On Windows "out/frames" gives true, while a folder mixing both separators gives
    // false.
    const bool slashes =
        directory.find('/') != std::string::npos &&
        directory.find(static_cast<char>(fs::path::preferred_separator)) == std::string::npos;
    return slashes ? vcl::FileSystemPath(directory + "/" + name)
                   : vcl::FileSystemPath(directory) / vcl::FileSystemPath(name);
}

}  // namespace

std::string Stem(const std::string& path) {
    // Drops the last extension only: "a.tar.gz" gives "a.tar".
    return vcl::FileNameOf(vcl::FileSystemPath(path).stem());
}

std::string OutputPath(const std::string& input, const std::string& output,
                       const std::string& directory, const std::string& extension, int frame,
                       int frames) {
    // A non-empty output wins; directory, extension and input then play no part.
    const fs::path path = !output.empty() ? vcl::FileSystemPath(output)
                                          : InFolder(directory, Stem(input) + extension);
    return files::NumberedFileName(vcl::FileNameOf(path), static_cast<std::size_t>(frame),
                                   static_cast<std::size_t>(frames));
}

std::string PlanePath(const std::string& path, const std::string& plane) {
    return files::SuffixedFileName(path, plane);
}

OutputBatch::OutputBatch(bool keepExisting, FailureSink fail)
    : keepExisting_(keepExisting), fail_(std::move(fail)) {}

OutputBatch::~OutputBatch() = default;

StagedOutput StageOutput(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         bool keepExisting) {
    StagedOutput staged{path, nullptr, {}};
    std::error_code error;
    // symlink_status doesn't follow links, so a dangling link counts as existing too. Finish
    // passes keepExisting_ to the move as well, since a file may appear after this test.
    if (keepExisting && fs::exists(fs::symlink_status(vcl::FileSystemPath(path), error))) {
        staged.error = OutputBatch::kExists;
        return staged;
    }
    auto file = std::make_unique<files::ReplacingFile>(path);
    if (!file->IsOpen()) {
        staged.error = screen::kOpenForWriteFailed;
        return staged;
    }
    file->Stream().write(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<std::streamsize>(bytes.size()));
    if (!file->Close()) {
        staged.error = screen::kWriteFailed;
        return staged;
    }
    // Handed over only once closed: on the returns above file stays null, which is how Add
    // recognises a failure.
    staged.file = std::move(file);
    return staged;
}

bool OutputBatch::Add(StagedOutput output) {
    if (!output.file) {
        fail_(output.path, output.error);
        return false;
    }
    staged_.push_back(std::move(output));
    return true;
}

std::size_t OutputBatch::Finish() {
    std::size_t placed = 0;
    if (StopRequested()) {
        staged_.clear();
        return placed;
    }
    // One output is synced alone; many with one sync of each folder's file
    // system, which also waits for whatever else is being written there.
    // Where that cannot be had (Windows), each file is synced alone.
    std::set<std::string> folders;
    for (const StagedOutput& s : staged_) {
        folders.insert(s.file->Folder());
    }
    std::set<std::string> syncedAlone;
    for (const std::string& folder : folders) {
        // A lone output skips the file system sync through the short circuit.
        if (staged_.size() == 1 || !files::SyncFileSystemOf(folder)) {
            syncedAlone.insert(folder);
        }
    }
    for (StagedOutput& s : staged_) {
        // Asked before each move: a stop after 3 of 10 moves returns 3, and clear() drops the
        // other seven.
        if (StopRequested()) {
            break;
        }
        // Contents must be durable before the rename, or a crash could leave the final name on
        // incomplete data.
        if (syncedAlone.count(s.file->Folder()) != 0 && !s.file->Sync()) {
            fail_(s.path, screen::kWriteFailed);
            continue;
        }
        switch (s.file->MoveIntoPlace(keepExisting_)) {
            case files::ReplacingFile::Move::Done:
                ++placed;
                break;
            case files::ReplacingFile::Move::TargetExists:
                fail_(s.path, kExists);
                break;
            case files::ReplacingFile::Move::Failed:
                fail_(s.path, screen::kWriteFailed);
                break;
        }
    }
    staged_.clear();
    return placed;
}

}  // namespace cli
