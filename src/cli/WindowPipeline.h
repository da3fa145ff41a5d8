// What the window does with a file: Load (the screen-file reader or the
// picture loader, then the reduction to one bit) followed by Save (the
// screen-file writer). Everything goes through the class library, so the
// bytes are the window's bytes.
#pragma once

#include <cstdint>
#include <string>

#include "cli/RgbImage.h"
#include "cli/Screen.h"

namespace vcl {
class TBitmap;
}

namespace cli {

// A name goes to the screen-file reader exactly when its extension is the
// four bytes ".bit", as in the window.
bool IsScreenFileName(const std::string& path);

// The first 576 bytes of a screen file, zero where the file is short (the
// window draws those pixels white), and the file's full length.
struct ScreenFileContent {
    ScreenBytes bytes{};
    std::uintmax_t length = 0;
    bool Short() const { return length < bytes.size(); }
};
// Raises vcl::EFOpenError "Error opening file for read" when the file
// cannot be opened (missing, a folder, no access).
ScreenFileContent ReadScreenFileContent(const std::string& path);

// The writer's bytes for the top-left 96 x 48 of a bitmap: a set bit for
// exact black, a clear bit for any other colour and outside the bitmap.
ScreenBytes WriteScreen(const vcl::TBitmap& bitmap);

// Load then Save of the window. For a screen file: its bytes, padded with 0
// when short (shortFile is then set). For any other name: the picture loader,
// the reduction, the writer; loader failures leave as vcl::Exception with the
// window's own texts.
ScreenBytes ConvertLikeTheWindow(const std::string& path, bool* shortFile = nullptr);

// A picture of a kind the window does not read, reduced the way the window
// reduces a picture of more than 8 bits without a colour table: the pixels
// go into a 32-bit bitmap whose pixel format is then set to one bit. The
// picture keeps its size; the top-left 96 x 48 is written.
ScreenBytes ReduceLikeTheWindow(const RgbImage& image);

// The loaded, unreduced picture of one of the window's kinds as plain pixels
// (empty for an icon or a metafile, whose bitmap the window empties).
RgbImage LoadWindowPicture(const std::string& path);

// Pixels of a bitmap as they are before any reduction.
RgbImage PixelsOf(const vcl::TBitmap& bitmap);

}  // namespace cli
