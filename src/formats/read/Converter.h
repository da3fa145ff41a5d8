// One input to its pictures, through the render library: the window's result
// when no option is given, the options' pipeline otherwise. Kinds the window
// does not read join as plain pixels, one frame at a time, and raw bytes as
// the one-bit picture they hold. A metafile, which the window leaves empty,
// is drawn by the graphics half's playback once an option is given, on white
// at MetafileDrawingSize, and then shaped as any picture of that size.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/read/Input.h"
#include "render/MonoImage.h"
#include "render/Planes.h"
#include "render/RenderOptions.h"
#include "vcl/graphics/ScaledImage.h"

namespace vcl {
class TMetafile;
}

namespace formats {

struct Conversion {
    // One, or one per frame of an animation; with planes, the planes of
    // each frame in turn, the black plane first.
    std::vector<render::MonoImage> pictures;
    std::vector<render::MonoImage> masks;  // when asked: the coverage of each picture
    // Each frame's time in milliseconds, for an animation whose frames are
    // timed (GIF, animated WebP): one a frame, whatever its planes; empty
    // otherwise.
    std::vector<int> durations;
    std::vector<std::string> warnings;  // things the window would have said
    std::vector<std::string> planes;    // the planes' names, when there are planes

    std::size_t PicturesPerFrame() const { return planes.empty() ? 1 : planes.size(); }
};

// Raises vcl::Exception with the text to report when the input cannot be
// read. With masks, each picture's coverage (render/Coverage.h) is made
// too: the transparency of the kinds that have it, and otherwise where the
// picture lies on the target.
// With planes, each picture is made into its black and colour planes
// (render/Planes.h) and a metafile is drawn as with options.
Conversion Convert(const Input& input, const render::RenderOptions& options, bool masks = false,
                   std::optional<render::PlaneColour> planes = std::nullopt);

// The size a metafile is drawn at: its own, or scaled down to fit the
// largest target vux renders (kMaxSide x kMaxSide), so that a file that
// claims a huge picture costs no more than the largest target.
vcl::ImageSize MetafileDrawingSize(const vcl::TMetafile& metafile);

// The size and frame count of a picture vux reads itself.
struct ForeignPicture {
    int width = 0;
    int height = 0;
    std::size_t frames = 0;
    std::vector<int> durations;  // of a timed animation's frames, in milliseconds
};
ForeignPicture MeasureForeignPicture(const Input& input);

// Frame durations as `vux info` tells them: "100 ms each, 2400 ms in all",
// or "100, 50, 100 ms, 250 ms in all".
std::string DurationsText(const std::vector<int>& durations);

}  // namespace formats
