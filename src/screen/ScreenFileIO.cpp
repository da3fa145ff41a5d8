/*
 * Recognises, opens and reads screen files. ReadScreenFileContent goes through OpenForReading, so
 * its file checks apply there too, and a refusal becomes an exception.
 */
#include "screen/ScreenFileIO.h"

#include <filesystem>

#include "screen/Messages.h"
#include "vcl/SysUtils.h"

namespace screen {

namespace {

constexpr const char* kExtension = ".bit";

}  // namespace

bool IsScreenFileName(const std::string& name) {
    return vcl::ExtractFileExt(name) == kExtension;
}

bool OpenForReading(const std::string& path, std::ifstream& file) {
    std::error_code error;
    const std::filesystem::path name = vcl::FileSystemPath(path);
    // Passing error makes a failed lookup, such as a missing file, answer false instead of
    // throwing.
    if (!path.empty() && std::filesystem::is_regular_file(name, error)) {
        file.open(name, std::ios::in | std::ios::binary);
    }
    return file.is_open();
}

ScreenFileContent ReadScreenFileContent(const std::string& path) {
    std::ifstream file;
    if (!OpenForReading(path, file)) {
        throw vcl::EFOpenError(kOpenForReadFailed);
    }
    ScreenFileContent content;
    file.read(reinterpret_cast<char*>(content.bytes.data()),
              static_cast<std::streamsize>(content.bytes.size()));
    content.length = static_cast<std::uintmax_t>(file.gcount());
    // A full buffer can't tell 576 bytes from more, so the file system is asked: a 600-byte file
    // gets length 600, while a 100-byte one keeps its read count.
    if (content.length == content.bytes.size()) {
        std::error_code error;
        const auto size = std::filesystem::file_size(vcl::FileSystemPath(path), error);
        if (!error) {
            content.length = size;
        }
    }
    return content;
}

}  // namespace screen
