// Pictures on the clipboard as the picture loader's BMP reader reads them,
// and the screen as the clipboard takes it: the byte layouts both windowing
// halves share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "vcl/Graphics.h"

namespace vcl {

// A 24-bit BMP file of width x height pixels given as 0xAARRGGBB values, top
// row first; each pixel is laid over white by its alpha.
std::vector<std::uint8_t> BmpFileOfArgb(int width, int height, const std::uint32_t* pixels);

// The BMP file of a packed device-independent bitmap (its header, colour
// masks and table, then its pixels), as the clipboard holds one: the file
// header in front, pointing at where the pixels start. Empty when the
// header is too short to say.
std::vector<std::uint8_t> BmpFileOfPackedDib(const std::uint8_t* dib, std::size_t size);

// The bitmap as a packed 24-bit device-independent bitmap, bottom row first.
std::vector<std::uint8_t> PackedDibOf(const TBitmap& bitmap);

// Reads the bytes of a BMP file with the picture loader's BMP reader (its
// limits and faults included).
std::unique_ptr<TBitmap> ReadBmpBytes(std::vector<std::uint8_t> bytes);

}  // namespace vcl
