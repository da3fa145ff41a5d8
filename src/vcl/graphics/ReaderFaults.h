// The faults a picture reader raises, each with its one exception class and
// text, and the one way readers take bytes from a stream.
#pragma once

#include <cstdint>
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

}  // namespace vcl::detail
