// The files of the Frames dialog: frames read through the decoders vux
// uses (an animated GIF, WebP or multi-page TIFF gives a frame each, with
// its duration; screen files, the window's pictures, C headers and vux's
// frames files too), and a strip saved as numbered screen files, one C
// header or an animated GIF, exactly as vux writes them.
#pragma once

#include <string>
#include <vector>

#include "app/model/FrameStrip.h"
#include "render/RgbImage.h"

namespace app {

// The frames of the files, taken in the order of their names; a frame of
// a picture comes without its screen, which FrameStrip::Replace draws. Raises
// vcl::Exception with "NAME: what is wrong" for a file that cannot be read,
// and "Out of system resources" when the pictures kept for Adjust would
// pass the cap on pixel memory.
std::vector<StripFrame> ReadFrameFiles(std::vector<std::string> paths);

enum class FramesSaveKind { ScreenFiles, CHeader, Gif };

// What a name saves: by its extension (.bit, .h, .gif), else by the save
// dialog's filter (1 screen files, 2 C header, 3 GIF).
FramesSaveKind SaveKindOf(const std::string& name, int filterIndex);

// The bytes of the strip as one file: the C header `vux export --to c`
// writes for the same frames with their durations (named after the file,
// as vux names a header after its input), or the animated GIF of
// `vux export --to gif`.
std::vector<std::uint8_t> FramesFileBytes(const FrameStrip& strip, FramesSaveKind kind,
                                          const std::string& name);

// Saves the strip; the message to show when a file could not be written
// (the window's Save messages), empty when all was written.
std::string SaveFrames(const FrameStrip& strip, FramesSaveKind kind, const std::string& name);

}  // namespace app
