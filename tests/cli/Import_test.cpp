// PNG, JPEG, GIF, WebP and TIFF through their libraries: reduced like the
// window's pictures of more than 8 bits without a colour table, animations
// and pages drawn frame by frame and numbered, and no Qt in the program.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "CliFixtures.h"
#include "Encoders.h"
#include "GifBuilder.h"
#include "ProgramPath.h"
#include "formats/read/PictureImport.h"
#include "vcl/SysUtils.h"

using namespace vcl;

namespace {

// What vux.exe says of a WebP file where Windows has no WebP codec.
constexpr const char* kNoWebpCodec =
    "WebP image cannot be read: Windows has no WebP codec here (Microsoft's WebP Image "
    "Extensions add it)";

// The values are palette indices, not colours, in rows of 30 by 20 lines, so the palette given to
// BuildGif must hold black at 0 and white at 1. column has to be 0 to 29, since nothing checks it
// before it indexes a row.
GifFrame FrameWithBlackColumn(int column) {
    GifFrame frame(20, std::vector<std::uint8_t>(30, 1));  // white
    for (auto& row : frame) {
        row[static_cast<std::size_t>(column)] = 0;  // black
    }
    return frame;
}

// Decodes in this process, not through the tested program, so the tests that call it skip
// themselves when a separate program is under test. An exception from the importer passes through
// to the test, and the frames collected up to then are lost.
std::vector<render::RgbImage> Frames(formats::PictureFormat format, const Bytes& file) {
    std::vector<render::RgbImage> frames;
    // push_back copies the frame, so the list does not depend on the reference after the callback
    // returns. The duration is dropped, as only pixels are compared here.
    formats::ImportPicture(
        format, file,
        [&](const render::RgbImage& frame, formats::FrameDuration) { frames.push_back(frame); });
    return frames;
}

// Pixels equal, any two fully transparent ones counting as equal.
bool SamePixels(const render::RgbImage& a, const render::RgbImage& b) {
    // Must come before the loop, which indexes both pictures by the length of the first.
    if (a.width != b.width || a.height != b.height) {
        return false;
    }
    for (std::size_t i = 0; i < a.argb.size(); ++i) {
        // A difference is forgiven only when both alpha bytes are 0: 0x00FFFFFF matches
        // 0x00000000, but 0x00FFFFFF against 0xFFFFFFFF is a mismatch.
        if (a.argb[i] != b.argb[i] && (a.argb[i] >> 24 != 0 || b.argb[i] >> 24 != 0)) {
            return false;
        }
    }
    return true;
}

// Answers what the command writes to standard output; its exit status is dropped. A pipe that
// cannot be opened gives an empty text, so callers must check for something they expect before
// they conclude anything from what is absent.
std::string Output(const std::string& command) {
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[256];
    // A line longer than 255 characters arrives in several pieces, which the appending joins
    // again.
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        text += buffer;
    }
    if (pipe != nullptr) {
        ::pclose(pipe);
    }
    return text;
}

// The same gradient is read from a PNG and from a bitmap and the outputs must match byte for byte,
// so no expected bytes are kept here. At 120 x 70 it exceeds the 96 x 48 screen both ways.
TEST(Import, PngReducesLikeAThirtyTwoBitBitmap) {
    TempDir dir;
    const std::string png = dir.Write("g.png", EncodePng(GradientImage(120, 70)));
    const std::string bmp = dir.Write("g.bmp", Bmp24(120, 70, Gradient));
    EXPECT_EQ(VuxConvert(dir, png), VuxConvert(dir, bmp));
}

TEST(Import, TransparencyIsPaper) {
    // The colour bits under the zero alpha are black, so a reader that ignored alpha would turn
    // the whole screen black instead of leaving one dot.
    render::RgbImage image(96, 48, 0x00000000u);  // fully transparent "black"
    image.At(3, 4) = 0xFF000000u;
    TempDir dir;
    Bytes expected(576, 0);
    // Each byte holds eight rows of one column, the top row in the lowest bit: row 4 lies in the
    // first page, so the byte is 3 and the bit is 1 << 4.
    expected[3] = 0x10;  // pixel (3, 4)
    // The capital extension is deliberate cover too: the file has to be taken for a PNG whatever
    // the case of its name.
    EXPECT_EQ(VuxConvert(dir, dir.Write("t.PNG", EncodePng(image))), expected);
    if (ReadsKind("webp", EncodeWebp(image))) {
        EXPECT_EQ(VuxConvert(dir, dir.Write("t.webp", EncodeWebp(image))), expected);
    }
}

TEST(Import, JpegOfBlackAndWhiteKeepsThem) {
    render::RgbImage image(96, 48);
    // Columns 0 to 47 turn black. The edge at 48 is a multiple of 16, so no JPEG block of 8 or 16
    // pixels mixes black with white.
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            image.At(x, y) = 0xFF000000u;
        }
    }
    TempDir dir;
    const Bytes out = VuxConvert(dir, dir.Write("half.jpg", EncodeJpeg(image, 100)));
    // Six pages of 96 bytes make the 48 rows. Columns 10 and 80 lie well inside the black and the
    // white half, so slight losses of the codec near the edge cannot decide the result.
    for (int page = 0; page < 6; ++page) {
        EXPECT_EQ(out[static_cast<std::size_t>(page * 96 + 10)], 0xFF);
        EXPECT_EQ(out[static_cast<std::size_t>(page * 96 + 80)], 0x00);
    }
}

TEST(Import, LosslessWebpKeepsEveryPixel) {
    SKIP_FOR_PROGRAM("libwebp's frames are compared in process");
    const render::RgbImage gradient = GradientImage(50, 30);
    const auto still = Frames(formats::PictureFormat::Webp, EncodeWebp(gradient));
    ASSERT_EQ(still.size(), 1u);
    EXPECT_TRUE(SamePixels(still[0], gradient));

    render::RgbImage second = gradient;
    // Only row 10 differs from the first frame. An encoder may store just the changed rectangle,
    // so this checks that the reader hands over the whole composed picture.
    for (int x = 0; x < 50; ++x) {
        second.At(x, 10) = 0xFF000000u;
    }
    render::RgbImage third(50, 30, 0xFFFFFFFFu);
    const auto frames =
        Frames(formats::PictureFormat::Webp, EncodeAnimatedWebp({gradient, second, third}));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_TRUE(SamePixels(frames[0], gradient));
    EXPECT_TRUE(SamePixels(frames[1], second));
    EXPECT_TRUE(SamePixels(frames[2], third));
}

TEST(Import, AnimationsGiveNumberedScreens) {
    TempDir dir;
    const std::string gif = dir.Write(
        "anim.gif", BuildGif(30, 20, {clBlack, clWhite},
                             std::vector<GifFrame>{FrameWithBlackColumn(0), FrameWithBlackColumn(5),
                                                   FrameWithBlackColumn(29)}));
    const VuxResult result = Vux({"convert", gif, "-o", dir.File("out.bit")});
    ASSERT_EQ(result.status, 0) << result.err;
    const int columns[] = {0, 5, 29};
    for (int frame = 0; frame < 3; ++frame) {
        // Frame numbers have three digits and count from 0; the fixed "-00" here holds only for
        // fewer than ten frames.
        const Bytes bytes = ReadBytes(dir.File("out-00" + std::to_string(frame) + ".bit"));
        ASSERT_EQ(bytes.size(), 576u);
        Bytes expected(576, 0);
        // The column crosses pages 0, 1 and 2, which start at bytes 0, 96 and 192. For frame 1,
        // column 5, that sets bytes 5, 101 and 197; the picture's 20 rows fill only the low four
        // bits of the last.
        expected[static_cast<std::size_t>(columns[frame])] = 0xFF;  // rows 0-7
        expected[static_cast<std::size_t>(96 + columns[frame])] = 0xFF;
        expected[static_cast<std::size_t>(192 + columns[frame])] = 0x0F;  // rows 16-19
        EXPECT_EQ(bytes, expected) << "frame " << frame;
    }
    // With several frames the name given to -o serves only as a pattern, and no file of that exact
    // name may appear.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.bit")));

    ASSERT_EQ(Vux({"convert", gif, "-d", dir.File("frames")}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.File("frames/anim-002.bit")));
    // A single frame keeps the plain name.
    const std::string still = dir.Write(
        "still.gif",
        BuildGif(30, 20, {clBlack, clWhite}, std::vector<GifFrame>{FrameWithBlackColumn(1)}));
    ASSERT_EQ(Vux({"convert", still, "-d", dir.File("frames")}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.File("frames/still.bit")));
    // An animated WebP the same way.
    const Bytes animated = EncodeAnimatedWebp({GradientImage(20, 10), render::RgbImage(20, 10)});
    if (ReadsKind("webp", animated)) {
        const std::string webp = dir.Write("anim.webp", animated);
        ASSERT_EQ(Vux({"convert", webp, "-d", dir.File("frames")}).status, 0);
        // The second frame is a default-filled picture, which comes out as bare paper: 576 zero
        // bytes.
        EXPECT_EQ(ReadBytes(dir.File("frames/anim-001.bit")), Bytes(576, 0));
    }
}

// Frames placed anywhere, kept, cleared or restored after they were shown,
// with transparent pixels: each frame as ImageMagick's -coalesce draws it,
// whether the first frame has transparency or not. (Qt's reader, which vux
// used before, cleared and restored differently.)
TEST(Import, GifFramesAreDrawnAsImageMagickCoalescesThem) {
    SKIP_FOR_PROGRAM(
        "the frames are compared in process; the program's GIF frames are compared with "
        "Linux vux's by the corpus check");
    // The expected frames come from ImageMagick at run time, so without it there is nothing to
    // compare with.
    if (std::system("command -v convert >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    auto block = [](int w, int h, auto index) {
        GifFrame f(static_cast<std::size_t>(h),
                   std::vector<std::uint8_t>(static_cast<std::size_t>(w)));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                f[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>(index(x, y));
            }
        }
        return f;
    };
    // After the pixels come left, top, disposal (1 keep, 2 clear, 3 restore) and the transparent
    // index, -1 for none. The placements stay inside the 12 x 8 screen: the 2 x 2 block at 10, 6
    // just reaches its corner. The last frame covers the screen but is transparent except for 3 x
    // 3 pixels at the top right, so it shows what the earlier disposals left behind.
    std::vector<GifFramePlaced> frames = {
        {block(6, 4, [](int x, int y) { return (x + y) % 2; }), 0, 0, 1, -1},
        {block(4, 4, [](int x, int) { return x == 1 ? 3 : 2; }), 5, 2, 2, 3},
        {block(3, 3, [](int, int) { return 2; }), 1, 1, 3, -1},
        {block(5, 5, [](int x, int y) { return x == y ? 0 : 3; }), 2, 0, 0, 3},
        {block(2, 2, [](int, int) { return 1; }), 10, 6, 1, -1},
        {block(12, 8, [](int x, int y) { return x > 8 && y < 3 ? 2 : 3; }), 0, 0, 2, 3},
    };
    TempDir dir;
    // The first frame uses only indices 0 and 1, so declaring 3 transparent changes none of its
    // pixels, only what its control block says.
    for (const int firstTransparent : {-1, 3}) {
        SCOPED_TRACE("first frame's transparent index " + std::to_string(firstTransparent));
        frames[0].transparent = firstTransparent;
        Bytes gif = BuildGif(12, 8, {clBlack, clWhite, RGB(200, 30, 30), RGB(0, 0, 255)}, frames);
        // A loop count between the first frame's graphic control and its
        // image, where ImageMagick writes it, changes nothing.
        constexpr std::size_t kAfterFirstControl = 13 + 12 + 8;
        const Bytes loop = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A', 'P',
                            'E',  '2',  '.', '0', 3,   1,   0,   0,   0};
        // The offset is 33: 13 bytes of header and screen descriptor, 12 for four palette colours
        // of three bytes, 8 for the first graphic control. Changing the number of colours moves
        // it, and the block would then land inside another one.
        gif.insert(gif.begin() + kAfterFirstControl, loop.begin(), loop.end());
        const std::string path = dir.Write("anim.gif", gif);
        // Writes frame-0.png to frame-5.png; the second round overwrites those of the first, so
        // the command must succeed or stale frames would be compared.
        ASSERT_EQ(
            std::system(
                ("convert '" + path + "' -coalesce '" + dir.File("frame-%d.png") + "'").c_str()),
            0);
        const auto ours = Frames(formats::PictureFormat::Gif, gif);
        ASSERT_EQ(ours.size(), frames.size());
        for (std::size_t i = 0; i < ours.size(); ++i) {
            // The reference passes through the PNG import of the same code, so a fault there would
            // show up here as a GIF difference.
            const auto reference =
                Frames(formats::PictureFormat::Png,
                       ReadBytes(dir.File("frame-" + std::to_string(i) + ".png")));
            ASSERT_EQ(reference.size(), 1u);
            EXPECT_TRUE(SamePixels(ours[i], reference[0])) << "frame " << i;
        }
    }
}

// Every value of each page as it was: eight and sixteen bits, alpha
// premultiplied or not (within the rounding that premultiplying costs).
TEST(Import, TiffKeepsEveryPixelOfEachPage) {
    SKIP_FOR_PROGRAM("libtiff's pages are compared in process, vux.exe's by the corpus check");
    render::RgbImage translucent = GradientImage(23, 9);
    for (std::size_t i = 0; i < translucent.argb.size(); ++i) {
        // Alpha runs from 128 to 255; pixel 4 gets 128 + 148 % 128 = 148. Keeping it at half or
        // more bounds the loss of premultiplying: colour 101 at alpha 128 is stored as 51 and
        // comes back as 102, one off. Lower alphas would lose more than the tolerance allows.
        const auto alpha = static_cast<std::uint32_t>(128 + i * 37 % 128);
        translucent.argb[i] = alpha << 24 | (translucent.argb[i] & 0xFFFFFFu);
    }
    // A size unlike the first page's, so each page must bring its own dimensions.
    const render::RgbImage second = GradientImage(5, 3);
    const struct {
        TiffForm form;
        int tolerance;
    } rows[] = {{{8, false}, 0}, {{16, false}, 0}, {{8, true}, 1}, {{16, true}, 1}};
    for (const auto& row : rows) {
        const auto frames =
            Frames(formats::PictureFormat::Tiff, EncodeTiff({translucent, second}, row.form));
        ASSERT_EQ(frames.size(), 2u) << row.form.bits;
        EXPECT_TRUE(SamePixels(frames[1], second)) << row.form.bits;
        ASSERT_EQ(frames[0].argb.size(), translucent.argb.size());
        for (std::size_t i = 0; i < translucent.argb.size(); ++i) {
            // Blue, green, red and alpha are compared separately, since a tolerance of 1 means
            // nothing on the packed value. The assertion ends the test at the first bad channel
            // rather than reporting up to 207 pixels.
            for (const int shift : {0, 8, 16, 24}) {
                const int got = static_cast<int>(frames[0].argb[i] >> shift & 0xFF);
                const int want = static_cast<int>(translucent.argb[i] >> shift & 0xFF);
                ASSERT_LE(std::abs(got - want), row.tolerance)
                    << row.form.bits << " bits, associated " << row.form.associatedAlpha
                    << ", pixel " << i << ", shift " << shift;
            }
        }
    }
}

// A TIFF's pages are numbered screens, as an animation's frames; a broken
// one fails with its kind.
TEST(Import, TiffPagesGiveNumberedScreens) {
    TempDir dir;
    const render::RgbImage first = GradientImage(40, 30);
    const render::RgbImage second = GradientImage(90, 12);
    const std::string tiff = dir.Write("pages.TIF", EncodeTiff({first, second}));
    ASSERT_EQ(Vux({"convert", tiff, "-d", dir.File("out"), "--fit"}).status, 0);
    // Each page must equal the same picture converted alone from a PNG, with the same --fit on
    // both sides.
    EXPECT_EQ(ReadBytes(dir.File("out/pages-000.bit")),
              VuxConvert(dir, dir.Write("first.png", EncodePng(first)), {"--fit"}));
    EXPECT_EQ(ReadBytes(dir.File("out/pages-001.bit")),
              VuxConvert(dir, dir.Write("second.png", EncodePng(second)), {"--fit"}));

    // A correct little-endian signature whose directory offset, 8, is exactly the end of the file:
    // it looks like a TIFF but has no page to read.
    const std::string broken = dir.Write("broken.tiff", {'I', 'I', '*', 0, 8, 0, 0, 0});
    const VuxResult result = Vux({"convert", broken, "-o", dir.File("broken.bit")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vux: " + broken + ": TIFF image is not valid\n");
}

TEST(Import, BrokenFilesFailWithTheirKind) {
    TempDir dir;
    const std::string png = dir.Write("bad.png", {'n', 'o', 't'});
    const std::string gif = dir.Write("bad.gif", {'G', 'I', 'F'});
    // A valid PNG under a JPEG name: the extension picks the decoder, so it must fail as a JPEG.
    const std::string jpeg = dir.Write("real-png.jpeg", EncodePng(GradientImage(4, 4)));
    const std::string webp = dir.Write("bad.webp", {'R', 'I', 'F', 'F'});
    const VuxResult result =
        Vux({"convert", png, gif, jpeg, webp, dir.File("missing.png"), "-d", dir.File("out")});
    // Without a WebP decoder (Windows without its codec) the codec is named.
    const std::string webpText = ReadsKind("webp", EncodeWebp(GradientImage(4, 4)))
                                     ? "WebP image is not valid"
                                     : kNoWebpCodec;
    EXPECT_EQ(result.status, 1);
    // The whole text is compared, so this also fixes that a bad input does not stop the ones after
    // it and that messages follow the order of the arguments. The missing file is named twice,
    // once as prefix and once in the error itself.
    EXPECT_EQ(result.err, "vux: " + png + ": PNG image is not valid\n" + "vux: " + gif +
                              ": GIF image is not valid\n" + "vux: " + jpeg +
                              ": JPEG image is not valid\n" + "vux: " + webp + ": " + webpText +
                              "\n" + "vux: " + dir.File("missing.png") + ": Cannot open file " +
                              dir.File("missing.png") + "\n");
}

TEST(Import, PicturesBeyondTheCapsAreRefusedBeforeDecoding) {
    SKIP_FOR_PROGRAM("the decoders' limits are set in process");
    formats::ImportLimits small;
    small.maxPixels = 100;
    small.maxFrames = 2;
    // True only for EOutOfResources. Any other exception escapes and fails the test, so a picture
    // rejected as invalid is not mistaken for one over the limit.
    const auto refused = [&](formats::PictureFormat format, const Bytes& file) {
        try {
            formats::ImportPicture(
                format, file, [](const render::RgbImage&, formats::FrameDuration) {}, small);
        } catch (const EOutOfResources&) {
            return true;
        }
        return false;
    };
    // 11 x 10 is 110 pixels, just over the cap of 100.
    EXPECT_TRUE(refused(formats::PictureFormat::Png, EncodePng(GradientImage(11, 10))));
    EXPECT_TRUE(refused(formats::PictureFormat::Jpeg, EncodeJpeg(GradientImage(11, 10), 80)));
    EXPECT_TRUE(refused(formats::PictureFormat::Webp, EncodeWebp(GradientImage(11, 10))));
    EXPECT_TRUE(refused(formats::PictureFormat::Tiff, EncodeTiff({GradientImage(11, 10)})));
    // Three pages of 4 pixels total 12, far below the pixel cap, so only the limit of two frames
    // can refuse them. The GIF below works the same way.
    EXPECT_TRUE(
        refused(formats::PictureFormat::Tiff, EncodeTiff(std::vector(3, GradientImage(2, 2)))))
        << "one page too many";
    EXPECT_TRUE(refused(formats::PictureFormat::Gif,
                        BuildGif(2, 2, {clBlack}, std::vector<GifFrame>(3, GifFrame(2, {0, 1})))))
        << "one frame too many";
    // Exactly 100 pixels: the cap itself is still allowed.
    EXPECT_FALSE(refused(formats::PictureFormat::Png, EncodePng(GradientImage(10, 10))));
}

// The program links no Qt library, and starts no windowing system.
TEST(Import, ProgramLinksNoQt) {
    SKIP_FOR_PROGRAM("ldd reads Linux programs; vux.exe's DLLs are checked on their own");
    const std::string libraries = Output("ldd '" + std::string(VUX_PROGRAM) + "'");
    // Shows that ldd really listed something; with an empty output the check for Qt below would
    // pass without proving anything.
    ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
}

}  // namespace
