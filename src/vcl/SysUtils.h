// Exceptions and small string helpers of the class library.
#pragma once

#include <exception>
#include <filesystem>
#include <string>

namespace vcl {

// Base of every failure the library raises; carries one message text.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// The silent failure: handlers drop it without a word.
class EAbort : public Exception {
  public:
    using Exception::Exception;
};

class EStreamError : public Exception {
  public:
    using Exception::Exception;
};
class EFOpenError : public EStreamError {
  public:
    using EStreamError::EStreamError;
};
class EReadError : public EStreamError {
  public:
    using EStreamError::EStreamError;
};
class EInvalidGraphic : public Exception {
  public:
    using Exception::Exception;
};
class EOutOfResources : public Exception {
  public:
    using Exception::Exception;
};
class EInvalidOperation : public Exception {
  public:
    using Exception::Exception;
};

// The path rules of the platform the program is built for: on Windows a
// backslash separates folders and ':' ends a drive name; elsewhere '/' separates folders.
#ifdef _WIN32
constexpr char PathDelim = '\\';
constexpr const char* PathSeparators = "\\:";
#else
constexpr char PathDelim = '/';
constexpr const char* PathSeparators = "/";
#endif

// The extension of a file name: from the last '.' when no path separator
// comes after it, the dot included; otherwise empty.
std::string ExtractFileExt(const std::string& FileName);

// A file name as the file system's path. On Windows file names are UTF-8
// (the program's code page); elsewhere their bytes pass unchanged.
std::filesystem::path FileSystemPath(const std::string& FileName);

// A path of the file system as a file name, the reverse of FileSystemPath.
// Names go between std::string and paths only by these two: on Windows a
// path's own conversions read a std::string by the C run-time's locale
// (byte for byte, as Latin-1, by default) and write UTF-8, so every pass
// through them encodes a name beyond ASCII once more.
std::string FileNameOf(const std::filesystem::path& Path);

// Lower-cases the ASCII letters of an 8-bit text; other bytes stay as they are.
std::string AnsiLowerCase(const std::string& S);

// The UTF-8 of a code point.
std::string Utf8Of(char32_t CodePoint);

// The value of a hexadecimal digit (either case), or -1 for any other character.
int HexDigitValue(char C);

// printf-style formatting into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vcl
