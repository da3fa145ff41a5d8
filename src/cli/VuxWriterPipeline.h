// What VUX Writer does with a file: Load (the screen-file reader or the
// picture loader, then the reduction to one bit) followed by Save (the
// screen-file writer). Everything goes through the class library, so the
// bytes are VUX Writer's bytes.
#pragma once

#include <string>

#include "cli/RgbImage.h"
#include "screen/ScreenFile.h"

namespace vcl {
class TBitmap;
}

namespace cli {

// The writer's bytes for the top-left 96 x 48 of a bitmap: a set bit for
// exact black, a clear bit for any other colour and outside the bitmap.
screen::ScreenBytes WriteScreen(const vcl::TBitmap& bitmap);

// Load then Save in VUX Writer. For a screen file: its bytes, padded with 0
// when short (shortFile is then set). For any other name: the picture loader,
// the reduction, the writer; loader failures leave as vcl::Exception with
// VUX Writer's own texts.
screen::ScreenBytes ConvertAsVuxWriter(const std::string& path, bool* shortFile = nullptr);

// A picture of a kind VUX Writer does not read, reduced the way it reduces a
// picture of more than 8 bits without a colour table. The picture keeps its
// size; the top-left 96 x 48 is written.
screen::ScreenBytes ReduceAsVuxWriter(const RgbImage& image);

// The loaded, unreduced picture of one of VUX Writer's kinds as plain pixels
// (empty for an icon or a metafile, whose bitmap VUX Writer empties).
RgbImage LoadVuxWriterPicture(const std::string& path);

// Pixels of a bitmap as they are before any reduction.
RgbImage PixelsOf(const vcl::TBitmap& bitmap);

}  // namespace cli
