/*
 * Turns the dialog's settings into render options, and those into the text of vux options.
 * OptionsOf assigns most options only when their setting differs from its default, and
 * VuxOptionsOf builds its text from that same result, so a rule changed in OptionsOf reaches both.
 */
#include "app/model/AdjustSettings.h"

#include "render/Diffusion.h"
#include "render/VuxArguments.h"
#include "screen/ScreenFile.h"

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
    options.crop = settings.crop;
    options.offset = settings.offset;
    if (settings.brightness != 0) {
        options.brightness = settings.brightness;
    }
    if (settings.contrast != 0) {
        options.contrast = settings.contrast;
    }
    // Whole hundredths make the comparison with the default exact; 250 becomes a gamma of 2.5.
    if (settings.gammaHundredths != 100) {
        options.gamma = settings.gammaHundredths / 100.0;
    }
    options.autoLevels = settings.autoLevels;
    if (settings.threshold != render::RenderOptions::kDefaultThreshold) {
        options.threshold = settings.threshold;
    }
    if (settings.sharpen != 0) {
        options.sharpen = settings.sharpen;
    }
    // Without a dither, linear and serpentine are dropped here even if set. The settings object
    // keeps them, so they count again once a dither is chosen.
    if (settings.dither != render::Dither::None) {
        options.dither = settings.dither;
        options.linear = settings.linear;
        options.serpentine = settings.serpentine && render::IsDiffusion(settings.dither);
    }
    if (settings.dither == render::Dither::Bayer &&
        settings.bayerSize != render::RenderOptions::kDefaultBayerSize) {
        options.bayerSize = settings.bayerSize;
    }
    options.invert = settings.invert;
    return options;
}

AdjustSettings OpeningSettings(int width, int height) {
    AdjustSettings settings;
    // One side too large is enough: 97 x 10 is fitted and dithered, while 96 x 48 keeps the
    // defaults.
    if (width > screen::kWidth || height > screen::kHeight) {
        settings.placement = Placement::Fit;
        settings.dither = render::Dither::FloydSteinberg;
        settings.linear = true;
    }
    return settings;
}

std::string VuxOptionsOf(const AdjustSettings& settings) {
    return render::VuxArgumentText(OptionsOf(settings));
}

}  // namespace app
