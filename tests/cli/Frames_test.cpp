// Sequences of screens: the decoders of compressed headers built with gcc
// (and avr-gcc) and run over every frame in a shuffled order, the
// compression figures, frame timing, GIF out, frames files and manifests.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <regex>

#include "CliFixtures.h"
#include "Encoders.h"
#include "GifBuilder.h"
#include "formats/Layouts.h"
#include "formats/read/GifCanvas.h"
#include "formats/read/PictureImport.h"

namespace {

namespace fs = std::filesystem;

using Frames = std::vector<render::MonoImage>;

// A screen packed at one bit a pixel takes 96 * 48 / 8 = 576 bytes. The decoder cases and the size
// figures below write that 576 out, so a new width or height has to be carried there by hand.
constexpr int kWidth = 96;
constexpr int kHeight = 48;

// Asks the callback once for each pixel, row by row from the top and left to right. Noise depends
// on this: its callback ignores the coordinates and draws the next random number, so another order
// or a second call would give other frames.
render::MonoImage Screen(const std::function<bool(int, int)>& black) {
    render::MonoImage image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            image.SetBlack(x, y, black(x, y));
        }
    }
    return image;
}

// A frame around the screen, as menus and status screens have.
bool Border(int x, int y) {
    return x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
}

// Lines of blocky "text": the same in every frame of an animation.
bool Text(int x, int y) {
    // Cells are 6 pixels wide and 10 high, with the glyph in the left 5 columns and upper 7 rows.
    // The text fills columns 1 to 14 and rows 0 to 2, that is x from 6 to 89 and y from 0 to 29.
    const int row = y / 10;
    const int column = x / 6;
    if (y % 10 >= 7 || x % 6 >= 5 || row > 2 || column < 1 || column > 14) {
        return false;
    }
    // The remainder is at most 22, which fits in five bits, and the shift below runs from 0 to 4
    // to pick one of them. At x = 6, y = 0 the glyph is 17, binary 10001, and bit 0 makes the
    // pixel black; at x = 7 bit 1 leaves it white.
    const unsigned glyph = static_cast<unsigned>(row * 31 + column * 17) % 23u;
    return ((glyph >> ((x % 6 + y % 10) % 5)) & 1u) != 0;
}

// A spinner: a bar turning about the middle, in a border.
Frames Spinner() {
    Frames frames;
    for (int k = 0; k < 12; ++k) {
        const double angle = 2 * 3.14159265358979 * k / 12;
        frames.push_back(Screen([&](int x, int y) {
            const double dx = x - 48;
            const double dy = y - 24;
            // The offset from the middle is turned into the bar's own axes: the distance along it
            // and the distance to its side. The bar lies on one side of the middle, so the 12
            // steps of 30 degrees all differ. At k = 0 it covers x from 53 to 65 and y from 23 to
            // 25.
            const double along = dx * std::cos(angle) + dy * std::sin(angle);
            const double across = -dx * std::sin(angle) + dy * std::cos(angle);
            return Border(x, y) || (along > 4 && along < 18 && std::abs(across) < 1.6);
        }));
    }
    return frames;
}

// A ball bouncing over the ground.
Frames Bounce() {
    Frames frames;
    for (int k = 0; k < 24; ++k) {
        // Runs from 0 to 1 over 12 frames, so 24 frames hold two bounces while cx moves on from 8
        // to 77.
        const double t = (k % 12) / 11.0;
        const int cx = 8 + k * 3;
        // A parabola that is 8 at both ends of a bounce and 37 near its middle. The drawing uses
        // 44 - cy because y grows downwards, so the centre moves between rows 36 and 7 and the
        // ball of radius 5 stays on the screen, above the ground at row 45.
        const int cy = 8 + static_cast<int>(30 * (1 - 4 * (t - 0.5) * (t - 0.5)));
        frames.push_back(Screen([&](int x, int y) {
            return y == 45 || (x - cx) * (x - cx) + (y - (44 - cy)) * (y - (44 - cy)) <= 25;
        }));
    }
    return frames;
}

// Text scrolling to the left, three pixels a frame.
Frames Marquee() {
    Frames frames;
    for (int k = 0; k < 32; ++k) {
        // The remainder keeps the column passed to Text between 6 and 95, so 84 pixels of text are
        // followed by a gap of 6. The pattern repeats after 90 pixels, or 30 frames: frames 30 and
        // 31 equal frames 0 and 1.
        frames.push_back(Screen(
            [&](int x, int y) { return y >= 20 && y < 30 && Text((x + 3 * k) % 90 + 6, y - 20); }));
    }
    return frames;
}

// Text with a cursor blinking every six frames: long still stretches.
Frames Cursor() {
    Frames frames;
    for (int k = 0; k < 24; ++k) {
        // Integer division groups the frames in sixes: 0 to 5 and 12 to 17 show the cursor, the
        // others do not. The block drawn below fills exactly one glyph cell, column 10 of row 2.
        const bool shown = k / 6 % 2 == 0;
        frames.push_back(Screen([&](int x, int y) {
            return Text(x, y) || (shown && x >= 60 && x < 65 && y >= 20 && y < 27);
        }));
    }
    return frames;
}

// Every pixel changing in every frame: a checkerboard inverted, and noise.
Frames Flicker() {
    Frames frames;
    for (int k = 0; k < 8; ++k) {
        // Only the parity of k matters, so two complementary pictures alternate and no pixel keeps
        // its value from one frame to the next.
        frames.push_back(Screen([&](int x, int y) { return (x + y + k) % 2 == 0; }));
    }
    return frames;
}

// The fixed seed gives the same frames at every call. The generator lives outside the loop, so
// each frame goes on with the sequence instead of repeating the first one.
Frames Noise() {
    std::mt19937 random(7);
    Frames frames;
    for (int k = 0; k < 6; ++k) {
        frames.push_back(Screen([&](int, int) { return (random() & 1u) != 0; }));
    }
    return frames;
}

// The frames as numbered screen files; their paths, in order.
std::vector<std::string> WriteFrames(const TempDir& dir, const std::string& name,
                                     const Frames& frames) {
    // The name may hold folders: "art/spinner" gives art/spinner/spinner-000.bit and so on, with
    // only its last part in the file names. The files are packed in the default layout, which is
    // why most callers pass no layout options.
    std::vector<std::string> paths;
    fs::create_directories(dir.Path() / name);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        char file[64];
        std::snprintf(file, sizeof file, "%s-%03zu.bit", fs::path(name).filename().c_str(), k);
        paths.push_back(dir.Write(name + "/" + file, formats::Pack(frames[k], formats::Layout{})));
    }
    return paths;
}

// Overloads the pixel test of the same name. Zero bytes are kept, so it also serves to search and
// compare binary files as strings.
std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Asks the shell, whose "command -v" exits with 0 when it finds the tool.
bool Have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " > /dev/null").c_str()) == 0;
}

// The head is taken by value, so the caller's list stays as it was and calls can be nested.
std::vector<std::string> Args(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Exports the inputs as a C header with the options, into dir/NAME.h.
void Header(const TempDir& dir, const std::vector<std::string>& inputs, const std::string& name,
            const std::vector<std::string>& options) {
    // The caller's options come after the fixed ones. A failed ASSERT leaves just this helper, not
    // the test that called it, so the caller carries on without a usable header.
    std::vector<std::string> args = Args({"export"}, inputs);
    args = Args(args, {"--to", "c", "--name", name, "-o", dir.File(name + ".h")});
    const VuxResult result = Vux(Args(args, options));
    ASSERT_EQ(result.status, 0) << name << ": " << result.err;
}

// Reads the length declared for the NAME_data array instead of counting its values. Without a
// match the expectation has already failed the test, and the 0 returned merely lets the caller go
// on.
std::size_t DataBytes(const std::string& header, const std::string& name) {
    std::smatch match;
    EXPECT_TRUE(std::regex_search(header, match, std::regex(name + "_data\\[(\\d+)\\]"))) << header;
    return match.empty() ? 0 : std::stoul(match[1].str());
}

struct DecodeCase {
    std::string animation;
    Frames frames;
    std::vector<std::string> layout;  // options beside the inputs
    // The generated check compares this many bytes and expects the next one untouched, so it has
    // to stay below the 8192 bytes of that program's buffer.
    int bytes;                        // of an image in that layout
};

// Exports each case once plain, as the reference, and six times compressed: two compressions in
// three C styles. All the headers go into one generated C program, which decodes frames and
// compares them with the plain arrays, so the compiled decoders themselves are tested.
TEST(FramesDecoder, GivesBackEveryFrameInAnyOrderBuiltWithGccAndAvrGcc) {
    if (!Have("gcc")) {
        GTEST_SKIP() << "gcc is not installed; the decoders are not built";
    }
    const TempDir dir;
    // The sizes follow from the layouts. 64 x 40 pixels take 320 bytes. The turned case is 20 x 30
    // after its rotation, so a row takes 3 bytes and the image 3 * 30 = 90; unrotated it would be
    // 4 * 20 = 80.
    const std::vector<DecodeCase> cases = {
        {"still", Cursor(), {}, 576},
        {"flicker", Flicker(), {}, 576},
        {"noise", Noise(), {}, 576},
        {"single", {Spinner().front()}, {}, 576},
        // Other layouts and sizes: the decoder writes the export's own bytes.
        {"turned", Cursor(), {"--size", "30x20", "--layout", "rows-msb", "--rotate", "90"}, 90},
        {"white", Bounce(), {"--size", "64x40", "--preset", "gxepd2-writeimage"}, 320},
    };
    std::string includes;
    std::string checks;
    std::mt19937 random(33);
    for (const DecodeCase& c : cases) {
        const std::vector<std::string> inputs = WriteFrames(dir, c.animation, c.frames);
        const std::string reference = "ref_" + c.animation;
        Header(dir, inputs, reference, c.layout);
        includes += "#include \"" + reference + ".h\"\n";
        std::string list = c.frames.size() == 1 ? reference : reference + "_images";
        // An export of one image has no _images table, so a table with a single pointer is
        // generated to give check the same kind of argument in every case.
        if (c.frames.size() == 1) {
            includes += "static const unsigned char *const " + reference + "_list[1] = {" +
                        reference + "};\n";
            list = reference + "_list";
        }
        // Each frame twice, shuffled, and one index past the last.
        std::vector<unsigned> order;
        // Each pass is shuffled by itself, so a decoder cannot count on having just produced the
        // frame before. The index past the last is not put in this list; check tries it at its
        // end.
        for (unsigned pass = 0; pass < 2; ++pass) {
            std::vector<unsigned> indices(c.frames.size());
            for (unsigned k = 0; k < indices.size(); ++k) {
                indices[k] = k;
            }
            std::shuffle(indices.begin(), indices.end(), random);
            order.insert(order.end(), indices.begin(), indices.end());
        }
        std::string orderText;
        for (const unsigned k : order) {
            orderText += std::to_string(k) + ", ";
        }
        for (const std::string compression : {"rle", "delta"}) {
            for (const std::string style : {"header", "plain", "arduino"}) {
                const std::string name = c.animation + "_" + compression + "_" + style;
                Header(dir, inputs, name,
                       Args({"--compress", compression, "--c-style", style}, c.layout));
                includes += "#include \"" + name + ".h\"\n";
                // Each check gets its own block in main, so that every one can declare an array
                // called order. The trailing comma in the list is valid C.
                checks += "    {\n        static const unsigned order[] = {" + orderText + "};\n";
                checks += "        failures += check(\"" + name + "\", " + name + "_decode, " +
                          list + ", " + std::to_string(c.frames.size()) + ", " +
                          std::to_string(c.bytes) +
                          ", order, sizeof order / sizeof order[0]);\n    }\n";
            }
        }
    }
    // The buffer is filled with 0xA5 before each decode. A decoder that writes too far changes
    // out[bytes], as out[576] for a full screen, and one that accepts an index past the last
    // changes out[0]. The exit status is the number of failures, at most 36, so it cannot wrap
    // round to 0.
    const std::string program = "#include <stdio.h>\n#include <string.h>\n" + includes + R"(
static unsigned char out[8192];

static int check(const char *name, void (*decode)(unsigned, unsigned char *),
                 const unsigned char *const *plain, unsigned count, unsigned long bytes,
                 const unsigned *order, unsigned long n)
{
    unsigned long i;
    for (i = 0; i < n; ++i) {
        memset(out, 0xA5, sizeof out);
        decode(order[i], out);
        if (memcmp(out, plain[order[i]], bytes) != 0 || out[bytes] != 0xA5) {
            printf("%s: image %u differs\n", name, order[i]);
            return 1;
        }
    }
    memset(out, 0xA5, sizeof out);
    decode(count, out);
    if (out[0] != 0xA5) {
        printf("%s: an index past the last wrote\n", name);
        return 1;
    }
    return 0;
}

int main(void)
{
    int failures = 0;
)" + checks + R"(    printf("%d failed\n", failures);
    return failures;
}
)";
    dir.Write("program.c", Bytes(program.begin(), program.end()));
    const std::string at = "cd '" + dir.Path().string() + "' && ";
    // With -Werror a mere warning in a generated header fails the test. All the headers share one
    // translation unit, so their names must not clash either.
    const std::string warnings = " -std=c99 -pedantic -Wall -Wextra -Werror ";
    // The program runs only if it compiled. Both steps write to files in the folder, which are
    // read for the message when the assertion fails.
    ASSERT_EQ(std::system((at + "gcc" + warnings +
                           "program.c -o program 2> errors.txt && ./program > output.txt")
                              .c_str()),
              0)
        << Text(ReadBytes(dir.File("errors.txt"))) << Text(ReadBytes(dir.File("output.txt")));
    EXPECT_EQ(Text(ReadBytes(dir.File("output.txt"))), "0 failed\n");
    // The part built with gcc has been checked by now, and a failure there still counts although
    // the test then skips. The AVR build is compiled to an object file and not run.
    if (!Have("avr-gcc")) {
        GTEST_SKIP() << "avr-gcc is not installed; the decoders are not built for AVR";
    }
    EXPECT_EQ(std::system((at + "avr-gcc -mmcu=atmega328p -Os" + warnings +
                           "-c program.c -o program.o 2> avr-errors.txt")
                              .c_str()),
              0)
        << Text(ReadBytes(dir.File("avr-errors.txt")));
}

TEST(FramesDecoder, TypicalAnimationsTakeAtMostHalfThePlainBytes) {
    const TempDir dir;
    struct Animation {
        std::string name;
        Frames frames;
        bool typical;
    };
    const std::vector<Animation> animations = {
        {"spinner", Spinner(), true}, {"bounce", Bounce(), true},    {"marquee", Marquee(), true},
        {"cursor", Cursor(), true},   {"flicker", Flicker(), false}, {"noise", Noise(), false},
    };
    std::cout << "animation  frames  plain  rle  delta\n";
    for (const Animation& animation : animations) {
        const std::vector<std::string> inputs = WriteFrames(dir, animation.name, animation.frames);
        // 576 bytes is one 96 x 48 screen in the default layout.
        const std::size_t plain = animation.frames.size() * 576;
        std::size_t sizes[2] = {};
        int at = 0;
        for (const std::string compression : {"rle", "delta"}) {
            const std::string name = animation.name + "_" + compression;
            Header(dir, inputs, name, {"--compress", compression});
            // The order of the loop's list decides the slots: sizes[0] is rle and sizes[1] is
            // delta, as the limits below expect.
            sizes[at++] = DataBytes(Text(ReadBytes(dir.File(name + ".h"))), name);
        }
        std::cout << animation.name << "  " << animation.frames.size() << "  " << plain << "  "
                  << sizes[0] << "  " << sizes[1] << "\n";
        if (animation.typical) {
            EXPECT_LE(2 * sizes[1], plain) << animation.name;
        }
        // Whatever the frames, the data is never much larger than plain.
        EXPECT_LE(sizes[1], sizes[0]) << animation.name;
        // The allowance is one byte in 32 and one more a frame. For the noise, 6 frames are 3456
        // plain bytes, so the limit is 3456 + 108 + 6 = 3570.
        EXPECT_LE(sizes[0], plain + plain / 32 + animation.frames.size()) << animation.name;
    }
}

TEST(FrameTiming, DelaysReachHeadersGifsAndInfoAndComeBack) {
    const TempDir dir;
    // Ten rows of twenty indices; with the palette used below, 0 is white and 1 is black.
    const GifFrame dark(10, std::vector<std::uint8_t>(20, 1));
    const GifFrame light(10, std::vector<std::uint8_t>(20, 0));
    GifFrame half = light;
    for (auto& row : half) {
        std::fill(row.begin(), row.begin() + 10, std::uint8_t{1});
    }
    // BuildGif takes delays in hundredths of a second, while vux reports milliseconds: 10, 25 and
    // 7 become 100, 250 and 70, or 420 in all. Three different values show up a delay that is lost
    // or given to the wrong frame.
    const std::string gif = dir.Write(
        "blink.gif",
        BuildGif(20, 10, {vcl::clWhite, vcl::clBlack},
                 {{dark, 0, 0, 0, -1, 10}, {half, 0, 0, 0, -1, 25}, {light, 0, 0, 0, -1, 7}}));
    const std::string webp = dir.Write(
        "blink.webp",
        EncodeAnimatedWebp({GradientImage(20, 10), render::RgbImage(20, 10, 0xFF000000u)}));
    const std::vector<std::string> size = {"--size", "20x10"};

    const VuxResult header = Vux(Args({"export", gif, "--to", "c"}, size));
    ASSERT_EQ(header.status, 0) << header.err;
    EXPECT_NE(header.out.find("/* blink_durations: the time each image is shown, in milliseconds "
                              "*/\nstatic const unsigned short blink_durations[3] = {\n    100, "
                              "250, 70,\n};\n"),
              std::string::npos)
        << header.out;
    EXPECT_NE(Vux({"info", gif}).out.find("  durations: 100, 250, 70 ms, 420 ms in all\n"),
              std::string::npos);
    // libwebp gives an animation's durations; the Windows Imaging Component,
    // where Windows has a WebP codec at all, gives none.
    if (!TestedProgram()) {
        EXPECT_NE(Vux({"info", webp}).out.find("  durations: 100 ms each, 200 ms in all\n"),
                  std::string::npos);
    }
    // A still and TIFF's pages have none.
    const std::string tiff =
        dir.Write("pages.tif", EncodeTiff({GradientImage(20, 10), GradientImage(20, 10)}));
    EXPECT_EQ(Vux(Args({"export", tiff, "--to", "c"}, size)).out.find("_durations"),
              std::string::npos);

    // GIF out keeps the pixels and the delays; read back, it gives the same header.
    const std::string out = dir.File("out.gif");
    ASSERT_EQ(Vux(Args({"export", gif, "--to", "gif", "-o", out}, size)).status, 0);
    // The name has to be given because it is otherwise taken from the file, as blink was from
    // blink.gif above. The identifiers would differ and the texts could not be equal.
    const VuxResult again = Vux(Args({"export", out, "--to", "c", "--name", "blink"}, size));
    EXPECT_EQ(again.out, header.out);
    if (Have("identify")) {
        // ImageMagick prints the delay in hundredths of a second, so this checks the file's own
        // values with a reader other than vux.
        const std::string command =
            "identify -format '%T,%w,%h;' '" + out + "' > '" + dir.File("delays.txt") + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(Text(ReadBytes(dir.File("delays.txt"))), "10,20,10;25,20,10;7,20,10;");
    }
    // A compressed header and a frames file keep them too.
    const std::string compressed = dir.File("blink.h");
    // The header written here is the input of the next export, so the delays have to survive both
    // the writing and the reading of compressed C.
    ASSERT_EQ(Vux(Args({"export", gif, "--to", "c", "--compress", "delta", "-o", compressed}, size))
                  .status,
              0);
    EXPECT_EQ(Vux(Args({"export", compressed, "--to", "c", "--name", "blink"}, size)).out,
              header.out);
    const std::string frames = dir.File("blink.bin");
    ASSERT_EQ(
        Vux(Args({"export", gif, "--to", "bin", "--compress", "rle", "-o", frames}, size)).status,
        0);
    EXPECT_EQ(Vux(Args({"export", frames, "--to", "c", "--name", "blink"}, size)).out, header.out);
    EXPECT_EQ(Vux({"info", frames}).out, frames +
                                             "\n  kind: frames file (vux's, compressed with rle)\n"
                                             "  layout: 20 x 10, pages-lsb\n  frames: 3\n"
                                             "  durations: 100, 250, 70 ms, 420 ms in all\n");
}

TEST(FrameTiming, GifDelaysFromTheBlocksAreGiflibsEvenPastApplicationBlocks) {
    SKIP_FOR_PROGRAM("the blocks' reader is checked in process against giflib");
    const GifFrame light(4, std::vector<std::uint8_t>(6, 0));
    // The third frame gives no delay and gets the builder's default of 10, hence the second 100 in
    // the expected list.
    Bytes gif = BuildGif(6, 4, {vcl::clWhite, vcl::clBlack},
                         {{light, 0, 0, 0, -1, 10}, {light, 0, 0, 0, -1, 25}, {light}});
    // An application's block after each graphic control, as ImageMagick
    // writes them, and one more frame without a graphic control.
    const Bytes application = {0x21, 0xFF, 0x0B, 'I', 'm',  'a', 'g', 'e', 'M', 'a',
                               'g',  'i',  'c',  'k', 0x03, 'g', 'a', '=', 0x00};
    // A graphic control block is 8 bytes long, from 0x21 0xF9 to its closing zero, so adding 8
    // lands just behind it. The search resumes at the block inserted there, which does not hold
    // that pair, and so moves on to the next frame.
    for (std::size_t at = 0; (at = Text(gif).find("\x21\xF9", at)) != std::string::npos;) {
        at += 8;
        gif.insert(gif.begin() + static_cast<std::ptrdiff_t>(at), application.begin(),
                   application.end());
    }
    // The last 0x2C starts the last frame's image descriptor. From there up to the trailer byte is
    // a whole frame without its graphic control. It is copied out first because a vector must not
    // be given a range of its own elements to insert.
    const std::size_t image = Text(gif).rfind('\x2C');
    Bytes frame(gif.begin() + static_cast<std::ptrdiff_t>(image), gif.end() - 1);
    gif.insert(gif.end() - 1, frame.begin(), frame.end());
    std::vector<int> giflib;
    formats::ImportPicture(formats::PictureFormat::Gif, gif,
                           [&](const render::RgbImage&, formats::FrameDuration duration) {
                               // A frame without a duration would show as -1. The list expected
                               // below has none, so even the frame without a graphic control must
                               // report 0.
                               giflib.push_back(duration.value_or(-1));
                           });
    EXPECT_EQ(giflib, (std::vector<int>{100, 250, 100, 0}));
    // The second argument limits the number of delays: 16 is more than the four frames here, while
    // 2 stops after the first two.
    EXPECT_EQ(formats::GifFrameDelays(gif, 16), giflib);
    EXPECT_EQ(formats::GifFrameDelays(gif, 2), (std::vector<int>{100, 250}));
    // A file cut anywhere gives the delays of the frames it still holds, at most.
    for (std::size_t size = 0; size < gif.size(); ++size) {
        const Bytes cut(gif.begin(), gif.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_LE(formats::GifFrameDelays(cut, 16).size(), 4u);
    }
}

TEST(GifOut, IsLosslessForLargeNoisyPicturesAndAStillForOne) {
    const TempDir dir;
    render::RgbImage noise(300, 200);
    std::mt19937 random(5);
    for (std::uint32_t& pixel : noise.argb) {
        // The pixels are pure black or white, so the one-bit PBM output can show every one that
        // GIF changed.
        pixel = (random() & 1u) != 0 ? 0xFF000000u : 0xFFFFFFFFu;
    }
    const std::string png = dir.Write("noise.png", EncodePng(noise));
    const std::vector<std::string> size = {"--size", "300x200"};
    const std::string gif = dir.File("noise.gif");
    ASSERT_EQ(Vux(Args({"export", png, "--to", "gif", "-o", gif}, size)).status, 0);
    // 60,000 pixels of noise fill LZW's table many times over.
    EXPECT_EQ(Vux(Args({"export", gif, "--to", "pbm"}, size)).out,
              Vux(Args({"export", png, "--to", "pbm"}, size)).out);
    const Bytes still = ReadBytes(gif);
    // NETSCAPE names the application block that makes a GIF loop, which a single picture has no
    // use for.
    EXPECT_EQ(Text(still).find("NETSCAPE"), std::string::npos);
    EXPECT_EQ(Vux({"info", gif}).out.find("frames"), std::string::npos);
}

TEST(FramesFile, DamagedFilesAreRefusedWithAReason) {
    const TempDir dir;
    const std::vector<std::string> inputs = WriteFrames(dir, "cursor", Cursor());
    const std::string file = dir.File("cursor.bin");
    ASSERT_EQ(
        Vux(Args({"export"}, Args(inputs, {"--to", "bin", "--compress", "delta", "-o", file})))
            .status,
        0);
    Bytes bytes = ReadBytes(file);
    struct Row {
        std::string what;
        std::function<void(Bytes&)> damage;
        std::string message;
    };
    // Each row damages one thing and expects its own message. For "size", a width of 95 instead of
    // 96 makes the layout take 95 * 48 / 8 = 570 bytes, against the 576 the file still gives for
    // an image.
    const std::vector<Row> rows = {
        {"cut", [](Bytes& b) { b.resize(b.size() - 1); },
         "frames file is not as long as its header says"},
        {"header", [](Bytes& b) { b.resize(20); }, "frames file ends early"},
        {"version", [](Bytes& b) { b[8] = 2; }, "frames file is of a version vux does not read"},
        {"packing", [](Bytes& b) { b[10] = 9; }, "frames file has a header vux does not read"},
        {"size", [](Bytes& b) { b[16] = 95; },
         "frames file gives 576 bytes an image, but its layout takes 570"},
        {"stream", [](Bytes& b) { b[36 + 4 * 25] = 7; },
         "frames file holds data vux did not write"},
    };
    for (const Row& row : rows) {
        // A fresh copy for each row, so that the damages do not add up.
        Bytes damaged = bytes;
        row.damage(damaged);
        const std::string path = dir.Write(row.what + ".bin", damaged);
        const VuxResult result = Vux({"show", path, "--ascii"});
        EXPECT_EQ(result.status, 1) << row.what;
        EXPECT_EQ(result.err, "vux: " + path + ": " + row.message + "\n") << row.what;
    }
}

TEST(FramesOptions, BadUsageExitsWithTwo) {
    // The test writes no a.bit, so these messages have to come before any complaint about the
    // input. Bad usage exits with 2, a damaged file in the test above with 1.
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{"export", "a.bit", "--to", "png", "--compress", "rle"},
         "--compress is for --to c and --to bin"},
        {{"export", "a.bit", "--to", "c", "--compress", "rle", "--word", "16"},
         "--compress holds bytes; it is not for --word 16"},
        {{"export", "a.bit", "--to", "c", "--compress", "delta", "--mask"},
         "--compress is not for --mask"},
        {{"export", "a.bit", "--to", "c", "--compress", "zip"},
         "--compress takes none, rle or delta, not 'zip'"},
        {{"export", "a.bit", "--to", "gif", "--planes", "black,red", "-o", "a.gif"},
         "--planes writes a file a plane: not a GIF or a compressed bin"},
    };
    for (const auto& [args, message] : rows) {
        const VuxResult result = Vux(args);
        EXPECT_EQ(result.status, 2) << message;
        EXPECT_EQ(result.err, "vux: " + message + "\nTry 'vux --help' for more information.\n");
    }
}

TEST(FramesManifest, AnAnimationIsOneOutput) {
    const TempDir dir;
    const std::vector<std::string> inputs = WriteFrames(dir, "art/spinner", Spinner());
    std::string list;
    // The manifest lists the inputs relative to its own folder and with forward slashes, since a
    // backslash would start an escape in a quoted TOML string.
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        list += std::string(k == 0 ? "" : ", ") + "\"" +
                fs::relative(inputs[k], dir.Path()).generic_string() + "\"";
    }
    const std::string manifest = "[[output]]\nfile = \"spinner.gif\"\nto = \"gif\"\ninputs = [" +
                                 list +
                                 "]\n\n[[output]]\nfile = \"spinner.bin\"\nto = \"bin\"\n"
                                 "compress = \"delta\"\ninputs = [" +
                                 list + "]\n";
    const std::string path = dir.Write("vux.toml", Bytes(manifest.begin(), manifest.end()));
    const VuxResult built = Vux({"build", path});
    ASSERT_EQ(built.status, 0) << built.err;
    const std::string gif = dir.File("gif-by-hand.gif");
    ASSERT_EQ(Vux(Args({"export"}, Args(inputs, {"--to", "gif", "-o", gif}))).status, 0);
    // The manifest's GIF must equal, byte for byte, the one exported by hand. The next line takes
    // the compressed bin through another export to the same bytes, so the frames file has lost
    // nothing that GIF keeps.
    EXPECT_EQ(ReadBytes(dir.File("spinner.gif")), ReadBytes(gif));
    EXPECT_EQ(Vux({"export", dir.File("spinner.bin"), "--to", "gif"}).out, Text(ReadBytes(gif)));
    // Runs after the build, on the outputs it has just written.
    EXPECT_EQ(Vux({"build", "--check", path}).status, 0);
}

}  // namespace
