// ReplacingFile on Windows: the new content goes to a temporary file beside
// the target, is flushed to the disk (FlushFileBuffers) and then takes the
// target's place with ReplaceFileW, which keeps the old file's attributes and
// security, or MoveFileExW (MOVEFILE_REPLACE_EXISTING |
// MOVEFILE_WRITE_THROUGH) when there is no old file. File names are UTF-8
// (vux reads its wide arguments as UTF-8, whatever the code page), converted
// once to UTF-16 for the wide calls.
#include <windows.h>

#include <filesystem>

#include "files/ReplacingFile.h"

namespace files {

namespace {

std::wstring Wide(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

std::string Narrow(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                        length, nullptr, nullptr);
    return narrow;
}

// Whether the existing file is a disk file; devices (NUL, COM1, ...) and
// pipes are written directly.
bool IsDiskFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return true;
    }
    const bool disk = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return disk;
}

// Creates an empty, uniquely named file in the target's folder (a short
// name, which fits any folder); empty text on failure.
std::wstring CreateTemporaryBeside(const std::wstring& target) {
    const std::filesystem::path path(target);
    const std::wstring dir = path.has_parent_path() ? path.parent_path().wstring() : L".";
    wchar_t name[MAX_PATH] = {};
    if (GetTempFileNameW(dir.c_str(), L"vux", 0, name) == 0) {
        return {};
    }
    return name;
}

bool FlushToDisk(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool flushed = FlushFileBuffers(file) != FALSE;
    return CloseHandle(file) != FALSE && flushed;
}

// Moves temporary onto target. With keepExisting an existing target stays as
// it is; otherwise ReplaceFileW keeps the old file's attributes and security.
// The result's error is the move's own (ERROR_ALREADY_EXISTS when kept).
bool MoveOnto(const std::wstring& temporary, const std::wstring& target, bool keepExisting) {
    if (keepExisting) {
        return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != FALSE;
    }
    if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr) != FALSE) {
        return true;
    }
    return MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& path) : target_(path) {
    if (path.empty()) {
        return;
    }
    const std::wstring target = Wide(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return;
    }
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return;  // a write-protected file stays protected
    }
    const auto direct = std::ios::out | std::ios::binary | std::ios::trunc;
    if (exists && !IsDiskFile(target)) {
        stream_.open(std::filesystem::path(target), direct);
        return;
    }

    const std::wstring temporary = CreateTemporaryBeside(target);
    if (temporary.empty()) {
        // The folder takes no new file; an existing writable file can still
        // be overwritten in place.
        if (exists) {
            stream_.open(std::filesystem::path(target), direct);
        }
        return;
    }
    temporary_ = Narrow(temporary);
    stream_.open(std::filesystem::path(temporary), direct);
    if (!stream_.is_open()) {
        Discard();
    }
}

bool ReplacingFile::Sync() {
    if (!temporary_.empty() && !FlushToDisk(Wide(temporary_))) {
        Discard();
        return false;
    }
    return true;
}

std::string ReplacingFile::Folder() const {
    const std::filesystem::path written(Wide(temporary_.empty() ? target_ : temporary_));
    return written.has_parent_path() ? Narrow(written.parent_path().wstring()) : ".";
}

ReplacingFile::Move ReplacingFile::MoveIntoPlace(bool keepExisting) {
    if (temporary_.empty()) {
        return Move::Done;  // written directly
    }
    if (!MoveOnto(Wide(temporary_), Wide(target_), keepExisting)) {
        const DWORD error = GetLastError();
        Discard();
        return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? Move::TargetExists
                                                                           : Move::Failed;
    }
    temporary_.clear();
    return Move::Done;
}

bool SyncFileSystemOf(const std::string&) {
    return false;
}

void ReplacingFile::Discard() {
    if (!temporary_.empty()) {
        DeleteFileW(Wide(temporary_).c_str());
        temporary_.clear();
    }
}

}  // namespace files
