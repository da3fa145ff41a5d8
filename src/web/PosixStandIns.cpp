// The POSIX calls this C library lacks (src/web/shim), as the page needs them.
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

extern "C" int renameat2(int, const char*, int, const char*, unsigned int) {
    errno = ENOSYS;
    return -1;
}

// The page's memory needs no flush to a disk.
extern "C" int syncfs(int) {
    return 0;
}
