// The faults a picture reader raises, each with its one exception class and
// text, and the one way readers take bytes from a stream. FaultText is the
// one place those texts are written: the readers, vux and the windowing
// halves all report a fault through it.
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TStream;

enum class ReaderFault {
    Short,            // EReadError "Stream read error"
    InvalidBitmap,    // EInvalidGraphic "Bitmap image is not valid"
    InvalidIcon,      // EInvalidGraphic "Icon image is not valid"
    InvalidMetafile,  // EInvalidGraphic "Metafile is not valid"
    InvalidImage,     // EInvalidGraphic "<FORMAT> image is not valid", named by its title
    InvalidFont,      // EInvalidGraphic "<FORMAT> font is not valid", named by its title
    TooLarge,         // EOutOfResources "Out of system resources": beyond the limits
    // The same fault where the system refused a resource (a window, a menu,
    // memory for the clipboard) rather than a picture being too large.
    OutOfResources = TooLarge,
};

// The fault's text as every layer reports it; format is the title that
// InvalidImage and InvalidFont name ("PNG", "BDF"), and is ignored by the others.
std::string FaultText(ReaderFault fault, std::string_view format = {});

// Raises the fault's exception class with its text.
[[noreturn]] void Raise(ReaderFault fault, std::string_view format = {});

}  // namespace vcl

namespace vcl::detail {

// Reads count bytes from the stream in one piece: Short when the stream ends
// first, TooLarge beyond what a reader takes into memory (limits::kMaxFileBytes).
std::vector<std::uint8_t> ReadExactly(TStream& stream, std::uint64_t count);
// The same read a slice at a time (kStopSliceBytes), raising EAbort
// "Operation aborted" once stop is requested.
std::vector<std::uint8_t> ReadExactly(TStream& stream, std::uint64_t count,
                                      const std::stop_token& stop);

}  // namespace vcl::detail
