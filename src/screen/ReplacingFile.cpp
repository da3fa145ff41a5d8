#include "screen/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

namespace screen {

namespace fs = std::filesystem;

namespace {

// The longest name a folder entry takes in dir.
std::size_t MaxNameBytes(const fs::path& dir) {
    constexpr long kUsual = 255;
    const long max = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    return static_cast<std::size_t>(max > 0 ? max : kUsual);
}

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

// Creates an empty, uniquely named file beside target; empty text on failure.
std::string CreateTemporaryBeside(const fs::path& target) {
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A hidden name beside the target, ".<name>.XXXXXX", with the name cut
    // where it would not fit in a folder entry.
    constexpr std::string_view kSuffix = ".XXXXXX";
    const std::size_t room = MaxNameBytes(dir) - 1 - kSuffix.size();
    const std::string base = CutName(target.filename().string(), room);
    const std::string prefix = (dir / ".").string();
    std::vector<char> name(prefix.begin(), prefix.end());
    name.insert(name.end(), base.begin(), base.end());
    name.insert(name.end(), kSuffix.begin(), kSuffix.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return {};
    }
    ::close(fd);
    return std::string(name.data());
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool SyncToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& path) : target_(path) {
    if (path.empty()) {
        return;
    }
    std::error_code error;
    fs::path target(path);
    if (fs::is_symlink(target, error)) {
        target = fs::weakly_canonical(target, error);
        if (error) {
            return;
        }
        target_ = target.string();
    }
    const fs::file_status status = fs::status(target, error);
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

    temporary_ = CreateTemporaryBeside(target);
    if (temporary_.empty()) {
        // The folder takes no new file; an existing writable file can still
        // be overwritten in place.
        if (exists) {
            stream_.open(target_, direct);
        }
        return;
    }
    struct stat old {};
    const mode_t mode =
        exists && ::stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
    ::chmod(temporary_.c_str(), mode);
    stream_.open(temporary_, direct);
    if (!stream_.is_open()) {
        Discard();
    }
}

ReplacingFile::~ReplacingFile() {
    if (stream_.is_open()) {
        stream_.close();
    }
    Discard();
}

bool ReplacingFile::Commit() {
    if (!stream_.is_open()) {
        return false;
    }
    stream_.flush();
    stream_.close();
    const bool written = !stream_.fail();
    if (temporary_.empty()) {
        return written;
    }
    if (!written || !SyncToDisk(temporary_) ||
        std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void ReplacingFile::Discard() {
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
        temporary_.clear();
    }
}

}  // namespace screen
