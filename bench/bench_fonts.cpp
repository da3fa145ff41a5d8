// Fonts, beside FreeType in the same run (FreeType is linked here only):
//
//   UnifontOpenAndDrawLine        open unifont.pcf.gz (about 57,000 glyphs)
//                                 and draw one line; target: at most
//   FreeTypeUnifontOpenLoadAll    FreeType opening the same file and loading
//                                 every glyph
//   RedrawLine20/...              a line of 20 characters drawn again on the
//                                 screen, as the editor does when the text
//                                 moves; target 1 ms
//   EditorTextMove/...            the editor's floating text moved a cell,
//                                 with the cells it reports
//   EditorTextRetype/...          a character typed: the text's ink made
//                                 again and floated in place of the old
//   FreeTypeRenderLine20/...      FreeType rendering the same 20 glyphs in
//                                 one bit (hinted), as a program on it would
//
// Then, printed before the timings, the outline rasterizer beside
// FreeType's hinted and unhinted one-bit rendering of the same glyphs
// (printable ASCII of DejaVu Sans at 8 to 16 pixels, Terminus TTF's outlines
// at 16): how many glyphs are the same pixel for pixel.
//
// The fonts are Debian's (xfonts-unifont, xfonts-terminus, fonts-terminus,
// fonts-dejavu-core); a benchmark whose font is missing says so and skips.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/model/PixelEditor.h"
#include "app/model/TextFont.h"
#include "formats/Font.h"
#include "formats/TextDrawing.h"
#include "formats/read/FontFile.h"

namespace {

const std::string kUnifont = "/usr/share/fonts/X11/misc/unifont.pcf.gz";
const std::string kTerminus = "/usr/share/fonts/X11/misc/ter-u16n_unicode.pcf.gz";
const std::string kTerminusTtf = "/usr/share/fonts/truetype/terminus/TerminusTTF-4.46.0.ttf";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Twenty characters, some beyond ASCII.
const std::string kLine = "Temp 21.5\u00b0C  OK \u2191 42%";

bool Present(benchmark::State& state, const std::string& path) {
    if (std::filesystem::exists(path)) {
        return true;
    }
    state.SkipWithError((path + " is not installed").c_str());
    return false;
}

FT_Library FreeType() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return library;
}

void UnifontOpenAndDrawLine(benchmark::State& state) {
    if (!Present(state, kUnifont)) {
        return;
    }
    for (auto _ : state) {
        const std::unique_ptr<formats::Font> font = formats::ReadFontFile(kUnifont);
        render::MonoImage screen(96, 48);
        formats::DrawTextAt(*font, "Unifont \u4f60\u597d \u2603", screen, 0, 0);
        benchmark::DoNotOptimize(screen.black.data());
    }
}
BENCHMARK(UnifontOpenAndDrawLine)->Unit(benchmark::kMillisecond);

void FreeTypeUnifontOpenLoadAll(benchmark::State& state) {
    if (!Present(state, kUnifont)) {
        return;
    }
    long glyphs = 0;
    for (auto _ : state) {
        FT_Face face = nullptr;
        if (FT_New_Face(FreeType(), kUnifont.c_str(), 0, &face) != 0) {
            state.SkipWithError("FreeType cannot open the file");
            return;
        }
        glyphs = face->num_glyphs;
        for (long g = 0; g < face->num_glyphs; ++g) {
            FT_Load_Glyph(face, static_cast<FT_UInt>(g), FT_LOAD_DEFAULT);
        }
        FT_Done_Face(face);
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(FreeTypeUnifontOpenLoadAll)->Unit(benchmark::kMillisecond);

// The fonts of the redraws: a bitmap font and an outline font at 16 pixels.
const std::string& FontOf(const benchmark::State& state) {
    return state.range(0) == 0 ? kTerminus : kDejaVu;
}

void RedrawLine20(benchmark::State& state) {
    const std::string& path = FontOf(state);
    if (!Present(state, path)) {
        return;
    }
    const std::unique_ptr<formats::Font> font = formats::ReadFontFile(path, 16);
    render::MonoImage screen(96, 48);
    formats::DrawTextAt(*font, kLine, screen, 0, 0);  // the glyphs made once, as a first draw does
    int x = 0;
    for (auto _ : state) {
        std::fill(screen.black.begin(), screen.black.end(), 0);
        formats::DrawTextAt(*font, kLine, screen, x++ % 8 - 4, 10);
        benchmark::DoNotOptimize(screen.black.data());
    }
    state.SetLabel(font->Info().name);
}
BENCHMARK(RedrawLine20)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void EditorTextMove(benchmark::State& state) {
    const std::string& path = FontOf(state);
    if (!Present(state, path)) {
        return;
    }
    app::TextFont font = app::TextFont::FromFile(path, 16);
    app::TextInk ink = font.Ink(kLine);
    app::PixelEditor editor(render::MonoImage(96, 48));
    editor.SetTool(app::EditTool::Text);
    editor.FloatText({0, 10}, std::move(ink.ink), ink.box);
    int step = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor.NudgeText(step++ % 2 == 0 ? 1 : -1, 0));
    }
}
BENCHMARK(EditorTextMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void EditorTextRetype(benchmark::State& state) {
    const std::string& path = FontOf(state);
    if (!Present(state, path)) {
        return;
    }
    app::TextFont font = app::TextFont::FromFile(path, 16);
    app::PixelEditor editor(render::MonoImage(96, 48));
    editor.SetTool(app::EditTool::Text);
    const std::string shorter = kLine.substr(0, kLine.size() - 1);
    int step = 0;
    for (auto _ : state) {
        app::TextInk ink = font.Ink(step++ % 2 == 0 ? kLine : shorter);
        benchmark::DoNotOptimize(editor.FloatText({0, 10}, std::move(ink.ink), ink.box));
    }
}
BENCHMARK(EditorTextRetype)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void FreeTypeRenderLine20(benchmark::State& state) {
    const std::string& path = FontOf(state);
    if (!Present(state, path)) {
        return;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(FreeType(), path.c_str(), 0, &face) != 0) {
        state.SkipWithError("FreeType cannot open the file");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, 16);
    const std::u32string line = formats::DecodeUtf8(kLine);
    for (auto _ : state) {
        for (const char32_t c : line) {
            FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    }
    FT_Done_Face(face);
}
BENCHMARK(FreeTypeRenderLine20)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A glyph as FreeType renders it in one bit, placed as ours are.
formats::Glyph FreeTypeGlyph(FT_Face face, char32_t c, FT_Int32 flags) {
    formats::Glyph glyph;
    if (FT_Load_Char(face, c, flags | FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
        return glyph;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    glyph.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    glyph.bitmap = render::MonoImage(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        for (unsigned x = 0; x < bitmap.width; ++x) {
            const unsigned char byte =
                bitmap.buffer[y * static_cast<unsigned>(bitmap.pitch) + x / 8];
            glyph.bitmap.SetBlack(static_cast<int>(x), static_cast<int>(y),
                                  (byte >> (7 - x % 8) & 1) != 0);
        }
    }
    return glyph;
}

// The glyph's black pixels, relative to the pen on the baseline.
std::vector<std::pair<int, int>> Ink(const formats::Glyph& glyph) {
    std::vector<std::pair<int, int>> ink;
    for (int y = 0; y < glyph.bitmap.height; ++y) {
        for (int x = 0; x < glyph.bitmap.width; ++x) {
            if (glyph.bitmap.Black(x, y)) {
                ink.emplace_back(glyph.left + x, y - glyph.top);
            }
        }
    }
    return ink;
}

// Pixels set in one and not the other.
int Differences(const formats::Glyph& a, const formats::Glyph& b) {
    const auto inkA = Ink(a);
    const auto inkB = Ink(b);
    int differ = 0;
    for (const auto& p : inkA) {
        differ += std::find(inkB.begin(), inkB.end(), p) == inkB.end() ? 1 : 0;
    }
    for (const auto& p : inkB) {
        differ += std::find(inkA.begin(), inkA.end(), p) == inkA.end() ? 1 : 0;
    }
    return differ;
}

void CompareWithFreeType(const std::string& path, int size, bool outlinesOnly) {
    if (!std::filesystem::exists(path)) {
        std::printf("%s is not installed\n", path.c_str());
        return;
    }
    const std::unique_ptr<formats::Font> ours = formats::ReadFontFile(path, size);
    FT_Face face = nullptr;
    FT_New_Face(FreeType(), path.c_str(), 0, &face);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    // Outlines only: embedded bitmaps left out on both sides (ours draws a
    // strike at its size; FT_LOAD_NO_BITMAP keeps FreeType from doing so).
    const FT_Int32 noBitmap = outlinesOnly ? FT_LOAD_NO_BITMAP : 0;
    int sameHinted = 0;
    int sameUnhinted = 0;
    int pixelsHinted = 0;
    int pixelsUnhinted = 0;
    int glyphs = 0;
    for (char32_t c = 33; c < 127; ++c) {
        const formats::Glyph* glyph = ours->Find(c);
        if (glyph == nullptr) {
            continue;
        }
        ++glyphs;
        const int hinted = Differences(*glyph, FreeTypeGlyph(face, c, noBitmap));
        const int unhinted =
            Differences(*glyph, FreeTypeGlyph(face, c, noBitmap | FT_LOAD_NO_HINTING));
        sameHinted += hinted == 0 ? 1 : 0;
        sameUnhinted += unhinted == 0 ? 1 : 0;
        pixelsHinted += hinted;
        pixelsUnhinted += unhinted;
    }
    FT_Done_Face(face);
    std::printf(
        "%-28s %3d px  %2d glyphs  same as hinted %2d (%4d pixels apart)  as unhinted %2d (%4d "
        "apart)\n",
        std::filesystem::path(path).filename().string().c_str(), size, glyphs, sameHinted,
        pixelsHinted, sameUnhinted, pixelsUnhinted);
}

}  // namespace

int main(int argc, char** argv) {
    std::printf(
        "Our one-bit glyphs (printable ASCII but the space) beside FreeType's, hinted and not:\n");
    for (const int size : {8, 10, 12, 14, 16}) {
        CompareWithFreeType(kDejaVu, size, true);
    }
    // Terminus TTF at 16 px as both draw it: the strike it embeds.
    CompareWithFreeType(kTerminusTtf, 16, false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
