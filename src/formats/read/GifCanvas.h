// Drawing a GIF's frames on its canvas, as ImageMagick's -coalesce draws
// them: the canvas starts as the background colour (transparent when the
// first frame has transparency), transparent pixels leave the canvas as it
// was, and each frame's disposal (keep, clear to transparent, restore what
// was there before) is applied before the next frame is drawn. The decoders
// (giflib, or the Windows Imaging Component) give each frame's indices; this
// is the one place that draws them, so every platform gives the same frames.
#pragma once

#include <cstdint>
#include <vector>

#include "render/RgbImage.h"

namespace formats {

// A frame's disposal as the graphic control extension numbers it.
enum class GifDisposal : int { Unspecified = 0, Keep = 1, Background = 2, Previous = 3 };

// What a frame is drawn with: its rectangle on the canvas (which may reach
// past it), its disposal, its transparent index (none when negative) and its
// colours (the frame's own table, else the global one), 0xRRGGBB each.
struct GifFrameInfo {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    GifDisposal disposal = GifDisposal::Unspecified;
    int transparent = -1;
    std::vector<std::uint32_t> colours;
};

class GifCanvas {
  public:
    // width x height must have passed the import limits.
    GifCanvas(int width, int height, std::uint32_t background);

    // The colour of the canvas before the first frame: the global table's
    // background entry, opaque; transparent when the first frame has
    // transparency or the entry is missing.
    static std::uint32_t Background(const std::vector<std::uint32_t>& globalColours, int index,
                                    bool firstHasTransparency);

    // Applies the last frame's disposal and starts the next one.
    void BeginFrame(GifFrameInfo frame);
    // Draws row `row` (from the frame's top) of the frame's indices, width
    // of them; indices past the colour table are black.
    void DrawRow(int row, const std::uint8_t* indices);

    const render::RgbImage& Image() const { return canvas_; }

  private:
    struct Area {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    void Clear(const Area& area);
    void SaveUnder(const Area& area);
    void Restore(const Area& area);

    render::RgbImage canvas_;
    GifFrameInfo frame_;
    std::uint32_t colours_[256] = {};
    Area drawn_;                        // the part of the last frame on the canvas
    std::vector<std::uint32_t> under_;  // what it covered, when it restores that
    bool started_ = false;
};

// The order an interlaced frame's rows arrive in: four passes.
std::vector<int> GifRowOrder(int height, bool interlaced);

// Each frame's delay in milliseconds, read from the file's blocks: the
// graphic control before the frame (0 without one), as giflib gives it. The
// Windows Imaging Component's metadata is not relied on for it: under Wine
// it gives 0 for the frames after the first of a GIF whose graphic controls
// are followed by an application's block, as ImageMagick writes them. At
// most maxFrames delays; the walk stops where the blocks stop making sense.
std::vector<int> GifFrameDelays(const std::vector<std::uint8_t>& file, std::size_t maxFrames);

}  // namespace formats
