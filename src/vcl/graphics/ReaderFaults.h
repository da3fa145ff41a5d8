// The faults a picture reader raises, each with its one exception class and
// text, and the one way readers take bytes from a stream.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

namespace vcl {
class TStream;
}

namespace vcl::detail {

enum class ReaderFault {
    Short,            // EReadError "Stream read error"
    InvalidBitmap,    // EInvalidGraphic "Bitmap image is not valid"
    InvalidIcon,      // EInvalidGraphic "Icon image is not valid"
    InvalidMetafile,  // EInvalidGraphic "Metafile is not valid"
    TooLarge,         // EOutOfResources "Out of system resources"
};

[[noreturn]] void Raise(ReaderFault fault);

// Reads count bytes from the stream in one piece: Short when the stream ends
// first, TooLarge beyond what a reader takes into memory (limits::kMaxFileBytes).
std::vector<std::uint8_t> ReadExactly(TStream& stream, std::uint64_t count);
// The same read a slice at a time (kStopSliceBytes), raising EAbort
// "Operation aborted" once stop is requested.
std::vector<std::uint8_t> ReadExactly(TStream& stream, std::uint64_t count,
                                      const std::stop_token& stop);

}  // namespace vcl::detail
