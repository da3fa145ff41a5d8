// Implements files/FileBytes.h with Windows calls; the
// name is UTF-8 text, opened by its wide form.
#include <windows.h>

#include <algorithm>

#include "files/FileBytes.h"
#include "vcl/SysUtils.h"

namespace files {

std::optional<std::vector<std::uint8_t>> ReadSmallFile(const std::string& path,
                                                       std::uint64_t maxBytes) {
    // Others may read, write or delete the file meanwhile, as POSIX allows;
    // a folder is not opened at all.
    HANDLE file = CreateFileW(vcl::FileSystemPath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    LARGE_INTEGER size{};
    const bool regular = file != INVALID_HANDLE_VALUE && GetFileType(file) == FILE_TYPE_DISK &&
                         GetFileSizeEx(file, &size) != FALSE;
    std::optional<std::vector<std::uint8_t>> bytes;
    bool complete = regular;
    if (regular && static_cast<std::uint64_t>(size.QuadPart) <= maxBytes) {
        bytes.emplace(static_cast<std::size_t>(size.QuadPart));
        std::size_t got = 0;
        while (got < bytes->size()) {
            const DWORD want =
                static_cast<DWORD>(std::min<std::size_t>(bytes->size() - got, 1u << 30));
            DWORD n = 0;
            const bool read = ReadFile(file, bytes->data() + got, want, &n, nullptr) != FALSE;
            if (!read || n == 0) {
                complete = read;
                bytes->resize(got);  // a file that shrank while being read
                break;
            }
            got += n;
        }
    }
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    if (!complete) {
        throw vcl::EFOpenError(vcl::Format("Cannot open file %s", path.c_str()));
    }
    return bytes;
}

}  // namespace files
