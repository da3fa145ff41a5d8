// The metafile reader: enhanced metafiles and placeable Windows metafiles,
// told apart by their content, with their record structure checked.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vcl {
class TStream;
}

namespace vcl::detail {

struct MetafileContent {
    bool enhanced = false;
    int width = 0;  // in pixels, roughly: only for showing a size
    int height = 0;
    // The enhanced records from the header record on, or the placeable header
    // and the Windows metafile after it: the whole file as read.
    std::vector<std::uint8_t> data;
};

// Bytes of the placeable header before a Windows metafile.
inline constexpr std::size_t kPlaceableHeaderBytes = 22;

// Reads a metafile from the stream's position. Raises EInvalidGraphic
// "Metafile is not valid", EReadError "Stream read error" or
// EOutOfResources "Out of system resources".
MetafileContent ReadMetafile(TStream& stream);

// Our layer's check of what the system would accept: whole records, each
// inside the data, up to the end-of-file record.
bool ValidEnhancedRecords(std::span<const std::uint8_t> data);
bool ValidWindowsMetafile(std::span<const std::uint8_t> data);

}  // namespace vcl::detail
