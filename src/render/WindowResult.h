// What VUX Writer does with a file: Load (the screen-file reader or the
// picture loader, then the reduction to one bit) followed by Save (the
// screen-file writer). Everything goes through the class library, so the
// bytes are VUX Writer's bytes.
#pragma once

#include "render/PixelRows.h"
#include "screen/ScreenFile.h"

namespace vcl {
class TBitmap;
class TPicture;
}  // namespace vcl

namespace render {

// The writer's bytes for the top-left 96 x 48 of a bitmap: a set bit for
// exact black, a clear bit for any other colour and outside the bitmap.
screen::ScreenBytes WriteScreen(const vcl::TBitmap& bitmap);

// Load's reduction then Save, on a picture the loader has read (an icon or
// a metafile becomes VUX Writer's empty bitmap).
screen::ScreenBytes ReduceAndWrite(vcl::TPicture& picture);

// A picture of a kind VUX Writer does not read, reduced the way it reduces a
// picture of more than 8 bits without a colour table, and written. Only the
// top-left 96 x 48 reaches the screen, so only that part is reduced.
screen::ScreenBytes ReduceAsVuxWriter(const PixelRows& picture);

}  // namespace render
