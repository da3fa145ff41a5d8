// Implements files/FileBytes.h with POSIX calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/FileBytes.h"
#include "vcl/SysUtils.h"

namespace files {

std::optional<std::vector<std::uint8_t>> ReadSmallFile(const std::string& path,
                                                       std::uint64_t maxBytes) {
    // Four calls to the system: open, stat, read, close.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    // Opening without blocking lets a FIFO with no writer get this far, to be refused as not
    // regular; fstat on the descriptor tests the very file that is read.
    const bool regular = fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    std::optional<std::vector<std::uint8_t>> bytes;
    // Stays true for a regular file over maxBytes, which skips the read and returns nothing
    // instead of raising.
    bool complete = regular;
    if (regular && static_cast<std::uint64_t>(status.st_size) <= maxBytes) {
        bytes.emplace(static_cast<std::size_t>(status.st_size));
        std::size_t got = 0;
        while (got < bytes->size()) {
            const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
            if (n <= 0) {
                // End of file keeps what was read, say 60 bytes of 100; an error (-1) raises
                // below.
                complete = n == 0;
                bytes->resize(got);  // a file that shrank while being read
                break;
            }
            got += static_cast<std::size_t>(n);
        }
    }
    // Closed before the throw, since no destructor owns fd.
    if (fd >= 0) {
        ::close(fd);
    }
    if (!complete) {
        throw vcl::EFOpenError(vcl::Format("Cannot open file %s", path.c_str()));
    }
    return bytes;
}

}  // namespace files
