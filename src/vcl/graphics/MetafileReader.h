// The metafile reader: enhanced metafiles and placeable Windows metafiles,
// told apart by their content, with their record structure checked.
#pragma once

#include <cstdint>
#include <vector>

namespace vcl {
class TStream;
}

namespace vcl::detail {

struct MetafileContent {
    bool enhanced = false;
    int width = 0;  // in pixels, roughly: only for showing a size
    int height = 0;
    std::vector<std::uint8_t> data;  // the enhanced records, or the Windows metafile
};

// Reads a metafile from the stream's position. Raises EInvalidGraphic
// "Metafile is not valid", EReadError "Stream read error" or
// EOutOfResources "Out of system resources".
MetafileContent ReadMetafile(TStream& stream);

// Our layer's check of what the system would accept: whole records, each
// inside the data, up to the end-of-file record.
bool ValidEnhancedRecords(const std::vector<std::uint8_t>& data);
bool ValidWindowsMetafile(const std::vector<std::uint8_t>& data);

}  // namespace vcl::detail
