/*
 * Turns shaped rows of colour pixels into two one-bit planes. RenderPlanes builds a PlaneQuantizer
 * for the target's size, feeds it the rows ShapeRows emits, and takes the planes at the end. A row
 * passes through look-up tables into linear light, by way of the sharpener if there is one, and
 * then to QuantiseRow, which picks an ink per pixel and spreads the error left over. Rows must
 * come from the top, because the carried errors and the row count pass from one to the next.
 */
#include "render/Planes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "render/AutoLevels.h"
#include "render/Diffusion.h"
#include "render/Quantize.h"
#include "render/Shape.h"
#include "render/SharpeningRows.h"
#include "render/Tone.h"

namespace render {

namespace {

constexpr int kChannels = 3;

using Light = std::array<int, kChannels>;

// The panel's three colours, in linear light, in the order ties go.
enum class Ink { White, Black, Colour };

struct PaletteEntry {
    Ink ink;
    Light light;
};

// White stands first and black second because Nearest keeps the earlier entry when two are equally
// far. Yellow is full red and green light without blue.
std::array<PaletteEntry, 3> PaletteOf(PlaneColour colour) {
    const Light tint =
        colour == PlaneColour::Red ? Light{kMaxLight, 0, 0} : Light{kMaxLight, kMaxLight, 0};
    return {{{Ink::White, {kMaxLight, kMaxLight, kMaxLight}},
             {Ink::Black, {0, 0, 0}},
             {Ink::Colour, tint}}};
}

class PlaneQuantizer {
  public:
    PlaneQuantizer(int width, int height, const RenderOptions& options, Levels levels,
                   PlaneColour colour)
        : tone_(ToneCurveOf(options, levels)),
          palette_(PaletteOf(colour)),
          kernel_(DiffusionKernelOf(options.dither.value_or(Dither::None))),
          serpentine_(options.serpentine),
          width_(width),
          row_(static_cast<std::size_t>(width)),
          planes_{MonoImage(width, height), MonoImage(width, height)} {
        // light_ has to be filled before the steps below: tonedLight_ is looked up through it, and
        // the sharpener is handed it as its table.
        for (std::size_t i = 0; i < light_.size(); ++i) {
            light_[i] = LightOf(static_cast<int>(i));
        }
        for (std::size_t i = 0; i < tonedLight_.size(); ++i) {
            tonedLight_[i] = light_[tone_[i]];
        }
        // Without a kernel errors_ stays empty, and QuantiseRow then takes the nearest ink for a
        // pixel without regard to its neighbours.
        if (kernel_ != nullptr) {
            errors_.emplace(width, height);
        }
        if (const int sharpen =
                std::clamp(options.sharpen.value_or(0), 0, RenderOptions::kMaxSharpen);
            sharpen > 0) {
            sharpening_.emplace(static_cast<std::size_t>(width), sharpen, light_);
        }
    }

    void Add(const std::uint32_t* pixels) {
        if (!sharpening_) {
            ToneRow(pixels, tonedLight_, row_);
            QuantiseRow(row_);
            return;
        }
        // Sharpening works on the toned levels and hands them on as light.
        ToneRow(pixels, tone_, sharpening_->Next());
        sharpening_->Added([this](const std::vector<Light>& row) { QuantiseRow(row); });
    }

    // Rows the sharpener still holds reach the planes through Finish, so it has to run before the
    // planes are moved out. After that the object is spent.
    Planes Take() {
        if (sharpening_) {
            sharpening_->Finish([this](const std::vector<Light>& row) { QuantiseRow(row); });
        }
        return std::move(planes_);
    }

  private:
    // Each channel of each pixel through table.
    template <typename Table>
    static void ToneRow(const std::uint32_t* pixels, const Table& table, std::vector<Light>& row) {
        for (std::size_t x = 0; x < row.size(); ++x) {
            const std::uint32_t p = pixels[x];
            row[x] = {table[(p >> 16) & 0xFFu], table[(p >> 8) & 0xFFu], table[p & 0xFFu]};
        }
    }

    // A row in linear light, toned, to the panel's inks.
    void QuantiseRow(const std::vector<Light>& row) {
        // The row number is counted here rather than passed in, since the sharpener may release a
        // row later than it was added. Rows past the target's height are ignored.
        const int y = emitted_++;
        if (y >= planes_.black.height) {
            return;
        }
        const int divisor = kernel_ != nullptr ? kernel_->divisor : 1;
        const bool leftwards = RunsLeftwards(serpentine_, y);
        const int step = leftwards ? -1 : 1;
        // The rows the spread reaches, from this one down.
        const ErrorRows<Light>::Rows rows = errors_ ? errors_->From(y) : ErrorRows<Light>::Rows{};
        const Light* here = rows[0];
        for (int i = 0; i < width_; ++i) {
            const int x = leftwards ? width_ - 1 - i : i;
            const auto at = static_cast<std::size_t>(x);
            // Levels and errors are kept scaled by the divisor, as whole numbers.
            Light v{};
            for (std::size_t c = 0; c < kChannels; ++c) {
                v[c] = row[at][c] * divisor + (here != nullptr ? here[at][c] : 0);
            }
            const PaletteEntry& ink = Nearest(v, divisor);
            planes_.black.SetBlack(x, y, ink.ink == Ink::Black);
            planes_.colour.SetBlack(x, y, ink.ink == Ink::Colour);
            if (!errors_) {
                continue;
            }
            // With a divisor of 16, a level of 100 and a carried error of 48 make v 1648. If black
            // is chosen the error is 1648 / 16 = 103, and a weight of 7 adds 721 to that
            // neighbour, again scaled by 16.
            Light error{};
            for (std::size_t c = 0; c < kChannels; ++c) {
                error[c] = (v[c] - ink.light[c] * divisor) / divisor;
            }
            for (const Spread& s : kernel_->spread) {
                // Leftward rows mirror dx, so the kernel's forward side stays ahead of the scan.
                // Error for a place that Holds refuses is dropped, not shared among the others.
                const int nx = x + s.dx * step;
                if (errors_->Holds(nx, y + s.dy)) {
                    Light& to = rows[static_cast<std::size_t>(s.dy)][nx];
                    for (std::size_t c = 0; c < kChannels; ++c) {
                        to[c] += error[c] * s.weight;
                    }
                }
            }
        }
        if (errors_) {
            errors_->Finish(y);
        }
    }

    // The ink nearest to v (scaled by divisor) in linear light.
    const PaletteEntry& Nearest(const Light& v, int divisor) const {
        const PaletteEntry* best = &palette_[0];
        // A negative distance marks that nothing has been measured yet. The strict comparison
        // below lets the first of equals stand: light exactly halfway between black and red gives
        // black.
        long long bestDistance = -1;
        for (const PaletteEntry& entry : palette_) {
            long long distance = 0;
            for (std::size_t c = 0; c < kChannels; ++c) {
                const long long d = v[c] - static_cast<long long>(entry.light[c]) * divisor;
                distance += d * d;
            }
            if (bestDistance < 0 || distance < bestDistance) {
                best = &entry;
                bestDistance = distance;
            }
        }
        return *best;
    }

    ToneCurve tone_;
    std::array<int, 256> light_{};       // each level's light
    std::array<int, 256> tonedLight_{};  // each level toned, in light
    std::array<PaletteEntry, 3> palette_;
    const DiffusionKernel* kernel_;
    bool serpentine_;
    int width_;
    int emitted_ = 0;
    std::vector<Light> row_;  // the row being quantised, when not sharpening
    std::optional<SharpeningRows<Light>> sharpening_;
    std::optional<ErrorRows<Light>> errors_;  // for an error-diffusion dither
    Planes planes_;
};

}  // namespace

Planes RenderPlanes(const PixelRows& picture, const RenderOptions& options, PlaneColour colour) {
    // The levels are found over the picture before a row is shaped, since the quantizer builds its
    // tone tables from them.
    const PictureSize size = options.Size();
    PlaneQuantizer quantizer(size.width, size.height, options, AutoLevelsOf(picture, options),
                             colour);
    ShapeRows(picture, options, [&](const std::uint32_t* row) { quantizer.Add(row); });
    return quantizer.Take();
}

}  // namespace render
