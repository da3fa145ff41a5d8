// The pixel editor's model on a 96 x 48 screen, against the targets of a
// drawing tool that keeps up with the pointer (1 ms each):
//
//   PencilMove          one pointer event of a fast pencil drag (jumps of up
//                       to the whole screen between events), with the
//                       repaint of the cells it reports: those cells drawn
//                       at 8x into 32-bit pixels, as a canvas would
//   PencilStrokeEnd     the release of the button and the press of the next
//                       stroke: the event that records the undo step
//   FloodFillScreen     a flood fill of the whole empty screen (black and
//                       white by turns) recorded as an undo step
//   FloodFillMaze       a flood fill along a corridor that winds through
//                       every other row, the longest area the screen holds
//   ImageMagick*        beside them, ImageMagick's flood fill of the same
//                       empty screen as a PBM file, a process per call, and
//                       the same process converting the file without the
//                       fill: their difference is only an indication of the
//                       fill itself
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ImageMagick.h"
#include "app/model/PixelEditor.h"
#include "render/MonoImage.h"
#include "screen/ScreenFile.h"

namespace {

constexpr int kZoom = 8;

// What a canvas does with the cells an event reports: each cell drawn as
// kZoom x kZoom pixels of 32 bits.
void Repaint(const render::MonoImage& screen, app::CellRect cells,
             std::vector<std::uint32_t>& pixels) {
    const int width = (cells.right - cells.left) * kZoom;
    pixels.resize(static_cast<std::size_t>(width) *
                  static_cast<std::size_t>((cells.bottom - cells.top) * kZoom));
    std::size_t i = 0;
    for (int y = cells.top * kZoom; y < cells.bottom * kZoom; ++y) {
        for (int x = cells.left * kZoom; x < cells.right * kZoom; ++x) {
            pixels[i++] = screen.Black(x / kZoom, y / kZoom) ? 0xff000000u : 0xffffffffu;
        }
    }
    benchmark::DoNotOptimize(pixels.data());
}

std::vector<app::Cell> FastDrag() {
    std::mt19937 random(20);
    std::uniform_int_distribution<int> x(0, screen::kWidth - 1);
    std::uniform_int_distribution<int> y(0, screen::kHeight - 1);
    std::vector<app::Cell> points(1024);
    for (app::Cell& point : points) {
        point = {x(random), y(random)};
    }
    return points;
}

void BM_PencilMove(benchmark::State& state) {
    app::PixelEditor editor(render::MonoImage(screen::kWidth, screen::kHeight));
    const std::vector<app::Cell> drag = FastDrag();
    std::vector<std::uint32_t> pixels;
    std::size_t next = 0;
    bool black = true;
    editor.PointerDown(drag[0], black);
    for (auto _ : state) {
        const app::CellRect changed = editor.PointerMove(drag[next]);
        Repaint(editor.Screen(), changed, pixels);
        if (++next == drag.size()) {
            // A new stroke in the other colour, so that strokes keep changing cells.
            state.PauseTiming();
            next = 0;
            editor.PointerUp(drag[0]);
            black = !black;
            editor.PointerDown(drag[0], black);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PencilMove)->Unit(benchmark::kMicrosecond);

void BM_PencilStrokeEnd(benchmark::State& state) {
    app::PixelEditor editor(render::MonoImage(screen::kWidth, screen::kHeight));
    const std::vector<app::Cell> drag = FastDrag();
    std::vector<std::uint32_t> pixels;
    std::size_t next = 0;
    bool black = true;
    editor.PointerDown(drag[0], black);
    for (auto _ : state) {
        // Each stroke: down, a long move across the screen, up.
        editor.PointerMove(drag[next]);
        next = (next + 1) % drag.size();
        Repaint(editor.Screen(), editor.PointerUp(drag[next]), pixels);
        black = !black;
        Repaint(editor.Screen(), editor.PointerDown(drag[next], black), pixels);
    }
}
BENCHMARK(BM_PencilStrokeEnd)->Unit(benchmark::kMicrosecond);

void FillByTurns(benchmark::State& state, const render::MonoImage& screen, app::Cell at) {
    app::PixelEditor editor(screen);
    editor.SetTool(app::EditTool::Fill);
    bool black = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor.PointerDown(at, black));
        editor.PointerUp(at);
        black = !black;
    }
}

void BM_FloodFillScreen(benchmark::State& state) {
    FillByTurns(state, render::MonoImage(screen::kWidth, screen::kHeight), {40, 20});
}
BENCHMARK(BM_FloodFillScreen)->Unit(benchmark::kMicrosecond);

void BM_FloodFillMaze(benchmark::State& state) {
    // Black walls on every other row, open at alternate ends: one white
    // corridor through 24 rows, filled by turns with the walls' colour and back.
    render::MonoImage maze(screen::kWidth, screen::kHeight);
    for (int y = 1; y < screen::kHeight; y += 2) {
        for (int x = 0; x < screen::kWidth; ++x) {
            maze.SetBlack(x, y, true);
        }
        maze.SetBlack(y / 2 % 2 == 0 ? screen::kWidth - 1 : 0, y, false);
    }
    FillByTurns(state, maze, {0, 0});
}
BENCHMARK(BM_FloodFillMaze)->Unit(benchmark::kMicrosecond);

// ImageMagick on a PBM of the empty screen (ImageMagick.h).
void RunImageMagick(benchmark::State& state, const std::string& drawing) {
    std::string pbm =
        "P4\n" + std::to_string(screen::kWidth) + ' ' + std::to_string(screen::kHeight) + '\n';
    pbm.append(static_cast<std::size_t>(screen::kWidth / 8 * screen::kHeight), '\0');
    const bench::TemporaryFile input(std::vector<std::uint8_t>(pbm.begin(), pbm.end()));
    bench::RunConvert(state, "pbm:" + input.Path() + drawing + " pbm:" + input.Output());
}

void BM_ImageMagickFloodFill(benchmark::State& state) {
    RunImageMagick(state, " -fill black -draw \"color 0,0 floodfill\"");
}
BENCHMARK(BM_ImageMagickFloodFill)->Unit(benchmark::kMillisecond);

void BM_ImageMagickConvertOnly(benchmark::State& state) {
    RunImageMagick(state, "");
}
BENCHMARK(BM_ImageMagickConvertOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
