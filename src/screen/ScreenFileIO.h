// Finding and opening screen files.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "screen/ScreenFile.h"

namespace screen {

// A name is a screen file's exactly when its extension is the four bytes
// ".bit", compared byte for byte (".BIT" is not one).
bool IsScreenFileName(const std::string& name);

// Opens the file for reading in binary mode; false when it cannot be read.
// Only regular files are opened: a folder opens as a file on some systems,
// and opening a pipe would wait for a writer that may never come.
bool OpenForReading(const std::string& path, std::ifstream& file);

// The first 576 bytes of a screen file, zero where the file is short (those
// pixels are white), and the file's full length.
struct ScreenFileContent {
    ScreenBytes bytes{};
    std::uintmax_t length = 0;
    bool Short() const { return length < bytes.size(); }
};
// Raises vcl::EFOpenError with kOpenForReadFailed when the file cannot be
// opened (missing, a folder, no access).
ScreenFileContent ReadScreenFileContent(const std::string& path);

}  // namespace screen
