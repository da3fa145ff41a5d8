// How often `vux guess` ranks the right layout first: dumps are made from
// pictures (the test pictures by default, or the files named) in every
// common size and every packing, each picture fitted to the size as
// `vux export --fit` does, and the ranking of each dump is checked against
// the size and packing it was made in, once thresholded and once dithered
// (Floyd-Steinberg), as photographs on such displays are. Pictures that
// come out the same as
// one already made (the BMP suite holds one picture in many encodings) are
// made once, and those all white or all black hold no picture to find and
// are counted apart. The bit sense is measured the same way on dumps made
// with a set bit white.
//
//   build-release/bench/bench_guess [-v] [PICTURE...]
//
// Prints a table by size and by packing, and the share ranked first; with
// -v also each dump ranked wrongly, with what was ranked first.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cli/LayoutGuess.h"
#include "formats/Layouts.h"
#include "formats/read/Converter.h"
#include "formats/read/Input.h"
#include "render/RenderOptions.h"

#ifndef VUX_SOURCE_DIR
#define VUX_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;

namespace {

// The sizes dumps are made in: those of the common displays.
const render::PictureSize kSizes[] = {{128, 64},  {128, 32},  {96, 48},  {84, 48},
                                      {64, 48},   {72, 40},   {64, 32},  {128, 128},
                                      {200, 200}, {296, 128}, {250, 122}};

// The test pictures: the BMP suite's good and questionable files and its
// reference PNGs, the program's own art (logo, icons, screenshot) and the
// pictures among the fuzzers' seeds. The seeds are a few pixels blown up
// into bands and blocks, which read alike at several widths: the hardest
// of them, and -v names them.
std::vector<std::string> TestPictures() {
    std::vector<std::string> files;
    const fs::path root = VUX_SOURCE_DIR;
    for (const char* folder :
         {"tests/data/bmpsuite/g", "tests/data/bmpsuite/q", "tests/data/bmpsuite/png",
          "src/app/resources", "docs", "fuzz/corpus/fuzz_bmp", "fuzz/corpus/fuzz_icon",
          "fuzz/corpus/fuzz_metafile", "fuzz/corpus/fuzz_picture_import",
          "fuzz/corpus/fuzz_preview"}) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(root / folder, error)) {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Tally {
    int first = 0;
    int all = 0;
    void Add(bool right) {
        first += right ? 1 : 0;
        ++all;
    }
    std::string Text() const {
        char text[64];
        std::snprintf(text, sizeof text, "%4d of %4d  %5.1f%%", first, all,
                      all == 0 ? 0.0 : 100.0 * first / all);
        return text;
    }
};

bool Uniform(const render::MonoImage& picture) {
    const auto black = std::count(picture.black.begin(), picture.black.end(), std::uint8_t{1});
    return black == 0 || static_cast<std::size_t>(black) == picture.black.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files(argv + 1, argv + argc);
    const bool verbose = !files.empty() && files.front() == "-v";
    if (verbose) {
        files.erase(files.begin());
    }
    if (files.empty()) {
        files = TestPictures();
    }
    Tally total;
    Tally sense;
    Tally whiteSense;
    std::map<std::string, Tally> bySize;
    std::map<std::string, Tally> byPacking;
    std::map<std::string, Tally> byTone;
    int uniform = 0;
    int pictures = 0;
    int repeated = 0;
    std::vector<render::MonoImage> made;
    double seconds = 0;
    for (const std::string& file : files) {
        for (const auto& sizeAndDither : [] {
                 std::vector<std::pair<render::PictureSize, bool>> all;
                 for (const render::PictureSize size : kSizes) {
                     all.emplace_back(size, false);
                     all.emplace_back(size, true);
                 }
                 return all;
             }()) {
            const render::PictureSize size = sizeAndDither.first;
            const bool dithered = sizeAndDither.second;
            render::RenderOptions options;
            options.size = size;
            options.scaling = render::Scaling{};
            if (dithered) {
                options.dither = render::Dither::FloydSteinberg;
            }
            render::MonoImage picture;
            try {
                const formats::Conversion conversion =
                    formats::Convert(formats::NamedInput(file), options);
                if (conversion.pictures.empty()) {
                    continue;
                }
                picture = conversion.pictures.front();
            } catch (const std::exception&) {
                break;  // not a picture vux reads
            }
            if (Uniform(picture)) {
                ++uniform;
                continue;
            }
            if (std::find(made.begin(), made.end(), picture) != made.end()) {
                ++repeated;
                continue;
            }
            made.push_back(picture);
            ++pictures;
            for (const std::string_view name : formats::kPackings.Names()) {
                formats::Layout layout{.width = size.width,
                                       .height = size.height,
                                       .packing = *formats::kPackings.Find(name)};
                const auto start = std::chrono::steady_clock::now();
                const auto ranked = cli::RankLayouts(formats::Pack(picture, layout));
                seconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const bool right = !ranked.empty() && ranked[0].layout.width == size.width &&
                                   ranked[0].layout.height == size.height &&
                                   ranked[0].layout.packing == layout.packing;
                total.Add(right);
                if (!right && verbose && !ranked.empty()) {
                    double truth = 0;
                    for (const auto& candidate : ranked) {
                        if (candidate.layout.width == size.width &&
                            candidate.layout.height == size.height &&
                            candidate.layout.packing == layout.packing) {
                            truth = candidate.bitsPerPixel;
                        }
                    }
                    std::cout << file << ": " << formats::LayoutSummary(layout) << " ranked as "
                              << formats::LayoutSummary(ranked[0].layout) << " ("
                              << ranked[0].bitsPerPixel << " bits a pixel, not " << truth << ")\n";
                }
                bySize[std::to_string(size.width) + " x " + std::to_string(size.height)].Add(right);
                byPacking[std::string(name)].Add(right);
                byTone[dithered ? "dithered" : "threshold"].Add(right);
                if (right) {
                    sense.Add(ranked[0].layout.setBit == formats::SetBit::Black);
                }
                layout.setBit = formats::SetBit::White;
                const auto white = cli::RankLayouts(formats::Pack(picture, layout));
                whiteSense.Add(!white.empty() && white[0].layout.setBit == formats::SetBit::White);
            }
        }
    }
    std::cout << "pictures made: " << pictures << " (and " << repeated
              << " the same as one made before and " << uniform
              << " all of one colour, left out)\n\nby size:\n";
    for (const auto& [name, tally] : bySize) {
        std::cout << "  " << name << std::string(12 - name.size(), ' ') << tally.Text() << "\n";
    }
    std::cout << "by tone:\n";
    for (const auto& [name, tally] : byTone) {
        std::cout << "  " << name << std::string(12 - name.size(), ' ') << tally.Text() << "\n";
    }
    std::cout << "by packing:\n";
    for (const auto& [name, tally] : byPacking) {
        std::cout << "  " << name << std::string(12 - name.size(), ' ') << tally.Text() << "\n";
    }
    std::cout << "\nsize and packing ranked first: " << total.Text() << "\n";
    std::cout << "set bit black told right, of those: " << sense.Text() << "\n";
    std::cout << "set bit white told right (dumps made so): " << whiteSense.Text() << "\n";
    std::printf("mean time a guess: %.2f ms\n", total.all == 0 ? 0.0 : 1000 * seconds / total.all);
    return 0;
}
