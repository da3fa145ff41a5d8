/*
 * Builds a 256-entry lookup table by passing each level through the requested steps in double
 * precision and rounding once at the end, so no step loses fractions left by the one before. A
 * separate conversion turns a level into linear light.
 */
#include "render/Tone.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr double kMaxLevel = 255.0;
constexpr double kMidLevel = 127.5;

double Contrasted(double v, int contrast) {
    // Taken first because the slope's divisor, 100 - contrast, reaches zero at 100.
    if (contrast >= RenderOptions::kMaxTone) {
        return v < kMidLevel ? 0.0 : v > kMidLevel ? kMaxLevel : v;
    }
    // Contrast 50 gives slope 3, so level 100 becomes 45.
    const double slope = (100.0 + contrast) / (100.0 - contrast);
    return std::clamp((v - kMidLevel) * slope + kMidLevel, 0.0, kMaxLevel);
}

}  // namespace

ToneCurve ToneCurveOf(const RenderOptions& options, Levels levels) {
    ToneCurve curve{};
    // Equal black and white levels would divide by zero below.
    const bool stretch = options.autoLevels && levels.white > levels.black;
    for (int level = 0; level < 256; ++level) {
        double v = level;
        if (stretch) {
            v = std::clamp(kMaxLevel * (v - levels.black) / (levels.white - levels.black), 0.0,
                           kMaxLevel);
        }
        if (options.brightness) {
            v = std::clamp(v + kMaxLevel * *options.brightness / 100.0, 0.0, kMaxLevel);
        }
        if (options.contrast) {
            v = Contrasted(v, *options.contrast);
        }
        if (options.gamma) {
            v = kMaxLevel * std::pow(v / kMaxLevel, 1.0 / *options.gamma);
        }
        curve[static_cast<std::size_t>(level)] =
            static_cast<std::uint8_t>(std::clamp(std::floor(v + 0.5), 0.0, kMaxLevel));
    }
    return curve;
}

int LightOf(int level) {
    const double c = level / kMaxLevel;
    // Level 1 takes the linear branch and gives 20.
    const double light = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    return static_cast<int>(std::lround(light * kMaxLight));
}

}  // namespace render
