// How close screens come to photographs, for each setting of vux and for
// ImageMagick's dithers beside them, as a table of medians over the
// photographs in bench/photographs (or the folder given):
//
//   build-release/bench/measure_tone [FOLDER]
//
// Each photograph is fitted inside 96 x 48. The screen and the photograph
// scaled to the screen's landing (area averages of its pixels' light) are
// both seen through a model of the eye: a Gaussian blur of 1 pixel, in
// linear light, where a black dot gives no light and a white one all. Two
// figures compare them over the landing:
//   tone       the root mean square difference of light (lower is better);
//   structure  the correlation of the two (higher is better).
// ImageMagick's rows are made by its convert, scaling as it scales (-resize
// 96x48) and dithering as it dithers; VUX_BENCH_CONVERT names the program
// (convert by default), and its rows are left out when it cannot be run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "formats/read/Input.h"
#include "formats/read/PictureImport.h"
#include "render/MonoImage.h"
#include "render/PixelRows.h"
#include "render/Render.h"
#include "render/Shape.h"
#include "render/Tone.h"
#include "vcl/SysUtils.h"

namespace fs = std::filesystem;

namespace {

// Light 0..1 a pixel, rows from the top.
struct LightImage {
    int width = 0;
    int height = 0;
    std::vector<double> light;
    // Rows lie one after another, so in an image 96 wide (5, 2) is element 2 * 96 + 5 = 197.
    // Neither overload checks its range: a caller keeps x and y inside, as Seen does by testing
    // each neighbour first.
    double& At(int x, int y) { return light[static_cast<std::size_t>(y * width + x)]; }
    double At(int x, int y) const { return light[static_cast<std::size_t>(y * width + x)]; }
};

// The sRGB decoding curve, for a level of 0 to 255: a straight piece for the darkest levels (up to
// 10, since 10 / 255 is about 0.039) and a power above it. Level 128 gives about 0.216, not 0.5,
// which is why light has to be averaged after this step and not before.
double Linear(std::uint32_t level) {
    const double c = level / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The light of a pixel laid on white: Rec. 709 luminance of its linear channels.
double LightOf(std::uint32_t argb) {
    // Transparency is resolved first, so the three channels below are those of an opaque pixel.
    // The weights add up to 1, so white comes out as 1 and black as 0, the same scale
    // LightOfScreen uses for its dots.
    const std::uint32_t p = render::OnWhite(argb);
    return 0.2126 * Linear((p >> 16) & 0xFFu) + 0.7152 * Linear((p >> 8) & 0xFFu) +
           0.0722 * Linear(p & 0xFFu);
}

// The photograph stretched to width x height, each pixel the average of the
// light of the photograph's pixels under it, weighted by how much of each.
LightImage Reference(const render::RgbImage& photo, int width, int height) {
    LightImage out{width, height, std::vector<double>(static_cast<std::size_t>(width * height))};
    // Photograph pixels per target pixel, kept apart for the two axes because the landing's
    // rounded size need not have the photograph's exact proportions. 4000 pixels across 96 give
    // about 41.67.
    const double sx = static_cast<double>(photo.width) / width;
    const double sy = static_cast<double>(photo.height) / height;
    for (int ty = 0; ty < height; ++ty) {
        for (int tx = 0; tx < width; ++tx) {
            // The target pixel's footprint in photograph coordinates; its edges usually fall
            // inside photograph pixels.
            const double x0 = tx * sx, x1 = (tx + 1) * sx, y0 = ty * sy, y1 = (ty + 1) * sy;
            double sum = 0, total = 0;
            // From the first row touched to the last, partly covered ones included. The bound by
            // photo.height keeps a y1 rounded slightly past the bottom from reading a row too
            // many.
            for (int y = static_cast<int>(y0);
                 y < std::min(photo.height, static_cast<int>(std::ceil(y1))); ++y) {
                // The part of row y inside the footprint. With 10 rows scaled to 4, target row 1
                // covers 2.5 to 5: row 2 weighs 0.5, rows 3 and 4 weigh 1 each.
                const double wy = std::min(y1, y + 1.0) - std::max(y0, static_cast<double>(y));
                for (int x = static_cast<int>(x0);
                     x < std::min(photo.width, static_cast<int>(std::ceil(x1))); ++x) {
                    const double w =
                        wy * (std::min(x1, x + 1.0) - std::max(x0, static_cast<double>(x)));
                    sum += w * LightOf(photo.At(x, y));
                    total += w;
                }
            }
            // Dividing by the weight really gathered, not by sx * sy, keeps the average right
            // where the loops were cut at the border. A footprint that gathered nothing counts as
            // white.
            out.At(tx, ty) = total > 0 ? sum / total : 1.0;
        }
    }
    return out;
}

// Cuts the rectangle at (left, top) out of the screen, so that margins around the picture do not
// enter the comparison. The result has its own origin and lines up pixel by pixel with a Reference
// of the same size.
LightImage LightOfScreen(const render::MonoImage& screen, int left, int top, int width,
                         int height) {
    LightImage out{width, height, std::vector<double>(static_cast<std::size_t>(width * height))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.At(x, y) = screen.Black(left + x, top + y) ? 0.0 : 1.0;
        }
    }
    return out;
}

// The eye: a Gaussian of sigma 1 pixel, its weights inside the image made whole.
LightImage Seen(const LightImage& image) {
    // Three sigmas: the weight there is exp(-4.5), about 0.011, and the next one out would be
    // about 0.0003.
    constexpr int kRadius = 3;
    double kernel[2 * kRadius + 1];
    for (int i = -kRadius; i <= kRadius; ++i) {
        // Left unnormalised, as each sum below is divided by the weights it used.
        kernel[i + kRadius] = std::exp(-0.5 * i * i);
    }
    // The copies serve for their size; both are overwritten in full, across by the first pass and
    // out by the second.
    LightImage across = image;
    LightImage out = image;
    for (int pass = 0; pass < 2; ++pass) {
        // A two-dimensional Gaussian is the product of two one-dimensional ones, so a pass along
        // the rows followed by one down the columns does the work with 14 samples a pixel instead
        // of 49. The second pass must read the finished result of the first.
        const LightImage& from = pass == 0 ? image : across;
        LightImage& to = pass == 0 ? across : out;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                double sum = 0, total = 0;
                for (int i = -kRadius; i <= kRadius; ++i) {
                    const int sx = pass == 0 ? x + i : x;
                    const int sy = pass == 0 ? y : y + i;
                    // Neighbours outside are left out rather than taken as black or white, which
                    // would darken or lighten the border. At x = 0 the weights left add up to
                    // about 1.753 instead of 2.506.
                    if (sx >= 0 && sx < image.width && sy >= 0 && sy < image.height) {
                        sum += kernel[i + kRadius] * from.At(sx, sy);
                        total += kernel[i + kRadius];
                    }
                }
                // The total cannot be zero, since the pixel itself (i = 0) is inside. An even
                // image stays even up to its edges.
                to.At(x, y) = sum / total;
            }
        }
    }
    return out;
}

// The result for one photograph under one setting. Tone is in units of light, 0 for a perfect
// match; structure runs from -1 to 1.
struct Figures {
    double tone = 0;
    double structure = 0;
};

Figures Compare(const LightImage& screen, const LightImage& reference) {
    const LightImage a = Seen(screen);
    const LightImage b = Seen(reference);
    const auto n = static_cast<double>(a.light.size());
    double squares = 0, meanA = 0, meanB = 0;
    for (std::size_t i = 0; i < a.light.size(); ++i) {
        squares += (a.light[i] - b.light[i]) * (a.light[i] - b.light[i]);
        meanA += a.light[i];
        meanB += b.light[i];
    }
    meanA /= n;
    meanB /= n;
    // A second pass, because the deviations need the finished means. The sums are not divided by
    // n, which would cancel out in the correlation.
    double covariance = 0, varianceA = 0, varianceB = 0;
    for (std::size_t i = 0; i < a.light.size(); ++i) {
        covariance += (a.light[i] - meanA) * (b.light[i] - meanB);
        varianceA += (a.light[i] - meanA) * (a.light[i] - meanA);
        varianceB += (b.light[i] - meanB) * (b.light[i] - meanB);
    }
    const double spread = std::sqrt(varianceA * varianceB);
    // A wholly even image has no variance and so no defined correlation; it counts as 0 instead of
    // dividing by zero.
    return {std::sqrt(squares / n), spread > 0 ? covariance / spread : 0.0};
}

// The path is handed to ImageMagick, which decodes the file itself, while the decoded pixels feed
// vux's renderer and the reference for both.
struct Photograph {
    std::string name;
    std::string path;
    render::RgbImage pixels;
};

// Runs the arguments through the real command line parser, so a row means what the same words mean
// to vux. The two file names just complete the command: the render options are all that is taken
// from the result, and the picture comes from photo.pixels.
std::optional<Figures> MeasureVux(const Photograph& photo, const std::vector<std::string>& args) {
    std::vector<std::string> words = {"convert", "in.png", "-o", "out.bit"};
    words.insert(words.end(), args.begin(), args.end());
    const cli::ParsedCommandLine parsed = cli::ParseCommandLine(words);
    if (!parsed.error.empty()) {
        std::cerr << "measure_tone: " << parsed.error << "\n";
        return std::nullopt;
    }
    const render::RenderOptions& options = parsed.invocation.render;
    const render::ImageRows rows(photo.pixels);
    const render::MonoImage screen = render::Render(rows, options);
    // Worked out from the same options as the render, to find where the picture lies on the
    // screen. A 4000 x 3000 photograph fits as 64 x 48, leaving the rest of the 96 columns as
    // margin.
    const render::Landing l = render::LandingOf(photo.pixels.width, photo.pixels.height, options);
    const auto w = static_cast<int>(l.width);
    const auto h = static_cast<int>(l.height);
    // Reference stretches the whole photograph over the landing, which suits a placement that
    // shows all of it. The rows in main all pass --fit; one that crops would need a reference
    // cropped alike.
    return Compare(LightOfScreen(screen, static_cast<int>(l.left), static_cast<int>(l.top), w, h),
                   Reference(photo.pixels, w, h));
}

// A binary PBM (P4) as ImageMagick writes it.
std::optional<render::MonoImage> ReadPbm(const std::vector<std::uint8_t>& bytes) {
    // The read position, shared with number(), which moves it past what it has read.
    std::size_t at = 0;
    auto number = [&]() -> std::optional<int> {
        // Skips white space and comments before a number. A comment is skipped up to its newline,
        // which the next turn then takes as white space.
        while (at < bytes.size() && (std::isspace(bytes[at]) || bytes[at] == '#')) {
            if (bytes[at] == '#') {
                while (at < bytes.size() && bytes[at] != '\n') {
                    ++at;
                }
            } else {
                ++at;
            }
        }
        int value = 0;
        bool any = false;
        while (at < bytes.size() && std::isdigit(bytes[at])) {
            value = value * 10 + (bytes[at++] - '0');
            any = true;
        }
        return any ? std::optional<int>(value) : std::nullopt;
    };
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '4') {
        return std::nullopt;
    }
    at = 2;
    // The header gives width before height, and each call moves on, so these two must stay in this
    // order.
    const std::optional<int> width = number();
    const std::optional<int> height = number();
    if (!width || !height || *width <= 0 || *height <= 0) {
        return std::nullopt;
    }
    // Exactly one white space byte parts the header from the pixels. Skipping more could swallow
    // pixel data, as a byte such as 0x20 is also a space.
    ++at;
    // Each row is padded to whole bytes: 61 pixels take 8 bytes, as 64 do.
    const int stride = (*width + 7) / 8;
    if (bytes.size() < at + static_cast<std::size_t>(stride * *height)) {
        return std::nullopt;
    }
    render::MonoImage image(*width, *height);
    for (int y = 0; y < *height; ++y) {
        for (int x = 0; x < *width; ++x) {
            const std::uint8_t byte = bytes[at + static_cast<std::size_t>(y * stride + x / 8)];
            // The leftmost pixel is the highest bit, and a set bit is black. Pixel 10 is in byte 1
            // under the mask 0x80 >> 2 = 0x20.
            image.SetBlack(x, y, (byte & (0x80 >> (x % 8))) != 0);
        }
    }
    return image;
}

// The resize keeps the photograph's proportions, so the result may be smaller than 96 x 48; its
// size is taken from the PBM header, not assumed. The image comes back through standard output.
std::optional<Figures> MeasureMagick(const Photograph& photo, const std::string& operations) {
    const char* program = std::getenv("VUX_BENCH_CONVERT");
    const std::string command = std::string(program != nullptr ? program : "convert") + " '" +
                                photo.path + "' -resize 96x48 -colorspace Gray " + operations +
                                " pbm:- 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    char buffer[4096];
    // Reads to the end of the output before pclose waits for the program.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    // A program that cannot be found also ends here, as the shell then returns a status other than
    // zero.
    if (pclose(pipe) != 0) {
        return std::nullopt;
    }
    const std::optional<render::MonoImage> screen = ReadPbm(bytes);
    if (!screen) {
        return std::nullopt;
    }
    // This screen has no margins, so all of it is the landing.
    return Compare(LightOfScreen(*screen, 0, 0, screen->width, screen->height),
                   Reference(photo.pixels, screen->width, screen->height));
}

// Takes a copy because it sorts. An even count gives the mean of the middle two: 1, 2, 4, 9 gives
// 3. The list must not be empty, which main ensures by leaving early when there are no
// photographs.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<Photograph> LoadPhotographs(const fs::path& folder) {
    std::vector<Photograph> photos;
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".jpg" || extension == ".png") {
            paths.push_back(entry.path());
        }
    }
    // A directory is listed in no fixed order; sorting makes each run take the photographs in the
    // same one.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        const cli::Input input = cli::NamedInput(path.string());
        std::vector<std::uint8_t> bytes = cli::ReadWholeFile(path.string());
        Photograph photo{path.stem().string(), path.string(), {}};
        cli::ImportPicture(input.format, bytes,
                           [&](const render::RgbImage& frame, cli::FrameDuration) {
                               // The importer calls this for each frame, and a width of 0 means
                               // none is stored yet, so an animated picture is measured by its
                               // first frame.
                               if (photo.pixels.width == 0) {
                                   photo.pixels = frame;
                               }
                           });
        photos.push_back(std::move(photo));
    }
    return photos;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder =
        argc > 1 ? fs::path(argv[1]) : fs::path(VUX_SOURCE_DIR) / "bench" / "photographs";
    const std::vector<Photograph> photos = LoadPhotographs(folder);
    if (photos.empty()) {
        std::cerr << "measure_tone: no photograph (.jpg, .png) in " << folder << "\n";
        return 1;
    }
    // Each entry is the words added to "vux convert" for one row, used both to parse the options
    // and to title the row.
    const std::vector<std::vector<std::string>> vux = {
        {"--fit", "--dither", "floyd-steinberg", "--linear"},
        {"--fit", "--dither", "floyd-steinberg", "--linear", "--serpentine"},
        {"--fit", "--dither", "floyd-steinberg"},
        {"--fit", "--dither", "atkinson"},
        {"--fit", "--dither", "atkinson", "--linear"},
        {"--fit", "--dither", "jarvis-judice-ninke", "--linear"},
        {"--fit", "--dither", "stucki", "--linear"},
        {"--fit", "--dither", "burkes", "--linear"},
        {"--fit", "--dither", "sierra", "--linear"},
        {"--fit", "--dither", "sierra-two-row", "--linear"},
        {"--fit", "--dither", "sierra-lite", "--linear"},
        {"--fit", "--dither", "jarvis-judice-ninke", "--linear", "--serpentine"},
        {"--fit", "--dither", "blue-noise", "--linear"},
        {"--fit", "--dither", "blue-noise"},
        {"--fit", "--dither", "bayer", "--linear"},
        {"--fit", "--dither", "bayer", "--bayer-size", "4", "--linear"},
        {"--fit", "--dither", "bayer", "--bayer-size", "2", "--linear"},
        {"--fit", "--dither", "bayer"},
        {"--fit", "--auto-levels", "--dither", "floyd-steinberg", "--linear"},
        {"--fit", "--sharpen", "30", "--dither", "floyd-steinberg", "--linear"},
        {"--fit", "--sharpen", "60", "--dither", "floyd-steinberg", "--linear"},
        {"--fit", "--auto-levels", "--sharpen", "30", "--dither", "floyd-steinberg", "--linear"},
        {"--fit", "--threshold", "128"},
    };
    const std::vector<std::pair<std::string, std::string>> magick = {
        {"ImageMagick, ordered 8 x 8", "-ordered-dither o8x8"},
        {"ImageMagick, Floyd-Steinberg", "-dither FloydSteinberg -monochrome"},
        {"ImageMagick, normalize + unsharp + Floyd-Steinberg",
         "-normalize -unsharp 0x1 -dither FloydSteinberg -monochrome"},
    };
    std::cout << "Medians over " << photos.size() << " photographs in " << folder.string()
              << " fitted inside 96 x 48\n\n| setting | tone | structure |\n|---|---|---|\n";
    // Measures one setting on each photograph and prints its line. The measure parameter is
    // generic because the two loops below pass lambdas of different types.
    const auto row = [&](const std::string& name, auto measure) {
        std::vector<double> tones, structures;
        for (const Photograph& photo : photos) {
            const std::optional<Figures> f = measure(photo);
            // One failure gives up the whole row, so that printed medians cover the same
            // photographs and can be compared with each other.
            if (!f) {
                std::cout << "| " << name << " | (not measured) | |\n";
                return;
            }
            tones.push_back(f->tone);
            structures.push_back(f->structure);
        }
        char line[256];
        std::snprintf(line, sizeof line, "| %s | %.3f | %.3f |\n", name.c_str(), Median(tones),
                      Median(structures));
        std::cout << line;
    };
    for (const std::vector<std::string>& args : vux) {
        std::string name = "`vux convert";
        for (const std::string& arg : args) {
            name += " " + arg;
        }
        row(name + "`", [&](const Photograph& p) { return MeasureVux(p, args); });
    }
    for (const auto& [name, operations] : magick) {
        row(name, [&](const Photograph& p) { return MeasureMagick(p, operations); });
    }
    // Rows that could not be measured are marked in the table and do not change the exit status.
    return 0;
}
