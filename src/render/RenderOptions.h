// What the options of convert, export and show ask of the picture beyond the
// window's own behaviour. With none of them set, the window's pipeline runs.
#pragma once

#include <optional>

#include "screen/ScreenFile.h"

namespace render {

enum class FitMode { Nearest, Area };
enum class Dither { None, FloydSteinberg, Atkinson, Bayer };

struct CropRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct PictureSize {
    int width = screen::kWidth;
    int height = screen::kHeight;
};

struct RenderOptions {
    std::optional<PictureSize> size;  // the target size (--size); the screen's without
    std::optional<FitMode> fit;
    std::optional<CropRect> crop;
    std::optional<int> threshold;  // 0..255 on luminance: darker is black
    std::optional<Dither> dither;
    bool invert = false;

    static constexpr int kDefaultThreshold = 128;

    // True when any option was given, so the window's behaviour no longer holds.
    bool Any() const { return size || fit || crop || threshold || dither || invert; }
    PictureSize Size() const { return size.value_or(PictureSize{}); }
    int Threshold() const { return threshold.value_or(kDefaultThreshold); }
};

}  // namespace render
