// The bitmap-file reader: header first, checked against the limits, then
// the pixels.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <vector>

#include "vcl/graphics/BitmapImage.h"

namespace vcl {

class TStream;

// What a bitmap file's headers and colour table say, checked as the reader
// checks them before it allocates the pixels.
struct BmpInfo {
    int width = 0;         // 0 for an empty file, which reads as an empty bitmap
    int height = 0;        // rows, whichever way they are stored
    bool topDown = false;  // rows stored from the top (a negative height in the file)
    bool os2 = false;      // the 12-byte header with 3-byte colour entries
    std::uint32_t headerSize = 0;
    int bitCount = 0;
    std::uint32_t compression = 0;
    bool hasMasks = false;                 // the file gives its colour masks
    std::array<std::uint32_t, 3> masks{};  // red, green, blue, when it does
    std::vector<TColor> colourTable;
    std::uint64_t rowBytes = 0;        // of pixel memory; a byte a pixel for run-length data
    std::uint64_t pixelBytes = 0;      // pixel memory the bitmap takes
    std::int64_t pixelDataOffset = 0;  // where the pixel data starts, from the file's start
    std::uint64_t pixelDataBytes = 0;  // what the reader takes: as stated, at most what is there
};

// Reads and checks a bitmap file's headers and colour table from the
// stream's position and leaves the stream where the pixel data starts.
// Allocates nothing for the pixels. Raises what ReadBmp raises for the same
// bytes up to the pixels: EInvalidGraphic "Bitmap image is not valid",
// EReadError "Stream read error" or EOutOfResources "Out of system resources".
BmpInfo ReadBmpInfo(TStream& stream);

}  // namespace vcl

namespace vcl::detail {

// Reads a bitmap file from the stream's position. A stream with nothing left
// gives an empty image. Raises what ReadBmpInfo raises, and EAbort "Operation
// aborted" once stop is requested while the pixels are read.
std::unique_ptr<BitmapImage> ReadBmp(TStream& stream, const std::stop_token& stop = {});

// Reads a bitmap stored without a file header, as an icon stores its images:
// the bitmap's own header, its colour table and its pixels right after.
// Raises EAbort "Operation aborted" once stop is requested.
std::unique_ptr<BitmapImage> ReadDib(TStream& stream, const std::stop_token& stop = {});

}  // namespace vcl::detail
