// Reports what VuxWriter.exe shows, as Windows sees it, for the end-to-end
// tests. A Windows program, run in the same Wine session as the program.
//
//   inspect.exe boxes   one line per message box titled "VUX Writer": its text
//                       with line feeds as "\n", then " [icon]" when it shows one
//   inspect.exe window  the main window's state: minimised, maximised or normal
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

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "boxes") {
        EnumWindows(ReportBox, 0);
    } else if (what == "window") {
        EnumWindows(ReportWindow, 0);
    } else {
        return 2;
    }
    return 0;
}
