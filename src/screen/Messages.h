// What both programs say about screen files, word for word.
#pragma once

namespace screen {

inline constexpr const char* kOpenForReadFailed = "Error opening file for read";
inline constexpr const char* kNotEnoughPixels = "Error: Not enough pixels read";
inline constexpr const char* kOpenForWriteFailed = "Error opening file for write";
inline constexpr const char* kWriteFailed = "Error writing file";

}  // namespace screen
