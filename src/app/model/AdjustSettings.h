// What the Adjust Picture dialog sets, as plain values: where the picture is
// placed, its tone and how it becomes black and white. Each setting at its
// default asks for nothing, so the defaults give the window's own result.
#pragma once

#include <optional>
#include <string>

#include "render/RenderOptions.h"

namespace app {

enum class Placement {
    AsLoaded,  // unscaled from the top-left corner, as Load shows the picture
    Fit,
    Fill,
    Stretch,
};

struct AdjustSettings {
    Placement placement = Placement::AsLoaded;
    // The part of the picture used, in its pixels; without, all of it.
    std::optional<render::CropRect> crop;
    // Where the placed picture's top-left corner lands once the user has
    // moved it; without, where the placement puts it.
    std::optional<render::Offset> offset;
    int brightness = 0;  // RenderOptions::kMinTone..kMaxTone
    int contrast = 0;
    int gammaHundredths = 100;  // gamma 0.10..10.00 as a whole number of hundredths
    bool autoLevels = false;
    int threshold = render::RenderOptions::kDefaultThreshold;
    int sharpen = 0;  // 0..RenderOptions::kMaxSharpen
    render::Dither dither = render::Dither::None;
    int bayerSize = render::RenderOptions::kDefaultBayerSize;  // for Bayer
    bool linear = false;                                       // for any dither
    bool serpentine = false;                                   // for error diffusion
    bool invert = false;

    static constexpr int kMinGammaHundredths = 10;
    static constexpr int kMaxGammaHundredths = 1000;

    bool operator==(const AdjustSettings&) const = default;
};

// The options that ask for these settings: only those that differ from their
// defaults, so that the defaults ask for none, and only those the dither
// takes (linear light with any dither, serpentine with error diffusion, the
// Bayer size with Bayer), so that vux takes every line shown.
render::RenderOptions OptionsOf(const AdjustSettings& settings);

// The settings Adjust opens on for a picture whose settings were never
// chosen: for a picture larger than the screen, fit inside with
// Floyd-Steinberg in linear light, the closest to the picture's light; for
// one that fits, the defaults, which give the screen Load shows.
AdjustSettings OpeningSettings(int width, int height);
// The vux convert options that give the same bytes from the same file, as a
// person would type them; empty for the defaults.
std::string VuxOptionsOf(const AdjustSettings& settings);

}  // namespace app
