// <stdio.h> with Linux's renameat2, which this C library lacks. The page's
// files live in its memory, where no other program can race for a name, and
// the stand-in (src/web/PosixStandIns.cpp) answers ENOSYS so that callers
// take their path for file systems without it.
#pragma once

#include_next <stdio.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1
#endif

#ifdef __cplusplus
extern "C" {
#endif
int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath,
              unsigned int flags);
#ifdef __cplusplus
}
#endif
