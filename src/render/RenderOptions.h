// What may be asked of a picture beyond the window's own behaviour: its
// place on the target, its tone and how it becomes black and white. With
// none of them set, the window's result holds.
#pragma once

#include <optional>

#include "screen/ScreenFile.h"

namespace render {

// How the picture (or its cropped part) is scaled onto the target.
enum class Placement {
    Fit,      // whole, keeping its aspect ratio; centred unless an offset is given
    Fill,     // covering the target, keeping its aspect ratio; the overhang is cut
    Stretch,  // to the target's size exactly
};
// How a scaled pixel is taken from the picture.
enum class Resampling {
    Nearest,  // the picture's pixel under the target pixel's centre
    Area,     // the average of the picture's pixels the target pixel covers
};
// How greys become black and white dots: a plain threshold, error diffusion
// with one of its kernels (Diffusion.h), or an ordered matrix of thresholds
// (OrderedMatrix.h).
enum class Dither {
    None,
    FloydSteinberg,
    Atkinson,
    Bayer,
    JarvisJudiceNinke,
    Stucki,
    Burkes,
    Sierra,
    SierraTwoRow,
    SierraLite,
    BlueNoise,
};

struct Scaling {
    Placement placement = Placement::Fit;
    Resampling resampling = Resampling::Area;
    bool operator==(const Scaling&) const = default;
};

struct CropRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const CropRect&) const = default;
};

// Where the top-left corner of the placed picture lands on the target, in
// target pixels; negative values move it off the top or left.
struct Offset {
    int x = 0;
    int y = 0;
    bool operator==(const Offset&) const = default;
};

struct PictureSize {
    int width = screen::kWidth;
    int height = screen::kHeight;
    bool operator==(const PictureSize&) const = default;
};

struct RenderOptions {
    // Shaping: what lands on the target, pixel for pixel.
    std::optional<PictureSize> size;  // the target; the screen's without
    std::optional<Scaling> scaling;   // without: the picture as loaded, unscaled
    std::optional<CropRect> crop;     // the part of the picture used
    std::optional<Offset> offset;     // without: top-left, or centred when fitted or filled

    // Quantising: how each target pixel's luminance becomes black or white.
    std::optional<int> brightness;  // kMinTone..kMaxTone, 0 leaves it
    std::optional<int> contrast;    // kMinTone..kMaxTone, 0 leaves it
    std::optional<double> gamma;    // kMinGamma..kMaxGamma, 1 leaves it
    bool autoLevels = false;        // the used part's 1st and 99th percentiles to black and white
    std::optional<int> threshold;   // 0..255 on luminance: darker is black
    std::optional<int> sharpen;     // 0..kMaxSharpen, an unsharp mask at the target; 0 leaves it
    std::optional<Dither> dither;
    std::optional<int> bayerSize;  // 2, 4 or 8 (kDefaultBayerSize) for Dither::Bayer
    bool linear = false;           // dither in linear light, not on the sRGB levels
    bool serpentine = false;       // diffuse errors along rows in alternating directions
    bool invert = false;

    static constexpr int kDefaultThreshold = 128;
    static constexpr int kMinTone = -100;
    static constexpr int kMaxTone = 100;
    static constexpr double kMinGamma = 0.1;
    static constexpr double kMaxGamma = 10.0;
    static constexpr int kMaxSharpen = 100;
    static constexpr int kDefaultBayerSize = 8;

    // True when any option was given, so the window's result no longer holds.
    bool Any() const {
        return size || scaling || crop || offset || brightness || contrast || gamma || autoLevels ||
               threshold || sharpen || dither || bayerSize || linear || serpentine || invert;
    }
    PictureSize Size() const { return size.value_or(PictureSize{}); }
    int Threshold() const { return threshold.value_or(kDefaultThreshold); }
    int BayerSize() const { return bayerSize.value_or(kDefaultBayerSize); }

    // True when both give the same target pixels, before quantising.
    bool SameShaping(const RenderOptions& other) const {
        return size == other.size && scaling == other.scaling && crop == other.crop &&
               offset == other.offset;
    }
    bool operator==(const RenderOptions&) const = default;
};

}  // namespace render
