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
    // Where the placed picture's top-left corner lands once the user has
    // moved it; without, where the placement puts it.
    std::optional<render::Offset> offset;
    int brightness = 0;  // RenderOptions::kMinTone..kMaxTone
    int contrast = 0;
    int gammaHundredths = 100;  // gamma 0.10..10.00 as a whole number of hundredths
    int threshold = render::RenderOptions::kDefaultThreshold;
    render::Dither dither = render::Dither::None;
    bool invert = false;

    static constexpr int kMinGammaHundredths = 10;
    static constexpr int kMaxGammaHundredths = 1000;

    bool operator==(const AdjustSettings&) const = default;
};

// The options that ask for these settings: only those that differ from their
// defaults, so that the defaults ask for none.
render::RenderOptions OptionsOf(const AdjustSettings& settings);
// The vux convert options that give the same bytes from the same file, as a
// person would type them; empty for the defaults.
std::string VuxOptionsOf(const AdjustSettings& settings);

}  // namespace app
