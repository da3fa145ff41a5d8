// The two record interpreters of the metafile playback, and what they share.
// Each takes the file as TMetafile keeps it, stretches the picture's frame
// over the raster's image and draws the records it knows, skipping the rest;
// it stops at the end-of-file record, after limits::kMaxPlaybackRecords
// records, or when the raster's budget is spent (BudgetSpent).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "vcl/graphics/BitmapImage.h"
#include "vcl/graphics/metafile/PlaybackRaster.h"

namespace vcl::detail {

// An enhanced metafile, from its header record on; its bounds fill the image.
void PlayEnhancedMetafile(std::span<const std::uint8_t> data, PlaybackRaster& raster);

// A placeable Windows metafile, from its placeable header on; its bounding
// box fills the image.
void PlayWindowsMetafile(std::span<const std::uint8_t> data, PlaybackRaster& raster);

// The device-independent bitmap of a record: its header and colour table,
// and its pixels, read as the picture loader reads bitmaps. Nothing when the
// bitmap cannot be read or is empty.
std::unique_ptr<BitmapImage> ReadRecordBitmap(std::span<const std::uint8_t> info,
                                              std::span<const std::uint8_t> pixels,
                                              WorkBudget& budget);

// The drawing a raster operation code asks for, when it combines only the
// bitmap and what is there (copy, and, or, exclusive or, inverted copy).
std::optional<BlitOp> BlitOpOf(std::uint32_t rop);

}  // namespace vcl::detail
