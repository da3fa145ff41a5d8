// What the options of convert, export and show ask of the picture beyond the
// window's own behaviour. With none of them set, the window's pipeline runs.
#pragma once

#include <optional>

namespace cli {

enum class FitMode { Nearest, Area };
enum class Dither { None, FloydSteinberg, Atkinson, Bayer };

struct CropRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct RenderOptions {
    std::optional<FitMode> fit;
    std::optional<CropRect> crop;
    std::optional<int> threshold;  // 0..255 on luminance: darker is black
    std::optional<Dither> dither;
    bool invert = false;

    static constexpr int kDefaultThreshold = 128;

    // True when any option was given, so the window's behaviour no longer holds.
    bool Any() const { return fit || crop || threshold || dither || invert; }
    int Threshold() const { return threshold.value_or(kDefaultThreshold); }
};

}  // namespace cli
