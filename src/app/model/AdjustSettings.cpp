/*
 * Maps the dialog's plain settings to render options, and those options to the text of vux convert
 * options. The text is built from the result of OptionsOf, so a rule added there reaches both
 * forms.
 */
#include "app/model/AdjustSettings.h"

#include "render/VuxArguments.h"

namespace app {

render::RenderOptions OptionsOf(const AdjustSettings& settings) {
    render::RenderOptions options;
    switch (settings.placement) {
        case Placement::AsLoaded:
            break;
        case Placement::Fit:
            options.scaling = render::Scaling{render::Placement::Fit};
            break;
        case Placement::Fill:
            options.scaling = render::Scaling{render::Placement::Fill};
            break;
        case Placement::Stretch:
            options.scaling = render::Scaling{render::Placement::Stretch};
            break;
    }
    // Copied even when empty: an empty offset leaves the position to the placement chosen above.
    options.offset = settings.offset;
    if (settings.brightness != 0) {
        options.brightness = settings.brightness;
    }
    if (settings.contrast != 0) {
        options.contrast = settings.contrast;
    }
    // Comparing whole hundredths recognises the default exactly, with no floating-point rounding;
    // a setting of 250 becomes a gamma of 2.5.
    if (settings.gammaHundredths != 100) {
        options.gamma = settings.gammaHundredths / 100.0;
    }
    if (settings.threshold != render::RenderOptions::kDefaultThreshold) {
        options.threshold = settings.threshold;
    }
    if (settings.dither != render::Dither::None) {
        options.dither = settings.dither;
    }
    options.invert = settings.invert;
    return options;
}

std::string VuxOptionsOf(const AdjustSettings& settings) {
    return render::VuxArgumentText(OptionsOf(settings));
}

}  // namespace app
