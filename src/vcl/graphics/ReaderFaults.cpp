/*
 * Maps each reader fault to its text and exception class, and reads counted bytes from a stream
 * under a size cap. Raise takes its text from FaultText, and ReadExactly reports its own failures
 * through Raise.
 */
#include "vcl/graphics/ReaderFaults.h"

#include <algorithm>

#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/Cancellation.h"
#include "vcl/graphics/Limits.h"

namespace vcl {

std::string FaultText(ReaderFault fault, std::string_view format) {
    switch (fault) {
        case ReaderFault::Short:
            return "Stream read error";
        case ReaderFault::InvalidBitmap:
            return "Bitmap image is not valid";
        case ReaderFault::InvalidIcon:
            return "Icon image is not valid";
        case ReaderFault::InvalidMetafile:
            return "Metafile is not valid";
        case ReaderFault::InvalidImage:
            return std::string(format) + " image is not valid";
        case ReaderFault::InvalidFont:
            return std::string(format) + " font is not valid";
        case ReaderFault::TooLarge:
            // OutOfResources has the same value as TooLarge, so it also lands here; a second case
            // label for it would not compile.
            break;
    }
    return "Out of system resources";
}

void Raise(ReaderFault fault, std::string_view format) {
    const std::string text = FaultText(fault, format);
    switch (fault) {
        case ReaderFault::Short:
            throw EReadError(text);
        case ReaderFault::InvalidBitmap:
        case ReaderFault::InvalidIcon:
        case ReaderFault::InvalidMetafile:
        case ReaderFault::InvalidImage:
        case ReaderFault::InvalidFont:
            throw EInvalidGraphic(text);
        case ReaderFault::TooLarge:
            break;
    }
    // Reached by TooLarge, and needed so that no path returns from a noreturn function.
    throw EOutOfResources(text);
}

}  // namespace vcl

namespace vcl::detail {

std::vector<std::uint8_t> ReadExactly(TStream& stream, std::uint64_t count) {
    // A default stop token never reports a stop, so this read cannot be aborted.
    return ReadExactly(stream, count, {});
}

std::vector<std::uint8_t> ReadExactly(TStream& stream, std::uint64_t count,
                                      const std::stop_token& stop) {
    // Both checks come before the allocation, so a false count in a file costs no memory. A count
    // that is both too long and over the cap raises Short.
    if (count > static_cast<std::uint64_t>(stream.Remaining())) {
        Raise(ReaderFault::Short);
    }
    if (count > limits::kMaxFileBytes) {
        Raise(ReaderFault::TooLarge);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    // The stop is checked before each slice, and the last slice may be shorter. A count of zero
    // skips the loop and returns an empty vector.
    for (std::size_t done = 0; done < bytes.size();) {
        ThrowIfStopped(stop);
        const std::size_t slice = std::min(bytes.size() - done, kStopSliceBytes);
        stream.ReadBuffer(bytes.data() + done, static_cast<std::int64_t>(slice));
        done += slice;
    }
    return bytes;
}

}  // namespace vcl::detail
