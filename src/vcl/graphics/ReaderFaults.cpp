#include "vcl/graphics/ReaderFaults.h"

#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/Limits.h"

namespace vcl::detail {

void Raise(ReaderFault fault) {
    switch (fault) {
        case ReaderFault::Short:
            throw EReadError("Stream read error");
        case ReaderFault::InvalidBitmap:
            throw EInvalidGraphic("Bitmap image is not valid");
        case ReaderFault::InvalidIcon:
            throw EInvalidGraphic("Icon image is not valid");
        case ReaderFault::InvalidMetafile:
            throw EInvalidGraphic("Metafile is not valid");
        case ReaderFault::TooLarge:
            break;
    }
    throw EOutOfResources("Out of system resources");
}

std::vector<std::uint8_t> ReadExactly(TStream& stream, std::uint64_t count) {
    if (count > static_cast<std::uint64_t>(stream.Remaining())) {
        Raise(ReaderFault::Short);
    }
    if (count > limits::kMaxFileBytes) {
        Raise(ReaderFault::TooLarge);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(count));
    return bytes;
}

}  // namespace vcl::detail
