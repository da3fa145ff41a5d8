// What both platforms' tests of ReplacingFile do: save text through it the
// way the programs do, count what a folder holds afterwards, and protect a
// file from writing.
#pragma once

#include <filesystem>
#include <iterator>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "files/ReplacingFile.h"

inline bool Save(const std::string& path, const std::string& content) {
    files::ReplacingFile file(path);
    if (!file.IsOpen()) {
        return false;
    }
    file.Stream() << content;
    return file.Commit();
}

inline int FilesIn(const std::filesystem::path& dir) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir),
                                          std::filesystem::directory_iterator()));
}

// Makes the file read-only (on Windows its read-only attribute), or writable
// again; answers whether that keeps this process from writing it, which it
// does not for root.
inline bool WriteProtect(const std::string& path, bool on) {
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_write,
                    on ? fs::perm_options::remove : fs::perm_options::add);
#ifdef _WIN32
    return true;
#else
    return ::geteuid() != 0;
#endif
}
