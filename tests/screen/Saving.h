// What both platforms' tests of ReplacingFile do: save text through it the
// way the programs do, and count what a folder holds afterwards.
#pragma once

#include <filesystem>
#include <iterator>
#include <string>

#include "screen/ReplacingFile.h"

inline bool Save(const std::string& path, const std::string& content) {
    screen::ReplacingFile file(path);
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
