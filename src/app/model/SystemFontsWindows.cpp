// Implements app/model/SystemFonts.h on Windows: the TrueType fonts of the
// Fonts folder, by their file names.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/model/SystemFonts.h"
#include "vcl/SysUtils.h"

namespace app {

std::vector<SystemFont> SystemFonts() {
    std::vector<SystemFont> fonts;
    // The usual folder stands in when WINDIR is not set.
    const char* windows = std::getenv("WINDIR");
    const std::filesystem::path folder =
        vcl::FileSystemPath(std::string(windows != nullptr ? windows : "C:\\Windows") + "\\Fonts");
    // With an error code the iterator does not throw for a folder it can't open; the loop then has
    // nothing to visit and the list is empty.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = vcl::FileNameOf(entry.path().filename());
        // Lower case lets "ARIAL.TTF" match as well.
        const std::string extension = vcl::AnsiLowerCase(vcl::ExtractFileExt(name));
        if (extension == ".ttf" || extension == ".otf") {
            // The title is the file name less its extension, in its own case: "Arial.ttf" gives
            // "Arial".
            fonts.push_back(
                {name.substr(0, name.size() - extension.size()), vcl::FileNameOf(entry.path())});
        }
    }
    std::sort(fonts.begin(), fonts.end(),
              [](const SystemFont& a, const SystemFont& b) { return a.title < b.title; });
    return fonts;
}

}  // namespace app
