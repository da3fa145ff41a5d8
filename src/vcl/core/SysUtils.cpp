#include "vcl/SysUtils.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace vcl {

std::string ExtractFileExt(const std::string& FileName) {
    const auto pos = FileName.find_last_of(std::string(".") + PathSeparators);
    if (pos == std::string::npos || FileName[pos] != '.') {
        return {};
    }
    return FileName.substr(pos);
}

std::filesystem::path FileSystemPath(const std::string& FileName) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(FileName.begin(), FileName.end()));
#else
    return std::filesystem::path(FileName);
#endif
}

std::string FileNameOf(const std::filesystem::path& Path) {
#ifdef _WIN32
    const std::u8string name = Path.u8string();
    return std::string(name.begin(), name.end());
#else
    return Path.string();
#endif
}

std::string AnsiLowerCase(const std::string& S) {
    std::string lower = S;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    return std::string(buffer.data());
}

}  // namespace vcl
