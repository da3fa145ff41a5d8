// Reports what VuxWriter.exe shows, as Windows sees it, for the end-to-end
// tests. A Windows program, run in the same Wine session as the program.
//
//   inspect.exe boxes   one line per message box titled "VUX Writer": its text
//                       with line feeds as "\n", then " [icon]" when it shows one
//   inspect.exe window  the main window's state: minimised, maximised or normal
//   inspect.exe version FILE   the file and product version of a program
//   inspect.exe icon FILE      the sizes of a program's MAINICON images
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Text(HWND window) {
    char text[2048] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool HasIcon(HWND box) {
    for (const int id : {0x14, 0x440}) {  // Windows' icon control, and Wine's (stc1)
        HWND icon = GetDlgItem(box, id);
        if (icon != nullptr && IsWindowVisible(icon) && SendMessageA(icon, STM_GETICON, 0, 0)) {
            return true;
        }
    }
    return false;
}

BOOL CALLBACK ReportBox(HWND window, LPARAM) {
    if (ClassOf(window) != "#32770" || !IsWindowVisible(window) || Text(window) != "VUX Writer") {
        return TRUE;
    }
    HWND text = GetDlgItem(window, 0xFFFF);
    std::string escaped;
    for (const char c : text != nullptr ? Text(text) : std::string()) {
        escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    std::printf("%s%s\n", escaped.c_str(), HasIcon(window) ? " [icon]" : "");
    return TRUE;
}

BOOL CALLBACK ReportWindow(HWND window, LPARAM) {
    if (ClassOf(window) != "VuxWriterForm") {
        return TRUE;
    }
    std::printf("%s\n", IsIconic(window) ? "minimised" : IsZoomed(window) ? "maximised" : "normal");
    return FALSE;
}

void ReportVersion(const char* file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(file, &ignored);
    std::string data(size, '\0');
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (size == 0 || !GetFileVersionInfoA(file, 0, size, data.data()) ||
        !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length)) {
        return;
    }
    std::printf("file %d.%d.%d.%d product %d.%d.%d.%d\n", HIWORD(info->dwFileVersionMS),
                LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
                LOWORD(info->dwFileVersionLS), HIWORD(info->dwProductVersionMS),
                LOWORD(info->dwProductVersionMS), HIWORD(info->dwProductVersionLS),
                LOWORD(info->dwProductVersionLS));
}

// The images of the icon group MAINICON: one "WxH colours" line each.
void ReportIcon(const char* file) {
    HMODULE program = LoadLibraryExA(file, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC group =
        program != nullptr ? FindResourceA(program, "MAINICON", MAKEINTRESOURCEA(14)) : nullptr;
    const auto* bytes = group != nullptr
                            ? static_cast<const BYTE*>(LockResource(LoadResource(program, group)))
                            : nullptr;
    if (bytes == nullptr) {
        return;
    }
    const int count = bytes[4] | (bytes[5] << 8);
    for (int i = 0; i < count; ++i) {
        const BYTE* entry = bytes + 6 + 14 * i;  // GRPICONDIRENTRY
        std::printf("%dx%d %d\n", entry[0] == 0 ? 256 : entry[0], entry[1] == 0 ? 256 : entry[1],
                    entry[2]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "boxes") {
        EnumWindows(ReportBox, 0);
    } else if (what == "window") {
        EnumWindows(ReportWindow, 0);
    } else if (what == "version" && argc > 2) {
        ReportVersion(argv[2]);
    } else if (what == "icon" && argc > 2) {
        ReportIcon(argv[2]);
    } else {
        return 2;
    }
    return 0;
}
