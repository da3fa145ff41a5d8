// The picture-to-screen pipeline as a preview uses it, on a 4000 x 3000
// photograph loaded as a 24-bit bitmap: a full render beside its two stages
// held apart.
//
//   FullRender/*        shape and quantise from the bitmap, as vux does
//   Shape/*             a change of placement or position: the bitmap
//                       scaled to its place again (target: 50 ms)
//   Quantize/*          a change of tone, threshold, dithering or invert:
//                       only the 96 x 48 target pixels again (target: 2 ms)
//   PreviewThreshold    StagedRender after a threshold change: what a dialog
//                       pays per step of a slider
//   PreviewOffset       StagedRender after an offset change
//   Adjust*             the Adjust Picture dialog's model (PictureAdjuster)
//                       after one step of the user: a tone, threshold,
//                       dithering or invert change (target: 2 ms), a move
//                       by an arrow key or a drag, and a new placement
//                       (target: 50 ms), each with the 96 x 48 screen
//                       bitmap the preview draws
//   Dither/*            each dither at 96 x 48 (the photograph fitted) and
//                       at 4000 x 3000 (the photograph itself), in linear
//                       light: the quantising stage alone
//   AdjustDitherSettings  the dialog after a change of the newer settings
//                       (a kernel, blue noise, a Bayer size, linear light,
//                       serpentine, auto levels, sharpening; target: 2 ms)
//   ImageMagick*        ImageMagick's convert on the photograph as a BMP
//                       file, a process a call (VUX_BENCH_CONVERT names the
//                       program): reading and writing it alone, and with
//                       its Floyd-Steinberg and ordered dithers
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ImageMagick.h"
#include "app/model/PictureAdjuster.h"
#include "app/model/ScreenImage.h"
#include "render/PixelRows.h"
#include "render/Render.h"
#include "vcl/Graphics.h"
#include "vcl/Streams.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A 24-bit bitmap file of smooth shading with grain, as a photograph has.
std::vector<std::uint8_t> PhotographFile() {
    const std::uint32_t stride = (kWidth * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = stride * kHeight;
    std::vector<std::uint8_t> file = {'B', 'M'};
    PutLe(file, 54 + imageSize, 4);
    PutLe(file, 0, 4);
    PutLe(file, 54, 4);
    for (const std::uint32_t v :
         {40u, static_cast<std::uint32_t>(kWidth), static_cast<std::uint32_t>(kHeight)}) {
        PutLe(file, v, 4);
    }
    PutLe(file, 1, 2);
    PutLe(file, 24, 2);
    for (const std::uint32_t v : {0u, imageSize, 2835u, 2835u, 0u, 0u}) {
        PutLe(file, v, 4);
    }
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = static_cast<int>(noise >> 28) - 8;
            auto level = [&](int base) {
                return static_cast<std::uint8_t>(std::clamp(base + grain, 0, 255));
            };
            file.push_back(level(x * 255 / kWidth));
            file.push_back(level((x + y) * 255 / (kWidth + kHeight)));
            file.push_back(level(y * 255 / kHeight));
        }
        file.resize(54 + stride * static_cast<std::size_t>(y + 1), 0);
    }
    return file;
}

const vcl::TBitmap& Photograph() {
    static const vcl::TBitmap* bitmap = [] {
        auto* loaded = new vcl::TBitmap;
        vcl::TMemoryStream stream(PhotographFile());
        loaded->LoadFromStream(stream);
        return loaded;
    }();
    return *bitmap;
}

render::RenderOptions Placed(render::Placement placement, render::Resampling resampling) {
    render::RenderOptions options;
    options.scaling = render::Scaling{placement, resampling};
    options.dither = render::Dither::FloydSteinberg;
    return options;
}

render::RenderOptions FitArea() {
    return Placed(render::Placement::Fit, render::Resampling::Area);
}

void BM_FullRender(benchmark::State& state, render::RenderOptions options) {
    const render::BitmapRows rows(Photograph());
    for (auto _ : state) {
        benchmark::DoNotOptimize(render::Render(rows, options));
    }
}
BENCHMARK_CAPTURE(BM_FullRender, FitArea, FitArea())->Unit(benchmark::kMillisecond);

void BM_Shape(benchmark::State& state, render::RenderOptions options) {
    const render::BitmapRows rows(Photograph());
    for (auto _ : state) {
        benchmark::DoNotOptimize(render::Shape(rows, options));
    }
}
BENCHMARK_CAPTURE(BM_Shape, FitArea, FitArea())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Shape, FitNearest, Placed(render::Placement::Fit, render::Resampling::Nearest))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Shape, FillArea, Placed(render::Placement::Fill, render::Resampling::Area))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Shape, FillAreaMovedLeft,
                  [] {
                      render::RenderOptions options =
                          Placed(render::Placement::Fill, render::Resampling::Area);
                      options.offset = render::Offset{-60, -10};
                      return options;
                  }())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Shape, StretchArea,
                  Placed(render::Placement::Stretch, render::Resampling::Area))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Shape, AsLoadedOffset,
                  [] {
                      render::RenderOptions options;
                      options.offset = render::Offset{-1900, -1400};
                      return options;
                  }())
    ->Unit(benchmark::kMillisecond);

void BM_Quantize(benchmark::State& state, render::RenderOptions options) {
    const render::BitmapRows rows(Photograph());
    const render::RgbImage shaped = render::Shape(rows, FitArea());
    for (auto _ : state) {
        benchmark::DoNotOptimize(render::Quantize(shaped, options));
    }
}
BENCHMARK_CAPTURE(BM_Quantize, FloydSteinberg, FitArea())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Quantize, ToneAndAtkinson,
                  [] {
                      render::RenderOptions options = FitArea();
                      options.brightness = 10;
                      options.contrast = 30;
                      options.gamma = 1.8;
                      options.dither = render::Dither::Atkinson;
                      options.invert = true;
                      return options;
                  }())
    ->Unit(benchmark::kMicrosecond);

// A dialog's steps: each iteration changes one option and renders again.
void BM_PreviewThreshold(benchmark::State& state) {
    const render::BitmapRows rows(Photograph());
    render::StagedRender preview(rows);
    render::RenderOptions options = FitArea();
    preview.Render(options);
    int step = 0;
    for (auto _ : state) {
        options.threshold = 100 + step++ % 50;
        benchmark::DoNotOptimize(preview.Render(options));
    }
}
BENCHMARK(BM_PreviewThreshold)->Unit(benchmark::kMicrosecond);

void BM_PreviewOffset(benchmark::State& state) {
    const render::BitmapRows rows(Photograph());
    render::StagedRender preview(rows);
    render::RenderOptions options = FitArea();
    int step = 0;
    for (auto _ : state) {
        options.offset = render::Offset{step++ % 20, 0};
        benchmark::DoNotOptimize(preview.Render(options));
    }
}
BENCHMARK(BM_PreviewOffset)->Unit(benchmark::kMillisecond);

// The dialog's model, as the dialog drives it: one step of the user, then
// the preview and the bitmap it is drawn from.
std::shared_ptr<const vcl::TBitmap> SharedPhotograph() {
    return std::shared_ptr<const vcl::TBitmap>(&Photograph(), [](const vcl::TBitmap*) {});
}

void DrawPreview(app::PictureAdjuster& adjuster) {
    benchmark::DoNotOptimize(app::BitmapOf(adjuster.Preview()));
}

void BM_AdjustTone(benchmark::State& state) {
    app::PictureAdjuster adjuster(SharedPhotograph(), {});
    adjuster.SetPlacement(app::Placement::Fit);
    DrawPreview(adjuster);
    int step = 0;
    for (auto _ : state) {
        app::AdjustSettings settings = adjuster.Settings();
        settings.threshold = 100 + step % 50;
        settings.brightness = step % 20;
        settings.dither = step % 2 == 0 ? render::Dither::Atkinson : render::Dither::FloydSteinberg;
        settings.invert = step % 3 == 0;
        ++step;
        adjuster.SetSettings(settings);
        DrawPreview(adjuster);
    }
}
BENCHMARK(BM_AdjustTone)->Unit(benchmark::kMicrosecond);

void BM_AdjustMove(benchmark::State& state, app::Placement placement) {
    app::PictureAdjuster adjuster(SharedPhotograph(), {});
    adjuster.SetPlacement(placement);
    DrawPreview(adjuster);
    int step = 0;
    for (auto _ : state) {
        adjuster.MoveBy(step++ % 2 == 0 ? 1 : -1, 0);
        DrawPreview(adjuster);
    }
}
BENCHMARK_CAPTURE(BM_AdjustMove, Fit, app::Placement::Fit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AdjustMove, Fill, app::Placement::Fill)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AdjustMove, AsLoaded, app::Placement::AsLoaded)->Unit(benchmark::kMillisecond);

void BM_AdjustPlacement(benchmark::State& state) {
    app::PictureAdjuster adjuster(SharedPhotograph(), {});
    const app::Placement placements[] = {app::Placement::Fit, app::Placement::Fill,
                                         app::Placement::Stretch, app::Placement::AsLoaded};
    int step = 0;
    for (auto _ : state) {
        adjuster.SetPlacement(placements[step++ % 4]);
        DrawPreview(adjuster);
    }
}
BENCHMARK(BM_AdjustPlacement)->Unit(benchmark::kMillisecond);

// Each dither's quantising alone, in linear light, on the photograph fitted
// to 96 x 48 (Small) and on the photograph at its own 4000 x 3000 (Large).
render::RenderOptions Dithered(render::Dither dither, int bayerSize = 8) {
    render::RenderOptions options;
    options.dither = dither;
    options.linear = true;
    if (bayerSize != 8) {
        options.bayerSize = bayerSize;
    }
    return options;
}

void BM_DitherSmall(benchmark::State& state, render::RenderOptions options) {
    const render::BitmapRows rows(Photograph());
    const render::RgbImage shaped = render::Shape(rows, FitArea());
    for (auto _ : state) {
        benchmark::DoNotOptimize(render::Quantize(shaped, options));
    }
}

const render::RgbImage& PhotographPixels() {
    static const render::RgbImage* pixels = [] {
        render::RenderOptions own;
        own.size = render::PictureSize{kWidth, kHeight};
        return new render::RgbImage(render::Shape(render::BitmapRows(Photograph()), own));
    }();
    return *pixels;
}

void BM_DitherLarge(benchmark::State& state, render::RenderOptions options) {
    options.size = render::PictureSize{kWidth, kHeight};
    const render::RgbImage& shaped = PhotographPixels();
    for (auto _ : state) {
        benchmark::DoNotOptimize(render::Quantize(shaped, options));
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

#define VUX_DITHER_BENCHMARKS(name, ...)                                                           \
    BENCHMARK_CAPTURE(BM_DitherSmall, name, Dithered(__VA_ARGS__))->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(BM_DitherLarge, name, Dithered(__VA_ARGS__))->Unit(benchmark::kMillisecond)
VUX_DITHER_BENCHMARKS(FloydSteinberg, render::Dither::FloydSteinberg);
VUX_DITHER_BENCHMARKS(JarvisJudiceNinke, render::Dither::JarvisJudiceNinke);
VUX_DITHER_BENCHMARKS(Stucki, render::Dither::Stucki);
VUX_DITHER_BENCHMARKS(Burkes, render::Dither::Burkes);
VUX_DITHER_BENCHMARKS(Sierra, render::Dither::Sierra);
VUX_DITHER_BENCHMARKS(SierraTwoRow, render::Dither::SierraTwoRow);
VUX_DITHER_BENCHMARKS(SierraLite, render::Dither::SierraLite);
VUX_DITHER_BENCHMARKS(BlueNoise, render::Dither::BlueNoise);
VUX_DITHER_BENCHMARKS(Bayer8, render::Dither::Bayer);
VUX_DITHER_BENCHMARKS(Bayer4, render::Dither::Bayer, 4);
VUX_DITHER_BENCHMARKS(Bayer2, render::Dither::Bayer, 2);

// The dialog's model after one change of the newer settings, each step a
// different one, with the bitmap the preview draws.
void BM_AdjustDitherSettings(benchmark::State& state) {
    app::PictureAdjuster adjuster(SharedPhotograph(), {});
    adjuster.SetPlacement(app::Placement::Fit);
    DrawPreview(adjuster);
    const render::Dither dithers[] = {render::Dither::JarvisJudiceNinke,
                                      render::Dither::Stucki,
                                      render::Dither::Burkes,
                                      render::Dither::Sierra,
                                      render::Dither::SierraTwoRow,
                                      render::Dither::SierraLite,
                                      render::Dither::BlueNoise,
                                      render::Dither::Bayer};
    const int bayerSizes[] = {2, 4, 8};
    int step = 0;
    for (auto _ : state) {
        app::AdjustSettings settings = adjuster.Settings();
        switch (step % 6) {
            case 0:
                settings.dither = dithers[step / 6 % 8];
                break;
            case 1:
                settings.bayerSize = bayerSizes[step / 6 % 3];
                break;
            case 2:
                settings.linear = !settings.linear;
                break;
            case 3:
                settings.serpentine = !settings.serpentine;
                break;
            case 4:
                settings.autoLevels = !settings.autoLevels;
                break;
            default:
                settings.sharpen = (settings.sharpen + 10) % 110;
                break;
        }
        ++step;
        adjuster.SetSettings(settings);
        DrawPreview(adjuster);
    }
}
BENCHMARK(BM_AdjustDitherSettings)->Unit(benchmark::kMicrosecond);

// ImageMagick on the photograph as a 24-bit BMP file (ImageMagick.h).
void RunImageMagick(benchmark::State& state, const std::string& operations) {
    const bench::TemporaryFile input(PhotographFile());
    bench::RunConvert(state, "bmp:" + input.Path() + " -colorspace Gray " + operations +
                                 " pbm:" + input.Output());
}

void BM_ImageMagickConvertOnly(benchmark::State& state) {
    RunImageMagick(state, "-threshold 50%");
}
BENCHMARK(BM_ImageMagickConvertOnly)->Unit(benchmark::kMillisecond);
void BM_ImageMagickFloydSteinberg(benchmark::State& state) {
    RunImageMagick(state, "-dither FloydSteinberg -monochrome");
}
BENCHMARK(BM_ImageMagickFloydSteinberg)->Unit(benchmark::kMillisecond);
void BM_ImageMagickOrdered(benchmark::State& state) {
    RunImageMagick(state, "-ordered-dither o8x8");
}
BENCHMARK(BM_ImageMagickOrdered)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
