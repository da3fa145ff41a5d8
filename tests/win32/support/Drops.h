// A drop as the shell hands it over: a DROPFILES block of ANSI paths in
// global memory, posted to a window as a real WM_DROPFILES.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "vcl/win32/Win32.h"
// clang-format off
#include <shlobj.h>
// clang-format on

inline HGLOBAL MakeDrop(const std::vector<std::string>& paths) {
    std::size_t size = sizeof(DROPFILES) + 1;
    for (const std::string& path : paths) {
        size += path.size() + 1;
    }
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto* files = static_cast<DROPFILES*>(GlobalLock(block));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = FALSE;
    char* out = reinterpret_cast<char*>(files) + sizeof(DROPFILES);
    for (const std::string& path : paths) {
        out = std::copy(path.begin(), path.end(), out);
        *out++ = '\0';
    }
    *out = '\0';
    GlobalUnlock(block);
    return block;
}

inline void PostDrop(::HWND window, const std::vector<std::string>& paths) {
    PostMessageA(window, vcl::WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
}
