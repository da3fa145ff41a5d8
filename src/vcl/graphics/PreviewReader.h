// Reading a picture file for a preview pane: the picture loader's own
// readers, the size as soon as the header gives it, and the picture scaled
// down to the pane, never copied at full size.
#pragma once

#include <functional>
#include <stop_token>
#include <string>

#include "vcl/Graphics.h"
#include "vcl/graphics/ScaledImage.h"

namespace vcl {

class TStream;

// The pane a preview is drawn in.
struct PreviewPane {
    int width = 0;
    int height = 0;
    TColor background = clWhite;  // shows where an icon is transparent
};

// What a pane shows of a picture: its own size, for the label, and the
// picture fitted into the pane (a metafile as our playback draws it). The
// image is empty where nothing is drawn: icons without a bitmap entry, empty
// bitmaps and metafiles.
struct PreviewPicture {
    int width = 0;
    int height = 0;
    ArgbImage image;
};

// Called with the picture's width and height once they are known.
using SizeKnown = std::function<void(int width, int height)>;

// Reads stream, from its position, with the reader the picture loader uses
// for the file name's extension (FileFormatOf). Bitmaps report
// their size from the header, before the pixels are read. Raises what the
// loader raises for the same bytes, and EAbort "Operation aborted" once stop
// is requested.
PreviewPicture ReadPreview(TStream& stream, const std::string& fileName, const PreviewPane& pane,
                           const SizeKnown& sizeKnown, const std::stop_token& stop);

// Reads the file at path as ReadPreview does, with the reader its extension
// names; the file is not opened when no reader does.
PreviewPicture ReadPreviewFile(const std::string& path, const PreviewPane& pane,
                               const SizeKnown& sizeKnown, const std::stop_token& stop);

}  // namespace vcl
