#include "files/ReplacingFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <vector>

namespace files {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".XXXXXX";

// Cuts name to at most bytes bytes, never inside a UTF-8 sequence.
std::string CutName(const std::string& name, std::size_t bytes) {
    if (name.size() <= bytes) {
        return name;
    }
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    return name.substr(0, end);
}

// Creates ".<base>.XXXXXX" in dir; the descriptor, or -1.
int CreateHidden(const fs::path& dir, const std::string& base, std::string& created) {
    const std::string prefix = (dir / ".").string();
    std::vector<char> name(prefix.begin(), prefix.end());
    name.insert(name.end(), base.begin(), base.end());
    name.insert(name.end(), kSuffix.begin(), kSuffix.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd >= 0) {
        created = name.data();
    }
    return fd;
}

// Creates an empty, uniquely named file beside target with the given mode;
// empty text on failure.
std::string CreateTemporaryBeside(const fs::path& target, mode_t mode) {
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = target.filename().string();
    std::string created;
    int fd = CreateHidden(dir, name, created);
    if (fd < 0 && errno == ENAMETOOLONG) {
        // The name is cut where it would not fit in a folder entry; the
        // folder is asked how long one may be only when it matters.
        constexpr long kUsual = 255;
        const long max = ::pathconf(dir.c_str(), _PC_NAME_MAX);
        const auto room = static_cast<std::size_t>(max > 0 ? max : kUsual) - 1 - kSuffix.size();
        fd = CreateHidden(dir, CutName(name, room), created);
    }
    if (fd < 0) {
        return {};
    }
    const bool ready = ::fchmod(fd, mode) == 0;
    if (::close(fd) != 0 || !ready) {
        std::remove(created.c_str());
        return {};
    }
    return created;
}

// The mode a new file gets: the usual one less the process's file mode mask.
// The mask can only be read by setting it, so threads take turns.
mode_t NewFileMode() {
    static std::mutex reading;
    const std::lock_guard lock(reading);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool SyncToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// Moves from onto to unless to exists; false with errno EEXIST when it does.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without that kind of rename: a new link fails the same way.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    std::remove(from.c_str());
    return true;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& path) : target_(path) {
    if (path.empty()) {
        return;
    }
    std::error_code error;
    fs::path target(path);
    fs::file_status status = fs::symlink_status(target, error);
    if (fs::is_symlink(status)) {
        target = fs::weakly_canonical(target, error);
        if (error) {
            return;
        }
        target_ = target.string();
        status = fs::status(target, error);
    }
    const bool exists = fs::exists(status);
    if (exists && fs::is_directory(status)) {
        return;
    }
    if (exists && ::access(target_.c_str(), W_OK) != 0) {
        return;  // a write-protected file stays protected
    }
    const auto direct = std::ios::out | std::ios::binary | std::ios::trunc;
    if (exists && !fs::is_regular_file(status)) {
        stream_.open(target_, direct);
        return;
    }

    const mode_t mode = exists ? static_cast<mode_t>(status.permissions()) : NewFileMode();
    temporary_ = CreateTemporaryBeside(target, mode);
    if (temporary_.empty()) {
        // The folder takes no new file; an existing writable file can still
        // be overwritten in place.
        if (exists) {
            stream_.open(target_, direct);
        }
        return;
    }
    stream_.open(temporary_, direct);
    if (!stream_.is_open()) {
        Discard();
    }
}

bool ReplacingFile::Sync() {
    if (!temporary_.empty() && !SyncToDisk(temporary_)) {
        Discard();
        return false;
    }
    return true;
}

std::string ReplacingFile::Folder() const {
    const fs::path written(temporary_.empty() ? target_ : temporary_);
    return written.has_parent_path() ? written.parent_path().string() : ".";
}

ReplacingFile::Move ReplacingFile::MoveIntoPlace(bool keepExisting) {
    if (temporary_.empty()) {
        return Move::Done;  // written directly
    }
    const bool moved = keepExisting ? MoveWithoutReplacing(temporary_, target_)
                                    : std::rename(temporary_.c_str(), target_.c_str()) == 0;
    const bool exists = !moved && errno == EEXIST;
    if (!moved) {
        Discard();
        return exists ? Move::TargetExists : Move::Failed;
    }
    temporary_.clear();
    return Move::Done;
}

void ReplacingFile::Discard() {
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
        temporary_.clear();
    }
}

bool SyncFileSystemOf(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::syncfs(fd) == 0;
    return ::close(fd) == 0 && synced;
}

}  // namespace files
