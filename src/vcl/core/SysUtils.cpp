#include "vcl/SysUtils.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace vcl {

std::string ExtractFileExt(const std::string& FileName) {
    // Searching for dots and separators together keeps a dot in a folder name from counting: if a
    // separator comes last, there is no extension.
    const auto pos = FileName.find_last_of(std::string(".") + PathSeparators);
    if (pos == std::string::npos || FileName[pos] != '.') {
        return {};
    }
    return FileName.substr(pos);
}

std::filesystem::path FileSystemPath(const std::string& FileName) {
#ifdef _WIN32
    // On Windows the bytes are taken as UTF-8, not as the system code page.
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

std::string Utf8Of(char32_t CodePoint) {
    const char32_t c = CodePoint;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

int HexDigitValue(char C) {
    if (C >= '0' && C <= '9') {
        return C - '0';
    }
    if (C >= 'a' && C <= 'f') {
        return C - 'a' + 10;
    }
    if (C >= 'A' && C <= 'F') {
        return C - 'A' + 10;
    }
    return -1;
}

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    // Measuring uses up an argument list, so it works on a copy and args stays fresh for the
    // second call. The buffer has one byte more for the terminator.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    return std::string(buffer.data());
}

}  // namespace vcl
